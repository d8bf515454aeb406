// Every register window of the main menu, worked by its header and the keys as a user does:
// sorted by each of its columns both ways, "Värskenda nimekirja" (F5) after the sort, a row
// added and a row deleted. Each time one row is current and highlighted, the commands act on
// it, it holds the record it held before (the new record after the add, a neighbour after the
// delete), and the rows stand in the order the header's mark shows. A register whose list F5
// fills from empty gets a current row, and its commands are enabled for it. Every button with
// a menu and every list's own menu opens by keys.
#include <QAction>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <functional>
#include <memory>

#include "model/bofilter.h"
#include "model/ids.h"
#include "opf/boclass.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "opf/persistentbo.h"
#include "shell/base/bodlg.h"
#include "shell/filters/dlgfiltereditor.h"
#include "shell/filters/dlgstaticfilter.h"
#include "shell/keyboardfixture.h"
#include "shell/kit/treehelpers.h"
#include "shell/main/editors.h"
#include "shell/main/fqormainwnd.h"
#include "shell/pickers/comndatadlg.h"
#include "shell/pickers/dlgshowbolist.h"
#include "shell/schedule/dlgsynteesitoo.h"
#include "shell/shellfixture.h"
#include "support/dmsession.h"
#include "support/mainwndseed.h"
#include "support/testcore.h"
#include "views/lists/cellorder.h"
#include "views/main/mainmenu.h"

namespace qor {
namespace {

using vix::opf::IBaseBO;

// Rows of every register beside the main window's: the test's own (identities from 9000,
// no other row uses them) with texts, codes, dates and numbers whose orders differ by column.
vix::test::TestDatabase& RegistersDb() {
  static vix::test::TestDatabase db(test::MainWndSeeds() << QStringLiteral(R"sql(
INSERT INTO TAB_FilterCategory (UID, Name) VALUES (9001, 'Zeta kategooria');
INSERT INTO TAB_Filter (UID, Category, Name, BOClass, IsStatic) VALUES (9002, 9001, 'Õhtused', 3, 'F');
INSERT INTO TAB_Filter (UID, Category, Name, BOClass, IsStatic) VALUES (9003, 9001, 'aastased', 3, 'F');
INSERT INTO TAB_Filter (UID, Category, Name, BOClass, IsStatic) VALUES (9004, 710, 'Beeta', 3, 'F');
INSERT INTO TAB_Filter (UID, Category, Name, BOClass, IsStatic) VALUES (9005, 9001, 'Nimekiri B', 3, 'T');
INSERT INTO TAB_Filter (UID, Category, Name, BOClass, IsStatic) VALUES (9006, 9001, 'nimekiri a', 3, 'T');
INSERT INTO TAB_Filter (UID, Category, Name, BOClass, IsStatic) VALUES (9008, 710, 'Köögi nimekiri', 3, 'T');
INSERT INTO TAB_FilterCategory (UID, Name) VALUES (9007, 'ärikategooria');
INSERT INTO TAB_Grupp (UID, Owner, Name) VALUES (9010, 1, 'Vahetused');
INSERT INTO TAB_Grupp (UID, Owner, Name) VALUES (9011, 1, 'ahjud');
INSERT INTO TAB_Grupp (UID, Owner, Name) VALUES (9012, 1, 'Köök');
INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (9015, 'Zeta summa', 0, 0, 'cvsGraafik');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (9020, 'Õie', 'Zeta', '49001010020', 'P10');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (9021, 'bert', 'aava', '39001010021', 'P9');
INSERT INTO TAB_TyypPCategory (UID, Name) VALUES (9030, 'Köök');
INSERT INTO TAB_TyypPCategory (UID, Name) VALUES (9031, 'baar');
INSERT INTO TAB_TyypPCategory (UID, Name) VALUES (9035, 'Zeta');
INSERT INTO TAB_Tyyppaev (UID, Name, Category) VALUES (9032, 'Õhtu', 9030);
INSERT INTO TAB_Tyyppaev (UID, Name, Category) VALUES (9033, 'hommik', 9030);
INSERT INTO TAB_Tyyppaev (UID, Name, Category) VALUES (9034, 'Päev', 9031);
INSERT INTO TAB_Tyyppaev (UID, Name, Category) VALUES (9036, 'Lõuna', 9030);
INSERT INTO TAB_TyypGrCategory (UID, Name) VALUES (9040, 'Vahetused');
INSERT INTO TAB_TyypGrCategory (UID, Name) VALUES (9041, 'kontor');
INSERT INTO TAB_TyypGrCategory (UID, Name) VALUES (9045, 'Zeta');
INSERT INTO TAB_Tyypgraafik (UID, Nimi, Category, Paevi, Flags) VALUES (9042, 'Kolmene', 9040, 3, 0);
INSERT INTO TAB_Tyypgraafik (UID, Nimi, Category, Paevi, Flags) VALUES (9043, 'kahene', 9040, 2, 0);
INSERT INTO TAB_Tyypgraafik (UID, Nimi, Category, Paevi, Flags) VALUES (9044, 'Nädal', 9041, 7, 0);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor, AlgMinut, Kestus)
  VALUES (9050, 'Zeta töö', 'ZT', 0, 'F', 'T', 'F', 536870911, -1, 0);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor, AlgMinut, Kestus)
  VALUES (9051, 'abitöö', 'AT', 0, 'F', 'F', 'T', 536870911, -1, 0);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor, AlgMinut, Kestus)
  VALUES (9052, 'Õhtune vahetus', 'OV', 7, 'F', 'T', 'F', 536870911, 960, 480);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor, AlgMinut, Kestus)
  VALUES (9053, 'hommikune', 'HV', 7, 'F', 'T', 'F', 536870911, 420, 540);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor, AlgMinut, Kestus)
  VALUES (9054, 'Zeta puhkus', 'ZP', 1, 'F', 'F', 'T', 536870911, 0, 1440);
INSERT INTO TAB_SisestusRutiin (UID, Hotkey, Owner, Name) VALUES (9060, 0, 1, 'Õhtu rutiin');
INSERT INTO TAB_SisestusRutiin (UID, Hotkey, Owner, Name) VALUES (9061, 0, 1, 'hommik');
INSERT INTO TAB_SynteesiDefinitsioon (UID, Name, LogSplit) VALUES (9065, 'Zeta süntees', 0);
INSERT INTO TAB_SynteesiDefinitsioon (UID, Name, LogSplit) VALUES (9066, 'alus', 0);
INSERT INTO TAB_LisatasuLiik (UID, Name, ExtID) VALUES (9070, 'Õhtulisa', 'L10');
INSERT INTO TAB_LisatasuLiik (UID, Name, ExtID) VALUES (9071, 'lisa', 'L9');
INSERT INTO TAB_LisatasuLiik (UID, Name, ExtID) VALUES (9072, 'Boonus', '7');
INSERT INTO TAB_Tasuliik (UID, Name, ExtID, Yletunnid) VALUES (9075, 'Põhipalk', 'P1', 'F');
INSERT INTO TAB_Tasuliik (UID, Name, ExtID, Yletunnid) VALUES (9076, 'ületunnid', 'U', 'T');
INSERT INTO TAB_Tasuliik (UID, Name, ExtID, Yletunnid) VALUES (9077, 'Lisa', '10', 'F');
INSERT INTO TAB_AnalKlass (UID, Name) VALUES (9080, 'Projektid');
INSERT INTO TAB_AnalKlass (UID, Name) VALUES (9081, 'kulukohad');
INSERT INTO TAB_AnalKlass (UID, Name) VALUES (9086, 'Zeta klass');
INSERT INTO TAB_AnalKood (UID, Name, ExtID, Category, Alates, Kuni) VALUES (9082, 'Gamma', 'G', 9080, 45000, NULL);
INSERT INTO TAB_AnalKood (UID, Name, ExtID, Category, Alates, Kuni) VALUES (9083, 'alfa', 'A10', 9080, NULL, 46000);
INSERT INTO TAB_AnalKood (UID, Name, ExtID, Category, Alates, Kuni) VALUES (9084, 'Beeta', 'A9', 9080, 44980, 45500);
INSERT INTO TAB_AnalKood (UID, Name, ExtID, Category, Alates, Kuni) VALUES (9085, 'Ladu', 'L', 9081, NULL, NULL);
INSERT INTO TAB_Allyksus (UID, Parent, Alates, Kuni, Name, ExtID) VALUES (9090, NULL, 45000, NULL, 'Köök', 'K');
INSERT INTO TAB_Allyksus (UID, Parent, Alates, Kuni, Name, ExtID) VALUES (9091, NULL, NULL, 46000, 'administratsioon', 'A');
INSERT INTO TAB_Allyksus (UID, Parent, Alates, Kuni, Name, ExtID) VALUES (9092, 9090, 44980, NULL, 'Ladu', 'L');
INSERT INTO TAB_Allyksus (UID, Parent, Alates, Kuni, Name, ExtID) VALUES (9093, 9090, NULL, NULL, 'Baar', 'B');
INSERT INTO TAB_Amet (UID, Name, ExtID) VALUES (9095, 'Raamatupidaja', 'R1');
INSERT INTO TAB_Amet (UID, Name, ExtID) VALUES (9096, 'õpetaja', 'O');
INSERT INTO TAB_Amet (UID, Name, ExtID, Parent) VALUES (9097, 'Pearaamatupidaja', 'R10', 9095);
INSERT INTO TAB_Amet (UID, Name, ExtID, Parent) VALUES (9098, 'abiline', 'R2', 9095);
INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (9100, 'Zeta plaan');
INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (9101, 'aprill');
INSERT INTO TAB_Kalender (UID, Name) VALUES (9125, 'Eesti');
INSERT INTO TAB_Kalender (UID, Name) VALUES (9126, 'soome');
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp) VALUES (9105, 'Täistööaeg', 9125, 0);
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp) VALUES (9106, 'osaline', 9125, 1);
INSERT INTO TAB_TooHMeetod (UID, Name, THKuulub, PyhaHKoik) VALUES (9110, 'Zeta meetod', 0, 'F');
INSERT INTO TAB_Piirangud (UID, Name) VALUES (9115, 'Piirang B');
INSERT INTO TAB_Piirangud (UID, Name) VALUES (9116, 'piirang a');
INSERT INTO TAB_TooHLiik (UID, Name, ExtID) VALUES (9120, 'Õhtutunnid', 'T10');
INSERT INTO TAB_TooHLiik (UID, Name, ExtID) VALUES (9121, 'lisatunnid', 'T9');
INSERT INTO TAB_Eripaev (UID, Name, Kuupaev) VALUES (9130, 'Jõulud', 46015);
INSERT INTO TAB_Eripaev (UID, Name, Kuupaev) VALUES (9131, 'aastavahetus', 45658);
INSERT INTO TAB_Eripaev (UID, Name, Kuupaev) VALUES (9132, 'Suvi', 45474);
INSERT INTO SYS_User (UID, UserName) VALUES (9140, 'ZETA');
INSERT INTO SYS_User (UID, UserName) VALUES (9141, 'ALFA');
INSERT INTO SYS_Role (UID, Name, UR, GED) VALUES (9145, 'Planeerija', 0, 0);
INSERT INTO SYS_Role (UID, Name, UR, GED) VALUES (9146, 'arvestaja', 0, 0);
)sql"));
  return db;
}

constexpr vix::TBOID kOwnRows = 9000;

// The register windows of the main menu: "Registrid" and the administrator's two of "Fail".
std::vector<const TMainMenuItem*> RegisterItems() {
  std::vector<const TMainMenuItem*> items;
  for (const TMainMenuItem& item : MainMenuItems()) {
    const bool registers = QLatin1String(item.Menu) == QLatin1String("mmiRegistrid");
    const bool admin = QLatin1String(item.Name) == QLatin1String("miregSysUsers") ||
                       QLatin1String(item.Name) == QLatin1String("misUsrRoles");
    if ((registers || admin) && (item.Command == TMenuCommand::Register || item.Command == TMenuCommand::Categorised ||
                                 item.Command == TMenuCommand::NamedRegister))
      items.push_back(&item);
  }
  return items;
}

// The class of a register window's rows (members under their categories).
int RowClassOf(const TMainMenuItem& item) {
  const QLatin1String name(item.Name);
  if (name == QLatin1String("miregFilter") || name == QLatin1String("miregNimekirjad")) return cid::IBOFilter;
  if (name == QLatin1String("miregGrSum")) return cid::IBOCalcVariable;
  if (item.Tag == 0) return cid::IBOTooliik;  // the three work-kind registers
  return item.Tag;
}

// An editor that makes a new object of the register a copy of `Template` under new texts
// (its name and codes with " uus" after them) and saves it, as a user's editor would.
struct TCopyingEditor {
  static inline IBaseBO Template;
  static inline IBaseBO Made;
  static TBOEditorClass Make() {
    TBOEditorClass editor;
    editor.Name = QStringLiteral("TCopyingEditor");
    editor.EditBOOverride = [](const TBOEditorClass&, const IBaseBO& bo, bool) {
      auto made = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(bo);
      if (!made || !Template) return false;
      const QStringList renamed{QStringLiteral("Name"), QStringLiteral("Kood"), QStringLiteral("Eesnimi"),
                                QStringLiteral("Perenimi"), QStringLiteral("Isikukood")};
      for (const vix::opf::TPropInfo* p : bo->GetBOClass().Properties()) {
        if (!p->Get || !p->Set || !p->Reset || p->Type == vix::opf::TPropType::Stream) continue;
        vix::opf::TVariant value = p->Get(*Template);
        if (p->Type == vix::opf::TPropType::String && renamed.contains(p->Name))
          value = vix::opf::TVariant(value.ToString() + QStringLiteral(" uus"));
        p->Set(*bo, value);
      }
      made->Save();
      Made = bo;
      return true;
    };
    return editor;
  }
};

class RegisterLists : public test::WindowTest {
 protected:
  void TearDown() override {
    TCopyingEditor::Template = nullptr;
    TCopyingEditor::Made = nullptr;
    WindowTest::TearDown();
  }

  // Sets the windows up as the program does, over the main window's session; the persons
  // register's search finds everyone.
  void ProgramWindows() {
    RegisterProgramEditors(test::TestEditors());
    InstallEditDialogs(context);
    context.ShowRegisterWindow = [](QWidget*, int classId) { ShowRegisterWindow(classId); };
    context.ShowCategorisedRegisterWindow = [](QWidget*, int classId) { ShowCategorisedRegisterWindow(classId); };
    context.PersonQuickSearch = [] {
      return Session().DataManager->CreateFilterFor(vix::opf::BOClassGUID(cid::IBOIsik));
    };
  }

  // Keys to the list of `w`, active again as the window manager makes it after a dialog.
  static void Press(QWidget& w, QAbstractItemView* list, int key, Qt::KeyboardModifiers modifiers = {}) {
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(list, static_cast<Qt::Key>(key), modifiers);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  static void ClickHeader(QTreeView* list, int section) {
    QHeaderView* header = list->header();
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  static QString Caption(const IBaseBO& bo) { return bo ? bo->GetCaption() : QStringLiteral("nothing"); }

  // What is wrong with the list as the user sees it: not one current row, highlighted, that
  // the commands act on and that holds `record` (nullptr: any record but `not`); rows of one
  // parent not in the order of the header's mark.
  static QStringList Faults(TFBaseListDlgWnd& w, const QString& when, const IBaseBO& record, const IBaseBO& not_ = {}) {
    QStringList faults;
    QTreeView* list = w.VTList;
    const QModelIndex current = list->currentIndex();
    if (const QString fault = HighlightFault(*list, when); !fault.isEmpty()) faults << fault;
    const IBaseBO held = BOOfIndex(current);
    // A row the commands cannot act on (a category of the filters' register) gives them none.
    if (w.GetCurrentBO() && !IsSameRow(w.GetCurrentBO(), held))
      faults << QStringLiteral("%1: the commands act on %2, the row shows %3")
                    .arg(when, Caption(w.GetCurrentBO()), Caption(held));
    if (record && !IsSameRow(held, record))
      faults << QStringLiteral("%1: %2 current, not %3").arg(when, Caption(held), Caption(record));
    // The navigation follows the row where it now stands.
    if (auto* shell = dynamic_cast<TFDlgShowBOListWnd*>(&w); shell && current.isValid()) {
      if (shell->ActGoToNext->isEnabled() != list->indexBelow(current).isValid())
        faults << QStringLiteral("%1: \"%2\" %3")
                      .arg(when, shell->ActGoToNext->text(), shell->ActGoToNext->isEnabled() ? "enabled" : "disabled");
      if (shell->ActGoToPrev->isEnabled() != list->indexAbove(current).isValid())
        faults << QStringLiteral("%1: \"%2\" %3")
                      .arg(when, shell->ActGoToPrev->text(), shell->ActGoToPrev->isEnabled() ? "enabled" : "disabled");
    }
    if (!record && (!held || IsSameRow(held, not_)))
      faults << QStringLiteral("%1: %2 current").arg(when, Caption(held));
    const QHeaderView* header = list->header();
    const int column = header->sortIndicatorSection();
    if (column < 0 || column >= header->count()) return faults;
    const bool ascending = header->sortIndicatorOrder() == Qt::AscendingOrder;
    const QAbstractItemModel* model = list->model();
    std::vector<QModelIndex> parents{QModelIndex()};
    while (!parents.empty()) {
      const QModelIndex parent = parents.back();
      parents.pop_back();
      QString before;
      bool first = true;
      for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex row = model->index(r, 0, parent);
        if (model->hasChildren(row)) parents.push_back(row);
        if (list->isRowHidden(r, parent)) continue;
        const QString text = model->index(r, column, parent).data().toString();
        const int c = Compare(TCellSortKey(before), TCellSortKey(text));
        if (!first && (ascending ? c > 0 : c < 0))
          faults << QStringLiteral("%1: \"%2\" before \"%3\" by \"%4\" %5")
                        .arg(when, before, text, model->headerData(column, Qt::Horizontal).toString(),
                             ascending ? "ascending" : "descending");
        before = text;
        first = false;
      }
    }
    return faults;
  }
};

// Sorted by each column both ways, F5, the keys, a new row and a deleted one, in every
// register window of the menus.
TEST_F(RegisterLists, KeepOneCurrentRowInTheOrderTheHeaderShows) {
  test::SessionOn<RegistersDb> s;
  TFQORMainWnd main(userSession, s.conn);
  ProgramWindows();
  // Windows whose new rows come from dialogs of their own (filters, sums, the shift and
  // absence kinds' editors), whose objects need rows of their own (a typical day's or a
  // routine's activities, a template's days, a synthesis's rules) and the administrator's
  // registers of database users add none here; those two delete none.
  const QStringList noAdd{"miregFilter",     "miregNimekirjad", "miregGrSum",       "miregVahetus",
                          "miregPuudumised", "miregTyyppaevad", "miregTyypgraafik", "miregRutiinid",
                          "miregGrSynt",     "miregSysUsers",   "misUsrRoles"};
  const QStringList noDelete{"miregSysUsers", "misUsrRoles"};
  int windows = 0;
  for (const TMainMenuItem* item : RegisterItems()) {
    const QString name = QLatin1String(item->Name);
    SCOPED_TRACE(name.toStdString());
    // The class of the register's rows (under their categories in a categorised one), whose
    // editor adds.
    const int rowClass = RowClassOf(*item);
    const int editorClass = rowClass;
    const bool adds = !noAdd.contains(name);
    if (adds) {
      test::TestEditors().Unregister(editorClass);
      test::TestEditors().Register(editorClass, TCopyingEditor::Make());
    }
    QStringList faults{QStringLiteral("not opened")};
    OnModal<TFBaseListDlgWnd>({[&](TFBaseListDlgWnd& w) {
      faults.clear();
      ++windows;
      QTreeView* list = w.VTList;
      auto* shell = dynamic_cast<TFDlgShowBOListWnd*>(&w);
      list->expandAll();
      // A row of the test's own, by the keys.
      const auto own = [&] {
        const IBaseBO bo = BOOfIndex(list->currentIndex());
        return vix::opf::IdOf(bo) >= kOwnRows && vix::opf::BOClassIDOfGUID(bo->GetClassGUID()) == rowClass;
      };
      for (int i = 0; i < 80 && !own(); ++i) Press(w, list, Qt::Key_Down);
      const IBaseBO record = BOOfIndex(list->currentIndex());
      if (!own()) {
        faults << QStringLiteral("Down reaches no row of the test's own");
        w.reject();
        return;
      }
      faults << Faults(w, QStringLiteral("opened"), record);
      const QHeaderView* header = list->header();
      for (int visual = 0; visual < header->count(); ++visual) {
        const int section = header->logicalIndex(visual);
        if (header->isSectionHidden(section)) continue;
        const QString caption = list->model()->headerData(section, Qt::Horizontal).toString();
        for (const char* way : {"ascending", "descending"}) {
          ClickHeader(list, section);
          faults << Faults(w, QStringLiteral("sorted by \"%1\" %2").arg(caption, QLatin1String(way)), record);
        }
      }
      Press(w, list, Qt::Key_F5);
      faults << Faults(w, QStringLiteral("F5 after the sort"), record);
      // The keys move from the current row in the order shown.
      const IBaseBO below = BOOfIndex(list->indexBelow(list->currentIndex()));
      if (below) {
        Press(w, list, Qt::Key_Down);
        faults << Faults(w, QStringLiteral("Down"), below);
        Press(w, list, Qt::Key_Up);
        faults << Faults(w, QStringLiteral("Up"), record);
      }
      IBaseBO deleted = record;
      if (adds && shell && shell->ActAdd->isEnabled()) {
        TCopyingEditor::Template = record;
        TCopyingEditor::Made = nullptr;
        Press(w, list, Qt::Key_Insert, Qt::ControlModifier);
        if (!TCopyingEditor::Made)
          faults << QStringLiteral("Ctrl+Insert added nothing");
        else
          faults << Faults(w, QStringLiteral("the new row"), TCopyingEditor::Made);
        if (TCopyingEditor::Made) deleted = TCopyingEditor::Made;
      }
      if (!noDelete.contains(name) && shell) {
        if (!IsSameRow(BOOfIndex(list->currentIndex()), deleted)) FocusBO(list, deleted);
        questions->answer = true;
        Press(w, list, Qt::Key_Delete, Qt::ControlModifier);
        questions->answer = false;
        if (list->model()->rowCount() > 0)  // a list left empty has no row to make current
          faults << Faults(w, QStringLiteral("the delete"), nullptr, deleted);
        if (FindNodeOfBO(list, deleted).isValid()) faults << QStringLiteral("the deleted row still shown");
      }
      w.reject();
    }});
    main.MenuItem(name)->trigger();
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
    if (adds) {
      test::TestEditors().Unregister(editorClass);
      RegisterProgramEditors(test::TestEditors());
    }
  }
  EXPECT_EQ(windows, static_cast<int>(RegisterItems().size()));
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
}

// Every command of a button's menu opens by key, and every list's own menu: in every register
// window of the menus ("Otsi" and its drop-down of the search modes, the persons register's
// with "Seaded...") and in the dialogs with buttons of menus (the static list's "Lisa", the
// filter editor's add, the synthesis activity's pay type and subunit rules).
TEST_F(RegisterLists, EveryButtonMenuAndListMenuOpensByKeys) {
  test::SessionOn<RegistersDb> s;
  TFQORMainWnd main(userSession, s.conn);
  ProgramWindows();
  vix::opf::IOPF& dm = *Session().DataManager;
  const auto filter = [&dm](bool staticList) {
    IBOFilter made = vix::opf::NewBOOf<TBOFilter>(dm);
    made->IsStaticList.Set(staticList);
    made->BOClassID.Set(cid::IBOToolepinguLisa);
    made->Category.Set(vix::opf::GetBOOf<TBOFilterCategory>(dm, 710));
    return made;
  };
  struct TWindow {
    QString what;
    std::function<void()> open;
    bool buttons = true;  // it shows a button with a menu (not a categorised register)
  };
  std::vector<TWindow> windows;
  for (const TMainMenuItem* item : RegisterItems())
    windows.push_back({QLatin1String(item->Name),
                       [&main, item] { main.MenuItem(QLatin1String(item->Name))->trigger(); },
                       item->Command != TMenuCommand::Categorised});
  windows.push_back({QStringLiteral("the static list"), [&] {
                       TFDlgStaticFilterWnd d(filter(true));
                       d.SetIsReadOnly(false);
                       d.exec();
                     }});
  windows.push_back({QStringLiteral("the filter editor"), [&] {
                       TFDlgBuildFilterWnd d(filter(false), {1, 2, 3}, true);
                       d.exec();
                     }});
  windows.push_back({QStringLiteral("a synthesis activity"), [&] {
                       IBaseBO activity;
                       dm.NewBO(vix::opf::BOClassGUID(cid::IBOSynteesitavToo), activity);
                       EditBOEx(EditorClassOf<TDlgBOGrSynteesiTooWnd>(QStringLiteral("TDlgBOGrSynteesiTooWnd")),
                                activity, true, nullptr);
                     }});
  for (const TWindow& window : windows) {
    SCOPED_TRACE(window.what.toStdString());
    QStringList faults{QStringLiteral("not opened")};
    int buttons = 0;
    OnModal<TFBaseWnd>({[&](TFBaseWnd& w) {
      for (const QToolButton* b : w.findChildren<QToolButton*>()) buttons += b->isVisible() && b->menu();
      for (const QPushButton* b : w.findChildren<QPushButton*>()) buttons += b->isVisible() && b->menu();
      faults = test::MenuKeyFaults(w);
      w.reject();
    }});
    window.open();
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
    EXPECT_EQ(buttons > 0, window.buttons);
  }
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
}

// The main window's database alone: no groupings, analytics codes, static lists, shift
// kinds or special days.
vix::test::TestDatabase& EmptyRegistersDb() {
  static vix::test::TestDatabase db(test::MainWndSeeds());
  return db;
}

// A register whose list is empty when it opens gets rows another user saved meanwhile by
// F5: its first row is current and highlighted, and the commands on a row are enabled.
TEST_F(RegisterLists, AListThatF5FillsGetsACurrentRow) {
  test::SessionOn<EmptyRegistersDb> s;
  TFQORMainWnd main(userSession, s.conn);
  ProgramWindows();
  context.PersonQuickSearch = [] {
    const vix::opf::TGUID persons = vix::opf::BOClassGUID(cid::IBOIsik);
    auto filter = Session().DataManager->CreateFilterFor(persons);
    filter->GetRoot()->AddTermAND(persons, QStringLiteral("Eesnimi"), vix::opf::ftoEq,
                                  vix::opf::TVariant(QStringLiteral("Uus")));
    return filter;
  };
  const struct {
    const char* item;
    const char* rows;  // the other user's rows, statements split by ";"
    // Rows found as the window opens and deleted by the other user then, with F5 after it
    // (the persons register keeps a search only when it found someone).
    const char* before = "";
    const char* emptied = "";
  } cases[] = {
      {"miregGroups",
       "INSERT INTO TAB_Grupp (UID, Owner, Name) VALUES (9210, 1, 'Uus grupeering');"
       "INSERT INTO TAB_Grupp (UID, Owner, Name) VALUES (9211, 1, 'Teine')"},
      {"miregEripaev", "INSERT INTO TAB_Eripaev (UID, Name, Kuupaev) VALUES (9212, 'Uus päev', 45658)"},
      {"miregVahetus",
       "INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, BkColor, AlgMinut, "
       "Kestus) VALUES (9213, 'Uus vahetus', 'UV', 7, 'F', 'T', 'F', 536870911, 480, 480)"},
      {"miregAnalKood",
       "INSERT INTO TAB_AnalKlass (UID, Name) VALUES (9214, 'Uus klass');"
       "INSERT INTO TAB_AnalKood (UID, Name, ExtID, Category) VALUES (9215, 'Uus kood', 'U', 9214)"},
      {"miregNimekirjad",
       "INSERT INTO TAB_Filter (UID, Category, Name, BOClass, IsStatic) VALUES (9216, 710, 'Uus nimekiri', 3, 'T')"},
      {"miregTootajad", "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (9217, 'Uus', 'Inimene')",
       "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (9218, 'Uus', 'Varasem')",
       "DELETE FROM TAB_Isik WHERE UID = 9218"},
  };
  const auto execute = [](const char* statements) {
    for (const QString& statement : QString::fromUtf8(statements).split(u';', Qt::SkipEmptyParts))
      EmptyRegistersDb().execute(statement);
  };
  for (const auto& c : cases) {
    const QString name = QLatin1String(c.item);
    SCOPED_TRACE(name.toStdString());
    QStringList faults{QStringLiteral("not opened")};
    OnModal<TFBaseListDlgWnd>({[&](TFBaseListDlgWnd& w) {
      faults.clear();
      auto& shell = dynamic_cast<TFDlgShowBOListWnd&>(w);
      QTreeView* list = w.VTList;
      if (*c.emptied) {
        execute(c.emptied);
        Press(w, list, Qt::Key_F5);
      }
      if (FindNode(list->model(), {}, [&](const QModelIndex& i) {
            return !list->isRowHidden(i.row(), i.parent());
          }).isValid())
        faults << QStringLiteral("rows shown before the other user saved any");
      execute(c.rows);
      Press(w, list, Qt::Key_F5);
      faults << Faults(w, QStringLiteral("F5"), nullptr);
      // The commands on the current row, on a row of the register's own class (a category
      // of the filters' register is acted on by none).
      const IBaseBO current = BOOfIndex(list->currentIndex());
      if (current && vix::opf::BOClassIDOfGUID(current->GetClassGUID()) == RowClassOf(*FindMainMenuItem(name)))
        for (QAction* command : {shell.ActEdit, shell.ActDelete})
          if (!command->isEnabled()) faults << QStringLiteral("\"%1\" disabled").arg(command->text());
      w.reject();
    }});
    execute(c.before);
    main.MenuItem(name)->trigger();
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
  }
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
}

}  // namespace
}  // namespace qor
