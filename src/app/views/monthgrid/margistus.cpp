/*
 * Keeps compiled marking conditions with their colours and finds the colours for an annex in a
 * column or for a schedule item. Markings enter through AddMarkings and AddMarking, which unpack
 * them for AddEntry, where the class picks the list. Lookups walk a list in the order of adding,
 * so that order decides between markings that accept the same object.
 */
#include "views/monthgrid/margistus.h"

#include "model/bomargistus.h"
#include "model/ids.h"
#include "model/useroptions.h"
#include "schedule/margistusfilter.h"
#include "schedule/tootajamatcher.h"

namespace qor {

bool TMargistuseManager::HasColumnMarkings(int column) const {
  return column >= 0 && column < kColumns && !columns_[std::size_t(column)].empty();
}

// The result points into the column's list, so it must not be kept past adding to or clearing that
// column.
const TGridColors* TMargistuseManager::GetColumnStyle(int column, const IBOToolepinguLisa& annex) const {
  if (!annex || !HasColumnMarkings(column)) return nullptr;
  for (const TMargistusInf& m : columns_[std::size_t(column)])
    if (m.Matcher && m.Matcher->MatchesLepinguLisa(annex)) return &m.Style;
  return nullptr;
}

const TGridColors* TMargistuseManager::GetItemStyle(const IBOGraafikuItem& item) const {
  if (!item) return nullptr;
  for (const TMargistusInf& m : items_)
    if (m.Matcher && m.Matcher->MatchesGrItem(item)) return &m.Style;
  return nullptr;
}

void TMargistuseManager::AddEntry(int boClass, int column, std::shared_ptr<ITootajaFilterMatcher> matcher,
                                  std::int32_t colorTxt, std::int32_t colorBck) {
  TMargistusInf inf{std::move(matcher), {}};
  // A colour equal to kColorNone is not copied, which leaves that part of the style at its
  // default.
  if (colorTxt != kColorNone) inf.Style.Text = colorTxt;
  if (colorBck != kColorNone) inf.Style.Back = colorBck;
  if (boClass == cid::IBOToolepinguLisa) {
    if (column >= 0 && column < kColumns) columns_[std::size_t(column)].push_back(std::move(inf));
  } else if (boClass == cid::IBOGraafikuItem) {
    items_.push_back(std::move(inf));
  }
}

void TMargistuseManager::AddMarking(TBOMargistus& marking) {
  const int boClass = marking.BOClass();
  // Checked before the matcher is asked for, so a marking of another class does not get its
  // condition compiled here.
  if (boClass != cid::IBOToolepinguLisa && boClass != cid::IBOGraafikuItem) return;
  AddEntry(boClass, marking.Veerg(), GetMargistusMatcher(marking), marking.ColorTxt(), marking.ColorBck());
}

void TMargistuseManager::AddMarkings(const vix::opf::IAnyBOList& markings) {
  // List entries that are not markings are skipped by the cast.
  for (int i = 0; markings && i < markings->GetCount(); ++i)
    if (const auto marking = std::dynamic_pointer_cast<TBOMargistus>(markings->GetItem(i))) AddMarking(*marking);
}

void TMargistuseManager::ClearColumnMarkings() {
  for (int c = 0; c < kColumns; ++c) ClearColumn(c);
}

void TMargistuseManager::ClearColumn(int column) {
  if (column >= 0 && column < kColumns) columns_[std::size_t(column)].clear();
}

}  // namespace qor
