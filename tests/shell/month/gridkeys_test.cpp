// The month window by keyboard on screen (offscreen): the cell the grid shows is the one
// Delete asks about after every change of the grid, and the keys reach every column, the
// cells' menus, a day's item, the groups and the window's other parts.
#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <memory>

#include "dm/managers.h"
#include "model/bogrupp.h"
#include "model/ids.h"
#include "model/strconstee.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "shell/month/detailsfixture.h"
#include "shell/monthdetails/grdetailswnd.h"
#include "shell/monthdetails/subdpaevwnd.h"
#include "shell/monthgrid/bandedgrid.h"
#include "support/scriptedquestions.h"
#include "support/testcore.h"
#include "views/base/editrunner.h"
#include "views/base/qorutils.h"
#include "views/month/groupbymenu.h"
#include "views/monthgrid/monthfixture.h"

namespace qor {
namespace {

using test::MonthSession;

// Rein Rand (annex 3012) works 8:00..16:00 on 5..14 March, one shift a day; 16 March is free.
constexpr int kRein = 3012;

class MonthKeys : public test::DetailsPanelTest {
 protected:
  std::unique_ptr<TFKuuGraafikWnd> Open(MonthSession& s) {
    auto w = OpenMonth(s, test::MonthFilters().persons);
    w->activateWindow();
    return w;
  }
  // The grid's current cell made the annex's cell of `column` (a model column), the grid
  // focused, as a click there leaves it.
  static void Choose(TFKuuGraafikWnd& w, int annex, int column) {
    w.GridGraafik->SetCurrentCell(RowOf(w, annex), column);
    w.GridGraafik->FocusGrid();
  }
  static int Day(TFKuuGraafikWnd& w, int day) { return w.Model().Grid().ColumnOf(gbDays, day); }
  // The cell the grid shows as current: "<annex> <day>" on a day, "<annex> <column's
  // caption>" elsewhere, "group <text>" on a group row, "-" for none.
  static QString Shown(TFKuuGraafikWnd& w) {
    TMonthGridModel& grid = w.Model().Grid();
    const int row = w.GridGraafik->CurrentRow(), column = w.GridGraafik->CurrentColumn();
    if (row < 0 || column < 0) return QStringLiteral("-");
    if (grid.IsGroupRow(row)) return QStringLiteral("group ") + grid.GroupKeyAt(row);
    const QString annex = QString::number(vix::opf::IdOf(grid.Source()->GetRowBO(grid.RecordOf(row))));
    const TGridColumn at = grid.GridColumnAt(column);
    return annex + u' ' + (at.BandTag == gbDays ? QString::number(at.Tag) : grid.ColumnDefAt(column).Caption);
  }
  // A key into the widget holding the keyboard focus; Qt::Key_Menu as the platform sends
  // it, a context menu event of the keyboard at a point of its own.
  static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    if (key == Qt::Key_Menu) {
      QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(1, 1), focus->mapToGlobal(QPoint(1, 1)));
      QApplication::sendEvent(focus, &menu);
    } else {
      QTest::keyClick(focus, Qt::Key(key), modifiers);
    }
    Spin();
  }
  // The schedule item and person editors, counting their openings and cancelling.
  struct Editors {
    Editors() {
      for (const int id : {int(cid::IBOGraafikuItem), int(cid::IBOIsik)}) {
        UnregisterEditorClass(id);
        RegisterEditorClass(id, TBOEditorClass{QStringLiteral("Stub"),
                                               [this, id](const vix::opf::IBaseBO&) {
                                                 return std::unique_ptr<IBOEditDialog>(new Counting(opened, id));
                                               },
                                               nullptr});
      }
    }
    ~Editors() {
      UnregisterEditorClass(cid::IBOGraafikuItem);
      UnregisterEditorClass(cid::IBOIsik);
    }
    // Notes its class when it runs; the user cancels it.
    struct Counting : IBOEditDialog {
      Counting(QList<int>& opened, int id) : opened(opened), id(id) {}
      void SetIsReadOnly(bool) override {}
      void SetCheckOnOK(bool) override {}
      void SetSaveOnOK(std::function<bool()>) override {}
      void SetOKCaption(const QString&) override {}
      bool Execute() override {
        opened << id;
        return false;
      }
      QList<int>& opened;
      int id;
    };
    QList<int> opened;
  };
};

// Rein's 9 March back as the fixture has it, and 16 March free.
struct ReinsDays {
  ~ReinsDays() {
    test::MonthDb().execute(QStringLiteral("DELETE FROM TAB_Graafik WHERE Tooleping = 2011 AND Kuupaev = 45367"));
    test::MonthDb().execute(
        QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) SELECT 2011, 45360, "
                       "480, 480, 300 FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM TAB_Graafik WHERE Tooleping "
                       "= 2011 AND Kuupaev = 45360)"));
  }
};

// With Rein's 9 March chosen, a change of the grid, then Delete: the question names the cell
// the grid shows as current, the same person after a sort, or there is no question when no
// cell is current; Right goes on from the shown cell.
TEST_F(MonthKeys, DeleteAsksAboutTheCellTheGridShows) {
  struct Case {
    const char* name;
    std::function<void(TFKuuGraafikWnd&, MonthSession&)> change;
    const char* shown;     // the current cell afterwards
    const char* question;  // the day Delete asks about; nullptr: no question
  };
  const auto clickHeader = [](TFKuuGraafikWnd& w, int column) {
    QHeaderView* header = w.GridGraafik->PaneOf(column)->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() - 4));
  };
  const Case cases[] = {
      {"another view and back",
       [](TFKuuGraafikWnd& w, MonthSession&) {
         w.ShowView(gvTootaja);
         w.ShowView(gvVahetus);
       },
       "3012 9", "9 märts 2024"},
      {"the versions view and back",
       [](TFKuuGraafikWnd& w, MonthSession&) {
         w.ShowView(gvSnapshots);
         w.ShowView(gvVahetus);
       },
       "3012 9", "9 märts 2024"},
      {"the next month", [](TFKuuGraafikWnd& w, MonthSession&) { w.SetMonth(2024, 4); }, "-", nullptr},
      {"the next month and back",
       [](TFKuuGraafikWnd& w, MonthSession&) {
         w.SetMonth(2024, 4);
         w.SetMonth(2024, 3);
       },
       "3012 9", "9 märts 2024"},
      {"a click on the name's header, twice",
       [&](TFKuuGraafikWnd& w, MonthSession&) {
         const int name = w.Model().Grid().ColumnOf(gbEmployee, coltNimi);
         clickHeader(w, name);
         clickHeader(w, name);
         ASSERT_EQ(w.Model().Grid().Sort(), (std::vector<TGridSortKey>{{gbEmployee, coltNimi, gsoDescending}}));
       },
       "3012 9", "9 märts 2024"},
      {"a grouping", [](TFKuuGraafikWnd& w, MonthSession&) { w.Model().GroupByColumn(coltPerenimi); }, "group Rand",
       nullptr},
      {"a grouping and its removal",
       [](TFKuuGraafikWnd& w, MonthSession&) {
         w.Model().GroupByColumn(coltPerenimi);
         w.GroupByNone();
       },
       "3012 9", "9 märts 2024"},
      {"a filter without him",
       [](TFKuuGraafikWnd& w, MonthSession& s) { w.SetFilter(test::FilterOf(s, test::MonthFilters().crowd)); }, "-",
       nullptr},
      {"a paste into his 16 March",
       [](TFKuuGraafikWnd& w, MonthSession&) {
         Press(Qt::Key_C, Qt::ControlModifier);
         Choose(w, kRein, Day(w, 16));
         Press(Qt::Key_V, Qt::ControlModifier);
       },
       "3012 16", "16 märts 2024"},
      {"a cut", [](TFKuuGraafikWnd&, MonthSession&) { Press(Qt::Key_X, Qt::ControlModifier); }, "3012 9", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReinsDays restore;
    MonthSession s;
    auto w = Open(s);
    Choose(*w, kRein, Day(*w, 9));
    ASSERT_EQ(Shown(*w), QStringLiteral("3012 9"));
    c.change(*w, s);
    EXPECT_EQ(Shown(*w), QString::fromUtf8(c.shown));
    questions->confirmsDefaultNo.clear();
    w->GridGraafik->FocusGrid();
    Press(Qt::Key_Delete);
    if (c.question) {
      EXPECT_EQ(questions->confirmsDefaultNo.size(), 1);
      const QString asked = questions->confirmsDefaultNo.value(0);
      EXPECT_TRUE(asked.startsWith(QStringLiteral("Kas tõesti soovid töötajalt Rein Rand"))) << asked.toStdString();
      EXPECT_TRUE(asked.contains(QStringLiteral("kuupäevalt ") + QString::fromUtf8(c.question))) << asked.toStdString();
    } else {
      EXPECT_TRUE(questions->confirmsDefaultNo.isEmpty());
    }
    // The keys go on from the cell shown.
    const QString before = Shown(*w);
    Press(Qt::Key_Right);
    if (before.startsWith(QStringLiteral("3012 "))) {
      EXPECT_EQ(Shown(*w), QStringLiteral("3012 ") + QString::number(before.mid(5).toInt() + 1));
    }
  }
}

// The window grouped by a named grouping that is then deleted, by its register in this
// window's session ("Jah" there deletes the very object the window holds) or by its owner in
// another running copy of the program (another session on the database): each occasion on
// which the window meets the grouping again lets it go. All the rows show, ungrouped, the
// current cell on the same contract and day; a window opened from a layout that names the
// grouping shows them ungrouped as well.
TEST_F(MonthKeys, AGroupingDeletedIsLetGo) {
  struct Case {
    const char* name;
    std::function<void(std::unique_ptr<TFKuuGraafikWnd>&, MonthSession&)> occasion;
    const char* shown;  // the current cell afterwards; nullptr: not asked
  };
  const Case cases[] = {
      {"the register closed", [](auto& w, MonthSession&) { w->ReadGroupingAgain(); }, "3012 9"},
      {"F5", [](auto& w, MonthSession&) { w->ReloadData(); }, "3012 9"},
      {"the next month and back",
       [](auto& w, MonthSession&) {
         w->SetMonth(2024, 4);
         EXPECT_TRUE(w->Model().Grid().GroupRows().empty());
         w->SetMonth(2024, 3);
       },
       "3012 9"},
      {"a filter chosen",
       [](auto& w, MonthSession& s) { w->SetFilter(test::FilterOf(s, test::MonthFilters().persons)); }, "3012 9"},
      {"a window opened from the layout",
       [this](auto& w, MonthSession& s) {
         w->SetLayoutSaving(true);
         w->StoreSettings();
         const std::shared_ptr<vix::lib::TSetupStore> kept = store;
         w.reset();
         w = OpenMonth(s, test::MonthFilters().persons, gvVahetus, 2024, 3, kept);
       },
       nullptr},
  };
  // Each case with the grouping deleted in this window's session, then in another.
  std::vector<std::pair<const Case*, bool>> runs;
  for (const bool elsewhere : {false, true})
    for (const Case& c : cases) runs.emplace_back(&c, elsewhere);
  for (const auto& [run, elsewhere] : runs) {
    const Case& c = *run;
    SCOPED_TRACE(std::string(c.name) + (elsewhere ? ", deleted in another copy" : ", deleted in its register"));
    struct Grouping {
      Grouping() {
        for (const char* sql : {"INSERT INTO TAB_Grupp (UID, Owner, Name) VALUES (960, 1, 'Kaduv')",
                                "INSERT INTO TAB_GruppSub (UID, Grupp, Name) VALUES (961, 960, 'Osa')",
                                "INSERT INTO TAB_GruppItem (Grupp, LepLisa) VALUES (961, 3003)",
                                "INSERT INTO TAB_GruppItem (Grupp, LepLisa) VALUES (961, 3012)"})
          test::MonthDb().execute(QString::fromUtf8(sql));
      }
      ~Grouping() { test::MonthDb().execute(QStringLiteral("DELETE FROM TAB_Grupp WHERE UID = 960")); }
    } grouping;
    MonthSession s;
    auto w = Open(s);
    TMonthGridModel& grid = w->Model().Grid();
    const int rows = grid.rowCount();
    ASSERT_GT(rows, 2);
    w->RunGroupByItem(gbmGrouping, 960);
    ASSERT_NE(w->Model().NamedGrouping(), nullptr);
    ASSERT_FALSE(grid.GroupRows().empty());
    grid.ExpandAll();
    Choose(*w, kRein, Day(*w, 9));
    ASSERT_EQ(Shown(*w), QStringLiteral("3012 9"));
    if (elsewhere) {
      MonthSession other;
      vix::opf::GetBOOf<TBOGrupp>(*other.dm, 960)->Delete();
    } else {
      vix::opf::GetBOOf<TBOGrupp>(*s.dm, 960)->Delete();
    }
    c.occasion(w, s);
    Spin();
    TMonthGridModel& shown = w->Model().Grid();
    EXPECT_EQ(w->Model().NamedGrouping(), nullptr);
    EXPECT_TRUE(shown.GroupRows().empty());
    EXPECT_EQ(shown.rowCount(), rows);
    EXPECT_NE(RowOf(*w, kRein), -1);
    if (c.shown) {
      EXPECT_EQ(Shown(*w), QString::fromUtf8(c.shown));
    }
    EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'|').toStdString();
  }
}

// Grouped by columns ("Grupeeri veeru järgi..." with "Töötaja" ticked, alone or with
// "Amet"; "Grupeeri selle välja järgi" on the name's header), the grouping's columns do not
// show while it lasts, and F5 and a month change keep that; letting the grouping go
// ("Tühista grupeering", the chooser left empty, a named grouping chosen instead) shows
// again the columns it hid, and only those: every row says whose it is.
TEST_F(MonthKeys, LettingAGroupingGoShowsTheColumnsItHid) {
  const QStringList names = ToolepinguAndmevaljadeNimed();
  const QString person = names.value(coltNimi), position = names.value(coltAmet);
  // The employee band's captions in the panes, as they show.
  const auto shownCaptions = [](TFKuuGraafikWnd& w) {
    QStringList out;
    TMonthGridModel& grid = w.Model().Grid();
    for (int c = 0; c < grid.columnCount(); ++c) {
      QTableView* pane = w.GridGraafik->PaneOf(c);
      if (pane && pane->isVisible() && !pane->isColumnHidden(c) && grid.GridColumnAt(c).BandTag == gbEmployee)
        out << grid.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    return out;
  };
  // Every record row's name cell as it shows.
  const auto rowsSayWhose = [](TFKuuGraafikWnd& w) {
    TMonthGridModel& grid = w.Model().Grid();
    const int name = grid.ColumnOf(gbEmployee, coltNimi);
    for (int r = 0; r < grid.rowCount(); ++r)
      if (!grid.IsGroupRow(r) && (name < 0 || grid.index(r, name).data().toString().isEmpty())) return false;
    return true;
  };
  using Step = std::function<void(TFKuuGraafikWnd&)>;
  const auto chooser = [](std::vector<std::uint8_t> ticked) -> Step {
    return [ticked](TFKuuGraafikWnd& w) {
      w.Model().Choosers.PickOrdered = [ticked](const std::vector<bool>&, std::vector<std::uint8_t>& ordered, bool,
                                                const QStringList&) {
        ordered = ticked;
        return true;
      };
      w.ActGroupBy->trigger();
    };
  };
  const struct {
    const char* name;
    bool positionShown;  // "Amet" shown before the grouping
    Step group;
    std::vector<int> grouping;
  } groupings[] = {
      {"the chooser, Töötaja", false, chooser({coltNimi}), {coltNimi}},
      {"the chooser, Töötaja and Amet", false, chooser({coltNimi, coltAmet}), {coltNimi, coltAmet}},
      {"the chooser, Töötaja and Amet shown", true, chooser({coltNimi, coltAmet}), {coltNimi, coltAmet}},
      {"the name's header menu", false, [](TFKuuGraafikWnd& w) { w.Model().GroupByColumn(coltNimi); }, {coltNimi}},
  };
  const struct {
    const char* name;
    Step letGo;
  } endings[] = {
      {"Tühista grupeering", [](TFKuuGraafikWnd& w) { w.GroupByNone(); }},
      {"the chooser left empty", chooser({})},
      {"a named grouping instead", [](TFKuuGraafikWnd& w) { w.RunGroupByItem(gbmGrouping, 900); }},
  };
  int shot = 0;
  for (const auto& g : groupings)
    for (const auto& e : endings) {
      SCOPED_TRACE(std::string(g.name) + ", then " + e.name);
      MonthSession s;
      auto w = Open(s);
      w->SetLayoutSaving(true);  // as the main window has it once shown
      if (g.positionShown) w->Model().Grid().SetColumnVisible(0, coltAmet, true);
      Spin();
      const QStringList before = shownCaptions(*w);
      ASSERT_EQ(before, g.positionShown ? (QStringList{person, position}) : QStringList{person});
      g.group(*w);
      Spin();
      ASSERT_EQ(w->Model().Grid().Grouping(), g.grouping);
      for (const Step& keep : std::vector<Step>{[](TFKuuGraafikWnd&) {}, [](TFKuuGraafikWnd& w) { w.ReloadData(); },
                                                [](TFKuuGraafikWnd& w) {
                                                  w.SetMonth(2024, 4);
                                                  w.SetMonth(2024, 3);
                                                }}) {
        keep(*w);
        Spin();
        EXPECT_FALSE(shownCaptions(*w).contains(person));
        EXPECT_EQ(w->Model().Grid().Grouping(), g.grouping);
      }
      Shot(*w, QStringLiteral("grouped-%1").arg(++shot).toLatin1().constData());
      e.letGo(*w);
      Spin();
      Shot(*w, QStringLiteral("letgo-%1").arg(shot).toLatin1().constData());
      EXPECT_EQ(shownCaptions(*w), before);
      EXPECT_TRUE(rowsSayWhose(*w));
      w->ReloadData();
      Spin();
      EXPECT_EQ(shownCaptions(*w), before);
      EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'|').toStdString();
    }
}

// The keys of the month window: the arrows, Home, End and Tab reach every column (the
// name, the days, the sums) with the focus in the pane that shows it; the Menu key and
// Shift+F10 open the cell's menu; Return and F2 open what a double click opens; group rows
// open and close by Right, Left, + and -; F6 and Shift+F6 go round the window's parts.
TEST_F(MonthKeys, TheKeysReachEveryColumnMenuAndPart) {
  enum Start { Name, FirstDay, NinthDay, LastDay, Group };
  struct Case {
    const char* name;
    Start start;
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
    const char* shown;  // the current cell afterwards ("" : not checked)
    std::function<void(TFKuuGraafikWnd&, const Editors&)> check;
  };
  const auto focusIn = [](const char* part) {
    return [part](TFKuuGraafikWnd& w, const Editors&) {
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      const QString p = QString::fromLatin1(part);
      if (p == QStringLiteral("grid")) {
        EXPECT_TRUE(w.GridGraafik->HasGridFocus());
        EXPECT_EQ(focus, w.GridGraafik->PaneOf(w.GridGraafik->CurrentColumn()));
        // The cell current is the one selected.
        const QItemSelectionModel* selection = w.GridGraafik->ScrollingPane()->selectionModel();
        EXPECT_EQ(selection->selectedIndexes(), QModelIndexList{selection->currentIndex()});
      } else {
        EXPECT_EQ(focus, w.Details->VTDetails) << focus->objectName().toStdString();
      }
    };
  };
  const auto menuShown = [](const char* name) {
    return [name](TFKuuGraafikWnd& w, const Editors&) {
      QMenu* menu = w.findChild<QMenu*>(QString::fromLatin1(name));
      ASSERT_NE(menu, nullptr);
      EXPECT_TRUE(menu->isVisible());
      menu->close();
    };
  };
  const auto opened = [](std::vector<int> editors) {
    return [editors](TFKuuGraafikWnd&, const Editors& e) {
      EXPECT_EQ(std::vector<int>(e.opened.begin(), e.opened.end()), editors);
    };
  };
  const auto group = [](bool open) {
    return [open](TFKuuGraafikWnd& w, const Editors&) {
      EXPECT_EQ(w.Model().Grid().IsExpanded(QStringLiteral("Rand")), open);
    };
  };
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const Case cases[] = {
      {"Left from the first day", FirstDay, {{Qt::Key_Left, none}}, "3012 Töötaja", focusIn("grid")},
      {"Right from the name", Name, {{Qt::Key_Right, none}}, "3012 1", focusIn("grid")},
      {"Right from the last day", LastDay, {{Qt::Key_Right, none}}, "3012 Vahetused", focusIn("grid")},
      {"Tab from the last day", LastDay, {{Qt::Key_Tab, none}}, "3012 Vahetused", focusIn("grid")},
      {"Shift+Tab from the first day",
       FirstDay,
       {{Qt::Key_Backtab, Qt::ShiftModifier}},
       "3012 Töötaja",
       focusIn("grid")},
      {"End from the name", Name, {{Qt::Key_End, none}}, "3012 Vahetused", focusIn("grid")},
      {"Home from a day", NinthDay, {{Qt::Key_Home, none}}, "3012 Töötaja", focusIn("grid")},
      {"the Menu key on the name", Name, {{Qt::Key_Menu, none}}, "3012 Töötaja", menuShown("PopMIsik")},
      {"Shift+F10 on the name", Name, {{Qt::Key_F10, Qt::ShiftModifier}}, "3012 Töötaja", menuShown("PopMIsik")},
      {"the Menu key on a day", NinthDay, {{Qt::Key_Menu, none}}, "3012 9", menuShown("PopMGrDay")},
      {"Shift+F10 on a day", NinthDay, {{Qt::Key_F10, Qt::ShiftModifier}}, "3012 9", menuShown("PopMGrDay")},
      {"Return on a day's shift", NinthDay, {{Qt::Key_Return, none}}, "3012 9", opened({cid::IBOGraafikuItem})},
      {"F2 on a day's shift", NinthDay, {{Qt::Key_F2, none}}, "3012 9", opened({cid::IBOGraafikuItem})},
      {"Return on the name", Name, {{Qt::Key_Return, none}}, "3012 Töötaja", opened({cid::IBOIsik})},
      {"Right on a closed group", Group, {{Qt::Key_Right, none}}, "group Rand", group(true)},
      {"+ on a closed group", Group, {{Qt::Key_Plus, none}}, "group Rand", group(true)},
      {"Left on an open group", Group, {{Qt::Key_Plus, none}, {Qt::Key_Left, none}}, "group Rand", group(false)},
      {"- on an open group", Group, {{Qt::Key_Right, none}, {Qt::Key_Minus, none}}, "group Rand", group(false)},
      {"Right, Right into an open group", Group, {{Qt::Key_Right, none}, {Qt::Key_Right, none}}, "3012 9", group(true)},
      {"Return on a group", Group, {{Qt::Key_Return, none}}, "group Rand", group(true)},
      {"F6 from the grid", NinthDay, {{Qt::Key_F6, none}}, "3012 9", focusIn("list")},
      {"Shift+F6 from the list",
       NinthDay,
       {{Qt::Key_F6, none}, {Qt::Key_F6, Qt::ShiftModifier}},
       "3012 9",
       focusIn("grid")},
      {"F6 round the parts",
       NinthDay,
       {},
       "3012 9",
       [](TFKuuGraafikWnd& w, const Editors&) {
         // The list, the day pane's first field, the grid again.
         QList<QWidget*> visited;
         for (int i = 0; i < 4 && (visited.isEmpty() || !w.GridGraafik->HasGridFocus()); ++i) {
           Press(Qt::Key_F6);
           visited << QApplication::focusWidget();
         }
         ASSERT_GE(visited.size(), 2);
         EXPECT_EQ(visited.front(), w.Details->VTDetails);
         EXPECT_TRUE(w.GridGraafik->HasGridFocus());
         for (QWidget* part : visited.mid(1, visited.size() - 2)) EXPECT_TRUE(w.Details->PnlSubDet->isAncestorOf(part));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MonthSession s;
    s.dm->CurrentUser()->Options().SetSumCols(LoadByIDs(*s.dm, cid::IBOCalcVariable, {1103}));
    auto w = Open(s);
    Editors editors;
    TMonthGridModel& grid = w->Model().Grid();
    const int day = c.start == FirstDay ? 1 : c.start == LastDay ? 31 : 9;
    Choose(*w, kRein, c.start == Name ? grid.ColumnOf(gbEmployee, coltNimi) : Day(*w, day));
    if (c.start == Group) w->Model().GroupByColumn(coltPerenimi);
    for (const auto& [key, modifiers] : c.keys) Press(key, modifiers);
    if (*c.shown) {
      EXPECT_EQ(Shown(*w), QString::fromUtf8(c.shown));
    }
    c.check(*w, editors);
  }
}

// The plan view has no cell commands: neither the Menu key nor Shift+F10 opens a menu
// there; the versions view opens its row's menu and, on the live row, the day's.
TEST_F(MonthKeys, TheOtherViewsGiveTheirMenusByKeyboard) {
  MonthSession s;
  auto w = Open(s);
  TMonthGridModel& grid = w->Model().Grid();
  w->ShowView(gvSnapshots);
  int live = -1;  // Rein's live row
  for (int r = 0; r < grid.rowCount(); ++r)
    if (grid.RecordOf(r) >= 0 && grid.Source()->GetRowKey(grid.RecordOf(r)) == TRowKey{kRein, 0}) live = r;
  ASSERT_GE(live, 0);
  w->GridGraafik->FocusGrid();
  for (const auto& [column, menu] :
       {std::pair{Day(*w, 9), "PopMGrDay"}, std::pair{grid.ColumnOf(gbEmployee, -6), "PopMIsik"}}) {
    SCOPED_TRACE(menu);
    w->GridGraafik->SetCurrentCell(live, column);
    Press(Qt::Key_Menu);
    QMenu* shown = w->findChild<QMenu*>(QString::fromLatin1(menu));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    shown->close();
  }
  const vix::opf::IBaseBO annex = w->Model().GetFocusedRow();
  w->ShowView(gvPlaan);
  w->SetFilter(FilterForContract(*s.dm, annex));
  ASSERT_EQ(Shown(*w), QStringLiteral("3012 Vahetus"));
  for (const int key : {int(Qt::Key_Menu), int(Qt::Key_F10)}) {
    Press(key, key == Qt::Key_F10 ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  }
}

// The header of the sorted column shows the sort's direction at its right end; unsorted
// that end is as before.
TEST_F(MonthKeys, TheSortedHeaderIsMarked) {
  MonthSession s;
  auto w = Open(s);
  TMonthGridModel& grid = w->Model().Grid();
  const int name = grid.ColumnOf(gbEmployee, coltNimi);
  QHeaderView* header = w->GridGraafik->PaneOf(name)->horizontalHeader();
  // The right end of the column's caption, below the band's.
  const auto mark = [&] {
    Spin();
    const int right = header->sectionViewportPosition(name) + header->sectionSize(name);
    return header->viewport()
        ->grab(QRect(right - 14, header->height() / 2 + 1, 12, header->height() / 2 - 2))
        .toImage();
  };
  const QImage plain = mark();
  ASSERT_FALSE(plain.isNull());
  grid.SetSort({{gbEmployee, coltNimi, gsoAscending}});
  const QImage up = mark();
  grid.SetSort({{gbEmployee, coltNimi, gsoDescending}});
  const QImage down = mark();
  grid.SetSort({});
  EXPECT_NE(up, plain);
  EXPECT_NE(down, plain);
  EXPECT_NE(down, up);
  EXPECT_EQ(mark(), plain);
}

// The fixed panes show their columns whole from the first show: the left one's width takes
// in its row indicator before the window is first shown.
TEST_F(MonthKeys, TheFixedPanesShowTheirColumnsWhole) {
  MonthSession s;
  s.dm->CurrentUser()->Options().SetSumCols(LoadByIDs(*s.dm, cid::IBOCalcVariable, {1103}));
  auto w = Open(s);
  TMonthGridModel& grid = w->Model().Grid();
  for (const int column : {grid.ColumnOf(gbEmployee, coltNimi), grid.ColumnOf(gbSums, cvkRootCount)}) {
    QTableView* pane = w->GridGraafik->PaneOf(column);
    ASSERT_NE(pane, w->GridGraafik->ScrollingPane());
    int widths = 0;
    for (int c = 0; c < grid.columnCount(); ++c)
      if (!pane->isColumnHidden(c)) widths += pane->columnWidth(c);
    EXPECT_EQ(pane->viewport()->width(), widths);
  }
}

// Questions asked in a box that takes the keys while it asks, as a message box does; the
// window it covered gets them back later, when the desktop activates it again.
struct BoxQuestions : test::ScriptedQuestions {
  QWidget* covered = nullptr;
  bool ConfirmDefaultNo(const QString& text) override {
    {
      QLineEdit box;
      box.show();
      box.activateWindow();
      box.setFocus();
      for (int i = 0; i < 50 && QApplication::focusWidget() != &box; ++i) QCoreApplication::processEvents();
    }
    if (covered)
      QMetaObject::invokeMethod(
          covered, [w = covered] { w->activateWindow(); }, Qt::QueuedConnection);
    return ScriptedQuestions::ConfirmDefaultNo(text);
  }
};

// Jüri's 3 March (annex 3003) and Rein's 9 March (kRein) as the fixture has them, with
// extra pays on those days: three for Jüri, one for Rein.
struct PanelListRows {
  PanelListRows() {
    for (const char* sql : {"INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (870, 'Õhtutasu')",
                            "INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (871, 'Ööboonus')",
                            "INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES "
                            "(880, 2002, 45354, 870, 0, 12.5)",
                            "INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES "
                            "(881, 2002, 45354, 871, 0, 3)",
                            "INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES "
                            "(882, 2011, 45360, 870, 0, 7)",
                            "INSERT INTO TAB_Lisatasu (UID, Tooleping, Kuupaev, Lisatasu, TooH, Summa) VALUES "
                            "(883, 2002, 45354, 870, 0, 1)"})
      test::MonthDb().execute(QString::fromUtf8(sql));
  }
  ~PanelListRows() {
    for (const char* sql : {"DELETE FROM TAB_Lisatasu WHERE UID IN (880, 881, 882, 883)",
                            "DELETE FROM TAB_LisatasuLiik WHERE UID IN (870, 871)",
                            "INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) SELECT 2002, "
                            "45354, 480, 240, 300 FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM TAB_Graafik "
                            "WHERE Tooleping = 2002 AND Kuupaev = 45354 AND AlgMinut = 480)",
                            "INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) SELECT 2002, "
                            "45354, 1320, 480, 301 FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM TAB_Graafik "
                            "WHERE Tooleping = 2002 AND Kuupaev = 45354 AND AlgMinut = 1320)"})
      test::MonthDb().execute(QString::fromUtf8(sql));
  }
  ReinsDays reins;
};

// A row of a list in the month window's panel with a delete command in its menu, reached
// from the grid by keys and deleted by the Delete key or by the Menu key and the command,
// "Jah" in a box that takes the keys while it asks: the question names the list's current
// row, the same for both ways; the row that takes the deleted one's place is current in the
// list, which keeps the keys; an emptied list gives them to the grid's current cell. The lists: the details panel's
// shifts
// ("Kustuta") and the day pane's extra pays ("Kustuta lisatasu").
TEST_F(MonthKeys, PanelListsDeleteByKeyAndLeaveWhenEmptied) {
  auto boxes = std::make_shared<BoxQuestions>();
  questions = boxes;
  context.Questions = boxes;
  questions->answer = true;
  const auto dayPane = [](TFKuuGraafikWnd& w) { return qobject_cast<TFSubDPaevWnd*>(w.Details->SubPane()); };
  struct Row {
    int annex, day;
    int rows, current;  // the list's rows, the one current when Delete or the menu is pressed
    const char* asked;  // the end of the question naming the current row
  };
  const struct {
    const char* list;
    std::function<void(TFKuuGraafikWnd&)> reach;  // the keys from the grid to the list
    std::function<QTreeWidget*(TFKuuGraafikWnd&)> widget;
    std::function<QMenu*(TFKuuGraafikWnd&)> menu;
    std::function<QAction*(TFKuuGraafikWnd&)> command;
    // Jüri's 3 March has two or three rows, Rein's 9 March one.
    Row rows[2];
  } lists[] = {
      {"shifts",
       [](TFKuuGraafikWnd&) { Press(Qt::Key_F6); },
       [](TFKuuGraafikWnd& w) { return w.Details->VTDetails; },
       [](TFKuuGraafikWnd& w) { return w.Details->PopMListOps; },
       [](TFKuuGraafikWnd& w) { return w.Details->ActDelItem; },
       {{3003, 3, 2, 0, "08:00 .. 12:00\" kuupäevalt pühapäev, 3 märts 2024?"},
        {kRein, 9, 1, 0, "08:00 .. 16:00\" kuupäevalt laupäev, 9 märts 2024?"}}},
      {"extra pays",
       [dayPane](TFKuuGraafikWnd& w) {
         Press(Qt::Key_F6);
         Press(Qt::Key_F6);
         ASSERT_NE(dayPane(w), nullptr);
         for (int i = 0; i < 10 && QApplication::focusWidget() != dayPane(w)->ExtraPayList; ++i) Press(Qt::Key_Tab);
       },
       [dayPane](TFKuuGraafikWnd& w) { return dayPane(w) ? dayPane(w)->ExtraPayList : nullptr; },
       [dayPane](TFKuuGraafikWnd& w) { return dayPane(w)->PopMExtraPay; },
       [dayPane](TFKuuGraafikWnd& w) { return dayPane(w)->miKustutaLisatasu; },
       {{3003, 3, 3, 1, "Jüri Juurikas lisatasu \"03.03.2024 Ööboonus 3,00\" kustutada?"},
        {kRein, 9, 1, 0, "Rein Rand lisatasu \"09.03.2024 Õhtutasu 7,00\" kustutada?"}}},
  };
  const auto menuCommand = [](QMenu* menu, QAction* command) {
    ASSERT_NE(menu, nullptr);
    Press(Qt::Key_Menu);
    ASSERT_EQ(QApplication::activePopupWidget(), menu);
    menu->setActiveAction(command);
    QTest::keyClick(menu, Qt::Key_Return);
    Spin();
  };
  for (const auto& list : lists)
    for (const bool byMenu : {false, true})
      for (const Row& row : list.rows) {
        SCOPED_TRACE(QStringLiteral("%1, %2, %3")
                         .arg(QString::fromUtf8(list.list), byMenu ? QStringLiteral("menu") : QStringLiteral("Delete"))
                         .arg(row.annex)
                         .toStdString());
        PanelListRows rows;
        MonthSession s;
        auto role = std::dynamic_pointer_cast<TBOSysUserRole>(
            std::dynamic_pointer_cast<TBOSysUser>(s.dm->GetCurrentUser())->Role());
        role->SetLisatasudeNagemine(true);
        role->SetLisatasudeSisestamine(true);
        auto w = Open(s);
        boxes->covered = w.get();
        Choose(*w, row.annex, Day(*w, row.day));
        Spin();
        list.reach(*w);
        QTreeWidget* shown = list.widget(*w);
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), shown);
        ASSERT_EQ(shown->topLevelItemCount(), row.rows);
        Press(Qt::Key_Home);
        for (int i = 0; i < row.current; ++i) Press(Qt::Key_Down);
        ASSERT_EQ(shown->currentItem(), shown->topLevelItem(row.current));
        questions->confirmsDefaultNo.clear();
        if (byMenu)
          menuCommand(list.menu(*w), list.command(*w));
        else
          Press(Qt::Key_Delete);
        Spin();
        EXPECT_EQ(questions->confirmsDefaultNo.size(), 1);
        EXPECT_TRUE(questions->confirmsDefaultNo.value(0).endsWith(QString::fromUtf8(row.asked)))
            << questions->confirmsDefaultNo.value(0).toStdString();
        const int left = row.rows - 1;
        EXPECT_EQ(shown->topLevelItemCount(), left);
        if (left > 0) {
          EXPECT_EQ(QApplication::focusWidget(), shown);
          QTreeWidgetItem* const next = shown->topLevelItem(std::min(row.current, left - 1));
          EXPECT_EQ(shown->currentItem(), next);
          EXPECT_TRUE(next->isSelected());
        } else {
          EXPECT_TRUE(w->GridGraafik->HasGridFocus());
          EXPECT_EQ(Shown(*w), QStringLiteral("3012 9"));
          Press(Qt::Key_Right);
          EXPECT_EQ(Shown(*w), QStringLiteral("3012 10"));
        }
        EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'|').toStdString();
        boxes->covered = nullptr;
      }
}

// For review, not asserted: with QOR_SCREENSHOT set, Rein's 2 March chosen, another view
// and back, a sort by name descending, then Left and Left: his name cell current in the
// fixed pane (scripts/screenshot-monthwnd keys).
TEST_F(MonthKeys, Screenshot) {
  const QString path = qEnvironmentVariable("QOR_SCREENSHOT");
  if (path.isEmpty()) GTEST_SKIP() << "QOR_SCREENSHOT not set";
  MonthSession s;
  auto w = Open(s);
  Choose(*w, kRein, Day(*w, 2));
  w->ShowView(gvTootaja);
  w->ShowView(gvVahetus);
  w->Model().Grid().SetSort({{gbEmployee, coltNimi, gsoDescending}});
  w->GridGraafik->FocusGrid();
  Press(Qt::Key_Left);
  Press(Qt::Key_Left);
  EXPECT_TRUE(w->grab().save(path));
}

}  // namespace
}  // namespace qor
