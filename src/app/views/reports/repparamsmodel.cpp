/*
 * Keeps the state of a report parameter window and moves it to and from the report's user
 * settings. InitWindow fills the fields from the settings store and the environment,
 * AfterFirstShow applies the selections that may depend on items a derived window adds, and BaseOk
 * writes everything back and saves it. The saved filter, its query and its editable parameters
 * change together in SetFilter, and the query is built again on OK once the edited values are
 * applied.
 */
#include "views/reports/repparamsmodel.h"

#include <algorithm>

#include "lib/formatsettings.h"
#include "lib/intdate.h"
#include "model/bofilter.h"
#include "pdf/pdf.h"
#include "reports/reportnames.h"
#include "views/filters/filterparams.h"

namespace qor {

using vix::lib::ISetupStore;
using vix::rep::TRepItem;

namespace {

const QString kFontSize = QStringLiteral("_FontSize");
const QString kFontFace = QStringLiteral("_FontFace");
const QString kPageSize = QStringLiteral("_PageSize");
const QString kPageOrie = QStringLiteral("_PageOrie");
const QString kOrderBy = QStringLiteral("_OrderBy");
const QString kPageW = QStringLiteral("ChBPageW");
const QString kPageH = QStringLiteral("ChBPageH");

// The base window's paper sizes by the PDF writer's index: its paper names, the size of
// its own (0) in Estonian as the user reads it.
std::vector<TRepItem> PaperItems() {
  // Each item's value is its own index, so PageSize returns the paper writer's index of the
  // selected item.
  std::vector<TRepItem> items;
  for (int i = 0; i < vix::pdf::PaperSizeCount; ++i)
    items.push_back({i == 0 ? QStringLiteral("Kohandatud") : vix::pdf::PaperName(i), QString::number(i)});
  return items;
}

}  // namespace

QString TRepCombo::Value() const {
  // Index is a public field that can be set without Select, so the range is checked again here.
  return Index >= 0 && Index < int(Items.size()) ? Items[std::size_t(Index)].Value : QString();
}

void TRepCombo::Select(int index) { Index = index >= 0 && index < int(Items.size()) ? index : -1; }

QStringList RepMonthNames() {
  QStringList names;
  for (const QString& name : vix::lib::FormatSettings().LongMonthNames) names << name;
  return names;
}

TRepCombo RepMonthCombo(int month) {
  TRepCombo combo;
  const QStringList names = RepMonthNames();
  for (int i = 0; i < names.size(); ++i) combo.Items.push_back({names[i], QString::number(i + 1)});
  // Months count from 1 and items from 0: month 3 selects index 2, whose value is "3". A month
  // outside 1..12 leaves no selection.
  combo.Select(month - 1);
  return combo;
}

const std::array<QString, 4>& TRepParamsModel::MarginKeys() {
  static const std::array<QString, 4> keys{QStringLiteral("SEPMLft"), QStringLiteral("SEPMTop"),
                                           QStringLiteral("SEPMRgt"), QStringLiteral("SEPMBtm")};
  return keys;
}

// The settings come from report_, not from the parameter, which has been moved from by then; this
// relies on report_ being declared before setup_.
TRepParamsModel::TRepParamsModel(std::shared_ptr<vix::rep::TBOReport> report, TRepParamsEnvironment environment)
    : report_(std::move(report)), setup_(report_->UserSetup()), environment_(std::move(environment)) {}

// Defined here because the header only forward-declares TFilterParamsValues, and unique_ptr needs
// the complete type to delete it.
TRepParamsModel::~TRepParamsModel() = default;

int TRepParamsModel::BOClassID() const {
  const int id = report_->BOClassID();
  // 65535 counts as no class id, and the class name is looked up instead.
  if (id != 65535) return id;
  return BOKindClassID(report_->BOClassName()).value_or(-1);
}

void TRepParamsModel::InitWindow() {
  ISetupStore& store = *setup_;
  CBKuu = RepMonthCombo(environment_.Month);
  CBLopKuu = RepMonthCombo(environment_.Month);
  // A stored size outside the limits is pulled to the nearest one: 40 becomes 16, 2 becomes 5.
  SEFntSize = std::clamp(store.GetInteger(kFontSize, 8), MinFontSize, MaxFontSize);
  CBMainFont = store.GetString(kFontFace, QStringLiteral("Arial"));
  PnlMonthEnd = PnlMonth = PnlDates = PnlParams = false;
  PnlOrder = true;
  CBPageSize.Items = PaperItems();
  CBPageSize.Select(store.GetInteger(kPageSize, 0));
  CBPageOrient.Items = {{QStringLiteral("Püstpaigutus"), QStringLiteral("0")},
                        {QStringLiteral("Rõhtpaigutus"), QStringLiteral("1")}};
  CBPageOrient.Select(store.GetInteger(kPageOrie, 0));
  ChBPageW = store.GetBoolean(kPageW, false);
  ChBPageH = store.GetBoolean(kPageH, false);
  for (int side = 0; side < 4; ++side)
    SEPM[std::size_t(side)] = std::max(0, store.GetInteger(MarginKeys()[std::size_t(side)], 0));
  // The year is clamped before the dates are made from it, so the month fields and the date fields
  // start in the same year.
  EAasta = SELopAasta = std::clamp(environment_.Year, MinYear, MaxYear);
  DEAlates = vix::lib::EncodeDate(EAasta, environment_.Month, 1);
  // First day plus length minus one: for April, the 1st plus 30 minus 1 is the 30th.
  DEKuni = DEAlates + vix::lib::DaysInMonth(EAasta, environment_.Month) - 1;
  const IBOFilter& shown = environment_.Filter;
  SetFilter(shown && shown->BOClassID() == BOClassID() ? shown : nullptr);
}

void TRepParamsModel::AfterFirstShow() {
  // The current index is the default, so without a stored size the selection stays as it is.
  CBPageSize.Select(setup_->GetInteger(kPageSize, CBPageSize.Index));
  CBOrderBy.Select(setup_->GetInteger(kOrderBy, -1));
  LoadReportSettings(*setup_);
}

void TRepParamsModel::SetFilter(const IBOFilter& filter) {
  savedFilter_ = filter;
  // Edits not yet applied to the previous filter's parameters are dropped here.
  filterParams_.reset();
  filterQuery_ = filter ? filter->CreateFilter() : nullptr;
  vix::opf::TFilterParameterList params = filter ? filter->GetParameters() : vix::opf::TFilterParameterList{};
  // The values object exists only for a filter with parameters, so a non-null filterParams_
  // implies a non-null savedFilter_; BaseOk relies on that.
  if (!params.empty()) filterParams_ = std::make_unique<TFilterParamsValues>(std::move(params));
  PnlParams = filterParams_ != nullptr;
}

QString TRepParamsModel::FilterText() const {
  if (!savedFilter_) return {};
  return savedFilter_->Name().isEmpty() ? savedFilter_->GetConditionText(nullptr) : savedFilter_->Name();
}

QString TRepParamsModel::FilterName() const { return savedFilter_ ? savedFilter_->Name() : QString(); }

// Without a selection the value is an empty string, which toInt turns into 0.
std::int32_t TRepParamsModel::PageOrientation() const { return CBPageOrient.Value().toInt(); }

std::int32_t TRepParamsModel::PageSize() const { return CBPageSize.Value().toInt(); }

std::optional<TRepParamsRefusal> TRepParamsModel::Ok() {
  BaseOk();
  return std::nullopt;
}

void TRepParamsModel::BaseOk() {
  if (filterParams_) {
    filterParams_->ApplyValues();
    filterQuery_ = savedFilter_->CreateFilter();  // the query with the values just written
  }
  // SaveReportSettings is virtual, so a derived window's own settings reach the store before
  // SaveUserSetup saves it.
  SaveReportSettings(*setup_);
  report_->SaveUserSetup();
}

void TRepParamsModel::LoadReportSettings(ISetupStore&) {}

void TRepParamsModel::SaveReportSettings(ISetupStore& store) {
  store.SetInteger(kFontSize, SEFntSize);
  store.SetString(kFontFace, CBMainFont);
  store.SetInteger(kPageSize, CBPageSize.Index);
  store.SetInteger(kPageOrie, CBPageOrient.Index);
  store.SetBoolean(kPageW, ChBPageW);
  store.SetBoolean(kPageH, ChBPageH);
  for (int side = 0; side < 4; ++side) store.SetInteger(MarginKeys()[std::size_t(side)], SEPM[std::size_t(side)]);
  // The combos are stored by position, not by value, as Select expects on loading; -1 is stored
  // for no order and loads as no selection.
  store.SetInteger(kOrderBy, CBOrderBy.Index);
}

}  // namespace qor
