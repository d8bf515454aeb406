#include "views/month/creategroups.h"

#include <algorithm>

#include "model/bogrupp.h"
#include "model/boisik.h"
#include "opf/dm.h"
#include "opf/questions.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"

namespace qor {

TCreateGroupsModel::TCreateGroupsModel(vix::opf::IOPF& dm, vix::opf::IUserQuestions& questions,
                                       const vix::opf::IAnyBOList& items, TAddGroupCallback callback)
    : dm_(dm), questions_(questions), callback_(std::move(callback)) {
  if (!callback_) grouping_ = vix::opf::NewBOOf<TBOGrupp>(dm_);
  for (int i = 0; items && i < items->GetCount(); ++i) {
    rows_.push_back({items->GetItem(i)});
    remaining_.push_back(rows_.size() - 1);
  }
}

QString TCreateGroupsModel::RowText(int row) const {
  const vix::opf::IBaseBO item = RowItem(row);
  if (!item) return {};
  // An annex names its person first: the annexes' own captions tell no one apart.
  if (const auto annex = std::dynamic_pointer_cast<TBOToolepinguLisa>(item))
    if (const IBOTooleping leping = annex->Tooleping())
      if (const IBOIsik isik = leping->Isik()) return isik->Taisnimi() + QStringLiteral(", ") + item->GetCaption();
  return item->GetCaption();
}

vix::opf::IBaseBO TCreateGroupsModel::RowItem(int row) const {
  if (row < 0 || row >= RowCount()) return nullptr;
  return rows_[remaining_[std::size_t(row)]].Item;
}

bool TCreateGroupsModel::Checked(int row) const {
  return row >= 0 && row < RowCount() && rows_[remaining_[std::size_t(row)]].Checked;
}

void TCreateGroupsModel::SetChecked(int row, bool checked) {
  if (row < 0 || row >= RowCount()) return;
  rows_[remaining_[std::size_t(row)]].Checked = checked;
  Notify();
}

bool TCreateGroupsModel::OkEnabled() const {
  if (added_) return true;
  return std::any_of(remaining_.begin(), remaining_.end(), [&](std::size_t i) { return rows_[i].Checked; });
}

std::vector<std::size_t> TCreateGroupsModel::Members() const {
  std::vector<std::size_t> members;
  for (std::size_t i : remaining_)
    if (rows_[i].Checked) members.push_back(i);
  return members.empty() ? remaining_ : members;
}

bool TCreateGroupsModel::AskName(const QString& title, QString& name) {
  const std::optional<QString> answer =
      questions_.AskText(title, title, QStringLiteral("Grupp ") + QString::number(number_));
  if (!answer) return false;
  name = *answer;
  return true;
}

bool TCreateGroupsModel::AddGroup() {
  const std::vector<std::size_t> members = Members();
  if (members.empty()) return remaining_.empty();
  ++number_;
  QString name = name_;
  const bool asked = !callback_ || name.isEmpty();
  if (asked && !AskName(callback_ ? QStringLiteral("Grupi nimi") : QStringLiteral("Alamgrupi nimi"), name)) {
    // Cancelled: the members stay among the remaining rows, and the number is not used.
    --number_;
    return false;
  }
  auto list = std::make_shared<vix::opf::TBOList>(vix::opf::IID_IPersistentBO);
  for (std::size_t i : members) {
    list->AddBO(rows_[i].Item);
    rows_[i].Grouped = true;
  }
  if (callback_) {
    callback_(list, name);
    name_.clear();
  } else {
    grouping_->AddAlamgrupp(name, list);
  }
  added_ = true;
  remaining_.erase(
      std::remove_if(remaining_.begin(), remaining_.end(), [&](std::size_t i) { return rows_[i].Grouped; }),
      remaining_.end());
  Notify();
  return remaining_.empty();
}

IBOGrupp TCreateGroupsModel::Close(bool ok) {
  if (!ok || !grouping_) return nullptr;
  grouping_->Name.Set(name_);
  return grouping_;
}

void TCreateGroupsModel::Notify() const {
  if (RowsChanged) RowsChanged();
}

}  // namespace qor
