#include "schedule/grslice.h"

#include <algorithm>

#include "model/registers.h"
#include "schedule/bogritem.h"

namespace qor {

namespace {

void flatten(const IBOGraafikuItem& item, TTooInfoArray& out) {
  const vix::TIntDate day = item->Kuupaev();
  const std::int32_t start = item->AlgMinutVahetusest();
  const int children = item->ChildCount();
  if (children == 0) {
    out.push_back({day, static_cast<std::int16_t>(start), static_cast<std::int16_t>(item->Kestus()), item});
    return;
  }
  std::int32_t t = start;
  for (int i = 0; i < children; ++i) {
    const IBOGraafikuItem child = item->GetChild(i);
    const std::int32_t childStart = child->AlgMinutVahetusest();
    if (t < childStart)
      out.push_back({day, static_cast<std::int16_t>(t), static_cast<std::int16_t>(childStart - t), item});
    flatten(child, out);
    t = childStart + child->Kestus();
  }
  const std::int32_t end = start + item->Kestus();
  if (t < end) out.push_back({day, static_cast<std::int16_t>(t), static_cast<std::int16_t>(end - t), item});
}

bool isAbsence(TTegevuseLiik liik) {
  return liik == tlPuhkus || liik == tlHaigus || liik == tlPeatatud || liik == tlPuudumine;
}

// The children of `source` (starting at sourceStart, absolute minutes) into `target`
// (starting at targetStart, targetLength long).
void sliceChildren(const IBOGraafikuItem& source, std::int64_t sourceStart, const IBOGraafikuItem& target,
                   std::int64_t targetStart, std::int32_t targetLength) {
  const std::int64_t targetEnd = targetStart + targetLength;
  // First to last: the child list keeps the order children are added in, so the copies
  // stay in start order (FlattenShift and the savers rely on it).
  for (int i = 0; i < source->ChildCount(); ++i) {
    const IBOGraafikuItem child = source->GetChild(i);
    const std::int64_t childStart = sourceStart + child->AlgMinut();
    const std::int32_t childLength = child->Kestus();
    if (childStart >= targetEnd || childStart + childLength <= targetStart) continue;
    auto copy = std::static_pointer_cast<TBOGraafikuItem>(child->Clone());
    std::int32_t relStart = 0;
    std::int32_t length = 0;
    if (childStart > targetStart) {
      relStart = static_cast<std::int32_t>(childStart - targetStart);
      length = static_cast<std::int32_t>(std::min<std::int64_t>(childLength, targetEnd - childStart));
    } else {
      length =
          static_cast<std::int32_t>(std::min<std::int64_t>(childLength - (targetStart - childStart), targetLength));
    }
    copy->SetKuupaev(target->Kuupaev());  // a child carries its shift's day
    copy->AlgMinut.Set(relStart);
    copy->Kestus.Set(length);
    target->AddChild(copy);
    sliceChildren(child, childStart, copy, targetStart + relStart, length);
  }
}

}  // namespace

TTooInfoArray FlattenShift(const IBOGraafikuItem& item) {
  TTooInfoArray out;
  if (item) flatten(item, out);
  return out;
}

IBOGraafikuItem SliceItem(const IBOGraafikuItem& item, std::int16_t offset, std::uint16_t length,
                          const IBOTooliik& workedShiftType, const IBOTooliik& otherShiftType) {
  if (!item) return nullptr;
  const IBOTooliik tooliik = item->Tooliik();
  if (tooliik && isAbsence(tooliik->Liik())) return nullptr;
  if (offset >= item->Kestus()) return nullptr;
  auto copy = std::static_pointer_cast<TBOGraafikuItem>(item->Clone());
  if (tooliik && tooliik->Liik() == tlVahetus) copy->Tooliik.Set(AnnabTooH(tooliik) ? workedShiftType : otherShiftType);
  const std::int32_t s = item->AlgMinut() + offset;
  copy->SetKuupaev(item->Kuupaev() + s / 1440);
  copy->AlgMinut.Set(s % 1440);
  copy->Kestus.Set(std::min<std::int32_t>(length, item->Kestus() - offset));
  SliceChildItems(item, copy);
  return copy;
}

void SliceChildItems(const IBOGraafikuItem& source, const IBOGraafikuItem& target) {
  if (!source || !target) return;
  sliceChildren(source, source->AlgMinutAbs(), target, target->AlgMinutAbs(), target->Kestus());
}

vix::opf::IBOList<TBOGraafikuItem> CollectOverlappingItems(const vix::opf::IBOList<TBOGraafikuItem>& a,
                                                           const vix::opf::IBOList<TBOGraafikuItem>& b) {
  auto out = std::make_shared<vix::opf::TBaseBOList<TBOGraafikuItem>>();
  if (!a || !b) return out;
  for (int i = 0; i < a->GetCount(); ++i) {
    const IBOGraafikuItem x = a->GetItem(i);
    for (int j = 0; j < b->GetCount(); ++j)
      if (b->GetItem(j)->OverlapsItem(x) && !out->ContainsObject(x.get())) {
        out->Add(x);
        break;
      }
  }
  return out;
}

}  // namespace qor
