/*
 * Checks the translation of filter trees into SQL text and parameter tables. A test builds a tree
 * through the filter's root node, hands it to a compiler together with the class record and
 * compares the statement; the compiler also leaves the statement, the parameters and the positions
 * of joined columns on the filter. Plain values become parameters p1_, p2_ and so on, while IN
 * values stand in the text, which decides which later changes force a new compilation. Small
 * compiler subclasses add joins before the WHERE clause is built, to test aliases, DISTINCT and
 * joined loads.
 */
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "filter_fixture.h"
#include "lib/exception.h"
#include "opf/filter2sql.h"

namespace vix::opf::test {
namespace {

class FilterSQLTest : public FilterTest {};

TEST_F(FilterSQLTest, TreesCompileToTheirStatements) {
  const TGUID item = ItemGUID();
  const TGUID named = TTestNamed::StaticClass().GUID();
  struct Case {
    const char* name;
    std::function<void(IFilterInternal&)> build;
    const char* sql;
  };
  // Each entry pairs a way to build the tree with the exact statement, brackets and spacing
  // included. In the long-list cases 70 down to 1 becomes BETWEEN 1 AND 70, while 200, 201 and 202
  // are a run of only three and stay listed with 100; the second 35 disappears. Empty lists become
  // constant conditions, 1=0 for IN and 1=1 for NOT IN, since an empty IN() is not valid SQL.
  const Case cases[] = {
      {"empty root", [](IFilterInternal&) {}, "SELECT m.UID FROM TAB_Item m"},
      {"created empty root", [](IFilterInternal& f) { f.GetRoot(); }, "SELECT m.UID FROM TAB_Item m"},
      {"one term", [&](IFilterInternal& f) { f.GetRoot()->AddTermAND(item, S("Arv"), ftoEq, TVariant(7)); },
       "SELECT m.UID FROM TAB_Item m WHERE (m.Arv = :p1_)"},
      {"two terms ANDed",
       [&](IFilterInternal& f) {
         f.GetRoot()->AddTermAND(item, S("Arv"), ftoGTEq, TVariant(7));
         f.GetRoot()->AddTermAND(item, S("Tekst"), ftoContaining, TVariant(S("ab")));
       },
       "SELECT m.UID FROM TAB_Item m WHERE (m.Arv >= :p1_)AND(m.Tekst CONTAINING :p2_)"},
      {"AND of an OR",
       [&](IFilterInternal& f) {
         // The two OR terms gather into one group at the root. The AND added after them takes that
         // whole group as its left side, giving ((a)OR(b))AND(c) and not (a)OR((b)AND(c)). IS NULL
         // binds nothing, so the Tekst value is p2_.
         f.GetRoot()->AddTermOR(item, S("Arv"), ftoLT, TVariant(1));
         f.GetRoot()->AddTermOR(item, S("Kuupaev"), ftoIsNULL, TVariant::Null());
         f.GetRoot()->AddTermAND(item, S("Tekst"), ftoNotEq, TVariant(S("x")));
       },
       "SELECT m.UID FROM TAB_Item m WHERE ((m.Arv < :p1_)OR(m.Kuupaev IS NULL))AND(m.Tekst <> :p2_)"},
      {"NOT",
       [&](IFilterInternal& f) { f.GetRoot()->AddTermAND(item, S("Tekst"), ftoLike, TVariant(S("a%")))->Negate(); },
       "SELECT m.UID FROM TAB_Item m WHERE (NOT(m.Tekst LIKE :p1_))"},
      {"negated root",
       [&](IFilterInternal& f) {
         // Both terms are in place before Negate, so the NOT encloses the whole root group.
         // Negating the node returned by AddTermAND, as in the case above, affects that term
         // alone.
         f.GetRoot()->AddTermAND(item, S("Arv"), ftoNotNULL, TVariant());
         f.GetRoot()->AddTermAND(item, S("Murd"), ftoGT, TVariant(1.5));
         f.GetRoot()->Negate();
       },
       "SELECT m.UID FROM TAB_Item m WHERE NOT((m.Arv IS NOT NULL)AND(m.Murd > :p1_))"},
      {"constant", [&](IFilterInternal& f) { f.GetRoot()->AddTermAND(item, S("Lipp"), ftoConst, TVariant(true)); },
       "SELECT m.UID FROM TAB_Item m WHERE ( :p1_)"},
      {"identity of one object",
       [&](IFilterInternal& f) { f.GetRoot()->AddTermAND(item, S("ID"), ftoIN, TVariant(ItemList({7}))); },
       "SELECT m.UID FROM TAB_Item m WHERE (m.UID =7)"},
      {"not the identity of one object",
       [&](IFilterInternal& f) { f.GetRoot()->AddTermAND(item, S("ID"), ftoNotIN, TVariant(ItemList({7}))); },
       "SELECT m.UID FROM TAB_Item m WHERE (m.UID <>7)"},
      {"identities of three objects",
       [&](IFilterInternal& f) {
         f.GetRoot()->AddTermAND(item, S("ID"), ftoIN, TVariant(ItemList({1, 2, 3})));
       },
       "SELECT m.UID FROM TAB_Item m WHERE (m.UID IN(1,2,3))"},
      {"array",
       [&](IFilterInternal& f) {
         f.GetRoot()->AddTermAND(item, S("Arv"), ftoIN, Ints({1, 2, 3}));
       },
       "SELECT m.UID FROM TAB_Item m WHERE (m.Arv IN(1,2,3))"},
      {"array NOT IN",
       [&](IFilterInternal& f) {
         f.GetRoot()->AddTermAND(item, S("Arv"), ftoNotIN, Ints({4, 5}));
       },
       "SELECT m.UID FROM TAB_Item m WHERE (m.Arv NOT IN(4,5))"},
      // A long list (over 64 values, 70 down to 1 with one twice): its runs of at least four
      // become ranges, the rest stays listed in order.
      {"long list IN", [&](IFilterInternal& f) { f.GetRoot()->AddTermAND(item, S("Arv"), ftoIN, LongList()); },
       "SELECT m.UID FROM TAB_Item m WHERE ((m.Arv BETWEEN 1 AND 70 OR m.Arv IN(100,200,201,202)))"},
      {"long list NOT IN", [&](IFilterInternal& f) { f.GetRoot()->AddTermAND(item, S("Arv"), ftoNotIN, LongList()); },
       "SELECT m.UID FROM TAB_Item m WHERE ((m.Arv NOT BETWEEN 1 AND 70 AND m.Arv NOT IN(100,200,201,202)))"},
      {"empty IN is false", [&](IFilterInternal& f) { f.GetRoot()->AddTermAND(item, S("Arv"), ftoIN, Ints({})); },
       "SELECT m.UID FROM TAB_Item m WHERE (1=0)"},
      {"empty list IN is false",
       [&](IFilterInternal& f) { f.GetRoot()->AddTermAND(item, S("ID"), ftoIN, TVariant(ItemList({}))); },
       "SELECT m.UID FROM TAB_Item m WHERE (1=0)"},
      {"empty NOT IN is true", [&](IFilterInternal& f) { f.GetRoot()->AddTermAND(item, S("Arv"), ftoNotIN, Ints({})); },
       "SELECT m.UID FROM TAB_Item m WHERE (1=1)"},
      {"real column that is no property",
       [&](IFilterInternal& f) { f.GetRoot()->AddTermAND(item, S("Markus"), ftoEq, TVariant(S("m"))); },
       "SELECT m.UID FROM TAB_Item m WHERE (m.Markus = :p1_)"},
      {"order, rows, distinct without joins",
       [&](IFilterInternal& f) {
         // Property ID is written as the column UID. DISTINCT is left out although it is requested
         // below, because a query over one table by its identity cannot repeat a row.
         f.GetRoot()->AddTermAND(item, S("Arv"), ftoIsNULL, TVariant());
         f.AddOrderBy(item, S("Arv"), false);
         f.AddOrderBy(named, S("Name"), false);  // not joined: left out
         f.AddOrderBy(item, S("ID"), true);
         f.SetRows(25);
         f.SetDistinct(true);
       },
       "SELECT m.UID FROM TAB_Item m WHERE (m.Arv IS NULL) ORDER BY m.Arv ASC, m.UID DESC ROWS 25"},
      {"only order items of other classes", [&](IFilterInternal& f) { f.AddOrderBy(named, S("Name"), true); },
       "SELECT m.UID FROM TAB_Item m"},
      {"full rows",
       [&](IFilterInternal& f) {
         // The identity column comes first and the mapped columns follow by name. Markus is not
         // selected because no property maps it, though a term may still name it.
         f.SetIDsOnly(false);
         f.GetRoot()->AddTermAND(item, S("Arv"), ftoEq, TVariant(1));
       },
       "SELECT m.UID, m.Aeg, m.Arv, m.Blob, m.Kuupaev, m.Liik, m.Lipp, m.Murd, m.Omanik, m.Summa, m.Suur, m.Tekst, "
       "m.Viide FROM TAB_Item m WHERE (m.Arv = :p1_)"},
      {"range builder",
       [&](IFilterInternal& f) {
         // Kuupaev is the start and Arv the end of the range, and a NULL end counts as open. The
         // end condition comes first in the tree, so p1_ belongs to Arv and p2_ to Kuupaev.
         f.GetRoot()->AddAND(f.GetRoot()->NewValidOnDate(item, S("Kuupaev"), S("Arv"), 45000));
       },
       "SELECT m.UID FROM TAB_Item m WHERE (((m.Arv IS NULL)OR(m.Arv >= :p1_))AND(m.Kuupaev <= :p2_))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto filter = NewItemFilter();
    c.build(*filter);
    EXPECT_EQ(Compile(*filter), QString::fromUtf8(c.sql));
    EXPECT_EQ(filter->GetSQL(), QString::fromUtf8(c.sql));
  }
}

// Identities apart from each other (1, 3, 5, ...): no runs to write as ranges.
TEST_F(FilterSQLTest, LongIdentityListsAreSplitIntoChunks) {
  std::vector<TVariant> ids;
  for (int i = 1; i <= 2001; ++i) ids.emplace_back(2 * i - 1);
  // Positions are 1-based and inclusive: chunk(1, 1000) gives the values 1 to 1999 and chunk(1001,
  // 2000) gives 2001 to 3999. Of the 2001 values one is left over, 4001, and it gets a list of its
  // own.
  auto chunk = [](int from, int to) {
    QStringList n;
    for (int i = from; i <= to; ++i) n << QString::number(2 * i - 1);
    return n.join(QLatin1Char(','));
  };
  for (bool notIn : {false, true}) {
    auto filter = NewItemFilter();
    filter->GetRoot()->AddTermAND(ItemGUID(), S("ID"), notIn ? ftoNotIN : ftoIN, TVariant::OfArray(varInteger, ids));
    const QString in = notIn ? S("m.UID NOT IN(") : S("m.UID IN(");
    // A value is in the whole list if one chunk has it, but outside only if it is outside each
    // chunk. With OR between the NOT IN chunks, a row with UID 1 would pass through the second
    // one.
    const QString glue = notIn ? S(" AND ") : S(" OR ");
    EXPECT_EQ(Compile(*filter), S("SELECT m.UID FROM TAB_Item m WHERE ((") + in + chunk(1, 1000) + S(")") + glue + in +
                                    chunk(1001, 2000) + S(")") + glue + in + S("4001)))"));
  }
}

TEST_F(FilterSQLTest, RefusedTreesLeaveTheFilterWithoutSQL) {
  const TGUID item = ItemGUID();
  struct Case {
    const char* name;
    std::function<void(IFilterInternal&)> build;
    const char* error;
  };
  // Names become part of the statement text and cannot be bound as parameters, so the compiler
  // accepts only a name that it can match to a column.
  const Case cases[] = {
      {"no column", [&](IFilterInternal& f) { f.GetRoot()->AddTermAND(item, S("Puudu"), ftoEq, TVariant(1)); },
       "Filter property \"Puudu\" is not a column of TTestItem (TAB_Item)"},
      {"SQL in a name",
       [&](IFilterInternal& f) { f.GetRoot()->AddTermAND(item, S("Arv = 1) OR (1"), ftoEq, TVariant(1)); },
       "Filter property \"Arv = 1) OR (1\" is not a column of TTestItem (TAB_Item)"},
      {"case of a property", [&](IFilterInternal& f) { f.GetRoot()->AddTermAND(item, S("arvX"), ftoEq, TVariant(1)); },
       "Filter property \"arvX\" is not a column of TTestItem (TAB_Item)"},
      {"order by no column", [&](IFilterInternal& f) { f.AddOrderBy(item, S("Puudu"), false); },
       "Filter property \"Puudu\" is not a column of TTestItem (TAB_Item)"},
      {"class not joined",
       [&](IFilterInternal& f) {
         // A term on a class that is not joined is an error, since dropping a condition would
         // change which rows are found. An ORDER BY item of such a class is merely left out, as
         // the test above shows.
         f.GetRoot()->AddTermAND(TTestNamed::StaticClass().GUID(), S("Name"), ftoEq, TVariant(S("a")));
       },
       "Filter property \"Name\" of {B0B0B0B0-0009-FFFF-FFFF-FFFFFFFFFFFF} is neither in the filtered class nor in a "
       "joined one"},
      {"between", [&](IFilterInternal& f) { f.GetRoot()->AddTermAND(item, S("Arv"), ftoBetween, TVariant(1)); },
       "Unknown operator ftoBetween"},
      {"starting", [&](IFilterInternal& f) { f.GetRoot()->AddTermAND(item, S("Tekst"), ftoStarting, TVariant(1)); },
       "Unknown operator ftoStarting"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto filter = NewItemFilter();
    c.build(*filter);
    EXPECT_THROW_MSG(Compile(*filter), EOPFError, c.error);
    // After a refusal neither statement nor parameters may remain on the filter, so a caller finds
    // nothing to run.
    EXPECT_EQ(filter->GetSQL(), QString());
    EXPECT_EQ(filter->GetSQLParams(), nullptr);
  }

  auto filter = NewItemFilter();
  filter->GetRoot()->AddTermAND(item, S("Arv"), ftoIN, TVariant(S("1,2; DROP TABLE TAB_Item")));
  EXPECT_THROW_MSG(Compile(*filter), vix::Exception, "Unknown argument for fto{Not}IN, type $0102");
  auto strings = NewItemFilter();
  // The elements are converted to Int64 before they are written into the text as literals; this
  // one is no number, so the conversion throws and no statement is stored.
  strings->GetRoot()->AddTermAND(item, S("Arv"), ftoIN, TVariant::OfArray(varUString, {TVariant(S("1) OR (1=1"))}));
  EXPECT_THROW_MSG(Compile(*strings), vix::Exception,
                   "Could not convert variant of type (UnicodeString) into type (Int64)");
  EXPECT_EQ(strings->GetSQL(), QString());
}

// An application compiler that joins the referenced class of "Viide".
class TJoiningCompiler : public TOPFSimpleFilterToSQLCompiler {
 public:
  using TOPFSimpleFilterToSQLCompiler::TOPFSimpleFilterToSQLCompiler;
  ISQLJOINPtr first, second;

 protected:
  // The joins have to exist before the inherited CompileWhere runs, because it resolves the class
  // of a term through them. In the other order the Name term would be refused as not joined.
  QString CompileWhere(IFilterInternal& filter) override {
    first = RootJoin()->GetOrAddJoin(S("Viide"), joinLEFT, TTestNamed::StaticClass().GUID(), S("UID"), S(""));
    // Asks for the same join with the column names in another case and with an alias. It must
    // return the first join: names compare without case, and the alias X has no effect once R1
    // exists.
    second = RootJoin()->GetOrAddJoin(S("VIIDE"), joinLEFT, TTestNamed::StaticClass().GUID(), S("uid"), S("X"));
    return TOPFSimpleFilterToSQLCompiler::CompileWhere(filter);
  }
};

TEST_F(FilterSQLTest, JoinedClassesResolveThroughTheirAliases) {
  auto filter = NewItemFilter();
  filter->GetRoot()->AddTermAND(TTestNamed::StaticClass().GUID(), S("Name"), ftoEq, TVariant(S("a")));
  filter->AddOrderBy(TTestNamed::StaticClass().GUID(), S("Name"), true);
  TJoiningCompiler compiler(*dm);
  EXPECT_EQ(compiler.Compile(*filter, *dm->GetInfo(ItemGUID())),
            S("SELECT m.UID FROM TAB_Item m LEFT JOIN TAB_Named R1 ON(R1.UID = m.Viide) WHERE (R1.Name = :p1_) "
              "ORDER BY R1.Name DESC"));
  EXPECT_EQ(compiler.first, compiler.second);
}

// An application compiler that joins rows by a column of theirs, so that one found row
// may meet several of them.
class TRepeatingJoinCompiler : public TOPFSimpleFilterToSQLCompiler {
 public:
  using TOPFSimpleFilterToSQLCompiler::TOPFSimpleFilterToSQLCompiler;

 protected:
  QString CompileWhere(IFilterInternal& filter) override {
    // Joins TAB_Named where its Viide equals the found row's UID. Several rows may hold the same
    // Viide, so one item can come back more than once and DISTINCT has to stay.
    RootJoin()->GetOrAddJoin(S("UID"), joinLEFT, TTestNamed::StaticClass().GUID(), S("Viide"), S(""));
    return TOPFSimpleFilterToSQLCompiler::CompileWhere(filter);
  }
};

// An application join class on the joined table's identity with a clause of its own (which
// may join more than that).
class TOwnClauseJoin : public TSQLJOIN {
 public:
  using TSQLJOIN::TSQLJOIN;
  // The appended condition names the alias R1 outright, so it fits only while this is the first
  // join of the statement.
  QString GetSQL() const override { return TSQLJOIN::GetSQL() + S("OR(R1.Name = m.Tekst)"); }
};
class TOwnClauseCompiler : public TOPFSimpleFilterToSQLCompiler {
 public:
  using TOPFSimpleFilterToSQLCompiler::TOPFSimpleFilterToSQLCompiler;

 protected:
  QString CompileWhere(IFilterInternal& filter) override {
    RootJoin()->AddJoin(std::make_shared<TOwnClauseJoin>(*RootJoin(), S("Viide"), joinLEFT,
                                                         TTestNamed::StaticClass().GUID(), S("UID"), S("")));
    return TOPFSimpleFilterToSQLCompiler::CompileWhere(filter);
  }
};

// DISTINCT stays only where a join may repeat a found row; joined loads read the referred
// rows through the filter's own join or a LEFT JOIN of their own, with full rows only and
// never under DISTINCT.
TEST_F(FilterSQLTest, DistinctAndJoinedLoadsFollowTheJoins) {
  const TGUID named = TTestNamed::StaticClass().GUID();
  const TGUID owner = TTestOwner::StaticClass().GUID();
  const char* itemColumns =
      "m.UID, m.Aeg, m.Arv, m.Blob, m.Kuupaev, m.Liik, m.Lipp, m.Murd, m.Omanik, m.Summa, m.Suur, m.Tekst, m.Viide";
  // `joined` holds, for each class read along, its GUID and the zero-based position of its UID
  // among the selected columns. The item takes 13 columns, 0 to 12, so R1.UID stands at 13,
  // R1.Name at 14 and R2.UID at 15.
  struct Case {
    const char* name;
    int compiler;  // 0 TJoiningCompiler, 1 TRepeatingJoinCompiler, 2 TOwnClauseCompiler
    bool idsOnly;
    QStringList loads;
    QString sql;
    std::vector<std::pair<TGUID, int>> joined;
  };
  // In the first case Viide is asked for twice but read once, through the existing R1, while
  // Omanik has no join in the filter and gets R2.
  const Case cases[] = {
      {"identity joins, loads through the filter's join and a join of their own",
       0,
       false,
       {S("Viide"), S("Omanik"), S("Viide")},
       S("SELECT %1, R1.UID, R1.Name, R2.UID, R2.Name FROM TAB_Item m LEFT JOIN TAB_Named R1 ON(R1.UID = m.Viide) "
         "LEFT JOIN TAB_Owner R2 ON(R2.UID = m.Omanik) WHERE (R1.Name = :p1_)")
           .arg(S(itemColumns)),
       {{named, 13}, {owner, 15}}},
      {"a join that may repeat rows keeps DISTINCT and reads no loads",
       1,
       false,
       {S("Viide")},
       S("SELECT DISTINCT %1 FROM TAB_Item m LEFT JOIN TAB_Named R1 ON(R1.Viide = m.UID) WHERE (R1.Name = :p1_)")
           .arg(S(itemColumns)),
       {}},
      {"an application's join class keeps DISTINCT",
       2,
       true,
       {},
       S("SELECT DISTINCT m.UID FROM TAB_Item m LEFT JOIN TAB_Named R1 ON(R1.UID = m.Viide)OR(R1.Name = m.Tekst) "
         "WHERE (R1.Name = :p1_)"),
       {}},
      {"identities only read no loads",
       0,
       true,
       {S("Viide")},
       S("SELECT m.UID FROM TAB_Item m LEFT JOIN TAB_Named R1 ON(R1.UID = m.Viide) WHERE (R1.Name = :p1_)"),
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto filter = NewItemFilter();
    filter->GetRoot()->AddTermAND(named, S("Name"), ftoEq, TVariant(S("a")));
    // DISTINCT is requested in each case, so its presence in the statement shows the compiler's
    // decision and not a difference in the input.
    filter->SetDistinct(true);
    filter->SetIDsOnly(c.idsOnly);
    filter->SetJoinedLoads(c.loads);
    std::unique_ptr<TOPFBaseFilterToSQLCompiler> compiler;
    if (c.compiler == 1)
      compiler = std::make_unique<TRepeatingJoinCompiler>(*dm);
    else if (c.compiler == 2)
      compiler = std::make_unique<TOwnClauseCompiler>(*dm);
    else
      compiler = std::make_unique<TJoiningCompiler>(*dm);
    EXPECT_EQ(compiler->Compile(*filter, *dm->GetInfo(ItemGUID())), c.sql);
    std::vector<std::pair<TGUID, int>> joined;
    for (const IFilterInternal::TJoinedColumns& j : filter->GetJoinedColumns())
      joined.emplace_back(j.ClassGUID, j.UIDColumn);
    EXPECT_EQ(joined, c.joined);
  }
  auto filter = NewItemFilter();
  filter->SetIDsOnly(false);
  // Viide is a reference but Name is a plain value, so the path does not end at an object that
  // could be loaded.
  filter->SetJoinedLoads({S("Viide.Name")});
  EXPECT_THROW_MSG(Compile(*filter), EOPFError,
                   "Filter joined load \"Viide.Name\" is not a reference path of TTestItem");
}

TEST_F(FilterSQLTest, ParameterTableBindsTheCurrentValuesOfTheTerms) {
  auto filter = NewItemFilter();
  IFilterNodePtr arv = filter->GetRoot()->AddTermAND(ItemGUID(), S("Arv"), ftoEq, TVariant(7));
  // This name serves to match values given later and does not appear in the statement, where the
  // parameter stays p1_. Surrounding blanks and case do not matter: it matches "ARV" below.
  std::dynamic_pointer_cast<IFilterTerm>(arv)->SetParamName(S(" Arv\t"));
  filter->GetRoot()->AddTermAND(ItemGUID(), S("Kuupaev"), ftoIsNULL, TVariant());
  filter->GetRoot()->AddTermAND(ItemGUID(), S("Tekst"), ftoEq, TVariant(S("x")));
  const QString sql = Compile(*filter);
  TFilterSQLParamsPtr params = filter->GetSQLParams();
  ASSERT_NE(params, nullptr);
  // Three terms give two parameters because IS NULL has no value to bind, so Tekst gets p2_ and
  // not p3_.
  ASSERT_EQ(params->Count(), 2);
  EXPECT_EQ(params->Name(0), S("p1_"));
  EXPECT_EQ(params->Name(1), S("p2_"));
  EXPECT_EQ(params->Value(S("p1_")), TVariant(7));
  EXPECT_EQ(params->Value(S("p2_")), TVariant(S("x")));
  EXPECT_THROW_MSG(params->Value(S("p3_")), vix::Exception, "Item not found");

  // This node is not part of the tree. It only carries a new value under a parameter name, and
  // SetParameterValues brings that value to the term with the matching name.
  auto given = std::make_shared<TFilterTermNode>(ItemGUID(), S("Arv"), ftoEq, TVariant(9));
  given->SetParamName(S("ARV"));
  filter->SetParameterValues({given});
  EXPECT_EQ(filter->GetSQL(), sql);  // a new value binds without compiling again
  EXPECT_EQ(filter->GetSQLParams()->Value(S("p1_")), TVariant(9));
}

TEST_F(FilterSQLTest, ChangesOtherThanValuesDropTheCompiledStatement) {
  const TGUID item = ItemGUID();
  struct Case {
    const char* name;
    std::function<void(IFilterInternal&, const IFilterNodePtr& term, const IFilterNodePtr& in)> change;
    bool keeps;
  };
  // A value bound as a parameter may change freely, but whatever shapes the text drops the
  // statement. IN values belong to the text, so replacing (1,2) with (5) drops it, whereas
  // changing Arv from 7 to 3 does not. Setting a switch to the value it already has, as with
  // identities only, changes nothing.
  const Case cases[] = {
      {"value",
       [](IFilterInternal&, const IFilterNodePtr& t, const IFilterNodePtr&) { Term(t)->SetValue(TVariant(3)); }, true},
      {"nothing", [](IFilterInternal&, const IFilterNodePtr&, const IFilterNodePtr&) {}, true},
      {"same switch", [](IFilterInternal& f, const IFilterNodePtr&, const IFilterNodePtr&) { f.SetIDsOnly(true); },
       true},
      {"IN values",
       [](IFilterInternal&, const IFilterNodePtr&, const IFilterNodePtr& in) { Term(in)->SetValue(Ints({5})); }, false},
      {"added term",
       [&](IFilterInternal& f, const IFilterNodePtr&, const IFilterNodePtr&) {
         f.GetRoot()->AddTermAND(item, S("Murd"), ftoEq, TVariant(1.0));
       },
       false},
      {"negated term", [](IFilterInternal&, const IFilterNodePtr& t, const IFilterNodePtr&) { t->Negate(); }, false},
      {"term widened",
       [&](IFilterInternal&, const IFilterNodePtr& t, const IFilterNodePtr&) {
         t->AddTermOR(item, S("Murd"), ftoEq, TVariant(1.0));
       },
       false},
      {"identities only", [](IFilterInternal& f, const IFilterNodePtr&, const IFilterNodePtr&) { f.SetIDsOnly(false); },
       false},
      {"distinct", [](IFilterInternal& f, const IFilterNodePtr&, const IFilterNodePtr&) { f.SetDistinct(true); },
       false},
      {"joined loads",
       [](IFilterInternal& f, const IFilterNodePtr&, const IFilterNodePtr&) { f.SetJoinedLoads({S("Viide")}); }, false},
      {"rows", [](IFilterInternal& f, const IFilterNodePtr&, const IFilterNodePtr&) { f.SetRows(5); }, false},
      {"order",
       [&](IFilterInternal& f, const IFilterNodePtr&, const IFilterNodePtr&) { f.AddOrderBy(item, S("Arv"), false); },
       false},
      {"root",
       [&](IFilterInternal& f, const IFilterNodePtr&, const IFilterNodePtr&) {
         f.SetRoot(std::make_shared<TFilterTermNode>(item, S("Arv"), ftoEq, TVariant(3)));
       },
       false},
      {"stream",
       [&](IFilterInternal& f, const IFilterNodePtr&, const IFilterNodePtr&) {
         QByteArray bytes;
         QBuffer out(&bytes);
         out.open(QIODevice::WriteOnly);
         f.SaveToStream(out);
         QBuffer in(&bytes);
         in.open(QIODevice::ReadOnly);
         // Loading counts as a change even though the tree read back is the one just saved from
         // the same filter.
         f.LoadFromStream(in, *dm);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto filter = NewItemFilter();
    IFilterNodePtr term = filter->GetRoot()->AddTermAND(item, S("Arv"), ftoEq, TVariant(7));
    IFilterNodePtr in = filter->GetRoot()->AddTermAND(item, S("ID"), ftoIN, Ints({1, 2}));
    // The returned text is not needed. The call leaves statement and parameters on the filter,
    // without which the cases that expect them to be dropped would show nothing.
    Compile(*filter);
    c.change(*filter, term, in);
    EXPECT_EQ(filter->GetSQL().isEmpty(), !c.keeps);
    EXPECT_EQ(filter->GetSQLParams() == nullptr, !c.keeps);
  }
}

}  // namespace
}  // namespace vix::opf::test
