/*
 * Shows one contract's month as days, with two plans to compare. Whatever changes the contract, a
 * plan or the month's data ends in BuildDayLists, which asks for each plan's owner once and sorts
 * its items into one slot per day; the item getters then only index those slots. The slots carry
 * no month of their own, so after a change of month ReloadRows or RefreshData has to run before
 * cells are read.
 */
#include "views/monthgrid/dsplaan.h"

#include "model/bofilter.h"
#include "model/ids.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"

namespace qor {

using vix::TIntDate;
using vix::opf::IBaseBO;
using ItemList = vix::opf::IBOList<TBOGraafikuItem>;

TGraafikuPlaanDataSource::TGraafikuPlaanDataSource(vix::opf::IOPF& dm)
    : TBaseQORDataSource(dm),
      firstPlan_(vix::opf::GetBOOf<TBOSnapshotName>(dm, StatePlanId)),
      secondPlan_(vix::opf::GetBOOf<TBOSnapshotName>(dm, LiveSchedulePlanId)) {}

int TGraafikuPlaanDataSource::GetRecordCount() {
  // InMonth measures against this count, so a record that passes it also proves that contract_ is
  // set, and the getters below use contract_ without a test of their own.
  return contract_ && Year() != 0 && contract_->CoversMonth(Year(), Month()) ? DaysInMonth() : 0;
}

IBaseBO TGraafikuPlaanDataSource::GetRowBO(int record) {
  if (!InMonth(record)) return nullptr;
  return contract_->GetLisaKuupaeval(FirstDay() + record);
}

TIntDate TGraafikuPlaanDataSource::GetCellDate(int record, const TGridColumn&) {
  // Measured against the month and not with InMonth, so a day keeps its date even without a
  // contract. In a 30-day month record 29 is the last day and record 30 gives NoDate.
  return record >= 0 && record < DaysInMonth() ? FirstDay() + record : vix::NoDate;
}

ItemList TGraafikuPlaanDataSource::GetCellItems(int record, const TGridColumn& column) {
  if (!InMonth(record) || (column.BandTag != gbShift && column.BandTag != gbFirstPlan)) return nullptr;
  return PlanOfBand(column.BandTag).days[std::size_t(record)];
}

IGraafikugaObjektPtr TGraafikuPlaanDataSource::GetRowGraafikugaObjekt(int, const TGridColumn& column) {
  if (column.BandTag != gbShift && column.BandTag != gbFirstPlan) return nullptr;
  return PlanOfBand(column.BandTag).owner;
}

QVariant TGraafikuPlaanDataSource::GetValue(int record, const TGridColumn& column) {
  if (!InMonth(record)) return {};
  // Has to come before PlanOfBand, which takes every band other than gbShift for the first plan.
  if (column.BandTag == gbDays) return FirstDay() + record;
  TPlanDays& plan = PlanOfBand(column.BandTag);
  switch (column.Tag) {
    case 0:
      return ItemCaptionsText(plan.days[std::size_t(record)]);
    case 1: {
      if (!plan.owner) return {};
      const TIntDate date = FirstDay() + record;
      const ITootunnid hours = plan.owner->GetTootunnid(date, date, nullptr);
      return hours ? QVariant(hours->GetKokku()) : QVariant();
    }
    default:
      return {};
  }
}

void TGraafikuPlaanDataSource::ReloadRows() {
  IBOTooleping contract;
  const IBOFilter filter = GetFilter();
  if (Query() && filter) {
    // A list made on the fly (the plan view of one contract) is not stored: its members
    // are the objects.
    vix::opf::IAnyBOList found;
    if (filter->IsStaticList() && filter->GetID() == 0) {
      const auto members = filter->GetItems();
      found = std::make_shared<vix::opf::TBOList>(vix::opf::IID_IPersistentBO);
      // A null member list ends the loop at once and a member without an object is skipped, so
      // found may be empty here but not null.
      for (int i = 0; members && i < members->GetCount(); ++i)
        if (const IBaseBO item = members->GetItem(i)->Item()) found->AddBO(item);
    } else {
      found = Query()->Execute();
    }
    if (found && found->GetCount() > 0) {
      const IBaseBO first = found->GetItem(0);
      if (filter->BOClassID() == cid::IBOTooleping)
        contract = std::dynamic_pointer_cast<TBOTooleping>(first);
      else if (filter->BOClassID() == cid::IBOToolepinguLisa)
        if (auto annex = std::dynamic_pointer_cast<TBOToolepinguLisa>(first)) contract = annex->Tooleping();
    }
  }
  // Runs even when nothing was found, so the contract of an earlier filter does not stay on show.
  SetContract(contract);
}

void TGraafikuPlaanDataSource::RefreshData() {
  if (!contract_) return;
  if (!ReloadContracts(DataManager(), {contract_}).empty()) {
    SetContract(nullptr);  // another user deleted it: no days to show
    return;
  }
  if (contract_->GetState() != vix::opf::boID) vix::opf::ReloadBOs(DataManager(), contract_->GetLisad());
  // Comes after both reloads, since the lists hold owners and items obtained from the contract as
  // it was before.
  BuildDayLists();
  ReportChanged();
}

void TGraafikuPlaanDataSource::SetFirstPlan(const IBOSnapshotName& plan) {
  firstPlan_ = plan;
  BuildDayLists();
  ReportChanged();
}

void TGraafikuPlaanDataSource::SetSecondPlan(const IBOSnapshotName& plan) {
  secondPlan_ = plan;
  BuildDayLists();
  ReportChanged();
}

void TGraafikuPlaanDataSource::SetContract(const IBOTooleping& contract) {
  contract_ = contract;
  BuildDayLists();
  ReportChanged();
}

void TGraafikuPlaanDataSource::BuildDayLists() {
  // Cleared before the early return, so that without a contract or a month no owner or item of the
  // previous state remains.
  first_ = {};
  second_ = {};
  if (!contract_ || Year() == 0) return;
  BuildPlan(first_, firstPlan_);
  BuildPlan(second_, secondPlan_);
}

void TGraafikuPlaanDataSource::BuildPlan(TPlanDays& plan, const IBOSnapshotName& name) {
  plan.owner = contract_->GetGraafikugaObjekt(name, FirstDay(), LastDay());
  if (!plan.owner) return;
  const ItemList items = plan.owner->GetGraafik(FirstDay(), LastDay(), nullptr);
  // The owner stays set although there are no items: the minutes column asks the owner and not the
  // day slots.
  if (!items) return;
  for (int i = 0; i < items->GetCount(); ++i) {
    const IBOGraafikuItem item = items->GetItem(i);
    const TIntDate day = item->Kuupaev();
    // Keeps the index within the 31 slots. With a month starting on the 1st, an item dated the 4th
    // goes to slot 3; in a 28-day month slots 28 to 30 stay null.
    if (day < FirstDay() || day > LastDay()) continue;
    ItemList& entry = plan.days[std::size_t(day - FirstDay())];
    // Created with the day's first item, so a null slot means a day without items, and
    // GetCellItems hands that on as it is.
    if (!entry) entry = std::make_shared<vix::opf::TBaseBOList<TBOGraafikuItem>>();
    entry->Add(item);
  }
}

}  // namespace qor
