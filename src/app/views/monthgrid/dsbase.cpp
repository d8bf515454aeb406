/*
 * Keeps the month, the filter and the query built from them for the month grid's data sources, and
 * computes the cell values those sources share. SetMonth and SetFilter build the new query before
 * they touch any member, then call the derived ReloadRows, which can fetch its annexes through
 * QueryAnnexes. Cell values for employee fields, days and sums are worked out on demand from an
 * annex and the kept month, so a month must be set before they mean anything. Changes go out
 * through ReportChanged, which also discards the contract index. The two free functions at the end
 * read contracts, annexes and persons again for a refresh.
 */
#include "views/monthgrid/dsbase.h"

#include <QDate>

#include "lib/exception.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "model/bocalcvar.h"
#include "model/bofilter.h"
#include "model/boisik.h"
#include "model/sysbo.h"
#include "model/tootajatefilter.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/calcvar.h"
#include "schedule/listconvert.h"
#include "schedule/normtunnid.h"
#include "schedule/userrights.h"

namespace qor {

using vix::TIntDate;
using vix::opf::IAnyBOList;

namespace {

// A field value of the user's view of an annex for the grid: texts, numbers, days as
// dates (an open end none), the load as a number.
QVariant GridValue(const vix::opf::TVariant& value, TToolepinguAndmevali field) {
  // An invalid QVariant leaves the cell empty, while a text passes through even when it is empty,
  // because an empty text counts as a value.
  if (value.IsEmptyOrNull()) return {};
  if (value.IsString()) return value.ToString();
  switch (field) {
    case coltLepAlates:
    case coltLepKuni:
    case coltLisaAlates:
    case coltLisaKuni: {
      const TIntDate day = value.ToInt32();
      // Both NoDate and 0 stand for an open end, so neither may reach the date conversion.
      if (day == vix::NoDate || day == 0) return {};
      return vix::lib::ToQDate(day);
    }
    default:
      break;
  }
  // Currency and floating values leave as a double, since ToInt32 has no room for a fraction such
  // as a load of 0.5.
  if (value.VarType() == vix::opf::varCurrency || value.IsFloat()) return value.ToDouble();
  return value.ToInt32();
}

// The cast comes before the division, so the fraction held in the scaled raw number is kept.
double CurrencyValue(vix::Currency value) { return static_cast<double>(value.raw) / vix::Currency::Scale; }

}  // namespace

// The cast gives null both for a missing user and for one of another class, and both end in the
// same exception. The rights and text options are read after that check because they dereference
// the user.
TBaseQORDataSource::TBaseQORDataSource(vix::opf::IOPF& dm)
    : dm_(dm), user_(std::dynamic_pointer_cast<TBOSysUser>(dm.GetCurrentUser())) {
  if (!user_) throw vix::Exception(QStringLiteral("No current user"));
  rights_ = std::make_unique<TUserRights>(RightsOf(*user_));
  texts_ = TGrTimeTexts::FromOptions(user_->Options());
}

// Defined here because the header only forward-declares TUserRights, and destroying the unique_ptr
// needs the complete type.
TBaseQORDataSource::~TBaseQORDataSource() = default;

std::optional<QString> TBaseQORDataSource::GetDisplayText(int, const TGridColumn&) { return std::nullopt; }

// Part 0 is enough where an object has one row; a source with several rows for one object must
// override this, or their keys would be equal.
TRowKey TBaseQORDataSource::GetRowKey(int record) { return {vix::opf::IdOf(GetRowBO(record)), 0}; }

void TBaseQORDataSource::AppendRecord() { throw vix::Exception(kMeetodKeelatud.toString()); }
void TBaseQORDataSource::InsertRecord(int) { throw vix::Exception(kMeetodKeelatud.toString()); }
void TBaseQORDataSource::DeleteRecord(int) { throw vix::Exception(kMeetodKeelatud.toString()); }
void TBaseQORDataSource::SetValue(int, const TGridColumn&, const QVariant&) {
  throw vix::Exception(kMeetodKeelatud.toString());
}

void TBaseQORDataSource::SetMonth(int year, int month) {
  const TIntDate first = vix::lib::MonthFirstDay(year, month);
  const int days = vix::lib::DaysInMonth(year, month);
  // The values given to the parameters go over to the new month's query.
  std::optional<vix::opf::TFilterTermList> terms;
  if (query_) terms = query_->GetTerms();
  // MakeQuery may raise, so it runs while the old month is still in place; the members change only
  // after it succeeds. For February 2024 days is 29 and the last day is first + 28.
  vix::opf::IFilterPtr query = MakeQuery(filter_, first, first + days - 1, terms);
  daysInMonth_ = days;
  firstDay_ = first;
  lastDay_ = first + days - 1;
  // One day before the first, so that adding a day column's Tag gives its date: Tag 1 gives
  // firstDay_.
  dayBefore_ = first - 1;
  year_ = year;
  month_ = month;
  query_ = query;
  // Comes last because the derived classes read the month and the query from the members set
  // above.
  ReloadRows();
}

void TBaseQORDataSource::SetFilter(const IBOFilter& filter) {
  // A year of 0 means no month is set yet: the filter is only kept, and the later SetMonth makes
  // its query. Parameter values of the old query are not passed on, since they belong to another
  // filter.
  vix::opf::IFilterPtr query = year_ != 0 ? MakeQuery(filter, firstDay_, lastDay_, std::nullopt) : nullptr;
  filter_ = filter;
  query_ = query;
  ReloadRows();
}

// Static, with the period passed in, so it cannot pick up the old month from members that its
// callers have not yet changed.
vix::opf::IFilterPtr TBaseQORDataSource::MakeQuery(const IBOFilter& filter, TIntDate first, TIntDate last,
                                                   const std::optional<vix::opf::TFilterTermList>& terms) {
  vix::opf::IFilterPtr query = filter ? filter->CreateFilter() : nullptr;
  if (!query) return nullptr;
  query->SetIDsOnly(true);
  query->SetDistinct(true);
  if (auto employees = std::dynamic_pointer_cast<TTootajateFilterCore>(query)) employees->SetPeriod(first, last);
  if (terms) query->SetParameterValues(*terms);
  return query;
}

vix::opf::TFilterParameterList TBaseQORDataSource::GetFilterParams() {
  return query_ ? query_->GetParameters() : vix::opf::TFilterParameterList{};
}

void TBaseQORDataSource::SetViewKind(TGraafikuVaade view, TGrDayInfo dayInfo) {
  viewKind_ = view;
  dayInfo_ = dayInfo;
  // The list was made for the previous view kind. It is dropped before the report, so a listener
  // that asks for sums at once gets the new view's list.
  sumList_.reset();
  ReportChanged();
}

IAnyBOList TBaseQORDataSource::GetSumList() {
  if (!sumList_ && OnGetSumList) sumList_ = OnGetSumList(viewKind_);
  return sumList_;
}

void TBaseQORDataSource::ReportChanged(int record) {
  // Record numbers stay valid when a single row changes, so only a whole change drops the index,
  // and it does so before OnChanged lets a listener use it.
  if (record == kAllRecords) contractRecords_.reset();
  if (OnChanged) OnChanged(record);
}

std::vector<int> TBaseQORDataSource::RecordsOfContract(vix::TBOID contractID) {
  // One pass over the records fills the index, so each contract's numbers come out ascending:
  // annexes of one contract in rows 0 and 3 give {0, 3}. Rows without an annex or a contract are
  // skipped.
  if (!contractRecords_) {
    contractRecords_.emplace();
    const int count = GetRecordCount();
    for (int record = 0; record < count; ++record)
      if (const auto annex = std::dynamic_pointer_cast<TBOToolepinguLisa>(GetRowBO(record)))
        if (const IBOTooleping contract = annex->Tooleping()) (*contractRecords_)[contract->GetID()].push_back(record);
  }
  // value() answers an empty vector for an unknown contract and, unlike operator[], adds no entry
  // for it.
  return contractRecords_->value(contractID);
}

QString TBaseQORDataSource::ItemCaptionsText(const IAnyBOList& list) const {
  return qor::ItemCaptionsText(list, texts_.ItemSeparator);
}

QString TBaseQORDataSource::WorkTypeCodesText(const vix::opf::IBOList<TBOGraafikuItem>& items) const {
  return qor::WorkTypeCodesText(items, texts_.ItemSeparator);
}

vix::opf::IBOList<TBOToolepinguLisa> TBaseQORDataSource::QueryAnnexes() {
  if (!query_) return nullptr;
  IAnyBOList annexes;
  ConvertList(query_->Execute(), TBOToolepinguLisa::StaticClass().GUID(), firstDay_, annexes, nullptr, lastDay_);
  return vix::opf::BOListCast<TBOToolepinguLisa>(annexes);
}

TIntDate TBaseQORDataSource::DayColumnDate(const TGridColumn& column) const {
  return column.BandTag == gbDays && column.Tag > 0 ? column.Tag + dayBefore_ : vix::NoDate;
}

QVariant TBaseQORDataSource::EmployeeFieldValue(TBOToolepinguLisa& annex, int tag) const {
  // Checked before the cast, so only numbers within the field range become a TToolepinguAndmevali;
  // negative Tags are left to the derived sources.
  if (tag < 0 || tag > coltPiirang) return {};
  const auto field = static_cast<TToolepinguAndmevali>(tag);
  return GridValue(Rights().AnnexFieldValue(annex, field), field);
}

QVariant TBaseQORDataSource::DayCellValue(TBOToolepinguLisa& annex, TIntDate date, const IBOSnapshotName& plan,
                                          bool joinAdjacent) {
  // The first two modes differ for work over midnight. An item dated the 5th from 22:00 to 06:00,
  // breaks aside, gives 480 minutes on the 5th under gdiATooH, but 120 on the 5th and 360 on the
  // 6th under gdiTTooH.
  switch (dayInfo_) {
    case gdiATooH:
      return annex.GetPaevaMinutid(date, kgfPaevaItemid, nullptr, plan);
    case gdiTTooH:
      return annex.GetPaevaMinutid(date, kgfTerved | kgfPaevaPiirid, nullptr, plan);
    case gdiCount: {
      const auto items = annex.GetPaevaItemid(date, plan);
      // A day without items gives no value, so the cell stays empty instead of showing 0.
      return items && items->GetCount() > 0 ? QVariant(items->GetCount()) : QVariant();
    }
    case gdiName:
      return WorkTypeCodesText(annex.GetPaevaItemid(date, plan));
    case gdiTime:
    case gdiTime4: {
      const auto times = joinAdjacent ? ScheduleTimesText : VersionsTimesText;
      const auto text = times(annex.GetGraafikuPaev(date, plan), date,
                              dayInfo_ == gdiTime ? vix::lib::tfShortTime : vix::lib::tfTime, texts_);
      return text ? QVariant(*text) : QVariant();
    }
    default:
      return {};
  }
}

QVariant TBaseQORDataSource::SumColumnValue(IGraafikugaObjekt& owner, int index, bool withBalance) {
  const IAnyBOList sums = GetSumList();
  if (!sums || index < 0 || index >= sums->GetCount()) return {};
  auto variable = std::dynamic_pointer_cast<TBOCalcVar>(sums->GetItem(index));
  if (!variable) return {};
  TCalcVariable calc(variable);
  // The mask drops bit 7 of Liik, so 0x85 and 0x05 both select kind 5.
  switch (static_cast<TCalcVarKind>(variable->Liik() & 0x7F)) {
    case cvkNormH: {
      const INormtunnid norm = calc.GetNormiInfo(owner, firstDay_, lastDay_);
      return norm ? QVariant(norm->GetNormtunnid()) : QVariant();
    }
    case cvkKuuYleH: {
      const IYletunnid yle = calc.GetYletundideInfo(owner, firstDay_, lastDay_);
      return yle ? QVariant(yle->GetYletundeKokku()) : QVariant();
    }
    case cvkPerYleH: {
      // The overtime period is asked of the owner by year and month, not through the variable with
      // the month's first and last day.
      const IPerioodiYletunnid yle = owner.GetPerioodiYletunnid(year_, month_);
      return yle ? QVariant(yle->GetYletundeKokku()) : QVariant();
    }
    case cvkPuhkuseSaldo:
      // The balance shares the money calculation below once the caller allows it.
      if (!withBalance) return {};
      [[fallthrough]];
    case cvkRaha:
      return CurrencyValue(calc.GetRahaValue(owner, firstDay_, lastDay_));
    default:
      return calc.GetValue(owner, firstDay_, lastDay_);
  }
}

std::vector<IBOTooleping> ReloadContracts(vix::opf::IOPF& dm, const std::vector<IBOTooleping>& contracts) {
  auto list = std::make_shared<vix::opf::TBaseBOList<TBOTooleping>>();
  for (const IBOTooleping& contract : contracts)
    if (contract) list->Add(contract);
  std::vector<IBOTooleping> gone;
  for (const vix::opf::IBaseBO& bo : vix::opf::ReloadBOs(dm, list))
    gone.push_back(std::static_pointer_cast<TBOTooleping>(bo));
  // The persons are collected only after the contracts were read again, so a contract that now
  // points to another person brings in that one. The result counts contracts only; persons whose
  // rows are gone are not reported.
  auto persons = std::make_shared<vix::opf::TBaseBOList<TBOIsik>>();
  for (const IBOTooleping& contract : contracts)
    if (contract && contract->GetState() != vix::opf::boID)  // a row gone has no person to read
      if (const IBOIsik person = contract->Isik()) persons->Add(person);
  vix::opf::ReloadBOs(dm, persons);
  return gone;
}

std::vector<IBOToolepinguLisa> ReloadAnnexes(vix::opf::IOPF& dm, const std::vector<IBOToolepinguLisa>& annexes) {
  auto list = std::make_shared<vix::opf::TBaseBOList<TBOToolepinguLisa>>();
  for (const IBOToolepinguLisa& annex : annexes)
    if (annex) list->Add(annex);
  std::vector<IBOToolepinguLisa> gone;
  for (const vix::opf::IBaseBO& bo : vix::opf::ReloadBOs(dm, list))
    gone.push_back(std::static_pointer_cast<TBOToolepinguLisa>(bo));
  // Contracts are taken from the annexes after their reload for the same reason, and an annex left
  // in state boID is passed over because its row is gone.
  std::vector<IBOTooleping> contracts;
  for (const IBOToolepinguLisa& annex : annexes)
    if (annex && annex->GetState() != vix::opf::boID)
      if (IBOTooleping contract = annex->Tooleping()) contracts.push_back(std::move(contract));
  ReloadContracts(dm, contracts);
  return gone;
}

}  // namespace qor
