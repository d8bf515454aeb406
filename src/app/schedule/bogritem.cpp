/*
 * Implements schedule items, which form trees: a shift at the top and activities below it, each
 * holding its own copy of the contract and date. Moments are worked out from the shift's date plus
 * minutes, and the overlap, search, counting and validation methods build on them. Setters note
 * the stored state before the first change and pass contract and date down the tree; Save and
 * Delete then reset the contract's days at both the old and the new place. Colour and remarks live
 * in a separate extra-data object, fetched when needed as bits in flags_ tell. Plan items reuse
 * all this under their own classes.
 */
#include "schedule/bogritem.h"

#include <atomic>

#include "lib/bits.h"
#include "lib/formatdatetime.h"
#include "lib/numeric.h"
#include "model/bodecl.h"
#include "model/boisik.h"
#include "model/botnhmeetod.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/childlist.h"
#include "opf/dm.h"
#include "opf/validity.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/grhooks.h"
#include "schedule/kehtivus.h"
#include "schedule/kuugraafik.h"
#include "schedule/tootajamatcher.h"

namespace qor {

using namespace vix::opf;
using vix::NoDate;
using vix::TDateTime;
using vix::TIntDate;

namespace {

// Means "no own colour": BkColor then falls back to the colour of the work type.
constexpr std::int32_t clNone = 0x1FFFFFFF;
// One millisecond as a fraction of a day. Moments are floating-point days, where a minute (1/1440)
// has no exact value, so the searches below compare with this tolerance.
constexpr TDateTime kOneMs = 1.0 / 86400000.0;
// Work types with these identities must be a shift of their own or inside one.
constexpr vix::TBOID kIseseisevTooliikId = KellTagasiTooliikId;
constexpr vix::TBOID kAlamTooliikId = KellEdasiTooliikId;

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// A subunit is in use on a day within its Alates..Kuni (open ends allowed).
bool allyksusKehtib(const IBOAllyksus& allyksus, TIntDate day) {
  return ValidOnDay(allyksus->Alates(), allyksus->Kuni(), day);
}

// The kinds that IsValid lets overlap with a tlKellTagasi shift of the same person.
bool isWork(TTegevuseLiik liik) { return liik == tlToo || liik == tlLahetus || liik == tlVahetus; }

// The contract's days that a change of an item touches.
void resetDays(const IBOTooleping& leping, TIntDate kuupaev, std::int32_t lop) {
  IGraafikuLeping* hook = GraafikuLeping(leping);
  if (!hook || kuupaev == NoDate) return;
  hook->ResetPaev(kuupaev);
  // `lop` counts from midnight of the item's date, so a start at 1320 lasting 480 ends at 1800 and
  // touches the next day too. An end at exactly 1440 does not.
  if (lop > 1440) hook->ResetPaev(kuupaev + 1);
}

}  // namespace

const TBOClass& TBOGraafikuItem::StaticClass() {
  // Built once, on the first call. Vahetus, AlgHetk and LopHetk have neither a loader nor a
  // setter, because they are computed from the tree and the minutes.
  static const TBOClass cls =
      TBOClassBuilder<TBOGraafikuItem>(QStringLiteral("TBOGraafikuItem"), &TBaseTooajaItemBO::StaticClass(),
                                       BOClassGUID(8))
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Vahetus"), BOClassGUID(8), &TBOGraafikuItem::Vahetus, nullptr, nullptr)
          .Reference(QStringLiteral("Tooleping"), BOClassGUID(2), &TBOGraafikuItem::Tooleping,
                     bo::LoadTo(&TBOGraafikuItem::tooleping_), &TBOGraafikuItem::SetTooleping)
          .Property(TPropType::IntDate, QStringLiteral("Kuupaev"), &TBOGraafikuItem::Kuupaev,
                    bo::LoadDate(&TBOGraafikuItem::kuupaev_), &TBOGraafikuItem::SetKuupaev)
          .Property(TPropType::String, QStringLiteral("Markused"), &TBOGraafikuItem::Markused,
                    &TBOGraafikuItem::SetMarkused, &TBOGraafikuItem::SetMarkused)
          .Property(TPropType::Integer, QStringLiteral("BkColor"), &TBOGraafikuItem::BkColor,
                    &TBOGraafikuItem::SetBkColor, &TBOGraafikuItem::SetBkColor)
          .TypeName(QStringLiteral("TColor"))
          .Property(TPropType::DateTime, QStringLiteral("AlgHetk"), &TBOGraafikuItem::AlgHetk, nullptr, nullptr)
          .Property(TPropType::DateTime, QStringLiteral("LopHetk"), &TBOGraafikuItem::LopHetk, nullptr, nullptr)
          .Property(TPropType::Integer, QStringLiteral("Flags"), &TBOGraafikuItem::Flags,
                    bo::LoadTo(&TBOGraafikuItem::flags_), &TBOGraafikuItem::SetFlags)
          .TypeName(QStringLiteral("Byte"))
          .Reference(QStringLiteral("Parent"), BOClassGUID(8), &TBOGraafikuItem::Parent, &TBOGraafikuItem::LoadParent,
                     &TBOGraafikuItem::SetParent)
          .Build();
  return cls;
}

// ---- tree and references ------------------------------------------------------------

IBOGraafikuItem TBOGraafikuItem::Parent() { return std::static_pointer_cast<TBOGraafikuItem>(ParentItem()); }

// Climbs the parents to the top of the tree; an item without a parent is its own shift.
IBOGraafikuItem TBOGraafikuItem::Vahetus() {
  auto item = std::static_pointer_cast<TBOGraafikuItem>(SharedThis());
  while (auto parent = item->Parent()) item = parent;
  return item;
}

IBOGraafikuItem TBOGraafikuItem::GetChild(int index) {
  return std::static_pointer_cast<TBOGraafikuItem>(GetChildItem(index));
}

// Only an item with a nonzero id names the Parent property for its child list; with id 0 the name
// stays empty.
IAnyBOList TBOGraafikuItem::CreateChildList() { return NewChildList(GetID() != 0); }

IAnyBOList TBOGraafikuItem::NewChildList(bool bound) {
  return TChildsBOList<TBOGraafikuItem>::Create(SharedThis(), 0, QStringLiteral("AlgMinut"),
                                                bound ? QStringLiteral("Parent") : QString());
}

// Remembers contract, date and end minute as they were before the first change of a stored item,
// for storeAndResetDays. Later calls keep that first copy, and an item with id 0 has no old place
// to remember. It must run before the field is written.
void TBOGraafikuItem::BeforeChange() {
  const TBOState state = GetState();
  if (stored_.set || GetID() == 0 || (state != boData && state != boChanged)) return;
  stored_ = {true, tooleping_, kuupaev_, LopMinutVahetusest()};
}

void TBOGraafikuItem::SetTooleping(const IBOTooleping& value) {
  // An item known by id alone is loaded first, so that the comparison below sees the stored
  // contract and a later load does not overwrite the new one.
  if (GetState() == boID) EnsureLoaded();
  if (BOsDiffer(tooleping_, value)) BeforeChange();
  SetBOField(tooleping_, value);
  // Children hold their own copy of the contract, so the change has to go down the whole tree.
  for (int i = 0; i < ChildCount(); ++i) GetChild(i)->SetTooleping(value);
}

namespace {
// Counts date changes across all items of the process. A caller can compare two readings of
// DateChanges to learn whether some date has moved in between. Relaxed order is enough for a bare
// count that guards no other data.
std::atomic<std::uint64_t> dateChanges{0};
}  // namespace

std::uint64_t TBOGraafikuItem::DateChanges() { return dateChanges.load(std::memory_order_relaxed); }

// Writes the date and counts the change; storing the same date again leaves the counter alone. It
// neither checks nor marks the item, which is left to SetKuupaev.
void TBOGraafikuItem::storeKuupaev(TIntDate value) {
  if (value == kuupaev_) return;
  dateChanges.fetch_add(1, std::memory_order_relaxed);
  kuupaev_ = value;
}

void TBOGraafikuItem::SetKuupaev(TIntDate value) {
  if (GetState() == boID) EnsureLoaded();
  // A child takes its parent's date, whatever the caller passed.
  if (auto parent = Parent()) value = parent->Kuupaev();
  if (value == 0) value = NoDate;
  if (value == kuupaev_) return;
  CheckChangeable();
  BeforeChange();
  storeKuupaev(value);
  // Each child reads the date from its parent in its own call, so the new date must be stored
  // before this loop.
  for (int i = 0; i < ChildCount(); ++i) GetChild(i)->SetKuupaev(value);
  MarkChanged();
}

void TBOGraafikuItem::InitWithData(const IBOGraafikuItem& parent, const IBOTooliik& tooliik,
                                   const IBOTasuliik& tasuliik, const IBOAllyksus& allyksus, std::int32_t algMinut,
                                   std::int32_t kestus, const IAnyBOList& codes, const IBOTooleping& tooleping,
                                   TIntDate kuupaev, std::int32_t flags) {
  // Fills the item from data already read. Fields are written directly, not through the setters,
  // so no old state is remembered and nothing is passed down to children. A date of 0 becomes
  // NoDate.
  AssignFields(tooliik, tasuliik, allyksus, algMinut, kestus);
  LoadParentItem(parent);
  tooleping_ = tooleping;
  // A created item's first date: nothing can have found it by date yet.
  if (kuupaev_ == NoDate)
    kuupaev_ = kuupaev == 0 ? NoDate : kuupaev;
  else
    storeKuupaev(kuupaev == 0 ? NoDate : kuupaev);
  flags_ = flags;
  SetLoaded();
  if (codes && codes->GetCount() > 0) {
    GetItemAnalyytika()->AddList(codes);
    SetLoaded();  // the codes are stored ones: the item stays unchanged
  }
}

// ---- moments --------------------------------------------------------------------------

std::int64_t TBOGraafikuItem::AlgMinutAbs() {
  // Minutes on one continuous scale, based on the date of the shift: day 45000 with start minute
  // 540 gives 64800540. The date is widened before the multiplication so that the product is
  // formed in 64 bits.
  return static_cast<std::int64_t>(Vahetus()->Kuupaev()) * 1440 + AlgMinutVahetusest();
}

std::int64_t TBOGraafikuItem::LopMinutAbs() { return AlgMinutAbs() + Kestus(); }

TDateTime TBOGraafikuItem::AlgHetk() { return static_cast<TDateTime>(AlgMinutAbs()) / 1440.0; }

TDateTime TBOGraafikuItem::LopHetk() { return static_cast<TDateTime>(LopMinutAbs()) / 1440.0; }

namespace {
// Half-open spans [a1, a2) and [b1, b2) in minutes, tested as the items test moments.
bool spansOverlap(std::int64_t a1, std::int64_t a2, std::int64_t b1, std::int64_t b2) {
  // Spans that only touch do not overlap: [0, 60) and [60, 90) give false, since 60 is not below
  // 60. An empty span inside the other does count: [0, 60) and [30, 30) give true.
  return (b1 <= a1 && b2 > a1) || (b1 >= a1 && b1 < a2);
}
}  // namespace

// Compares absolute minutes, so items of different shifts and dates can be tested against each
// other. Two items with equal spans contain each other, which matters to the sibling check in
// IsValid.
bool TBOGraafikuItem::ContainsItem(const ITooajaItem& other) {
  auto item = std::dynamic_pointer_cast<TBOGraafikuItem>(other);
  if (!item) return TBaseTooajaItemBO::ContainsItem(other);
  return AlgMinutAbs() <= item->AlgMinutAbs() && LopMinutAbs() >= item->LopMinutAbs();
}

bool TBOGraafikuItem::OverlapsItem(const ITooajaItem& other) {
  auto item = std::dynamic_pointer_cast<TBOGraafikuItem>(other);
  if (!item) return TBaseTooajaItemBO::OverlapsItem(other);
  return spansOverlap(AlgMinutAbs(), LopMinutAbs(), item->AlgMinutAbs(), item->LopMinutAbs());
}

// `start` counts from midnight of `date` and may pass 1440, in which case the span simply begins
// on a later day.
bool TBOGraafikuItem::OverlapsSpan(TIntDate date, std::int32_t start, std::int32_t duration) {
  const std::int64_t from = static_cast<std::int64_t>(date) * 1440 + start;
  return spansOverlap(AlgMinutAbs(), LopMinutAbs(), from, from + duration);
}

// `till` is inclusive: the span ends at the midnight after it, so equal dates cover 1440 minutes.
bool TBOGraafikuItem::OverlapsDates(TIntDate from, TIntDate till) {
  return spansOverlap(AlgMinutAbs(), LopMinutAbs(), static_cast<std::int64_t>(from) * 1440,
                      (static_cast<std::int64_t>(till) + 1) * 1440);
}

// The item's own date is reached whatever its length. An end at minute 1440 is midnight and leaves
// no remainder, so the next day is not reached; an end at 1800 leaves 360 and reaches it.
bool TBOGraafikuItem::ReachesDay(TIntDate date) {
  const TIntDate kuupaev = Kuupaev();
  if (date == kuupaev) return true;
  if (date < kuupaev) return false;
  const std::int32_t lop = LopMinutVahetusest();
  const TIntDate end = kuupaev + lop / 1440;
  return date < end || (date == end && lop % 1440 > 0);
}

// Distance from this item's start to the start of `item`, negative when that one begins earlier.
// With this start at 480 and `item` at 60 on the next day: 1440 + 60 - 480 = 1020. MoveInto uses
// it as the new start minute.
std::int32_t TBOGraafikuItem::MinutesFromStart(const IBOGraafikuItem& item) {
  return (item->Vahetus()->Kuupaev() - Vahetus()->Kuupaev()) * 1440 + item->AlgMinutVahetusest() - AlgMinutVahetusest();
}

// Finds the deepest item covering the whole span. An item that does not cover it, or is the
// excluded one, ends the search for its whole subtree; otherwise a covering child is preferred to
// the item itself.
IBOGraafikuItem TBOGraafikuItem::FindCoveringItemAt(const IBaseBO& exclude, TDateTime from, TDateTime till) {
  if (AlgHetk() > from + kOneMs || LopHetk() < till - kOneMs || IsSameBO(exclude)) return nullptr;
  for (int i = 0; i < ChildCount(); ++i)
    if (auto found = GetChild(i)->FindCoveringItemAt(exclude, from, till)) return found;
  return std::static_pointer_cast<TBOGraafikuItem>(SharedThis());
}

// Unlike FindCoveringItemAt, asks the children before testing this item, so a child is searched
// even where its parent does not cover the span. Note the argument order: the end comes before the
// start.
IBOGraafikuItem TBOGraafikuItem::FindContainer(const IBaseBO& item, TDateTime end, TDateTime start) {
  for (int i = 0; i < ChildCount(); ++i)
    if (auto found = GetChild(i)->FindContainer(item, end, start)) return found;
  if (AlgHetk() > start + kOneMs || LopHetk() < end - kOneMs || IsSameBO(item)) return nullptr;
  return std::static_pointer_cast<TBOGraafikuItem>(SharedThis());
}

// Sums the minutes whose innermost item matches. A child answering like its parent adds nothing,
// because the parent's duration already includes it. A matching shift of 480 with a non-matching
// child of 30 gives 480 - 30 = 450. Called on a child, the result is a correction relative to its
// parent.
std::int32_t TBOGraafikuItem::CombinationMinutes(ITootajaFilterMatcher& matcher) {
  const bool own = matcher.MatchesGrItem(std::static_pointer_cast<TBOGraafikuItem>(SharedThis()));
  auto parent = Parent();
  std::int32_t result = 0;
  if (parent && own == matcher.MatchesGrItem(parent))
    result = 0;
  else if (own)
    result = Kestus();
  else if (parent)
    result = -Kestus();
  for (int i = 0; i < ChildCount(); ++i) result += GetChild(i)->CombinationMinutes(matcher);
  return result;
}

// Counts the matching minutes within from..till by putting this item alone into a month view of
// the contract's annex and marking minutes as bits. Without a contract, or an annex on the item's
// date, the answer is 0.
std::int32_t TBOGraafikuItem::GetMinuteid(ITootajaFilterMatcher& matcher, TDateTime from, TDateTime till) {
  const IBOTooleping leping = Tooleping();
  if (!leping) return 0;
  const IBOToolepinguLisa lisa = leping->GetLisaKuupaeval(Kuupaev());
  if (!lisa) return 0;
  auto self = std::static_pointer_cast<TBOGraafikuItem>(SharedThis());
  auto items = std::make_shared<TBaseBOList<TBOGraafikuItem>>();
  items->Add(self);
  auto month = TLepingulisaKuuGrItems::CreateForItems(lisa, items);
  // The day of the end moment, so the part of an item running past midnight is counted as well.
  const auto last = static_cast<TIntDate>(std::floor(LopHetk()));
  return month->CountMinutesVia(
      Kuupaev(), last, kgfTerved, [&](vix::lib::TBits& bits, TBOGraafikuItem& item, std::uint32_t start) {
        const TDateTime alg = item.AlgHetk(), lop = item.LopHetk();
        const TDateTime s = std::max(from, alg), e = std::min(till, lop);
        if (!(s < e)) return;
        // `start` is the bit of the item's first minute, and the window cuts both ends. For an
        // item 10:00-18:00 and a window 11:00-16:00, a = start + 60 and b = start + 480 - 120 =
        // start + 360, which makes 300 bits.
        const std::int64_t a = start + static_cast<std::int64_t>(vix::lib::Round((s - alg) * 1440));
        std::int64_t b = start + item.Kestus() + static_cast<std::int64_t>(vix::lib::Round((e - lop) * 1440));
        // The item may run past the end of the bit set, so the range is cut to its size.
        b = std::min<std::int64_t>(b, bits.Size());
        if (a < 0 || b <= a) return;
        const bool accepted = matcher.MatchesGrItem(std::static_pointer_cast<TBOGraafikuItem>(item.SharedThis()));
        // The matcher's answer is written either way, so an item that does not match clears its
        // minutes instead of leaving what another item set there.
        bits.SetRange(accepted, static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b - a));
      });
}

// ---- colour and remarks -----------------------------------------------------------------

int TBOGraafikuItem::ExtraDataClassId() const { return 22; }

// Sets extra_ without marking the item changed. When a flag bit says extra data is stored, the
// object is fetched under the item's own id; otherwise an empty one is made, of the plan kind for
// class 52.
void TBOGraafikuItem::EnsureExtraData() {
  if (flags_ & gifLisaandmeteBitid) {
    IBaseBO bo;
    GetDataManager()->GetBO(BOClassGUID(ExtraDataClassId()), GetID(), bo);
    extra_ = std::dynamic_pointer_cast<TBOGrItemExtraData>(bo);
  } else if (ExtraDataClassId() == 52) {
    extra_ = std::make_shared<TBOPlaanGrItemExtraData>();
  } else {
    extra_ = std::make_shared<TBOGrItemExtraData>();
  }
}

std::int32_t TBOGraafikuItem::BkColor() {
  EnsureLoaded();
  std::int32_t color = Tooliik() ? Tooliik()->Color() : clNone;
  // The extra object is fetched for the colour only when the flag says one is stored, which spares
  // the lookup for other items.
  if (!extra_ && (flags_ & gifVarv)) EnsureExtraData();
  if (extra_ && extra_->BkColor() != clNone) color = extra_->BkColor();
  return color;
}

// The item's own colour without the fallback to the work type; clNone when it has none.
std::int32_t TBOGraafikuItem::GetOwnBkColor() {
  EnsureLoaded();
  if (!extra_ && (flags_ & gifVarv)) EnsureExtraData();
  return extra_ ? extra_->BkColor() : clNone;
}

void TBOGraafikuItem::SetBkColor(std::int32_t value) {
  if (!extra_) {
    EnsureLoaded();
    // Clearing the colour of an item that has no extra object and no stored colour creates
    // nothing, and the item stays unchanged.
    if ((flags_ & gifVarv) || value != clNone) EnsureExtraData();
  }
  if (!extra_) return;
  CheckChangeable();
  extra_->BkColor.Set(value);
  MarkChanged();
}

QString TBOGraafikuItem::Markused() {
  EnsureLoaded();
  if (extra_) {
    // The extra object may be present without its remarks, for example after being fetched for the
    // colour. A set flag with an empty text therefore makes it refresh and load the remarks too.
    if ((flags_ & gifMarkused) && extra_->Markused().isEmpty()) {
      extra_->Refresh();
      extra_->SetLoadMarkused(true);
    }
  } else if (flags_ & gifMarkused) {
    EnsureExtraData();
    extra_->SetLoadMarkused(true);
  }
  return extra_ ? extra_->Markused() : QString();
}

void TBOGraafikuItem::SetMarkused(const QString& value) {
  const QString trimmed = trimText(value);
  if (!extra_) {
    EnsureLoaded();
    if ((flags_ & gifMarkused) || !trimmed.isEmpty()) EnsureExtraData();
  }
  if (!extra_) return;
  CheckChangeable();
  extra_->SetMarkused(trimmed);
  // Without this, the next call of Markused would see the flag with an empty text, refresh the
  // extra object and so drop the clearing.
  if (trimmed.isEmpty() && (flags_ & gifMarkused)) flags_ &= ~gifMarkused;
  MarkChanged();
}

// Goes by the flag bits alone, so no extra data is fetched; `deep` includes all descendants.
bool TBOGraafikuItem::HasMarkused(bool deep) {
  if (Flags() & gifMarkused) return true;
  if (deep)
    for (int i = 0; i < ChildCount(); ++i)
      if (GetChild(i)->HasMarkused(true)) return true;
  return false;
}

// ---- copies and moves -------------------------------------------------------------------

IBaseBO TBOGraafikuItem::Clone() {
  auto copy = std::static_pointer_cast<TBOGraafikuItem>(TBaseTooajaItemBO::Clone());
  copy->SetKuupaev(Kuupaev());
  copy->SetTooleping(Tooleping());
  return copy;
}

void TBOGraafikuItem::copyChild(const ITooajaItem& child) {
  IBaseBO bo;
  // The copy is made in this item's own class, whatever the class of the source child, so a plan
  // item gets plan items as children.
  if (!GetDataManager()->NewBO(GetClassGUID(), bo))
    throw EBOError(QStringLiteral("OPF doesn't support BO class: ") + GUIDToString(GetClassGUID()));
  auto copy = std::static_pointer_cast<TBOGraafikuItem>(bo);
  // Set before AssignFrom: a schedule item as source then replaces both values with its own, while
  // a source of another class leaves these in place.
  copy->SetTooleping(tooleping_);
  copy->SetKuupaev(kuupaev_);
  copy->AssignFrom(child);
  AddChild(copy);
}

void TBOGraafikuItem::AssignFrom(const ITooajaItem& source) {
  TBaseTooajaItemBO::AssignFrom(source);
  if (auto item = std::dynamic_pointer_cast<TBOGraafikuItem>(source)) {
    storeKuupaev(item->Kuupaev());
    tooleping_ = item->Tooleping();
  } else if (!source->Implements(BOClassGUID(10)) && !source->Implements(BOClassGUID(27))) {
    // A source of any other class gives its base fields only, without children.
    return;
  }
  // copyChild calls AssignFrom on each new child, so the whole subtree is copied.
  for (int i = 0; i < source->ChildCount(); ++i) copyChild(source->GetChildItem(i));
}

std::uint8_t TBOGraafikuItem::GetDiffMask(const ITooajaItem& other, std::uint8_t ignoreMask) {
  std::uint8_t mask = TBaseTooajaItemBO::GetDiffMask(other, ignoreMask);
  if (auto item = std::dynamic_pointer_cast<TBOGraafikuItem>(other)) {
    std::uint8_t own = 0;
    if (BOsDiffer(Tooleping(), item->Tooleping())) own |= difTooleping;
    if (Kuupaev() != item->Kuupaev()) own |= difKuupaev;
    // The base call has been given the ignore mask for its own bits; here it is applied to the two
    // bits added by this class.
    mask |= own & static_cast<std::uint8_t>(~ignoreMask);
  }
  return mask;
}

// Moves the item under `newParent` at the same moment in time and returns the old parent, nullptr
// for a former shift. A new item is moved itself. A stored one stays as it was: a copy takes its
// present data and children and goes to the new place.
IBOGraafikuItem TBOGraafikuItem::MoveInto(const IBOGraafikuItem& newParent) {
  auto self = std::static_pointer_cast<TBOGraafikuItem>(SharedThis());
  IBOGraafikuItem oldParent = Parent();
  IBOGraafikuItem moved = self;
  if (GetState() != boNew) {
    moved = std::static_pointer_cast<TBOGraafikuItem>(Clone());
    moved->AssignFrom(self);
  }
  // Must come before the item leaves its old parent, because its moment is worked out through the
  // old shift's date.
  moved->AlgMinut.Set(newParent->MinutesFromStart(self));
  if (oldParent) oldParent->RemoveDescendant(self);
  // Returns the original to its stored state. Its unsaved edits are already in the copy, so this
  // must follow the AssignFrom above.
  if (GetState() != boNew) Refresh();
  moved->SetParent(newParent);
  moved->SetKuupaev(newParent->Kuupaev());
  newParent->AddChild(moved);
  return oldParent;
}

// ---- validation -------------------------------------------------------------------------

bool TBOGraafikuItem::IsPersonFree(IBOGraafikuItem& overlapping) {
  // Reset first so that no item from an earlier call remains. Without a contract, or a schedule
  // side of its person, there is nothing to compare with and the answer is "free".
  overlapping.reset();
  auto leping = Tooleping();
  if (!leping) return true;
  IGraafikuIsik* isik = GraafikuIsik(leping->Isik());
  if (!isik) return true;
  auto plan = GetBOOf<TBOSnapshotName>(*GetDataManager(), LiveSchedulePlanId);
  return isik->IsItemVaba(std::static_pointer_cast<TBOGraafikuItem>(SharedThis()), plan, overlapping);
}

// The work type's name with the times, such as "<name> 08:00 .. 16:00"; tlPuhkus, tlHaigus and
// tlPeatatud show the name alone. Without a work type the caption is empty.
QString TBOGraafikuItem::GetCaption() {
  auto tooliik = Tooliik();
  if (!tooliik) return {};
  QString caption = tooliik->Name();
  const TTegevuseLiik liik = tooliik->Liik();
  if (liik != tlPuhkus && liik != tlHaigus && liik != tlPeatatud)
    caption += vix::lib::FormatDateTime(QStringLiteral(" hh:nn .. "), AlgHetk()) +
               vix::lib::FormatDateTime(QStringLiteral("hh:nn"), LopHetk());
  return caption;
}

// Appends the person and the date in brackets, as in "<name> (<person>, 05.03.2024)". A missing
// part is left out, and so are the brackets when both are missing.
QString TBOGraafikuItem::NameForUser() {
  QString whose;
  if (const IBOTooleping leping = Tooleping())
    if (const IBOIsik isik = leping->Isik()) whose = (isik->Eesnimi() + u' ' + isik->Perenimi()).trimmed();
  const vix::TIntDate day = Kuupaev();
  QStringList where;
  if (!whose.isEmpty()) where << whose;
  if (day != NoDate) where << vix::lib::FormatIntDate(QStringLiteral("dd.mm.yyyy"), day);
  const QString name = TBaseTooajaItemBO::NameForUser();
  return where.isEmpty() ? name : name + QStringLiteral(" (") + where.join(QStringLiteral(", ")) + u')';
}

// Collects the errors instead of stopping at the first one. The result looks at the whole list, so
// an error put there by the base class also makes the item invalid.
bool TBOGraafikuItem::IsValid(IBOValidityInfoList& errors) {
  TBaseTooajaItemBO::IsValid(errors);
  const IBOTooleping leping = tooleping_;
  const IBOTooliik tooliik = Tooliik();
  const IBOGraafikuItem parent = Parent();
  if (!leping) errors->Add(ekRequired, QStringLiteral("Tööleping peab olema määratud"), QStringLiteral("Tooleping"));
  if (kuupaev_ == NoDate) {
    errors->Add(ekRequired, QStringLiteral("Kuupäev peab olema määratud"), QStringLiteral("Kuupaev"));
  } else {
    const QString date = vix::lib::DayText(kuupaev_);
    if (auto allyksus = Allyksus(); allyksus && !allyksusKehtib(allyksus, kuupaev_))
      errors->Add(ekInvalid,
                  QStringLiteral("Allüksus ") + quoted(allyksus->Name()) + QStringLiteral(" ei ole ") + date +
                      QStringLiteral(" aktiivne"),
                  QStringLiteral("Allyksus"));
    // Gives at most one contract error: the annex is looked up only when the contract is valid on
    // the date, and its suspension is tested only when an annex exists.
    if (IGraafikuLeping* hook = GraafikuLeping(leping)) {
      const QString caption = quoted(leping->GetCaption());
      if (!hook->IsValidOn(kuupaev_)) {
        errors->Add(ekInvalid, QStringLiteral("Tööleping ") + caption + QStringLiteral(" ei kehti kuupäeval ") + date,
                    QStringLiteral("Tooleping"));
      } else if (IBOToolepinguLisa lisa = hook->GetLisaKuupaeval(kuupaev_); !lisa) {
        errors->Add(
            ekInvalid,
            QStringLiteral("Töölepingul ") + caption + QStringLiteral(" puudub kehtiv lepingulisa kuupäeval ") + date,
            QStringLiteral("Tooleping"));
      } else if (lisa->IsPeatatud()) {
        errors->Add(ekInvalid,
                    QStringLiteral("Tööleping ") + caption + QStringLiteral(" on kuupäeval ") + date +
                        QStringLiteral(" peatatud"),
                    QStringLiteral("Tooleping"));
      }
    }
    // A start of -1 or a duration of 0 skips the tests of the item's place in time.
    if (leping && AlgMinut() != -1 && Kestus() != 0) {
      // An activity must fit inside its direct parent. The check for overlapping shifts of the
      // person is made for top-level items only.
      if (parent) {
        if (!parent->ContainsItem(std::static_pointer_cast<TBaseTooajaItemBO>(SharedThis())))
          errors->Add(ekInvalid,
                      QStringLiteral("Tegevus ") + quoted(GetCaption()) + QStringLiteral(" peab jääma ") +
                          quoted(parent->GetCaption()) +
                          QStringLiteral(" piiridesse (g:%1:%2)").arg(AlgMinut()).arg(Kestus()),
                      QStringLiteral("Kestus"));
      } else if (tooliik) {
        IBOGraafikuItem other;
        if (!IsPersonFree(other)) {
          const TTegevuseLiik own = tooliik->Liik();
          // An overlapping shift without a work type is treated as work.
          const TTegevuseLiik theirs = other && other->Tooliik() ? other->Tooliik()->Liik() : tlToo;
          // One overlap is accepted: a tlKellTagasi shift against a work shift, whichever of the
          // two is being validated. When no overlapping item is named, the error stands.
          const bool allowed =
              other && ((own == tlKellTagasi && isWork(theirs)) || (isWork(own) && theirs == tlKellTagasi));
          if (!allowed) {
            auto isik = leping->Isik();
            QString message = QStringLiteral("Töötaja ") + quoted(isik ? isik->Taisnimi() : QString()) +
                              QStringLiteral(" ei ole kuupäeval ") + date + QStringLiteral(" vaba.");
            if (other) message += QStringLiteral(" Kattuv vahetus ") + quoted(other->GetCaption());
            errors->AddError(other, message, QStringLiteral("Tooleping"));
          }
        }
      }
    }
    if (parent) {
      if (parent->Kuupaev() != kuupaev_)
        errors->Add(ekInvalid,
                    QStringLiteral("!!Tegevuse kuupaev peab olema sama mis vahetusel (") +
                        vix::lib::DayText(parent->Kuupaev()) + QStringLiteral(" vs ") + date + QLatin1Char(')'),
                    QStringLiteral("Kuupaev"));
      auto self = SharedThis();
      for (int i = 0; i < parent->ChildCount(); ++i) {
        auto other = parent->GetChild(i);
        if (other->IsSameBO(self)) continue;
        // Reports a sibling whose whole span lies within this item. Identical spans count too,
        // since ContainsItem accepts equal ends.
        if (ContainsItem(other) && !other->HasAncestor(self))
          errors->Add(ekInvalid,
                      quoted(other->GetCaption()) + QStringLiteral(" kattub tegevusega ") + quoted(GetCaption()),
                      QStringLiteral("Parent"));
      }
    }
  }
  if (tooliik && tooliik->GetID() == kIseseisevTooliikId && parent)
    errors->Add(ekInvalid, quoted(tooliik->Name()) + QStringLiteral(" peab olema iseseisev vahetus"),
                QStringLiteral("Parent"));
  if (tooliik && tooliik->GetID() == kAlamTooliikId && !parent)
    errors->Add(ekInvalid, quoted(tooliik->Name()) + QStringLiteral(" ei saa olla iseseisev vahetus"),
                QStringLiteral("Parent"));
  return errors->GetCount() == 0;
}

// ---- life cycle -------------------------------------------------------------------------

void TBOGraafikuItem::ClearData() {
  TBaseTooajaItemBO::ClearData();
  tooleping_ = {};
  // Goes through storeKuupaev so that losing the date is counted as a date change.
  storeKuupaev(NoDate);
  flags_ = 0;
  extra_.reset();
  // Forgets the old state, so the next change after a reload remembers it anew.
  stored_ = {};
}

void TBOGraafikuItem::Refresh() {
  // The children are refreshed before the item itself, because afterwards the list is no longer
  // there to walk.
  if (const IAnyBOList& children = OwnChildren()) {
    const IAnyBOList keep = children;  // ClearData below drops the list
    for (int i = keep->GetCount() - 1; i >= 0; --i)
      std::static_pointer_cast<TBOGraafikuItem>(keep->GetItem(i))->Refresh();
  }
  TBaseTooajaItemBO::Refresh();
}

// Runs `store` and then resets the contract's days that the item touches. Contract, date, end and
// the remembered state are read beforehand, since `store` may alter the item. If `store` throws,
// no day is reset.
void TBOGraafikuItem::storeAndResetDays(const std::function<void()>& store) {
  const IBOTooleping leping = Tooleping();
  const TIntDate kuupaev = Kuupaev();
  const std::int32_t lop = LopMinutVahetusest();
  const Stored before = stored_;
  store();
  resetDays(leping, kuupaev, lop);
  // The old place is reset when something about it differs. With the date kept and the end moved
  // from 1500 to 1300, the call above resets the date alone, and this one also resets the next
  // day, which the item has left.
  if (before.set && (BOsDiffer(before.leping, leping) || before.kuupaev != kuupaev || before.lop != lop))
    resetDays(before.leping, before.kuupaev, before.lop);
}

void TBOGraafikuItem::Save() {
  storeAndResetDays([this] { TBaseTooajaItemBO::Save(); });
}

void TBOGraafikuItem::Delete() {
  storeAndResetDays([this] { TBaseTooajaItemBO::Delete(); });
}

// ---- plan items and extra data ----------------------------------------------------------

const TBOClass& TBOPlaneeringuItem::StaticClass() {
  // Parent is declared again so that it refers to plan items (class 12) and not to schedule items.
  // Snapshot is the one property added here.
  static const TBOClass cls =
      TBOClassBuilder<TBOPlaneeringuItem>(QStringLiteral("TBOPlaneeringuItem"), &TBOGraafikuItem::StaticClass(),
                                          BOClassGUID(12))
          .Creatable()
          .Lists()
          .Reference(QStringLiteral("Parent"), BOClassGUID(12), &TBOGraafikuItem::Parent,
                     &TBOPlaneeringuItem::LoadParent, &TBOGraafikuItem::SetParent)
          .Property(TPropType::Integer, QStringLiteral("Snapshot"), &TBOPlaneeringuItem::Snapshot,
                    &TBOPlaneeringuItem::SetSnapshot, &TBOPlaneeringuItem::SetSnapshot)
          .Build();
  return cls;
}

// Plan items are not compared with the person's other shifts, so IsValid reports no overlap for
// them.
bool TBOPlaneeringuItem::IsPersonFree(IBOGraafikuItem& overlapping) {
  overlapping.reset();
  return true;
}

IAnyBOList TBOPlaneeringuItem::NewChildList(bool bound) {
  // Sorted by AlgMinut like the base list, but with plan items as its elements.
  return TChildsBOList<TBOPlaneeringuItem>::Create(SharedThis(), 0, QStringLiteral("AlgMinut"),
                                                   bound ? QStringLiteral("Parent") : QString());
}

// Makes EnsureExtraData fetch or create the plan kind of extra data.
int TBOPlaneeringuItem::ExtraDataClassId() const { return 52; }

const TBOClass& TBOGrItemExtraData::StaticClass() {
  // Markused has a loader that fills the member apart from the setter, so loading does not go
  // through the changeability check in SetMarkused.
  static const TBOClass cls =
      TBOClassBuilder<TBOGrItemExtraData>(QStringLiteral("TBOGrItemExtraData"),
                                          &vix::opf::TBasePersistentBO::StaticClass(), BOClassGUID(22))
          .Declares(BOClassGUID(22))
          .Creatable()
          .Lists()
          .Property(TPropType::Integer, QStringLiteral("BkColor"), &TBOGrItemExtraData::BkColor)
          .TypeName(QStringLiteral("TColor"))
          .Property(TPropType::String, QStringLiteral("Markused"), &TBOGrItemExtraData::Markused,
                    bo::LoadStr(&TBOGrItemExtraData::markused_), &TBOGrItemExtraData::SetMarkused)
          .Build();
  return cls;
}

IBaseBO TBOGrItemExtraData::Clone() {
  // Adds the properties declared by this class to the base copy. The plan kind declares none of
  // its own, so it needs no Clone.
  return bo::CopyOwnProperties(vix::opf::TBasePersistentBO::Clone(), *this, StaticClass());
}

void TBOGrItemExtraData::ClearData() {
  vix::opf::TBasePersistentBO::ClearData();
  markused_.clear();
}

void TBOGrItemExtraData::SetMarkused(const QString& value) {
  // An object known by id alone is loaded first, so that a later load does not replace the new
  // text.
  if (GetState() == boID) EnsureLoaded();
  CheckChangeable();
  markused_ = trimText(value);
  MarkChanged();
}

// Has the same properties as TBOGrItemExtraData under a class id of its own, which keeps the extra
// data of plan items apart from that of schedule items.
const TBOClass& TBOPlaanGrItemExtraData::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBOPlaanGrItemExtraData>(QStringLiteral("TBOPlaanGrItemExtraData"),
                                               &TBOGrItemExtraData::StaticClass(), BOClassGUID(52))
          .Creatable()
          .Lists()
          .Build();
  return cls;
}

}  // namespace qor
