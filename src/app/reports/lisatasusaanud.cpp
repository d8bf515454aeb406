/*
 * Prints one table of contract annexes for each extra-pay kind. Execute reads the parameters once;
 * then, for every kind, KindRows refills the shared row state (Annexes, RowCount, RowLisatasud)
 * and RunPages draws it through DrawPage. Since the next KindRows call overwrites that state, a
 * table has to be finished before the loop moves on. A row index means the same annex in Annexes
 * and in RowLisatasud, and the two must stay the same length.
 */
#include "reports/lisatasusaanud.h"

#include <algorithm>

#include "lib/exception.h"
#include "lib/timefmt.h"
#include "model/boisik.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "opf/progress.h"
#include "pdf/page.h"
#include "rep/querydata.h"
#include "schedule/bolisatasu.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/listconvert.h"

namespace qor {

using vix::opf::TVariant;
using vix::rep::TPageInfo;

// The element-columns base gets this same object as its report. TQORPDFReportTLRows comes first in
// the base list, so it is already constructed when the reference is passed.
TPDFReportLisatasuSaanud::TPDFReportLisatasuSaanud(std::shared_ptr<vix::rep::TBOReport> definition)
    : TQORPDFReportTLRows(std::move(definition)), TLisatasuElementColumns(static_cast<TQORPDFReport&>(*this)) {}

void TPDFReportLisatasuSaanud::Execute(vix::rep::TQueryData& queryData) {
  TQORPDFReportTLRows::Execute(queryData);
  ContractCaptions = false;  // the contract data stand without captions
  CheckExtraPayRight();
  vix::opf::IOPF& dm = RunningDataManager("TPDFReportLisatasuSaanud.Execute");
  const TReportParamReader params = Params();
  MonthsWithSchedules = false;
  MonthsWithExtraPays = true;
  // 2. The kinds.
  Kinds.clear();
  // An id of 0, which is also the default, selects all kinds. A given id without a record leaves
  // Kinds empty, and the table loop below then does nothing.
  if (const int id = params.Int(QStringLiteral("Tasuliik"), 0)) {
    const vix::opf::TGUID guid = TBOLisatasuLiik::StaticClass().GUID();
    vix::opf::IFilterPtr filter = dm.CreateFilterFor(guid);
    filter->SetIDsOnly(false);
    filter->GetRoot()->AddTermAND(guid, QStringLiteral("ID"), vix::opf::ftoEq, TVariant(std::int32_t{id}));
    const auto found = vix::opf::BOListCast<TBOLisatasuLiik>(filter->Execute());
    for (int i = 0; found && i < found->GetCount(); ++i) Kinds.push_back(found->GetItem(i));
  } else {
    Kinds = LoadAllByName<TBOLisatasuLiik>(dm);
  }
  // 3. The subunit, the period, the elements and the columns.
  Allyksus = params.Object<TBOAllyksus>(dm, QStringLiteral("Allyksus"));
  SetReportPeriod(params.Date(QStringLiteral("Alates"), vix::NoDate), params.Date(QStringLiteral("Kuni"), vix::NoDate));
  ReadElements();
  // Elements start after the contract-data column and, when shown, the row numbers. With row
  // numbers and 4 elements they start at column 2 and the count is 6; without row numbers, at
  // column 1 with a count of 5.
  FirstElementColumn = RowNumbers ? 2 : 1;
  SetColumnCount(FirstElementColumn + std::int32_t(Elements.size()));
  // 4. The progress.
  if (Progress) {
    // The step count uses ColumnCount(), so it can only be set once the elements are read and the
    // column count is fixed.
    Progress->SetStepCount(int(Kinds.size()) * (ColumnCount() + 2) + 2);
    Progress->Step();
  }
  // 5. A table per kind.
  for (const IBOLisatasuLiik& kind : Kinds) {
    if (Cancelled()) break;
    if (Progress) Progress->SetText(kind->Name());
    KindRows(kind);
    if (Progress) Progress->Step();
    if (RowCount > 0) {
      // DrawPage reads PageTitle while the pages run, so it is set first.
      PageTitle = KindTitle(*kind);
      RunPages([this](TPageInfo& page) { DrawPage(page); });
      AddTableOutline(kind->Name());
    } else if (Progress) {
      Progress->StepBy(ColumnCount() + 2);
    }
    ClearPages();
    if (Progress) Progress->Step();
  }
}

void TPDFReportLisatasuSaanud::KindRows(const IBOLisatasuLiik& kind) {
  vix::opf::IOPF& dm = *QueryData->DataManager;
  Kind = kind;
  const vix::opf::TGUID pays = TBOLisatasu::StaticClass().GUID();
  vix::opf::IFilterPtr filter = ExtraPayFilter(TBOTooleping::StaticClass().GUID());
  const vix::opf::IFilterNodePtr root = filter->GetRoot();
  // The filter returns contracts, but its terms test their extra pays: one and the same pay must
  // match the kind and, when given, the subunit.
  root->AddTermAND(pays, QStringLiteral("Tasuliik"), vix::opf::ftoEq, TVariant(std::int32_t{kind->GetID()}));
  if (Allyksus)
    root->AddTermAND(pays, QStringLiteral("Allyksus"), vix::opf::ftoEq, TVariant(std::int32_t{Allyksus->GetID()}));
  const auto found = vix::opf::BOListCast<TBOTooleping>(filter->Execute());
  // The database takes no order by a joined column under DISTINCT: the persons' Perenimi
  // orders the contracts here (then their identity).
  std::vector<IBOTooleping> contracts;
  for (int i = 0; found && i < found->GetCount(); ++i) contracts.push_back(found->GetItem(i));
  // Contracts and persons are read in bulk before the sort, because the comparator asks for the
  // person and the name on each comparison.
  LoadTogether(dm, contracts);
  LoadPersonsTogether(dm, contracts);
  std::stable_sort(contracts.begin(), contracts.end(), [](const IBOTooleping& a, const IBOTooleping& b) {
    const IBOIsik pa = a->Isik(), pb = b->Isik();
    // A contract without a person compares as an empty name and so comes first. "Kask" and "kask"
    // count as equal, and the lower identity then goes first, which keeps the order the same from
    // run to run.
    const int order = (pa ? pa->Perenimi() : QString()).compare(pb ? pb->Perenimi() : QString(), Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a->GetID() < b->GetID();
  });
  const vix::opf::IBOList<TBOTooleping> ordered = BOListOf(contracts);
  vix::opf::IAnyBOList annexes = dm.CreateListFor(TBOToolepinguLisa::StaticClass().GUID());
  ConvertList(ordered, TBOToolepinguLisa::StaticClass().GUID(), PeriodStart, annexes, nullptr, PeriodEnd);
  SetContractRows(annexes);
  // Counted from the annexes, not the contracts: a contract with two annexes valid in the period
  // takes two rows.
  RowCount = std::int32_t(Annexes.size());
  RowLisatasud.assign(Annexes.size(), {});
  // The filter chose whole contracts, so kind and subunit are tested again for each annex's own
  // pays. An annex with no matching pay keeps its row, with an empty list.
  for (std::size_t row = 0; row < Annexes.size(); ++row)
    Annexes[row]->ForEachLisatasu(PeriodStart, PeriodEnd, nullptr, [&](const IBOLisatasu& pay) {
      if (pay->Tasuliik().get() != kind.get()) return;
      if (Allyksus && pay->Allyksus().get() != Allyksus.get()) return;
      RowLisatasud[row].push_back(pay);
    });
}

// Each part brings its own trailing comma, so the period can always follow directly: code "L1",
// name "Valve" and subunit "Ladu" give "[L1] Valve, Ladu, " and then the period.
QString TPDFReportLisatasuSaanud::KindTitle(TBOLisatasuLiik& kind) const {
  QString title;
  if (const QString code = kind.Kood(); !code.isEmpty()) title = u'[' + code + QStringLiteral("] ");
  title += kind.Name() + QStringLiteral(", ");
  if (Allyksus) title += Allyksus->Name() + QStringLiteral(", ");
  return title + vix::lib::DateRangeToText(PeriodStart, PeriodEnd);
}

int TPDFReportLisatasuSaanud::InitColumnData(std::int32_t column, TPageInfo&) {
  if (Progress) Progress->Step();
  if (RowNumbers && column == 0) return RowNumberColumn(RowNumberSetup);
  if (column == ContractColumn) return InitTLepColumn();
  if (IsElementColumn(column)) return InitElementColumn(column, RowLisatasud);
  return 0;
}

void TPDFReportLisatasuSaanud::InitPageBands(TPageInfo& page) {
  // The base goes first so that the header height set next is the one that stands.
  TQORPDFReportTLRows::InitPageBands(page);
  page.SetHeaderHeight(3 * CaptionFontSize);
}

void TPDFReportLisatasuSaanud::DrawPage(TPageInfo& page) {
  DrawGrid(page);
  DrawHeader(page, PageTitle);
  for (std::int32_t column = page.FirstCol; column <= page.LastCol; ++column) {
    if (RowNumbers && column == 0)
      DrawRowNumbers(page, RowNumberSetup);
    else if (column == ContractColumn)
      DrawContractCells(page);
    else if (IsElementColumn(column))
      DrawElementCells(page, column);
  }
  // LastRow counts from 0, so with 40 rows the totals go on the page that ends at row 39. If the
  // columns are spread over several pages, each page holding that row gets the totals.
  if (page.LastRow == RowCount - 1) DrawElementTotals(page);
  // A PDF text object must be closed before the page content ends, and the cell drawing may have
  // left one open.
  if (page.Page->InTextMode()) page.Page->EndText();
}

}  // namespace qor
