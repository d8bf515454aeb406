#include "schedule/puudumiseasendus.h"

#include <optional>

#include "model/boisik.h"
#include "model/puudumised.h"
#include "model/registers.h"
#include "schedule/bogritem.h"
#include "schedule/botooleping.h"
#include "schedule/kehtivus.h"

namespace qor {

using vix::TIntDate;
using vix::opf::IBOList;

namespace {

// Whether a record of `records` of work type `tooliik` covers `paev`.
template <class T>
bool Katab(const IBOList<T>& records, const IBOTooliik& tooliik, TIntDate paev) {
  for (int i = 0; records && i < records->GetCount(); ++i) {
    const std::shared_ptr<T> r = records->GetItem(i);
    if (r->Tooliik() && r->Tooliik()->IsSameBO(tooliik) && ValidOnDay(r->Alates(), r->Kuni(), paev)) return true;
  }
  return false;
}

}  // namespace

IBOList<TBOGraafikuItem> PuudumiseAsendatavad(TBasePuudumineBO& absence) {
  const IBOIsik isik = absence.Isik();
  const IBOTooliik oma = absence.Tooliik();
  const TIntDate alates = absence.Alates(), kuni = absence.Kuni();
  if (!isik || alates == vix::NoDate || kuni == vix::NoDate || kuni < alates) return nullptr;
  // The person's records, read once when an absence item asks for them.
  std::optional<IBOList<TBOPuhkus>> puhkused;
  std::optional<IBOList<TBOHaigusleht>> haiguslehed;
  const auto standsForAbsence = [&](const IBOGraafikuItem& item) {
    const IBOTooliik tooliik = item->Tooliik();
    if (!tooliik) return false;
    if (tooliik->IsSameBO(oma)) return true;
    switch (tooliik->Liik()) {
      case tlPuhkus:
        if (!puhkused) puhkused = isik->LoadPuhkused();
        return Katab(*puhkused, tooliik, item->Kuupaev());
      case tlHaigus:
        if (!haiguslehed) haiguslehed = isik->LoadHaiguslehed();
        return Katab(*haiguslehed, tooliik, item->Kuupaev());
      default:
        return false;
    }
  };
  IBOList<TBOGraafikuItem> result;
  isik->ForEachLeping(alates, kuni, [&](const IBOTooleping& leping, TIntDate, TIntDate) {
    const IBOList<TBOGraafikuItem> items = leping->GetGraafik(alates, kuni, nullptr);
    for (int i = 0; items && i < items->GetCount(); ++i) {
      const IBOGraafikuItem item = items->GetItem(i);
      if (item->Kuupaev() < alates || item->Kuupaev() > kuni || standsForAbsence(item)) continue;
      if (!result) result = std::make_shared<vix::opf::TBaseBOList<TBOGraafikuItem>>();
      result->Add(item);
    }
  });
  return result;
}

}  // namespace qor
