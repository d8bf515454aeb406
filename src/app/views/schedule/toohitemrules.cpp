/*
 * Holds the values a time-item dialog shows, apart from the item itself, and keeps clocks,
 * duration and references consistent as each one changes. Fill copies the item into these values,
 * the setters adjust them, and Write copies them back. Analytics codes are the exception: they
 * change on the item's own list at once, without waiting for Write. Write leaves the start counted
 * from the shift day's midnight, so a subclass whose items nest has to make it relative to the
 * parent afterwards.
 */
#include "views/schedule/toohitemrules.h"

#include "dm/dm.h"
#include "lib/exception.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "model/tooajaanal.h"
#include "opf/dm.h"
#include "opf/guid.h"
#include "schedule/bogritem.h"
#include "schedule/tooajaitem.h"
#include "views/base/guitypes.h"

namespace qor {

using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

bool IsWholeDayKind(TTegevuseLiik liik) {
  return liik == tlPuhkus || liik == tlHaigus || liik == tlPeatatud || liik == tlPuudumine;
}

// A null object leaves the class id at -1, which matches no time-item class.
TTooHItemRules::TTooHItemRules(IBaseBO bo) : bo_(std::move(bo)) {
  if (bo_) classId_ = vix::opf::BOClassIDOfGUID(bo_->GetClassGUID());
}

ITooajaItem TTooHItemRules::Item() const { return std::dynamic_pointer_cast<TBaseTooajaItemBO>(bo_); }

bool TTooHItemRules::TimesEnabled() const {
  if (readOnly_) return false;
  // Stands before the work type test because an entry-defaults record takes times even without a
  // work type.
  if (classId_ == cid::IBOTooDefaultSetup) return true;
  if (!tooliik_) return false;
  const TTegevuseLiik liik = tooliik_->Liik();
  return liik == tlToo || liik == tlLahetus || liik == tlTooluus || liik == tlKellTagasi;
}

bool TTooHItemRules::TasuliikEnabled() const {
  return TimesEnabled() || (!readOnly_ && tooliik_ && tooliik_->Liik() == tlVahetus);
}

void TTooHItemRules::Clear() {
  algKell_ = lopKell_ = -1;
  algInt_ = 0;
  kestus_.clear();
  // A virtual call, so a subclass's override runs too. A null work type returns early and leaves
  // the item's codes alone.
  SetTooliik(nullptr);
  SetTasuliik(nullptr);
  SetAllyksus(nullptr);
}

void TTooHItemRules::Fill() {
  const ITooajaItem item = Item();
  if (!item) return;
  // The references as stored: the work type's own rules must not change a stored item.
  tooliik_ = item->Tooliik();
  tasuliik_ = item->Tasuliik();
  allyksus_ = item->Allyksus();
  kestus_ = KestusText(item->Kestus());
  algInt_ = 0;
  // An unset start leaves both clocks empty, while the references and duration already read stay
  // shown.
  if (item->AlgMinut() < 0) {
    algKell_ = lopKell_ = -1;
    return;
  }
  // Both count from the shift day's midnight, unlike AlgMinut, which is relative to the parent for
  // a nested item.
  const std::int32_t alg = item->AlgMinutVahetusest(), lop = item->LopMinutVahetusest();
  // A start of 1500 gives day 1 and, below, the clock 60 (1:00).
  algInt_ = alg / MinutesPerDay == 0 ? 0 : 1;
  // The remainder of a negative number is negative in C++, so a day is added before the second
  // remainder: -30 becomes 1410. A clock must stay in 0..1439, as -1 means not set.
  algKell_ = ((alg % MinutesPerDay) + MinutesPerDay) % MinutesPerDay;
  lopKell_ = ((lop % MinutesPerDay) + MinutesPerDay) % MinutesPerDay;
}

void TTooHItemRules::Write() {
  const ITooajaItem item = Item();
  if (!item) return;
  item->Tooliik.Set(tooliik_);
  item->Tasuliik.Set(tasuliik_);
  item->Allyksus.Set(allyksus_);
  item->AlgMinut.Set(StartMinutes());
  item->Kestus.Set(KestusMinutes(kestus_));
}

void TTooHItemRules::SetTooliik(const IBaseBO& tooliik) {
  tooliik_ = std::dynamic_pointer_cast<TBOTooliik>(tooliik);
  if (!tooliik_) return;
  const ITooajaItem item = Item();
  // Reaches the item right away, even if the dialog's values are never written.
  if (item) item->GetItemAnalyytika()->AddList(tooliik_->Analyytika());
  const TTegevuseLiik liik = tooliik_->Liik();
  if (IsWholeDayKind(liik)) {
    // The end is the next midnight, which as a clock reads 0 again; only the duration of 1440
    // tells it from an empty span.
    algKell_ = lopKell_ = 0;
    algInt_ = 0;
    kestus_ = KestusText(MinutesPerDay);
    tasuliik_.reset();
    allyksus_.reset();
    // Also drops the codes that AddList has just added, so this has to come after it.
    if (item) item->GetItemAnalyytika()->Clear();
  } else if (liik == tlVahetus) {
    // A negative start, meaning none, counts as midnight. A start of 1320 with a duration of 600
    // ends at 1920 % 1440 = 480, that is 8:00.
    const std::int32_t alg = std::max(tooliik_->AlgMinut(), 0), kestus = tooliik_->Kestus();
    algKell_ = alg % MinutesPerDay;
    lopKell_ = (alg + kestus) % MinutesPerDay;
    algInt_ = 0;
    kestus_ = KestusText(kestus);
  }
}

void TTooHItemRules::SetTasuliik(const IBaseBO& tasuliik) {
  tasuliik_ = std::dynamic_pointer_cast<TBOTasuliik>(tasuliik);
}

void TTooHItemRules::SetAllyksus(const IBaseBO& allyksus) {
  allyksus_ = std::dynamic_pointer_cast<TBOAllyksus>(allyksus);
}

// With one clock missing there is no span, so the duration stays as it was.
void TTooHItemRules::setKestusFromClocks() {
  if (algKell_ >= 0 && lopKell_ >= 0) kestus_ = KestusText(KestusOfClocks(algKell_, lopKell_));
}

void TTooHItemRules::SetAlgKell(std::int32_t minutes) {
  algKell_ = minutes;
  setKestusFromClocks();
}

// Shifts the start by a whole day; both clocks and the duration keep their values.
void TTooHItemRules::SetAlgInt(int index) { algInt_ = index == 0 ? 0 : 1; }

void TTooHItemRules::SetLopKell(std::int32_t minutes) {
  lopKell_ = minutes;
  setKestusFromClocks();
}

void TTooHItemRules::KestusLeft() {
  const QString completed = CompleteTimeText(kestus_);
  if (completed.trimmed().isEmpty()) return;
  std::int32_t minutes = 0;
  try {
    minutes = ParseTimeToMinutes(completed);
  } catch (const vix::Exception&) {
    // Unparsable text stays as typed, and the end clock does not move.
    return;
  }
  minutes = std::clamp(minutes, 0, MaxKestus);
  kestus_ = KestusText(minutes);
  // The end clock wraps at midnight: 1320 + 600 gives 480. The start's day makes no difference,
  // since a whole day drops out of the remainder.
  if (algKell_ >= 0) lopKell_ = (StartMinutes() + minutes) % MinutesPerDay;
}

// The missing clock is tested first; otherwise -1 plus a day would pass for 1439. A clock of 60 on
// the next day gives 1500.
std::int32_t TTooHItemRules::StartMinutes() const {
  return algKell_ < 0 ? -1 : algKell_ + (algInt_ == 1 ? MinutesPerDay : 0);
}

std::shared_ptr<TTooHItemAnalyytika> TTooHItemRules::Codes() const {
  const ITooajaItem item = Item();
  return item ? item->GetItemAnalyytika() : nullptr;
}

void TTooHItemRules::AddCode(const IBaseBO& code) {
  if (auto kood = std::dynamic_pointer_cast<TBOAnalyytikaKood>(code); kood && Codes()) Codes()->Add(kood);
}

void TTooHItemRules::RemoveCode(const IBaseBO& code) {
  if (auto kood = std::dynamic_pointer_cast<TBOAnalyytikaKood>(code); kood && Codes()) Codes()->Remove(kood);
}

vix::TIntDate TTooHItemRules::CodeDate() const {
  if (auto gr = std::dynamic_pointer_cast<TBOGraafikuItem>(bo_)) return gr->Kuupaev();
  return vix::NoDate;
}

IAnyBOList TTooHItemRules::GetTegevusteList(vix::opf::IOPF& dm) const {
  auto* qor = dynamic_cast<TDataMngrFireBirdUIB*>(&dm);
  if (!qor)
    throw vix::Exception(QStringLiteral("TFDlgTooHItemWnd.GetTegevusteList: the data manager lists no work types"));
  const IAnyBOList list = qor->GetWorkTypes(KindFilter.bits(), 2, 2, 2);
  vix::opf::ReloadBOs(dm, list);  // the picker shows what the database holds now
  return list;
}

// A null or empty list of the user's own falls through to the top subunits. Only that path needs
// the concrete data manager and can throw for another one.
IAnyBOList TTooHItemRules::GetAllyksusteList(vix::opf::IOPF& dm) {
  if (auto user = std::dynamic_pointer_cast<TBOSysUser>(dm.GetCurrentUser()))
    if (IAnyBOList own = user->GetAllyksused(); own && own->GetCount() > 0) return own;
  auto* qor = dynamic_cast<TDataMngrFireBirdUIB*>(&dm);
  if (!qor)
    throw vix::Exception(QStringLiteral("TFDlgTooHItemWnd.GetAllyksusteList: the data manager lists no subunits"));
  return qor->GetTopSubunits();
}

}  // namespace qor
