// Synthesis rule sets, match rules and activity templates: packed words, setter side
// effects, texts, validation, rule order and clones, over a real database.
#include <gtest/gtest.h>

#include "model/bocalcvar.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/dm.h"
#include "schedule/bogrmerge.h"
#include "support/dmsession.h"
#include "support/expect_throw.h"
#include "support/testdb.h"
#include "syntfixture.h"

namespace qor {
namespace {

using namespace vix::opf;

// Ids of rows the tests expect in the synthesis database. The caption tests also depend on their
// names: work type 200 reads "Töö", variable 700 "Plaanitunnid" and 701 "Logitunnid".
constexpr int kToo = 200, kTasuliik = 210, kAllyksus = 160, kKood1 = 300, kKood2 = 301;
constexpr int kPlanVar = 700, kLogiVar = 701;

// A named function is needed here because SessionOn takes it as a template argument. Rows goes
// through it too, without opening a session.
vix::test::TestDatabase& Db() { return test::SynthesisDb(); }
using Session = test::SessionOn<Db>;
using test::Findings;

IBOCalcVariable Var(Session& s, int id) { return GetBOOf<TBOCalcVar>(*s.dm, id); }

// Builds a template that is valid as it stands, running from the planned shift's start to its end.
// It is linked both ways: the template points to its rule and the rule lists it as a child. Tests
// then spoil or alter single fields.
IBOSynteesitavToo NewToo(Session& s, const IBOMergeMatchRule& rule) {
  auto too = NewBOOf<TBOSynteesitavToo>(*s.dm);
  too->Tooliik.Set(GetBOOf<TBOTooliik>(*s.dm, kToo));
  too->AlgHetk.Set(avpPlanVahAlgus);
  too->LopHetk.Set(avpPlanVahLopp);
  too->Rule.Set(rule);
  // The number is taken before AddChild, while the count still excludes this template: 0 + 1 = 1
  // for the first. Validation expects numbers that run on from 1, so swapping these two steps
  // would start them at 2.
  too->zOrder.Set(rule->Tood()->GetCount() + 1);
  rule->Tood()->AddChild(too);
  return too;
}

// Appends a match rule to the set with both hour filters filled, since validation demands them.
// The default result srPlannedItem needs no template, whereas srCustomItem is only valid once
// NewToo has added one.
IBOMergeMatchRule NewMatch(Session& s, const IBOGrSynthesisRule& set, std::int32_t vaartus,
                           TMergeMatchRuleUnit yhik = mmuPercent, TSynthesisResult result = srPlannedItem) {
  auto rule = NewBOOf<TBOMergeMatchRule>(*s.dm);
  rule->PlanCalcVar.Set(Var(s, kPlanVar));
  rule->LogiCalcVar.Set(Var(s, kLogiVar));
  rule->Vaartus.Set(vaartus);
  rule->Yhik.Set(yhik);
  rule->SynteesiReegel.Set(result);
  rule->Rule.Set(set);
  // As in NewToo, the count is read before the rule joins the list, so rules are numbered 1, 2, 3
  // in the order of the calls.
  rule->zOrder.Set(set->Reeglid()->GetCount() + 1);
  set->Reeglid()->AddChild(rule);
  return rule;
}

// A set fresh from here does not validate yet: it needs at least one match rule, which NewMatch
// adds.
IBOGrSynthesisRule NewSet(Session& s, const QString& name) {
  auto set = NewBOOf<TBOGrSynthesisRule>(*s.dm);
  set->Name.Set(name);
  return set;
}

// The packed words: a match rule's threshold with its sign, unit and result; a rule set's
// four values; a template's rules with the end by its kind. Writing a word unpacks it
// without marking the object changed.
TEST(SynthesisRule, PackedWordsRoundTrip) {
  Session s;
  auto set = NewSet(s, QStringLiteral("Pakitud"));
  auto rule = NewMatch(s, set, -30, mmuPercent, srLogItem);
  // The low 12 bits hold the size of the threshold without its sign. Bit 12 stays clear for a
  // negative value, so -30 percent contributes just 30, and srLogItem adds 2 from bit 20.
  EXPECT_EQ(rule->OPF_Flags(), 30 | 2 << 20);
  rule->Vaartus.Set(45);
  rule->Yhik.Set(mmuMinute);
  // A positive value sets bit 12 and minutes set bit 16, so 45 minutes differs from -30 percent in
  // the size, sign and unit fields while the result field stays 2.
  EXPECT_EQ(rule->OPF_Flags(), 45 | 1 << 12 | 1 << 16 | 2 << 20);
  auto back = NewBOOf<TBOMergeMatchRule>(*s.dm);
  // With bit 12 clear the 30 must come back as -30, and the 3 at bit 20 as srCustomItem. A reader
  // that took a clear bit for plus would turn the rule's meaning round.
  back->SetOPF_Flags(30 | 3 << 20);
  EXPECT_EQ(back->Vaartus(), -30);
  EXPECT_EQ(back->SynteesiReegel(), srCustomItem);
  // Unpacking happens while an object is being loaded as well, so it must leave the state alone; a
  // setter that marked changes would make freshly read objects look edited.
  EXPECT_EQ(back->GetState(), boNew);

  set->SplitKind.Set(ispUncut);
  set->SplitRule.Set(isrFilterH);
  set->SplitOperator.Set(sroVaiksem);
  set->SetNoMatchRule(nmsrLogItem);
  // The four values start at bits 0, 4, 8 and 12, giving 1 + 48 + 512 + 4096 = 4657. Stored rows
  // depend on this layout, so moving a field or renumbering an enum changes what saved sets mean.
  EXPECT_EQ(set->OPF_Flags(), 1 | 3 << 4 | 2 << 8 | 1 << 12);
  auto other = NewBOOf<TBOGrSynthesisRule>(*s.dm);
  other->SetOPF_Flags(set->OPF_Flags());
  EXPECT_EQ(other->SplitRule(), isrFilterH);
  EXPECT_EQ(other->NoMatchRule(), nmsrLogItem);

  // No end moment is set on this template. With lhlKestus the end is a duration, and the word
  // carries the duration code for it.
  auto too = NewBOOf<TBOSynteesitavTooNoMatch>(*s.dm);
  too->LopHetkeLiik.Set(lhlKestus);
  too->LopKestus.Set(skNormpaev);
  too->AlgHetk.Set(avpKattubAlgus);
  too->AnalyytikaReegel.Set(TSynthesisResults{srLogItem, srCustomItem});
  const std::int64_t word = too->OPF_Flags();
  // The analytics rule is a set, so it is stored as a mask with one bit per result: srLogItem is 2
  // and srCustomItem is 3, hence 4 | 8, shifted to bit 16.
  EXPECT_EQ(word, 12 << 8 | 7 << 12 | (4 | 8) << 16 | 1 << 28);
  auto tooBack = NewBOOf<TBOSynteesitavTooNoMatch>(*s.dm);
  tooBack->SetOPF_Flags(word);
  EXPECT_EQ(tooBack->LopKestus(), skNormpaev);
  // The duration code in the word must not be read as an end moment, so LopHetk shows
  // avpPlanVahAlgus even though LopKestus was restored.
  EXPECT_EQ(tooBack->LopHetk(), avpPlanVahAlgus);
  EXPECT_TRUE(tooBack->AnalyytikaReegel().contains(srCustomItem));
}

// Setters with side effects drop what the new rule no longer uses.
TEST(SynthesisRule, SettersDropUnusedReferences) {
  Session s;
  auto set = NewSet(s, QStringLiteral("Kõrvalmõjud"));
  set->SetNoMatchRule(nmsrCustom);
  set->NoMatchToo.Set(NewBOOf<TBOSynteesitavTooNoMatch>(*s.dm));
  // nmsrLogPlus adds an activity beside the log shift, so the template is still in use and has to
  // survive the change. nmsrLogItem below has no use for it and drops it.
  set->SetNoMatchRule(nmsrLogPlus);
  EXPECT_TRUE(set->NoMatchToo());
  set->SetNoMatchRule(nmsrLogItem);
  EXPECT_FALSE(set->NoMatchToo());

  auto too = NewBOOf<TBOSynteesitavTooNoMatch>(*s.dm);
  too->SetTasuliikReegel(srCustomItem);
  too->Tasuliik.Set(GetBOOf<TBOTasuliik>(*s.dm, kTasuliik));
  too->SetAllyksusReegel(staCustomItem);
  too->Allyksus.Set(GetBOOf<TBOAllyksus>(*s.dm, kAllyksus));
  // Leaving the custom choice clears the chosen object. The rule has to be set to custom before
  // the reference, as above, and going back to custom later means choosing the object again.
  too->SetTasuliikReegel(srLogItem);
  too->SetAllyksusReegel(staTooleping);
  EXPECT_FALSE(too->Tasuliik());
  EXPECT_FALSE(too->Allyksus());
}

// Texts of match rules (a percent of 0 or more reads "üle", as the test applies it), of
// the split settings and of activity templates.
TEST(SynthesisRule, Texts) {
  Session s;
  auto set = NewSet(s, QStringLiteral("Tekstid"));
  struct Case {
    std::int32_t vaartus;
    TMergeMatchRuleUnit yhik;
    TSynthesisResult result;
    int tood;
    QString text;
  };
  const QString head = QStringLiteral("Kui planeeringu \"Plaanitunnid\" tunnid ");
  const QString logi = QStringLiteral(" kaetud Logi tundidega \"Logitunnid\"");
  // Percentages show the size after "alla" or "üle", so -30 reads "alla 30%". Minutes turn into
  // hours: -90 gives "miinus 1:30" and 480 gives "pluss 8". Zero minutes leave out the amount,
  // which is why two spaces stand before "on". The template count shows only for results that add
  // activities.
  const Case cases[] = {
      {-30, mmuPercent, srNone, 0, head + "on alla 30%" + logi + " siis graafikusse midagi ei lisata"},
      {0, mmuPercent, srPlannedItem, 0, head + "on üle 0%" + logi + " siis lisa graafikusse Planeeringu vahetus"},
      {50, mmuPercent, srLogItem, 1, head + "on üle 50%" + logi + " siis lisa graafikusse Logi vahetus ja 1 tegevus"},
      {-90, mmuMinute, srCustomItem, 2, head + "miinus 1:30 on" + logi + " siis lisa graafikusse 2 tegevust"},
      {480, mmuMinute, srPlannedItem, 0, head + "pluss 8 on" + logi + " siis lisa graafikusse Planeeringu vahetus"},
      {0, mmuMinute, srPlannedItem, 0, head + " on" + logi + " siis lisa graafikusse Planeeringu vahetus"},
  };
  for (const Case& c : cases) {
    auto rule = NewMatch(s, set, c.vaartus, c.yhik, c.result);
    // The templates must be attached before GetCaption, because the text counts them: one reads "1
    // tegevus", two read "2 tegevust".
    for (int i = 0; i < c.tood; ++i) NewToo(s, rule);
    EXPECT_EQ(rule->GetCaption(), c.text) << c.vaartus;
  }

  struct Split {
    TLogiItemSplitKind kind;
    TLogiItemSplitRule rule;
    TLogiItemSplitRuleOperator op;
    QString text;
  };
  // The same operator reads differently under each rule: sroSuurem is "pikema" with isrPick but
  // "rohkem" hours with isrFilterH. An unknown rule yields only the opening phrase with its
  // trailing space.
  const Split splits[] = {
      {ispIgnore, isrPick, sroAlgus, "Logi vahetust ignoreeritakse"},
      {ispUncut, isrPick, sroSuurem, "Logi vahetus loetakse kattuvaks pikema vahetusega"},
      {ispUncut, isrPick, sroLopust, "Logi vahetus loetakse kattuvaks planeeringu vahetusega millel see lõppeb"},
      {ispUncut, isrOverlap, sroVaiksem,
       "Logi vahetus loetakse kattuvaks planeeringu vahetusega millega on väiksem kattuvus"},
      {ispUncut, isrFilterH, sroSuurem,
       "Logi vahetus loetakse kattuvaks planeeringu vahetusega millel on rohkem \"Plaanitunnid\" tunde"},
      {ispSplit, isrPick, sroKeskelt,
       "Jaga Logi vahetus Planeeringu vahetuste vahel poolita logi vahetus planeeritud vahetuste vahel"},
      {ispSplit, isrOverlap, sroNone, "Jaga Logi vahetus Planeeringu vahetuste vahel täpselt kokkulangevas osas"},
      {ispSplit, isrFilterH, sroNone,
       "Jaga Logi vahetus Planeeringu vahetuste vahel kohast kus täituvad \"Plaanitunnid\" tunnid"},
      {ispSplit, isrDuration, sroNone,
       "Jaga Logi vahetus Planeeringu vahetuste vahel kohast kus täitub planeeritud vahetuse kestus"},
      {ispSplit, isrUnknown, sroNone, "Jaga Logi vahetus Planeeringu vahetuste vahel "},
  };
  // Set once for all the cases, though only the isrFilterH texts name the variable; the others
  // must come out without it.
  set->SplitCalcVar.Set(Var(s, kPlanVar));
  for (const Split& c : splits) {
    set->SplitKind.Set(c.kind);
    set->SplitRule.Set(c.rule);
    set->SplitOperator.Set(c.op);
    EXPECT_EQ(set->GetSplitRuleText(), c.text);
  }

  auto too = NewBOOf<TBOSynteesitavTooNoMatch>(*s.dm);
  too->Tooliik.Set(GetBOOf<TBOTooliik>(*s.dm, kToo));
  too->AlgHetk.Set(avpLogiVahAlgus);
  too->AlgMinut.Set(30);
  too->LopHetk.Set(avpKattubLopp);
  too->LopMinut.Set(-60);
  // Offsets follow the hour format of the rule captions: 30 minutes gives "+ 0:30" and -60 gives
  // "-1".
  EXPECT_EQ(too->GetCaption(), QStringLiteral("\"Töö\" alates Logi vahetuse algus + 0:30 kuni Planeeringu ja Logi "
                                              "vahetuse kattuvuse lõpp -1"));
  // From here the caption takes its end from the duration. LopHetk still holds avpKattubLopp, but
  // no longer appears in the text.
  too->LopHetkeLiik.Set(lhlKestus);
  too->LopKestus.Set(skKattuvFilterLogi);
  too->LopHetkCalcVar.Set(Var(s, kLogiVar));
  // Clears the -60 left from the previous caption so that no minute correction enters the duration
  // text.
  too->LopMinut.Set(0);
  EXPECT_EQ(too->GetCaption(), QStringLiteral("\"Töö\" alates Logi vahetuse algus + 0:30 kestusega  kattuvas Logi "
                                              "osas \"Logitunnid\" tunnid"));
  too->LopKestus.Set(skNormpaev);
  // The hour filter is still set at this point, yet a normal-day duration does not use it and the
  // caption must not name it.
  EXPECT_EQ(too->GetCaption(),
            QStringLiteral("\"Töö\" alates Logi vahetuse algus + 0:30 kestusega töötaja normtööpäeva pikkus"));
}

// Validation of the three classes, a threshold the stored word cannot hold included.
TEST(SynthesisRule, Validation) {
  Session s;
  auto set = NewSet(s, QStringLiteral("Kontroll"));
  // Each finding reads as a number, the field name and the message, parted by bars. The field is
  // empty when the finding concerns the whole object.
  EXPECT_EQ(Findings(*set), QStringList{QStringLiteral("0||Reeglid peavad olema määratud")});
  set->SplitRule.Set(isrOverlap);
  set->SplitOperator.Set(sroSuurem);
  set->SetNoMatchRule(nmsrCustom);
  NewMatch(s, set, 10);
  // NewMatch numbers the rule 2 and this overwrites it with 3; the next one goes from 3 to 4. The
  // numbers 1, 3, 4 are compared with the positions 1, 2, 3, so one gap gives two findings.
  NewMatch(s, set, 20)->zOrder.Set(3);
  NewMatch(s, set, 30)->zOrder.Set(4);
  EXPECT_EQ(Findings(*set),
            (QStringList{
                QStringLiteral("1|SplitOperator|Vale SplitOperator"),
                QStringLiteral("0|NoMatchToo|Ainult Logi vahetuse olemasolu korral graafikusse "
                               "lisatav tegevus peab olema määratud"),
                QStringLiteral("1|Reeglid|Reeglite numbrid peavad olema järjestikused (viga reegliga 2)"),
                QStringLiteral("1|Reeglid|Reeglite numbrid peavad olema järjestikused (viga reegliga 3)"),
            }));

  struct Threshold {
    std::int32_t vaartus;
    TMergeMatchRuleUnit yhik;
    QString finding;
  };
  // Minutes stop at 2160, which is 36 hours, well below what the word could hold. Percentages stop
  // at 4095, the largest number in 12 bits. The size is tested without the sign, so -2161 and
  // -4096 fail like their positive twins.
  const Threshold thresholds[] = {
      {2160, mmuMinute, {}},
      {-2161, mmuMinute, "1|Vaartus|Filtri tunde korrigeeriv minutite arv on liiga suur"},
      {4095, mmuPercent, {}},
      {-4096, mmuPercent, "1|Vaartus|Reegli väärtus on liiga suur (lubatud kuni 4095)"},
      {5000, mmuPercent, "1|Vaartus|Reegli väärtus on liiga suur (lubatud kuni 4095)"},
  };
  // The rule gets an owner, a number and both filters, so a threshold that is too large is the
  // only thing left to report.
  auto owner = NewSet(s, QStringLiteral("Lävi"));
  auto rule = NewMatch(s, owner, 0);
  for (const Threshold& t : thresholds) {
    rule->Vaartus.Set(t.vaartus);
    rule->Yhik.Set(t.yhik);
    EXPECT_EQ(Findings(*rule), t.finding.isEmpty() ? QStringList() : QStringList{t.finding}) << t.vaartus;
  }
  // Made without NewMatch to leave everything unset. The custom result is what makes a template
  // compulsory, adding the last of the five findings.
  auto bare = NewBOOf<TBOMergeMatchRule>(*s.dm);
  bare->SynteesiReegel.Set(srCustomItem);
  EXPECT_EQ(Findings(*bare), (QStringList{
                                 QStringLiteral("0|PlanCalcVar|Planeeringu tundide filter peab olema määratud"),
                                 QStringLiteral("0|LogiCalcVar|Planeeringu tundide filter peab olema määratud"),
                                 QStringLiteral("0|Rule|Reegli owner peab olema määratud"),
                                 QStringLiteral("1|zOrder|Reegli zOrder peab olema määratud"),
                                 QStringLiteral("0|Tood|Vähemalt üks tegevus peab olema määratud"),
                             }));

  // The loop left 5000 percent in the rule, which would add a finding of its own below.
  rule->Vaartus.Set(0);
  auto too = NewToo(s, rule);
  too->AlgMinut.Set(60);
  // Start and end now name the same moment with the same 60 minute offset. An end equal to the
  // start is not later, so it is refused.
  too->LopHetk.Set(avpPlanVahAlgus);
  too->LopMinut.Set(60);
  too->SetTasuliikReegel(srCustomItem);
  too->SetAllyksusReegel(staCustomItem);
  too->zOrder.Set(2);
  // Validating the rule also validates its templates: the first finding is the rule's own check of
  // the numbering, the other three come from the template.
  EXPECT_EQ(Findings(*rule),
            (QStringList{
                QStringLiteral("1|Tood|Tegevuste numbrid peavad olema järjestikused (viga tegevusega 1)"),
                QStringLiteral("1||Lõpphetk peab olema hilisem kui alghetk"),
                QStringLiteral("0||Tasuliik peab olema määratud"),
                QStringLiteral("0||Allüksus peab olema määratud"),
            }));
  // With a duration the start and end moments are no longer compared, although the end would now
  // lie 60 minutes before the start. A fixed duration needs a length instead, and 0 counts as
  // none.
  too->LopHetkeLiik.Set(lhlKestus);
  too->LopKestus.Set(skFixKestus);
  too->LopMinut.Set(0);
  too->Tooliik.Set(nullptr);
  too->SetTasuliikReegel(srNone);
  too->SetAllyksusReegel(staNone);
  too->zOrder.Set(1);
  EXPECT_EQ(Findings(*too),
            (QStringList{QStringLiteral("0|Tooliik|Tööliik peab olema määratud"),
                         QStringLiteral("1|LopMinut|Fikseeritud kestusega tegevuse pikkus peab olema määratud")}));
  // A duration taken from the plan filter ignores the missing length and asks for an hour variable
  // in its place.
  too->LopKestus.Set(skPlanFilter);
  EXPECT_EQ(Findings(*too),
            (QStringList{QStringLiteral("0|Tooliik|Tööliik peab olema määratud"),
                         QStringLiteral("0|LopHetkCalcVar|Lõpphetke tundide filter peab olema määratud")}));
}

// Lists the rules by threshold, which serves as their identity in the reordering test, and checks
// on the way that the numbers match the positions. Each call therefore verifies both order and
// numbering.
QList<std::int32_t> Order(TBOGrSynthesisRule& set) {
  QList<std::int32_t> out;
  const auto rules = set.Reeglid();
  for (int i = 0; i < rules->GetCount(); ++i) {
    EXPECT_EQ(rules->GetItem(i)->zOrder(), i + 1);
    out << rules->GetItem(i)->Vaartus();
  }
  return out;
}

// SwapRulePos moves one rule and renumbers; positions outside the list are refused and
// change nothing.
TEST(SynthesisRule, SwapRulePosMovesAndRenumbers) {
  Session s;
  auto set = NewSet(s, QStringLiteral("Järjekord"));
  // In an empty set even moving a rule onto itself is out of range.
  EXPECT_THROW_MSG(set->SwapRulePos(1, 1), vix::Exception, "Rule position out of range 1 -> 1");
  // Each threshold equals the starting position, so the lists below show directly where every rule
  // went.
  for (int v = 1; v <= 4; ++v) NewMatch(s, set, v);
  set->SwapRulePos(3, 2);
  EXPECT_EQ(Order(*set), (QList<std::int32_t>{1, 3, 2, 4}));
  // The rule is taken out and put back in, not exchanged: from 1, 3, 2, 4 the first goes last and
  // the rest move up, giving 3, 2, 4, 1. An exchange would give 4, 3, 2, 1.
  set->SwapRulePos(1, 4);
  EXPECT_EQ(Order(*set), (QList<std::int32_t>{3, 2, 4, 1}));
  // The opposite move restores the previous order exactly.
  set->SwapRulePos(4, 1);
  EXPECT_EQ(Order(*set), (QList<std::int32_t>{1, 3, 2, 4}));
  set->SwapRulePos(2, 2);
  EXPECT_EQ(Order(*set), (QList<std::int32_t>{1, 3, 2, 4}));
  // Positions count from 1, so with four rules both 5 and 0 are refused. The order is compared
  // afterwards to show that nothing moved before the exception.
  EXPECT_THROW_MSG(set->SwapRulePos(5, 1), vix::Exception, "Rule position out of range 5 -> 1");
  EXPECT_THROW_MSG(set->SwapRulePos(0, 1), vix::Exception, "Rule position out of range 0 -> 1");
  EXPECT_EQ(Order(*set), (QList<std::int32_t>{1, 3, 2, 4}));
}

// A clone is deep: its own match rules, templates and no-match template, with the values
// and codes, belonging to the copies.
TEST(SynthesisRule, CloneIsDeep) {
  Session s;
  auto set = NewSet(s, QStringLiteral("Originaal"));
  set->SplitKind.Set(ispUncut);
  set->SplitOperator.Set(sroLopust);
  set->SetNoMatchRule(nmsrLogPlus);
  auto nm = NewBOOf<TBOSynteesitavTooNoMatch>(*s.dm);
  nm->Analyytika()->Add(GetBOOf<TBOAnalyytikaKood>(*s.dm, kKood1));
  set->NoMatchToo.Set(nm);
  auto rule = NewMatch(s, set, -20, mmuMinute, srLogItem);
  auto too = NewToo(s, rule);
  too->AnalyytikaReegel.Set(TSynthesisResults{srCustomItem});
  too->Analyytika()->Add(GetBOOf<TBOAnalyytikaKood>(*s.dm, kKood2));

  // Clone returns a more general pointer type, so the copy is cast back to the class of its
  // source.
  auto copy = std::static_pointer_cast<TBOGrSynthesisRule>(set->Clone());
  EXPECT_EQ(copy->Name(), set->Name());
  EXPECT_EQ(copy->OPF_Flags(), set->OPF_Flags());
  ASSERT_TRUE(copy->NoMatchToo());
  EXPECT_NE(copy->NoMatchToo(), nm);
  EXPECT_EQ(copy->NoMatchToo()->Analyytika()->GetCount(), 1);
  ASSERT_EQ(copy->Reeglid()->GetCount(), 1);
  const auto copyRule = copy->Reeglid()->GetItem(0);
  EXPECT_NE(copyRule, rule);
  // The copied rule has to point to the copied set. If it kept the old owner, the two sets would
  // be tied together.
  EXPECT_EQ(copyRule->Rule(), copy);
  EXPECT_EQ(copyRule->OPF_Flags(), rule->OPF_Flags());
  EXPECT_EQ(copyRule->zOrder(), 1);
  ASSERT_EQ(copyRule->Tood()->GetCount(), 1);
  const auto copyToo = copyRule->Tood()->GetItem(0);
  EXPECT_NE(copyToo, too);
  EXPECT_EQ(copyToo->Rule(), copyRule);
  EXPECT_EQ(copyToo->OPF_Flags(), too->OPF_Flags());
  ASSERT_EQ(copyToo->Analyytika()->GetCount(), 1);
  // The template is copied, but its code is a register entry and keeps its id.
  EXPECT_EQ(copyToo->Analyytika()->GetItem(0)->GetID(), kKood2);
  // The source rule must still have one template; a copy attached to the wrong rule would make it
  // two.
  EXPECT_EQ(rule->Tood()->GetCount(), 1);
}

// Every template's codes, rule by rule: "rule zOrder/Vaartus: template zOrder [codes]".
QStringList Shape(TBOGrSynthesisRule& set) {
  QStringList out;
  const auto codesOf = [](TBaseSynteesitavTooBO& too) {
    QStringList codes;
    const auto list = too.Analyytika();
    for (int i = 0; i < list->GetCount(); ++i) codes << QString::number(list->GetItem(i)->GetID());
    // The order in which codes are read back is not part of what is compared, so they are sorted
    // as text.
    codes.sort();
    return codes.join(u',');
  };
  // Needs a set whose SplitCalcVar is filled, since its id is read without a check.
  out << QStringLiteral("%1 %2 %3").arg(set.Name()).arg(set.OPF_Flags()).arg(set.SplitCalcVar()->GetID());
  if (const auto nm = set.NoMatchToo())
    out << QStringLiteral("nm %1 %2 [%3]").arg(nm->OPF_Flags()).arg(nm->GetCaption(), codesOf(*nm));
  const auto rules = set.Reeglid();
  for (int i = 0; i < rules->GetCount(); ++i) {
    const auto rule = rules->GetItem(i);
    rule->Tood();  // the caption counts the templates once they are read
    out << QStringLiteral("%1/%2 %3").arg(rule->zOrder()).arg(rule->OPF_Flags()).arg(rule->GetCaption());
    const auto tood = rule->Tood();
    for (int j = 0; j < tood->GetCount(); ++j) {
      const auto too = tood->GetItem(j);
      out << QStringLiteral("  %1 %2 %3 [%4]")
                 .arg(too->zOrder())
                 .arg(too->OPF_Flags())
                 .arg(too->GetCaption(), codesOf(*too));
    }
  }
  return out;
}

// Asks the database directly, so the count reflects stored rows and not objects held by a session.
int Rows(const QString& sql, int owner) { return Db().queryInt(sql, {{u"O", owner}}); }

// A rule set with its no-match template, match rules and their templates with codes is
// saved in one go and read back equal in a new session; a change to a template's codes
// alone and a reordering are saved too, and removed rules leave the database.
TEST(SynthesisRule, SavedAndReadBackEqual) {
  vix::TBOID id = 0;
  QStringList shape;
  {
    // The session ends with this block, so the next one has to load the set from the database.
    Session s;
    auto set = NewSet(s, QStringLiteral("Salvestatud"));
    set->SplitKind.Set(ispUncut);
    set->SplitRule.Set(isrFilterH);
    set->SplitOperator.Set(sroSuurem);
    set->SplitCalcVar.Set(Var(s, kPlanVar));
    set->SetNoMatchRule(nmsrLogPlus);
    auto nm = NewBOOf<TBOSynteesitavTooNoMatch>(*s.dm);
    nm->Tooliik.Set(GetBOOf<TBOTooliik>(*s.dm, kToo));
    nm->AlgHetk.Set(avpLogiVahAlgus);
    nm->LopHetk.Set(avpLogiVahLopp);
    nm->Analyytika()->Add(GetBOOf<TBOAnalyytikaKood>(*s.dm, kKood1));
    set->NoMatchToo.Set(nm);
    auto first = NewMatch(s, set, -60, mmuPercent, srLogItem);
    auto too = NewToo(s, first);
    too->SetTasuliikReegel(srCustomItem);
    too->Tasuliik.Set(GetBOOf<TBOTasuliik>(*s.dm, kTasuliik));
    too->AnalyytikaReegel.Set(TSynthesisResults{srCustomItem, srPlannedItem});
    too->Analyytika()->Add(GetBOOf<TBOAnalyytikaKood>(*s.dm, kKood1));
    too->Analyytika()->Add(GetBOOf<TBOAnalyytikaKood>(*s.dm, kKood2));
    auto second = NewMatch(s, set, 30, mmuMinute, srCustomItem);
    auto other = NewToo(s, second);
    other->LopHetkeLiik.Set(lhlKestus);
    other->LopKestus.Set(skFixKestus);
    other->LopMinut.Set(45);
    // A rule with result srNone and no templates covers the empty case in the round trip.
    NewMatch(s, set, 0, mmuPercent, srNone);
    // Taken before Save, so the later comparison also shows that saving and loading altered
    // nothing. Apart from the ids of the register entries it holds none, as the new objects have
    // no ids yet.
    shape = Shape(*set);
    set->Save();
    id = set->GetID();
    ASSERT_NE(id, 0);
    // Only the set was saved explicitly; the template got its id through it.
    EXPECT_NE(nm->GetID(), 0);
  }
  EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM TAB_SynteesiReegel WHERE SynDef = :O"), id), 3);
  // The join reaches codes by way of match rules, so it finds the two of the first template and
  // not the one on the no-match template.
  EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM TAB_SynteesiReegliTooAnal a JOIN TAB_SynteesiReegliToo t ON "
                                "t.UID = a.Owner JOIN TAB_SynteesiReegel r ON r.UID = t.SynRule WHERE r.SynDef = :O"),
                 id),
            2);
  {
    Session s;
    auto set = GetBOOf<TBOGrSynthesisRule>(*s.dm, id);
    EXPECT_EQ(Shape(*set), shape);
    EXPECT_EQ(Findings(*set), QStringList());
    // Only a template's codes change: the rule set is saved for it.
    auto too = set->Reeglid()->GetItem(0)->Tood()->GetItem(0);
    too->Analyytika()->Remove(GetBOOf<TBOAnalyytikaKood>(*s.dm, kKood1));
    // Removing a code must mark the set at the top as changed, otherwise its Save would have no
    // reason to write anything.
    EXPECT_EQ(set->GetState(), boChanged);
    // The rules -60, 30, 0 become 0, -60, 30. Index 2 then holds the 30 minute rule, and removing
    // this last one leaves the numbers 1 and 2 without a gap.
    set->SwapRulePos(3, 1);
    set->Reeglid()->RemoveChild(set->Reeglid()->GetItem(2));
    set->Save();
    shape = Shape(*set);
  }
  EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM TAB_SynteesiReegel WHERE SynDef = :O"), id), 2);
  Session s;
  auto set = GetBOOf<TBOGrSynthesisRule>(*s.dm, id);
  EXPECT_EQ(Shape(*set), shape);
  ASSERT_EQ(set->Reeglid()->GetCount(), 2);
  // The rule that adds nothing was moved to the front, and the edited template followed its rule
  // to second place with only the second code left.
  EXPECT_EQ(set->Reeglid()->GetItem(0)->SynteesiReegel(), srNone);
  const auto codes = set->Reeglid()->GetItem(1)->Tood()->GetItem(0)->Analyytika();
  ASSERT_EQ(codes->GetCount(), 1);
  EXPECT_EQ(codes->GetItem(0)->GetID(), kKood2);
}

// A change made only to the no-match template is saved through the rule set.
TEST(SynthesisRule, NoMatchTemplateChangeSavedWithRuleSet) {
  vix::TBOID id = 0;
  {
    Session s;
    auto set = NewSet(s, QStringLiteral("Vasteta"));
    set->SetNoMatchRule(nmsrCustom);
    auto nm = NewBOOf<TBOSynteesitavTooNoMatch>(*s.dm);
    nm->Tooliik.Set(GetBOOf<TBOTooliik>(*s.dm, kToo));
    nm->LopHetk.Set(avpLogiVahLopp);
    set->NoMatchToo.Set(nm);
    // The set needs at least one match rule to be valid, even though this test is about the
    // no-match template.
    NewMatch(s, set, 10);
    set->Save();
    id = set->GetID();
  }
  {
    Session s;
    auto set = GetBOOf<TBOGrSynthesisRule>(*s.dm, id);
    // No field of the set itself is touched. Both a plain value and a code are changed, so Save
    // has to notice each kind of change in the template below it.
    set->NoMatchToo()->AlgMinut.Set(15);
    set->NoMatchToo()->Analyytika()->Add(GetBOOf<TBOAnalyytikaKood>(*s.dm, kKood2));
    set->Save();
  }
  Session s;
  auto nm = GetBOOf<TBOGrSynthesisRule>(*s.dm, id)->NoMatchToo();
  EXPECT_EQ(nm->AlgMinut(), 15);
  ASSERT_EQ(nm->Analyytika()->GetCount(), 1);
  EXPECT_EQ(nm->Analyytika()->GetItem(0)->GetID(), kKood2);
}

}  // namespace
}  // namespace qor
