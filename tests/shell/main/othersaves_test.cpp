// What another user saved shows after the program's "Värskenda" commands and when an editor
// opens: two sessions on one database, the second saving what the first has read already;
// the rows he added and deleted, and the current row, after "Värskenda nimekirja".
#include <QAction>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <memory>

#include "model/bofilter.h"
#include "model/boisik.h"
#include "model/enums.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "shell/kit/treehelpers.h"
#include "shell/people/dlgisikuteregister.h"
#include "shell/pickers/categoryrows.h"
#include "shell/pickers/comndatadlg.h"
#include "shell/pickers/dlgcategorisedbolist.h"
#include "shell/pickers/dlgselectbo.h"
#include "shell/pickers/dlgshowbolist.h"
#include "shell/shellfixture.h"
#include "support/dmsession.h"
#include "support/mainwndseed.h"
#include "views/base/editrunner.h"
#include "views/month/kuugraafikplancmds.h"
#include "views/month/kuugraafikwndmodel.h"

namespace qor {
namespace {

using vix::opf::IBaseBO;

// The main window's annexes (921..924 of persons 901..904, given personal codes, contracts
// 911..914) with a shift of 2 January 2024 for contracts 912 and 913; positions 804..807 beside those of the seed;
// the analytics class 60 with its code 70.
vix::test::TestDatabase& OthersDb() {
  static vix::test::TestDatabase db(test::MainWndSeeds() << QStringLiteral(R"sql(
UPDATE TAB_Isik SET Isikukood = '4900101' || UID;
INSERT INTO TAB_Amet (UID, Name) VALUES (804, 'Kondiiter');
INSERT INTO TAB_Amet (UID, Name) VALUES (805, 'Pagar');
INSERT INTO TAB_Amet (UID, Name) VALUES (806, 'Nõudepesija');
INSERT INTO TAB_Amet (UID, Name) VALUES (807, 'Baarman');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (305, 'Päev', 7, 'F', 'T', 'F');
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (952, 912, 45293, 480, 480, 305);
INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (953, 913, 45293, 480, 480, 305);
INSERT INTO TAB_AnalKlass (UID, Name) VALUES (60, 'Klass');
INSERT INTO TAB_AnalKood (UID, Name, ExtID, Category) VALUES (70, 'Kood', 'K', 60);
)sql"));
  return db;
}
using OthersSession = test::SessionOn<OthersDb>;

// What the first user's window or editor shows of the object the case is about, and the
// command that reads the database again.
struct TShown {
  std::function<QString()> text;
  std::function<void()> refresh;
};

class OtherUsersSaves : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    userSession.DataManager = a.dm;
  }
  void TearDown() override {
    context.PersonQuickSearch = nullptr;
    WindowTest::TearDown();
  }

  template <class C>
  std::shared_ptr<C> A(int id) {
    return vix::opf::GetBOOf<C>(*a.dm, id);
  }
  template <class C>
  std::shared_ptr<C> B(int id) {
    return vix::opf::GetBOOf<C>(*b.dm, id);
  }
  // The second user renames position `id`.
  void RenameInB(int id, const QString& name) {
    auto amet = B<TBOAmet>(id);
    amet->Name.Set(name);
    amet->Save();
  }

  // The text of the row of `bo` in a list window (all columns, "|" between them).
  static QString RowText(const QTreeView& tree, const IBaseBO& bo) {
    const QModelIndex at = FindNodeOfBO(&tree, bo);
    if (!at.isValid()) return QStringLiteral("<no row>");
    QStringList cells;
    for (int c = 0; c < tree.model()->columnCount(at.parent()); ++c) cells << at.siblingAtColumn(c).data().toString();
    return cells.join(u'|');
  }
  // The positions' register window of the first user.
  std::shared_ptr<TFDlgShowBOListWnd> PositionsRegister() {
    auto w = std::make_shared<TFDlgShowBOListWnd>();
    SetupRegisterList(*w, cid::IBOAmet);
    return ShownWindow(w);
  }

  // The month window of January 2024 over the annexes of position "Kokk" (921..923).
  struct Month {
    explicit Month(OthersSession& s) : setup(s.dm->SystemManager()->GetSystemSetup()), wnd(*s.dm, setup) {
      wnd.SetMonth(2024, 1);
      wnd.ApplyView(gvVahetus, gdiATooH);
      wnd.SetFilter(test::AnnexFilter(s, QString(), {{fopAmet, vix::opf::TVariant(test::BOOf(s, 4, 801)), {}}}));
    }
    int RowOf(int annex) {
      TMonthGridModel& grid = wnd.Grid();
      for (int r = 0; r < grid.rowCount(); ++r)
        if (vix::opf::IdOf(grid.Source()->GetRowBO(grid.RecordOf(r))) == annex) return r;
      return -1;
    }
    // The row's name cell and the minutes of the shift of 2 January, "|" between them.
    QString Row(int annex) {
      TMonthGridModel& grid = wnd.Grid();
      const int row = RowOf(annex);
      if (row < 0) return QStringLiteral("<no row>");
      const QString name = grid.index(row, grid.ColumnOf(gbEmployee, coltNimi)).data().toString();
      const auto items = grid.Source()->GetCellItems(grid.RecordOf(row), TGridColumn{gbDays, 2, 0});
      const int minutes = items && items->GetCount() > 0 ? items->GetItem(0)->Kestus() : -1;
      return name + QStringLiteral("|%1").arg(minutes);
    }
    std::shared_ptr<TBOSysSetup> setup;
    TKuuGraafikWndModel wnd;
  };

  // A dialog that notes what `read` answers when it is shown, and closes with Cancel.
  struct TNotingDialog : IBOEditDialog {
    std::function<void()> read;
    void SetIsReadOnly(bool) override {}
    void SetCheckOnOK(bool) override {}
    void SetSaveOnOK(std::function<bool()>) override {}
    void SetOKCaption(const QString&) override {}
    bool Execute() override {
      read();
      return false;
    }
  };

  OthersSession a;  // the user of the windows
  OthersSession b;  // another user on the same database
};

// Each command shows what the other user saved since the first user read it; an object the
// first user changed without saving, or has open in an editor, keeps what he sees.
TEST_F(OtherUsersSaves, RefreshCommandsAndEditorsShowWhatTheDatabaseHolds) {
  struct Case {
    const char* command;
    std::function<TShown()> open;  // the first user's window, as it shows the object
    std::function<void()> save;    // the other user's save
    QString before, after;         // in what the window shows, before and after the command
  };
  const Case cases[] = {
      {"Värskenda nimekirja",
       [&] {
         auto w = PositionsRegister();
         return TShown{[this, w] { return RowText(*w->VTList, A<TBOAmet>(805)); },
                       [w] {
                         w->ActRefresh->trigger();
                         Shot(*w, "othersaves-register");
                       }};
       },
       [&] { RenameInB(805, QStringLiteral("Leivapagar")); }, QStringLiteral("Pagar"), QStringLiteral("Leivapagar")},
      {"Värskenda nimekirja: a position changed and not saved",
       [&] {
         auto w = PositionsRegister();
         A<TBOAmet>(806)->Name.Set(QStringLiteral("Pesija"));
         return TShown{[this, w] { return RowText(*w->VTList, A<TBOAmet>(806)); }, [w] { w->ActRefresh->trigger(); }};
       },
       [&] { RenameInB(806, QStringLiteral("Koristaja")); }, QStringLiteral("Pesija"), QStringLiteral("Pesija")},
      {"Värskenda nimekirja: a position open in an editor",
       [&] {
         auto w = PositionsRegister();
         auto held = std::make_shared<vix::opf::TEditHold>(A<TBOAmet>(807));
         return TShown{[this, w, held] { return RowText(*w->VTList, A<TBOAmet>(807)); },
                       [w] { w->ActRefresh->trigger(); }};
       },
       [&] { RenameInB(807, QStringLiteral("Kokteilimeister")); }, QStringLiteral("Baarman"),
       QStringLiteral("Baarman")},
      {"Värskenda nimekirja of the persons",
       [&] {
         context.PersonQuickSearch = [this] {
           const auto cls = vix::opf::BOClassGUID(cid::IBOIsik);
           auto f = a.dm->CreateFilterFor(cls);
           f->GetRoot()->AddTermAND(cls, QStringLiteral("ID"), vix::opf::ftoEq, vix::opf::TVariant(std::int32_t{901}));
           return f;
         };
         auto w = ShownWindow(std::make_shared<TFDlgIsikuteRegisterWnd>());
         return TShown{[this, w] { return RowText(*w->VTList, A<TBOIsik>(901)); },
                       [w] {
                         w->ActRefresh->trigger();
                         Shot(*w, "othersaves-persons");
                       }};
       },
       [&] {
         auto isik = B<TBOIsik>(901);
         isik->Perenimi.Set(QStringLiteral("Aaslaid"));
         isik->Save();
       },
       QStringLiteral("Aas"), QStringLiteral("Aaslaid")},
      {"Värskenda nimekirja of the analytics codes",
       [&] {
         auto w = std::make_shared<TFDlgCategorisedBOListWnd>(cid::IBOAnalyytikaKlass);
         SetupRegisterList(*w, cid::IBOAnalyytikaKood);
         w->ListProvider = nullptr;
         ShownWindow(w);
         return TShown{[w] { return test::CategoryRows(*w->VTList).join(QStringLiteral("; ")); },
                       [w] {
                         w->ActRefresh->trigger();
                         w->VTList->expandAll();
                         Shot(*w, "othersaves-categories");
                       }};
       },
       [&] {
         auto klass = B<TBOAnalyytikaKlass>(60);
         klass->Name.Set(QStringLiteral("Projekt"));
         klass->Save();
         auto kood = B<TBOAnalyytikaKood>(70);
         kood->Name.Set(QStringLiteral("Projekt A"));
         kood->Save();
       },
       QStringLiteral("Klass: Kood"), QStringLiteral("Projekt: Projekt A")},
      {"the picker of positions",
       [&] {
         auto shown = std::make_shared<QString>(A<TBOAmet>(804)->Name());
         return TShown{[shown] { return *shown; },
                       [this, shown] {
                         OnModal<TFDlgSelectBOWnd>({[this, shown](TFDlgSelectBOWnd& d) {
                           *shown = RowText(*d.VTList, A<TBOAmet>(804));
                           d.reject();
                         }});
                         PickBO(vix::opf::BOClassGUID(cid::IBOAmet), QString(), nullptr);
                       }};
       },
       [&] { RenameInB(804, QStringLiteral("Kondiitrimeister")); }, QStringLiteral("Kondiiter"),
       QStringLiteral("Kondiitrimeister")},
      {"Värskenda graafikuid",
       [&] {
         auto m = std::make_shared<Month>(a);
         return TShown{[m] { return m->Row(922); }, [m] { m->wnd.ReloadData(); }};
       },
       [&] {
         auto isik = B<TBOIsik>(902);
         isik->Perenimi.Set(QStringLiteral("Baaslaid"));
         isik->Save();
         auto item = B<TBOGraafikuItem>(952);
         item->Kestus.Set(300);
         item->Save();
       },
       QStringLiteral("Berit Baas|480"), QStringLiteral("Berit Baaslaid|300")},
      {"Värskenda graafikut",
       [&] {
         auto m = std::make_shared<Month>(a);
         m->wnd.SetFocusedCell(m->RowOf(923), m->wnd.Grid().ColumnOf(gbDays, 2));
         auto commands = std::make_shared<TKuuGraafikPlanCommands>(m->wnd, *a.dm, *questions);
         return TShown{[m] { return m->Row(923); }, [commands] { commands->ReloadRow(); }};
       },
       [&] {
         auto isik = B<TBOIsik>(903);
         isik->Perenimi.Set(QStringLiteral("Caaslaid"));
         isik->Save();
         auto item = B<TBOGraafikuItem>(953);
         item->Kestus.Set(240);
         item->Save();
       },
       QStringLiteral("Cärol Caas|480"), QStringLiteral("Cärol Caaslaid|240")},
      {"an editor opened (the person's contracts)",
       [&] {
         const auto isik = A<TBOIsik>(904);
         auto shown = std::make_shared<QString>(isik->GetLepingud()->GetItem(0)->Kood());
         return TShown{[shown] { return *shown; },
                       [this, isik, shown] {
                         const TBOEditorClass editor{QStringLiteral("TFDlgBOIsikTLLWnd"),
                                                     [isik, shown](const IBaseBO&) {
                                                       auto d = std::make_unique<TNotingDialog>();
                                                       d->read = [isik, shown] {
                                                         *shown = isik->GetLepingud()->GetItem(0)->Kood();
                                                       };
                                                       return d;
                                                     },
                                                     nullptr};
                         EditBO(editor, isik, false, TEditContext{*a.dm, *questions});
                       }};
       },
       [&] {
         auto leping = B<TBOTooleping>(914);
         leping->Kood.Set(QStringLiteral("L4-B"));
         leping->Save();
       },
       QStringLiteral("L4"), QStringLiteral("L4-B")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const TShown shown = c.open();
    ASSERT_TRUE(shown.text().contains(c.before)) << shown.text().toStdString();
    c.save();
    shown.refresh();
    EXPECT_TRUE(shown.text().contains(c.after)) << shown.text().toStdString();
  }
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
}

// "Värskenda nimekirja" in the registers while another user adds and deletes rows: the list
// runs its search again (the row he added and the search finds shows, the one he deleted
// goes) and keeps its current row on its record, wherever that now stands; when he deleted
// the current record itself, the row that stood below it becomes current.
TEST_F(OtherUsersSaves, RefreshShowsOtherUsersRowsAndKeepsTheCurrentRecord) {
  struct Case {
    const char* window;
    const char* insert;  // the other user's row: %1 its identity, %2 its name
    const char* table;
    int firstId;  // the rows get firstId .. firstId + 4
    std::function<std::shared_ptr<TFDlgShowBOListWnd>()> open;
  };
  const Case cases[] = {
      {"Töötajad, after a search",
       "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (%1, 'Kontor', '%2', '5%1')", "TAB_Isik", 961,
       [&] {
         context.PersonQuickSearch = [this] {
           const auto cls = vix::opf::BOClassGUID(cid::IBOIsik);
           auto f = a.dm->CreateFilterFor(cls);
           f->GetRoot()->AddTermAND(cls, QStringLiteral("Eesnimi"), vix::opf::ftoEq,
                                    vix::opf::TVariant(QStringLiteral("Kontor")));
           return f;
         };
         return std::static_pointer_cast<TFDlgShowBOListWnd>(ShownWindow(std::make_shared<TFDlgIsikuteRegisterWnd>()));
       }},
      {"Ametid", "INSERT INTO TAB_Amet (UID, Name) VALUES (%1, '%2')", "TAB_Amet", 861,
       [&] { return PositionsRegister(); }},
      {"Analüütika koodid, under their classes",
       "INSERT INTO TAB_AnalKood (UID, Name, ExtID, Category) VALUES (%1, '%2', '%2', 60)", "TAB_AnalKood", 71,
       [&] {
         auto w = std::make_shared<TFDlgCategorisedBOListWnd>(cid::IBOAnalyytikaKlass);
         SetupRegisterList(*w, cid::IBOAnalyytikaKood);
         w->ListProvider = nullptr;
         return std::static_pointer_cast<TFDlgShowBOListWnd>(ShownWindow(w));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    const auto add = [&](int n) {
      OthersDb().execute(QString::fromUtf8(c.insert).arg(c.firstId + n).arg(QStringLiteral("Zeta ") + QChar(u'A' + n)));
    };
    const auto remove = [&](int n) {
      OthersDb().execute(
          QStringLiteral("DELETE FROM %1 WHERE UID = %2").arg(QLatin1String(c.table)).arg(c.firstId + n));
    };
    for (int n = 0; n < 4; ++n) add(n);
    const auto w = c.open();
    w->VTList->expandAll();
    // The case's rows as the list shows them, top down (by their number 0..4).
    const auto shown = [&] {
      QList<int> rows;
      FindNode(w->VTList->model(), {}, [&](const QModelIndex& i) {
        const int n = vix::opf::IdOf(BOOfIndex(i)) - c.firstId;
        if (n >= 0 && n <= 4 && !rows.contains(n)) rows << n;
        return false;
      });
      return rows;
    };
    const auto current = [&] {
      const QModelIndex at = w->VTList->currentIndex();
      EXPECT_TRUE(w->VTList->selectionModel()->isRowSelected(at.row(), at.parent())) << "the current row highlighted";
      return vix::opf::IdOf(w->GetCurrentBO()) - c.firstId;
    };
    const auto press = [&](int key) {
      w->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
      QTest::keyClick(w->VTList, static_cast<Qt::Key>(key));
      for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    };
    ASSERT_EQ(shown(), (QList<int>{0, 1, 2, 3}));
    // The third of them current, by the keys.
    for (int i = 0; i < 50 && current() != 2; ++i) press(Qt::Key_Down);
    ASSERT_EQ(current(), 2);

    add(4);
    remove(0);
    press(Qt::Key_F5);
    EXPECT_EQ(shown(), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(current(), 2);

    remove(2);  // the current record itself
    press(Qt::Key_F5);
    EXPECT_EQ(shown(), (QList<int>{1, 3, 4}));
    EXPECT_EQ(current(), 3);

    w->close();
    for (const int n : {1, 3, 4}) remove(n);
  }
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'\n').toStdString();
}

}  // namespace
}  // namespace qor
