/*
 * Tests persons, contracts, annexes, schedule items and extra pays against a saved list, and
 * schedule items against an amount computed from calculated variables. The list matcher runs its
 * filter once, on construction, turns the result into sorted ids when they are first needed, and
 * walks from the tested object to the kind the term is about. The calculation matcher takes the
 * minutes of the item's contract on the item's day, makes a percentage or a plain number of them
 * and compares that with the amount.
 */
#include "schedule/filterlistmatchers.h"

#include <algorithm>
#include <cmath>

#include "lib/exception.h"
#include "model/bocalcvar.h"
#include "model/bofilter.h"
#include "model/boisik.h"
#include "opf/dm.h"
#include "schedule/bogritem.h"
#include "schedule/bolisatasu.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/calcvar.h"
#include "schedule/listconvert.h"

namespace qor {

using namespace vix::opf;
using vix::TBOID;
using vix::TIntDate;

// --- saved lists ---

TMatchFilterNimekiri::TMatchFilterNimekiri(TFilterMainObject mo, TFilterTermOperator op, const IBOFilter& filter)
    : MainObject(mo), Operator(op), filter_(filter), list_(filter ? filter->Execute() : nullptr) {}

// The cache is keyed by slot alone, so a slot must always be asked for with the same classID. The
// optional tells a list not yet loaded from one loaded and found empty. The ids are stored last,
// so a conversion that throws leaves the slot unloaded.
const std::vector<TBOID>& TMatchFilterNimekiri::Load(int slot, int classID) {
  std::optional<std::vector<TBOID>>& ids = ids_[slot];
  if (ids) return *ids;
  std::vector<TBOID> found;
  if (list_) {
    IAnyBOList objects = list_;
    if (list_->GetElementGUID() != BOClassGUID(classID)) {
      objects = filter_->GetDataManager()->CreateListFor(BOClassGUID(classID));
      ConvertBOListWithEngine(list_, BOClassGUID(classID), nullptr, objects, nullptr);
    }
    found.reserve(static_cast<size_t>(objects->GetCount()));
    for (const IBaseBO& bo : objects->Items())
      if (auto persistent = std::dynamic_pointer_cast<TBasePersistentBO>(bo)) found.push_back(persistent->GetID());
    // In searches with binary_search, which needs ascending order.
    std::sort(found.begin(), found.end());
  }
  ids = std::move(found);
  return *ids;
}

bool TMatchFilterNimekiri::In(const std::vector<TBOID>& ids, TBOID id) const {
  // An empty list, which is also what a missing filter gives, lets everything through for ftoNotIN
  // and nothing for other operators.
  if (ids.empty()) return Operator == ftoNotIN;
  const bool found = std::binary_search(ids.begin(), ids.end(), id);
  if (Operator == ftoIN) return found;
  if (Operator == ftoNotIN) return !found;
  return false;
}

bool TMatchFilterNimekiri::MatchesIsik(const IBOIsik& isik) {
  switch (MainObject) {
    case fmoIsik:
      return In(LoadPersonIDs(), isik->GetID());
    case fmoTooleping:
    case fmoLepLisa:
      // The operator is applied inside the callback, to one contract at a time, and not to the
      // person's contracts as a whole.
      return AnyLepingOf(isik, [this](const IBOTooleping& leping) { return MatchesTooleping(leping); });
    default:
      return false;
  }
}

bool TMatchFilterNimekiri::MatchesTooleping(const IBOTooleping& leping) {
  switch (MainObject) {
    case fmoIsik:
      return MatchesIsik(leping->Isik());
    case fmoTooleping:
      return In(LoadContractIDs(), leping->GetID());
    case fmoLepLisa:
      return AnyLisaOf(leping, [this](const IBOToolepinguLisa& lisa) { return MatchesLepinguLisa(lisa); });
    default:
      return false;
  }
}

// The walk cannot loop: each step up or down leads to the method whose own case for MainObject
// ends in In.
bool TMatchFilterNimekiri::MatchesLepinguLisa(const IBOToolepinguLisa& lisa) {
  switch (MainObject) {
    case fmoIsik:
      return MatchesIsik(lisa->Tooleping()->Isik());
    case fmoTooleping:
      return MatchesTooleping(lisa->Tooleping());
    case fmoLepLisa:
      return In(LoadAnnexIDs(), lisa->GetID());
    default:
      return false;
  }
}

bool TMatchFilterNimekiri::MatchesGrItem(const IBOGraafikuItem& item) {
  if (MainObject != fmoIsik && MainObject != fmoTooleping && MainObject != fmoLepLisa) return false;
  const IBOTooleping leping = item->Tooleping();
  // An item without a contract fails under ftoNotIN as well.
  return leping && MatchesTooleping(leping);
}

bool TMatchFilterNimekiri::MatchesLisatasu(const IBOLisatasu& lisatasu) {
  if (MainObject != fmoIsik && MainObject != fmoTooleping && MainObject != fmoLepLisa) return false;
  const IBOTooleping leping = lisatasu->Tooleping();
  return leping && MatchesTooleping(leping);
}

// --- calculated sums ---

namespace {

IBOCalcVariable calcVarAt(const std::vector<TVariant>& items, size_t index) {
  if (index >= items.size()) return nullptr;
  return std::dynamic_pointer_cast<TBOCalcVar>(items[index].ToBO());
}

// Minutes of the item's contract on the item's day that the variable's condition accepts.
std::int64_t dayMinutes(const IBOCalcVariable& variable, const IBOGraafikuItem& item) {
  if (!variable) return 0;
  const IBOTooleping leping = item->Tooleping();
  if (!leping) return 0;
  const ITootajaFilterMatcherPtr matcher = GetCalcVarFilter(*variable);
  const TIntDate day = item->Kuupaev();
  // The range is the single day and covers the whole contract, so items of one contract on the
  // same day get the same figure.
  const ITootunnid tunnid = leping->GetTootunnid(day, day, matcher.get());
  return tunnid ? tunnid->GetKokku() : 0;
}

[[noreturn]] void cannotUse(const char* with) {
  throw vix::Exception(QStringLiteral("Ei saa kasutada ") + QString::fromUtf8(with) +
                       QStringLiteral(": TMatchCompareCalc"));
}

}  // namespace

TMatchCompareCalc::TMatchCompareCalc(TFilterMainObject mo, TFilterTermOperator op, const TVariant& value)
    : MainObject(mo), Operator(op) {
  // A byte array is an array too, but the elements are read below as separate variants.
  if (!value.IsArray() || value.VarType() == (varArray | varByte))
    throw vix::Exception(QStringLiteral("TMatchCompareCalc Value must be array"));
  const std::vector<TVariant>& items = value.Items();
  // The order is kind, amount, first variable, second variable. A shorter array is accepted, and a
  // missing variable counts as 0 minutes.
  if (items.size() > 0) kind_ = items[0].ToInt32();
  if (items.size() > 1) amount_ = items[1].ToCurrency();
  first_ = calcVarAt(items, 2);
  if (kind_ == 1) second_ = calcVarAt(items, 3);
}

bool TMatchCompareCalc::MatchesIsik(const IBOIsik&) { cannotUse("isikuga"); }
bool TMatchCompareCalc::MatchesTooleping(const IBOTooleping&) { cannotUse("töölepinguga"); }
bool TMatchCompareCalc::MatchesLepinguLisa(const IBOToolepinguLisa&) { cannotUse("töölepingulisaga"); }
bool TMatchCompareCalc::MatchesLisatasu(const IBOLisatasu&) { cannotUse("lisatasuga"); }

bool TMatchCompareCalc::MatchesGrItem(const IBOGraafikuItem& item) {
  if (MainObject != fmoPaev) return false;
  vix::Currency c;
  if (kind_ == 1) {
    // The second variable is computed only when the first gives minutes. If either is 0, c stays 0
    // and nothing is divided. With 240 and 480 minutes the raw value is 240 * 1000000 / 480 =
    // 500000, which is 50 percent.
    const std::int64_t a = dayMinutes(first_, item), b = a != 0 ? dayMinutes(second_, item) : 0;
    // a * 100 / b in units of 1/10000, halves to the even neighbour
    if (a != 0 && b != 0)
      c = vix::Currency::fromRaw(static_cast<std::int64_t>(
          std::nearbyintl(static_cast<long double>(a) * 1000000.0L / static_cast<long double>(b))));
  } else if (kind_ == 2) {
    // Scaled to the four decimals of Currency: 480 minutes become raw 4800000 and compare as 480.
    c = vix::Currency::fromRaw(dayMinutes(first_, item) * 10000);
  }
  // When CompareOrdered has no answer for the operator, the item does not match.
  return CompareOrdered(c, amount_, Operator).value_or(false);
}

}  // namespace qor
