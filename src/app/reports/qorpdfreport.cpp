/*
 * Sets up a report run, reads ahead what the contracts need, and turns calculated variables into
 * cell texts and whole sum columns; drawing is left to other code. Execute comes first: it settles
 * the user and the period that the rights, month and filter methods rely on. SetReportPeriod may
 * then replace the period, before the extra pays are read or a filter is built from it. A
 * variable's kind steers the formatting: ValueText handles single values, while BuildSumColumn
 * fills a column from one value per object and their total.
 */
#include "reports/qorpdfreport.h"

#include <set>

#include "lib/exception.h"
#include "lib/format.h"
#include "lib/months.h"
#include "lib/timefmt.h"
#include "model/bocalcvar.h"
#include "model/boisik.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "pdf/outline.h"
#include "pdf/page.h"
#include "rep/querydata.h"
#include "schedule/bolisatasu.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/calcvar.h"
#include "schedule/graafikugaobjekt.h"
#include "schedule/listconvert.h"
#include "schedule/userrights.h"

namespace qor {

using vix::TIntDate;
using vix::lib::MinutesToText;

namespace {

// IsCount, IsMinutes and IsMoney do not overlap. A kind in none of them gives an empty text in
// ValueText and leaves both parts of a TCalcVarValue at zero.
bool IsCount(TCalcVarKind kind) { return kind == cvkItemCount || kind == cvkRootCount || kind == cvkDateCount; }
bool IsMinutes(TCalcVarKind kind) {
  return kind == cvkMinutes || kind == cvkNormH || kind == cvkKuuYleH || kind == cvkPerYleH || kind == cvkLuusH;
}
bool IsMoney(TCalcVarKind kind) { return kind == cvkRaha || kind == cvkPuhkuseSaldo; }

// Zero becomes an empty text here and in ShortTimeText, so a cell without a value stays blank;
// MoneyText does write a zero. Totals that must show a zero therefore bypass these two helpers.
QString CountText(int value) { return value ? QString::number(value) : QString(); }
QString ShortTimeText(int minutes) { return minutes ? MinutesToText(minutes, vix::lib::tfShortTime) : QString(); }
QString MoneyText(vix::Currency value) { return vix::lib::Format(QStringLiteral("%f"), value); }

// The text of a value by the variable's kind: `value` answers the whole-number value,
// `money` the currency value; each is asked only for the kinds that show it.
template <class Value, class Money>
QString ValueText(TCalcVarKind kind, Value value, Money money) {
  if (IsCount(kind)) return CountText(value());
  if (IsMinutes(kind)) return ShortTimeText(value());
  if (IsMoney(kind)) return MoneyText(money());
  return {};
}

}  // namespace

TQORPDFReport::TQORPDFReport(std::shared_ptr<vix::rep::TBOReport> definition) : TPDFReport(std::move(definition)) {}

// Defined here because the header only forward-declares TUserRights, and the unique_ptr member
// needs the complete type to delete it.
TQORPDFReport::~TQORPDFReport() = default;

void TQORPDFReport::Execute(vix::rep::TQueryData& queryData) {
  TPDFReport::Execute(queryData);
  CurrentUser =
      queryData.DataManager ? std::dynamic_pointer_cast<TBOSysUser>(queryData.DataManager->GetCurrentUser()) : nullptr;
  // The rights are cached for one user. Without this reset a second run of the same report object
  // would keep the rights of the earlier run's user.
  rights_.reset();
  CaptionFont = TrueTypeFont(QStringLiteral("Arial"), 0);
  CaptionFontSize = 8;
  // A run without a period (no window, or a window asking none) has no period caption: the
  // text of the no-date value would be a day of the year 0.
  periodKeyword_.clear();
  if (PeriodStart != vix::NoDate && PeriodEnd != vix::NoDate) {
    // The text is remembered so that SetReportPeriod can find exactly this keyword and replace it.
    periodKeyword_ = vix::lib::DateRangeToText(PeriodStart, PeriodEnd);
    DocumentInfo()->Keywords().append(periodKeyword_);
  }
}

// One missing day leaves both days unchanged: a set start with end NoDate is ignored as a whole.
// Call it after this class's Execute, which clears periodKeyword_; in that order the keyword of
// the window's period is found and removed, and the document keeps one period caption.
void TQORPDFReport::SetReportPeriod(vix::TIntDate start, vix::TIntDate end) {
  if (start == vix::NoDate || end == vix::NoDate) return;
  PeriodStart = start;
  PeriodEnd = end;
  QStringList& keywords = DocumentInfo()->Keywords();
  if (!periodKeyword_.isEmpty()) keywords.removeOne(periodKeyword_);
  periodKeyword_ = vix::lib::DateRangeToText(PeriodStart, PeriodEnd);
  keywords.append(periodKeyword_);
}

// Built on first use from CurrentUser and kept until the next Execute, so do not hold the
// reference across runs. Without a user the field set is (1 << 21) - 1, that is, the lowest 21
// bits all set.
const TUserRights& TQORPDFReport::Rights() const {
  if (!rights_)
    rights_ = std::make_unique<TUserRights>(
        CurrentUser ? RightsOf(*CurrentUser) : TUserRights(true, ~0U, 0, TToolepinguAndmevaljad((1U << 21) - 1)));
  return *rights_;
}

namespace {

// At most this many months of a period are read ahead together.
constexpr int kMonthsLoadedTogether = 12;

}  // namespace

// Unset persons and repeats need no check here, since LoadTogether skips them. Three contracts
// sharing one person object leave a single entry there, and no bulk load is made.
void LoadPersonsTogether(vix::opf::IOPF& dm, const std::vector<IBOTooleping>& contracts) {
  std::vector<IBOIsik> persons;
  for (const IBOTooleping& contract : contracts)
    if (contract) persons.push_back(contract->Isik());
  LoadTogether(dm, persons);
}

vix::opf::IOPF& TQORPDFReport::RunningDataManager(const char* where) const {
  if (!QueryData || !QueryData->DataManager)
    throw vix::Exception(QString::fromUtf8(where) + QStringLiteral(": no data manager (the report is not running)"));
  return *QueryData->DataManager;
}

std::vector<int> TQORPDFReport::PeriodMonths() const { return MonthsOf(PeriodStart, PeriodEnd); }

std::vector<int> TQORPDFReport::MonthsOf(vix::TIntDate start, vix::TIntDate end) {
  std::vector<int> months;
  if (start == vix::NoDate || end == vix::NoDate || end < start) return months;
  // Tested before the loop, so a period that is too long gives no months at all rather than the
  // first twelve. LoadExtraPaysTogether then simply reads nothing ahead.
  if (vix::lib::MonthSpan(start, end) > kMonthsLoadedTogether) return months;
  vix::lib::ForEachMonth(start, end, [&](vix::TIntDate, vix::TIntDate, int year, int month) {
    months.push_back(vix::lib::MonthNumber(year, month));
  });
  return months;
}

void TQORPDFReport::LoadExtraPaysTogether(const std::vector<IBOToolepinguLisa>& annexes) const {
  if (annexes.empty()) return;
  // January to March makes three calls, however many annexes there are. Each month number packs
  // year and month into one int, which has to be unpacked again for the call.
  for (const int m : PeriodMonths()) {
    int year = 0, month = 0;
    vix::lib::YearMonthOfNumber(m, year, month);
    TBOToolepinguLisa::GetKuuLisatasud(annexes, year, month);
  }
}

std::vector<IBOTooleping> TQORPDFReport::QueryContracts() const {
  std::vector<IBOTooleping> contracts;
  const vix::opf::IAnyBOList rows = QueryData ? QueryData->Rows : nullptr;
  for (int i = 0; rows && i < rows->GetCount(); ++i) {
    // An unset row fails the cast just like a row of another class. The message counts from 1, so
    // index 0 is reported as row 1.
    auto contract = std::dynamic_pointer_cast<TBOTooleping>(rows->GetItem(i));
    if (!contract) throw vix::Exception(QStringLiteral("Row %1 of the report's query is no contract").arg(i + 1));
    contracts.push_back(std::move(contract));
  }
  return contracts;
}

void TQORPDFReport::LoadContractsTogether(const std::vector<IBOTooleping>& contracts) const {
  // This is only reading ahead, so outside a run it returns quietly, where RunningDataManager
  // would raise an exception.
  if (contracts.empty() || !QueryData || !QueryData->DataManager) return;
  vix::opf::IAnyBOList annexes;
  // The resulting list is dropped at the end of the method; the conversion is run for the reading
  // it does.
  ConvertBOListWithEngine(BOListOf(contracts), TBOToolepinguLisa::StaticClass().GUID(), nullptr, annexes, nullptr);
  LoadPersonsTogether(*QueryData->DataManager, contracts);
}

vix::opf::IFilterPtr TQORPDFReport::ExtraPayFilter(const vix::opf::TGUID& classGUID) const {
  const vix::opf::TGUID pays = TBOLisatasu::StaticClass().GUID();
  vix::opf::IFilterPtr filter = RunningDataManager("TQORPDFReport.ExtraPayFilter").CreateFilterFor(classGUID);
  filter->SetIDsOnly(true);
  // The terms test the extra pays, not the objects asked for, so an object with three pays in the
  // period could otherwise come back three times.
  filter->SetDistinct(true);
  const vix::opf::IFilterNodePtr root = filter->GetRoot();
  // The dates are copied into the filter now. A later SetReportPeriod does not change a filter
  // already built, and an unset period is not caught here.
  root->AddTermAND(pays, QStringLiteral("Kuupaev"), vix::opf::ftoGTEq, vix::opf::TVariant(std::int32_t{PeriodStart}));
  root->AddTermAND(pays, QStringLiteral("Kuupaev"), vix::opf::ftoLTEq, vix::opf::TVariant(std::int32_t{PeriodEnd}));
  return filter;
}

void TQORPDFReport::AddTableOutline(const QString& title) {
  if (Cancelled() || Pages.empty() || Pages[0].empty() || !Pages[0][0] || !Pages[0][0]->Page) return;
  const vix::rep::TPageInfo& first = *Pages[0][0];
  Outlines()->AddItem(title, first.Page.get(), first.Header.Top);
}

void TQORPDFReport::CheckExtraPayRight() const {
  if (!Rights().LisatasudeNagemine()) throw vix::Exception(QStringLiteral("Sinu roll ei luba lisatasusid näha."));
}

// The variable must be set. Its kind number is cast without a range check, and an unknown number
// ends as an empty text.
QString TQORPDFReport::CalcVarText(const IBOCalcVariable& variable, const TObjects& objects, TIntDate start,
                                   TIntDate end) {
  TCalcVariable calc(variable);
  return ValueText(
      static_cast<TCalcVarKind>(variable->Liik()), [&] { return calc.SumValue(objects, start, end); },
      [&] { return calc.SumRahaValue(objects, start, end); });
}

QString TQORPDFReport::SnapshotCalcVarText(const IBOCalcVariable& variable, IGraafikugaObjekt& object, TIntDate start,
                                           TIntDate end) {
  TCalcVariable calc(variable);
  return ValueText(
      static_cast<TCalcVarKind>(variable->Liik()), [&] { return calc.GetValue(object, start, end); },
      [&] { return calc.GetRahaValue(object, start, end); });
}

// The result does not carry its kind, so add up only values of one variable and pass that same
// variable to CalcVarValueText. For example, 450 and 30 minutes add to a Whole of 480, which is
// then formatted once.
TCalcVarValue TQORPDFReport::SnapshotCalcVarValue(const IBOCalcVariable& variable, IGraafikugaObjekt& object,
                                                  TIntDate start, TIntDate end) {
  TCalcVariable calc(variable);
  const TCalcVarKind kind = static_cast<TCalcVarKind>(variable->Liik());
  TCalcVarValue value;
  if (IsCount(kind) || IsMinutes(kind)) value.Whole = calc.GetValue(object, start, end);
  if (IsMoney(kind)) value.Money = calc.GetRahaValue(object, start, end);
  return value;
}

QString TQORPDFReport::CalcVarValueText(const IBOCalcVariable& variable, const TCalcVarValue& value) {
  return ValueText(
      static_cast<TCalcVarKind>(variable->Liik()), [&] { return static_cast<int>(value.Whole); },
      [&] { return value.Money; });
}

TCalcVarArray TQORPDFReport::ParseCalcVarList(const QString& text) const {
  vix::opf::IOPF& dm = RunningDataManager("TQORPDFReport.ParseCalcVarList");
  TCalcVarArray result;
  for (const int id : repparam::IntList(vix::opf::TVariant(text)))
    if (IBOCalcVariable variable = vix::opf::FindBOOf<TBOCalcVar>(dm, id)) result.push_back(variable);
  // Without a user there is nothing to restrict, so the query for the allowed variables is spared.
  if (result.empty() || !CurrentUser) return result;
  const vix::opf::IAnyBOList allowed = Rights().AllowedCalcVariables(dm);
  // No list means no restriction, unlike an empty list, which would remove every variable.
  if (!allowed) return result;
  std::set<vix::TBOID> ids;
  for (int i = 0; i < allowed->GetCount(); ++i)
    ids.insert(std::static_pointer_cast<vix::opf::TBasePersistentBO>(allowed->GetItem(i))->GetID());
  // Compares identities, not object pointers, and keeps the order of the rest: 7, 3, 9 with 3 and
  // 7 allowed gives 7, 3.
  std::erase_if(result, [&](const IBOCalcVariable& v) { return !ids.contains(v->GetID()); });
  return result;
}

// RowCount, Font and FontSize must be set beforehand, because they fix the number of entries and
// the measured widths. On return Texts has either RowCount entries or none.
void TQORPDFReport::BuildSumColumn(const IBOCalcVariable& variable, const TObjects& objects, TIntDate start,
                                   const ITootajaFilterMatcherPtr& element, TIntDate end, bool withHourKinds,
                                   TCalcVarColumn& column) const {
  column.CalcVar = variable;
  // The fallback width, 9 points at the default caption size of 8. It stays for a column that ends
  // up showing nothing and for kinds that no branch below handles.
  column.Widths = {std::uint16_t(CaptionFontSize + 1)};
  column.HourKinds.clear();
  // A negative RowCount would turn into a huge size without the lower bound of 0.
  column.Texts.assign(std::size_t(std::max(RowCount, 0)), QStringList());
  if (column.Texts.empty()) return;
  // The last entry is kept for the total. With 6 rows and 8 objects, entries 0 to 4 are filled and
  // the total in entry 5 still covers all 8; with 3 objects, entries 3 and 4 stay blank.
  const std::size_t rows = std::min(objects.size(), column.Texts.size() - 1);
  auto width = [&](const QString& text, int extra) { return std::uint16_t(Font->TextWidth(text, FontSize) + extra); };
  TCalcVariable calc(variable);
  const TCalcVarKind kind = static_cast<TCalcVarKind>(variable->Liik());

  // Each object's value once; the total is their sum (what the variable's sums answer).
  if (IsCount(kind) || kind == cvkNormH || kind == cvkKuuYleH || kind == cvkPerYleH) {
    const bool count = IsCount(kind);
    std::vector<int> values(objects.size());
    int total = 0;
    for (std::size_t k = 0; k < objects.size(); ++k) {
      // The element narrows counts only; norm and overtime hours are asked without it.
      values[k] = calc.GetValue(*objects[k], start, end, count ? element : nullptr);
      total += values[k];
    }
    // Only counts drop the column on a zero total. Norm and overtime columns stay and print their
    // zero, which is why the total below is formatted directly.
    if (count && total == 0) {
      column.Texts.clear();
      return;
    }
    const QString totalText = count ? QString::number(total) : MinutesToText(total, vix::lib::tfTime);
    column.Texts.back() = QStringList{totalText};
    // The total's text alone sets the width; the row texts are not measured.
    column.Widths = {width(totalText, count ? 4 : 3)};
    for (std::size_t k = 0; k < rows; ++k) {
      const QString text = count ? CountText(values[k]) : ShortTimeText(values[k]);
      if (!text.isEmpty()) column.Texts[k] = QStringList{text};
    }
  } else if (IsMoney(kind)) {
    std::vector<vix::Currency> values(objects.size());
    vix::Currency total;
    for (std::size_t k = 0; k < objects.size(); ++k) {
      values[k] = calc.GetRahaValue(*objects[k], start, end, element);
      total += values[k];
    }
    // A money column is kept even when its total is zero; only its zero rows are left blank.
    const QString totalText = MoneyText(total);
    column.Texts.back() = QStringList{totalText};
    column.Widths = {width(totalText, 3)};
    for (std::size_t k = 0; k < rows; ++k)
      if (values[k].raw != 0) column.Texts[k] = QStringList{MoneyText(values[k])};
  } else if (kind == cvkMinutes || kind == cvkLuusH) {
    std::vector<ITootunnid> values(objects.size());
    auto total = std::make_shared<TTootundideSumma>();
    bool any = false;
    for (std::size_t k = 0; k < objects.size(); ++k) {
      values[k] = calc.GetElemendiTundideSumma(*objects[k], start, end, element);
      if (values[k]) {
        total->Add(values[k]);
        any = true;
      }
    }
    // Covers both cases without hours: no object returned any, or those returned add up to
    // nothing.
    if (!any || total->GetKokku() == 0) {
      column.Texts.clear();
      return;
    }
    QStringList totals;
    column.Widths.clear();
    if (withHourKinds) {
      // The kinds come from the total, so all rows share the same sub-columns in the same order.
      // Two kinds with 400 and 80 minutes give three texts and three widths, the last for 480.
      column.HourKinds = total->GetLiigid();
      for (const IBOTootundideLiik& liik : column.HourKinds)
        totals << MinutesToText(total->GetMinutid(liik), vix::lib::tfTime);
    }
    totals << MinutesToText(total->GetKokku(), vix::lib::tfTime);
    for (const QString& text : totals) column.Widths.push_back(width(text, 2));
    column.Texts.back() = totals;
    for (std::size_t k = 0; k < rows; ++k) {
      const ITootunnid& value = values[k];
      if (!value || value->GetKokku() == 0) continue;
      QStringList texts;
      // A kind with zero minutes still adds an empty text; leaving it out would shift the later
      // texts into the wrong sub-columns.
      for (const IBOTootundideLiik& liik : column.HourKinds) texts << ShortTimeText(value->GetMinutid(liik));
      texts << ShortTimeText(value->GetKokku());
      column.Texts[k] = texts;
    }
    // Must follow the measuring above, as it starts from those widths.
    WidenToSubCaptions(column);
  }
}

// A name given twice yields its field twice. An empty text splits into one empty item, which
// matches no field, so the result is empty.
TOrderOfToolepinguAndmevaljad TQORPDFReport::ParseContractColumns(const QString& text) {
  TOrderOfToolepinguAndmevaljad result;
  for (const QString& item : text.split(u',')) {
    if (const std::optional<TToolepinguAndmevali> field = enumFromName<TToolepinguAndmevali>(item.trimmed()))
      result.push_back(*field);
  }
  return result;
}

// A column with empty Texts still counts with its fallback width.
int TQORPDFReport::ColumnGroupWidth(const TCalcVarColumn& column) {
  int width = 0;
  for (std::uint16_t w : column.Widths) width += w;
  return width;
}

}  // namespace qor
