// The month grid's current cell in the main window, as the user sees it: whichever way the
// keys reach the grid (at start, F6, Escape from the month, year or filter field, after the
// month or the filter changed there, after a restart), the cell drawn as current is the one
// Delete asks about, and the layout the user left is back after a restart.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QSet>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

#include "lib/formatdatetime.h"
#include "model/boisik.h"
#include "opf/persistentbo.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "shell/edits/boedit.h"
#include "shell/main/fqormainwnd.h"
#include "shell/main/mainwndsession.h"
#include "shell/month/kuugraafikwnd.h"
#include "shell/monthgrid/bandedgrid.h"
#include "shell/shellfixture.h"
#include "support/testcore.h"
#include "views/main/mainwndfilter.h"
#include "views/main/mainwndmodel.h"
#include "views/monthgrid/monthfixture.h"

namespace qor {
namespace {

using test::MonthSession;

// Rein Rand (annex 3012) works 8:00..16:00 on 5..14 March 2024.
constexpr int kRein = 3012;

// A short shift on 1 March for Mari Maasikas (contract 2001, the first row in the rows'
// own order) and Toomas Tamm (2007, the first by name descending), and the user's stored
// settings emptied at the start and at the end.
struct FirstDays {
  FirstDays() {
    Clean();
    for (const int contract : {2001, 2007})
      test::MonthDb().execute(QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) "
                                             "VALUES (%1, 45352, 600, 61, 300)")
                                  .arg(contract));
  }
  ~FirstDays() { Clean(); }
  static void Clean() {
    test::MonthDb().execute(QStringLiteral("DELETE FROM TAB_Graafik WHERE Kuupaev = 45352 AND Kestus = 61"));
    test::MonthDb().execute(QStringLiteral("UPDATE SYS_User SET Setup = NULL"));
  }
};

class MainWndMonthCell : public test::WindowTest {
 protected:
  // A main window over its own session, as the program starts it on 15 March 2024.
  struct Running {
    std::unique_ptr<MonthSession> s;
    std::unique_ptr<TFQORMainWnd> w;
    TFKuuGraafikWnd* month = nullptr;
    TBandedGrid& Grid() const { return *month->GridGraafik; }
  };
  void Start(Running& r) {
    context.MonthWindowFactory = MakeKuuGraafikWnd;
    r.s = std::make_unique<MonthSession>();
    r.w = std::make_unique<TFQORMainWnd>(userSession, r.s->conn, TMainWndClock{[] { return QDate(2024, 3, 15); }, {}});
    r.w->show();
    ASSERT_TRUE(SpinUntil([&] { return r.w->IsInitialized(); }));
    r.w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(r.w.get()));
    Spin();
    r.month = r.w->findChild<TFKuuGraafikWnd*>();
    ASSERT_NE(r.month, nullptr);
  }
  // Closed as the user closes it ("Välju programmist", "Jah") and ended as the program ends
  // it; then started again.
  void Restart(Running& r) {
    questions->answer = true;
    r.w->MenuItem(QStringLiteral("misExit"))->trigger();
    questions->answer = false;
    ASSERT_FALSE(r.w->isVisible());
    EndMainWindowSession(userSession, *r.w);
    r.w.reset();
    r.s.reset();
    Start(r);
  }
  static void Spin() {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  }
  static void Press(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, mods);
    Spin();
  }
  static void ClickHeader(Running& r, int column) {
    QHeaderView* header = r.Grid().PaneOf(column)->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() - 4));
    Spin();
  }
  // The right end of the name column's caption, where its sort mark is drawn.
  static QImage NameSortMark(Running& r) {
    const int name = r.Grid().Model().ColumnOf(gbEmployee, coltNimi);
    QHeaderView* header = r.Grid().PaneOf(name)->horizontalHeader();
    Spin();
    const int right = header->sectionViewportPosition(name) + header->sectionSize(name);
    return header->viewport()
        ->grab(QRect(right - 14, header->height() / 2 + 1, 12, header->height() / 2 - 2))
        .toImage();
  }

  // The grid row of the annex `annex`; -1 when none shows it.
  static int RowOf(Running& r, int annex) {
    TMonthGridModel& grid = r.Grid().Model();
    for (int row = 0; row < grid.rowCount(); ++row)
      if (!grid.IsGroupRow(row) && vix::opf::IdOf(grid.Source()->GetRowBO(grid.RecordOf(row))) == annex) return row;
    return -1;
  }
  // "<annex> <day>" of a day cell, "<annex> <caption>" of another, "group <text>" of a group
  // row.
  static QString CellName(TMonthGridModel& grid, int row, int column) {
    if (grid.IsGroupRow(row)) return QStringLiteral("group ") + grid.GroupKeyAt(row);
    const QString annex = QString::number(vix::opf::IdOf(grid.Source()->GetRowBO(grid.RecordOf(row))));
    const TGridColumn at = grid.GridColumnAt(column);
    return annex + u' ' + (at.BandTag == gbDays ? QString::number(at.Tag) : grid.ColumnDefAt(column).Caption);
  }
  // The cells the panes paint as current (in the highlight colour), each once.
  static QStringList Drawn(Running& r) {
    QStringList out;
    TMonthGridModel& grid = r.Grid().Model();
    for (QTableView* pane : r.Grid().findChildren<QTableView*>()) {
      if (!pane->isVisible()) continue;
      const QImage image = pane->viewport()->grab().toImage();
      const QSet<QRgb> highlight{pane->palette().color(QPalette::Active, QPalette::Highlight).rgb(),
                                 pane->palette().color(QPalette::Inactive, QPalette::Highlight).rgb()};
      for (int row = 0; row < grid.rowCount(); ++row)
        for (int column = 0; column < grid.columnCount(); ++column) {
          if (pane->isColumnHidden(column)) continue;
          const QPoint inside = pane->visualRect(grid.index(row, column)).topLeft() + QPoint(2, 2);
          if (!image.rect().contains(inside) || !highlight.contains(image.pixel(inside))) continue;
          if (const QString name = CellName(grid, row, column); !out.contains(name)) out << name;
        }
    }
    return out;
  }
  // The rows the row indicator marks: "<annex>", or "group" for a group row.
  static QStringList Marked(Running& r) {
    QStringList out;
    TMonthGridModel& grid = r.Grid().Model();
    for (QTableView* pane : r.Grid().findChildren<QTableView*>()) {
      QHeaderView* indicator = pane->verticalHeader();
      if (!pane->isVisible() || !indicator->isVisible()) continue;
      const QImage image = indicator->viewport()->grab().toImage();
      const QRgb mark = indicator->palette().color(QPalette::ButtonText).rgb();
      for (int row = 0; row < grid.rowCount(); ++row) {
        const int top = indicator->sectionViewportPosition(row), bottom = top + indicator->sectionSize(row) - 1;
        bool marked = false;
        for (int y = std::max(top + 1, 0); y < bottom && y < image.height() && !marked; ++y)
          for (int x = 1; x + 1 < image.width() && !marked; ++x) marked = image.pixel(x, y) == mark;
        if (marked)
          out << (grid.IsGroupRow(row) ? QStringLiteral("group")
                                       : QString::number(vix::opf::IdOf(grid.Source()->GetRowBO(grid.RecordOf(row)))));
      }
    }
    return out;
  }
  // The beginning of the delete question about the cell (row, column): the row's person
  // and the cell's date.
  static QString QuestionAbout(Running& r, int row, int column) {
    TMonthGridModel& grid = r.Grid().Model();
    const auto annex = std::dynamic_pointer_cast<TBOToolepinguLisa>(grid.Source()->GetRowBO(grid.RecordOf(row)));
    const vix::TIntDate date = grid.Source()->GetCellDate(grid.RecordOf(row), grid.GridColumnAt(column));
    return QStringLiteral("Kas tõesti soovid töötajalt ") + annex->Tooleping()->Isik()->GetCaption() +
           QStringLiteral(" kustutada kuupäevalt ") + vix::lib::FormatDateTime(QStringLiteral("d mmmm yyyy"), date) +
           QStringLiteral(" vahetuse ");
  }
};

// Every way to the grid: the cell drawn as current (highlighted, its row marked) is the
// grid's current cell and the one the delete question names; none is drawn where no cell
// was chosen in the month shown, and then Delete asks nothing. The month or filter changed
// in its field keeps the chosen person and day, whichever keys come between.
TEST_F(MainWndMonthCell, TheCellDrawnIsTheOneDeleteAsksAbout) {
  using Step = std::function<void(MainWndMonthCell&, Running&)>;
  const Step none = [](MainWndMonthCell&, Running&) {};
  const Step chooseRein9 = [](MainWndMonthCell&, Running& r) {
    r.Grid().SetCurrentCell(RowOf(r, kRein), r.Grid().Model().ColumnOf(gbDays, 9));
    r.Grid().FocusGrid();
    Spin();
  };
  const Step toMonth = [](MainWndMonthCell&, Running&) { Press(Qt::Key_K, Qt::ControlModifier); };
  const Step toYear = [](MainWndMonthCell&, Running& r) { r.w->ECurYear->setFocus(); };
  const Step toFilter = [](MainWndMonthCell&, Running& r) { r.w->CEFilter->setFocus(); };
  const auto keys = [](std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> pressed) -> Step {
    return [pressed](MainWndMonthCell&, Running&) {
      for (const auto& [key, mods] : pressed) Press(key, mods);
    };
  };
  // The keys given to the grid.
  const auto toGrid = [](Qt::Key key) -> Step {
    return [key](MainWndMonthCell&, Running& r) {
      Press(key);
      ASSERT_TRUE(r.Grid().HasGridFocus());
    };
  };
  const Step escape = toGrid(Qt::Key_Escape);
  const Step f6 = toGrid(Qt::Key_F6);
  const auto filter = [](int id) -> Step {
    return [id](MainWndMonthCell&, Running& r) {
      r.w->CEFilter->setFocus();
      r.w->Model()->Filter().SetCurrent(test::FilterOf(*r.s, id));
      Spin();
    };
  };
  const Step sortedByNameDescending = [](MainWndMonthCell&, Running& r) {
    const int name = r.Grid().Model().ColumnOf(gbEmployee, coltNimi);
    ClickHeader(r, name);
    ClickHeader(r, name);
    ASSERT_EQ(r.Grid().Model().Sort(), (std::vector<TGridSortKey>{{gbEmployee, coltNimi, gsoDescending}}));
  };
  const Step restart = [this](MainWndMonthCell&, Running& r) { Restart(r); };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    const char* drawn;  // the cell drawn as current at the end; "-": none
    const char* shot;   // the picture taken there (Shot, with QOR_SCREENSHOT_DIR set)
  };
  const int crowd = test::MonthFilters().crowd, persons = test::MonthFilters().persons;
  const Case cases[] = {
      {"at start, F6", {none, f6}, "3001 1", "monthcell-1"},
      {"at start, Escape from the filter field", {toFilter, escape}, "3001 1", "monthcell-2"},
      {"at start, Escape from the month field", {toMonth, escape}, "3001 1", "monthcell-3"},
      {"at start, Escape from the year field", {toYear, escape}, "3001 1", "monthcell-4"},
      {"a cell chosen, F6 from the filter field", {chooseRein9, toFilter, f6}, "3012 9", "monthcell-5"},
      {"a cell chosen, Escape from the month field", {chooseRein9, toMonth, escape}, "3012 9", "monthcell-6"},
      {"a cell chosen, Escape from the year field", {chooseRein9, toYear, escape}, "3012 9", "monthcell-7"},
      {"a cell chosen, Escape from the filter field", {chooseRein9, toFilter, escape}, "3012 9", "monthcell-8"},
      {"the month changed in its field, Escape",
       {chooseRein9, toMonth, keys({{Qt::Key_Up, {}}}), escape},
       "-",
       "monthcell-9"},
      {"the month changed in its field and back, Escape between",
       {chooseRein9, toMonth, keys({{Qt::Key_Up, {}}}), escape, toMonth, keys({{Qt::Key_Down, {}}}), escape},
       "3012 9",
       "monthcell-10"},
      {"the month changed in its field and back, Escape at the end",
       {chooseRein9, toMonth, keys({{Qt::Key_Up, {}}, {Qt::Key_Down, {}}}), escape},
       "3012 9",
       "monthcell-11"},
      {"the year changed in its field, Escape",
       {chooseRein9, toYear, keys({{Qt::Key_Up, {}}}), escape},
       "-",
       "monthcell-12"},
      {"the year changed in its field and back, Escape between",
       {chooseRein9, toYear, keys({{Qt::Key_Up, {}}}), escape, toYear, keys({{Qt::Key_Down, {}}}), escape},
       "3012 9",
       "monthcell-13"},
      {"a filter without him chosen in its field, Escape", {chooseRein9, filter(crowd), escape}, "-", "monthcell-14"},
      {"a filter without him and back, Escape between",
       {chooseRein9, filter(crowd), escape, filter(persons), escape},
       "3012 9",
       "monthcell-15"},
      {"sorted by name descending, a restart, F6", {sortedByNameDescending, restart, f6}, "3008 1", "monthcell-16"},
      {"a cell chosen, a restart, Escape from the month field",
       {chooseRein9, restart, toMonth, escape},
       "3001 1",
       "monthcell-17"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FirstDays firstDays;
    Running r;
    Start(r);
    r.w->Model()->Filter().SetCurrent(test::FilterOf(*r.s, persons));
    Spin();
    EXPECT_GT(r.Grid().Model().rowCount(), 2);
    for (const Step& step : c.steps) step(*this, r);
    EXPECT_TRUE(r.Grid().HasGridFocus());
    Shot(*r.w, c.shot);
    const QStringList drawn = Drawn(r);
    EXPECT_EQ(drawn.join(u'|'),
              QString::fromUtf8(c.drawn) == QStringLiteral("-") ? QString() : QString::fromUtf8(c.drawn));
    // The current cell is the one drawn, its row the one marked.
    const int row = r.Grid().CurrentRow(), column = r.Grid().CurrentColumn();
    EXPECT_EQ(row >= 0 && column >= 0 ? CellName(r.Grid().Model(), row, column) : QStringLiteral("-"),
              QString::fromUtf8(c.drawn));
    EXPECT_EQ(Marked(r), drawn.isEmpty() ? QStringList() : QStringList{drawn.front().section(u' ', 0, 0)});
    questions->confirmsDefaultNo.clear();
    Press(Qt::Key_Delete);
    if (drawn.isEmpty()) {
      EXPECT_TRUE(questions->confirmsDefaultNo.isEmpty()) << questions->confirmsDefaultNo.join(u'|').toStdString();
    } else {
      EXPECT_EQ(questions->confirmsDefaultNo.size(), 1);
      const QString asked = questions->confirmsDefaultNo.value(0);
      EXPECT_TRUE(row >= 0 && column >= 0 && asked.startsWith(QuestionAbout(r, row, column))) << asked.toStdString();
    }
    EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'|').toStdString();
  }
}

// The month window's layout is back after a restart as the user left it: the rows sorted by
// name descending with the header's mark, the grouping with its open groups; the filter
// too.
TEST_F(MainWndMonthCell, TheLayoutIsBackAfterARestart) {
  FirstDays firstDays;
  Running r;
  Start(r);
  r.w->Model()->Filter().SetCurrent(test::FilterOf(*r.s, test::MonthFilters().persons));
  Spin();
  TMonthGridModel* grid = &r.Grid().Model();
  const int name = grid->ColumnOf(gbEmployee, coltNimi);
  const QImage unsorted = NameSortMark(r);
  ClickHeader(r, name);
  ClickHeader(r, name);
  const QImage descending = NameSortMark(r);
  ASSERT_NE(descending, unsorted);
  r.month->Model().GroupByColumn(coltPerenimi);
  grid->SetExpanded(QStringLiteral("Rand"), true);
  Spin();
  const auto rows = [&] {
    QStringList out;
    for (int row = 0; row < grid->rowCount(); ++row) out << CellName(*grid, row, 0);
    return out;
  };
  const QStringList before = rows();
  ASSERT_TRUE(before.contains(QStringLiteral("group Rand")));
  const QString filterText = r.w->CEFilter->text();
  ASSERT_FALSE(filterText.isEmpty());
  Restart(r);
  grid = &r.Grid().Model();
  EXPECT_EQ(r.w->CEFilter->text(), filterText);
  EXPECT_EQ(grid->Sort(), (std::vector<TGridSortKey>{{gbEmployee, coltNimi, gsoDescending}}));
  EXPECT_EQ(grid->Grouping(), std::vector<int>{coltPerenimi});
  EXPECT_EQ(rows().join(u'|').toStdString(), before.join(u'|').toStdString());
  EXPECT_EQ(NameSortMark(r), descending);
  EXPECT_TRUE(questions->errors.isEmpty()) << questions->errors.join(u'|').toStdString();
}

}  // namespace
}  // namespace qor
