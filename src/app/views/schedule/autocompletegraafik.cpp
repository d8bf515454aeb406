/*
 * Creates schedule items and extra pays for a contract and a day, filled from the user's defaults,
 * a typical day or an entry routine. The creating methods start from one cached defaults record,
 * and a user's single allowed subunit overrides the subunit found there. A routine goes through a
 * TRoutineRun, which copies each activity into a new item, places its start and then its end,
 * applies defaults and hands it to the edit step. Accepted items join the run's result, where
 * later activities can find them as a parent shift. Only the routine path saves; the other
 * creating methods return unsaved objects.
 */
#include "views/schedule/autocompletegraafik.h"

#include "dm/dm.h"
#include "lib/exception.h"
#include "lib/numeric.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "model/tooajaanal.h"
#include "model/useroptions.h"
#include "schedule/bogritem.h"
#include "schedule/bolisatasu.h"
#include "schedule/borutiin.h"
#include "schedule/botleplisa.h"
#include "schedule/botoodefault.h"
#include "schedule/botooleping.h"
#include "schedule/botyyppaev.h"
#include "schedule/grgenereerimine.h"
#include "schedule/matchers.h"
#include "schedule/tootunnid.h"
#include "views/schedule/grtooedit.h"

namespace qor {

using vix::TDateTime;
using vix::TIntDate;

namespace {

constexpr std::uint8_t kZeroPointFlags = 30;
constexpr vix::TBOID kKellEdasi = 32, kKellTagasi = 33;

// Kinds that fill the day from minute 0 for 1440 minutes, whatever times the item had. PlaceFixed
// and ApplyTooliik both rely on this list.
bool IsWholeDay(TTegevuseLiik liik) {
  return liik == tlPuhkus || liik == tlHaigus || liik == tlPeatatud || liik == tlPuudumine;
}

// No kind, or one whose items may nest into a shift at a fixed time.
bool NestsAtFixedTime(const IBOTooliik& kind) {
  if (!kind) return true;
  const TTegevuseLiik liik = kind->Liik();
  return liik == tlToo || liik == tlLahetus || liik == tlTooluus;
}

// Hour-giving items of one shift.
class TShiftHoursMatcher : public TTootunnidFilter {
 public:
  explicit TShiftHoursMatcher(IBOGraafikuItem shift) : shift_(std::move(shift)) {}
  bool MatchesGrItem(const IBOGraafikuItem& item) override {
    // The base filter must accept the item first; then its Vahetus() must be the same business
    // object as the shift, so hours of other shifts on that day do not count.
    return TTootunnidFilter::MatchesGrItem(item) && !vix::opf::BOsDiffer(item->Vahetus(), shift_);
  }

 private:
  IBOGraafikuItem shift_;
};

// Adds the codes of `item`, then of its children from the last to the first, recursively.
void AddItemCodes(TTooHItemAnalyytika& codes, TBOGraafikuItem& item) {
  codes.AddList(item.GetItemAnalyytika());
  // Walks backwards to match the loop over root items in NewLisatasu, so codes arrive in one
  // consistent order. An item without children ends the recursion.
  for (int i = item.ChildCount() - 1; i >= 0; --i) AddItemCodes(codes, *item.GetChild(i));
}

}  // namespace

// Works in integers, so no floating-point error can tip a tie. With koormus 5000 and 483 minutes
// the product 2415000 gives quotient 241 and remainder 5000, an exact half; 241 is odd, so the
// result is 242.
std::int32_t NormToopaev(vix::Currency koormus, std::int32_t normpaevaH) {
  const std::int64_t scaled = koormus.raw * normpaevaH;
  const std::int64_t scale = vix::Currency::Scale;
  std::int64_t q = scaled / scale;
  std::int64_t r = scaled % scale;
  // C++ division truncates toward zero. This turns the quotient into the floor and makes the
  // remainder non-negative, so the tie test below also holds for negative products.
  if (r < 0) {
    r += scale;
    --q;
  }
  if (r * 2 > scale || (r * 2 == scale && (q & 1) != 0)) ++q;
  return static_cast<std::int32_t>(q);
}

// One run of an entry routine: the annex, the norm day, the day's items and what this
// run made so far.
class TAutoCompleteGraafik::TRoutineRun {
 public:
  // `lisa` must not be null, as its load and norm day are read here. Members are initialised in
  // declaration order, so normDay_ has to read lisa_: the parameter has already been moved from.
  TRoutineRun(TAutoCompleteGraafik& owner, IBOTooleping leping, IBOToolepinguLisa lisa, TIntDate kuupaev)
      : owner_(owner),
        leping_(std::move(leping)),
        lisa_(std::move(lisa)),
        kuupaev_(kuupaev),
        normDay_(NormToopaev(lisa_->Koormus(), lisa_->NormpaevaH())),
        result_(std::make_shared<TGenereeritudGraafik>(nullptr)) {}

  std::shared_ptr<TGenereeritudGraafik> Result() const { return result_; }

  // Builds, places, completes and offers one item; nothing when a rule cannot place it.
  void Run(const IBOSisestusRutiiniToo& routineItem) {
    // The activity's values are copied before placing because the placement rules read the item's
    // kind, start and length and overwrite only what they decide.
    TBOSisestusRutiiniToo& t = *routineItem;
    auto item = vix::opf::NewBOOf<TBOGraafikuItem>(*owner_.dm_);
    if (!item) throw vix::Exception(QStringLiteral("ExecRutiin: graafiku elementi ei saa luua"));
    item->SetTooleping(leping_);
    item->SetKuupaev(kuupaev_);
    item->Tooliik.Set(t.Tooliik());
    item->Tasuliik.Set(t.Tasuliik());
    item->Allyksus.Set(t.Allyksus());
    item->AlgMinut.Set(t.AlgMinut());
    item->Kestus.Set(t.Kestus());
    // The start must be placed first: the end rules subtract AlgMinut or AlgHetk to get the
    // length. A skipped item has been neither saved nor added to the result.
    if (!PlaceStart(*item, t) || !PlaceEnd(*item, t)) return;

    const IBOTooDefaultSetup defaults = owner_.GetTooDefaults();
    if (item->Tooliik() && !t.KysiTasuliik()) item->ApplyTasuliik(defaults->Tasuliik(), defaults->TasuFlag());
    // A single allowed subunit is tested before KysiAllyksus, so it is applied even when the
    // activity has that flag set.
    if (const IBOAllyksus only = owner_.OnlyAllyksus())
      item->ApplyAllyksus(only, ggpfReplace);
    else if (!t.KysiAllyksus())
      item->ApplyAnalyytika(defaults->GetItemAnalyytika(), defaults->AnalFlag());

    // Cancel leaves here, before the item reaches the result, so later activities cannot nest into
    // it.
    if (!owner_.editStep_(item, routineItem)) return;
    result_->Add(item);
    // The edit step may already have saved the item; the state test avoids a second save.
    if (item->GetState() == vix::opf::boNew) item->Save();
  }

 private:
  vix::opf::IBOList<TBOGraafikuItem> DayItems() {
    // Loaded at first need and kept for the rest of the run. A null answer is replaced by an empty
    // list, so callers can loop without a check and the query is not repeated.
    if (!dayItems_) {
      dayItems_ = leping_->GetGraafik(kuupaev_, kuupaev_, nullptr);
      if (!dayItems_) dayItems_ = std::make_shared<vix::opf::TBaseBOList<TBOGraafikuItem>>();
    }
    return dayItems_;
  }

  // The first root item this run made, else the day's first root item dated that day.
  IBOGraafikuItem ShiftParent() {
    // This run's own items come first, so a routine that creates a shift and then a break puts the
    // break into that new shift, even if the day already had another.
    for (int i = 0; i < result_->GetCount(); ++i)
      if (!result_->GetItem(i)->Parent()) return result_->GetItem(i);
    const auto items = DayItems();
    for (int i = 0; i < items->GetCount(); ++i) {
      const IBOGraafikuItem candidate = items->GetItem(i);
      if (!candidate->Parent() && candidate->Kuupaev() == kuupaev_) return candidate;
    }
    return nullptr;
  }

  // The day's first root shift of at least `threshold` minutes whose hour-giving minutes
  // reach `threshold` at a moment not before its start; that moment in `moment`.
  IBOGraafikuItem ThresholdParent(std::int32_t threshold, TDateTime& moment) {
    // Unlike ShiftParent, this searches only the day's list and does not look at the run's result.
    const auto items = DayItems();
    for (int i = 0; i < items->GetCount(); ++i) {
      const IBOGraafikuItem candidate = items->GetItem(i);
      if (candidate->Parent() || candidate->Kuupaev() != kuupaev_ || candidate->Kestus() < threshold) continue;
      // A negative threshold becomes 0 here; converted directly to unsigned it would turn into a
      // huge number of minutes.
      std::uint32_t remaining = threshold > 0 ? static_cast<std::uint32_t>(threshold) : 0;
      TShiftHoursMatcher matcher(candidate);
      const TDateTime at = lisa_->FindZeroPoint(remaining, kuupaev_, kuupaev_, kZeroPointFlags, &matcher);
      // A remainder of 0 means the whole threshold was used up. With threshold 0 that holds from
      // the outset, so the tests on the moment decide alone.
      if (remaining == 0 && at > 0 && candidate->AlgHetk() <= at) {
        moment = at;
        return candidate;
      }
    }
    return nullptr;
  }

  // Nests `item` into `parent` at its AlgMinut. A child carries its shift's date (the
  // item's check refuses another), also when it starts after the shift's midnight: its
  // moments count from the shift's day.
  static void Nest(TBOGraafikuItem& item, const IBOGraafikuItem& parent) {
    item.SetParent(parent);
    item.SetKuupaev(parent->Kuupaev());
  }

  // Takes AlgMinut as minutes from the day's midnight and looks for an existing item covering the
  // whole span. If one is found, the start is recounted from that parent; otherwise the item stays
  // a root. It never rejects an activity.
  bool PlaceFixed(TBOGraafikuItem& item) {
    const IBOTooliik kind = item.Tooliik();
    if (NestsAtFixedTime(kind)) {
      // TDateTime counts days, so the sum is kept in whole minutes and divided by 1440 only at the
      // end. The 64-bit cast comes before the multiplication.
      const std::int64_t start = static_cast<std::int64_t>(kuupaev_) * 1440 + item.AlgMinut();
      const TDateTime from = static_cast<TDateTime>(start) / 1440.0;
      const TDateTime till = static_cast<TDateTime>(start + item.Kestus()) / 1440.0;
      const auto items = DayItems();
      for (int i = 0; i < items->GetCount(); ++i) {
        const IBOGraafikuItem parent = items->GetItem(i)->FindCoveringItemAt(nullptr, from, till);
        if (!parent) continue;
        // An item at minute 720 inside a parent starting at 480 gets AlgMinut 240. Rounding
        // matters: the difference of two day fractions can fall just under a whole minute, and
        // truncation would lose it.
        item.AlgMinut.Set(static_cast<std::int32_t>(vix::lib::Round((from - parent->AlgHetk()) * 1440.0)));
        Nest(item, parent);
        break;
      }
    }
    if (!kind) return true;
    // The kinds that get their times replaced here are not among those NestsAtFixedTime accepts,
    // so a start recounted from a parent is not overwritten.
    if (IsWholeDay(kind->Liik())) {
      item.AlgMinut.Set(0);
      item.Kestus.Set(1440);
    } else if (kind->Liik() == tlVahetus) {
      item.AlgMinut.Set(kind->AlgMinut());
      item.Kestus.Set(kind->Kestus());
    }
    return true;
  }

  // Returns false when the activity has to be skipped, which happens when the rule needs a shift
  // that is not there or is too short. On success AlgMinut counts from the parent's start if the
  // item was nested.
  bool PlaceStart(TBOGraafikuItem& item, TBOSisestusRutiiniToo& t) {
    switch (t.AlguseLiik()) {
      case rtaFixAlgus:
        return PlaceFixed(item);
      case rtaKysi:
        return true;
      case rtaPaevVabaKoht: {
        const auto items = DayItems();
        if (items->GetCount() > 0) {
          // The last item in list order decides. If it ends at 960 the new one starts at 960; if
          // it ends at 1440 or later, the activity's own start is kept.
          const std::int32_t end = items->GetItem(items->GetCount() - 1)->LopMinutVahetusest();
          if (end < 1440) item.AlgMinut.Set(end);
        }
        return true;
      }
      case rtaVahAlgusest:
      case rtaVahLopust:
      case rtaVahKeskel:
      case rtaVahVabaKoht:
      case rtaNormToopaev: {
        // Rules of this group without a line of their own below keep the copied AlgMinut, which
        // then counts from the shift's start.
        const IBOGraafikuItem parent = ShiftParent();
        if (!parent) return false;
        // Here the activity's AlgMinut is a distance back from the shift's end: 60 in a shift of
        // 480 minutes gives a start at 420.
        if (t.AlguseLiik() == rtaVahLopust) item.AlgMinut.Set(parent->Kestus() - t.AlgMinut());
        // Centres the item: 30 minutes in a shift of 480 start at 225. An odd difference loses its
        // half minute.
        if (t.AlguseLiik() == rtaVahKeskel) item.AlgMinut.Set((parent->Kestus() - item.Kestus()) / 2);
        if (t.AlguseLiik() == rtaNormToopaev) {
          // A shift no longer than the norm day has nothing beyond it, so the activity is skipped.
          // With a norm day of 480, a shift of 600 gives a start at 480.
          if (normDay_ >= parent->Kestus()) return false;
          item.AlgMinut.Set(normDay_);
        }
        Nest(item, parent);
        return true;
      }
      case rtaVahNormTooH:
      case rtaVahPealeTooH: {
        const std::int32_t threshold = t.AlguseLiik() == rtaVahNormTooH ? normDay_ : t.AlgMinut();
        TDateTime moment = 0;
        const IBOGraafikuItem parent = ThresholdParent(threshold, moment);
        if (!parent) return false;
        // The moment is absolute, while a nested start counts from the parent: 12:30 in a shift
        // from 08:00 gives 270.
        item.AlgMinut.Set(static_cast<std::int32_t>(vix::lib::Round((moment - parent->AlgHetk()) * 1440.0)));
        Nest(item, parent);
        return true;
      }
    }
    return true;
  }

  // Sets the length from the start that PlaceStart left in the item. The two rtlKysi rules keep
  // the activity's own Kestus, which the edit step then receives.
  bool PlaceEnd(TBOGraafikuItem& item, TBOSisestusRutiiniToo& t) {
    switch (t.LopuLiik()) {
      case rtlKysiKell:
      case rtlKysiKestus:
        return true;
      case rtlVahLopp: {
        const IBOGraafikuItem parent = ShiftParent();
        if (!parent) return false;
        // A start at 420 in a shift of 480 minutes leaves a length of 60.
        item.Kestus.Set(parent->Kestus() - item.AlgMinut());
        return true;
      }
      case rtlNormToopaev:
        item.Kestus.Set(normDay_);
        return true;
      case rtlVahNormTooH:
      case rtlVahPealeTooH: {
        const std::int32_t threshold = t.LopuLiik() == rtlVahNormTooH ? normDay_ : t.Kestus();
        TDateTime moment = 0;
        if (!ThresholdParent(threshold, moment)) return false;
        // Measured from the item's own start, not the shift's: a threshold reached at 16:00 gives
        // an item starting at 12:00 a length of 240.
        item.Kestus.Set(static_cast<std::int32_t>(vix::lib::Round((moment - item.AlgHetk()) * 1440.0)));
        return true;
      }
    }
    return true;
  }

  // A plain reference, so a run must not outlive its auto-completer; ExecRutiin keeps the run on
  // its stack.
  TAutoCompleteGraafik& owner_;
  IBOTooleping leping_;
  IBOToolepinguLisa lisa_;
  TIntDate kuupaev_;
  std::int32_t normDay_;
  std::shared_ptr<TGenereeritudGraafik> result_;
  vix::opf::IBOList<TBOGraafikuItem> dayItems_;
};

TAutoCompleteGraafik::TAutoCompleteGraafik(std::shared_ptr<TDataMngrFireBirdUIB> dm, std::shared_ptr<TBOSysUser> user,
                                           const TUserRights& rights, TEditNewGrItemStep editStep)
    : dm_(std::move(dm)), user_(std::move(user)), rights_(rights), editStep_(std::move(editStep)) {
  // The members are tested because the parameters have been moved from. An empty edit step is
  // accepted here, and ExecRutiin refuses to run without one.
  if (!dm_ || !user_) throw vix::Exception(QStringLiteral("TAutoCompleteGraafik: andmehaldur või kasutaja puudub"));
}

TAutoCompleteGraafik::~TAutoCompleteGraafik() = default;

IBOAllyksus TAutoCompleteGraafik::OnlyAllyksus() {
  user_->UserName();  // loads a user known by identity only: the load fills the list
  const vix::opf::IAnyBOList list = user_->GetAllyksused();
  if (!list || list->GetCount() != 1) return nullptr;
  // An entry of another type gives nullptr, which callers treat as having no single subunit.
  return std::dynamic_pointer_cast<TBOAllyksus>(list->GetItem(0));
}

IBOTooDefaultSetup TAutoCompleteGraafik::GetTooDefaults() {
  // If the read throws, defaults_ stays empty and the next call tries again.
  if (!defaults_) defaults_ = dm_->ScheduleManager()->GetUserTooDefaults(user_);
  // Repeated on every call, not just after loading, so a different subunit chosen in the defaults
  // dialog is overwritten the next time the record is fetched.
  if (const IBOAllyksus only = OnlyAllyksus()) {
    defaults_->Allyksus.Set(only);
    defaults_->YksusFlag.Set(ggpfReplace);
  }
  return defaults_;
}

void TAutoCompleteGraafik::ApplyTasuFlag(TBOGraafikuItem& item) {
  const IBOTooDefaultSetup defaults = GetTooDefaults();
  // Callers fill in the kind's pay type first. ggpfDefault therefore only covers a kind that has
  // none, while ggpfReplace overrides the kind's.
  switch (defaults->TasuFlag()) {
    case ggpfDefault:
      if (!item.Tasuliik()) item.Tasuliik.Set(defaults->Tasuliik());
      break;
    case ggpfReplace:
      item.Tasuliik.Set(defaults->Tasuliik());
      break;
    default:
      break;
  }
}

bool TAutoCompleteGraafik::ApplyTooliik(const IBOGraafikuItem& item, const IBOTooliik& tooliik) {
  if (!item || !tooliik || !vix::opf::BOsDiffer(item->Tooliik(), tooliik)) return false;
  item->Tooliik.Set(tooliik);
  item->GetItemAnalyytika()->AddList(tooliik->Analyytika());
  if (!item->Tasuliik()) item->Tasuliik.Set(tooliik->Tasuliik());
  ApplyTasuFlag(*item);
  // This must follow the pay type and code steps above, because it clears what they have just
  // filled in.
  if (IsWholeDay(tooliik->Liik())) {
    item->AlgMinut.Set(0);
    item->Kestus.Set(1440);
    item->Allyksus.Set(nullptr);
    item->Tasuliik.Set(nullptr);
    item->GetItemAnalyytika()->Clear();
  } else if (tooliik->Liik() == tlVahetus) {
    item->AlgMinut.Set(tooliik->AlgMinut());
    item->Kestus.Set(tooliik->Kestus());
  }
  // Comes after the shift branch so that these two kinds get their fixed hour whatever their Liik
  // gives.
  if (tooliik->GetID() == kKellEdasi || tooliik->GetID() == kKellTagasi) {
    item->AlgMinut.Set(180);
    item->Kestus.Set(60);
  }
  // Runs last, so a whole-day kind that gives hours gets the single subunit back after the
  // clearing above.
  if (tooliik->AnnabTooH())
    if (const IBOAllyksus only = OnlyAllyksus()) item->Allyksus.Set(only);
  return true;
}

IBOGraafikuItem TAutoCompleteGraafik::NewGrItem(const IBOTooleping& leping, TIntDate kuupaev) {
  const IBOTooDefaultSetup defaults = GetTooDefaults();
  auto item = vix::opf::NewBOOf<TBOGraafikuItem>(*dm_);
  if (!item) return nullptr;
  item->SetTooleping(leping);
  item->SetKuupaev(kuupaev);
  item->Tooliik.Set(defaults->Tooliik());
  item->AlgMinut.Set(defaults->AlgMinut());
  item->Kestus.Set(defaults->Kestus());
  if (const IBOTooliik kind = defaults->Tooliik()) item->Tasuliik.Set(kind->Tasuliik());
  ApplyTasuFlag(*item);
  if (defaults->AnalFlag() != ggpfIgnore) item->GetItemAnalyytika()->AddList(defaults->GetItemAnalyytika());
  // ggpfDefault and ggpfReplace act alike here; only ggpfIgnore leaves the subunit unset, and the
  // next line can still fill it.
  if (defaults->YksusFlag() != ggpfIgnore) item->Allyksus.Set(defaults->Allyksus());
  if (const IBOAllyksus only = OnlyAllyksus()) item->Allyksus.Set(only);
  return item;
}

IBOLisatasu TAutoCompleteGraafik::NewLisatasu(const IBOTooleping& leping, TIntDate kuupaev) {
  if (!rights_.LisatasudeSisestamine()) return nullptr;
  const IBOTooDefaultSetup defaults = GetTooDefaults();
  auto lisatasu = vix::opf::NewBOOf<TBOLisatasu>(*dm_);
  if (!lisatasu) return nullptr;
  lisatasu->Tooleping.Set(leping);
  lisatasu->Kuupaev.Set(kuupaev);
  // Without a contract, or without hours for the day, Tunnid is left as the new object has it.
  if (leping)
    if (const ITootunnid tunnid = leping->GetTootunnid(kuupaev, kuupaev, nullptr))
      lisatasu->Tunnid.Set(tunnid->GetKokku());
  if (defaults->YksusFlag() != ggpfIgnore) lisatasu->Allyksus.Set(defaults->Allyksus());
  if (const IBOAllyksus only = OnlyAllyksus()) lisatasu->Allyksus.Set(only);
  if (leping && user_->Options().AutoTLAnal()) {
    if (const auto items = leping->GetGraafik(kuupaev, kuupaev, nullptr))
      for (int i = items->GetCount() - 1; i >= 0; --i) AddItemCodes(*lisatasu->Analyytika(), *items->GetItem(i));
  }
  return lisatasu;
}

std::shared_ptr<TGenereeritudGraafik> TAutoCompleteGraafik::GenerateFromTyyppaev(const IBOTyyppaev& tyyppaev,
                                                                                 TIntDate kuupaev) {
  auto result = std::make_shared<TGenereeritudGraafik>(nullptr);
  // A missing typical day gives an empty result rather than nullptr, so callers can loop over the
  // answer directly.
  if (!tyyppaev) return result;
  const IBOTooDefaultSetup defaults = GetTooDefaults();
  const IBOAllyksus only = OnlyAllyksus();
  const auto vahetused = tyyppaev->Vahetused();
  for (int i = 0; i < vahetused->GetCount(); ++i) {
    auto item = vix::opf::NewBOOf<TBOGraafikuItem>(*dm_);
    // Stops at the first failed creation and returns the items built so far.
    if (!item) break;
    item->SetKuupaev(kuupaev);
    item->AssignFrom(vahetused->GetItem(i));
    // The defaults are applied after AssignFrom so that their flags are weighed against the values
    // copied from the typical day. No contract is set in this method.
    item->ApplyTasuliik(defaults->Tasuliik(), defaults->TasuFlag());
    item->ApplyAnalyytika(defaults->GetItemAnalyytika(), defaults->AnalFlag());
    if (only)
      item->ApplyAllyksus(only, ggpfReplace);
    else
      item->ApplyAllyksus(defaults->Allyksus(), defaults->YksusFlag());
    result->Add(item);
  }
  return result;
}

vix::opf::IBOList<TBOLisatasu> TAutoCompleteGraafik::LisatasudFromTyyppaev(const IBOTyyppaev& tyyppaev,
                                                                           const IBOTooleping& leping,
                                                                           TIntDate kuupaev) {
  auto list = std::make_shared<vix::opf::TBaseBOList<TBOLisatasu>>();
  if (!tyyppaev || !rights_.LisatasudeSisestamine()) return list;
  const IBOTooDefaultSetup defaults = GetTooDefaults();
  const IBOAllyksus only = OnlyAllyksus();
  const auto lisatasud = tyyppaev->Lisatasud();
  for (int i = 0; i < lisatasud->GetCount(); ++i) {
    auto lisatasu = vix::opf::NewBOOf<TBOLisatasu>(*dm_);
    if (!lisatasu) break;
    lisatasu->AssignFrom(lisatasud->GetItem(i));
    // Set after AssignFrom, so the contract and day asked for replace whatever was copied.
    lisatasu->Tooleping.Set(leping);
    lisatasu->Kuupaev.Set(kuupaev);
    // Order of precedence: the single allowed subunit, then the defaults' one under ggpfReplace,
    // even when empty. Under ggpfDefault it only fills a gap left by the typical day.
    if (only)
      lisatasu->Allyksus.Set(only);
    else if (defaults->YksusFlag() == ggpfReplace || (defaults->YksusFlag() == ggpfDefault && !lisatasu->Allyksus()))
      lisatasu->Allyksus.Set(defaults->Allyksus());
    list->Add(lisatasu);
  }
  return list;
}

std::shared_ptr<TGenereeritudGraafik> TAutoCompleteGraafik::ExecRutiin(const IBOSisestusRutiin& rutiin,
                                                                       const IBOTooleping& leping, TIntDate kuupaev) {
  // nullptr means that the routine was not run. A run whose activities were all skipped or
  // cancelled returns an empty result instead.
  if (!rutiin || !leping) return nullptr;
  const IBOToolepinguLisa lisa = leping->GetLisaKuupaeval(kuupaev);
  if (!lisa || lisa->IsPeatatud()) return nullptr;
  if (!editStep_) throw vix::Exception(QStringLiteral("Graafiku tegevuse aken ei ole veel programmi lisatud."));
  // Loads the defaults up front, so a database error surfaces before any item is built or saved.
  GetTooDefaults();
  TRoutineRun run(*this, leping, lisa, kuupaev);
  const auto tegevused = rutiin->GetActivities();
  // The order matters: an accepted shift becomes the parent for later activities that need one.
  for (int i = 0; i < tegevused->GetCount(); ++i) run.Run(tegevused->GetItem(i));
  return run.Result();
}

std::shared_ptr<IAutoCompleteGraafik> MakeProgramAutoComplete(TVIXFBUIBDB& connection, const TUserRights& rights,
                                                              std::function<vix::opf::IUserQuestions&()> questions) {
  std::shared_ptr<TDataMngrFireBirdUIB> dm = connection.DataManager();
  // The step holds the manager weakly and so does not keep it alive by itself; lock() holds it for
  // the length of one edit.
  std::weak_ptr<TDataMngrFireBirdUIB> weakDm = dm;
  auto step = [weakDm, questions](const IBOGraafikuItem& item, const IBOSisestusRutiiniToo& routineItem) {
    const auto dm = weakDm.lock();
    // Looked up each time the step runs, so the editor may be registered after the auto-completer
    // is built. `questions` is likewise called afresh for each edit.
    const TBOEditorClass* editor = EditorClassForBO(vix::opf::BOClassGUID(cid::IBOGraafikuItem));
    if (!dm || !editor) throw vix::Exception(QStringLiteral("Graafiku tegevuse aken ei ole veel programmi lisatud."));
    return EditNewGrItem(*editor, item, routineItem, TEditContext{*dm, questions()});
  };
  // CurrentUser() is read through `dm` before the constructor can check it, so the connection must
  // already have its data manager.
  return std::make_shared<TAutoCompleteGraafik>(dm, dm->CurrentUser(), rights, step);
}

QString EntryDefaultsText(IAutoCompleteGraafik& autoComplete) {
  return autoComplete.GetTooDefaults()->GetDefaultsText();
}

std::optional<QString> EditEntryDefaults(IAutoCompleteGraafik& autoComplete, const TBOEditorClass& editor,
                                         const TEditContext& context) {
  // This is the object the auto-completer itself keeps, so accepted changes reach the next new
  // item without a reload.
  const IBOTooDefaultSetup defaults = autoComplete.GetTooDefaults();
  if (!EditBO(editor, defaults, false, context)) return std::nullopt;
  return defaults->GetDefaultsText();
}

}  // namespace qor
