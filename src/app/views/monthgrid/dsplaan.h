#pragma once
#include <QString>
#include <array>

#include "views/monthgrid/dsbase.h"

// The data source of the plan view (gvPlaan): one contract of the filter, one row per day
// of the month, two plans side by side.
namespace qor {

// The captions of the two columns of a plan band: "Vahetus" (column Tag 0, the items),
// "Töö h." (column Tag 1, the worked minutes).
inline constexpr std::array<QStringView, 2> PlaanColumnCaptions = {u"Vahetus", u"Töö h."};

// Record index = day index 0..DaysInMonth()-1. The first plan (band gbFirstPlan) starts as
// the state plan (identity 1), the second (band gbShift) as the live schedule (identity 2);
// both are kept across months and filters. The contract is the filter's first contract (a
// filter of contracts: its first object; of annexes: the first annex's contract; of
// persons: none). Each plan's schedule owner for the month and its items by day are built
// when the contract, a plan or the month changes (BuildDayLists).
class TGraafikuPlaanDataSource : public TBaseQORDataSource {
 public:
  // Reads plan names 1 and 2 (the data manager's load errors pass on).
  explicit TGraafikuPlaanDataSource(vix::opf::IOPF& dm);

  // The month's days when a contract is set and covers the month; else 0.
  int GetRecordCount() override;
  // Band gbDays: the date (FirstDay + record) as a number. Bands gbShift (second plan) and
  // any other (first plan) by column Tag: 0 the captions of the day's items (ItemCaptionsText),
  // 1 the minutes the plan's owner works on the date (no value without an owner or an
  // answer). No value outside the records or without a contract.
  QVariant GetValue(int record, const TGridColumn& column) override;
  // The contract's annex valid on FirstDay + record; nullptr without a contract or outside
  // the month.
  TRowObject GetRowObject(int record) override { return GetRowBO(record); }
  vix::opf::IBaseBO GetRowBO(int record) override;
  // The day's items of the second plan (band gbShift) or of the first (gbFirstPlan);
  // nullptr for other bands, without a contract, outside the month or without items.
  vix::opf::IBOList<TBOGraafikuItem> GetCellItems(int record, const TGridColumn& column) override;
  // FirstDay + record whatever the column; NoDate outside the month's days.
  vix::TIntDate GetCellDate(int record, const TGridColumn& column) override;
  // The second plan's owner for band gbShift, the first's for gbFirstPlan; else nullptr.
  IGraafikugaObjektPtr GetRowGraafikugaObjekt(int record, const TGridColumn& column) override;
  // The day: a record stands for its day whatever the contract.
  TRowKey GetRowKey(int record) override { return {0, record}; }
  // The contract from the query's first object (see the class comment), then SetContract.
  void ReloadRows() override;
  // The contract read again, the day lists built anew; the change is reported. A contract
  // another user deleted leaves no contract (no days).
  void RefreshData() override;

  IBOSnapshotName GetFirstPlan() const { return firstPlan_; }
  IBOSnapshotName GetSecondPlan() const { return secondPlan_; }
  IBOTooleping GetContract() const { return contract_; }
  // Each stores, builds the day lists and reports the change.
  void SetFirstPlan(const IBOSnapshotName& plan);
  void SetSecondPlan(const IBOSnapshotName& plan);
  void SetContract(const IBOTooleping& contract);

 private:
  struct TPlanDays {
    IGraafikugaObjektPtr owner;
    std::array<vix::opf::IBOList<TBOGraafikuItem>, 31> days;
  };
  void BuildDayLists();
  void BuildPlan(TPlanDays& plan, const IBOSnapshotName& name);
  bool InMonth(int record) { return record >= 0 && record < GetRecordCount(); }
  TPlanDays& PlanOfBand(int bandTag) { return bandTag == gbShift ? second_ : first_; }

  IBOSnapshotName firstPlan_;
  IBOSnapshotName secondPlan_;
  IBOTooleping contract_;
  TPlanDays first_;
  TPlanDays second_;
};

}  // namespace qor
