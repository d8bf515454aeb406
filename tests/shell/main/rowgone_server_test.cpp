// A row another user deleted while the first user's window shows it, on a private server with
// two administrator sessions: whatever the first user then does to it ("Muuda", "Kustuta", the
// save of a dialog he had open, a picker's OK, a command of the month window), he reads one
// message in words, without a statement or an identity, and the row leaves what showed it at
// once: no blank row is left, and the commands follow the row that takes its place.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "dm/managers.h"
#include "model/bofilter.h"
#include "model/bogrupp.h"
#include "model/boisik.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "opf/info.h"
#include "opf/persistentbo.h"
#include "opf/rowgone.h"
#include "schedule/bogritem.h"
#include "schedule/userrights.h"
#include "shell/base/basedlg.h"
#include "shell/filters/dlgreglistcalcvar.h"
#include "shell/filters/dlgreglistfilter.h"
#include "shell/kit/treehelpers.h"
#include "shell/main/editors.h"
#include "shell/month/kuugraafikwnd.h"
#include "shell/monthgrid/bandedgrid.h"
#include "shell/people/dlgboisiktll.h"
#include "shell/people/dlgisikuteregister.h"
#include "shell/people/dlgtoolepingekr.h"
#include "shell/pickers/comndatadlg.h"
#include "shell/pickers/dlgcategorisedbolist.h"
#include "shell/pickers/dlgselectbo.h"
#include "shell/pickers/dlgshowbolist.h"
#include "shell/registers/dlgreglisttood.h"
#include "shell/shellfixture.h"
#include "support/testcore.h"
#include "sys/serverfixture.h"
#include "views/base/editrunner.h"
#include "views/base/registertables.h"
#include "views/filters/filterregister.h"
#include "views/schedule/autocompletegraafik.h"
#include "views/schedule/grtooedit.h"

namespace qor {
namespace {

using vix::opf::IBaseBO;

// Besides the two subunits' people (test::SeedTwoSubunits): the categories the categorised
// registers' members and the filters go under, and, for the month window of March 2024, a
// third person in the middle of the rows and the absence kind "Koolitus" of "Lisa Puudumine".
constexpr const char* kSeed[] = {
    "INSERT INTO TAB_TyypPCategory (UID, Name) VALUES (510, 'Päevad')",
    "INSERT INTO TAB_TyypGrCategory (UID, Name) VALUES (511, 'Graafikud')",
    "INSERT INTO TAB_AnalKlass (UID, Name) VALUES (512, 'Projektid')",
    "INSERT INTO TAB_FilterCategory (UID, Name) VALUES (530, 'Valikud')",
    "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (803, 'Cärol', 'Caas', '48803030000')",
    "INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (903, 803, 40000, 'L-903')",
    "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, Koormus) VALUES (1003, 903, 11, 40000, 1)",
    "INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo) VALUES (210, 'Koolitus', 'KO', 8, 'F')",
};

class RowGone : public test::WindowTest {
 protected:
  static void SetUpTestSuite() {
    db = new test::ProgramServer(QStringLiteral("rowgone.fdb"));
    if (!db->why.isEmpty()) return;
    test::SeedTwoSubunits(*db);
    db->Run(kSeed);
    annexFilter = test::NewAnnexFilter(*db->Admin()->dm, QStringLiteral("Kõik lisad"), 530);  // the month window's
  }
  static void TearDownTestSuite() {
    delete db;
    db = nullptr;
  }
  void SetUp() override {
    WindowTest::SetUp();
    VIX_REQUIRE_SERVER(db->why);
    a = db->Admin();
    b = db->Admin();
    ASSERT_TRUE(a->dm) << a->error.toStdString();
    ASSERT_TRUE(b->dm) << b->error.toStdString();
    userSession.DataManager = a->dm;
  }
  void TearDown() override {
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
      UnregisterEditorClass(it->first);
      if (it->second) RegisterEditorClass(it->first, *it->second);
    }
    context.PersonQuickSearch = nullptr;
    userSession.DataManager = nullptr;
    a.reset();
    b.reset();
    WindowTest::TearDown();
  }

  // The first user's object of class `classId`.
  IBaseBO A(int classId, int id) {
    IBaseBO bo;
    a->dm->GetBO(vix::opf::BOClassGUID(classId), id, bo);
    return bo;
  }
  // The other user deletes his copy of the object.
  void DeleteInB(int classId, int id) {
    IBaseBO bo;
    b->dm->GetBO(vix::opf::BOClassGUID(classId), id, bo);
    std::static_pointer_cast<vix::opf::TBasePersistentBO>(bo)->Delete();
  }
  // A new row of the class with the name `name` in its name column, a code of its own in
  // its code column (if any) and `more` columns beside them (", Column" and ", value" pairs),
  // written as SYSDBA; its identity.
  int NewRow(int classId, const QString& name, QString moreColumns = {}, QString moreValues = {}) {
    const vix::opf::TOPFBOInfo info = a->dm->GetInfo(vix::opf::BOClassGUID(classId));
    const int uid = nextUid++;
    QString column;
    for (const vix::opf::TOPFBOFieldInfoRec& f : info->Fields) {
      if (f.Property == u"Name") column = f.Column;
      if (f.Property == u"Kood") {
        moreColumns += u',' + f.Column;
        moreValues += QStringLiteral(",'K%1'").arg(uid);
      }
    }
    db->Run(QStringLiteral("INSERT INTO %1 (UID, %2%3) VALUES (%4, '%5'%6)")
                .arg(info->Table, column, moreColumns)
                .arg(uid)
                .arg(name, moreValues));
    return uid;
  }

  // Replaces the class's editor, until the test ends, by one whose dialogs run `run` (none:
  // the dialog closes with Cancel) and are counted.
  void EditorOf(int classId, std::function<bool(const IBaseBO& bo, std::function<bool()>& save)> run = {}) {
    UseEditor(classId, Scripted(std::move(run)));
  }
  void UseEditor(int classId, TBOEditorClass editor) {
    const TBOEditorClass* before = test::TestEditors().Find(classId);
    kept.emplace_back(classId, before ? std::optional<TBOEditorClass>(*before) : std::nullopt);
    UnregisterEditorClass(classId);
    RegisterEditorClass(classId, std::move(editor));
  }
  TBOEditorClass Scripted(std::function<bool(const IBaseBO& bo, std::function<bool()>& save)> run) {
    return TBOEditorClass{QStringLiteral("TFDlgScriptedWnd"),
                          [this, run](const IBaseBO& bo) -> std::unique_ptr<IBOEditDialog> {
                            ++made;
                            auto d = std::make_unique<TScriptedDialog>();
                            d->run = run;
                            d->bo = bo;
                            return d;
                          },
                          nullptr};
  }
  // The schedule item's editor as the program's runs (EditGrToo), its dialog scripted.
  TBOEditorClass ItemEditor(std::function<bool(const IBaseBO& bo, std::function<bool()>& save)> run) {
    TBOEditorClass editor = Scripted(std::move(run));
    editor.EditBOOverride = [this](const TBOEditorClass& self, const IBaseBO& bo, bool readOnly) {
      return EditGrToo(self, bo, readOnly, TEditContext{*a->dm, *questions});
    };
    return editor;
  }
  struct TScriptedDialog : IBOEditDialog {
    std::function<bool(const IBaseBO& bo, std::function<bool()>& save)> run;
    std::function<bool()> save;
    IBaseBO bo;
    void SetIsReadOnly(bool) override {}
    void SetCheckOnOK(bool) override {}
    void SetSaveOnOK(std::function<bool()> s) override { save = std::move(s); }
    void SetOKCaption(const QString&) override {}
    bool Execute() override { return run && run(bo, save); }
  };

  // Rejects every modal dialog that opens while it lives (none may open), counting them.
  struct TNoDialogs {
    TNoDialogs() {
      QObject::connect(&timer, &QTimer::timeout, [this] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
          ++opened;
          d->reject();
        }
      });
      timer.start(10);
    }
    QTimer timer;
    int opened = 0;
  };

  // Every row of `model` under `parent` (all levels), with the text of its first cell.
  static void Rows(const QAbstractItemModel& model, const QModelIndex& parent, QStringList& texts) {
    for (int r = 0; r < model.rowCount(parent); ++r) {
      const QModelIndex row = model.index(r, 0, parent);
      texts << row.data().toString();
      Rows(model, row, texts);
    }
  }
  // What a list window shows after the command: the object has no row, no row is blank, and
  // the commands on the focused row are enabled only for an object that is there.
  void ExpectDropped(TFDlgShowBOListWnd& w, const IBaseBO& gone) {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    w.VTList->expandAll();
    EXPECT_FALSE(FindNodeOfBO(w.VTList, gone).isValid()) << "the row is still shown";
    QStringList texts;
    Rows(*w.VTList->model(), {}, texts);
    EXPECT_FALSE(texts.contains(QString())) << texts.join(u'|').toStdString();
    w.UpdateActions();
    if (w.ActEdit->isEnabled() || w.ActDelete->isEnabled()) {
      const auto focused = std::dynamic_pointer_cast<vix::opf::TBasePersistentBO>(w.GetCurrentBO());
      ASSERT_NE(focused, nullptr);
      EXPECT_NE(focused.get(), gone.get());
      EXPECT_FALSE(focused->GetCaption().isEmpty());
    }
  }
  // The first user's month window of March 2024 over every annex in gdiTime, its data read
  // again ("Värskenda graafikuid": what was added since the session read the month).
  std::shared_ptr<TFKuuGraafikWnd> OpenMonthWindow() {
    auto w = std::make_shared<TFKuuGraafikWnd>(a->dm->SystemManager()->GetSystemSetup());
    w->resize(1280, 800);
    w->SetMonth(2024, 3);
    w->ApplyView(gvVahetus, gdiTime);
    w->SetFilter(vix::opf::GetBOOf<TBOFilter>(*a->dm, annexFilter));
    w->show();
    SpinUntil([&] { return w->IsInitialized(); });
    w->ReloadData();
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    return w;
  }
  // The one message the user read: the row gone, in words, naming the object as he knew it.
  void ExpectOneMessage(const QString& name) {
    ASSERT_EQ(questions->errors.size(), 1) << questions->errors.join(u'\n').toStdString();
    const QString& message = questions->errors.front();
    EXPECT_EQ(message, vix::opf::RowGoneText(name));
    for (const char* technical : {"SELECT", "UID", "OID", "TBO", "Ei ole sellise ID-ga"})
      EXPECT_FALSE(message.contains(QString::fromLatin1(technical))) << message.toStdString();
  }

  static test::ProgramServer* db;
  static int annexFilter;
  std::unique_ptr<test::Login> a;     // the user of the windows
  std::unique_ptr<test::Login> b;     // another user on the same database
  int made = 0;                       // edit dialogs made
  TBOEditorClass workKindEditor;      // the work-kind registers' own
  static inline int nextUid = 70000;  // of the rows the tests add
  std::vector<std::pair<int, std::optional<TBOEditorClass>>> kept;
};
test::ProgramServer* RowGone::db = nullptr;
int RowGone::annexFilter = 0;

// A register window of the program and how a new row of it is made.
struct TRegisterCase {
  const char* what;
  int classId;  // of the rows
  std::function<std::shared_ptr<TFDlgShowBOListWnd>()> open;
  std::function<int(int n)> newRow;  // the n-th new row's identity
};

// Every register window: "Muuda" and "Kustuta" on a row another user deleted.
TEST_F(RowGone, EveryRegisterWindowDropsARowAnotherUserDeleted) {
  const auto named = [this](int classId, const QString& more = {}, const QString& values = {}) {
    return [this, classId, more, values](int n) {
      return NewRow(classId, QStringLiteral("Kustutatav %1").arg(n), more, values);
    };
  };
  const auto registerOf = [this](int classId) {
    return [classId] {
      auto w = std::make_shared<TFDlgShowBOListWnd>();
      SetupRegisterList(*w, classId);
      return ShownWindow(w);
    };
  };
  const auto categorised = [](int classId) {
    return [classId] {
      auto w = std::make_shared<TFDlgCategorisedBOListWnd>(CategoryClassOf(classId));
      SetupRegisterList(*w, classId);
      w->ListProvider = nullptr;
      return ShownWindow(std::static_pointer_cast<TFDlgShowBOListWnd>(w));
    };
  };
  const auto workKinds = [this](int mask) {
    return [this, mask] {
      TWorkKindRegisterArgs args;
      args.KindMask = mask;
      workKindEditor = Scripted({});
      return ShownWindow(
          std::static_pointer_cast<TFDlgShowBOListWnd>(std::make_shared<TFDlgRegListToodWnd>(args, &workKindEditor)));
    };
  };
  const auto filters = [this](bool lists) {
    return [this, lists] {
      return ShownWindow(std::shared_ptr<TFDlgShowBOListWnd>(
          TFDlgRegListFilterWnd::CreateForList(FilterCategoriesByName(*a->dm), lists, nullptr).release()));
    };
  };
  const int admin = a->dm->CurrentUser()->GetID();
  const QString owner = QStringLiteral(", %1").arg(admin);
  std::vector<TRegisterCase> cases;
  for (int classId : {cid::IBOAmet, cid::IBOAllyksus, cid::IBOTasuliik, cid::IBOTyypaevaKategooria, cid::IBOKalender,
                      cid::IBONormtundideMeetod, cid::IBOTootundideMeetod, cid::IBOFilterCategory,
                      cid::IBOTootundideLiik, cid::IBOLisatasuLiik, cid::IBOAnalyytikaKlass,
                      cid::IBOTyypgraafikuCategory, cid::IBOPiirangud, cid::IBOSnapshotName, cid::IBOGrSynthesisRule})
    cases.push_back({"a register", classId, registerOf(classId), named(classId)});
  cases.push_back({"Grupeeringud", cid::IBOGrupp, registerOf(cid::IBOGrupp), named(cid::IBOGrupp, ", Owner", owner)});
  cases.push_back({"Sisestusrutiinid", cid::IBOSisestusRutiin, registerOf(cid::IBOSisestusRutiin),
                   named(cid::IBOSisestusRutiin, ", Owner", owner)});
  cases.push_back({"Eripäevad", cid::IBOEripaev, registerOf(cid::IBOEripaev), [&](int n) {
                     return NewRow(cid::IBOEripaev, QStringLiteral("Eripäev %1").arg(n), ", Kuupaev",
                                   QStringLiteral(", %1").arg(45300 + n));
                   }});
  cases.push_back({"Kasutajate rollid", cid::IBOSystemRole, registerOf(cid::IBOSystemRole), [&](int n) {
                     return test::NewRole(*b->dm, QStringLiteral("Kustutatav roll %1").arg(n), 0)->GetID();
                   }});
  cases.push_back(
      {"Kasutajad", cid::IBOSystemUser, registerOf(cid::IBOSystemUser), [&](int n) {
         auto role = test::NewRole(*b->dm, QStringLiteral("Roll %1").arg(n), 0);
         return test::NewProgramUser(*b->dm, QStringLiteral("Kasutaja%1").arg(n), QStringLiteral("pw"), role)->GetID();
       }});
  cases.push_back(
      {"Tüüppäevad", cid::IBOTyyppaev, categorised(cid::IBOTyyppaev), named(cid::IBOTyyppaev, ", Category", ", 510")});
  cases.push_back({"Tüüpgraafikud", cid::IBOTyypgraafik, categorised(cid::IBOTyypgraafik),
                   named(cid::IBOTyypgraafik, ", Category", ", 511")});
  cases.push_back({"Analüütikakoodid", cid::IBOAnalyytikaKood, categorised(cid::IBOAnalyytikaKood),
                   named(cid::IBOAnalyytikaKood, ", Category", ", 512")});
  cases.push_back({"Tööliigid", cid::IBOTooliik, workKinds(1), named(cid::IBOTooliik, ", Liik, SysToo", ", 0, 'F'")});
  cases.push_back({"Vahetused", cid::IBOTooliik, workKinds(128), named(cid::IBOTooliik, ", Liik, SysToo", ", 7, 'F'")});
  cases.push_back(
      {"Puudumised", cid::IBOTooliik, workKinds(262), named(cid::IBOTooliik, ", Liik, SysToo", ", 8, 'F'")});
  cases.push_back({"Filtrid", cid::IBOFilter, filters(false),
                   named(cid::IBOFilter, ", Category, BOClass, IsStatic", ", 530, 3, 'F'")});
  cases.push_back({"Nimekirjad", cid::IBOFilter, filters(true),
                   named(cid::IBOFilter, ", Category, BOClass, IsStatic", ", 530, 3, 'T'")});
  cases.push_back({"Graafiku summad", cid::IBOCalcVariable,
                   [] {
                     return ShownWindow(
                         std::static_pointer_cast<TFDlgShowBOListWnd>(std::make_shared<TFDlgRegListCalcVarWnd>()));
                   },
                   named(cid::IBOCalcVariable, ", VarType, Flags", ", 0, 0")});
  cases.push_back({"Töötajad", cid::IBOIsik,
                   [this] {
                     return ShownWindow(
                         std::static_pointer_cast<TFDlgShowBOListWnd>(std::make_shared<TFDlgIsikuteRegisterWnd>()));
                   },
                   [this](int n) {
                     const int uid = nextUid++;
                     db->Run(QStringLiteral("INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES "
                                            "(%1, 'Kaja', 'Kadakas%2', '485050%3')")
                                 .arg(uid)
                                 .arg(n)
                                 .arg(uid));
                     // the quick search finds the persons made here
                     context.PersonQuickSearch = [this] {
                       const auto cls = vix::opf::BOClassGUID(cid::IBOIsik);
                       auto f = a->dm->CreateFilterFor(cls);
                       f->GetRoot()->AddTermAND(cls, QStringLiteral("ID"), vix::opf::ftoGTEq,
                                                vix::opf::TVariant(std::int32_t{70000}));
                       return f;
                     };
                     return uid;
                   }});

  int n = 0;
  for (const TRegisterCase& c : cases) {
    if (c.classId != cid::IBOTooliik) EditorOf(c.classId);
    for (const char* command : {"Muuda", "Kustuta"}) {
      SCOPED_TRACE(
          QStringLiteral("%1 (class %2): %3").arg(QString::fromUtf8(c.what)).arg(c.classId).arg(command).toStdString());
      questions->errors.clear();
      questions->confirms.clear();
      questions->answer = true;
      made = 0;
      const int id = c.newRow(++n);
      c.newRow(++n);  // a row beside it
      const auto w = c.open();
      const IBaseBO bo = A(c.classId, id);
      w->VTList->expandAll();
      ASSERT_TRUE(FindNodeOfBO(w->VTList, bo).isValid()) << "not shown";
      FocusBO(w->VTList, bo);
      w->UpdateActions();
      QAction* action = QString::fromUtf8(command) == u"Muuda" ? w->ActEdit : w->ActDelete;
      ASSERT_TRUE(action->isEnabled());
      const QString name = std::static_pointer_cast<vix::opf::TBasePersistentBO>(bo)->NameForUser();
      DeleteInB(c.classId, id);
      {
        TNoDialogs none;
        action->trigger();
        EXPECT_EQ(none.opened, 0) << "a dialog opened";
      }
      ExpectOneMessage(name);
      EXPECT_TRUE(questions->confirms.isEmpty()) << questions->confirms.join(u'\n').toStdString();
      EXPECT_EQ(made, 0);
      ExpectDropped(*w, bo);
      if (c.classId == cid::IBOIsik) Shot(*w, "rowgone-persons");
      w->close();
    }
  }
}

// A dialog open on a row when another user deleted it: its save is refused with the message
// (the dialog keeps what was typed), and once it is cancelled the row leaves the window with
// no second message.
TEST_F(RowGone, ARefusedSaveOfARowAnotherUserDeletedDropsItsRowOnCancel) {
  struct Case {
    const char* what;
    int classId;
    const char* property;  // what the user types over
    std::function<std::shared_ptr<TFDlgShowBOListWnd>()> open;
    std::function<int(int n)> newRow;
  };
  const auto registerOf = [](int classId) {
    return [classId] {
      auto w = std::make_shared<TFDlgShowBOListWnd>();
      SetupRegisterList(*w, classId);
      return ShownWindow(w);
    };
  };
  const Case cases[] = {
      {"Ametid", cid::IBOAmet, "Name", registerOf(cid::IBOAmet),
       [this](int n) { return NewRow(cid::IBOAmet, QStringLiteral("Amet %1").arg(n)); }},
      {"Analüütikakoodid", cid::IBOAnalyytikaKood, "Name",
       [] {
         auto w = std::make_shared<TFDlgCategorisedBOListWnd>(CategoryClassOf(cid::IBOAnalyytikaKood));
         SetupRegisterList(*w, cid::IBOAnalyytikaKood);
         w->ListProvider = nullptr;
         return ShownWindow(std::static_pointer_cast<TFDlgShowBOListWnd>(w));
       },
       [this](int n) {
         return NewRow(cid::IBOAnalyytikaKood, QStringLiteral("Kood %1").arg(n), QStringLiteral(", Category"),
                       QStringLiteral(", 512"));
       }},
      {"Nimekirjad", cid::IBOFilter, "Name",
       [this] {
         return ShownWindow(std::shared_ptr<TFDlgShowBOListWnd>(
             TFDlgRegListFilterWnd::CreateForList(FilterCategoriesByName(*a->dm), true, nullptr).release()));
       },
       [this](int n) {
         return NewRow(cid::IBOFilter, QStringLiteral("Nimekiri %1").arg(n),
                       QStringLiteral(", Category, BOClass, IsStatic"), QStringLiteral(", 530, 3, 'T'"));
       }},
      {"Töötajad", cid::IBOIsik, "Perenimi",
       [] {
         return ShownWindow(std::static_pointer_cast<TFDlgShowBOListWnd>(std::make_shared<TFDlgIsikuteRegisterWnd>()));
       },
       [this](int n) {
         const int uid = nextUid++;
         db->Run(QStringLiteral("INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES "
                                "(%1, 'Kaja', 'Kadakas%2', '485050%1')")
                     .arg(uid)
                     .arg(n));
         context.PersonQuickSearch = [this, uid] {
           const auto cls = vix::opf::BOClassGUID(cid::IBOIsik);
           auto f = a->dm->CreateFilterFor(cls);
           f->GetRoot()->AddTermAND(cls, QStringLiteral("ID"), vix::opf::ftoGTEq, vix::opf::TVariant(uid - 1));
           return f;
         };
         return uid;
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    questions->errors.clear();
    made = 0;
    const int other = c.newRow(++n);
    const int id = c.newRow(++n);
    const IBaseBO bo = A(c.classId, id);
    bool refused = false;
    EditorOf(c.classId, [&](const IBaseBO&, std::function<bool()>& save) {
      DeleteInB(c.classId, id);
      bo->GetBOClass()
          .FindProperty(QString::fromLatin1(c.property))
          ->Set(*bo, vix::opf::TVariant(QStringLiteral("Uus")));
      refused = !save();  // the refusal is shown while the dialog stays open
      EXPECT_EQ(questions->errors.size(), 1);
      return false;  // "Tühista"
    });
    const auto w = c.open();
    w->VTList->expandAll();
    ASSERT_TRUE(FindNodeOfBO(w->VTList, A(c.classId, other)).isValid());
    FocusBO(w->VTList, bo);
    w->UpdateActions();
    ASSERT_TRUE(w->ActEdit->isEnabled());
    w->ActEdit->trigger();
    EXPECT_TRUE(refused);
    EXPECT_EQ(made, 1);
    ASSERT_EQ(questions->errors.size(), 1) << questions->errors.join(u'\n').toStdString();
    EXPECT_TRUE(questions->errors.front().startsWith(QStringLiteral("Teine kasutaja on vahepeal kustutanud objekti ")))
        << questions->errors.front().toStdString();
    ExpectDropped(*w, bo);
    EXPECT_TRUE(FindNodeOfBO(w->VTList, A(c.classId, other)).isValid());
    w->close();
  }
}

// The picker's OK on a row another user deleted: the message, the row leaves the list and the
// picker stays open for another choice.
TEST_F(RowGone, APickerStaysOpenWithoutARowAnotherUserDeleted) {
  const int goneId = NewRow(cid::IBOAmet, QStringLiteral("Kustutatud amet"));
  const int keptId = NewRow(cid::IBOAmet, QStringLiteral("Alles amet"));
  const IBaseBO gone = A(cid::IBOAmet, goneId), kept = A(cid::IBOAmet, keptId);
  QString name;
  bool open = false, shown = true;
  OnModal<TFDlgSelectBOWnd>({[&](TFDlgSelectBOWnd& d) {
    FocusBO(d.VTList, gone);
    d.UpdateOK();
    name = std::static_pointer_cast<vix::opf::TBasePersistentBO>(gone)->NameForUser();
    DeleteInB(cid::IBOAmet, goneId);
    d.ActOK->trigger();
    open = d.isVisible();
    shown = FindNodeOfBO(d.VTList, gone).isValid();
    FocusBO(d.VTList, kept);
    d.UpdateOK();
    d.ActOK->trigger();
  }});
  const IBaseBO chosen = PickBO(vix::opf::BOClassGUID(cid::IBOAmet), QString(), nullptr);
  EXPECT_TRUE(open);
  EXPECT_FALSE(shown);
  EXPECT_EQ(chosen, kept);
  ExpectOneMessage(name);
}

// The registers whose editors are windows of their own, the calculated variables' builder and
// the filter editor: a row another user deleted opens no editor, and a save refused because
// the row went while the editor was open drops the row once the editor closes.
TEST_F(RowGone, TheBuildersOfVariablesAndFiltersOpenNoRowAnotherUserDeleted) {
  struct Case {
    const char* what;
    int classId;
    std::function<std::shared_ptr<TFDlgShowBOListWnd>()> open;
    std::function<int(int n)> newRow;
    std::function<void()> saveInEditor;  // on the editor open: the other user deletes, then OK
  };
  int deleted = 0;
  const auto okAfterDelete = [&](int classId) {
    return [this, classId, &deleted] {
      OnModal<TFBaseDlgWnd>({[this, classId, &deleted](TFBaseDlgWnd& d) {
        DeleteInB(classId, deleted);
        const IBaseBO bo = A(classId, deleted);  // the user's change, to be saved on OK
        bo->GetBOClass().FindProperty(QStringLiteral("Name"))->Set(*bo, vix::opf::TVariant(QStringLiteral("Uus")));
        d.ActOK->trigger();
        if (d.isVisible()) d.reject();  // a refusal the dialog showed keeps it open: "Tühista"
      }});
    };
  };
  const Case cases[] = {
      {"Graafiku summad", cid::IBOCalcVariable,
       [] {
         return ShownWindow(std::static_pointer_cast<TFDlgShowBOListWnd>(std::make_shared<TFDlgRegListCalcVarWnd>()));
       },
       [this](int n) {
         return NewRow(cid::IBOCalcVariable, QStringLiteral("Summa %1").arg(n), QStringLiteral(", VarType, Flags"),
                       QStringLiteral(", 0, 0"));
       },
       okAfterDelete(cid::IBOCalcVariable)},
      {"Filtrid", cid::IBOFilter,
       [this] {
         return ShownWindow(std::shared_ptr<TFDlgShowBOListWnd>(
             TFDlgRegListFilterWnd::CreateForList(FilterCategoriesByName(*a->dm), false, nullptr).release()));
       },
       [this](int n) {  // made by the other user
         return test::NewAnnexFilter(*b->dm, QStringLiteral("Filter %1").arg(n), 530);
       },
       okAfterDelete(cid::IBOFilter)},
  };
  int n = 0;
  for (const Case& c : cases) {
    for (const bool whileOpen : {false, true}) {
      SCOPED_TRACE(QStringLiteral("%1, %2")
                       .arg(QString::fromUtf8(c.what), whileOpen ? "deleted while open" : "deleted before")
                       .toStdString());
      questions->errors.clear();
      const int id = c.newRow(++n);
      c.newRow(++n);
      const auto w = c.open();
      const IBaseBO bo = A(c.classId, id);
      w->VTList->expandAll();
      FocusBO(w->VTList, bo);
      w->UpdateActions();
      ASSERT_TRUE(w->ActEdit->isEnabled());
      const QString name = std::static_pointer_cast<vix::opf::TBasePersistentBO>(bo)->NameForUser();
      if (whileOpen) {
        deleted = id;
        c.saveInEditor();
        w->ActEdit->trigger();
        ASSERT_EQ(questions->errors.size(), 1) << questions->errors.join(u'\n').toStdString();
        EXPECT_TRUE(questions->errors.front().startsWith(QStringLiteral("Teine kasutaja on vahepeal kustutanud")))
            << questions->errors.front().toStdString();
      } else {
        DeleteInB(c.classId, id);
        TNoDialogs none;
        w->ActEdit->trigger();
        EXPECT_EQ(none.opened, 0);
        ExpectOneMessage(name);
      }
      ExpectDropped(*w, bo);
      w->close();
    }
  }
}

// The month window of March 2024: a command on an item, or on the row of a person, that
// another user deleted shows the message once and the grid drops what is gone; the other
// rows and the focus stay.
TEST_F(RowGone, TheMonthWindowDropsItemsAndRowsAnotherUserDeleted) {
  constexpr int kDay = 12;
  const auto shift = [this] {  // a new shift of contract 903 on 12 March; its identity
    db->Run(
        QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES "
                       "(903, 45363, 480, 480, 200)"));
    return db->Int(QStringLiteral("SELECT MAX(UID) FROM TAB_Graafik WHERE Tooleping = 903"));
  };
  struct Case {
    const char* what;
    std::function<void(TFKuuGraafikWnd& w, int row)> command;
  };
  const auto dayCell = [](TFKuuGraafikWnd& w, int row) {
    TMonthGridModel& grid = w.Model().Grid();
    const QModelIndex cell = grid.index(row, grid.ColumnOf(gbDays, kDay));
    Q_EMIT w.GridGraafik->PaneOf(cell.column())->doubleClicked(cell);
  };
  const Case itemCases[] = {
      {"Muuda (a double click)", dayCell},
      {"Kustuta (the Delete key)",
       [](TFKuuGraafikWnd& w, int) {
         w.GridGraafik->ScrollingPane()->setFocus();
         QTest::keyClick(w.GridGraafik->ScrollingPane(), Qt::Key_Delete);
       }},
      {"a save refused in the item's dialog", dayCell},
  };
  const auto open = [this] { return OpenMonthWindow(); };
  const auto rowOf = [](TFKuuGraafikWnd& w, int annex) {
    TMonthGridModel& grid = w.Model().Grid();
    for (int r = 0; r < grid.rowCount(); ++r)
      if (vix::opf::IdOf(grid.Source()->GetRowBO(grid.RecordOf(r))) == annex) return r;
    return -1;
  };
  const auto names = [](TFKuuGraafikWnd& w) {
    TMonthGridModel& grid = w.Model().Grid();
    QStringList out;
    for (int r = 0; r < grid.rowCount(); ++r)
      out << grid.index(r, grid.ColumnOf(gbEmployee, coltNimi)).data().toString();
    return out;
  };
  for (const Case& c : itemCases) {
    SCOPED_TRACE(c.what);
    questions->errors.clear();
    questions->confirmsDefaultNo.clear();
    questions->answer = true;
    made = 0;
    const int id = shift();
    const bool refusedSave = QString::fromUtf8(c.what).startsWith(u"a save");
    UseEditor(cid::IBOGraafikuItem, ItemEditor([&](const IBaseBO&, std::function<bool()>& save) {
                if (!refusedSave) return false;
                DeleteInB(cid::IBOGraafikuItem, id);
                const IBaseBO item = A(cid::IBOGraafikuItem, id);
                std::static_pointer_cast<TBOGraafikuItem>(item)->Kestus.Set(240);
                EXPECT_FALSE(save());
                return false;
              }));
    const auto w = open();
    const int row = rowOf(*w, 1003);
    ASSERT_EQ(row, 2);
    w->GridGraafik->SetCurrentCell(row, w->Model().Grid().ColumnOf(gbDays, kDay));
    ASSERT_EQ(w->Model().GetFocusedDayItems()->GetCount(), 1);
    const QString name =
        std::static_pointer_cast<vix::opf::TBasePersistentBO>(w->Model().GetFocusedDayItems()->GetItem(0))
            ->NameForUser();
    const QStringList before = names(*w);
    if (!refusedSave) DeleteInB(cid::IBOGraafikuItem, id);
    {
      TNoDialogs none;
      c.command(*w, row);
      EXPECT_EQ(none.opened, 0);
    }
    if (refusedSave) {
      EXPECT_EQ(made, 1);
      ASSERT_EQ(questions->errors.size(), 1) << questions->errors.join(u'\n').toStdString();
    } else {
      EXPECT_EQ(made, 0);
      ExpectOneMessage(name);
    }
    EXPECT_TRUE(questions->confirmsDefaultNo.isEmpty());
    const auto items = w->Model().GetFocusedDayItems();
    EXPECT_TRUE(!items || items->GetCount() == 0);
    EXPECT_EQ(w->Model().Grid().index(row, w->Model().Grid().ColumnOf(gbDays, kDay)).data().toString(), QString());
    EXPECT_EQ(names(*w), before);
    w->close();
  }

  // Commands on the row of a person another user deleted with his contract and annex: the
  // row leaves the grid. "Töötaja kaart" opens no editor; the activity of "Lisa
  // graafikusse..." whose contract went while its dialog was open, and "Lisa Puudumine", are
  // refused for the contract that is gone.
  EditorOf(cid::IBOIsik);
  const TUserRights rights = RightsOf(*a->dm->CurrentUser());
  userSession.AutoComplete = std::make_shared<TAutoCompleteGraafik>(
      a->dm, a->dm->CurrentUser(), rights, [this](const IBOGraafikuItem& item, const IBOSisestusRutiiniToo& routine) {
        return EditNewGrItem(*EditorClassForBO(vix::opf::BOClassGUID(cid::IBOGraafikuItem)), item, routine,
                             TEditContext{*a->dm, *questions});
      });
  struct RowCase {
    const char* what;
    int column;  // the band of the focused cell: the name, or day 12
    std::function<void(TFKuuGraafikWnd& w, int row)> command;
    bool dialog;  // a dialog of the command showed the refusal; the rows went while it was open
  };
  const RowCase rowCases[] = {
      {"Töötaja kaart", gbEmployee,
       [](TFKuuGraafikWnd& w, int row) {
         TMonthGridModel& grid = w.Model().Grid();
         const QModelIndex cell = grid.index(row, grid.ColumnOf(gbEmployee, coltNimi));
         Q_EMIT w.GridGraafik->PaneOf(cell.column())->doubleClicked(cell);
       },
       false},
      {"Lisa graafikusse...", gbDays, [](TFKuuGraafikWnd& w, int) { w.ActAddToo->trigger(); }, true},
      {"Lisa Puudumine", gbDays,
       [](TFKuuGraafikWnd& w, int) {
         const auto* menu = w.PopMGrDay->findChild<QMenu*>(QStringLiteral("pmiAddPuudumineMenu"));
         ASSERT_NE(menu, nullptr);
         for (QAction* a : menu->actions())
           if (a->text() == u"Koolitus") return a->trigger();
         ADD_FAILURE() << "no Koolitus";
       },
       false},
  };
  int person = 810;
  for (const RowCase& c : rowCases) {
    SCOPED_TRACE(c.what);
    questions->errors.clear();
    made = 0;
    ++person;
    const int contract = person + 100, annex = person + 200;
    db->Run(QStringLiteral("INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (%1, 'Dora', 'Daam', "
                           "'488040%1')")
                .arg(person));
    db->Run(QStringLiteral("INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (%1, %2, 40000, 'L-%1')")
                .arg(contract)
                .arg(person));
    db->Run(QStringLiteral("INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, Koormus) VALUES "
                           "(%1, %2, 11, 40000, 1)")
                .arg(annex)
                .arg(contract));
    const auto deleteRows = [&] {
      db->Run(QStringLiteral("DELETE FROM TAB_ToolepLisa WHERE UID = %1").arg(annex));
      db->Run(QStringLiteral("DELETE FROM TAB_Tooleping WHERE UID = %1").arg(contract));
      db->Run(QStringLiteral("DELETE FROM TAB_Isik WHERE UID = %1").arg(person));
    };
    // the item's editor saves what the dialog made
    UseEditor(cid::IBOGraafikuItem, ItemEditor([&](const IBaseBO& bo, std::function<bool()>& save) {
                deleteRows();
                const auto item = std::static_pointer_cast<TBOGraafikuItem>(bo);
                item->Tooliik.Set(vix::opf::GetBOOf<TBOTooliik>(*item->GetDataManager(), 200));
                item->AlgMinut.Set(480);
                item->Kestus.Set(480);
                EXPECT_FALSE(save());
                return false;
              }));
    const auto w = open();
    const int row = rowOf(*w, annex);
    ASSERT_GE(row, 0);
    const QStringList before = names(*w);
    TMonthGridModel& grid = w->Model().Grid();
    w->GridGraafik->SetCurrentCell(
        row, c.column == gbEmployee ? grid.ColumnOf(gbEmployee, coltNimi) : grid.ColumnOf(gbDays, kDay));
    if (!c.dialog) deleteRows();
    {
      TNoDialogs none;
      c.command(*w, row);
      EXPECT_EQ(none.opened, 0);
    }
    EXPECT_EQ(made, c.dialog ? 1 : 0);
    ASSERT_EQ(questions->errors.size(), 1) << questions->errors.join(u'\n').toStdString();
    EXPECT_TRUE(questions->errors.front().startsWith(QStringLiteral("Teine kasutaja on vahepeal kustutanud objekti ")))
        << questions->errors.front().toStdString();
    QStringList after = before;
    after.removeAt(row);
    EXPECT_EQ(names(*w), after);
    EXPECT_FALSE(names(*w).contains(QString()));
    Shot(*w, "rowgone-month");
    w->close();
  }
  userSession.AutoComplete.reset();
}

// The month window of March 2024 on the row of a contract another user deleted, its person
// still there: every command of the window on the row (the card, the item and absence
// entries, a shift's edit or delete, the plan, clipboard and grouping commands) tells so
// once in words before any dialog, question or rule of its own, and the row leaves the grid;
// the focus is on a row that is there.
TEST_F(RowGone, EveryMonthWindowCommandOnAContractAnotherUserDeleted) {
  constexpr int kDay = 12;
  db->Run("INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (850, 'Enn', 'Eek', '38505050000')");
  for (int classId : {cid::IBOIsik, cid::IBOGraafikuItem, cid::IBOPuhkus, cid::IBOHaigusleht, cid::IBOLisatasu})
    EditorOf(classId);
  const TUserRights rights = RightsOf(*a->dm->CurrentUser());
  userSession.AutoComplete = std::make_shared<TAutoCompleteGraafik>(
      a->dm, a->dm->CurrentUser(), rights, [](const IBOGraafikuItem&, const IBOSisestusRutiiniToo&) { return false; });
  // The focused cell's menu (the employee cell's or the day cell's) as the grid opens it, and
  // its item named or captioned `name` (in a submenu too) clicked.
  const auto fromMenu = [](const char* name) {
    return [name](TFKuuGraafikWnd& w, int row, int column) {
      const TGridColumn at = w.Model().Grid().GridColumnAt(column);
      w.GridGraafik->OnContextMenu(TGridHit{TGridHit::htCell, at.BandTag, at.Tag, row, column},
                                   w.mapToGlobal(QPoint(60, 90)));
      QMenu* menu = at.BandTag == gbEmployee ? w.PopMIsik : w.PopMGrDay;
      QAction* item = nullptr;
      QList<QAction*> items = menu->findChildren<QAction*>();
      if (const auto* subgroups = w.findChild<QMenu*>(QStringLiteral("PopMSetGroup"))) items += subgroups->actions();
      for (QAction* a : items)
        if (a->objectName() == QLatin1String(name) || a->text() == QString::fromUtf8(name)) item = a;
      menu->close();
      ASSERT_NE(item, nullptr) << name;
      ASSERT_TRUE(item->isVisible() && item->isEnabled()) << name;
      item->trigger();
    };
  };
  const auto doubleClick = [](TFKuuGraafikWnd& w, int row, int column) {
    const QModelIndex cell = w.Model().Grid().index(row, column);
    Q_EMIT w.GridGraafik->PaneOf(column)->doubleClicked(cell);
  };
  const auto key = [](Qt::Key k) {
    return [k](TFKuuGraafikWnd& w, int, int) {
      w.GridGraafik->ScrollingPane()->setFocus();
      QTest::keyClick(w.GridGraafik->ScrollingPane(), k);
    };
  };
  const auto action = [](QAction* TFKuuGraafikWnd::*slot) {
    return [slot](TFKuuGraafikWnd& w, int, int) {
      ASSERT_NE(w.*slot, nullptr);
      ASSERT_TRUE((w.*slot)->isEnabled());
      (w.*slot)->trigger();
    };
  };
  enum TBefore { bNothing, bCopyDay, bCopyMonth, bGrouping };
  struct Case {
    const char* what;
    int band;  // of the focused cell: the name, or day 12 (a shift of 8:00..16:00)
    std::function<void(TFKuuGraafikWnd& w, int row, int column)> command;
    TBefore before = bNothing;  // done while the row was there
  };
  const Case cases[] = {
      {"Töötaja kaart (a double click)", gbEmployee, doubleClick},
      {"Töötaja kaart", gbEmployee, fromMenu("pmiTootaja")},
      {"Muuda (a double click on the shift)", gbDays, doubleClick},
      {"Kustuta (the Delete key)", gbDays, key(Qt::Key_Delete)},
      {"Lisa graafikusse... (the Insert key)", gbDays, key(Qt::Key_Insert)},
      {"Lisa graafikusse...", gbDays, action(&TFKuuGraafikWnd::ActAddToo)},
      {"Vali tüüppäev...", gbDays, action(&TFKuuGraafikWnd::ActAddTyypP)},
      {"Pikenda vahetust", gbDays, action(&TFKuuGraafikWnd::ActPikenda)},
      {"Lisa Lisatasu", gbDays, action(&TFKuuGraafikWnd::ActAddLisatasu)},
      {"Määra taustavärv", gbDays, action(&TFKuuGraafikWnd::ActSetBkColor)},
      {"Taasta vaikimisi taustavärv", gbDays, fromMenu("pmiCancelVahBkC")},
      {"Lisa Puhkus", gbDays, fromMenu("pmiAddPuhkus")},
      {"Lisa Haigus", gbDays, fromMenu("pmiAddHaigus")},
      {"Kopeeri graafik...", gbDays, fromMenu("miKopeeriGr")},
      {"Kopeeri", gbDays, fromMenu("Kopeeri1")},
      {"Lõika", gbDays, fromMenu("Lika1")},
      {"Kleebi", gbDays, fromMenu("Kleebi1"), bCopyDay},
      {"Kopeeri kuu graafik", gbEmployee, fromMenu("pmiCopyKuuGr")},
      {"Kleebi kuu graafik", gbEmployee, fromMenu("pmiPasteKuuGr"), bCopyMonth},
      {"Värskenda graafikut", gbEmployee, fromMenu("pmiReloadGr")},
      {"Kustuta kuu graafik", gbEmployee, fromMenu("pmiDelKuuGr")},
      {"Graafiku planeeringu vaade", gbEmployee, fromMenu("pmiShowPlaan")},
      {"Muuda gruppi", gbEmployee, fromMenu("Kaks"), bGrouping},
  };
  // The record rows' names and annexes.
  const auto rows = [](TFKuuGraafikWnd& w) {
    TMonthGridModel& grid = w.Model().Grid();
    QStringList out;
    for (int r = 0; r < grid.rowCount(); ++r)
      if (const int record = grid.RecordOf(r); record >= 0)
        out << grid.index(r, grid.ColumnOf(gbEmployee, coltNimi)).data().toString() + u' ' +
                   QString::number(vix::opf::IdOf(grid.Source()->GetRowBO(record)));
    return out;
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int contract = 960 + n, annex = 1060 + n, grouping = 570 + 3 * n;
    ++n;
    questions->errors.clear();
    questions->confirms.clear();
    questions->confirmsDefaultNo.clear();
    questions->answer = true;
    made = 0;
    db->Run(QStringLiteral("INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (%1, 850, 40000, 'L-%1')")
                .arg(contract));
    db->Run(QStringLiteral("INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, Koormus) VALUES "
                           "(%1, %2, 11, 40000, 1)")
                .arg(annex)
                .arg(contract));
    db->Run(QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES "
                           "(%1, 45363, 480, 480, 200)")
                .arg(contract));
    const auto w = OpenMonthWindow();
    TMonthGridModel& grid = w->Model().Grid();
    if (c.before == bGrouping) {
      db->Run(QStringLiteral("INSERT INTO TAB_Grupp (UID, Owner, Name) VALUES (%1, %2, 'Grupid %1')")
                  .arg(grouping)
                  .arg(a->dm->CurrentUser()->GetID()));
      db->Run(QStringLiteral("INSERT INTO TAB_GruppSub (UID, Grupp, Name) VALUES (%1, %2, 'Üks')")
                  .arg(grouping + 1)
                  .arg(grouping));
      db->Run(QStringLiteral("INSERT INTO TAB_GruppSub (UID, Grupp, Name) VALUES (%1, %2, 'Kaks')")
                  .arg(grouping + 2)
                  .arg(grouping));
      db->Run(
          QStringLiteral("INSERT INTO TAB_GruppItem (Grupp, LepLisa) VALUES (%1, %2)").arg(grouping + 1).arg(annex));
      db->Run(QStringLiteral("INSERT INTO TAB_GruppItem (Grupp, LepLisa) VALUES (%1, 1003)").arg(grouping + 2));
      w->Model().ApplyNamedGrouping(vix::opf::GetBOOf<TBOGrupp>(*a->dm, grouping));
      grid.ExpandAll();
    }
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    int row = -1;
    for (int r = 0; r < grid.rowCount() && row < 0; ++r)
      if (grid.RecordOf(r) >= 0 && vix::opf::IdOf(grid.Source()->GetRowBO(grid.RecordOf(r))) == annex) row = r;
    ASSERT_GE(row, 0);
    const int column = c.band == gbEmployee ? grid.ColumnOf(gbEmployee, coltNimi) : grid.ColumnOf(gbDays, kDay);
    w->GridGraafik->SetCurrentCell(row, column);
    const auto items = w->Model().GetFocusedDayItems();
    ASSERT_EQ(items ? items->GetCount() : 0, c.band == gbDays ? 1 : 0);
    if (c.before == bCopyDay) w->ClipCommands().CopyDaySchedule();
    if (c.before == bCopyMonth) w->ClipCommands().CopyMonthSchedule();
    const QString name =
        std::static_pointer_cast<vix::opf::TBasePersistentBO>(A(cid::IBOTooleping, contract))->NameForUser();
    QStringList after = rows(*w);
    after.removeAll(QStringLiteral("Enn Eek %1").arg(annex));
    ASSERT_EQ(after.size(), rows(*w).size() - 1);
    DeleteInB(cid::IBOTooleping, contract);
    {
      TNoDialogs none;
      c.command(*w, row, column);
      for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
      EXPECT_EQ(none.opened, 0) << "a dialog opened";
    }
    EXPECT_EQ(made, 0) << "an editor opened";
    ExpectOneMessage(name);
    EXPECT_TRUE(questions->confirms.isEmpty()) << questions->confirms.join(u'\n').toStdString();
    EXPECT_TRUE(questions->confirmsDefaultNo.isEmpty());
    EXPECT_EQ(w->GetViewKind(), gvVahetus);
    EXPECT_EQ(rows(*w), after);
    const IBaseBO focused = w->Model().GetFocusedRow();
    EXPECT_NE(focused, nullptr);
    EXPECT_NE(vix::opf::IdOf(focused), annex);
    if (n == 1) Shot(*w, "rowgone-month-contract");
    w->close();
  }
  userSession.AutoComplete.reset();
}

// The lists inside the person dialog and the contract screen: "Muuda" and "Kustuta" of a
// contract or an annex another user deleted show the message once, and the row leaves its
// list while the dialog stays open.
TEST_F(RowGone, ThePersonDialogAndTheContractScreenDropRowsAnotherUserDeleted) {
  RegisterProgramEditors(test::TestEditors());
  InstallEditDialogs(context);
  db->Run(std::vector<const char*>{
      "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (805, 'Eeva', 'Eha', '48805050000')",
      "INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (905, 805, 40000, 'L-905')",
      "INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (906, 805, 40000, 'L-906')",
      "INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (907, 805, 40000, 'L-907')",
      "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, Kuni, Koormus) VALUES (1005, 905, 11, 40000, "
      "40999, 1)",
      "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, Kuni, Koormus) VALUES (1008, 905, 11, 41000, "
      "41999, 1)",
      "INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Alates, Koormus) VALUES (1009, 905, 11, 42000, 1)",
  });
  // "Muuda" or "Kustuta" in the list of dialog D (of `owner`, opened by `editor`) on the object
  // `id` of `classId`, after another user deleted its row from `table`: the message once, no
  // question, no editor, and the row leaves the list while the dialog stays open.
  const auto deletedInDialog = [this]<class D>(const TBOEditorClass& editor, const IBaseBO& owner, int classId, int id,
                                               const char* table, const char* command,
                                               const std::function<void(D&, const IBaseBO&)>& focus,
                                               const std::function<QAction*(D&, bool edit)>& action) {
    SCOPED_TRACE(command);
    const auto rowsOf = [](const QTreeWidget& list) {
      QStringList rows;
      for (int r = 0; r < list.topLevelItemCount(); ++r) rows << list.topLevelItem(r)->text(0);
      return rows;
    };
    questions->errors.clear();
    questions->confirmsDefaultNo.clear();
    questions->answer = true;
    made = 0;
    QString name;
    QStringList before, after;
    OnModal<D>({[&](D& d) {
      const IBaseBO bo = A(classId, id);
      focus(d, bo);
      name = std::static_pointer_cast<vix::opf::TBasePersistentBO>(bo)->NameForUser();
      before = rowsOf(*d.VTList);
      db->Run(QStringLiteral("DELETE FROM %1 WHERE UID = %2").arg(QString::fromLatin1(table)).arg(id));
      action(d, QString::fromUtf8(command) == u"Muuda")->trigger();
      after = rowsOf(*d.VTList);
      EXPECT_TRUE(d.isVisible());
      d.reject();
    }});
    EditBO(editor, owner, false);
    ExpectOneMessage(name);
    EXPECT_TRUE(questions->confirmsDefaultNo.isEmpty());
    EXPECT_EQ(made, 0);
    EXPECT_EQ(after.size(), before.size() - 1) << after.join(u'|').toStdString();
    EXPECT_FALSE(after.contains(QString()));
  };

  // The person dialog: the contract screens of its contracts never open here.
  const TBOEditorClass person = *EditorClassForBO(vix::opf::BOClassGUID(cid::IBOIsik));
  EditorOf(cid::IBOTooleping);
  for (const auto& [command, contract] : {std::pair{"Muuda", 906}, std::pair{"Kustuta", 907}})
    deletedInDialog.operator()<TFDlgBOIsikTLLWnd>(
        person, A(cid::IBOIsik, 805), cid::IBOTooleping, contract, "TAB_Tooleping", command,
        [](TFDlgBOIsikTLLWnd& d, const IBaseBO& bo) {
          d.FocusChild(bo);
          ASSERT_EQ(d.FocusedChild(), bo);
        },
        [](TFDlgBOIsikTLLWnd& d, bool edit) { return edit ? d.ActEdiChild : d.ActDelChild; });

  // The contract screen's annexes.
  UnregisterEditorClass(cid::IBOTooleping);
  RegisterProgramEditors(test::TestEditors());
  const TBOEditorClass screen = *EditorClassForBO(vix::opf::BOClassGUID(cid::IBOTooleping));
  EditorOf(cid::IBOToolepinguLisa);
  for (const auto& [command, annex] : {std::pair{"Muuda", 1008}, std::pair{"Kustuta", 1009}})
    deletedInDialog.operator()<TFDlgToolepingEkrWnd>(
        screen, A(cid::IBOTooleping, 905), cid::IBOToolepinguLisa, annex, "TAB_ToolepLisa", command,
        [](TFDlgToolepingEkrWnd& d, const IBaseBO& bo) {
          for (int r = 0; r < d.VTList->topLevelItemCount() && d.FocusedBO() != bo; ++r)
            d.VTList->setCurrentItem(d.VTList->topLevelItem(r));
          ASSERT_EQ(d.FocusedBO(), bo);
        },
        [](TFDlgToolepingEkrWnd& d, bool edit) { return edit ? d.ActEdit : d.ActDel; });
}

}  // namespace
}  // namespace qor
