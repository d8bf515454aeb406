#include "views/filters/addtostaticlist.h"

#include "lib/exception.h"
#include "model/boisik.h"
#include "model/ids.h"
#include "opf/questions.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/kehtivus.h"
#include "schedule/listconvert.h"
#include "views/filters/staticlist.h"

namespace qor {

using vix::TIntDate;
using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;

namespace {

QString PersonName(const IBOIsik& isik) { return isik ? isik->Taisnimi() : QString(); }

}  // namespace

TAddToStaticListModel::TAddToStaticListModel(IAnyBOList candidates) : candidates_(std::move(candidates)) {
  if (!candidates_) throw vix::Exception(QStringLiteral("Lisatavad objektid puuduvad"));
  classId_ = vix::opf::BOClassIDOfGUID(candidates_->GetElementGUID());
  CheckStaticListMemberClass(classId_);
  checked_.assign(static_cast<std::size_t>(candidates_->GetCount()), true);
  ranges_.resize(checked_.size());
  if (classId_ == cid::IBOIsik && candidates_->GetCount() > 0) {
    // The persons' contracts in one bulk read: the conversion adopts each person's list.
    IAnyBOList contracts;
    ConvertBOListWithEngine(candidates_, vix::opf::BOClassGUID(cid::IBOTooleping), nullptr, contracts, nullptr);
  }
  for (int i = 0; i < candidates_->GetCount(); ++i) {
    auto& ranges = ranges_[static_cast<std::size_t>(i)];
    const IBaseBO bo = candidates_->GetItem(i);
    if (auto isik = std::dynamic_pointer_cast<TBOIsik>(bo)) {
      const auto lepingud = isik->GetLepingud();
      for (int c = 0; lepingud && c < lepingud->GetCount(); ++c)
        ranges.push_back({lepingud->GetItem(c)->Alates(), lepingud->GetItem(c)->Kuni()});
    } else if (auto leping = std::dynamic_pointer_cast<TBOTooleping>(bo)) {
      ranges.push_back({leping->Alates(), leping->Kuni()});
    } else if (auto lisa = std::dynamic_pointer_cast<TBOToolepinguLisa>(bo)) {
      ranges.push_back({lisa->Alates(), lisa->Kuni()});
    }
  }
}

IBaseBO TAddToStaticListModel::Candidate(int row) const { return candidates_->GetItem(row); }

std::vector<TAddToStaticListColumn> TAddToStaticListModel::Columns() const {
  if (classId_ == cid::IBOIsik)
    return {{QStringLiteral("Eesnimi"), 100},
            {QStringLiteral("Perenimi"), -1},
            {QStringLiteral("Isikukood"), 110},
            {QStringLiteral("Kood"), 80}};
  return {{QStringLiteral("Isik"), -1},
          {QStringLiteral("Kood"), 80},
          {QStringLiteral("Alates"), 80},
          {QStringLiteral("Kuni"), 80}};
}

QString TAddToStaticListModel::CellText(int row, int column) const {
  const IBaseBO bo = Candidate(row);
  if (auto isik = std::dynamic_pointer_cast<TBOIsik>(bo)) {
    switch (column) {
      case 0:
        return isik->Eesnimi();
      case 1:
        return isik->Perenimi();
      case 2:
        return isik->Isikukood();
      case 3:
        return isik->Kood();
      default:
        return {};
    }
  }
  auto leping = std::dynamic_pointer_cast<TBOTooleping>(bo);
  auto lisa = std::dynamic_pointer_cast<TBOToolepinguLisa>(bo);
  if (!leping && !lisa) return {};
  switch (column) {
    case 0:
      return PersonName(leping ? leping->Isik() : (lisa->Tooleping() ? lisa->Tooleping()->Isik() : nullptr));
    case 1:
      return leping ? leping->Kood() : lisa->Kood();
    case 2:
      return StaticListDateText(leping ? leping->Alates() : lisa->Alates());
    case 3:
      return StaticListDateText(leping ? leping->Kuni() : lisa->Kuni());
    default:
      return {};
  }
}

bool TAddToStaticListModel::IsValid(int row) const {
  if (alates_ == vix::NoDate && kuni_ == vix::NoDate) return true;
  for (const auto& [from, to] : ranges_[static_cast<std::size_t>(row)])
    if (ValidityOverlaps(from, to, alates_, kuni_)) return true;
  return false;
}

void TAddToStaticListModel::recheck() {
  for (int i = 0; i < Count(); ++i) checked_[static_cast<std::size_t>(i)] = IsValid(i);
}

void TAddToStaticListModel::SetDates(TIntDate alates, TIntDate kuni) {
  alates_ = alates;
  kuni_ = kuni;
  recheck();
}

void TAddToStaticListModel::CheckAll() { recheck(); }

void TAddToStaticListModel::UncheckAll() { checked_.assign(checked_.size(), false); }

QString TAddToStaticListModel::InvalidText() const {
  switch (classId_) {
    case cid::IBOIsik:
      return QStringLiteral("Isikul puudub antud kuupäevadel kehtiv tööleping");
    case cid::IBOTooleping:
      return QStringLiteral("Tööleping ei kehti antud kuupäevadel");
    default:
      return QStringLiteral("Lepingulisa ei kehti antud kuupäevadel");
  }
}

bool TAddToStaticListModel::UserCheck(int row, vix::opf::IUserQuestions& questions) {
  auto slot = checked_.begin() + row;
  if (!IsValid(row) &&
      !questions.ConfirmDefaultNo(InvalidText() + QStringLiteral(". Kas soovid selle siiski nimekirja lisada?")))
    return *slot = false;
  return *slot = true;
}

bool TAddToStaticListModel::CanOK() const {
  if (alates_ != vix::NoDate && kuni_ != vix::NoDate && kuni_ < alates_) return false;
  for (bool c : checked_)
    if (c) return true;
  return false;
}

IAnyBOList TAddToStaticListModel::Chosen() const {
  IAnyBOList chosen = candidates_->NewEmpty();
  for (int i = 0; i < Count(); ++i)
    if (Checked(i)) chosen->AddBO(Candidate(i));
  return chosen;
}

}  // namespace qor
