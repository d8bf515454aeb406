#include "support/items.h"

#include "model/botnhmeetod.h"
#include "model/registers.h"
#include "schedule/botooleping.h"

namespace qor::test {

IBOGraafikuItem NewItem(TDataMngrFireBirdUIB& dm, int leping, vix::TIntDate day, int alg, int kestus, int tooliik,
                        const IBOGraafikuItem& parent) {
  auto item = vix::opf::NewBOOf<TBOGraafikuItem>(dm);
  if (leping != 0) item->SetTooleping(vix::opf::GetBOOf<TBOTooleping>(dm, leping));
  item->SetKuupaev(day);
  item->AlgMinut.Set(alg);
  item->Kestus.Set(kestus);
  item->Tooliik.Set(vix::opf::GetBOOf<TBOTooliik>(dm, tooliik));
  if (parent) parent->AddChild(item);
  return item;
}

vix::opf::IBOList<TBOGraafikuItem> ListOf(std::initializer_list<IBOGraafikuItem> items) {
  auto list = std::make_shared<vix::opf::TBaseBOList<TBOGraafikuItem>>();
  for (const IBOGraafikuItem& item : items) list->Add(item);
  return list;
}

Hours HoursOf(const ITootunnid& t) {
  Hours out;
  if (t) t->ForEach([&](const IBOTootundideLiik& liik, std::int32_t m) { out.emplace_back(liik->GetID(), m); });
  return out;
}

}  // namespace qor::test
