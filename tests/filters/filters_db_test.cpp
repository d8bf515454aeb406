// Saved filters and static lists in a real embedded database: the member rows, the stored
// tree, and a stored tree that is refused.
#include <gtest/gtest.h>

#include "fb/connection.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "model/bofilter.h"
#include "model/boisik.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "model/tootajatefilter.h"
#include "opf/errors.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "support/dmsession.h"
#include "support/expect_throw.h"
#include "support/shorthand.h"
#include "support/testdb.h"

namespace qor::test {
namespace {

using namespace vix::opf;
using vix::NoDate;
using vix::test::Day;

// Persons 501, 502; contracts 511 (of 501), 512 (of 502); annexes 521 (of 511), 522 (of
// 512); filter category 531.
vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QStringLiteral(R"sql(
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (501, 'Mari', 'Tamm', '1');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (502, 'Jüri', 'Õun', '2');
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (511, 501, 45292);
INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (512, 502, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (521, 511, 45292);
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (522, 512, 45292);
INSERT INTO TAB_FilterCategory (UID, Name) VALUES (531, 'Üldine');
)sql")});
  return db;
}
using Session = SessionOn<Db>;

std::shared_ptr<TBOFilter> NewFilter(Session& s, const QString& name, int classID, bool isStatic) {
  auto f = NewBOOf<TBOFilter>(*s.dm);
  f->Name.Set(name);
  f->Category.Set(GetBOOf<TBOFilterCategory>(*s.dm, 531));
  f->BOClassID.Set(classID);
  f->IsStaticList.Set(isStatic);
  return f;
}

IAnyBOList ListOf(Session& s, int classID, std::initializer_list<int> ids) {
  IAnyBOList list = s.dm->CreateListFor(BOClassGUID(classID));
  for (int id : ids) {
    IBaseBO bo;
    s.dm->GetBO(BOClassGUID(classID), id, bo);
    list->AddBO(bo);
  }
  return list;
}

// The member rows of a list: "<Isik>/<Tooleping>/<LepLisa> <Alates>..<Kuni>" by UID.
QString MemberRows(int filterID) {
  return Db().queryText(
      QStringLiteral("SELECT LIST(COALESCE(Isik, 0) || '/' || COALESCE(Tooleping, 0) || '/' || COALESCE(LepLisa, 0)"
                     " || ' ' || COALESCE(Alates, 0) || '..' || COALESCE(Kuni, 0), ';') FROM"
                     " (SELECT * FROM TAB_FilterItems WHERE FilterID = :F ORDER BY UID)"),
      {{u"F", filterID}});
}

TEST(StaticLists, MembersGoToTheColumnOfTheirClassAndReadBack) {
  struct Case {
    int classID;
    std::initializer_list<int> ids;
    QString rows;
  };
  const int jan1 = Day(2024, 1, 1), jan31 = Day(2024, 1, 31);
  // After the second save the first member has no end.
  const Case cases[] = {
      {1, {501, 502}, QStringLiteral("501/0/0 %1..0;502/0/0 %1..%2").arg(jan1).arg(jan31)},
      {2, {512}, QStringLiteral("0/512/0 %1..0").arg(jan1)},
      {3, {521}, QStringLiteral("0/0/521 %1..0").arg(jan1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.classID);
    int id = 0;
    {
      Session s;
      auto f = NewFilter(s, QStringLiteral("Nimekiri %1").arg(c.classID), c.classID, true);
      f->AddItems(ListOf(s, c.classID, c.ids), jan1, jan31);
      f->Save();
      id = f->GetID();
      ASSERT_NE(id, 0);
      EXPECT_NE(f->GetItems()->GetItem(0)->GetID(), 0);  // the members got their rows' UIDs
      // A second save after a change updates the member's row; nothing is inserted twice.
      f->GetItems()->GetItem(0)->Kuni.Set(NoDate);
      EXPECT_EQ(f->GetState(), boChanged);
      f->Save();
    }
    EXPECT_EQ(MemberRows(id), c.rows);

    Session s;
    auto f = GetBOOf<TBOFilter>(*s.dm, id);
    EXPECT_TRUE(f->IsStaticList());
    auto items = f->GetItems();
    ASSERT_EQ(items->GetCount(), static_cast<int>(c.ids.size()));
    for (int i = 0; i < items->GetCount(); ++i) {
      auto item = items->GetItem(i)->Item();
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(BOClassIDOfGUID(item->GetClassGUID()), c.classID);
      EXPECT_EQ(items->GetItem(i)->Alates(), jan1);
      EXPECT_EQ(items->GetItem(i)->Filter(), f);
    }
    EXPECT_EQ(items->GetItem(0)->Kuni(), NoDate);
    EXPECT_EQ(f->GetConditionText(nullptr), QStringLiteral("{filter puudub}"));
    // The list's query (the employee compiler's fixed-list join) selects its members.
    EXPECT_EQ(f->Execute()->GetCount(), static_cast<int>(c.ids.size()));
  }
}

TEST(StaticLists, RemovedMembersLoseTheirRows) {
  int id = 0;
  {
    Session s;
    auto f = NewFilter(s, QStringLiteral("Kaks"), 1, true);
    f->AddItems(ListOf(s, 1, {501, 502}), NoDate, NoDate);
    f->Save();
    id = f->GetID();
  }
  {
    // Renaming a stored list whose members were never read keeps them.
    Session s;
    auto f = GetBOOf<TBOFilter>(*s.dm, id);
    f->Name.Set(QStringLiteral("Kaks ümber"));
    f->Save();
  }
  EXPECT_EQ(MemberRows(id), QStringLiteral("501/0/0 0..0;502/0/0 0..0"));
  {
    Session s;
    auto f = GetBOOf<TBOFilter>(*s.dm, id);
    // A stored member without dates already lists the person for any period.
    f->AddItems(ListOf(s, 1, {501}), Day(2024, 5, 1), NoDate);
    EXPECT_EQ(f->GetItems()->GetCount(), 2);
    f->GetItems()->RemoveChild(f->GetItems()->GetItem(0));
    f->Save();
  }
  EXPECT_EQ(MemberRows(id), QStringLiteral("502/0/0 0..0"));
}

// A stored list reads its members' identities and then their rows together, not one
// request per member.
TEST(StaticLists, StoredMembersLoadTogether) {
  int id = 0;
  {
    Session s;
    auto f = NewFilter(s, QStringLiteral("Neli"), 1, true);
    f->AddItems(ListOf(s, 1, {501, 502}), Day(2024, 1, 1), Day(2024, 1, 31));
    f->AddItems(ListOf(s, 1, {501, 502}), Day(2024, 3, 1), NoDate);
    f->Save();
    id = f->GetID();
  }
  Session s;
  auto f = GetBOOf<TBOFilter>(*s.dm, id);
  ASSERT_TRUE(f->IsStaticList());
  const std::uint64_t before = s.dm->GetDatabase().executedStatements();
  auto items = f->GetItems();
  QStringList members;
  for (int i = 0; i < items->GetCount(); ++i) {
    const auto m = items->GetItem(i);
    members << QStringLiteral("%1 %2..%3").arg(m->Item()->GetID()).arg(m->Alates()).arg(m->Kuni());
  }
  EXPECT_EQ(s.dm->GetDatabase().executedStatements() - before, 2u);
  members.sort();
  EXPECT_EQ(members, (QStringList{QStringLiteral("501 %1..%2").arg(Day(2024, 1, 1)).arg(Day(2024, 1, 31)),
                                  QStringLiteral("501 %1..%2").arg(Day(2024, 3, 1)).arg(NoDate),
                                  QStringLiteral("502 %1..%2").arg(Day(2024, 1, 1)).arg(Day(2024, 1, 31)),
                                  QStringLiteral("502 %1..%2").arg(Day(2024, 3, 1)).arg(NoDate)}));
}

TEST(DynamicFilters, StoredTreeReadsBackAsTheSameStream) {
  QByteArray written;
  int id = 0;
  {
    Session s;
    auto f = NewFilter(s, QStringLiteral("Kokad"), 3, false);
    auto query = std::dynamic_pointer_cast<TTootajateFilterCore>(s.dm->CreateFilterFor(BOClassGUID(3)));
    query->GetTootajaRoot()->AddTerm(fmoLepLisa, fopKood, TVariant(QStringLiteral("K")), ftoStarting);
    query->GetTootajaRoot()->AddTerm(fmoIsik, fopIsik, TVariant(IBaseBO(GetBOOf<TBOIsik>(*s.dm, 501))), ftoEq);
    f->SetFilterExpression(query->GetRoot());
    f->Save();
    id = f->GetID();
    written = f->BLR();
    ASSERT_FALSE(written.isEmpty());
  }
  {
    // Renaming a filter whose tree was never read keeps the stored stream.
    Session s;
    auto f = GetBOOf<TBOFilter>(*s.dm, id);
    f->Name.Set(QStringLiteral("Kokad ja abid"));
    f->Save();
  }
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT OCTET_LENGTH(BLR) FROM TAB_Filter WHERE UID = :U"), {{u"U", id}}),
            written.size());
  {
    Session s;
    auto f = GetBOOf<TBOFilter>(*s.dm, id);
    EXPECT_EQ(f->BLR(), written);
    EXPECT_EQ(
        f->GetConditionText(nullptr),
        QStringLiteral("(Lepingulisa kood algab K) JA (Isik on %1)").arg(GetBOOf<TBOIsik>(*s.dm, 501)->GetCaption()));
    EXPECT_EQ(f->StreamForSave(), written);
    // Saving a tree that was read writes the same stream.
    f->Name.Set(QStringLiteral("Kokad"));
    f->Save();
  }
  Session s;
  auto f = GetBOOf<TBOFilter>(*s.dm, id);
  EXPECT_EQ(f->BLR(), written);

  // The database made the saving user its owner; the program lets the owner and the
  // administrator (the holder of the administrator's role, whatever the name) edit it.
  EXPECT_EQ(f->OwnerID(), s.dm->CurrentUser()->GetID());
  EXPECT_TRUE(f->CanEdit(*s.dm->CurrentUser()));
  auto other = NewBOOf<TBOSysUser>(*s.dm);
  other->UserName.Set(QStringLiteral("mari"));
  EXPECT_FALSE(f->CanEdit(*other));
  other->UserName.Set(QStringLiteral("ZoVaRerO"));
  EXPECT_FALSE(f->CanEdit(*other));
  other->Role.Set(GetBOOf<TBOSysUserRole>(*s.dm, AdministratorRoleId));
  EXPECT_TRUE(f->CanEdit(*other));
}

TEST(DynamicFilters, CorruptStoredTreeIsRefusedNamingTheFilter) {
  int id = 0;
  {
    Session s;
    auto f = NewFilter(s, QStringLiteral("Katki"), 1, false);
    auto query = std::dynamic_pointer_cast<TTootajateFilterCore>(s.dm->CreateFilterFor(BOClassGUID(1)));
    query->GetTootajaRoot()->AddTerm(fmoIsik, fopNimi_1, TVariant(QStringLiteral("Mari")), ftoEq);
    f->SetFilterExpression(query->GetRoot());
    f->Save();
    id = f->GetID();
    // The stored stream with its term's operator byte made unknown.
    QByteArray bad = f->BLR();
    bad[bad.size() - 1] = char(40);
    vix::fb::Transaction tr(Db().attachment());
    vix::fb::Statement st(tr, QStringLiteral("UPDATE TAB_Filter SET BLR = :B WHERE UID = :U"));
    st.setBlob(u"B", bad);
    st.setInt(u"U", id);
    st.execute();
    tr.commit();
  }
  Session s;
  auto f = GetBOOf<TBOFilter>(*s.dm, id);
  const QByteArray stored = f->BLR();
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THROW_MSG(
        f->GetFilterExpression(), EOPFError,
        vix::test::StartsWith(QStringLiteral("Corrupt filter stream (Filter \"Katki\" (ID %1)) at byte ").arg(id)),
        vix::test::Contains(QStringLiteral("operator 40 is unknown")));
    EXPECT_EQ(f->GetState(), boData);
    EXPECT_EQ(f->BLR(), stored);
  }
  EXPECT_THROW(f->CreateFilter(), EOPFError);
}

}  // namespace
}  // namespace qor::test
