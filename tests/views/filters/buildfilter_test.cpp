// The condition dialog's and the compound condition's rules without their windows: the
// cascade of main object, property and operator with the editor each condition takes, the
// values as the filter stream stores them, the OK rules, and the expression listed and
// built (nested replacements kept, copies never shared); a filter of every value kind and a
// hand-written stream loaded back; the user filter run on a real database.
#include "views/filters/buildfilter.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include "lib/varvalue.h"
#include "model/bocalcvar.h"
#include "model/boisik.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/tootajatefilter.h"
#include "opf/dm.h"
#include "opf/filternode.h"
#include "support/expect_throw.h"
#include "support/shorthand.h"
#include "views/filters/filtertingimus.h"
#include "views/filters/personsfixture.h"

namespace qor {
namespace {

using namespace vix::opf;
using E = TFilterValueEditor;

// Every property the vocabulary gives a main object.
void AllProps(TFilterMainObject mo, TFilterObjProperties& props) { props = FilterMainObjectProperties(mo); }
// The mask has one bit per main object, set as 1u << fmo value. 0x1FE sets bits 1 to 8 and leaves
// bit 0 clear.
void AllObjects(TFilterMainObjects& objects) { objects = 0x1FE; }

// Keeps the first half of each pair, the caption shown to the user, and drops the second, so
// expected lists can be written as plain text.
QStringList Captions(const TFilterStrings& strings) {
  QStringList list;
  for (const auto& s : strings) list << s.first;
  return list;
}

// Walks the cascade in the order the dialog does: objects offered, main object, property,
// operator. With op left at -1 the last step is skipped, and the operator stays as the cascade
// itself left it.
TFiltriTingimusModel Chosen(int mo, int prop, int op = -1) {
  TFiltriTingimusModel m;
  m.Init(AllObjects);
  m.ChooseMainObject(mo, AllProps);
  m.ChooseProperty(prop);
  if (op >= 0) m.ChooseOperator(op);
  return m;
}

// The comparison operators in the order they are offered. The order matters, because the lists are
// compared item by item. Properties that also take null or text tests append theirs behind these
// six, as fopKuni does below.
const QStringList kSix{"on",    "on väiksem kui", "on suurem kui", "on väiksem või võrdne", "on suurem või võrdne",
                       "ei ole"};

// One path through the cascade and what it must offer. An empty operators list means the captions
// are not compared for that row, and valueClass is -1 where the property's value is not an object.
struct CascadeCase {
  int mo, prop;
  QStringList operators;
  int op;  // chosen next
  E editor;
  int valueClass;
};

TEST(FilterCondition, CascadeOffersTheOperatorsAndEditorOfEachCondition) {
  // Several rows repeat a property under another main object, because the answer depends on both.
  // fopAlates takes a date for fmoTooleping but a day combo for fmoGrVahetus, and fopTasuliik
  // refers to class 6 for fmoGrToo but 28 for fmoLisatasu. The class also stays when the operator
  // needs no value: fopAllyksus with ftoLike has no editor and still reports 5.
  const CascadeCase cases[] = {
      {fmoLepLisa,
       fopAllyksus,
       {"on", "ei ole", "on määramata", "ei ole määramata", "kuulub struktuuri", "ei kuulu struktuuri"},
       ftoContaining,
       E::Reference,
       5},
      {fmoGrToo,
       fopAllyksus,
       {"on", "ei ole", "on määramata", "ei ole määramata", "kuulub struktuuri", "ei kuulu struktuuri",
        "on sama mis töölepingulisas", "ei ole sama mis töölepingulisas"},
       ftoLike,
       E::None,
       5},
      {fmoLepLisa, fopKuni, kSix + QStringList{"on määramata", "ei ole määramata"}, ftoIsNULL, E::None, -1},
      {fmoLepLisa, fopKuni, {}, ftoLT, E::Date, -1},
      {fmoTooleping, fopAlates, kSix, ftoEq, E::Date, -1},
      {fmoGrVahetus, fopAlates, {"on", "ei ole"}, ftoNotEq, E::DayCombo, -1},
      {fmoIsik, fopNimi_1, kSix + QStringList{"algab", "ei alga", "sisaldab", "ei sisalda"}, ftoStarting, E::Text, -1},
      {fmoLepLisa, fopKoormus, kSix, ftoGT, E::KoormusSpin, -1},
      {fmoLepLisa, fopNormPH, kSix, ftoLTEq, E::Duration, -1},
      {fmoLepLisa, fopYleHPerLen, kSix, ftoEq, E::PeriodSpin, -1},
      {fmoGrToo, fopTooliigiKlass, {"on", "ei ole"}, ftoEq, E::KindCombo, -1},
      {fmoGrToo, fopAnnabTooH, {"jah", "ei"}, ftoEq, E::None, -1},
      {fmoTooleping,
       fopPlaan,
       {"ei erine graafikust", "erineb graafikust", "ei ole kinnitatud", "on kinnitatud"},
       ftoEq,
       E::None,
       -1},
      {fmoGrToo,
       fopTooliik,
       {"on", "ei ole", "on üks järgnevatest", "ei ole üks järgnevatest"},
       ftoIN,
       E::Reference,
       7},
      {fmoGrToo,
       fopAnalyytika,
       {"on määramata", "ei ole määramata", "sisaldab", "ei sisalda", "klass on", "klass ei ole"},
       ftoLike,
       E::Reference,
       31},
      {fmoGrToo, fopTasuliik, {}, ftoEq, E::Reference, 6},
      {fmoLisatasu, fopTasuliik, {}, ftoEq, E::Reference, 28},
      {fmoIsik, fopNimekiri, {"on", "ei ole"}, ftoIN, E::Reference, 0},
      {fmoLepLisa, fopPiirang, {}, ftoNotIN, E::Reference, 49},
      {fmoPaev, fopCalc, kSix, ftoGTEq, E::Sum, -1},
  };
  for (const CascadeCase& c : cases) {
    // Names the main object and property in a failure message, since all rows share the same
    // expectations.
    SCOPED_TRACE((FilterMainObjectName(c.mo) + u' ' + FilterObjPropertyName(c.prop)).toStdString());
    TFiltriTingimusModel m = Chosen(c.mo, c.prop, c.op);
    if (!c.operators.isEmpty()) {
      EXPECT_EQ(Captions(m.Operators()), c.operators);
    }
    EXPECT_EQ(m.Operator(), c.op);
    EXPECT_EQ(m.Editor(), c.editor);
    EXPECT_EQ(m.ValueClassId(), c.valueClass);
    // The calculation variable is shown for fopCalc and for no other property in the table.
    EXPECT_EQ(m.ShowsCalcVar(), c.prop == fopCalc);
  }
  // Composing a list takes both the right operator and the right property. fopTooliik composes one
  // with ftoIN but not with ftoEq, while fopNimekiri keeps a single reference even with ftoIN.
  EXPECT_TRUE(FilterValueComposesList(fopTooliik, ftoIN));
  EXPECT_FALSE(FilterValueComposesList(fopNimekiri, ftoIN));
  EXPECT_FALSE(FilterValueComposesList(fopTooliik, ftoEq));
}

// Covers what the model chooses on its own: a single offered item is taken at once, and a change
// of main object keeps the lower choices that are still on offer and clears the others.
TEST(FilterCondition, CascadeKeepsWhatIsStillOfferedAndChoosesASingleItemAtOnce) {
  TFiltriTingimusModel m;
  m.Init([](TFilterMainObjects& o) { o = 1u << fmoIsik; });
  EXPECT_EQ(Captions(m.MainObjects()), QStringList{"Isiku"});
  // The callback offers fopIsik alone, so the property is set without a call to ChooseProperty.
  // Its two operators leave a real choice, so the operator remains -1.
  m.ChooseMainObject(fmoIsik, [](TFilterMainObject, TFilterObjProperties& p) { p = 1u << fopIsik; });
  EXPECT_EQ(m.Property(), fopIsik);
  EXPECT_EQ(Captions(m.Operators()), (QStringList{"on", "ei ole"}));
  EXPECT_EQ(m.Operator(), -1);

  // Unset events offer nothing.
  TFiltriTingimusModel none;
  // Null callbacks are accepted in both steps and leave the lists empty instead of failing.
  none.Init(nullptr);
  EXPECT_TRUE(none.MainObjects().empty());
  none.ChooseMainObject(fmoIsik, nullptr);
  EXPECT_TRUE(none.Properties().empty());

  // "kood" and its operator stay from persons to annexes; "isik" is not offered there.
  TFiltriTingimusModel k = Chosen(fmoIsik, fopKood, ftoStarting);
  // The typed text is set before the main object changes, to show that a value survives when its
  // property and operator do.
  k.Value().Text = QStringLiteral("K-");
  k.ChooseMainObject(fmoLepLisa, AllProps);
  EXPECT_EQ(k.Property(), fopKood);
  EXPECT_EQ(k.Operator(), ftoStarting);
  EXPECT_EQ(k.Value().Text, QStringLiteral("K-"));
  // Here the property is not offered by the new main object, so the loss runs down the cascade: no
  // property, then no operators, then no editor.
  TFiltriTingimusModel p = Chosen(fmoIsik, fopIsik, ftoEq);
  p.ChooseMainObject(fmoLepLisa, AllProps);
  EXPECT_EQ(p.Property(), -1);
  EXPECT_TRUE(p.Operators().empty());
  EXPECT_EQ(p.Editor(), E::None);
}

// Fills the editor fields by hand, without the cascade, and checks the variant type and content
// that FilterConditionValue makes of them. The session supplies real objects, since the object and
// list cases are read back by caption.
TEST(FilterCondition, ValuesAreStoredAsTheFilterStreamHoldsThem) {
  test::PersonsSession s;
  auto var = GetBOOf<TBOCalcVar>(*s.dm, 1);
  auto base = GetBOOf<TBOCalcVar>(*s.dm, 3);
  auto kokk = GetBOOf<TBOAmet>(*s.dm, test::kKokk);
  auto positions = s.dm->CreateListFor(BOClassGUID(cid::IBOAmet));
  positions->AddBO(kokk);
  // The type is the expected variant type. varVariant marks the cases stored as an array, whose
  // items are joined with spaces for the comparison.
  struct ValueCase {
    const char* what;
    int mo, prop, op;
    std::function<void(TFilterConditionValue&)> fill;
    std::uint16_t type;
    QString text;  // the value's text (FilterValueText), or the array's items
  };
  // Combo indexes count from 0, but the stored numbers differ by property: holiday index 8 becomes
  // 9 and December's 11 becomes 12, while the absence index 8 stays 8. A duration is stored in
  // minutes, so 7:30 gives 7 * 60 + 30 = 450. A day left unfilled is stored as -693594, not as an
  // empty value, and a null test ignores the day it is given.
  const ValueCase cases[] = {
      {"text", fmoIsik, fopNimi_2, ftoEq, [](auto& v) { v.Text = QStringLiteral("Tamm"); }, varUString, "Tamm"},
      {"date", fmoTooleping, fopAlates, ftoLT, [](auto& v) { v.Day = 45823; }, varInteger, "45823"},
      {"empty date", fmoTooleping, fopKuni, ftoGT, [](auto&) {}, varInteger, "-693594"},
      {"public holiday", fmoGrItem, fopAlates, ftoEq, [](auto& v) { v.Index = 8; }, varInteger, "9"},
      {"December", fmoLepLisa, fopYleHPAlgKuu, ftoEq, [](auto& v) { v.Index = 11; }, varInteger, "12"},
      {"absence", fmoGrToo, fopTooliigiKlass, ftoEq, [](auto& v) { v.Index = 8; }, varInteger, "8"},
      {"load", fmoLepLisa, fopKoormus, ftoGT, [](auto& v) { v.Number = 0.625; }, varDouble, "0,625"},
      {"period", fmoLepLisa, fopYleHPerLen, ftoEq, [](auto& v) { v.Number = 3; }, varInteger, "3"},
      {"duration", fmoLepLisa, fopNormPH, ftoEq, [](auto& v) { v.Text = QStringLiteral("7:30"); }, varInteger, "450"},
      {"object", fmoLepLisa, fopAmet, ftoEq, [&](auto& v) { v.BO = kokk; }, varUnknown, "Kokk"},
      {"list", fmoLepLisa, fopAmet, ftoIN, [&](auto& v) { v.List = positions; }, varUnknown, "list Kokk"},
      {"yes", fmoGrToo, fopVotabNormH, ftoEq, [](auto&) {}, varNull, ""},
      {"null test", fmoLepLisa, fopKuni, ftoIsNULL, [](auto& v) { v.Day = 5; }, varEmpty, ""},
      {"empty sum", fmoPaev, fopCalc, ftoGT, [&](auto& v) { v.CalcVar1 = var; }, varEmpty, ""},
      {"percentage", fmoPaev, fopCalc, ftoGT,
       [&](auto& v) {
         // A percentage is stored as the marker 1, the amount, the variable and the base variable.
         // Currency counts in ten-thousandths, so 50 becomes 500000 and 12,5 becomes 125000.
         v.Text = QStringLiteral("50%");
         v.CalcVar1 = var;
         v.CalcVar2 = base;
       },
       vix::lib::varVariant, "1 Currency:500000 Töötunnid Kuu ületunnid"},
      {"decimal percentage", fmoPaev, fopCalc, ftoGT, [&](auto& v) { v.Text = QStringLiteral("12,5%"); },
       vix::lib::varVariant, "1 Currency:125000 - -"},
      {"sum duration", fmoPaev, fopCalc, ftoLT,
       [&](auto& v) {
         // A duration is stored as the marker 2, the minutes as Currency and the one variable,
         // without a base. 7:30 is 450 minutes, hence 4500000.
         v.Text = QStringLiteral("7:30");
         v.CalcVar1 = var;
       },
       vix::lib::varVariant, "2 Currency:4500000 Töötunnid"},
  };
  // Prints one array item by its type. An object slot without an object prints as a dash, which is
  // how the decimal percentage case shows that both of its places are kept though no variable was
  // chosen.
  auto itemText = [](const TVariant& v) -> QString {
    if (v.VarType() == varCurrency) return QStringLiteral("Currency:") + QString::number(v.ToCurrency().raw);
    if (v.VarType() == varUnknown) return v.ToBO() ? v.ToBO()->GetCaption() : QStringLiteral("-");
    return QString::number(v.ToInt64());
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.what);
    TFilterConditionValue value;
    c.fill(value);
    const TVariant v = FilterConditionValue(c.mo, c.prop, c.op, value);
    // Arrays are compared here and leave the loop early, because the code below reads a single
    // value.
    if (c.type == vix::lib::varVariant) {
      ASSERT_TRUE(v.IsArray());
      QStringList items;
      for (const TVariant& item : v.Items()) items << itemText(item);
      EXPECT_EQ(items.join(u' '), c.text);
      continue;
    }
    EXPECT_EQ(v.VarType(), c.type);
    // Stays empty for null and empty variants, whose expected text is empty too, so no number is
    // read from them. Doubles are printed with a point and changed to the comma used in the
    // expected texts.
    QString text;
    if (c.type == varUnknown)
      text = v.IsBOList() ? QStringLiteral("list ") + v.ToBOList()->GetCaptions(QStringLiteral(", "))
                          : v.ToBO()->GetCaption();
    else if (c.type == varUString)
      text = v.ToString();
    else if (c.type == varDouble)
      text = QString::number(v.ToDouble()).replace(u'.', u',');
    else if (!c.text.isEmpty())
      text = QString::number(v.ToInt64());
    EXPECT_EQ(text, c.text);
  }
  // The sum's variables: minutes and absence hours of the schedule only.
  const IAnyBOList vars = SumConditionCalcVars(*s.dm);
  EXPECT_TRUE(vars->Contains(var));
  EXPECT_FALSE(vars->Contains(base));  // monthly overtime

  EXPECT_THROW_MSG(FilterConditionValue(fmoIsik, fopUnknown, ftoEq, {}), vix::Exception,
                   "GetFilterValue(fopUnknown) not implemented");
  // A model on which nothing was chosen has no property, so asking it for a term fails just as the
  // direct call does. OKAllowed has to be checked before FilterTerm.
  TFiltriTingimusModel empty;
  EXPECT_THROW_MSG(empty.FilterTerm(QString()), vix::Exception, "GetFilterValue(fopUnknown) not implemented");
}

// Goes through the choices one at a time and asks OKAllowed after each, so that each missing part
// is seen to hold OK back by itself.
TEST(FilterCondition, OKNeedsAPropertyAnOperatorAndTheValueItTakes) {
  TFiltriTingimusModel m;
  m.Init(AllObjects);
  EXPECT_FALSE(m.OKAllowed());
  m.ChooseMainObject(fmoIsik, AllProps);
  EXPECT_FALSE(m.OKAllowed());
  m.ChooseProperty(fopNimi_1);
  EXPECT_FALSE(m.OKAllowed());
  m.ChooseOperator(ftoEq);
  EXPECT_FALSE(m.OKAllowed());
  m.Value().Text = QStringLiteral("Mari");
  EXPECT_TRUE(m.OKAllowed());
  m.ChooseOperator(ftoStarting);  // the same editor keeps the text
  EXPECT_TRUE(m.OKAllowed());

  // A yes or no property has no editor, so the operator completes the condition.
  TFiltriTingimusModel yes = Chosen(fmoGrToo, fopAnnabTooH, ftoEq);
  EXPECT_TRUE(yes.OKAllowed());
  // A reference needs an object with ftoEq. Changing to ftoIsNULL lifts that need, since a null
  // test takes no value.
  TFiltriTingimusModel ref = Chosen(fmoLepLisa, fopAmet, ftoEq);
  EXPECT_FALSE(ref.OKAllowed());
  ref.ChooseOperator(ftoIsNULL);
  EXPECT_TRUE(ref.OKAllowed());

  TFiltriTingimusModel sum = Chosen(fmoPaev, fopCalc, ftoGT);
  // A blank object made without a database is enough, because OKAllowed looks at whether something
  // was chosen. The same object stands for both variables here and later for a chosen reference.
  auto var = std::make_shared<TBOCalcVar>();
  sum.Value().CalcVar1 = var;
  // The text goes through SetSumText and not straight into the value, because the setter also
  // keeps the base variable in step with the text.
  sum.SetSumText(QStringLiteral("50%"));
  EXPECT_TRUE(sum.ShowsBaseVar());
  EXPECT_FALSE(sum.OKAllowed());
  sum.Value().CalcVar2 = var;
  EXPECT_TRUE(sum.OKAllowed());
  sum.SetSumText(QStringLiteral("50"));  // no longer a percentage: the base variable goes
  EXPECT_FALSE(sum.ShowsBaseVar());
  EXPECT_EQ(sum.Value().CalcVar2, nullptr);
  EXPECT_TRUE(sum.OKAllowed());
  // The earlier base variable does not come back with the percent sign, so OK waits until one is
  // chosen again.
  sum.SetSumText(QStringLiteral("5%"));
  EXPECT_FALSE(sum.OKAllowed());

  // A chosen object and a composed list replace each other; an empty list is no value.
  TFiltriTingimusModel amet = Chosen(fmoLepLisa, fopAmet, ftoEq);
  amet.SetReferenceList(TBOCalcVar::StaticClass().NewList());
  EXPECT_FALSE(amet.OKAllowed());
  amet.SetReferenceBO(var);
  EXPECT_TRUE(amet.OKAllowed());
  EXPECT_EQ(amet.Value().List, nullptr);
  amet.SetReferenceList(TBOCalcVar::StaticClass().NewList());
  EXPECT_EQ(amet.Value().BO, nullptr);
  EXPECT_FALSE(amet.OKAllowed());
}

// Amounts are raw Currency, in ten-thousandths: 0,05% gives 500. A number without a colon is read
// as hours, so 30 is 1800 minutes and 18000000 raw. Two decimals are accepted in a percentage but
// three are not, minutes must stay below 60, and a percent sign needs a number before it.
TEST(FilterCondition, SumTexts) {
  const std::pair<const char*, std::pair<int, std::int64_t>> cases[] = {
      {"", {TFilterSumText::Empty, 0}},
      {"50%", {TFilterSumText::Percent, 500000}},
      {"0,05%", {TFilterSumText::Percent, 500}},
      {"7:30", {TFilterSumText::Duration, 4500000}},
      {"30", {TFilterSumText::Duration, 18000000}},
      {"1,234%", {TFilterSumText::Invalid, 0}},
      {"7:60", {TFilterSumText::Invalid, 0}},
      {"%", {TFilterSumText::Invalid, 0}},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    const TFilterSumText sum = ParseFilterSumText(QString::fromUtf8(text));
    EXPECT_EQ(sum.kind, expected.first);
    EXPECT_EQ(sum.amount.raw, expected.second);
  }
  // The order is part of the stored format, since a condition holds the index plus one. The public
  // holiday stands at index 8 and is stored as 9.
  EXPECT_EQ(FilterDayComboItems(), (QStringList{"esmaspäev", "teisipäev", "kolmapäev", "neljapäev", "reede", "laupäev",
                                                "pühapäev", "püha eelne", "riigipüha"}));
  EXPECT_EQ(FilterMonthComboItems().first(), QStringLiteral("jaanuar"));
}

// -- the compound condition

IFilterNodePtr Term(const char* code) {
  // The terms differ only in their code, so the code alone identifies a node when the tree is
  // rendered.
  return std::make_shared<TTootajaFilterNode>(fmoIsik, TVariant(QString::fromUtf8(code)), ftoEq, fopKood);
}

// The tree as text: codes, "(a AND b)", "(a OR b)".
QString Render(const IFilterNodePtr& node) {
  // A missing expression gets a text of its own, so it can't be mistaken for a term with an empty
  // value.
  if (!node) return QStringLiteral("<none>");
  // Each group is put in brackets, even the outermost, so the text shows the nesting and not
  // merely the order of the terms.
  if (node->GetKind() == fnkAND || node->GetKind() == fnkOR) {
    QStringList parts;
    for (int i = 0; i < node->GetCount(); ++i) parts << Render(node->GetChild(i));
    return u'(' + parts.join(node->GetKind() == fnkAND ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + u')';
  }
  auto term = std::dynamic_pointer_cast<IFilterTerm>(node);
  // A kind that is neither a group nor a term is printed by its kind name, so an unexpected node
  // shows up in the comparison.
  return node->GetKind() == fnkTerm && term ? term->GetValue().ToString() : FilterNodeKindName(node->GetKind());
}

// Renders the top-level rows one by one. A nested group stays a single row, as in the dialog's
// list.
QStringList Rows(const TBuildFilterModel& m) {
  QStringList rows;
  for (const IFilterNodePtr& node : m.Items()) rows << Render(node);
  return rows;
}

// Checks the way from rows to one node and back. Without rows there is nothing to build and OK is
// refused.
TEST(CompoundCondition, ItemsJoinIntoOneNodeAndLoadBackWithTheirCombination) {
  TBuildFilterModel m;
  EXPECT_EQ(m.BuildExpression(), nullptr);
  EXPECT_FALSE(m.OKAllowed());
  for (const char* code : {"A", "B", "C"}) m.Add(Term(code));
  m.ItemOp = bfoAny;
  const IFilterNodePtr built = m.BuildExpression();
  EXPECT_EQ(Render(built), QStringLiteral("(A OR B OR C)"));
  EXPECT_EQ(Rows(m), (QStringList{"A", "B", "C"}));  // the items are not changed by the join

  TBuildFilterModel back;
  back.LoadExpression(built);
  EXPECT_EQ(Rows(back), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(back.ItemOp, bfoAny);
  // A lone term has no combination of its own, so it becomes one row and ItemOp goes back to
  // bfoAll, replacing the bfoAny left by the previous load.
  back.LoadExpression(Term("X"));
  EXPECT_EQ(Rows(back), QStringList{"X"});
  EXPECT_EQ(back.ItemOp, bfoAll);

  // An OR item joined by AND is wrapped, an AND item gains the next ones.
  TBuildFilterModel mixed;
  mixed.Add(built);
  mixed.Add(Term("D"));
  EXPECT_EQ(Render(mixed.BuildExpression()), QStringLiteral("((A OR B OR C) AND D)"));
  EXPECT_EQ(TBuildFilterModel::OtherItemOp(bfoAll), bfoAny);
  EXPECT_EQ(TBuildFilterModel::OtherItemOp(bfoAny), bfoAll);
  // -1 stands for no combination chosen, which holds OK back even though there are rows.
  mixed.ItemOp = -1;
  EXPECT_FALSE(mixed.OKAllowed());

  // Loading a node kind that can't be listed throws and leaves the model empty: the row X from the
  // load before is gone.
  auto param = std::make_shared<TTootajaFilterNode>(fnkParam);
  EXPECT_THROW_MSG(back.LoadExpression(param), vix::Exception, "Unknown node type: fnkParam");
  EXPECT_TRUE(back.Items().empty());
  TBuildFilterModel bad;
  // Add takes the node without complaint. The failure comes only when BuildExpression has to join
  // the next row to it.
  bad.Add(param);
  bad.Add(Term("A"));
  EXPECT_THROW_MSG(bad.BuildExpression(), vix::Exception, "Unknown NodeKind: fnkParam");
}

TEST(CompoundCondition, ANestedReplacementIsKeptInTheBuiltExpression) {
  // A AND (B OR (C AND D))
  auto inner = Term("C");
  // AddAND and AddOR change the node they are called on: inner is the term C before this call and
  // the group (C AND D) after it.
  inner->AddAND(Term("D"));
  auto middle = Term("B");
  middle->AddOR(inner);
  TBuildFilterModel m;
  m.Add(Term("A"));
  m.Add(middle);
  const IFilterNodePtr loaded = m.BuildExpression();
  ASSERT_EQ(Render(loaded), QStringLiteral("(A AND (B OR (C AND D)))"));
  TBuildFilterModel tree;
  tree.LoadExpression(loaded);
  // A path holds child indexes from the row downwards: {1} is (B OR (C AND D)), {1, 1} is (C AND
  // D) and {1, 0} is B. Both groups can be edited but the term B inside one can't, and only the
  // whole row can be deleted.
  EXPECT_TRUE(tree.CanEdit({1}));
  EXPECT_TRUE(tree.CanEdit({1, 1}));
  EXPECT_FALSE(tree.CanEdit({1, 0}));
  EXPECT_TRUE(tree.CanDelete({1}));
  EXPECT_FALSE(tree.CanDelete({1, 1}));
  // Deleting at a nested path does nothing, so both rows are still there.
  tree.Delete({1, 1});
  EXPECT_EQ(tree.Count(), 2);

  auto replaced = Term("E");
  replaced->AddOR(Term("F"));
  // The replacement takes the place of (C AND D) as a group of its own. Although its parent is an
  // OR too, E and F are not merged into it.
  tree.Replace({1, 1}, replaced);
  EXPECT_EQ(Render(tree.BuildExpression()), QStringLiteral("(A AND (B OR (E OR F)))"));
  EXPECT_EQ(Render(tree.NodeAt({1, 1})), QStringLiteral("(E OR F)"));
  // The loaded tree was a copy: the caller's expression is as it was.
  EXPECT_EQ(Render(loaded), QStringLiteral("(A AND (B OR (C AND D)))"));
  tree.Replace({0}, Term("G"));
  tree.Replace({7, 1}, Term("H"));  // no such row
  EXPECT_EQ(Rows(tree), (QStringList{"G", "(B OR (E OR F))"}));
}

// Gives each test its own session, and helpers that pass a filter through its stream in memory.
class CompoundConditionDb : public ::testing::Test {
 protected:
  // The cast reaches the class that has GetRoot and SetRoot, which the tests use to move
  // expressions between filter and model.
  std::shared_ptr<TTootajateFilterCore> NewFilter(int classId) {
    return std::dynamic_pointer_cast<TTootajateFilterCore>(s.dm->CreateFilterFor(BOClassGUID(classId)));
  }
  static QByteArray Save(IFilterInternal& filter) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    filter.SaveToStream(out);
    return bytes;
  }
  // The bytes are taken by value because QBuffer needs a modifiable array that lives as long as
  // the buffer does.
  void Load(IFilterInternal& filter, QByteArray bytes) {
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    filter.LoadFromStream(in, *s.dm);
  }
  // Uses the nodes' own readable text, which names property and operator as well as the value.
  // Render would show a term's value alone.
  static QStringList Texts(const TBuildFilterModel& m) {
    QStringList rows;
    for (const IFilterNodePtr& node : m.Items()) rows << node->GetNodeText();
    return rows;
  }
  test::PersonsSession s;
};

// Puts one condition of each kind through the whole path: cascade, value, term, joined expression,
// stream, second filter and rows again.
TEST_F(CompoundConditionDb, AFilterOfEveryValueKindComesBackAsTheSameRows) {
  auto positions = s.dm->CreateListFor(BOClassGUID(cid::IBOAmet));
  positions->AddBO(GetBOOf<TBOAmet>(*s.dm, test::kKokk));
  struct Input {
    int mo, prop, op;
    std::function<void(TFilterConditionValue&)> fill;
  };
  const Input inputs[] = {
      {fmoIsik, fopNimi_2, ftoStarting, [](auto& v) { v.Text = QStringLiteral("Tam"); }},
      {fmoIsik, fopIsik, ftoEq, [&](auto& v) { v.BO = GetBOOf<TBOIsik>(*s.dm, test::kMari); }},
      {fmoTooleping, fopAlates, ftoLT, [](auto& v) { v.Day = test::kPersonsToday; }},
      {fmoGrItem, fopKuni, ftoEq, [](auto& v) { v.Index = 8; }},
      {fmoLepLisa, fopYleHPAlgKuu, ftoNotEq, [](auto& v) { v.Index = 2; }},
      {fmoGrToo, fopTooliigiKlass, ftoEq, [](auto& v) { v.Index = 1; }},
      {fmoLepLisa, fopKoormus, ftoGT, [](auto& v) { v.Number = 0.5; }},
      {fmoLepLisa, fopYleHPerLen, ftoEq, [](auto& v) { v.Number = 3; }},
      {fmoLepLisa, fopNormPH, ftoLT, [](auto& v) { v.Text = QStringLiteral("7:30"); }},
      {fmoLepLisa, fopAmet, ftoIN, [&](auto& v) { v.List = positions; }},
      {fmoGrToo, fopYleH, ftoNotEq, [](auto&) {}},
      {fmoLepLisa, fopKuni, ftoIsNULL, [](auto&) {}},
      {fmoPaev, fopCalc, ftoGT,
       [&](auto& v) {
         v.Text = QStringLiteral("50%");
         v.CalcVar1 = GetBOOf<TBOCalcVar>(*s.dm, 1);
         v.CalcVar2 = GetBOOf<TBOCalcVar>(*s.dm, 3);
       }},
  };
  TBuildFilterModel built;
  for (const Input& in : inputs) {
    TFiltriTingimusModel m = Chosen(in.mo, in.prop, in.op);
    in.fill(m.Value());
    SCOPED_TRACE(FilterObjPropertyName(in.prop).toStdString());
    // Stops at the first input that the dialog would not accept, before FilterTerm is asked for
    // it.
    ASSERT_TRUE(m.OKAllowed());
    built.Add(m.FilterTerm(QString()));
  }
  built.ItemOp = bfoAny;
  auto filter = NewFilter(cid::IBOIsik);
  filter->SetRoot(built.BuildExpression());
  // The stream is read into a second filter, so the rows can come only from the saved bytes.
  auto loaded = NewFilter(cid::IBOIsik);
  Load(*loaded, Save(*filter));
  TBuildFilterModel back;
  back.LoadExpression(loaded->GetRoot());
  EXPECT_EQ(back.ItemOp, bfoAny);
  EXPECT_EQ(Texts(back), Texts(built));
  // Guards the text comparison, which two equally short lists would also pass.
  EXPECT_EQ(back.Count(), 13);
}

TEST_F(CompoundConditionDb, AHandWrittenStreamListsItsItems) {
  // Root AND of: an OR group of two terms, and a NOT of a term with parameter "P".
  const char* const tree =
      "03 02000000"
      "  04 02000000"
      "    01 00000000 0201 02000000 41003100 01 07 01"  // fmoIsik fopKood ftoEq "A1"
      "    01 00000000 0300 03000000 03 11 03"           // fmoLepLisa fopYleHPerLen ftoGT 3
      "  00 00 00"
      "  02 01000000"
      "    01 01000000 5000 0300 09000000 04 09 01"  // fmoGrItem fopAlates ftoEq 9 AS 'P'
      "  04 09 01";
  auto filter = NewFilter(cid::IBOIsik);
  // The stream is written as spaced hex text, with literals split by depth, and turned into bytes
  // here.
  Load(*filter, vix::test::hex(tree));
  TBuildFilterModel m;
  m.LoadExpression(filter->GetRoot());
  EXPECT_EQ(m.ItemOp, bfoAll);
  ASSERT_EQ(m.Count(), 2);
  EXPECT_EQ(m.Items()[0]->GetKind(), fnkOR);
  EXPECT_EQ(m.Items()[1]->GetKind(), fnkNOT);
  // The OR group can be opened for editing as a compound condition, the negation can't.
  EXPECT_TRUE(m.CanEdit({0}));
  EXPECT_FALSE(m.CanEdit({1}));
  EXPECT_EQ(m.NodeAt({0, 0})->GetNodeText(), QStringLiteral("Isiku kood on A1"));
  // The negation's row reads with what it negates.
  EXPECT_EQ(m.Items()[1]->GetNodeText(),
            QStringLiteral("ei ole täidetud tingimus \"Graafiku elemendi alguskuupäev on [riigipüha]\""));

  // Building from the loaded rows must give a filter that reads the same, with the negation and
  // the nested OR intact.
  auto again = NewFilter(cid::IBOIsik);
  again->SetRoot(m.BuildExpression());
  EXPECT_EQ(again->GetText(nullptr), filter->GetText(nullptr));
}

// A tree without conditions, fresh or read back from its stream, lists none; OK keeps it a
// tree without conditions, and a condition added makes the tree that condition.
TEST_F(CompoundConditionDb, ATreeWithoutConditionsListsNoneAndStaysOne) {
  auto fresh = NewFilter(cid::IBOTooleping);
  auto loaded = NewFilter(cid::IBOTooleping);
  Load(*loaded, Save(*fresh));
  // Both trees must behave alike: the root a new filter starts with and the one read back from its
  // stream.
  for (const IFilterNodePtr& tree : {fresh->GetRoot(), loaded->GetRoot()}) {
    TBuildFilterModel m;
    m.LoadExpression(tree);
    EXPECT_EQ(m.Count(), 0);
    // OK is allowed without rows because the model was loaded from an empty root. A model that
    // never loaded one refuses OK in the same state.
    EXPECT_TRUE(m.OKAllowed());
    const IFilterNodePtr kept = m.BuildExpression();
    ASSERT_NE(kept, nullptr);
    // The result is a new node, so the filter's own tree is not shared with the model.
    EXPECT_NE(kept, tree);
    EXPECT_EQ(kept->GetKind(), fnkRoot);
    EXPECT_EQ(kept->GetCount(), 0);
    m.Add(Term("A"));
    EXPECT_EQ(Render(m.BuildExpression()), QStringLiteral("A"));
    // The model still knows it came from an empty root, so removing the last row gives a root
    // again and not a null expression.
    m.Delete({0});
    EXPECT_EQ(m.BuildExpression()->GetKind(), fnkRoot);
    // Loading an ordinary term ends that: once its row is deleted there is no expression and OK is
    // refused.
    m.LoadExpression(Term("B"));
    m.Delete({0});
    EXPECT_EQ(m.BuildExpression(), nullptr);
    EXPECT_FALSE(m.OKAllowed());
  }
}

TEST_F(CompoundConditionDb, UserFilterOffersItsPropertiesAndItsExpressionRunsOnTheDatabase) {
  // The user filter offers three main objects. Another one, such as fmoGrItem below, gets an empty
  // property mask.
  EXPECT_EQ(UserFilterMainObjects(), (1u << fmoIsik) | (1u << fmoTooleping) | (1u << fmoLepLisa));
  TFilterStrings props;
  FillFilterPropertyStrings(props, UserFilterProperties(fmoTooleping));
  EXPECT_EQ(Captions(props), (QStringList{"kood", "alguskuupäev", "lõppkuupäev", "nimekiri"}));
  EXPECT_EQ(UserFilterProperties(fmoGrItem), 0u);

  TFiltriTingimusModel name = Chosen(fmoIsik, fopNimi_2, ftoStarting);
  name.Value().Text = QStringLiteral("Tamm");
  TFiltriTingimusModel unit = Chosen(fmoLepLisa, fopAllyksus, ftoEq);
  unit.Value().BO = GetBOOf<TBOAllyksus>(*s.dm, test::kSaal);
  TBuildFilterModel m;
  // Joined by OR, a person is found by either the name or the unit, though the two conditions
  // start from different main objects.
  m.ItemOp = bfoAny;
  m.Add(name.FilterTerm(QString()));
  m.Add(unit.FilterTerm(QString()));
  auto filter = NewFilter(cid::IBOIsik);
  filter->SetRoot(m.BuildExpression());
  QList<int> ids;
  const IAnyBOList persons = filter->Execute();
  for (int i = 0; i < persons->GetCount(); ++i)
    ids << std::dynamic_pointer_cast<TBasePersistentBO>(persons->GetItem(i))->GetID();
  // The order in which the filter returns persons is not part of the check. After sorting, the
  // expected ids have to be listed in ascending order.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (QList<int>{test::kMari, test::kJaan, test::kAnts}));
}

}  // namespace
}  // namespace qor
