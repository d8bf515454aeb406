// Markings of the month grid over a real database: the marking object (its colours, column,
// condition stream and compiled matcher, saved and read back), the manager's precedence and
// colours, the window's application of the user's active markings, and what the grid,
// footer, export and markings do with the employee fields the user's role hides.
#include <gtest/gtest.h>

#include "model/bomargistus.h"
#include "model/filtertlepnode.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "model/tootajatefilter.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "schedule/botleplisa.h"
#include "schedule/margistusfilter.h"
#include "support/expect_throw.h"
#include "support/testdb.h"
#include "views/monthgrid/drawfixture.h"
#include "views/monthgrid/gridexport.h"

namespace qor::test {
namespace {

using vix::opf::TVariant;

// The cast's own pointer is gone on return, so the reference relies on the session keeping its
// current user. Changes made through it are seen by a window opened later in the same session.
TUserOptions& Options(DrawSession& s) {
  return std::dynamic_pointer_cast<TBOSysUser>(s.dm->GetCurrentUser())->Options();
}

// A condition of class 3 with one term.
vix::opf::IFilterNodePtr Condition(DrawSession& s, TFilterMainObject mo, TFilterObjProperty prop,
                                   const vix::opf::IBaseBO& value) {
  auto filter = std::dynamic_pointer_cast<TTootajateFilterCore>(s.dm->CreateFilterFor(vix::opf::BOClassGUID(3)));
  // The term is hung below the employee root, but the caller gets the root of the whole
  // expression, which is what a marking stores. A null value is allowed: the first test compares
  // the subunit with nullptr.
  filter->GetTootajaRoot()->AddTerm(mo, prop, TVariant(value), vix::opf::ftoEq);
  return filter->GetRoot();
}

// Makes a marking, fills it and saves it, so it has a row and a number when it is returned.
// boClass decides what it colours: 3 the employee columns, 8 the items in the day cells. The row
// stays in the database the tests share until the test deletes it.
IBOMargistus Marking(DrawSession& s, const QString& name, int boClass, TToolepinguAndmevali column, std::int32_t text,
                     std::int32_t back, const vix::opf::IFilterNodePtr& condition) {
  auto m = vix::opf::NewBOOf<TBOMargistus>(*s.dm);
  m->Name.Set(name);
  m->BOClass.Set(boClass);
  m->Veerg.Set(column);
  m->ColorTxt.Set(text);
  m->ColorBck.Set(back);
  m->OwnerID.Set(1);
  // The condition has to be set before Save, or the row would be written without it.
  m->SetFilterExpression(condition);
  m->Save();
  return m;
}

// The order of the arguments is the order of the list, and with it the precedence of the markings.
vix::opf::IAnyBOList ListOf(DrawSession& s, std::initializer_list<IBOMargistus> markings) {
  vix::opf::IAnyBOList list = TBOMargistus::StaticClass().NewList();
  for (const IBOMargistus& m : markings) list->AddBO(m);
  (void)s;
  return list;
}

// Anna's annex is in this subunit and Carl's is not, which is why the tests use the two as the
// accepted and the refused case.
vix::opf::IBaseBO Subunit(DrawSession& s) { return vix::opf::GetBOOf<TBOAllyksus>(*s.dm, 720); }
vix::opf::IBaseBO WorkType(DrawSession& s, int id) { return vix::opf::GetBOOf<TBOTooliik>(*s.dm, id); }

// Goes from the values of a new object through saving and reading back to a changed condition.
// Each part needs the one before it, since the marking read back is the one changed at the end.
TEST(Markings, ANewMarkingAndOneSavedAndReadBack) {
  DrawSession s;
  auto fresh = vix::opf::NewBOOf<TBOMargistus>(*s.dm);
  EXPECT_EQ(fresh->ColorTxt(), kColorDefault);
  EXPECT_EQ(fresh->ColorBck(), kColorDefault);
  EXPECT_EQ(fresh->BOClass(), 0);

  const IBOMargistus m = Marking(s, QStringLiteral("Ladu"), cid::IBOToolepinguLisa, coltAllyksus, kColorNone, 0xFF,
                                 Condition(s, fmoLepLisa, fopAllyksus, Subunit(s)));
  // The column is stored as text, by the name of its enumerator and not by its number, so rows
  // already saved depend on that spelling.
  EXPECT_EQ(
      DrawDb().queryText(QStringLiteral("SELECT ColName FROM TAB_Margistus WHERE UID = :U"), {{u"U", m->GetID()}}),
      QStringLiteral("coltAllyksus"));
  // A second session has its own objects, so what is read here comes from the row and not from the
  // marking saved above.
  DrawSession other;
  auto read = vix::opf::GetBOOf<TBOMargistus>(*other.dm, m->GetID());
  EXPECT_EQ(read->Name(), QStringLiteral("Ladu"));
  EXPECT_EQ(read->Veerg(), coltAllyksus);
  EXPECT_EQ(read->ColorTxt(), kColorNone);
  EXPECT_EQ(read->ColorBck(), 0xFF);
  EXPECT_EQ(read->BOClass(), cid::IBOToolepinguLisa);
  ASSERT_NE(read->FilterExpression(), nullptr);
  const auto anna = vix::opf::GetBOOf<TBOToolepinguLisa>(*other.dm, kAnna);
  const auto carl = vix::opf::GetBOOf<TBOToolepinguLisa>(*other.dm, kCarl);
  // The matcher is built from the condition that went through the database, so accepting Anna and
  // refusing Carl shows that the stored stream kept its meaning.
  const ITootajaFilterMatcherPtr matcher = GetMargistusMatcher(*read);
  ASSERT_NE(matcher, nullptr);
  EXPECT_TRUE(matcher->MatchesLepinguLisa(anna));
  EXPECT_FALSE(matcher->MatchesLepinguLisa(carl));
  EXPECT_EQ(GetMargistusMatcher(*read), matcher) << "kept";
  read->ColorBck.Set(0xFF);
  EXPECT_EQ(read->GetState(), vix::opf::boData) << "an equal value changes nothing";

  // A changed and saved condition compiles anew: now no annex of the subunit matches.
  read->SetFilterExpression(Condition(other, fmoLepLisa, fopAllyksus, nullptr));
  // The marking counts as changed until Save. The matcher is asked for again only after that, so
  // the test says nothing about a condition that is set but not yet saved.
  EXPECT_EQ(read->GetState(), vix::opf::boChanged);
  read->Save();
  const ITootajaFilterMatcherPtr changed = GetMargistusMatcher(*read);
  // The old matcher is still held by its local, so a newly built one cannot have the same address
  // and the comparison is reliable.
  EXPECT_NE(changed, matcher);
  // No matcher at all is accepted here as well as one that refuses Anna.
  EXPECT_FALSE(changed && changed->MatchesLepinguLisa(anna));
  DrawDb().execute(QStringLiteral("DELETE FROM TAB_Margistus"));
}

TEST(Markings, TheFirstAcceptingMarkingWinsAndAMissingTextColourKeepsTheCells) {
  DrawSession s;
  const auto ladu = Condition(s, fmoLepLisa, fopAllyksus, Subunit(s));
  // Both markings have the same condition and column and differ in their colours alone, so the
  // colours returned tell which of them won.
  const IBOMargistus first = Marking(s, QStringLiteral("A"), 3, coltAllyksus, kColorNone, 0x00FF00, ladu);
  const IBOMargistus second = Marking(s, QStringLiteral("B"), 3, coltAllyksus, 0xFF, 0xFF0000, ladu);
  TMargistuseManager manager;
  manager.AddMarkings(ListOf(s, {first, second}));
  const auto anna = vix::opf::GetBOOf<TBOToolepinguLisa>(*s.dm, kAnna);
  const auto carl = vix::opf::GetBOOf<TBOToolepinguLisa>(*s.dm, kCarl);
  EXPECT_TRUE(manager.HasColumnMarkings(coltAllyksus));
  EXPECT_FALSE(manager.HasColumnMarkings(coltNimi));
  // Class 3 markings count for columns only; one of class 8 would be needed for items.
  EXPECT_FALSE(manager.HasItemMarkings());
  ASSERT_NE(manager.GetColumnStyle(coltAllyksus, anna), nullptr);
  // The second marking also accepts Anna and has a text colour, 0xFF, yet kColorNone comes back:
  // the winner's colours are taken as a pair and a gap is not filled from the next marking.
  EXPECT_EQ(*manager.GetColumnStyle(coltAllyksus, anna), (TGridColors{kColorNone, 0x00FF00}));
  // No accepting marking gives a null pointer, not a pair of empty colours, so a caller has to
  // test it before reading.
  EXPECT_EQ(manager.GetColumnStyle(coltAllyksus, carl), nullptr);
  // The column markings are cleared first, so that the order of the reversed list alone decides
  // the next answer.
  manager.ClearColumnMarkings();
  manager.AddMarkings(ListOf(s, {second, first}));
  EXPECT_EQ(*manager.GetColumnStyle(coltAllyksus, anna), (TGridColors{0xFF, 0xFF0000}));
  DrawDb().execute(QStringLiteral("DELETE FROM TAB_Margistus"));
}

TEST(Markings, TheWindowAppliesTheUsersActiveMarkings) {
  DrawSession s;
  const IBOMargistus row = Marking(s, QStringLiteral("Rida"), 3, coltAllyksus, kColorNone, 0x00FF00,
                                   Condition(s, fmoLepLisa, fopAllyksus, Subunit(s)));
  // Day shifts ("Päev", red of their own) marked blue, also on a holiday.
  const IBOMargistus item = Marking(s, QStringLiteral("Päev"), 8, coltNimi, 0xFFFFFF, 0xFF0000,
                                    Condition(s, fmoGrItem, fopTooliik, WorkType(s, 400)));
  // Has to come before the window is made: nothing else in the test hands it the markings.
  Options(s).SetActiveMarkings(ListOf(s, {row, item}));
  DrawWindow w(s);
  TMonthGridModel& grid = w.Grid();
  const int allyksus = grid.ColumnOf(gbEmployee, coltAllyksus);
  ASSERT_GE(allyksus, 0) << "a marked column becomes visible";
  const int anna = w.RecordOf(kAnna);
  EXPECT_EQ(grid.CellColors(anna, allyksus).Back, 0x00FF00);
  // Carl's cell is in the same column but outside the subunit, so showing the column does not
  // colour it.
  EXPECT_EQ(grid.CellColors(w.RecordOf(kCarl), allyksus).Back, kColorNone);
  const TDayCellLook& marked = w.Look(kAnna, 6);
  EXPECT_TRUE(marked.Marked);
  // Colours are TColor values with red in the lowest byte: 0xFF0000 is blue, and the shift's own
  // red is 0x0000FF. The text colour comes first in the pair, then the background.
  EXPECT_EQ(marked.Colors, (TGridColors{0xFFFFFF, 0xFF0000}));
  EXPECT_EQ(marked.Fill, kColorNone) << "the item's own colour does not fill a marked cell";
  // On the 7th Anna has a night shift of another work type, so the item marking does not accept
  // it.
  EXPECT_EQ(w.Look(kAnna, 7).Colors.Back, kColorNone);

  // An empty list: the colours go, the column stays.
  w.wnd.ApplyMarkings(TBOMargistus::StaticClass().NewList());
  EXPECT_GE(grid.ColumnOf(gbEmployee, coltAllyksus), 0);
  // The column's position is asked for again instead of reusing the earlier one, since new
  // markings may lay the columns out differently.
  EXPECT_EQ(grid.CellColors(anna, grid.ColumnOf(gbEmployee, coltAllyksus)).Back, kColorNone);
  EXPECT_FALSE(w.Look(kAnna, 6).Marked);
  // With the mark gone the work type's own red fills the cell again, so marking had only covered
  // it.
  EXPECT_EQ(w.Look(kAnna, 6).Fill, 0x0000FF);

  // The markings dialog is not in the program yet.
  EXPECT_THROW_MSG(w.wnd.RunMargistus(), vix::Exception, "Märgistused: waits on the markings manager");
  // The user's list is emptied before the rows are deleted, so the options do not go on naming
  // markings that no longer exist.
  Options(s).SetActiveMarkings(nullptr);
  DrawDb().execute(QStringLiteral("DELETE FROM TAB_Margistus"));
}

// A role hiding the name and the subunit: their columns stay hidden whatever a stored layout
// or a marking asks and hold nothing, so neither a marking's colour nor the export gives the
// subunit away; the footer counts in the first shown column; "Vali veerud..." offers neither.
TEST(Markings, FieldsTheRoleHidesStayHidden) {
  DrawSession s;
  const auto user = std::dynamic_pointer_cast<TBOSysUser>(s.dm->GetCurrentUser());
  const auto role = vix::opf::NewBOOf<TBOSysUserRole>(*s.dm);
  // Sets the lowest 21 bits, 2097151, one for each field the column chooser lists; erasing two
  // leaves 19 fields visible to the role.
  TToolepinguAndmevaljad seen((1U << 21) - 1);
  seen.erase(coltNimi);
  seen.erase(coltAllyksus);
  role->SetTootajaValjad(seen);
  // The role must be in place before the window is made, as the first checks look at the columns
  // it opens with.
  user->Role.Set(role);  // this session's user only; nothing is saved
  const IBOMargistus row = Marking(s, QStringLiteral("Ladu"), 3, coltAllyksus, kColorNone, 0x13579B,
                                   Condition(s, fmoLepLisa, fopAllyksus, Subunit(s)));
  Options(s).SetActiveMarkings(ListOf(s, {row}));
  DrawWindow w(s);
  TMonthGridModel& grid = w.Grid();
  EXPECT_LT(grid.ColumnOf(gbEmployee, coltAllyksus), 0) << "a marking does not show a hidden field";
  EXPECT_LT(grid.ColumnOf(gbEmployee, coltNimi), 0) << "a fresh layout shows the name only when seen";

  // A layout stored with both columns and the last name shown brings back only the last name.
  TMonthGridLayout stored = grid.Layout();
  // Points into the local copy of the layout, not into the grid, so the columns added below do not
  // reach the grid until the layout is restored.
  TGridBandLayout* employee = stored.FindBand(gbEmployee);
  ASSERT_NE(employee, nullptr);
  for (int field : {coltNimi, coltAllyksus, coltPerenimi}) employee->Columns.push_back(TGridColumnLayout{field, 80});
  // The lambda copies the layout at this point, so the columns have to be added before it. The
  // same layout is given back for whichever view asks.
  w.wnd.OnRestoreViewLayout = [stored](TGraafikuVaade) { return std::optional(stored); };
  // The refresh takes up the stored layout; the last name's column appearing below shows that it
  // was really read and the two hidden fields were left out of it.
  w.wnd.RefreshGrid();
  EXPECT_LT(grid.ColumnOf(gbEmployee, coltAllyksus), 0);
  EXPECT_LT(grid.ColumnOf(gbEmployee, coltNimi), 0);
  const int perenimi = grid.ColumnOf(gbEmployee, coltPerenimi);
  ASSERT_GE(perenimi, 0);
  // Records and rows are numbered apart, because sorting and grouping move rows, so the record is
  // turned into a row before index() is called.
  EXPECT_EQ(grid.index(grid.RowOfRecord(w.RecordOf(kAnna)), perenimi).data().toString(), QStringLiteral("Aru"));

  grid.SetFooter(true);
  EXPECT_EQ(grid.FooterText(0), QStringLiteral("4 rida"));

  // The two calls enclose the reading: true puts the grid in its state for export, and false has
  // to follow once the table has been read.
  w.wnd.PrepareForExport(true);
  const TGridExportTable table = ReadGridForExport(grid);
  w.wnd.PrepareForExport(false);
  EXPECT_FALSE(table.Columns.contains(GetToolepinguAndmevaliNimi(coltAllyksus)));
  // Looks through the whole table, not just Anna's row, for the subunit, the full name and the
  // marking's background. The colour matters as much as the text: it would show who belongs to the
  // subunit even without its name.
  for (const auto& cells : table.Rows)
    for (const TGridExportCell& cell : cells) {
      EXPECT_NE(cell.Text, QStringLiteral("Ladu"));
      EXPECT_NE(cell.Text, QStringLiteral("Anna Aru"));
      EXPECT_NE(cell.Colors.Back, 0x13579B);
    }

  std::vector<bool> offered, hidden;
  w.wnd.Choosers.PickSet = [&](std::vector<bool>& set, const QStringList&, bool allowEmpty,
                               const std::vector<bool>& unseen) {
    offered = set;
    hidden = unseen;
    EXPECT_FALSE(allowEmpty);
    // Returning false is a cancelled dialog: the columns stay as they are, but what was offered
    // has already been noted.
    return false;
  };
  w.wnd.ChooseColumns(gbEmployee);
  ASSERT_GT(hidden.size(), std::size_t(coltAllyksus));
  // This vector runs parallel to the offered set, and true means that the user may not see the
  // field. For the administrator it holds no true at all.
  EXPECT_TRUE(hidden[coltNimi] && hidden[coltAllyksus]);
  EXPECT_FALSE(hidden[coltPerenimi]);
  // The last name is ticked because the restored layout shows it, so the chooser starts from the
  // columns on screen.
  EXPECT_TRUE(offered[coltPerenimi]);
  EXPECT_FALSE(offered[coltAllyksus]);

  Options(s).SetActiveMarkings(nullptr);
  DrawDb().execute(QStringLiteral("DELETE FROM TAB_Margistus"));
}

}  // namespace
}  // namespace qor::test
