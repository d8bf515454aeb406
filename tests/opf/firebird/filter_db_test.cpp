/*
 * Runs filters against a real Firebird database and compares the rows and objects they give with
 * known data. The suites FilterDb and FilterDates each fill TAB_TItem once per program and commit,
 * so their tests read common rows and must not change them. They keep apart by UID: 9001 to 9003
 * for the dates, 10001 to 11200 for the numbered items, and 20001 to 20003 for the joined loads.
 * Most tests build a filter, add terms to its root, execute it and compare the Arv values in
 * order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "fb/statement.h"
#include "fb/transaction.h"
#include "fbfixture.h"
#include "lib/errors.h"
#include "opf/basefilter.h"
#include "opf/errors.h"
#include "support/expect_throw.h"

namespace vix::opf::test {
namespace {

// Items with Arv 1..n and a name per item in TAB_TNamedEx, inserted once.
class FilterDb : public ::testing::Test, public FBFixture {
 protected:
  // Must stay above 1100, the length of the longest identity list used below, and leave room for
  // the Arv bounds around it.
  static constexpr int kItems = 1200;
  void SetUp() override {
    // Static, because the fixture object is new for each test while the rows stay in the database.
    // It is set before the inserts, so a fill that fails is not tried again.
    static bool filled = false;
    if (filled) return;
    filled = true;
    fb::Transaction tr(Raw());
    fb::Statement ins(tr,
                      QStringLiteral("INSERT INTO TAB_TItem(UID, Arv, Tekst, Lipp, Liik) VALUES(:U, :A, :T, :L, :K)"));
    // Item 7 gets UID 10007, 'rida 7', 'T' and tlEsimene; item 12 gets UID 10012, 'rida 2', 'F'
    // and tlKolmas. So Lipp marks odd numbers and tlKolmas the multiples of three. The 5000 stored
    // for item 666 lies outside the range, so it repeats no other Arv.
    for (int i = 1; i <= kItems; ++i) {
      ins.setInt(u"U", 10000 + i);
      ins.setInt(u"A", i == 666 ? 5000 : i);  // 666 is refused by the table's trigger
      ins.setText(u"T", QStringLiteral("rida %1").arg(i % 10));
      ins.setText(u"L", i % 2 ? QStringLiteral("T") : QStringLiteral("F"));
      ins.setText(u"K", i % 3 ? QStringLiteral("tlEsimene") : QStringLiteral("tlKolmas"));
      ins.execute();
    }
    // Until this commit the rows are invisible to the data manager, which works over a connection
    // of its own.
    tr.commit();
  }
  // A filter over this suite's items (other suites share the table).
  std::shared_ptr<TBaseFilter<TTestItem>> Items() {
    auto f = std::dynamic_pointer_cast<TBaseFilter<TTestItem>>(DM->CreateFilterFor(BOClassGUID(11)));
    // The comparison is strict, so 10000 itself is out and the first item, 10001, is in. Each call
    // makes a new filter, so one case's terms do not leak into the next.
    f->GetRoot()->AddTermAND(BOClassGUID(11), QStringLiteral("ID"), ftoGT, TVariant(std::int32_t{10000}));
    return f;
  }
  static QList<int> Arvud(const IBOList<TTestItem>& list) {
    QList<int> out;
    for (int i = 0; i < list->GetCount(); ++i) out << list->GetItem(i)->Arv();
    return out;
  }
  static TVariant Ids(int from, int to) {
    // The range is inclusive: Ids(1, 1100) gives 10001 to 11100. With from greater than to, as in
    // Ids(1, 0), the loop does not run and the array is empty, which the two empty-list cases
    // need.
    std::vector<TVariant> ids;
    for (int i = from; i <= to; ++i) ids.emplace_back(std::int32_t{10000 + i});
    return TVariant::OfArray(varInteger, std::move(ids));
  }
};

TEST_F(FilterDb, TermsOrderAndRowLimitRunOnTheServer) {
  const TGUID item = BOClassGUID(11);
  // Each case adds its own terms to a new filter from Items(). The expected list is compared in
  // order, so a case that finds several rows also sets an order.
  struct Case {
    const char* name;
    std::function<void(TBaseFilter<TTestItem>&)> build;
    QList<int> expected;
  };
  const Case cases[] = {
      {"eq",
       [&](auto& f) { f.GetRoot()->AddTermAND(item, QStringLiteral("Arv"), ftoEq, TVariant(std::int32_t{7})); },
       {7}},
      {"and + order desc + rows",
       [&](auto& f) {
         // Up to 20 the odd items carry 'T'; in descending order they start 19, 17, 15. The row
         // limit has to act after the ordering, or other rows would be left.
         f.GetRoot()->AddTermAND(item, QStringLiteral("Arv"), ftoLTEq, TVariant(std::int32_t{20}));
         f.GetRoot()->AddTermAND(item, QStringLiteral("Lipp"), ftoEq, TVariant(true));
         f.AddOrderBy(item, QStringLiteral("Arv"), true);
         f.SetRows(3);
       },
       {19, 17, 15}},
      {"enum by name",
       [&](auto& f) {
         f.GetRoot()->AddTermAND(item, QStringLiteral("Arv"), ftoLT, TVariant(std::int32_t{10}));
         f.GetRoot()->AddTermAND(item, QStringLiteral("Liik"), ftoEq, TVariant(QStringLiteral("tlKolmas")));
         f.AddOrderBy(item, QStringLiteral("Arv"), false);
       },
       {3, 6, 9}},
      {"IN over more than 1000 identities",
       [&](auto& f) {
         // The upper bound on Arv is there for item 666: its identity 10666 is in the list and its
         // stored 5000 passes the lower bound, so without it a fourth row would appear.
         f.GetRoot()->AddTermAND(item, QStringLiteral("ID"), ftoIN, Ids(1, 1100));
         f.GetRoot()->AddTermAND(item, QStringLiteral("Arv"), ftoGT, TVariant(std::int32_t{1097}));
         f.GetRoot()->AddTermAND(item, QStringLiteral("Arv"), ftoLT, TVariant(std::int32_t{kItems}));
         f.AddOrderBy(item, QStringLiteral("Arv"), false);
       },
       {1098, 1099, 1100}},
      {"empty IN is false",
       [&](auto& f) { f.GetRoot()->AddTermAND(item, QStringLiteral("ID"), ftoIN, Ids(1, 0)); },
       {}},
      {"empty NOT IN is true",
       [&](auto& f) {
         // An empty NOT IN excludes nothing, so the Arv term alone decides and leaves item 2.
         f.GetRoot()->AddTermAND(item, QStringLiteral("ID"), ftoNotIN, Ids(1, 0));
         f.GetRoot()->AddTermAND(item, QStringLiteral("Arv"), ftoEq, TVariant(std::int32_t{2}));
       },
       {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = Items();
    c.build(*f);
    // Catching here turns an exception into a failure of this case, and the remaining cases still
    // run.
    try {
      EXPECT_EQ(Arvud(f->ExecuteTyped()), c.expected);
    } catch (const vix::Exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

TEST_F(FilterDb, ChangedFilterRunsItsNewConditionAndNewValuesRebind) {
  const TGUID item = BOClassGUID(11);
  auto f = Items();
  auto term = f->GetRoot()->AddTermAND(item, QStringLiteral("Arv"), ftoEq, TVariant(std::int32_t{5}));
  EXPECT_EQ(Arvud(f->ExecuteTyped()), QList<int>{5});
  // The alternative hangs on the Arv term, not on the root, so the identity bound still applies to
  // both values. The filter has already run once; its second run has to pick up the new condition
  // and the new order instead of repeating the first statement.
  term->AddTermOR(item, QStringLiteral("Arv"), ftoEq, TVariant(std::int32_t{6}));
  f->AddOrderBy(item, QStringLiteral("Arv"), false);
  EXPECT_EQ(Arvud(f->ExecuteTyped()), (QList<int>{5, 6}));
}

TEST_F(FilterDb, FullRowLoadKeepsUnsavedEdits) {
  const TGUID item = BOClassGUID(11);
  auto edited = GetBOOf<TTestItem>(*DM, 10001);
  // Edited before the filter runs, so that the loaded row meets an object with unsaved work, while
  // 10002 is still unloaded when its row arrives.
  edited->Tekst.Set(QStringLiteral("muudetud"));
  ASSERT_EQ(edited->GetState(), boChanged);
  auto untouched = GetBOOf<TTestItem>(*DM, 10002);
  auto f = Items();
  // Makes the filter bring whole rows and not just identities; only then is there data that could
  // overwrite the edit.
  f->SetIDsOnly(false);
  f->GetRoot()->AddTermAND(item, QStringLiteral("Arv"), ftoLTEq, TVariant(std::int32_t{2}));
  const auto found = f->ExecuteTyped();
  ASSERT_EQ(found->GetCount(), 2);
  EXPECT_EQ(edited->Tekst(), QStringLiteral("muudetud"));
  EXPECT_EQ(edited->GetState(), boChanged);
  EXPECT_EQ(untouched->GetState(), boData);  // filled from its row, no query of its own
  EXPECT_EQ(untouched->Tekst(), QStringLiteral("rida 2"));
}

// A filter's joined loads: the rows its references name come with the found rows (one
// statement) and fill the referred objects still unloaded; an edited one keeps its edit,
// an item without a reference refers to nothing, and nothing is read afterwards.
TEST_F(FilterDb, JoinedLoadsFillTheReferredObjectsFromTheSameRows) {
  {
    fb::Transaction tr(Raw());
    // The referred rows go in first because of the foreign keys. The three items cover the cases:
    // 20001 has both references, 20002 only Viide, 20003 none.
    for (const char* sql : {"INSERT INTO TAB_TNamed(UID, Name) VALUES(9001, 'Esimene')",
                            "INSERT INTO TAB_TNamed(UID, Name) VALUES(9002, 'Teine')",
                            "INSERT INTO TAB_TOwner(UID, Name) VALUES(9101, 'Omanik')",
                            "INSERT INTO TAB_TItem(UID, Arv, Viide, Omanik) VALUES(20001, 1, 9001, 9101)",
                            "INSERT INTO TAB_TItem(UID, Arv, Viide) VALUES(20002, 2, 9002)",
                            "INSERT INTO TAB_TItem(UID, Arv) VALUES(20003, 3)"})
      fb::Statement(tr, QString::fromUtf8(sql)).execute();
    tr.commit();
  }
  // Changed in memory only; the stored row still says 'Teine', which the joined load must not put
  // back.
  auto edited = GetBOOf<TTestNamed>(*DM, 9002);
  edited->Name.Set(QStringLiteral("muudetud"));
  const TGUID item = BOClassGUID(11);
  auto f = std::dynamic_pointer_cast<TBaseFilter<TTestItem>>(DM->CreateFilterFor(item));
  f->GetRoot()->AddTermAND(item, QStringLiteral("ID"), ftoGTEq, TVariant(std::int32_t{20001}));
  f->GetRoot()->AddTermAND(item, QStringLiteral("ID"), ftoLTEq, TVariant(std::int32_t{20003}));
  f->AddOrderBy(item, QStringLiteral("ID"), false);
  f->SetIDsOnly(false);
  f->SetJoinedLoads({QStringLiteral("Viide"), QStringLiteral("Omanik")});
  // Taken right before the filter runs, so the difference counts the filter's own statement and
  // whatever the later accesses cause.
  const std::uint64_t before = DM->GetDatabase().executedStatements();
  const auto found = f->ExecuteTyped();
  ASSERT_EQ(found->GetCount(), 3);
  const auto first = GetBOOf<TTestNamed>(*DM, 9001);
  const auto owner = GetBOOf<TTestOwner>(*DM, 9101);
  // The states are checked before Name() is read, since reading a property may load an object and
  // so hide a joined load that did not fill it.
  EXPECT_EQ(first->GetState(), boData);
  EXPECT_EQ(owner->GetState(), boData);
  EXPECT_EQ(DM->GetDatabase().executedStatements() - before, 1u);
  EXPECT_EQ(first->Name(), QStringLiteral("Esimene"));
  EXPECT_EQ(owner->Name(), QStringLiteral("Omanik"));
  EXPECT_EQ(edited->GetState(), boChanged);
  EXPECT_EQ(edited->Name(), QStringLiteral("muudetud"));
  // The comparison is of pointers: a reference leads to the very object that GetBOOf gave, edit
  // included.
  EXPECT_EQ(found->GetItem(0)->Viide(), first);
  EXPECT_EQ(found->GetItem(1)->Viide(), edited);
  EXPECT_FALSE(found->GetItem(2)->Viide());
  // Counted again after the names and references have been read, to show that walking them sent
  // nothing more.
  EXPECT_EQ(DM->GetDatabase().executedStatements() - before, 1u);
}

TEST_F(FilterDb, StoredNameThatIsNoColumnNeverReachesTheServer) {
  auto f = Items();
  // Pasted into the statement, this name would close the condition's parenthesis and open another.
  // Execute has to refuse it with EOPFError.
  f->GetRoot()->AddTermAND(BOClassGUID(11), QStringLiteral("Arv) OR (1=1"), ftoEq, TVariant(std::int32_t{1}));
  EXPECT_THROW(f->Execute(), EOPFError);
  auto g = Items();
  g->GetRoot()->AddTermAND(BOClassGUID(11), QStringLiteral("Andmed"), ftoIsNULL, TVariant());  // real, unmapped column
  // The fill leaves Andmed NULL, so far more than two rows match and the count of 2 comes from the
  // row limit.
  g->SetRows(2);
  EXPECT_EQ(g->Execute()->GetCount(), 2);
}

// A date value meets a time-stamp column as a moment and a day column as a day number.
class FilterDates : public ::testing::Test, public FBFixture {
 protected:
  static constexpr int kFirst = 9001;  // below the other suites' rows
  void SetUp() override {
    static bool filled = false;
    if (filled) return;
    filled = true;
    fb::Transaction tr(Raw());
    fb::Statement ins(tr, QStringLiteral("INSERT INTO TAB_TItem(UID, Arv, Kuupaev, Aeg) VALUES(:U, :A, :K, :T)"));
    // Aeg holds the same day number as Kuupaev plus a fraction: a quarter, three quarters and half
    // of the day.
    const struct {
      int kuupaev;
      double aeg;
    } rows[] = {{45397, 45397.25}, {45398, 45397.75}, {45399, 45399.5}};
    int arv = 0;
    for (const auto& r : rows) {
      ins.setInt(u"U", kFirst + arv);
      // The increment happens here, after the UID was set from the old value: the first row gets
      // UID 9001 and Arv 1, the last 9003 and 3.
      ins.setInt(u"A", ++arv);
      ins.setInt(u"K", r.kuupaev);
      ins.setTimestamp(u"T", r.aeg);
      ins.execute();
    }
    tr.commit();
  }
};

TEST_F(FilterDates, DateValueBindsByTheColumnItMeets) {
  const TGUID item = BOClassGUID(11);
  struct Case {
    const char* property;
    TFilterTermOperator op;
    double value;
    QList<int> expected;  // Arv of the rows found
  };
  // Against Aeg the fraction counts: from 45397.5 on, row 1 at 45397.25 is out. Against Kuupaev it
  // is dropped, not rounded: 45398.6 finds day 45398, row 2, where rounding would give 45399, row
  // 3.
  const Case cases[] = {
      {"Aeg", ftoGTEq, 45397.5, {2, 3}}, {"Aeg", ftoLT, 45398.0, {1, 2}},       {"Aeg", ftoEq, 45399.5, {3}},
      {"Kuupaev", ftoEq, 45398.6, {2}},  {"Kuupaev", ftoGTEq, 45398.0, {2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.property) + " " + std::to_string(c.value));
    auto f = std::dynamic_pointer_cast<TBaseFilter<TTestItem>>(DM->CreateFilterFor(item));
    // The two identity terms confine the search to UIDs 9001 to 9100, away from rows of the other
    // tests in the same table.
    f->GetRoot()->AddTermAND(item, QStringLiteral("ID"), ftoGTEq, TVariant(std::int32_t{kFirst}));
    f->GetRoot()->AddTermAND(item, QStringLiteral("ID"), ftoLT, TVariant(std::int32_t{kFirst + 100}));
    f->GetRoot()->AddTermAND(item, QString::fromLatin1(c.property), c.op, TVariant::OfDate(c.value));
    f->AddOrderBy(item, QStringLiteral("Arv"), false);
    try {
      const auto found = f->ExecuteTyped();
      QList<int> arvud;
      for (int i = 0; found && i < found->GetCount(); ++i) arvud << found->GetItem(i)->Arv();
      EXPECT_EQ(arvud, c.expected);
    } catch (const vix::Exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

TEST_F(FilterDates, DateValueNoDaySerialHoldsIsRefusedNamingIt) {
  const TGUID item = BOClassGUID(11);
  const struct {
    const char* property;
    double value;
    const char* text;
  } cases[] = {
      {"Aeg", std::nan(""), "'nan'"},
      {"Kuupaev", std::nan(""), "'nan'"},
      {"Kuupaev", 1e300, "'1e+300'"},
      {"Aeg", -INFINITY, "'-inf'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.property);
    auto f = std::dynamic_pointer_cast<TBaseFilter<TTestItem>>(DM->CreateFilterFor(item));
    // This is the filter's only term, with no identity bounds, so the expected statement has a
    // single parameter, p1_.
    f->GetRoot()->AddTermAND(item, QString::fromLatin1(c.property), ftoEq, TVariant::OfDate(c.value));
    // the statement is not run: its context shows the parameter still unbound
    const QString message = QStringLiteral(
                                "%1 is not a valid date and time (parameter p1_)\r\n"
                                "SELECT m.UID FROM TAB_TItem m WHERE (m.%2 = :p1_)\r\n\r\np1_ = NULL\r\n")
                                .arg(QString::fromLatin1(c.text), QString::fromLatin1(c.property));
    // The whole text is compared: it has to name the refused value, the parameter and the
    // statement. Changing how the filter writes its SQL therefore changes this expectation too.
    EXPECT_THROW_MSG(f->ExecuteTyped(), lib::EConvertError, message);
  }
}

TEST_F(FilterDb, DuplicateNameIsFoundThroughTheDatabase) {
  auto a = NewBOOf<TTestNamed>(*DM);
  a->Name.Set(QStringLiteral("Ainus"));
  // Saved first, so that the name is in the table, whose Name column is UNIQUE, when the second
  // object tries it.
  a->Save();
  auto b = NewBOOf<TTestNamed>(*DM);
  b->Name.Set(QStringLiteral("Ainus"));
  EXPECT_THROW_MSG(b->Save(), EBOError, vix::test::StartsWith(QStringLiteral("Vigased andmed:\r\n")));
  // A failed save must not leave an identity behind: the object still counts as new.
  EXPECT_EQ(b->GetID(), 0);
}

}  // namespace
}  // namespace vix::opf::test
