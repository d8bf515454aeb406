#include "views/dsbase.h"

#include "lib/exception.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "model/bofilter.h"
#include "model/sysbo.h"
#include "model/tootajatefilter.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "schedule/botleplisa.h"
#include "schedule/listconvert.h"
#include "schedule/userrights.h"

namespace qor {

using vix::TIntDate;
using vix::opf::IAnyBOList;

TBaseQORDataSource::TBaseQORDataSource(vix::opf::IOPF& dm)
    : dm_(dm), user_(std::dynamic_pointer_cast<TBOSysUser>(dm.GetCurrentUser())) {
  if (!user_) throw vix::Exception(QStringLiteral("No current user"));
  rights_ = std::make_unique<TUserRights>(RightsOf(*user_));
  texts_ = TGrTimeTexts::FromOptions(user_->Options());
}

TBaseQORDataSource::~TBaseQORDataSource() = default;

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
  vix::opf::IFilterPtr query = MakeQuery(filter_, first, first + days - 1, terms);
  daysInMonth_ = days;
  firstDay_ = first;
  lastDay_ = first + days - 1;
  dayBefore_ = first - 1;
  year_ = year;
  month_ = month;
  query_ = query;
  ReloadRows();
}

void TBaseQORDataSource::SetFilter(const IBOFilter& filter) {
  vix::opf::IFilterPtr query = year_ != 0 ? MakeQuery(filter, firstDay_, lastDay_, std::nullopt) : nullptr;
  filter_ = filter;
  query_ = query;
  ReloadRows();
}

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
  sumList_.reset();
  ReportChanged();
}

IAnyBOList TBaseQORDataSource::GetSumList() {
  if (!sumList_ && OnGetSumList) sumList_ = OnGetSumList(viewKind_);
  return sumList_;
}

void TBaseQORDataSource::ReportChanged(int record) {
  if (OnChanged) OnChanged(record);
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

}  // namespace qor
