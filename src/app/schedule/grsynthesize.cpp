/*
 * Merges a planned and a logged schedule of one contract into a list of new schedule items,
 * steered by a rule set. Synthesize hands over to a TSynthesis made for that one call, whose Run
 * reads both schedules, shares the log shifts among the planned ones, and then treats the log
 * shifts without a match before the planned shifts. For each planned shift the first match rule
 * that passes decides which items are built, from activity templates, from a copy of the planned
 * or log shift, or from both. Compiled conditions are kept for the whole run, and the log parts of
 * a planned shift are rewritten once its rule has passed.
 */
#include "schedule/grsynthesize.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <span>

#include "lib/exception.h"
#include "lib/intdate.h"
#include "model/bocalcvar.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/dm.h"
#include "opf/errors.h"
#include "schedule/bogritem.h"
#include "schedule/bogrmerge.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/calcvarfilter.h"
#include "schedule/graafikugaobjekt.h"
#include "schedule/grsyntees.h"
#include "schedule/kuugraafik.h"
#include "schedule/matchers.h"

namespace qor {

using namespace vix::opf;
using vix::NoDate;
using vix::TDateTime;
using vix::TIntDate;

namespace {

constexpr char kSynthesize[] = "TBOGrSynthesisRule.Synthesize";
constexpr char kCreateItem[] = "TBaseSynteesitavTooBO.CreateItem";
// Every root of the window, none cut at its edges (kgfTerved).
constexpr std::uint8_t kKoikJuured = 15;

// An item without a work type does not count as an absence. SliceItem refuses absences, while
// GetLogiVahetus lets a single one through whole.
bool isAbsence(const IBOTooliik& t) {
  if (!t) return false;
  const TTegevuseLiik liik = t->Liik();
  return liik == tlPuhkus || liik == tlHaigus || liik == tlPeatatud || liik == tlPuudumine;
}

// Minutes since day 0 of a moment, rounded half to even.
std::int64_t momentMinutes(TDateTime t) { return static_cast<std::int64_t>(std::nearbyint(t * 1440.0)); }

// Division rounding down, where C++ rounds towards zero. Minute -30 belongs to day -1 (0 - 1),
// which leaves minute -30 + 1440 = 1410 of that day; plain division would give day 0 and a
// negative minute.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// FilterMinutes starts at 0; TSynthesis::assign fills it in where the choice needs it.
TSynthesisSpan spanOf(TBOGraafikuItem& item) { return {item.AlgHetk(), item.LopHetk(), item.Kestus(), 0}; }

// Throws instead of answering nullptr, so callers use the item without a check.
IBOGraafikuItem newScheduleItem(IOPF& dm) {
  IBOGraafikuItem item = NewBOOf<TBOGraafikuItem>(dm);
  if (!item) throw EBOError(QStringLiteral("OPF doesn't support BO class: TBOGraafikuItem"));
  return item;
}

// The compiled conditions of calculated variables, asked once per variable; a variable
// without a condition (or none given) counts worked hours.
class TConditions {
 public:
  // Only the pointer is kept, so the text must outlive the object; the callers here pass literals
  // and constants.
  explicit TConditions(const char* caller) : caller_(caller) {}
  // The key is the variable's address, so a variable must stay alive as long as this object does,
  // or another one at the same address would get its filter.
  ITootajaFilterMatcher& Of(const std::shared_ptr<TBOCalcVar>& variable) {
    if (!variable) return *SharedTootunnidFilter();
    // An entry is made even when the variable turns out to have no condition; the empty pointer
    // then records that answer, and CalcVarFilter is not asked again.
    auto [it, added] = held_.try_emplace(variable.get());
    if (added) it->second = CalcVarFilter(*variable, caller_);
    return it->second ? *it->second : *SharedTootunnidFilter();
  }

 private:
  const char* caller_;
  std::map<const TBOCalcVar*, ITootajaFilterMatcherPtr> held_;
};

// Copies the activities of `source` reaching into target's span (minutes since day 0,
// from..till) into `target`, clipped to it, and theirs one level down, last to first.
void sliceChildItems(TBOGraafikuItem& source, const IBOGraafikuItem& target, std::int64_t from, std::int64_t till,
                     IOPF& dm) {
  for (int i = source.ChildCount() - 1; i >= 0; --i) {
    const IBOGraafikuItem child = source.GetChild(i);
    const std::int64_t start = child->AlgMinutAbs(), end = child->LopMinutAbs();
    // The spans are half-open: an activity that only touches an edge is left out, so no copy of
    // zero length arises from it.
    if (start >= till || end <= from) continue;
    const std::int64_t a = std::max(start, from), b = std::min(end, till);
    IBOGraafikuItem copy = newScheduleItem(dm);
    copy->SetTooleping(target->Tooleping());
    copy->SetKuupaev(target->Kuupaev());
    copy->Tooliik.Set(child->Tooliik());
    copy->Tasuliik.Set(child->Tasuliik());
    copy->Allyksus.Set(child->Allyksus());
    // The start counts from the holder's start, not from midnight. For a target of 10:00-14:00, an
    // activity of 9:30-11:00 is clipped to 10:00-11:00 and gets AlgMinut 0 and Kestus 60.
    copy->AlgMinut.Set(static_cast<std::int32_t>(a - from));
    copy->Kestus.Set(static_cast<std::int32_t>(b - a));
    copy->GetItemAnalyytika()->AddList(child->GetItemAnalyytika());
    target->AddChild(copy);
    // The next level gets a..b, the copy's own span, so its activities are clipped to the copy and
    // their starts count from it.
    sliceChildItems(*child, copy, a, b, dm);
  }
}

// The minutes of `parts` inside planned shift `plan` accepted by `logFilter`.
std::int32_t coveredMinutes(TBOGraafikuItem& plan, const TItemEffectiveParts& parts, ITootajaFilterMatcher& logFilter) {
  // Log time outside the planned shift does not count: a whole log shift of 7:50-16:10 on a plan
  // of 8:00-16:00 is asked for 8:00-16:00 only. The parts are simply added up, so parts that
  // overlap each other would count twice.
  std::int32_t minutes = 0;
  for (const TItemEffectiveInfo& part : parts) {
    const TDateTime start = part.Item->AlgHetk();
    const TDateTime from = std::max(start + part.Offset / 1440.0, plan.AlgHetk());
    const TDateTime till = std::min(start + (part.Offset + part.Length) / 1440.0, plan.LopHetk());
    if (from < till) minutes += part.Item->GetMinuteid(logFilter, from, till);
  }
  return minutes;
}

// The two sides may be counted by different conditions, the planned shift by PlanCalcVar and the
// log parts by LogiCalcVar.
bool testMatchRule(TBOGraafikuItem& plan, const TItemEffectiveParts& parts, TBOMergeMatchRule& rule,
                   TConditions& conditions) {
  const std::int32_t planMinutes = plan.CombinationMinutes(conditions.Of(rule.PlanCalcVar()));
  const std::int32_t logMinutes = coveredMinutes(plan, parts, conditions.Of(rule.LogiCalcVar()));
  return MatchRulePasses(rule.Yhik(), rule.Vaartus(), planMinutes, logMinutes);
}

// Builds one item from template x: first the start, then the length, then Allyksus, Tasuliik and
// the analytics. Either shift may be nullptr, but not both. The date must be set before the later
// steps, because the annex is looked up by it.
IBOGraafikuItem createItem(TBaseSynteesitavTooBO& x, const IBOTooleping& leping, IBOGraafikuItem log,
                           IBOGraafikuItem plan, TConditions& conditions) {
  if (!log && !plan)
    throw vix::Exception(QString::fromUtf8(kCreateItem) + QStringLiteral(": neither a log nor a planned shift given"));
  // A point or duration naming the missing shift is taken from the other.
  const IBOGraafikuItem p = plan ? plan : log, g = log ? log : plan;
  // With one shift missing both spans are the same, so their overlap is the whole of the shift
  // given.
  const TSynthesisSpan ps = spanOf(*p), gs = spanOf(*g);
  const auto resolve = [&](TAjavahemikuPunkt point, std::int32_t minutes) {
    const TDateTime t = ResolveSynthesisPoint(point, minutes, ps, gs);
    if (t == NoDate)
      throw vix::Exception(QString::fromUtf8(kCreateItem) +
                           QStringLiteral(": unknown moment %1").arg(static_cast<int>(point)));
    // Each moment is rounded to a whole minute by itself, so the length taken from two of them is
    // a whole number too.
    return momentMinutes(t);
  };

  IBOGraafikuItem item = newScheduleItem(*x.GetDataManager());
  item->SetTooleping(leping);
  item->Tooliik.Set(x.Tooliik());
  const std::int64_t start = resolve(x.AlgHetk(), x.AlgMinut());
  // The template's minutes can push the start over midnight: 0:10 with AlgMinut -30 is minute -20
  // of the day, which becomes 23:40 (1420) of the day before.
  item->SetKuupaev(static_cast<TIntDate>(floorDiv(start, 1440)));
  item->AlgMinut.Set(static_cast<std::int32_t>(start - floorDiv(start, 1440) * 1440));

  std::int64_t kestus = 0;
  if (x.LopHetkeLiik() == lhlAjahetk) {
    kestus = resolve(x.LopHetk(), x.LopMinut()) - start;
  } else {
    const TDateTime from = std::max(gs.AlgHetk, ps.AlgHetk), till = std::min(gs.LopHetk, ps.LopHetk);
    const auto window = [&](TBOGraafikuItem& on) {
      // Shifts that do not overlap give 0, and the schedule is not asked for a reversed range.
      return from < till ? on.GetMinuteid(conditions.Of(x.LopHetkCalcVar()), from, till) : 0;
    };
    switch (x.LopKestus()) {
      case skPlanKestus:
        kestus = ps.Kestus;
        break;
      case skLogiKestus:
        kestus = gs.Kestus;
        break;
      case skPlanFilter:
        // Counts the filtered minutes of the whole shift; the skKattuvFilter cases below count
        // only those inside the overlap.
        kestus = p->CombinationMinutes(conditions.Of(x.LopHetkCalcVar()));
        break;
      case skLogiFilter:
        kestus = g->CombinationMinutes(conditions.Of(x.LopHetkCalcVar()));
        break;
      case skKattuvFilterPlan:
        kestus = window(*p);
        break;
      case skKattuvFilterLogi:
        kestus = window(*g);
        break;
      case skKattuvKestus:
        kestus = std::max<std::int64_t>(SynthesisMinutes(from, till), 0);
        break;
      case skNormpaev:
        // The raw load times NormpaevaH, divided by 10000: 5000 and 480 give 240. Without a
        // contract, or without an annex on the item's day, the base stays 0 and only LopMinut
        // counts.
        if (const IBOToolepinguLisa lisa = leping ? leping->GetLisaKuupaeval(item->Kuupaev()) : nullptr)
          kestus = static_cast<std::int64_t>(
              std::nearbyint(static_cast<double>(lisa->Koormus().raw) * lisa->NormpaevaH() / 10000.0));
        break;
      default:
        break;
    }
    // For skFixKestus LopMinut is the whole duration; otherwise it is a correction: skPlanKestus
    // with a plan of 480 and LopMinut -30 gives 450.
    kestus = x.LopKestus() == skFixKestus ? x.LopMinut() : kestus + x.LopMinut();
  }
  item->Kestus.Set(static_cast<std::int32_t>(kestus));

  switch (x.AllyksusReegel()) {
    case staPlannedItem:
      if (plan) item->Allyksus.Set(plan->Allyksus());
      break;
    case staLogItem:
      if (log) item->Allyksus.Set(log->Allyksus());
      break;
    case staCustomItem:
      item->Allyksus.Set(x.Allyksus());
      break;
    case staTooleping:
      if (const IBOToolepinguLisa lisa = leping ? leping->GetLisaKuupaeval(item->Kuupaev()) : nullptr)
        item->Allyksus.Set(lisa->Allyksus());
      break;
    default:
      break;
  }
  switch (x.TasuliikReegel()) {
    case srPlannedItem:
      if (plan) item->Tasuliik.Set(plan->Tasuliik());
      break;
    case srLogItem:
      if (log) item->Tasuliik.Set(log->Tasuliik());
      break;
    case srCustomItem:
      item->Tasuliik.Set(x.Tasuliik());
      break;
    default:
      break;
  }
  // A set, not a single choice: several sources can contribute, in the order template, log shift,
  // planned shift.
  const TSynthesisResults codes = x.AnalyytikaReegel();
  if (codes.contains(srCustomItem)) item->GetItemAnalyytika()->AddList(x.Analyytika());
  if (codes.contains(srLogItem) && log) item->GetItemAnalyytika()->AddList(log->GetItemAnalyytika());
  if (codes.contains(srPlannedItem) && plan) item->GetItemAnalyytika()->AddList(plan->GetItemAnalyytika());
  return item;
}

}  // namespace

// `source` must not be nullptr. A contract given here replaces the source's own.
IBOGraafikuItem CopyAsScheduleItem(const IBOGraafikuItem& source, const IBOTooleping& leping) {
  IBOGraafikuItem copy = newScheduleItem(*source->GetDataManager());
  copy->SetKuupaev(source->Kuupaev());
  copy->AssignFrom(source);
  // Set after AssignFrom, so that this start is the one that stays on the copy.
  copy->AlgMinut.Set(source->AlgMinutVahetusest());
  copy->SetTooleping(leping ? leping : source->Tooleping());
  return copy;
}

// Cuts `length` minutes at `offset` out of an item as a new item, leaving the original as it is.
// Absences and offsets at or past the end give nullptr, which callers must expect.
IBOGraafikuItem SliceItem(const IBOGraafikuItem& item, std::int32_t offset, std::int32_t length,
                          const IBOTooliik& worked, const IBOTooliik& other) {
  const IBOTooliik tooliik = item->Tooliik();
  if (isAbsence(tooliik) || offset >= item->Kestus()) return nullptr;
  IOPF& dm = *item->GetDataManager();
  IBOGraafikuItem copy = newScheduleItem(dm);
  copy->SetTooleping(item->Tooleping());
  // Only a type of kind tlVahetus is replaced: by `worked` if it gives work hours, otherwise by
  // `other`. Other types, and a missing one, are carried over.
  copy->Tooliik.Set(tooliik && tooliik->Liik() == tlVahetus ? (AnnabTooH(tooliik) ? worked : other) : tooliik);
  copy->Tasuliik.Set(item->Tasuliik());
  copy->Allyksus.Set(item->Allyksus());
  copy->GetItemAnalyytika()->AddList(item->GetItemAnalyytika());
  const std::int64_t from = item->AlgMinutAbs() + offset;
  // The length is capped at the item's end: offset 450 and length 60 in a shift of 480 minutes
  // give its last 30.
  const std::int64_t till = from + std::min(length, item->Kestus() - offset);
  copy->SetKuupaev(static_cast<TIntDate>(floorDiv(from, 1440)));
  copy->AlgMinut.Set(static_cast<std::int32_t>(from - floorDiv(from, 1440) * 1440));
  copy->Kestus.Set(static_cast<std::int32_t>(till - from));
  // Comes last because the copied activities take their contract and date from `copy`.
  sliceChildItems(*item, copy, from, till, dm);
  return copy;
}

// Compiles its conditions anew on each call; a synthesis run uses testMatchRule with its own
// shared set.
bool TestMatchRule(TBOGraafikuItem& plan, const TItemEffectiveParts& parts, TBOMergeMatchRule& rule) {
  TConditions conditions("TestMatchRule");
  return testMatchRule(plan, parts, rule, conditions);
}

// Turns the log parts of one planned shift into a single log shift and rewrites `parts` to
// describe it. The answer can be the original item, not a copy, so a caller that wants to change
// it must copy it first.
IBOGraafikuItem GetLogiVahetus(TItemEffectiveParts& parts, const IBOTooliik& worked, const IBOTooliik& synthesized) {
  if (parts.empty()) return nullptr;
  if (parts.size() == 1) {
    // Taken by value, because parts.clear() below would destroy what a reference points to.
    const TItemEffectiveInfo part = parts.front();
    // An uncut shift needs no slice. An absence that starts at offset 0 is also returned whole,
    // whatever the part's length, since SliceItem would give nullptr for it.
    if (part.Offset == 0 && (part.Length == part.Item->Kestus() || isAbsence(part.Item->Tooliik()))) return part.Item;
    IBOGraafikuItem slice = SliceItem(part.Item, part.Offset, part.Length, worked, synthesized);
    // If no slice can be made, `parts` stays empty and the answer is nullptr, as for a planned
    // shift without log time.
    parts.clear();
    if (slice) parts.push_back({slice, 0, slice->Kestus()});
    return slice;
  }
  // The new shift runs from the earliest start to the latest end, gaps included: items of
  // 8:00-12:00 and 13:00-17:00 give a shift of 540 minutes.
  std::int64_t from = parts.front().Item->AlgMinutAbs(), till = parts.front().Item->LopMinutAbs();
  for (const TItemEffectiveInfo& part : parts) {
    from = std::min(from, part.Item->AlgMinutAbs());
    till = std::max(till, part.Item->LopMinutAbs());
  }
  IBOGraafikuItem shift = newScheduleItem(*parts.front().Item->GetDataManager());
  shift->SetTooleping(parts.front().Item->Tooleping());
  shift->SetKuupaev(static_cast<TIntDate>(floorDiv(from, 1440)));
  shift->AlgMinut.Set(static_cast<std::int32_t>(from - floorDiv(from, 1440) * 1440));
  shift->Kestus.Set(static_cast<std::int32_t>(till - from));
  shift->Tooliik.Set(synthesized);
  // The slices become activities of the new shift; parts for which SliceItem answers nullptr are
  // left out.
  for (const TItemEffectiveInfo& part : parts)
    if (IBOGraafikuItem slice = SliceItem(part.Item, part.Offset, part.Length, worked, synthesized))
      slice->MoveInto(shift);
  // Must follow the loop above, which still reads the old parts.
  parts.assign(1, {shift, 0, shift->Kestus()});
  return shift;
}

IBOGraafikuItem TBaseSynteesitavTooBO::CreateItem(const IBOTooleping& leping, const IBOGraafikuItem& logShift,
                                                  const IBOGraafikuItem& planShift) {
  TConditions conditions(kCreateItem);
  return createItem(*this, leping, logShift, planShift, conditions);
}

// -- The synthesis ----------------------------------------------------------------------------

namespace {

// One call of Synthesize: the rule set, the two system work types, the conditions asked
// so far and the change list being filled.
class TSynthesis {
 public:
  // The rule set is held by reference and must outlive the object. One object serves one Run,
  // since plans_ is appended to and never cleared.
  TSynthesis(TBOGrSynthesisRule& rules, IBOTooleping leping, TIntDate alates, TIntDate kuni)
      : rules_(rules), leping_(std::move(leping)), alates_(alates), kuni_(kuni), conditions_(kSynthesize) {}

  std::shared_ptr<TGraafikuMuutusteList> Run(const IBOSnapshotName& planName, const IBOSnapshotName& logName);

 private:
  IBOTooliik systemWorkType(int id);
  IBOList<TBOGraafikuItem> shiftsOf(const IBOSnapshotName& plan);
  // Assigns the log shifts to the planned shifts (parts_); answers the log shifts that
  // meet none.
  std::vector<IBOGraafikuItem> assign(const IBOList<TBOGraafikuItem>& logged);
  // The parts of log shift `log` among the planned shifts `hit` (indexes into plans_) cut
  // by filtered hours; each part's Plan a position in `hit`.
  std::vector<TSynthesisPart> splitByHours(const IBOGraafikuItem& log, std::span<const int> hit);
  void noMatch(const IBOGraafikuItem& log);
  void generItem(const IBOGraafikuItem& base, const IBOGraafikuItem& plan, TBOMergeMatchRule& rule,
                 const IBOGraafikuItem& log);

  TBOGrSynthesisRule& rules_;
  IBOTooleping leping_;
  TIntDate alates_, kuni_;
  TConditions conditions_;
  IBOTooliik worked_, synthesized_;
  std::vector<IBOGraafikuItem> plans_;
  std::vector<TItemEffectiveParts> parts_;
  std::shared_ptr<TGraafikuMuutusteList> result_;
};

IBOTooliik TSynthesis::systemWorkType(int id) {
  IOPF& dm = *rules_.GetDataManager();
  IBOTooliik t = GetBOOf<TBOTooliik>(dm, id);
  try {
    // Getting the object does not prove that its record exists, so a field is read to bring out
    // EOPFErrorUnknownBOID here. A missing type then stops the run before any item is built.
    if (t) t->Liik();
  } catch (const EOPFErrorUnknownBOID&) {
    t = nullptr;
  }
  if (!t)
    throw vix::Exception(QString::fromUtf8(kSynthesize) +
                         QStringLiteral(": the system work type %1 is missing from the database").arg(id));
  return t;
}

IBOList<TBOGraafikuItem> TSynthesis::shiftsOf(const IBOSnapshotName& plan) {
  const IGraafikugaObjektPtr objekt = leping_->GetGraafikugaObjekt(plan, alates_, kuni_);
  IBOList<TBOGraafikuItem> items = objekt ? objekt->GetGraafik(alates_, kuni_, nullptr) : nullptr;
  // An empty list stands in for nullptr, so that Run and assign can loop without a check.
  return items ? items : std::make_shared<TBaseBOList<TBOGraafikuItem>>();
}

std::vector<IBOGraafikuItem> TSynthesis::assign(const IBOList<TBOGraafikuItem>& logged) {
  std::vector<IBOGraafikuItem> logs;
  std::vector<TSynthesisSpan> planSpans, logSpans;
  const bool byFilter = rules_.SplitRule() == isrFilterH;
  for (const IBOGraafikuItem& p : plans_) {
    planSpans.push_back(spanOf(*p));
    // Only the uncut choice reads FilterMinutes; a split by hours counts the minutes itself in
    // splitByHours.
    if (byFilter && rules_.SplitKind() == ispUncut)
      planSpans.back().FilterMinutes = p->CombinationMinutes(conditions_.Of(rules_.SplitCalcVar()));
  }
  for (int k = 0; k < logged->GetCount(); ++k) {
    logs.push_back(logged->GetItem(k));
    logSpans.push_back(spanOf(*logs.back()));
  }
  // AssignLogItems knows only indexes, so the callback turns the log index back into its item.
  const TSynthesisAssignment assignment = AssignLogItems(
      rules_.SplitKind(), rules_.SplitRule(), rules_.SplitOperator(), planSpans, logSpans,
      [&](int log, std::span<const int> hit) { return splitByHours(logs[static_cast<std::size_t>(log)], hit); });
  parts_.assign(plans_.size(), {});
  for (std::size_t i = 0; i < plans_.size(); ++i)
    for (const TSynthesisLogPart& part : assignment.Parts[i])
      if (part.Length > 0)  // a part without minutes carries no log time
        parts_[i].push_back({logs[static_cast<std::size_t>(part.Log)], part.Offset, part.Length});
  std::vector<IBOGraafikuItem> unmatched;
  for (int l : assignment.Unmatched) unmatched.push_back(logs[static_cast<std::size_t>(l)]);
  return unmatched;
}

// The log shift is cut where the planned shifts' hours under the split's condition are
// used up in it, in the order of the planned shifts.
std::vector<TSynthesisPart> TSynthesis::splitByHours(const IBOGraafikuItem& log, std::span<const int> hit) {
  ITootajaFilterMatcher& filter = conditions_.Of(rules_.SplitCalcVar());
  const TDateTime start = log->AlgHetk();
  const std::int32_t kestus = log->Kestus();
  std::vector<TSynthesisPart> parts;
  std::int32_t offset = 0;
  // Accumulates over the planned shifts, because each search starts again at the log shift's
  // start. If every log minute counts, plans of 240 and 180 minutes cut a log shift of 8:00-16:30
  // at 12:00 and at 15:00 (420), giving parts 0+240 and 240+180 (offset+length).
  std::uint32_t target = 0;
  TDateTime cut = start;
  for (int j = 0; j < static_cast<int>(hit.size()); ++j) {
    TBOGraafikuItem& p = *plans_[static_cast<std::size_t>(hit[static_cast<std::size_t>(j)])];
    const std::int32_t m = p.CombinationMinutes(filter);
    // A planned shift without filtered minutes, or without an annex on its day, gets no part in
    // this loop and leaves the cut where it was.
    if (m == 0) continue;
    const IBOToolepinguLisa lisa = leping_->GetLisaKuupaeval(p.Kuupaev());
    if (!lisa) continue;
    target += static_cast<std::uint32_t>(std::max(m, 0));
    auto one = std::make_shared<TBaseBOList<TBOGraafikuItem>>();
    one->Add(log);
    std::uint32_t remaining = target;
    cut = TLepingulisaKuuGrItems::CreateForItems(lisa, one)->FindZeroPointInRange(remaining, alates_, kuni_,
                                                                                  kKoikJuured, &filter);
    if (cut == NoDate) {
      // The log shift ends before the hours are used up: this planned shift takes all that remains
      // and the later ones get nothing.
      parts.push_back({j, offset, kestus - offset});
      return parts;
    }
    const std::int32_t length = SynthesisMinutes(start, cut) - offset;
    parts.push_back({j, offset, length});
    offset += length;
  }
  const std::int32_t rest = SynthesisMinutes(start, cut);
  // The time after the last cut goes to the last planned shift, even if the loop skipped it; for
  // 510 log minutes cut at 420 that is 90. If all were skipped, `cut` is still the start and it
  // gets the whole log shift. A part of length 0 is dropped in assign.
  parts.push_back({static_cast<int>(hit.size()) - 1, rest, kestus - rest});
  return parts;
}

// nmsrLogPlus passes both tests and adds two items, the copy and then the template's; a rule named
// in neither test adds nothing.
void TSynthesis::noMatch(const IBOGraafikuItem& log) {
  const TNoMatchSynthesisRule rule = rules_.NoMatchRule();
  if (rule == nmsrLogItem || rule == nmsrLogPlus) result_->Add(CopyAsScheduleItem(log, leping_));
  if (rule == nmsrLogPlus || rule == nmsrCustom) {
    const auto too = rules_.NoMatchToo();
    if (!too)
      throw vix::Exception(QString::fromUtf8(kSynthesize) +
                           QStringLiteral(": the rule set has no activity for unmatched log shifts"));
    // No planned shift is given, so template points that name one are taken from the log shift.
    result_->Add(createItem(*too, leping_, log, nullptr, conditions_));
  }
}

// Builds the rule's template items, adds a copy of `base` if there is one, and nests each item in
// a longer or equally long one that covers it. What fits nowhere goes to the result as an item of
// its own.
void TSynthesis::generItem(const IBOGraafikuItem& base, const IBOGraafikuItem& plan, TBOMergeMatchRule& rule,
                           const IBOGraafikuItem& log) {
  std::vector<IBOGraafikuItem> items;
  const auto tood = rule.Tood();
  for (int k = 0; tood && k < tood->GetCount(); ++k)
    items.push_back(createItem(*tood->GetItem(k), leping_, log, plan, conditions_));
  if (base) items.push_back(CopyAsScheduleItem(base, leping_));
  // Shortest first; of equally long ones the earlier stays first, so the base (last) is
  // the parent of templates as long as itself.
  std::stable_sort(items.begin(), items.end(),
                   [](const IBOGraafikuItem& a, const IBOGraafikuItem& b) { return a->Kestus() < b->Kestus(); });
  // Going from short to long lets nesting build up: with 12:00-12:30, 11:00-13:00 and a base of
  // 8:00-16:00, the first goes into the second, that one into the base, and only the base is left.
  // After an erase j stays, as the next item has moved into its place.
  for (std::size_t j = 0; j < items.size();) {
    TBOGraafikuItem& e = *items[j];
    const TDateTime s = e.AlgHetk(), f = e.LopHetk();
    bool nested = false;
    for (std::size_t h = j + 1; h < items.size() && !nested; ++h) {
      if (const IBOGraafikuItem holder = items[h]->FindCoveringItemAt(nullptr, s, f)) {
        items[j]->MoveInto(holder);
        nested = true;
      }
    }
    if (nested)
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(j));
    else
      ++j;
  }
  // Backwards, so that the longest items are added first.
  for (auto it = items.rbegin(); it != items.rend(); ++it) result_->Add(*it);
}

std::shared_ptr<TGraafikuMuutusteList> TSynthesis::Run(const IBOSnapshotName& planName,
                                                       const IBOSnapshotName& logName) {
  const IBOList<TBOGraafikuItem> planned = shiftsOf(planName);
  const IBOList<TBOGraafikuItem> logged = shiftsOf(logName);
  worked_ = systemWorkType(SynteesiTooosaTooliikId);
  synthesized_ = systemWorkType(SynteesiVahetusTooliikId);
  for (int i = 0; i < planned->GetCount(); ++i) plans_.push_back(planned->GetItem(i));
  const std::vector<IBOGraafikuItem> unmatched = assign(logged);

  result_ = std::make_shared<TGraafikuMuutusteList>();
  for (const IBOGraafikuItem& log : unmatched) noMatch(log);

  std::vector<std::shared_ptr<TBOMergeMatchRule>> rules;
  const auto reeglid = rules_.Reeglid();
  for (int r = 0; reeglid && r < reeglid->GetCount(); ++r) rules.push_back(reeglid->GetItem(r));
  // Rules with equal zOrder keep the order of the rule set, which matters because the first one to
  // pass wins.
  std::stable_sort(rules.begin(), rules.end(), [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); });

  for (std::size_t i = 0; i < plans_.size(); ++i) {
    const IBOGraafikuItem& p = plans_[i];
    for (const auto& rule : rules) {
      // The test needs the original parts, so GetLogiVahetus, which rewrites them, runs only after
      // a rule has passed. A planned shift that no rule accepts adds nothing to the result.
      if (!testMatchRule(*p, parts_[i], *rule, conditions_)) continue;
      const IBOGraafikuItem g = GetLogiVahetus(parts_[i], worked_, synthesized_);
      switch (rule->SynteesiReegel()) {
        case srPlannedItem:
          generItem(p, p, *rule, g);
          break;
        case srLogItem:
          // g is nullptr when the planned shift has no usable log time; then there is no base and
          // only the templates give items.
          generItem(g, p, *rule, g);
          break;
        case srCustomItem:
          generItem(nullptr, p, *rule, g);
          break;
        // A rule with another result adds nothing but still ends the search, so it can be used to
        // leave a planned shift out.
        default:
          break;
      }
      break;  // the first passing rule decides
    }
  }
  return result_;
}

}  // namespace

std::shared_ptr<TGraafikuMuutusteList> TBOGrSynthesisRule::Synthesize(const IBOTooleping& leping,
                                                                      const IBOSnapshotName& plan,
                                                                      const IBOSnapshotName& log, TIntDate alates,
                                                                      TIntDate kuni) {
  if (!leping) throw vix::Exception(QString::fromUtf8(kSynthesize) + QStringLiteral(": no contract given"));
  // Must come before the run, which reads the split settings and the match rules from this object.
  EnsureLoaded();
  TSynthesis synthesis(*this, leping, alates, kuni);
  return synthesis.Run(plan, log);
}

}  // namespace qor
