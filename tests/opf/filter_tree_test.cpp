/*
 * Exercises filter trees as objects: building and rewriting them, and the texts, parameters and
 * SQL made from them. Adding and negating change the node they are called on and move its old
 * content into a child where needed, so a pointer to a root or term stays usable and the tests
 * rely on that. The later tests run filters through the fixture's data manager and count
 * compilations, which separates changes of value from changes of structure.
 */
#include "filter_fixture.h"

namespace vix::opf::test {
namespace {

class FilterTreeTest : public FilterTest {
 protected:
  IFilterNodePtr ItemTerm(const char* prop, TFilterTermOperator op, const TVariant& value = TVariant(1)) {
    return std::make_shared<TFilterTermNode>(ItemGUID(), S(prop), op, value);
  }
  static TFilterTermOperator OperatorOf(const IFilterNodePtr& node) {
    return std::dynamic_pointer_cast<ISimpleFilterTerm>(node)->GetOperator();
  }
};

TEST_F(FilterTreeTest, AddingWrapsNodesInPlace) {
  auto filter = NewItemFilter();
  IFilterNodePtr root = filter->GetRoot();
  EXPECT_EQ(root->GetKind(), fnkRoot);
  // The first addition turns the empty root into an OR with one child; the second joins that OR,
  // because the operation is the same.
  root->AddOR(ItemTerm("Arv", ftoEq));
  EXPECT_EQ(root->GetKind(), fnkOR);
  EXPECT_EQ(root->GetCount(), 1);
  root->AddOR(ItemTerm("Murd", ftoEq));
  EXPECT_EQ(root->GetCount(), 2);
  root->AddAND(ItemTerm("Tekst", ftoEq));  // AND of a copy of the OR node and the term
  ASSERT_EQ(root->GetKind(), fnkAND);
  ASSERT_EQ(root->GetCount(), 2);
  EXPECT_EQ(root->GetChild(0)->GetKind(), fnkOR);
  EXPECT_EQ(root->GetChild(0)->GetCount(), 2);
  // The OR moved into a child while the root object stayed, so the filter needed no new root.
  EXPECT_EQ(filter->GetRoot(), root);

  IFilterNodePtr term = ItemTerm("Arv", ftoEq);
  EXPECT_THROW_MSG(term->AddAND(term), EOPFError, "A filter node cannot contain itself");
  // root is the parent of this OR node, so adding it here would close a cycle; the refusal covers
  // more than adding a node to itself.
  EXPECT_THROW_MSG(root->GetChild(0)->AddAND(root), EOPFError, "A filter node cannot contain itself");
  auto param = std::make_shared<TFilterTermNode>(fnkParam);
  EXPECT_THROW_MSG(param->AddAND(term), vix::Exception, "Unknown NodeKind: fnkParam");
  EXPECT_THROW_MSG(param->Negate(), vix::Exception, "Unknown NodeKind: fnkParam");
  EXPECT_THROW_MSG(param->Clone(), vix::Exception, "Ei oska kloonida");
}

TEST_F(FilterTreeTest, NegationTurnsOperatorsOrWrapsInNOT) {
  struct Case {
    TFilterTermOperator op, negated;
  };
  // Operators with a direct opposite are swapped and the node stays a term: Arv < 1 becomes Arv >=
  // 1. Ten rows form five two-way pairs; Starting and Containing are checked in one direction.
  const Case turned[] = {{ftoEq, ftoNotEq},
                         {ftoNotEq, ftoEq},
                         {ftoLT, ftoGTEq},
                         {ftoGTEq, ftoLT},
                         {ftoGT, ftoLTEq},
                         {ftoLTEq, ftoGT},
                         {ftoIsNULL, ftoNotNULL},
                         {ftoNotNULL, ftoIsNULL},
                         {ftoStarting, ftoNotStarting},
                         {ftoContaining, ftoNotContaining},
                         {ftoIN, ftoNotIN},
                         {ftoNotIN, ftoIN}};
  for (const Case& c : turned) {
    SCOPED_TRACE(FilterTermOperatorName(c.op).toStdString());
    IFilterNodePtr term = ItemTerm("Arv", c.op);
    term->Negate();
    EXPECT_EQ(term->GetKind(), fnkTerm);
    EXPECT_EQ(OperatorOf(term), c.negated);
  }
  // For these the term turns into a NOT whose child has the old operator. ftoNotBetween and
  // ftoNotLike are wrapped as well, not turned back into ftoBetween and ftoLike.
  for (TFilterTermOperator op : {ftoConst, ftoBetween, ftoNotBetween, ftoLike, ftoNotLike, ftoExists, ftoNotExists}) {
    SCOPED_TRACE(FilterTermOperatorName(op).toStdString());
    IFilterNodePtr term = ItemTerm("Arv", op);
    Term(term)->SetParamName(S("P"));
    term->Negate();
    ASSERT_EQ(term->GetKind(), fnkNOT);
    ASSERT_EQ(term->GetCount(), 1);
    EXPECT_EQ(OperatorOf(term->GetChild(0)), op);
    // The parameter name P does not go down to the child.
    EXPECT_EQ(Term(term->GetChild(0))->GetParamName(), QString());
    term->Negate();  // NOT of NOT: the child's kind again
    EXPECT_EQ(term->GetKind(), fnkTerm);
    EXPECT_EQ(term->GetCount(), 0);
  }

  auto filter = NewItemFilter();
  // An empty root has no condition to negate, so the call raises instead of making a NOT without a
  // child.
  EXPECT_THROW_MSG(filter->GetRoot()->Negate(), vix::Exception, "Can't apply NOT operation to empty root node");
  filter->GetRoot()->AddTermAND(ItemGUID(), S("Arv"), ftoEq, TVariant(1));
  filter->GetRoot()->AddTermAND(ItemGUID(), S("Murd"), ftoEq, TVariant(1));
  // AND(Arv, Murd) becomes NOT(AND(Arv, Murd)), and the next addition makes the root
  // AND(NOT(AND(Arv, Murd)), Tekst), which explains the nested brackets in the SQL.
  filter->GetRoot()->Negate();
  EXPECT_EQ(filter->GetRoot()->GetKind(), fnkNOT);
  filter->GetRoot()->AddAND(ItemTerm("Tekst", ftoEq));  // a NOT node of the tree can be copied
  EXPECT_EQ(Compile(*filter),
            S("SELECT m.UID FROM TAB_Item m WHERE (NOT((m.Arv = :p1_)AND(m.Murd = :p2_)))AND(m.Tekst = :p3_)"));
  // An AND node of the tree's node class negates as a node, not by its (unused) operator.
  IFilterNodePtr inner = filter->GetRoot()->GetChild(0)->GetChild(0);
  ASSERT_NE(std::dynamic_pointer_cast<TFilterTermNode>(inner), nullptr);
  inner->Negate();
  EXPECT_EQ(inner->GetKind(), fnkNOT);
  EXPECT_EQ(inner->GetChild(0)->GetKind(), fnkAND);
}

TEST_F(FilterTreeTest, TextsOfFiltersAndNodes) {
  auto filter = NewItemFilter();
  // This must come before the first GetRoot call. Until then the filter has no root and its text
  // says there is no filter; GetRoot creates an empty root, and the text then says there are no
  // conditions.
  EXPECT_EQ(filter->GetText(nullptr), S("<filter puudub>"));
  // A root without conditions reads in words, never as its class and kind.
  filter->GetRoot();
  EXPECT_EQ(filter->GetText(nullptr), S("<tingimusi ei ole>"));
  EXPECT_EQ(filter->GetRoot()->GetNodeText(), S("<tingimusi ei ole>"));
  EXPECT_EQ(filter->GetRoot()->GetDisplayText(nullptr), S("<tingimusi ei ole>"));
  filter->GetRoot()->AddTermAND(ItemGUID(), S("Arv"), ftoEq, TVariant(1));
  auto b = filter->GetRoot()->AddTermAND(ItemGUID(), S("Tekst"), ftoLike, TVariant(S("a%")));
  // ftoLike has no opposite, so b becomes a NOT node with the term as its child; b itself remains
  // the root's second child.
  b->Negate();
  Term(filter->GetRoot()->GetChild(0))->SetParamName(S("Arv"));
  const QString a = S("TFilterTermNode: fnkTerm ({B0B0B0B0-000B-FFFF-FFFF-FFFFFFFFFFFF}.Arv ftoEq 1) AS 'Arv'");
  // A negation reads with the condition it negates.
  const QString notB =
      S("ei ole täidetud tingimus \"TFilterTermNode: fnkTerm ({B0B0B0B0-000B-FFFF-FFFF-FFFFFFFFFFFF}"
        ".Tekst ftoLike \"a%\")\"");
  EXPECT_EQ(filter->GetText(nullptr), S("(") + a + S(") JA (") + notB + S(")"));
  EXPECT_EQ(filter->GetRoot()->GetChild(1)->GetNodeText(), notB);
  EXPECT_EQ(filter->GetRoot()->GetDisplayText(nullptr), S("(") + a + S(") JA (") + notB + S(")"));
  // GetNodeText describes the one node, here that all conditions are met, while GetDisplayText
  // above spells out the children. After AddOR the root is an OR with the old AND as its first
  // child, and its text changes to at least one condition.
  EXPECT_EQ(filter->GetRoot()->GetNodeText(), S("on täidetud kõik tingimused"));
  filter->GetRoot()->AddOR(ItemTerm("Murd", ftoIsNULL, TVariant::Null()));
  EXPECT_EQ(filter->GetRoot()->GetNodeText(), S("on täidetud vähemalt üks tingimus"));
  // For a term the node text is class and kind alone; the debug text adds the condition.
  EXPECT_EQ(filter->GetRoot()->GetChild(1)->GetNodeText(), S("TFilterTermNode: fnkTerm"));
  EXPECT_EQ(filter->GetRoot()->GetChild(1)->GetDebugText(),
            S("TFilterTermNode: fnkTerm ({B0B0B0B0-000B-FFFF-FFFF-FFFFFFFFFFFF}.Murd ftoIsNULL NULL)"));
  EXPECT_EQ(TFilterRootNode({}).GetDebugText(), S("TFilterRootNode: fnkRoot ; Operands[0]"));

  // A tree no save writes (an operand of a kind no tree holds): the nodes' own texts give the
  // debug text and never raise; the filter's text refuses it.
  auto odd = std::make_shared<TFilterTermNode>(fnkNOT);
  odd->SetChildren({std::make_shared<TFilterTermNode>(fnkParam)});
  EXPECT_EQ(odd->GetNodeText(), odd->GetDebugText());
  EXPECT_EQ(odd->GetDisplayText(nullptr), odd->GetDebugText());
  filter->SetRoot(odd);
  EXPECT_THROW_MSG(filter->GetText(nullptr), EOPFError, "Unknown Node fnkParam");
}

// Terms share a parameter when the name, compared with case, and the value kind both agree. Four
// named terms give three parameters: Kuupaev as date with two terms, kuupaev as date, and Kuupaev
// as number. The unnamed term is left out of GetTerms.
TEST_F(FilterTreeTest, ParametersGroupTermsByNameAndValueKind) {
  auto filter = NewItemFilter();
  auto named = [&](const char* prop, const char* param, const TVariant& value) {
    Term(filter->GetRoot()->AddTermAND(ItemGUID(), S(prop), ftoEq, value))->SetParamName(S(param));
  };
  named("Kuupaev", "Kuupaev", TVariant::OfDate(45000));
  filter->GetRoot()->AddTermAND(ItemGUID(), S("Arv"), ftoEq, TVariant(1));  // no parameter
  named("Aeg", "Kuupaev", TVariant::OfDate(45001));
  named("Tekst", "kuupaev", TVariant::OfDate(45002));
  named("Arv", "Kuupaev", TVariant(5));  // another value kind

  EXPECT_EQ(filter->GetTerms().size(), 4u);
  TFilterParameterList parameters = filter->GetParameters();
  ASSERT_EQ(parameters.size(), 3u);
  EXPECT_EQ(parameters[0]->Terms().size(), 2u);
  EXPECT_EQ(parameters[0]->GetName(), S("Kuupaev"));
  EXPECT_EQ(parameters[0]->GetValueKind(), fvkDate);
  EXPECT_EQ(parameters[1]->GetName(), S("kuupaev"));
  EXPECT_EQ(parameters[2]->GetValueKind(), fvkNumber);

  auto entered = std::make_shared<TFilterTermNode>(ItemGUID(), S("X"), ftoEq, TVariant::OfDate(46000));
  entered->SetParamName(S("KUUPÄEV"));
  // Unlike the grouping, this lookup ignores case, but it does tell Ä from A: KUUPÄEV finds
  // nothing, while KUUPAEV reaches both Kuupaev and kuupaev. The value kind must agree too, so the
  // three date terms take 46000 and the number keeps 5.
  filter->SetParameterValues({entered});  // no term of that name
  EXPECT_EQ(parameters[0]->GetValue(), TVariant::OfDate(45000));
  entered->SetParamName(S("KUUPAEV"));
  filter->SetParameterValues({entered});
  for (const IFilterTermPtr& t : filter->GetTerms())
    EXPECT_EQ(t->GetValue(), t->GetValueKind() == fvkDate ? TVariant::OfDate(46000) : TVariant(5));
  // A parameter writes through to its terms. The number term is at index 3 because the unnamed one
  // does not count.
  parameters[2]->SetValue(TVariant(8));
  EXPECT_EQ(filter->GetTerms()[3]->GetValue(), TVariant(8));
}

TEST_F(FilterTreeTest, RangeBuildersRefuseMissingDates) {
  // The node serves as a factory whose results are put into other filters below. The shared
  // pointer keeps it alive after the temporary filter is gone.
  IFilterNodePtr root = NewItemFilter()->GetRoot();
  const TGUID c = ItemGUID();
  const QString from = S("Kuupaev"), until = S("Arv");
  EXPECT_THROW_MSG(root->NewValidOnDate(c, from, until, NoDate), vix::Exception, "Kuupaev peab olema maaratud");
  EXPECT_THROW_MSG(root->NewOpenValidOnDate(c, from, until, NoDate), vix::Exception, "Kuupaev peab olema maaratud");
  EXPECT_THROW_MSG(root->NewBoundInRange(c, from, until, 1, NoDate), vix::Exception,
                   "Nii alates kui kuni kuupaev peavad olema maaratud");
  // The start is required here, but the end may be missing, as the open overlap case below shows.
  EXPECT_THROW_MSG(root->NewRangeOverlap(c, from, until, NoDate, 5), vix::Exception,
                   "Alguskuupaev peab olema maaratud");

  struct Case {
    const char* name;
    IFilterNodePtr node;
    const char* where;
  };
  // In the overlap and open cases a NULL in the end column Arv counts as a range without an end,
  // hence the IS NULL branches. With no dates given, UID IS NOT NULL stands in place of the date
  // conditions and lets through any row with an identity. Statement texts are compared here, not
  // the dates bound to the parameters.
  const Case cases[] = {
      {"overlap", root->NewRangeOverlap(c, from, until, 10, 20),
       "((m.Kuupaev >= :p1_)AND(m.Kuupaev <= :p2_))OR((m.Kuupaev <= :p3_)AND((m.Arv >= :p4_)OR(m.Arv IS NULL)))"},
      {"open overlap", root->NewRangeOverlap(c, from, until, 10, NoDate), "(m.Arv IS NULL)OR(m.Arv >= :p1_)"},
      {"bound", root->NewBoundInRange(c, from, until, 10, 20),
       "((m.Arv >= :p1_)AND(m.Arv <= :p2_))OR((m.Kuupaev >= :p3_)AND(m.Kuupaev <= :p4_))"},
      {"open valid", root->NewOpenValidOnDate(c, from, until, 10),
       "((m.Arv IS NULL)OR(m.Arv >= :p1_))AND((m.Kuupaev IS NULL)OR(m.Kuupaev <= :p2_))"},
      {"no dates", root->NewOpenRangeOverlap(c, from, until, NoDate, NoDate),
       "((m.Kuupaev IS NULL)AND(m.Arv IS NULL))OR(m.UID IS NOT NULL)"},
      {"both dates", root->NewOpenRangeOverlap(c, from, until, 10, 20),
       "((m.Kuupaev IS NULL)AND(m.Arv IS NULL))OR(((m.Arv IS NULL)OR(m.Arv >= :p1_))AND((m.Kuupaev IS "
       "NULL)OR(m.Kuupaev "
       "<= :p2_)))"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto filter = NewItemFilter();
    filter->SetRoot(k.node);
    EXPECT_EQ(Compile(*filter), S("SELECT m.UID FROM TAB_Item m WHERE ") + S(k.where));
  }
}

TEST_F(FilterTreeTest, RunsThroughTheDataManagerAndRecompilesAfterChanges) {
  for (int arv : {1, 2, 3, 4, 5}) AddItem(0, arv);
  auto filter = NewItemFilter();
  auto term = filter->GetRoot()->AddTermAND(ItemGUID(), S("Arv"), ftoGTEq, TVariant(3));
  Term(term)->SetParamName(S("Alates"));
  filter->AddOrderBy(ItemGUID(), S("Arv"), true);
  auto arvs = [&] {
    QList<int> out;
    IAnyBOList found = filter->Execute();
    for (int i = 0; i < found->GetCount(); ++i) out << found->ItemAs<TTestItem>(i)->Arv();
    return out;
  };
  EXPECT_EQ(arvs(), QList<int>({5, 4, 3}));
  EXPECT_EQ(db.compiles, 1);
  EXPECT_EQ(db.lastSQL, S("SELECT m.UID FROM TAB_Item m WHERE (m.Arv >= :p1_) ORDER BY m.Arv DESC"));

  filter->GetParameters()[0]->SetValue(TVariant(4));  // a new value: same statement
  EXPECT_EQ(arvs(), QList<int>({5, 4}));
  EXPECT_EQ(db.compiles, 1);

  // A new node changes the statement, so the next Execute compiles again. The array goes into the
  // SQL as literals, and excluding identity 5 takes the item with Arv 5 out of the result.
  filter->GetRoot()->AddTermAND(ItemGUID(), S("ID"), ftoNotIN, Ints({5}));
  EXPECT_EQ(arvs(), QList<int>({4}));
  EXPECT_EQ(db.compiles, 2);
  EXPECT_EQ(db.lastSQL,
            S("SELECT m.UID FROM TAB_Item m WHERE (m.Arv >= :p1_)AND(m.UID NOT IN(5)) ORDER BY m.Arv DESC"));

  // term still points into the tree, so >= becomes < with the value 4 kept. Arv 3, 2 and 1 match,
  // and ROWS 1 leaves 3 because the order is descending. The two changes cost one compilation,
  // since compiling waits for Execute.
  term->Negate();
  filter->SetRows(1);
  EXPECT_EQ(arvs(), QList<int>({3}));
  EXPECT_EQ(db.compiles, 3);
  EXPECT_EQ(db.lastSQL,
            S("SELECT m.UID FROM TAB_Item m WHERE (m.Arv < :p1_)AND(m.UID NOT IN(5)) ORDER BY m.Arv DESC ROWS 1"));

  auto typed = std::make_shared<TBaseFilter<TTestItem>>(dm);
  typed->GetRoot()->AddTermAND(ItemGUID(), S("Arv"), ftoEq, TVariant(2));
  IBOList<TTestItem> two = typed->ExecuteTyped();
  ASSERT_EQ(two->GetCount(), 1);
  EXPECT_EQ(two->GetItem(0)->Arv(), 2);
}

TEST_F(FilterTreeTest, FactoriesByClassId) {
  // The qualified call goes straight to the base class's version, past an override, and shows the
  // error for a class without a registered filter factory.
  EXPECT_THROW_MSG(dm->TOPFBaseDataManager::CreateFilterFor(ItemGUID()), EOPFError,
                   "Puudub filter factory: BOClass {B0B0B0B0-000B-FFFF-FFFF-FFFFFFFFFFFF}");
  dm->FilterFactories().RegisterFilterClass<TTestItem>();
  IFilterPtr filter = dm->CreateFilterFor(ItemGUID());
  EXPECT_NE(std::dynamic_pointer_cast<TBaseFilter<TTestItem>>(filter), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<TOPFSimpleFilterToSQLCompiler>(dm->CreateSQLCompiler(ItemGUID())), nullptr);
  int made = 0;
  dm->FilterFactories().RegisterCompiler(11, [&](IOPFBOManagerService& s) -> IFilterSQLCompilerPtr {
    ++made;
    return std::make_shared<TOPFSimpleFilterToSQLCompiler>(s);
  });
  // A registered compiler is used for its own class: the call for class 11 raises the counter, the
  // one for TTestNamed does not.
  dm->CreateSQLCompiler(ItemGUID());
  dm->CreateSQLCompiler(TTestNamed::StaticClass().GUID());
  EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace vix::opf::test
