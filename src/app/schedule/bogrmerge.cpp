/*
 * Models the rules for merging logged shifts with planned ones into a schedule: how a logged shift
 * is split or matched, which hour comparisons to try in order, and which activities a match adds.
 * A rule set owns its match rules and each of those owns its activities through lists made on
 * first request, while the links back up are weak and changes travel up them through tell(). Enum
 * choices and a match rule's threshold are also packed into one OPF_Flags word per object, so its
 * getter and setter must agree bit for bit. IsValid keeps zOrder equal to the 1-based list
 * position at both levels, and Clone copies the whole tree and points each copied child at its new
 * owner.
 */
#include "schedule/bogrmerge.h"

#include <vector>

#include "lib/exception.h"
#include "lib/timefmt.h"
#include "model/bocalcvar.h"
#include "model/bodecl.h"
#include "model/registers.h"
#include "model/strconstee.h"
#include "model/tooajaanal.h"
#include "opf/validity.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

namespace {

// The largest threshold the packed word of a match rule holds (12 bits), and the largest
// minute correction a minute rule takes.
constexpr std::int32_t kMaxPackedVaartus = 0xFFF;
// 36 hours. It lies below the 12-bit limit of 4095, so a minute value that passes this check also
// fits the packed word.
constexpr std::int32_t kMaxMinuteVaartus = 2160;

const QChar kQ = u'"';

// A missing variable gives an empty name, so captions can be built for rules that are still
// incomplete.
QString nameOf(const IBOCalcVariable& v) { return v ? v->Name() : QString(); }

// Takes minutes, not a day fraction; the captions below pass it either a magnitude or a signed
// offset.
QString shortTime(int minutes) { return vix::lib::MinutesToText(minutes, vix::lib::tfShortTime); }

// " +" before a positive offset, then a blank and the offset as short time.
QString offsetText(std::int32_t minutes) {
  // Zero adds nothing, so an activity that starts exactly at its anchor point has no offset in its
  // caption. For a negative offset only the blank is added here, and any sign has to come from
  // shortTime.
  if (minutes == 0) return {};
  return (minutes > 0 ? QStringLiteral(" +") : QString()) + u' ' + shortTime(minutes);
}

// Tells a loaded owner that a child changed (not while the owner is being loaded, saved
// or was deleted).
void tell(const std::shared_ptr<TBasePersistentBO>& owner) {
  // The owner comes from a locked weak reference, so it is null for a child that was not attached
  // yet or whose owner is gone.
  if (!owner) return;
  const TBOState st = owner->GetState();
  // Children are also touched while the owner itself is being read or written; passing those
  // changes on would make the owner look edited by its own load or save.
  if (st == boLoading || st == boSaving || st == boDeleted) return;
  if (auto o = std::dynamic_pointer_cast<IOwnerBO>(owner)) o->ChildChanged();
}

}  // namespace

// Returns an empty view for a value beyond the caption table. The range test matters because
// SetOPF_Flags casts a raw 4-bit number to this enum without checking it; a negative value would
// become a huge index and fail the same test.
QStringView AjavahemikuPunktCaption(TAjavahemikuPunkt value) {
  const auto i = static_cast<std::size_t>(value);
  return i < strAjavahemikuPunkt.size() ? strAjavahemikuPunkt[i] : QStringView();
}

// Guards its table in the same way as AjavahemikuPunktCaption, since LopKestus is unpacked from
// four unchecked bits as well.
QStringView SynteesitavKestusCaption(TSynteesitavKesus value) {
  const auto i = static_cast<std::size_t>(value);
  return i < strSynteesitavKesus.size() ? strSynteesitavKesus[i] : QStringView();
}

// -- Rule sets ------------------------------------------------------------------------------

const TBOClass& TBOGrSynthesisRule::StaticClass() {
  // Built once, on the first call. NoMatchRule is registered with a separate load function that
  // only fills the field: going through SetNoMatchRule while loading could drop a NoMatchToo that
  // was read before it.
  static const TBOClass cls =
      TBOClassBuilder<TBOGrSynthesisRule>(QStringLiteral("TBOGrSynthesisRule"), &vix::opf::TBaseNamedBO::StaticClass(),
                                          BOClassGUID(55))
          .Declares(IID_IOwnerBO)
          .Creatable()
          .Lists()
          .Enum(QStringLiteral("SplitKind"), bo::EnumInfo<TLogiItemSplitKind>(), &TBOGrSynthesisRule::SplitKind)
          .Enum(QStringLiteral("SplitRule"), bo::EnumInfo<TLogiItemSplitRule>(), &TBOGrSynthesisRule::SplitRule)
          .Enum(QStringLiteral("SplitOperator"), bo::EnumInfo<TLogiItemSplitRuleOperator>(),
                &TBOGrSynthesisRule::SplitOperator)
          .Reference(QStringLiteral("SplitCalcVar"), BOClassGUID(25), &TBOGrSynthesisRule::SplitCalcVar)
          .Enum(
              QStringLiteral("NoMatchRule"), bo::EnumInfo<TNoMatchSynthesisRule>(),
              [](TBOGrSynthesisRule& o) { return o.NoMatchRule(); },
              [](TBOGrSynthesisRule& o, TNoMatchSynthesisRule v) { o.NoMatchRule.Load(v); },
              &TBOGrSynthesisRule::SetNoMatchRule)
          .Reference(QStringLiteral("NoMatchToo"), BOClassGUID(58), &TBOGrSynthesisRule::NoMatchToo)
          .Property(TPropType::Int64, QStringLiteral("OPF_Flags"), &TBOGrSynthesisRule::OPF_Flags,
                    &TBOGrSynthesisRule::SetOPF_Flags, &TBOGrSynthesisRule::SetOPF_Flags)
          .TypeName(QStringLiteral("Cardinal"))
          .Build();
  return cls;
}

// NoMatchToo has a meaning only under nmsrLogPlus and nmsrCustom, the two values for which IsValid
// demands it. Switching to another rule drops the template, and switching back does not restore
// it.
void TBOGrSynthesisRule::SetNoMatchRule(TNoMatchSynthesisRule value) {
  NoMatchRule.Set(value);
  if (value != nmsrLogPlus && value != nmsrCustom) NoMatchToo.Set(nullptr);
}

std::shared_ptr<TMergeMatchRules> TBOGrSynthesisRule::Reeglid() {
  EnsureLoaded();
  // Made on first request and kept until ClearData drops it. The list is ordered by zOrder; a set
  // with an identity names the Rule column that links stored rules to it, a new set passes no
  // column.
  if (!reeglid_)
    reeglid_ = TMergeMatchRules::Create(SharedThis(), 0, QStringLiteral("zOrder"),
                                        GetID() != 0 ? QStringLiteral("Rule") : QString());
  return reeglid_;
}

// Moves one rule and shifts those between; the two rules do not trade places. Positions are
// 1-based and `to` is the final place: with A, B, C, D, moving 1 to 3 gives B, C, A, D.
void TBOGrSynthesisRule::SwapRulePos(int from, int to) {
  EnsureLoaded();
  const int count = reeglid_ ? reeglid_->GetCount() : 0;
  // Works on the list already held, so Reeglid() has to have been called before; without a list
  // every pair of positions raises. The test also comes before the from == to shortcut, so an
  // equal pair out of range raises too.
  if (!reeglid_ || from < 1 || to < 1 || from > count || to > count)
    throw vix::Exception(QStringLiteral("Rule position out of range %1 -> %2").arg(from).arg(to));
  if (from == to) return;
  std::vector<IBOMergeMatchRule> rules;
  rules.reserve(static_cast<std::size_t>(count));
  // The vector holds references to the rules, which keeps them alive while the list is emptied and
  // refilled.
  for (int i = 0; i < count; ++i) rules.push_back(reeglid_->GetItem(i));
  const IBOMergeMatchRule moved = rules[static_cast<std::size_t>(from - 1)];
  rules.erase(rules.begin() + (from - 1));
  // `to` needs no adjustment for the erased element: the vector is one shorter now, and inserting
  // at to - 1 puts the rule at exactly that final position, the end included.
  rules.insert(rules.begin() + (to - 1), moved);
  reeglid_->Clear();
  for (const IBOMergeMatchRule& rule : rules) reeglid_->Add(rule);
  // Renumbers the whole list, since each rule between the two positions has shifted by one and
  // IsValid requires zOrder to run 1, 2, 3 without gaps.
  for (int p = 1; p <= count; ++p) rules[static_cast<std::size_t>(p - 1)]->zOrder.Set(p);
}

// Builds the user's sentence from a fixed lead for the split kind and an ending chosen by rule and
// operator. A combination that IsValid rejects adds no matching ending, so the text may stop after
// the lead.
QString TBOGrSynthesisRule::GetSplitRuleText() {
  const TLogiItemSplitRule rule = SplitRule();
  const TLogiItemSplitRuleOperator op = SplitOperator();
  switch (SplitKind()) {
    case ispIgnore:
      return QStringLiteral("Logi vahetust ignoreeritakse");
    case ispUncut: {
      QString t = QStringLiteral("Logi vahetus loetakse kattuvaks ");
      if (rule == isrPick) {
        if (op == sroSuurem) t += QStringLiteral("pikema vahetusega");
        if (op == sroVaiksem) t += QStringLiteral("lühema vahetusega");
        if (op == sroAlgus) t += QStringLiteral("planeeringu vahetusega millel see algab");
        if (op == sroLopust) t += QStringLiteral("planeeringu vahetusega millel see lõppeb");
      } else if (rule == isrOverlap) {
        t += QStringLiteral("planeeringu vahetusega millega on ");
        if (op == sroSuurem) t += QStringLiteral("suurem kattuvus");
        if (op == sroVaiksem) t += QStringLiteral("väiksem kattuvus");
      } else if (rule == isrFilterH) {
        t += QStringLiteral("planeeringu vahetusega millel on ");
        if (op == sroSuurem) t += QStringLiteral("rohkem");
        if (op == sroVaiksem) t += QStringLiteral("vähem");
        if (const IBOCalcVariable v = SplitCalcVar()) t += QStringLiteral(" ") + kQ + v->Name();
        t += kQ + QStringLiteral(" tunde");
      }
      return t;
    }
    case ispSplit: {
      QString t = QStringLiteral("Jaga Logi vahetus Planeeringu vahetuste vahel ");
      if (rule == isrPick) {
        t += QStringLiteral("poolita logi vahetus planeeritud ");
        if (op == sroAlgus) t += QStringLiteral("vahetuse alguses");
        if (op == sroKeskelt) t += QStringLiteral("vahetuste vahel");
        if (op == sroLopust) t += QStringLiteral("vahetuse lõpus");
      } else if (rule == isrOverlap) {
        t += QStringLiteral("täpselt kokkulangevas osas");
      } else if (rule == isrFilterH) {
        t += QStringLiteral("kohast kus täituvad ") + kQ + nameOf(SplitCalcVar()) + kQ + QStringLiteral(" tunnid");
      } else if (rule == isrDuration) {
        t += QStringLiteral("kohast kus täitub planeeritud vahetuse kestus");
      }
      return t;
    }
  }
  // Reached when SplitKind holds none of the handled values, which four unpacked bits can produce.
  return {};
}

// Collects all problems instead of stopping at the first. The answer is taken from the list's
// count, so entries the caller had already put in also make it false.
bool TBOGrSynthesisRule::IsValid(IBOValidityInfoList& errors) {
  // Has to come first: the lines after it add through errors, and the per-rule check below passes
  // in a handle that is still empty.
  TBaseNamedBO::IsValid(errors);
  const TLogiItemSplitRule rule = SplitRule();
  const TLogiItemSplitRuleOperator op = SplitOperator();
  const auto badOperator = [&] {
    errors->Add(ekInvalid, QStringLiteral("Vale SplitOperator"), QStringLiteral("SplitOperator"));
  };
  const auto badRule = [&] { errors->Add(ekInvalid, QStringLiteral("Vale SplitRule"), QStringLiteral("SplitRule")); };
  // Each split kind has its own legal pairs. For ispUncut, isrPick takes every operator named here
  // except sroKeskelt, and isrOverlap or isrFilterH compare by larger or smaller. For ispSplit,
  // isrPick needs a cutting point, while the other rules fix the place themselves and need
  // sroNone. ispIgnore uses neither field, so neither is checked.
  if (SplitKind() == ispUncut) {
    if (rule == isrPick) {
      if (op != sroSuurem && op != sroVaiksem && op != sroAlgus && op != sroLopust) badOperator();
    } else if (rule == isrOverlap || rule == isrFilterH) {
      if (op != sroSuurem && op != sroVaiksem) badOperator();
    } else {
      badRule();
    }
  } else if (SplitKind() == ispSplit) {
    if (rule == isrPick) {
      if (op != sroAlgus && op != sroKeskelt && op != sroLopust) badOperator();
    } else if (rule == isrOverlap || rule == isrFilterH || rule == isrDuration) {
      if (op != sroNone) badOperator();
    } else {
      badRule();
    }
  }
  // Tested outside the branches above, so isrFilterH needs its variable whatever the split kind
  // is, ispIgnore included.
  if (rule == isrFilterH && !SplitCalcVar())
    errors->Add(ekRequired, QStringLiteral("Tundide filter peab olema määratud"), QStringLiteral("SplitCalcVar"));
  const TNoMatchSynthesisRule noMatch = NoMatchRule();
  // Counterpart of SetNoMatchRule, which clears the template for the other values.
  if ((noMatch == nmsrLogPlus || noMatch == nmsrCustom) && !NoMatchToo())
    errors->Add(ekRequired,
                QStringLiteral("Ainult Logi vahetuse olemasolu korral graafikusse lisatav tegevus peab olema määratud"),
                QStringLiteral("NoMatchToo"));
  const auto rules = Reeglid();
  if (rules->GetCount() == 0) {
    errors->Add(ekRequired, QStringLiteral("Reeglid peavad olema määratud"), QString());
  } else {
    for (int p = 1; p <= rules->GetCount(); ++p) {
      const IBOMergeMatchRule r = rules->GetItem(p - 1);
      // The number must equal the place in the list, which catches gaps, duplicates and wrong
      // order at once: zOrder values 1, 3 give an error for rule 2.
      if (r->zOrder() != p)
        errors->Add(ekInvalid, QStringLiteral("Reeglite numbrid peavad olema järjestikused (viga reegliga %1)").arg(p),
                    QStringLiteral("Reeglid"));
      // A fresh list for each rule, because a rule answers by the count of the list it gets;
      // sharing `errors` would make a valid rule answer false after any earlier problem.
      IBOValidityInfoList own;
      if (!r->IsValid(own)) errors->AddList(own.get());
    }
  }
  return errors->GetCount() == 0;
}

// Copies the tree in depth: the rules, their activities and the NoMatchToo template become new
// objects, while SplitCalcVar is shared with the source as an independent object.
IBaseBO TBOGrSynthesisRule::Clone() {
  auto copy = std::static_pointer_cast<TBOGrSynthesisRule>(vix::opf::TBaseNamedBO::Clone());
  copy->SplitKind.Set(SplitKind());
  copy->SplitRule.Set(SplitRule());
  copy->SplitOperator.Set(SplitOperator());
  copy->SplitCalcVar.Set(SplitCalcVar());
  copy->NoMatchRule.Set(NoMatchRule());
  // The template is cloned because it is edited and saved as part of its set; a shared one would
  // carry edits of the copy back to the source.
  if (const IBOSynteesitavTooNoMatch nm = NoMatchToo())
    copy->NoMatchToo.Set(std::static_pointer_cast<TBOSynteesitavTooNoMatch>(nm->Clone()));
  const auto rules = Reeglid();
  for (int i = 0; i < rules->GetCount(); ++i) {
    auto rule = std::static_pointer_cast<TBOMergeMatchRule>(rules->GetItem(i)->Clone());
    // A cloned rule still points at the source set, so it must be redirected, or its later changes
    // would be reported there. The raw write sets the link without going through the field's Set.
    rule->Rule.Raw() = copy;
    copy->Reeglid()->AddChild(rule);
  }
  return copy;
}

void TBOGrSynthesisRule::Refresh() {
  // The rules go before the set itself, while the list is still held, as ClearData drops it.
  // Walking from the end keeps the remaining indexes right if a rule leaves the list during its
  // refresh.
  if (reeglid_)
    for (int i = reeglid_->GetCount() - 1; i >= 0; --i) reeglid_->GetItem(i)->Refresh();
  TBaseNamedBO::Refresh();
}

// NoMatchToo has no link back to the set, so editing it does not mark the set changed. Save looks
// for that case itself and marks the set before the base save runs.
void TBOGrSynthesisRule::Save() {
  const TBOState st = GetState();
  // Only the states without changes of its own need the test. EnsureLoaded comes first because in
  // state boID the reference may not have been read yet.
  if (st == boID || st == boData) {
    EnsureLoaded();
    if (const IBOSynteesitavTooNoMatch nm = NoMatchToo(); nm && nm->GetState() == boChanged) MarkChanged();
  }
  TBaseNamedBO::Save();
}

// The defaults, ispSplit with isrPick and sroAlgus, are a pair that IsValid accepts. They are
// written raw, so clearing does not count as an edit.
void TBOGrSynthesisRule::ClearData() {
  TBaseNamedBO::ClearData();
  SplitKind.Raw() = ispSplit;
  SplitRule.Raw() = isrPick;
  SplitOperator.Raw() = sroAlgus;
  NoMatchRule.Raw() = nmsrIgnore;
  NoMatchToo.Reset();
  SplitCalcVar.Reset();
  reeglid_.reset();
}

// Packs four bits per field: SplitKind in bits 0-3, SplitRule in 4-7, SplitOperator in 8-11,
// NoMatchRule in 12-15. Field values 1, 2, 3, 0 give 0x321. An enum value above 15 would lose its
// upper bits, so new values must stay below 16.
std::int64_t TBOGrSynthesisRule::OPF_Flags() {
  EnsureLoaded();
  return (SplitKind.Raw() & 0xF) | (SplitRule.Raw() & 0xF) << 4 | (SplitOperator.Raw() & 0xF) << 8 |
         (NoMatchRule.Raw() & 0xF) << 12;
}

// Reverses OPF_Flags with raw writes, so loading neither marks the set changed nor clears
// NoMatchToo. The numbers are cast without a range check, and code that switches on these fields
// must cope with unknown values.
void TBOGrSynthesisRule::SetOPF_Flags(std::int64_t value) {
  SplitKind.Raw() = static_cast<TLogiItemSplitKind>(value & 0xF);
  SplitRule.Raw() = static_cast<TLogiItemSplitRule>(value >> 4 & 0xF);
  SplitOperator.Raw() = static_cast<TLogiItemSplitRuleOperator>(value >> 8 & 0xF);
  NoMatchRule.Raw() = static_cast<TNoMatchSynthesisRule>(value >> 12 & 0xF);
}

const TBOClass& TBOMergeMatchRule::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOMergeMatchRule>(QStringLiteral("TBOMergeMatchRule"),
                                         &vix::opf::TBasePersistentBO::StaticClass(), BOClassGUID(57))
          .Declares(IID_IOwnerBO)
          .Declares(IID_IOwnedBO)
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Rule"), BOClassGUID(55), &TBOMergeMatchRule::Rule)
          .Reference(QStringLiteral("PlanCalcVar"), BOClassGUID(25), &TBOMergeMatchRule::PlanCalcVar)
          .Reference(QStringLiteral("LogiCalcVar"), BOClassGUID(25), &TBOMergeMatchRule::LogiCalcVar)
          .Property(TPropType::Integer, QStringLiteral("Vaartus"), &TBOMergeMatchRule::Vaartus)
          .Enum(QStringLiteral("Yhik"), bo::EnumInfo<TMergeMatchRuleUnit>(), &TBOMergeMatchRule::Yhik)
          .Enum(QStringLiteral("SynteesiReegel"), bo::EnumInfo<TSynthesisResult>(), &TBOMergeMatchRule::SynteesiReegel)
          .Property(TPropType::Integer, QStringLiteral("zOrder"), &TBOMergeMatchRule::zOrder)
          .TypeName(QStringLiteral("Word"))
          .Property(TPropType::Int64, QStringLiteral("OPF_Flags"), &TBOMergeMatchRule::OPF_Flags,
                    &TBOMergeMatchRule::SetOPF_Flags, &TBOMergeMatchRule::SetOPF_Flags)
          .TypeName(QStringLiteral("Cardinal"))
          .Build();
  return cls;
}

// The link is weak because the set holds its rules through the list; a strong link back would keep
// both alive forever. The result is null once the set is gone.
IBaseBO TBOMergeMatchRule::GetOwner() { return Rule.Raw().lock(); }

void TBOMergeMatchRule::SetOwner(const IBaseBO& owner) {
  // An owner of another class, or null, fails the cast and clears the link.
  Rule.Raw() = std::dynamic_pointer_cast<TBOGrSynthesisRule>(owner);
}

std::shared_ptr<TSynteesitavTood> TBOMergeMatchRule::Tood() {
  EnsureLoaded();
  // Same scheme as TBOGrSynthesisRule::Reeglid: made on first request, ordered by zOrder, and
  // linked to stored activities through the Rule column when the rule has an identity.
  if (!tood_)
    tood_ = TSynteesitavTood::Create(SharedThis(), 0, QStringLiteral("zOrder"),
                                     GetID() != 0 ? QStringLiteral("Rule") : QString());
  return tood_;
}

// The sign of Vaartus picks the wording and the number is shown without it: percent -50 reads
// "alla 50%" and 0 reads "üle 0%", while minutes -30 read "miinus" and the short time of 30. Zero
// minutes leave the correction out.
QString TBOMergeMatchRule::GetCaption() {
  QString t = QStringLiteral("Kui planeeringu ") + kQ;
  if (const IBOCalcVariable v = PlanCalcVar()) t += v->Name() + kQ + QStringLiteral(" tunnid ");
  const std::int32_t value = Vaartus();
  const std::int32_t magnitude = value < 0 ? -value : value;
  if (Yhik() == mmuPercent) {
    // Zero or more is a test for more than the value, as the synthesis applies it.
    t += QStringLiteral("on ") + (value < 0 ? QStringLiteral("alla ") : QStringLiteral("üle ")) +
         QString::number(magnitude) + u'%';
  } else if (Yhik() == mmuMinute) {
    if (value != 0) t += (value < 0 ? QStringLiteral("miinus ") : QStringLiteral("pluss ")) + shortTime(magnitude);
    t += QStringLiteral(" on");
  }
  t += QStringLiteral(" kaetud Logi tundidega ") + kQ;
  if (const IBOCalcVariable v = LogiCalcVar()) t += v->Name() + kQ;
  const TSynthesisResult result = SynteesiReegel();
  if (result == srNone) return t + QStringLiteral(" siis graafikusse midagi ei lisata");
  t += QStringLiteral(" siis lisa graafikusse ");
  if (result == srPlannedItem) t += QStringLiteral("Planeeringu vahetus");
  if (result == srLogItem) t += QStringLiteral("Logi vahetus");
  // Reads the held list instead of calling Tood(), so asking for a caption does not create or load
  // one; until the activities have been requested they are missing from the text.
  if (const int n = tood_ ? tood_->GetCount() : 0; n > 0) {
    if (result == srPlannedItem || result == srLogItem) t += QStringLiteral(" ja ");
    t += QString::number(n) + (n == 1 ? QStringLiteral(" tegevus") : QStringLiteral(" tegevust"));
  }
  return t;
}

bool TBOMergeMatchRule::IsValid(IBOValidityInfoList& errors) {
  TBasePersistentBO::IsValid(errors);
  if (!PlanCalcVar())
    errors->Add(ekRequired, QStringLiteral("Planeeringu tundide filter peab olema määratud"),
                QStringLiteral("PlanCalcVar"));
  if (!LogiCalcVar())
    errors->Add(ekRequired, QStringLiteral("Planeeringu tundide filter peab olema määratud"),
                QStringLiteral("LogiCalcVar"));
  if (!Rule()) errors->Add(ekRequired, QStringLiteral("Reegli owner peab olema määratud"), QStringLiteral("Rule"));
  const std::int32_t value = Vaartus();
  // Widened before negating, since the smallest 32-bit value has no positive counterpart in 32
  // bits.
  const std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
  // The minute limit is the tighter one and is tested first, so a value gets at most one of the
  // two messages: 3000 minutes is refused, 3000 percent passes, and 5000 percent exceeds 4095.
  if (Yhik() == mmuMinute && magnitude > kMaxMinuteVaartus)
    errors->Add(ekInvalid, QStringLiteral("Filtri tunde korrigeeriv minutite arv on liiga suur"),
                QStringLiteral("Vaartus"));
  else if (magnitude > kMaxPackedVaartus)
    errors->Add(ekInvalid, QStringLiteral("Reegli väärtus on liiga suur (lubatud kuni %1)").arg(kMaxPackedVaartus),
                QStringLiteral("Vaartus"));
  // Zero stands for a rule that was not given a place yet; whether the number matches the position
  // is checked by the owning set.
  if (zOrder() == 0)
    errors->Add(ekInvalid, QStringLiteral("Reegli zOrder peab olema määratud"), QStringLiteral("zOrder"));
  const auto tood = Tood();
  // With srCustomItem the activities are all that the rule adds, so it needs at least one. For the
  // other results they are optional.
  if (SynteesiReegel() == srCustomItem && tood->GetCount() == 0)
    errors->Add(ekRequired, QStringLiteral("Vähemalt üks tegevus peab olema määratud"), QStringLiteral("Tood"));
  for (int p = 1; p <= tood->GetCount(); ++p) {
    const IBOSynteesitavToo too = tood->GetItem(p - 1);
    if (too->zOrder() != p)
      errors->Add(ekInvalid, QStringLiteral("Tegevuste numbrid peavad olema järjestikused (viga tegevusega %1)").arg(p),
                  QStringLiteral("Tood"));
    IBOValidityInfoList own;
    if (!too->IsValid(own)) errors->AddList(own.get());
  }
  return errors->GetCount() == 0;
}

// The copy keeps the source's owner link without joining that owner's list;
// TBOGrSynthesisRule::Clone redirects it when a whole set is copied. The activities are cloned and
// tied to the new rule here.
IBaseBO TBOMergeMatchRule::Clone() {
  auto copy = std::static_pointer_cast<TBOMergeMatchRule>(vix::opf::TBasePersistentBO::Clone());
  copy->Rule.Raw() = Rule.Raw();
  copy->PlanCalcVar.Set(PlanCalcVar());
  copy->LogiCalcVar.Set(LogiCalcVar());
  copy->Vaartus.Set(Vaartus());
  copy->Yhik.Set(Yhik());
  copy->SynteesiReegel.Set(SynteesiReegel());
  copy->zOrder.Set(zOrder());
  const auto tood = Tood();
  for (int i = 0; i < tood->GetCount(); ++i) {
    auto too = std::static_pointer_cast<TBOSynteesitavToo>(tood->GetItem(i)->Clone());
    too->Rule.Raw() = copy;
    copy->Tood()->AddChild(too);
  }
  return copy;
}

void TBOMergeMatchRule::Refresh() {
  // Activities before the rule, and from the end, for the same reasons as in
  // TBOGrSynthesisRule::Refresh.
  if (tood_)
    for (int i = tood_->GetCount() - 1; i >= 0; --i) tood_->GetItem(i)->Refresh();
  TBasePersistentBO::Refresh();
}

void TBOMergeMatchRule::ClearData() {
  TBasePersistentBO::ClearData();
  tood_.reset();
}

// Passes the change to the owning set, so that editing a rule is noticed there as well.
void TBOMergeMatchRule::BeforeChange() { tell(Rule.Raw().lock()); }

// Bits 0-11 hold the magnitude of Vaartus, bit 12 is set for zero or more, Yhik is in 16-19 and
// SynteesiReegel in 20-23. With the last two at 0, 30 packs to 0x101E, -30 to 0x01E and 0 to
// 0x1000. A magnitude above 4095 would be cut, which IsValid guards against.
std::int64_t TBOMergeMatchRule::OPF_Flags() {
  EnsureLoaded();
  const std::int32_t vaartus = Vaartus.Raw();
  const std::int64_t magnitude = (vaartus < 0 ? -static_cast<std::int64_t>(vaartus) : vaartus) & 0xFFF;
  return magnitude | (vaartus >= 0 ? 1 << 12 : 0) | (Yhik.Raw() & 0xF) << 16 | (SynteesiReegel.Raw() & 0xF) << 20;
}

void TBOMergeMatchRule::SetOPF_Flags(std::int64_t value) {
  const auto magnitude = static_cast<std::int32_t>(value & 0xFFF);
  // The shift binds tighter than the &, so this tests bit 12: 0x1064 gives 100 and 0x0064 gives
  // -100.
  Vaartus.Raw() = (value & 1 << 12) ? magnitude : -magnitude;
  Yhik.Raw() = static_cast<TMergeMatchRuleUnit>(value >> 16 & 0xF);
  SynteesiReegel.Raw() = static_cast<TSynthesisResult>(value >> 20 & 0xF);
}

// Common base of the activity templates, with no class id of its own and not creatable. The two
// rule enums have separate load functions, so that loading them does not clear Tasuliik or
// Allyksus. AnalyytikaReegel is registered only as part of OPF_Flags.
const TBOClass& TBaseSynteesitavTooBO::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBaseSynteesitavTooBO>(QStringLiteral("TBaseSynteesitavTooBO"),
                                             &vix::opf::TBasePersistentBO::StaticClass(), {})
          .Declares(IID_ISynteesitavToo)
          .Declares(IID_IOwnerBO)
          .Reference(QStringLiteral("Tooliik"), BOClassGUID(7), &TBaseSynteesitavTooBO::Tooliik)
          .Reference(QStringLiteral("Tasuliik"), BOClassGUID(6), &TBaseSynteesitavTooBO::Tasuliik)
          .Enum(
              QStringLiteral("TasuliikReegel"), bo::EnumInfo<TSynthesisResult>(),
              [](TBaseSynteesitavTooBO& o) { return o.TasuliikReegel(); },
              [](TBaseSynteesitavTooBO& o, TSynthesisResult v) { o.TasuliikReegel.Load(v); },
              &TBaseSynteesitavTooBO::SetTasuliikReegel)
          .Reference(QStringLiteral("Allyksus"), BOClassGUID(5), &TBaseSynteesitavTooBO::Allyksus)
          .Enum(
              QStringLiteral("AllyksusReegel"), bo::EnumInfo<TSynthesisAllyksus>(),
              [](TBaseSynteesitavTooBO& o) { return o.AllyksusReegel(); },
              [](TBaseSynteesitavTooBO& o, TSynthesisAllyksus v) { o.AllyksusReegel.Load(v); },
              &TBaseSynteesitavTooBO::SetAllyksusReegel)
          .Enum(QStringLiteral("AlgHetk"), bo::EnumInfo<TAjavahemikuPunkt>(), &TBaseSynteesitavTooBO::AlgHetk)
          .Property(TPropType::Integer, QStringLiteral("AlgMinut"), &TBaseSynteesitavTooBO::AlgMinut)
          .Enum(QStringLiteral("LopHetkeLiik"), bo::EnumInfo<TLopHetkeLiik>(), &TBaseSynteesitavTooBO::LopHetkeLiik)
          .Enum(QStringLiteral("LopHetk"), bo::EnumInfo<TAjavahemikuPunkt>(), &TBaseSynteesitavTooBO::LopHetk)
          .Enum(QStringLiteral("LopKestus"), bo::EnumInfo<TSynteesitavKesus>(), &TBaseSynteesitavTooBO::LopKestus)
          .Property(TPropType::Integer, QStringLiteral("LopMinut"), &TBaseSynteesitavTooBO::LopMinut)
          .Reference(QStringLiteral("LopHetkCalcVar"), BOClassGUID(25), &TBaseSynteesitavTooBO::LopHetkCalcVar)
          .Property(TPropType::Int64, QStringLiteral("OPF_Flags"), &TBaseSynteesitavTooBO::OPF_Flags,
                    &TBaseSynteesitavTooBO::SetOPF_Flags, &TBaseSynteesitavTooBO::SetOPF_Flags)
          .TypeName(QStringLiteral("Cardinal"))
          .Build();
  return cls;
}

// A fixed Tasuliik applies only under srCustomItem, where IsValid requires it; another rule drops
// it at once.
void TBaseSynteesitavTooBO::SetTasuliikReegel(TSynthesisResult value) {
  TasuliikReegel.Set(value);
  if (value != srCustomItem) Tasuliik.Set(nullptr);
}

// Same rule for Allyksus, which is kept only under staCustomItem.
void TBaseSynteesitavTooBO::SetAllyksusReegel(TSynthesisAllyksus value) {
  AllyksusReegel.Set(value);
  if (value != staCustomItem) Allyksus.Set(nullptr);
}

std::shared_ptr<TTooHItemAnalyytika> TBaseSynteesitavTooBO::Analyytika() {
  EnsureLoaded();
  // Made on first request with this object as its owner, and dropped by ClearData.
  if (!analyytika_) analyytika_ = std::make_shared<TTooHItemAnalyytika>(SharedThis());
  return analyytika_;
}

// Says where the activity starts, then either the moment it ends or how long it lasts. LopMinut is
// appended in both cases, as an offset to the end point or the computed length, or as the length
// itself for skFixKestus.
QString TBaseSynteesitavTooBO::GetCaption() {
  QString t;
  if (const IBOTooliik liik = Tooliik()) t += kQ + liik->Name() + kQ + u' ';
  t += QStringLiteral("alates ") + AjavahemikuPunktCaption(AlgHetk()).toString() + offsetText(AlgMinut());
  if (LopHetkeLiik() == lhlAjahetk) {
    t += QStringLiteral(" kuni ") + AjavahemikuPunktCaption(LopHetk()).toString();
  } else {
    t += QStringLiteral(" kestusega ");
    const TSynteesitavKesus kestus = LopKestus();
    const QString filter = kQ + nameOf(LopHetkCalcVar()) + kQ + QStringLiteral(" tunnid");
    switch (kestus) {
      case skPlanFilter:
        t += QStringLiteral(" Planeeringu vahetuse ") + filter;
        break;
      case skLogiFilter:
        t += QStringLiteral(" Logi vahetuse ") + filter;
        break;
      case skKattuvFilterPlan:
        t += QStringLiteral(" kattuvas Planeeringu osas ") + filter;
        break;
      case skKattuvFilterLogi:
        t += QStringLiteral(" kattuvas Logi osas ") + filter;
        break;
      // Adds nothing, since the whole length is in LopMinut and follows after the switch.
      case skFixKestus:
        break;
      default:
        t += SynteesitavKestusCaption(kestus).toString();
    }
  }
  return t + offsetText(LopMinut());
}

bool TBaseSynteesitavTooBO::IsValid(IBOValidityInfoList& errors) {
  TBasePersistentBO::IsValid(errors);
  if (!Tooliik()) errors->Add(ekRequired, QStringLiteral("Tööliik peab olema määratud"), QStringLiteral("Tooliik"));
  if (LopHetkeLiik() == lhlKestus) {
    const TSynteesitavKesus kestus = LopKestus();
    // Relies on the order of the enum: the four durations measured by an hour filter must stay
    // next to each other, from skPlanFilter to skKattuvFilterLogi.
    if (kestus >= skPlanFilter && kestus <= skKattuvFilterLogi && !LopHetkCalcVar())
      errors->Add(ekRequired, QStringLiteral("Lõpphetke tundide filter peab olema määratud"),
                  QStringLiteral("LopHetkCalcVar"));
    if (kestus == skFixKestus && LopMinut() == 0)
      errors->Add(ekInvalid, QStringLiteral("Fikseeritud kestusega tegevuse pikkus peab olema määratud"),
                  QStringLiteral("LopMinut"));
  } else if (AlgHetk() == LopHetk() && AlgMinut() >= LopMinut()) {
    errors->Add(ekInvalid, QStringLiteral("Lõpphetk peab olema hilisem kui alghetk"), QStringLiteral("LopMinut"));
  }
  if (TasuliikReegel() == srCustomItem && !Tasuliik())
    errors->Add(ekRequired, QStringLiteral("Tasuliik peab olema määratud"), QStringLiteral("Tasuliik"));
  if (AllyksusReegel() == staCustomItem && !Allyksus())
    errors->Add(ekRequired, QStringLiteral("Allüksus peab olema määratud"), QStringLiteral("Allyksus"));
  return errors->GetCount() == 0;
}

IBaseBO TBaseSynteesitavTooBO::Clone() {
  auto copy = std::static_pointer_cast<TBaseSynteesitavTooBO>(
      bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass()));
  // Copied by hand, as it is not registered as a property of its own.
  copy->AnalyytikaReegel.Set(AnalyytikaReegel());
  if (analyytika_) copy->Analyytika()->AddList(analyytika_);
  return copy;
}

void TBaseSynteesitavTooBO::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  LopHetk.Raw() = avpPlanVahLopp;  // unlike a new template
  AnalyytikaReegel.Reset();
  analyytika_.reset();
}

// TasuliikReegel is in bits 0-3, AllyksusReegel in 4-7, AlgHetk in 8-11, the end in 12-15,
// AnalyytikaReegel in 16-19 and LopHetkeLiik in bit 28. Values 2, 1, 3 and 4 for the first four,
// with the rest 0, give 0x4312.
std::int64_t TBaseSynteesitavTooBO::OPF_Flags() {
  EnsureLoaded();
  const TLopHetkeLiik liik = LopHetkeLiik.Raw();
  // LopHetk and LopKestus share one place, and bit 28 tells which of them it holds. The one not in
  // use is left out of the word.
  const int end = liik == lhlAjahetk ? static_cast<int>(LopHetk.Raw()) : static_cast<int>(LopKestus.Raw());
  return (TasuliikReegel.Raw() & 0xF) | (AllyksusReegel.Raw() & 0xF) << 4 | (AlgHetk.Raw() & 0xF) << 8 |
         (end & 0xF) << 12 | static_cast<std::int64_t>(AnalyytikaReegel.Raw().bits() & 0xF) << 16 |
         static_cast<std::int64_t>(liik & 1) << 28;
}

void TBaseSynteesitavTooBO::SetOPF_Flags(std::int64_t value) {
  TasuliikReegel.Raw() = static_cast<TSynthesisResult>(value & 0xF);
  AllyksusReegel.Raw() = static_cast<TSynthesisAllyksus>(value >> 4 & 0xF);
  AlgHetk.Raw() = static_cast<TAjavahemikuPunkt>(value >> 8 & 0xF);
  AnalyytikaReegel.Raw() = TSynthesisResults(static_cast<std::uint8_t>(value >> 16 & 0xF));
  // Must be unpacked before the end bits, because it decides which field they belong to. The other
  // field keeps the value it had.
  LopHetkeLiik.Raw() = static_cast<TLopHetkeLiik>(value >> 28 & 1);
  if (LopHetkeLiik.Raw() == lhlAjahetk)
    LopHetk.Raw() = static_cast<TAjavahemikuPunkt>(value >> 12 & 0xF);
  else
    LopKestus.Raw() = static_cast<TSynteesitavKesus>(value >> 12 & 0xF);
}

const TBOClass& TBOSynteesitavToo::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBOSynteesitavToo>(QStringLiteral("TBOSynteesitavToo"),
                                                                 &TBaseSynteesitavTooBO::StaticClass(), BOClassGUID(56))
                                  .Declares(IID_IOwnedBO)
                                  .Creatable()
                                  .Lists()
                                  .Reference(QStringLiteral("Rule"), BOClassGUID(57), &TBOSynteesitavToo::Rule)
                                  .Property(TPropType::Integer, QStringLiteral("zOrder"), &TBOSynteesitavToo::zOrder)
                                  .TypeName(QStringLiteral("Word"))
                                  .Build();
  return cls;
}

IBaseBO TBOSynteesitavToo::GetOwner() { return Rule.Raw().lock(); }

// Takes a TBOMergeMatchRule; another class or null clears the link, which IsValid then reports.
void TBOSynteesitavToo::SetOwner(const IBaseBO& owner) {
  Rule.Raw() = std::dynamic_pointer_cast<TBOMergeMatchRule>(owner);
}

bool TBOSynteesitavToo::IsValid(IBOValidityInfoList& errors) {
  TBaseSynteesitavTooBO::IsValid(errors);
  if (!Rule()) errors->Add(ekRequired, QStringLiteral("Reegli owner peab olema määratud"), QStringLiteral("Rule"));
  return errors->GetCount() == 0;
}

// Reports to the owning match rule, one level below the rule set.
void TBOSynteesitavToo::BeforeChange() { tell(Rule.Raw().lock()); }

IBaseBO TBOSynteesitavToo::Clone() {
  // The base clone has copied the template's fields; this adds Rule and zOrder. Rule still names
  // the source's owner until TBOMergeMatchRule::Clone redirects it.
  return bo::CopyOwnProperties(TBaseSynteesitavTooBO::Clone(), *this, StaticClass());
}

// The template used when no match rule applies. Unlike TBOSynteesitavToo it has neither an owner
// link nor a zOrder: a rule set refers to it through NoMatchToo and looks for its changes in Save.
const TBOClass& TBOSynteesitavTooNoMatch::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOSynteesitavTooNoMatch>(QStringLiteral("TBOSynteesitavTooNoMatch"),
                                                &TBaseSynteesitavTooBO::StaticClass(), BOClassGUID(58))
          .Creatable()
          .Lists()
          .Build();
  return cls;
}

}  // namespace qor
