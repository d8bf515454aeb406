// The employee filter vocabulary and the readable sentences of its terms.
#include <gtest/gtest.h>

#include "fixture.h"
#include "model/bocalcvar.h"
#include "model/filtertlep.h"
#include "model/filtertlepnode.h"
#include "model/registers.h"
#include "support/shorthand.h"

namespace qor::test {
namespace {

using namespace vix::opf;
using vix::test::Day;
// Element type for TVariant::OfArray where a number, a currency amount and objects have to stand
// side by side, as the values of fopCalc terms do.
const TVarType varVariant = static_cast<TVarType>(0x000C);  // an array of mixed values

// Adds nothing to EmployeeFilterTest; the sentence tests take dm and NewFilter from it and get a
// suite name of their own.
class TermSentences : public EmployeeFilterTest {};

TEST_F(TermSentences, EachValueKindReadsAsItsSentence) {
  auto amet = NewBOOf<TBOAmet>(*dm);
  amet->Name.Set(QStringLiteral("Kokk"));
  auto too = NewBOOf<TBOTooliik>(*dm), puhkus = NewBOOf<TBOTooliik>(*dm);
  too->Name.Set(QStringLiteral("Töö"));
  puhkus->Name.Set(QStringLiteral("Puhkus"));
  // The sentence names the members in the order of the AddBO calls, hence "Töö, Puhkus" below.
  IAnyBOList tooliigid = dm->CreateListFor(BOClassGUID(7));
  tooliigid->AddBO(too);
  tooliigid->AddBO(puhkus);
  auto tooaeg = NewBOOf<TBOCalcVar>(*dm), norm = NewBOOf<TBOCalcVar>(*dm);
  tooaeg->Name.Set(QStringLiteral("Tööaeg"));
  norm->Name.Set(QStringLiteral("Norm"));
  auto nimekiri = NewBOOf<TBOFilter>(*dm);
  nimekiri->Name.Set(QStringLiteral("Köök"));

  // A row gives main object, property, operator, value; the node's constructor wants value,
  // operator, property after the main object, so the loop below reorders them.
  struct Case {
    TFilterMainObject mo;
    TFilterObjProperty prop;
    TFilterTermOperator op;
    TVariant value;
    QString expected;
  };
  // What a value means depends on the property. A plain number is minutes for fopTooH (450 reads
  // 7:30), a month for fopYleHPAlgKuu (3 reads märts) and a day type for the dates of schedule
  // items. For fopCalc it is an array led by 2 (minutes) or 1 (a percentage of a second sum). Its
  // amount has four implied decimals: raw 4800000 is 480 minutes, read as 8:00, and raw 125000 is
  // 12.5, read as 12,50%. A fopCalc value that is no array gives an error text instead of an
  // exception.
  const Case cases[] = {
      // text, number, floating-point load, date of an employee object
      {fmoIsik, fopNimi_2, ftoStarting, TVariant(QStringLiteral("Tamm")), QStringLiteral("Isiku perenimi algab Tamm")},
      {fmoLepLisa, fopYleHPerLen, ftoGT, TVariant(3), QStringLiteral("Lepingulisa ületundide periood on suurem kui 3")},
      {fmoLepLisa, fopKoormus, ftoLT, TVariant(0.5), QStringLiteral("Lepingulisa koormus on väiksem kui 0,5")},
      {fmoTooleping, fopAlates, ftoGTEq, TVariant(std::int32_t{Day(2024, 3, 1)}),
       QStringLiteral("Töölepingu alguskuupäev on suurem või võrdne 01.03.2024")},
      // day types of schedule items
      {fmoGrVahetus, fopKuupaev, ftoEq, TVariant(1), QStringLiteral("Vahetuse kuupäev on esmaspäev")},
      {fmoGrVahetus, fopKuupaev, ftoEq, TVariant(7), QStringLiteral("Vahetuse kuupäev on pühapäev")},
      {fmoGrItem, fopAlates, ftoNotEq, TVariant(8), QStringLiteral("Graafiku elemendi alguskuupäev ei ole püha eelne")},
      {fmoGrToo, fopKuni, ftoEq, TVariant(9), QStringLiteral("Tegevuse lõppkuupäev on riigipüha")},
      // register object, list of objects, saved list
      {fmoLepLisa, fopAmet, ftoEq, TVariant(IBaseBO(amet)), QStringLiteral("Lepingulisa amet on Kokk")},
      {fmoGrItem, fopTooliik, ftoIN, TVariant(tooliigid),
       QStringLiteral("Graafiku elemendi tööliik on üks järgnevatest:  Töö, Puhkus")},
      {fmoIsik, fopNimekiri, ftoIN, TVariant(IBaseBO(nimekiri)), QStringLiteral("Isik kuulub nimekirja Köök")},
      {fmoLepLisa, fopNimekiri, ftoNotIN, TVariant(IBaseBO(nimekiri)),
       QStringLiteral("Töölepingulisa ei kuulu nimekirja Köök")},
      // calculated values: minutes and a percentage of another sum
      {fmoPaev, fopCalc, ftoGT,
       TVariant::OfArray(varVariant,
                         {TVariant(2), TVariant(vix::Currency::fromRaw(4800000)), TVariant(IBaseBO(tooaeg))}),
       QStringLiteral("Päeva summa \"Tööaeg\" on suurem kui 8:00")},
      {fmoPaev, fopCalc, ftoLTEq,
       TVariant::OfArray(varVariant, {TVariant(1), TVariant(vix::Currency::fromRaw(125000)), TVariant(IBaseBO(tooaeg)),
                                      TVariant(IBaseBO(norm))}),
       QStringLiteral("Päeva summa \"Tööaeg\" on väiksem või võrdne 12,50% summast \"Norm\"")},
      {fmoPaev, fopCalc, ftoGT, TVariant(5), QStringLiteral("ERR: ARRAY EXPECTED")},
      // minutes, month, activity kind
      {fmoPaev, fopTooH, ftoGTEq, TVariant(450), QStringLiteral("Päeva töötunnid on suurem või võrdne 7:30")},
      {fmoLepLisa, fopYleHPAlgKuu, ftoEq, TVariant(3),
       QStringLiteral("Lepingulisa ületundide perioodi algkuu on märts")},
      {fmoGrItem, fopTooliigiKlass, ftoEq, TVariant(1), QStringLiteral("Graafiku elemendi tööliigi klass on Puhkus")},
      // sentences of their own
      {fmoGrToo, fopAnnabTooH, ftoNotEq, TVariant(), QStringLiteral("Tegevuse tööliik ei anna tööaega")},
      {fmoGrVahetus, fopVotabNormH, ftoEq, TVariant(), QStringLiteral("Vahetuse tööliik vähendab normtunde")},
      {fmoGrItem, fopYleH, ftoNotEq, TVariant(),
       QStringLiteral("Graafiku elemendi tasuliik ei ole ületundide tasuliik")},
      {fmoTooleping, fopPlaan, ftoNotNULL, TVariant(), QStringLiteral("Töölepingu graafiku planeering on kinnitatud")},
      {fmoTooleping, fopPlaan, ftoEq, TVariant(), QStringLiteral("Töölepingu graafiku planeering ei erine graafikust")},
      {fmoGrVahetus, fopAllyksus, ftoNotLike, TVariant(),
       QStringLiteral("Vahetuse allüksus erineb töölepinulisa allüksusest")},
      {fmoLepLisa, fopAllyksus, ftoContaining, TVariant(IBaseBO(amet)),
       QStringLiteral("Lepingulisa allüksus kuulub struktuuri Kokk")},
      {fmoTooleping, fopKoormus, ftoLT, TVariant(1.0),
       QStringLiteral("Leidub lepingulisa mille koormus on väiksem kui 1")},
      {fmoIsik, fopIsik, ftoNotEq, TVariant(IBaseBO()), QStringLiteral("Isik ei ole ?")},
      {fmoLepLisa, fopAmet, ftoIsNULL, TVariant(), QStringLiteral("Lepingulisa amet on määramata")},
      {fmoIsik, fopNimi_1, ftoEq, TVariant::Null(), QStringLiteral("Isiku eesnimi on <unassigned>")},
      {fmoUnknown, fopKood, ftoEq, TVariant(QStringLiteral("x")), QStringLiteral("fmoUnknown fopKood ftoEq = \"x\" x")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(vix::test::str(c.expected));
    // The term stands alone, with no filter or root around it, so its sentence has to come from
    // these four values.
    TTootajaFilterNode term(c.mo, c.value, c.op, c.prop);
    EXPECT_EQ(term.GetDisplayText(nullptr), c.expected);
    // Without parameter terms to look values up in, both calls must give the same sentence.
    EXPECT_EQ(term.GetNodeText(), c.expected);
  }
}

TEST_F(TermSentences, ParameterTermsGiveTheValueInBrackets) {
  TTootajaFilterNode term(fmoIsik, TVariant(), ftoEq, fopKood);
  // With no value yet, the brackets show the parameter's name.
  term.SetParamName(QStringLiteral("Kood"));
  EXPECT_EQ(term.GetDisplayText(nullptr), QStringLiteral("Isiku kood on [Kood]"));
  // Once a value is set it takes the name's place, and the brackets stay to mark a parameter.
  term.SetValue(TVariant(QStringLiteral("A1")));
  EXPECT_EQ(term.GetDisplayText(nullptr), QStringLiteral("Isiku kood on [A1]"));
  // The user's value of a parameter term of the same name wins.
  auto entered = std::make_shared<TTootajaFilterNode>(fmoIsik, TVariant(QStringLiteral("B2")), ftoEq, fopKood);
  // The match is by this name; the entered term is a separate node, passed in through the list.
  entered->SetParamName(QStringLiteral("Kood"));
  const TFilterTermList terms{entered};
  EXPECT_EQ(term.GetDisplayText(&terms), QStringLiteral("Isiku kood on [B2]"));
  // The lookup did not write into the term: its own value is still A1 after B2 was shown.
  EXPECT_EQ(term.GetDebugText(), QStringLiteral("fmoIsik fopKood ftoEq = \"A1\""));
}

TEST_F(TermSentences, FilterTextJoinsTheTermsSentences) {
  auto filter = NewFilter(3);
  auto root = filter->GetTootajaRoot();
  root->AddTerm(fmoLepLisa, fopKood, TVariant(QStringLiteral("K1")), ftoEq);
  root->AddTerm(fmoGrVahetus, fopKuupaev, TVariant(DayTypeRiigipyha), ftoEq);
  // Each sentence gets its own parentheses and the root adds none around the whole.
  EXPECT_EQ(filter->GetText(nullptr), QStringLiteral("(Lepingulisa kood on K1) JA (Vahetuse kuupäev on riigipüha)"));
}

TEST(FilterVocabulary, OperatorListsClassesAndOperatorsPerProperty) {
  TFilterStrings ops;
  // Bit n of the mask stands for the operator with ordinal n, and each result pairs the wording
  // with that ordinal. ftoLike has a wording of its own for subunits: it compares with the annex's
  // subunit.
  FillFilterOperatorStrings(ops, fopAllyksus, 1u << ftoEq | 1u << ftoContaining | 1u << ftoLike);
  const TFilterStrings expected{{QStringLiteral("on"), 1},
                                {QStringLiteral("kuulub struktuuri"), 13},
                                {QStringLiteral("on sama mis töölepingulisas"), 15}};
  EXPECT_EQ(ops, expected);

  TFilterStrings mos;
  // Bits 0, 1 and 8 are set, but two entries come back, 1 and 8.
  FillFilterMainObjectStrings(mos, 1u << fmoUnknown | 1u << fmoIsik | 1u << fmoPaev);  // 0 is never listed
  EXPECT_EQ(mos, (TFilterStrings{{QStringLiteral("Isiku"), 1}, {QStringLiteral("Päeva"), 8}}));
  TFilterStrings props;
  // The property mask of a main object can be passed straight on. Bits 30 and 31 are the top ones
  // of 32, so a property numbered 32 would not fit in a mask of that width.
  FillFilterPropertyStrings(props, FilterMainObjectProperties(fmoPaev));
  EXPECT_EQ(props, (TFilterStrings{{QStringLiteral("töötunnid"), 30}, {QStringLiteral("summa"), 31}}));

  // The class of a pay type depends on the main object: extra pay has kinds of its own (28),
  // schedule items use 6.
  EXPECT_EQ(FilterPropertyBOClassGUID(fmoLisatasu, fopTasuliik), BOClassGUID(28));
  EXPECT_EQ(FilterPropertyBOClassGUID(fmoGrItem, fopTasuliik), BOClassGUID(6));
  EXPECT_EQ(FilterPropertyBOClassGUID(fmoIsik, fopNimekiri), BOClassGUID(0));
  // Adding 128 to the property does not change the class that is found.
  EXPECT_EQ(FilterPropertyBOClassGUID(fmoIsik, fopNimekiri + 128), BOClassGUID(0));
  // A text property refers to no register, which the empty TGUID expresses.
  EXPECT_EQ(FilterPropertyBOClassGUID(fmoIsik, fopKood), TGUID());
  EXPECT_EQ(TTootajaFilterNode(fmoLepLisa, TVariant(), ftoEq, fopAmet).GetValueClass(), BOClassGUID(4));
  EXPECT_EQ(TTootajaFilterNode(fmoLepLisa, TVariant(7), ftoEq, fopKoormus).GetValueKind(), fvkOther);

  // Date properties: comparisons on employee objects (and IS NULL for the end), = and <>
  // on schedule items, nothing on the day.
  EXPECT_TRUE(FilterOperatorAllowed(fmoTooleping, fopKuni, ftoIsNULL));
  EXPECT_FALSE(FilterOperatorAllowed(fmoTooleping, fopAlates, ftoIsNULL));
  EXPECT_TRUE(FilterOperatorAllowed(fmoGrItem, fopAlates, ftoNotEq));
  EXPECT_FALSE(FilterOperatorAllowed(fmoGrItem, fopAlates, ftoLT));
  EXPECT_EQ(FilterPropertyOperators(fmoPaev, fopKuupaev), 0u);
  // ftoNotLike compares an item's subunit with that of the annex, so on the annex itself it would
  // compare a value with itself.
  EXPECT_TRUE(FilterOperatorAllowed(fmoGrToo, fopAllyksus, ftoNotLike));
  EXPECT_FALSE(FilterOperatorAllowed(fmoLepLisa, fopAllyksus, ftoNotLike));
}

}  // namespace
}  // namespace qor::test
