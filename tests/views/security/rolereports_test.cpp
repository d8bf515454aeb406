// The role-reports dialog without its window over a database of its own: subjects, rows,
// ticks, sorting, OK and Cancel.
#include "views/security/rolereports.h"

#include <gtest/gtest.h>

#include "model/boreport.h"
#include "model/sysbo.h"
#include "support/dmsession.h"
#include "support/seed.h"
#include "support/testdb.h"

namespace qor::test {
namespace {

using vix::opf::IAnyBOList;

// The function-local static is built at the first call and then shared by every session of this
// file; the appended row gives role 2 its one starting tick, report 1001.
vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QString::fromUtf8(kRoleReportsSeed) +
                                     QStringLiteral("INSERT INTO SYS_REP_Roles (Roll, Report) VALUES (2, 1001);\n")});
  return db;
}
using Session = SessionOn<Db>;

// Reads the cells in their current display order, so comparing a column checks the sorting as well
// as the texts.
QStringList Column(const TRoleReportsState& state, int column) {
  QStringList out;
  for (int i = 0; i < state.RowCount(); ++i) out << state.Text(i, column);
  return out;
}

// Rows are looked up by name because sorting moves them; a name that is absent gives -1, which
// callers here pass on unchecked.
int RowOf(const TRoleReportsState& state, const QString& name) {
  for (int i = 0; i < state.RowCount(); ++i)
    if (state.Text(i, 0) == name) return i;
  return -1;
}

// Matches the exact caption and returns null when nothing matches, so a misspelt name would reach
// SetSubject as no subject.
vix::opf::IBaseBO Find(const IAnyBOList& list, const QString& name) {
  for (const auto& bo : list->Items())
    if (bo->GetCaption() == name) return bo;
  return nullptr;
}

// Asks the database rather than the state, which tells a saved tick from one that exists in the
// form alone. Each pair reads role:report.
QString RoleRows() { return Db().queryText(QString::fromUtf8(kRoleReportRowsSql)); }

// One state object lives through three rounds of edits, so each Ok or Cancel must leave it usable
// and in step with the stored rows.
TEST(RoleReports, ARoleTicksItsReportsAndOkWritesThem) {
  Session s;
  TRoleReportsState state(s.dm, nullptr);
  state.Show();
  EXPECT_EQ(state.Kind(), TRoleReportsKind::Roll);
  EXPECT_EQ(TRoleReportsState::KindCaptions(), (QStringList{"Roll", "Aruanne"}));
  ASSERT_EQ(state.Columns().size(), 2u);
  EXPECT_EQ(state.Columns()[0].Caption, "Aruanne");
  EXPECT_EQ(state.Columns()[0].Width, 0);
  EXPECT_EQ(state.Columns()[1].Caption, "Kategooria");
  EXPECT_EQ(state.Columns()[1].Width, 100);
  EXPECT_EQ(state.RowCount(), 0);              // no subject: an empty tree
  EXPECT_EQ(state.PickList()->GetCount(), 3);  // every role

  state.SetSubject(Find(state.PickList(), "Planeerija"));
  EXPECT_EQ(state.SubjectText(), "Planeerija");
  // Capitals come before small letters in this order, which is why "aasta" stands last until a
  // header is clicked.
  EXPECT_EQ(Column(state, 0), (QStringList{"Bilanss", "Kuu", "aasta"}));  // by Name, as read
  EXPECT_EQ(Column(state, 1), (QStringList{"", "Registrid", "aruanded"}));
  EXPECT_TRUE(state.Checked(RowOf(state, "Kuu")));
  EXPECT_FALSE(state.Checked(RowOf(state, "Bilanss")));

  state.SetChecked(RowOf(state, "Bilanss"), true);
  // A repeated tick must not add a second pair, or the rows read after Ok would hold 2:1003 twice.
  state.SetChecked(RowOf(state, "Bilanss"), true);  // already held: nothing more
  EXPECT_TRUE(state.Checked(RowOf(state, "Bilanss")));
  state.Ok();
  EXPECT_EQ(RoleRows(), "2:1001 2:1003");

  // Unticking and Cancel: the stored rows stay and the role reads them again.
  state.SetChecked(RowOf(state, "Bilanss"), false);
  state.SetChecked(RowOf(state, "Kuu"), false);
  EXPECT_FALSE(state.Checked(RowOf(state, "Bilanss")));
  state.Cancel();
  EXPECT_EQ(RoleRows(), "2:1001 2:1003");
  EXPECT_TRUE(state.Checked(RowOf(state, "Bilanss")));
  EXPECT_TRUE(state.Checked(RowOf(state, "Kuu")));

  state.SetChecked(RowOf(state, "Kuu"), false);
  state.Ok();
  EXPECT_EQ(RoleRows(), "2:1003");
}

// The order as read would already pass a case-sensitive sort, so "aasta" moving to the top is what
// proves that case is ignored.
TEST(RoleReports, HeaderClicksSortWithoutRegardToCaseAndReverse) {
  Session s;
  TRoleReportsState state(s.dm, nullptr);
  state.Show();
  state.SetSubject(Find(state.PickList(), "lugeja"));
  state.SortBy(0);
  EXPECT_EQ(Column(state, 0), (QStringList{"aasta", "Bilanss", "Kuu"}));
  EXPECT_FALSE(state.SortDescending());
  state.SortBy(0);
  EXPECT_EQ(Column(state, 0), (QStringList{"Kuu", "Bilanss", "aasta"}));
  EXPECT_TRUE(state.SortDescending());
  // A click on another column starts ascending again, although the last click left the order
  // descending.
  state.SortBy(1);
  EXPECT_EQ(Column(state, 1), (QStringList{"", "aruanded", "Registrid"}));
  EXPECT_EQ(state.SortColumn(), 1);
  EXPECT_FALSE(state.SortDescending());
  // Another subject keeps the order.
  state.SetSubject(Find(state.PickList(), "Planeerija"));
  EXPECT_EQ(Column(state, 1), (QStringList{"", "aruanded", "Registrid"}));
}

TEST(RoleReports, OneGivenReportIsTheSubject) {
  Session s;
  // A list holding exactly one report makes that report the subject at once, with no SetSubject
  // call, and turns the rows into roles.
  IAnyBOList one = TBONOXReport::StaticClass().NewList();
  one->AddBO(vix::opf::GetBOOf<TBONOXReport>(*s.dm, 1003));
  TRoleReportsState state(s.dm, one);
  state.Show();
  EXPECT_EQ(state.Kind(), TRoleReportsKind::Aruanne);
  EXPECT_EQ(state.SubjectText(), "Bilanss");
  ASSERT_EQ(state.Columns().size(), 1u);
  EXPECT_EQ(state.Columns()[0].Caption, "Roll");
  EXPECT_EQ(Column(state, 0), (QStringList{"Administraator", "Planeerija", "lugeja"}));
  // Compares pointers: the pick list is the very list handed in, not a new one of all reports.
  EXPECT_EQ(state.PickList(), one);

  // Another kind clears the subject and the rows.
  state.SetKind(TRoleReportsKind::Roll);
  EXPECT_EQ(state.Subject(), nullptr);
  EXPECT_EQ(state.RowCount(), 0);
  EXPECT_EQ(state.Columns().size(), 2u);
}

}  // namespace
}  // namespace qor::test
