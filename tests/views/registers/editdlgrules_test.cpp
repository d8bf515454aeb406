// The rules of the calendar, restriction and synthesis-rule dialogs without a window: the
// holiday's years and shortening, the date rule's lists, limits, OK rule and what it
// writes, the restriction texts, the split-rule items and OK rule, the match rule's sign,
// the activity template's lists and placeholders, and the signed offset edit.
#include <gtest/gtest.h>

#include "lib/errors.h"
#include "lib/intdate.h"
#include "model/bocalcvar.h"
#include "model/bokalender.h"
#include "model/registers.h"
#include "schedule/bogrmerge.h"
#include "schedule/borutiin.h"
#include "support/expect_throw.h"
#include "views/registers/piirangdlgrules.h"
#include "views/registers/pyhadlgrules.h"
#include "views/schedule/rutiinitoorules.h"
#include "views/schedule/synteesidlgrules.h"

namespace qor {
namespace {

// Shortening belongs to holiday kind 1: for the other kinds tried the box is disabled and its
// tick, passed by reference, is cleared, so that a tick left from an earlier choice isn't saved.
// Years and minutes use 0 for "none".
TEST(PyhaDlgRules, YearsAndShortening) {
  bool checked = true;
  EXPECT_TRUE(PyhaLyhendusBox(1, checked));
  EXPECT_TRUE(checked);
  for (int liik : {0, 2, 5}) {
    // Set again for each kind, as the call before has cleared it.
    checked = true;
    EXPECT_FALSE(PyhaLyhendusBox(liik, checked)) << liik;
    EXPECT_FALSE(checked) << liik;
  }
  EXPECT_EQ(PyhaLopAasta(std::nullopt, 2015), 0);
  EXPECT_EQ(PyhaLopAasta(2010, 2015), 0);  // a backwards range drops the end
  // An end equal to the start is kept: a holiday of a single year.
  EXPECT_EQ(PyhaLopAasta(2015, 2015), 2015);
  EXPECT_EQ(PyhaLopAasta(2020, 2015), 2020);
  EXPECT_EQ(PyhaLyhendus(true, QStringLiteral("0:30")), 30);
  EXPECT_EQ(PyhaLyhendus(true, QStringLiteral("3:00")), 180);
  EXPECT_EQ(PyhaLyhendus(true, QStringLiteral(" ")), 0);
  // The box decides before the text: unticked gives 0 even with "3:00" still in the edit.
  EXPECT_EQ(PyhaLyhendus(false, QStringLiteral("3:00")), 0);
  EXPECT_EQ(PyhaLyhendusText(0), QString());
  EXPECT_EQ(PyhaLyhendusText(180), QStringLiteral("3:00"));
}

// One state object goes through the three rules in turn, so each step also checks what a change of
// rule does to values left by the one before. Limits are applied when a value is set, not when OK
// is pressed.
TEST(PyhaDlgRules, DateRuleListsAndLimits) {
  TPyhaAlgoState s;
  EXPECT_FALSE(s.CanOK());
  EXPECT_EQ(TPyhaAlgoState::MonthNames().size(), 12);
  EXPECT_EQ(TPyhaAlgoState::MonthNames().at(10), QStringLiteral("november"));

  // A fixed date: January 31 becomes February 29, the day kept within the month.
  s.ChooseAlgo(calFixDate);
  EXPECT_TRUE(s.KuuVisible());
  EXPECT_FALSE(s.ParVisible());
  // Positions count from 0: 0 is January, 1 February.
  s.ChooseKuu(0);
  s.SetPaev(31);
  EXPECT_EQ(s.Paev, 31);
  // Choosing the month cuts the day already set. February allows 29 because the rule isn't tied to
  // one year; what happens in a common year is settled when the date is computed.
  s.ChooseKuu(1);
  EXPECT_EQ(s.Paev, 29);
  EXPECT_EQ(s.PaevMax(), 29);
  s.SetPaev(0);
  EXPECT_EQ(s.Paev, 1);
  EXPECT_TRUE(s.CanOK());

  // The x-th weekday: the weekdays from Sunday, the first chosen; 1..5.
  s.ChooseAlgo(calXthWDay);
  EXPECT_EQ(s.ParItems(),
            (QStringList{"pühapäev", "esmaspäev", "teisipäev", "kolmapäev", "neljapäev", "reede", "laupäev"}));
  EXPECT_EQ(s.Par, 0);
  // A weekday falls at most five times in a month, so 9 is cut to 5.
  s.SetPaev(9);
  EXPECT_EQ(s.Paev, 5);
  s.ChooseKuu(-1);
  EXPECT_FALSE(s.CanOK());  // the month shown has no choice
  s.ChooseKuu(10);
  EXPECT_TRUE(s.CanOK());

  // Easter: 0..365, before or after; nothing chosen in CBPar until the user does.
  s.ChooseAlgo(calEaster);
  EXPECT_EQ(s.ParItems(), (QStringList{"päeva enne lihavõtteid", "päeva peale lihavõtteid"}));
  EXPECT_FALSE(s.KuuVisible());
  EXPECT_FALSE(s.CanOK());
  s.Par = 0;
  s.SetPaev(400);
  EXPECT_EQ(s.Paev, 365);
  // Zero is allowed here, unlike the other two rules, whose lowest day is 1: it stands for Easter
  // Sunday itself.
  s.SetPaev(0);
  EXPECT_EQ(s.Paev, 0);
  EXPECT_TRUE(s.CanOK());
}

// What the dialog writes: CalcAlgo, Paev, Kuu = month position + 1, Param = weekday
// position + 1 (1 = Sunday) or -1 / 1 for Easter; and the same read back.
TEST(PyhaDlgRules, DateRuleWrittenAndRead) {
  // The first numbers are positions as the dialog holds them, -1 for no choice; the stored ones
  // follow. For the fourth Thursday of November, month position 10 is stored as 11 and weekday
  // position 4 as 5. With no choice the sum gives 0, as in the month of the Easter rules.
  struct Case {
    TCalcAlgoLiik algo;
    int kuu, par, paev;
    int storedKuu, storedParam;
    const char* text;
  };
  const Case cases[] = {
      {calFixDate, 1, -1, 29, 2, 0, "29. veebruar"},
      {calXthWDay, 10, 4, 4, 11, 5, "november 4 neljapäev"},
      {calEaster, -1, 0, 3, 0, -1, "3 päeva enne lihavõtteid"},
      {calEaster, -1, 1, 39, 0, 1, "39 päeva peale lihavõtteid"},
      {calEaster, -1, 0, 0, 0, -1, "lihavõtte pühapäev"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TPyhaAlgoState s;
    // The rule has to be chosen before the day, because it sets the limit: under the weekday rule
    // the 39 of the Easter case would be cut to 5.
    s.ChooseAlgo(c.algo);
    s.ChooseKuu(c.kuu);
    s.Par = c.par;
    s.SetPaev(c.paev);
    auto pyha = std::make_shared<TBOPyha>();
    pyha->SetAlgAasta(2000);
    s.WriteTo(*pyha);
    EXPECT_EQ(pyha->CalcAlgo(), c.algo);
    EXPECT_EQ(pyha->Paev(), c.paev);
    EXPECT_EQ(pyha->Kuu(), c.storedKuu);
    EXPECT_EQ(pyha->Param(), c.storedParam);
    EXPECT_EQ(pyha->GetKirjeldus(), QString::fromUtf8(c.text));
    // Reading back must undo the shifts, including Easter's -1 and 1 to positions 0 and 1, or
    // opening a saved rule and pressing OK would change it.
    const TPyhaAlgoState back = TPyhaAlgoState::Of(*pyha);
    EXPECT_EQ(back.Algo, c.algo);
    EXPECT_EQ(back.Kuu, c.kuu);
    EXPECT_EQ(back.Par, c.par);
    EXPECT_EQ(back.Paev, c.paev);
  }
  // The fourth Thursday of November 2024 is the 28th (a Monday-first list would give the
  // 27th); a 29 February rule has no date in a common year.
  auto thanks = std::make_shared<TBOPyha>();
  thanks->SetAlgAasta(2000);
  TPyhaAlgoState s;
  s.ChooseAlgo(calXthWDay);
  s.ChooseKuu(10);
  s.Par = 4;
  s.SetPaev(4);
  s.WriteTo(*thanks);
  // November 2024 starts on a Friday, so its Thursdays are the 7th, 14th, 21st and 28th.
  EXPECT_EQ(thanks->GetKuupaev(2024), vix::lib::EncodeDate(2024, 11, 28));
  auto leap = std::make_shared<TBOPyha>();
  leap->SetAlgAasta(2000);
  TPyhaAlgoState f;
  f.ChooseAlgo(calFixDate);
  f.ChooseKuu(1);
  f.SetPaev(29);
  f.WriteTo(*leap);
  EXPECT_EQ(leap->GetKuupaev(2024), vix::lib::EncodeDate(2024, 2, 29));
  // The holiday is left out that year, not moved to 28 February or 1 March.
  EXPECT_EQ(leap->GetKuupaev(2023), vix::NoDate);
  // A holiday without a rule: nothing chosen, SEPar 0.
  const TPyhaAlgoState none = TPyhaAlgoState::Of(*std::make_shared<TBOPyha>());
  EXPECT_EQ(none.Algo, calUnknown);
  EXPECT_EQ(none.Kuu, -1);
  EXPECT_EQ(none.Par, -1);
  EXPECT_EQ(none.Paev, 0);
}

// Hours aren't limited to a day: 35:00 is 2100 minutes. Zero and blank stand for each other,
// meaning no limit entered.
TEST(PiirangDlgRules, TimeTexts) {
  EXPECT_EQ(PiirangTimeText(0), QString());
  EXPECT_EQ(PiirangTimeText(2100), QStringLiteral("35:00"));
  EXPECT_EQ(PiirangTimeText(65), QStringLiteral("1:05"));
  EXPECT_EQ(PiirangTimeMinutes(QString()), 0);
  EXPECT_EQ(PiirangTimeMinutes(QStringLiteral("  ")), 0);
  EXPECT_EQ(PiirangTimeMinutes(QStringLiteral("35:00")), 2100);
  // A number without a colon is read as hours, so "11" is 660 minutes.
  EXPECT_EQ(PiirangTimeMinutes(QStringLiteral("11")), 660);
  // Text that isn't a time throws where blank gives 0, so a caller has to be ready for the
  // conversion error.
  EXPECT_THROW(PiirangTimeMinutes(QStringLiteral("1:x")), vix::lib::EConvertError);
}

// The kind decides which item list counts. Ignoring needs no item, the other two kinds need one
// from their own list, and an item that filters by hours also needs a calculation variable before
// OK is allowed.
TEST(SynteesiDlgRules, SplitRuleItemsAndOK) {
  ASSERT_EQ(UncutRuleItems().size(), 8u);
  ASSERT_EQ(SplitRuleItems().size(), 6u);
  TSplitRuleState s;
  EXPECT_FALSE(s.CanOK());
  s.Kind = ispIgnore;
  EXPECT_TRUE(s.CanOK());
  s.Kind = ispUncut;
  EXPECT_FALSE(s.CanOK());  // no item
  s.UCItem = 6;             // more filter hours: needs a variable
  EXPECT_TRUE(s.UCFilterEnabled());
  EXPECT_FALSE(s.SpFilterEnabled());
  EXPECT_FALSE(s.CanOK());
  s.HasCalcVar = true;
  EXPECT_TRUE(s.CanOK());
  s.UCItem = 0;
  s.HasCalcVar = false;
  EXPECT_FALSE(s.UCFilterEnabled());
  EXPECT_TRUE(s.CanOK());
  s.Kind = ispSplit;
  EXPECT_FALSE(s.UCFilterEnabled());
  // The split list has its own filter items; HasCalcVar is still false, so OK stays off.
  s.SpItem = 4;
  EXPECT_TRUE(s.SpFilterEnabled());
  EXPECT_FALSE(s.CanOK());

  // Written: the kind with the item's pair; the variable only for isrFilterH.
  auto rule = std::make_shared<TBOGrSynthesisRule>();
  auto var = std::make_shared<TBOCalcVar>();
  // Fields in order: kind, uncut item, split item, whether a variable is chosen. Item 7 stands for
  // the filter rule with the operator sroVaiksem.
  s = TSplitRuleState{ispUncut, 7, -1, true};
  s.WriteTo(*rule, var);
  EXPECT_EQ(rule->SplitKind(), ispUncut);
  EXPECT_EQ(rule->SplitRule(), isrFilterH);
  EXPECT_EQ(rule->SplitOperator(), sroVaiksem);
  EXPECT_EQ(rule->SplitCalcVar(), var);
  // The object stores the rule and operator, not the position, so Of has to find the item that has
  // this pair.
  const TSplitRuleState back = TSplitRuleState::Of(*rule);
  EXPECT_EQ(back.Kind, ispUncut);
  EXPECT_EQ(back.UCItem, 7);
  EXPECT_TRUE(back.HasCalcVar);
  s = TSplitRuleState{ispUncut, 3, -1, true};  // isrPick: no variable stored
  // The same object is written again, so the variable from the filter rule has to be cleared and
  // not just left unset.
  s.WriteTo(*rule, var);
  EXPECT_EQ(rule->SplitRule(), isrPick);
  EXPECT_EQ(rule->SplitOperator(), sroLopust);
  EXPECT_EQ(rule->SplitCalcVar(), nullptr);
  s = TSplitRuleState{ispIgnore, 3, -1, true};
  // For ispIgnore the item still held by the state is dropped, and both rule and operator go back
  // to their empty values.
  s.WriteTo(*rule, var);
  EXPECT_EQ(rule->SplitKind(), ispIgnore);
  EXPECT_EQ(rule->SplitRule(), isrUnknown);
  EXPECT_EQ(rule->SplitOperator(), sroNone);
  EXPECT_EQ(rule->SplitCalcVar(), nullptr);
}

// The dialog edits the size and the sign apart: position 0 is minus, 1 is plus, so 10 with
// position 0 is stored as -10. Zero reads back as plus.
TEST(SynteesiDlgRules, MatchRuleSignAndTemplates) {
  EXPECT_EQ(MatchVaartus(10, 0), -10);
  EXPECT_EQ(MatchVaartus(10, 1), 10);
  EXPECT_EQ(MatchSignPosition(-10), 0);
  EXPECT_EQ(MatchSignPosition(0), 1);
  EXPECT_EQ(MatchSignPosition(10), 1);
  // -1 is a list with nothing chosen; it is handled like srNone.
  EXPECT_FALSE(MatchRuleTakesTemplates(-1));
  EXPECT_FALSE(MatchRuleTakesTemplates(srNone));
  EXPECT_TRUE(MatchRuleTakesTemplates(srLogItem));
  EXPECT_FALSE(NoMatchTooApplies(nmsrLogItem));
  EXPECT_TRUE(NoMatchTooApplies(nmsrLogPlus));
  EXPECT_TRUE(NoMatchTooApplies(nmsrCustom));
}

// 56 and 58 are the class ids that TemplateClassId gives for TBOSynteesitavToo and
// TBOSynteesitavTooNoMatch. For 58 the choices taken from a planned shift are left out, both in
// the points and in the pay type menu.
TEST(SynteesiDlgRules, TemplateListsByClass) {
  EXPECT_EQ(TemplatePoints(56).size(), 14u);
  EXPECT_EQ(TemplatePoints(58), (std::vector<TAjavahemikuPunkt>{avpLogiVahAlgus, avpLogiVahLopp}));
  EXPECT_EQ(TemplateDurations(56).size(), 9u);
  EXPECT_EQ(TemplateDurations(58),
            (std::vector<TSynteesitavKesus>{skLogiKestus, skLogiFilter, skNormpaev, skFixKestus}));
  // Joins caption and rule number into one text, so that an entry with the right words but the
  // wrong rule fails as well.
  auto captions = [](const std::vector<TReegelMenuItem>& items) {
    QStringList out;
    for (const auto& i : items) out << i.Caption + QLatin1Char('=') + QString::number(i.Reegel);
    return out;
  };
  EXPECT_EQ(captions(TasuliikMenu(56)),
            (QStringList{"Planeeringu vahetuse tasuliik=1", "Logi vahetuse tasuliik=2", "Tasuliik jääb määramata=0"}));
  EXPECT_EQ(captions(TasuliikMenu(58)), (QStringList{"Logi vahetuse tasuliik=2", "Tasuliik jääb määramata=0"}));
  EXPECT_EQ(captions(AllyksusMenu(58)),
            (QStringList{"Logi vahetuse allüksus=2", "Töölepingu allüksus=4", "Allüksus jääb määramata=0"}));
  EXPECT_EQ(TasuliikPlaceholder(srPlannedItem), QStringLiteral("<Planeeringu tasuliik>"));
  EXPECT_EQ(TasuliikPlaceholder(srCustomItem), QString());
  EXPECT_EQ(AllyksusPlaceholder(staTooleping), QStringLiteral("<Töölepingu allüksus>"));
  EXPECT_EQ(AllyksusPlaceholder(staNone), QString());
  for (int k = skPlanKestus; k <= skFixKestus; ++k) {
    SCOPED_TRACE(k);
    // The hours filter goes with durations 2 to 5, and just when the end is given as a duration.
    // The fixed duration is the one typed as a clock time.
    EXPECT_EQ(TemplateTunnidEnabled(lhlKestus, k), k >= 2 && k <= 5);
    EXPECT_FALSE(TemplateTunnidEnabled(lhlAjahetk, k));
    EXPECT_EQ(TemplateKestusIsClock(lhlKestus, k), k == skFixKestus);
  }
  // The flags add up: the first gives 2 and the second 4, so both give 6.
  EXPECT_EQ(AnalyytikaReegel(true, true).bits(), 6);
  EXPECT_EQ(AnalyytikaReegel(false, true).bits(), 4);
}

// Values are written selectively: the pay type when its rule is srCustomItem, and LopValue to the
// duration or to the end point, depending on LopHetkeLiik. The second half writes to the same
// object to show what an earlier write leaves behind.
TEST(SynteesiDlgRules, TemplateValuesWrittenWhereTheirRulesApply) {
  auto too = std::make_shared<TBOSynteesitavToo>();
  auto payType = std::make_shared<TBOTasuliik>();
  TTemplateValues v;
  v.TasuliikReegel = srLogItem;  // the log shift's pay type: the chosen one is not written
  v.Tasuliik = payType;
  v.LopHetkeLiik = lhlKestus;
  v.LopValue = skFixKestus;
  v.AlgMinut = -30;
  v.LopMinut = 90;
  SetTemplateValues(too, v);
  EXPECT_EQ(too->TasuliikReegel(), srLogItem);
  EXPECT_EQ(too->Tasuliik(), nullptr);
  EXPECT_EQ(too->AlgHetk(), avpPlanVahAlgus);  // no start point chosen: kept
  EXPECT_EQ(too->LopKestus(), skFixKestus);
  EXPECT_EQ(too->LopHetk(), avpPlanVahAlgus);
  EXPECT_EQ(too->AlgMinut(), -30);
  EXPECT_EQ(too->LopMinut(), 90);
  std::optional<TTemplateValues> back = TemplateValuesOf(too);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->LopValue, int(skFixKestus));
  EXPECT_EQ(back->Tasuliik, nullptr);

  v.TasuliikReegel = srCustomItem;
  v.AlgHetk = avpLogiVahAlgus;
  v.LopHetkeLiik = lhlAjahetk;
  v.LopValue = avpLogiVahLopp;
  SetTemplateValues(too, v);
  EXPECT_EQ(too->Tasuliik(), payType);
  EXPECT_EQ(too->AlgHetk(), avpLogiVahAlgus);
  EXPECT_EQ(too->LopHetk(), avpLogiVahLopp);
  EXPECT_EQ(too->LopKestus(), skFixKestus);  // the other end kind's value stays
  // LopValue is read from the field that the end kind points to, so the duration still stored in
  // the object doesn't come back.
  back = TemplateValuesOf(too);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Tasuliik, payType);
  EXPECT_EQ(back->LopValue, int(avpLogiVahLopp));

  // An object that isn't a template gives no values, which callers have to check before using
  // them.
  EXPECT_FALSE(TemplateValuesOf(std::make_shared<TBOMergeMatchRule>()));
  EXPECT_EQ(TemplateClassId(too), 56);
  EXPECT_EQ(TemplateClassId(std::make_shared<TBOSynteesitavTooNoMatch>()), 58);
}

// The sign is written apart from the hours: -30 has zero hours, and a sign taken from the hour
// number would be lost. Reading also takes a leading plus, which OffsetText doesn't write, and an
// empty text as 0.
TEST(SynteesiDlgRules, OffsetTexts) {
  const std::pair<int, const char*> texts[] = {{-30, "-0:30"}, {-90, "-1:30"}, {-60, "-1:00"}, {-1, "-0:01"},
                                               {0, "0:00"},    {15, "0:15"},   {90, "1:30"}};
  for (const auto& [minutes, text] : texts) {
    EXPECT_EQ(OffsetText(minutes), QString::fromUtf8(text)) << minutes;
    EXPECT_EQ(OffsetMinutes(QString::fromUtf8(text)), minutes) << text;
  }
  EXPECT_EQ(OffsetMinutes(QStringLiteral("+0:15")), 15);
  EXPECT_EQ(OffsetMinutes(QString()), 0);
}

// The arguments are the text, its selected part, the caret and the key. Signs, digits, the colon
// and backspace pass to the edit; other keys are swallowed and used as a shortcut for filling in
// the time.
TEST(SynteesiDlgRules, OffsetKeys) {
  for (QChar c : {QChar(u'+'), QChar(u'-'), QChar(u'7'), QChar(u':'), QChar(u'\b')})
    EXPECT_TRUE(OffsetKeyPress(QString(), QString(), 0, c).Passes);
  // An empty or wholly selected text becomes "+0:00" with the first minute digit selected.
  for (const QString& text : {QString(), QStringLiteral("-1:30")}) {
    const TOffsetKey k = OffsetKeyPress(text, text, 0, u'x');
    EXPECT_FALSE(k.Passes);
    EXPECT_EQ(k.Text, QStringLiteral("+0:00"));
    // In "+0:00" position 3 is the first digit after the colon, so the next digit typed replaces
    // the tens of minutes.
    EXPECT_EQ(k.SelStart, 3);
    EXPECT_EQ(k.SelLength, 1);
  }
  // With the caret at the end the missing minutes are added: "+1" becomes "+1:00", with the
  // minutes next to be typed.
  const TOffsetKey end = OffsetKeyPress(QStringLiteral("+1"), QString(), 2, u' ');
  EXPECT_EQ(end.Text, QStringLiteral("+1:00"));
  EXPECT_EQ(end.SelStart, 3);
  // Inside the text the key stands for a colon: between the digits of "+15" it asks for one to be
  // inserted there, and the rest is kept.
  const TOffsetKey mid = OffsetKeyPress(QStringLiteral("+15"), QString(), 2, u'.');
  EXPECT_FALSE(mid.Passes);
  EXPECT_TRUE(mid.InsertColon);
}

// A schedule item made by a routine's activity: what its dialog asks first and where the
// focus goes.
TEST(RutiiniTooRules, WhatTheNewItemsDialogAsks) {
  // The checks run in order: the start if it is asked or fixed at 0, then the end if it is asked,
  // otherwise the duration. The last row has -1 as its start, which isn't the 0 that sends the
  // focus to the start.
  const struct {
    TRutiiniTooAlgus algus;
    int algMinut;
    TRutiiniTooLopp lopp;
    TRoutineItemAsks::TFocus focus;
  } cases[] = {
      {rtaKysi, 480, rtlKysiKestus, TRoutineItemAsks::AlgKell},     // the start asked
      {rtaFixAlgus, 0, rtlKysiKell, TRoutineItemAsks::AlgKell},     // a start at 00:00
      {rtaFixAlgus, 480, rtlKysiKell, TRoutineItemAsks::LopKell},   // the end asked
      {rtaFixAlgus, 480, rtlKysiKestus, TRoutineItemAsks::Kestus},  // else the duration
      {rtaFixAlgus, -1, rtlVahLopp, TRoutineItemAsks::Kestus},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.algus) << " " << c.algMinut << " " << int(c.lopp));
    auto activity = std::make_shared<TBOSisestusRutiiniToo>();
    activity->SetAlguseLiik(c.algus);
    activity->AlgMinut.Set(c.algMinut);
    activity->SetLopuLiik(c.lopp);
    EXPECT_EQ(RoutineItemAsks(activity).Focus, c.focus);
  }
  auto activity = std::make_shared<TBOSisestusRutiiniToo>();
  activity->SetKysiTasuliik(true);
  activity->KysiAnalyytika.Set(2);
  // Each question follows its own setting: the pay type is asked and the unit, left unset, is not.
  // The analytics value is passed on as the number stored.
  const TRoutineItemAsks asks = RoutineItemAsks(activity);
  EXPECT_TRUE(asks.Tasuliik);
  EXPECT_FALSE(asks.Allyksus);
  EXPECT_EQ(asks.Analytics, 2);
}

}  // namespace
}  // namespace qor
