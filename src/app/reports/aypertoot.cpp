/*
 * Produces a PDF with a table per subunit, where contracts are rows, the chosen sums are columns
 * and a totals row comes last. Execute prepares what the tables share: the period, the sums, two
 * matcher tests, the contracts of an optional stored filter, an entry in Yksused per subunit with
 * contracts, and the annexes' months. RunTables then works through the entries:
 * GetSubreportDimensions lays a table out, InitColumnData returns its widths and DrawTablePage
 * draws it. RowCount, Annexes, widths_ and SumColumns describe one table at a time, so a table
 * must be drawn before the next is laid out.
 */
#include "reports/aypertoot.h"

#include <algorithm>
#include <set>

#include "lib/exception.h"
#include "lib/intdate.h"
#include "lib/timefmt.h"
#include "model/bocalcvar.h"
#include "model/bofilter.h"
#include "model/boisik.h"
#include "model/botnhmeetod.h"
#include "model/registers.h"
#include "model/tootajatefilter.h"
#include "opf/bolist.h"
#include "opf/dm.h"
#include "opf/progress.h"
#include "pdf/outline.h"
#include "pdf/page.h"
#include "rep/querydata.h"
#include "schedule/bogritem.h"
#include "schedule/bolisatasu.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/listconvert.h"
#include "schedule/matchers.h"
#include "schedule/userrights.h"

namespace qor {

using vix::TIntDate;
using vix::opf::TVariant;
using vix::rep::TPageInfo;
using vix::rep::TTableLayout;
using namespace vix::pdf;

namespace {

// A matcher testing contracts or annexes alone; every other object passes.
class TOnlyContractsMatcher : public ITootajaFilterMatcher {
 public:
  // Each test passes by default, so a derived class overrides just the one it narrows.
  bool MatchesIsik(const IBOIsik&) override { return true; }
  bool MatchesTooleping(const IBOTooleping&) override { return true; }
  bool MatchesLepinguLisa(const IBOToolepinguLisa&) override { return true; }
  bool MatchesGrItem(const IBOGraafikuItem&) override { return true; }
  bool MatchesLisatasu(const IBOLisatasu&) override { return true; }
};

// The contract test: valid in the period with an annex overlapping it whose norm-hours
// method does not stop the contract.
class TContractTest final : public TOnlyContractsMatcher {
 public:
  TContractTest(TIntDate start, TIntDate end) : start_(start), end_(end) {}
  bool MatchesTooleping(const IBOTooleping& leping) override {
    if (!leping || !leping->OverlapsRange(start_, end_)) return false;
    // One fitting annex is enough. An annex without a method does not count and the search goes
    // on, so a contract is refused when its annexes in the period all lack a method or have
    // nhmPeatatud.
    for (int i = 0; i < leping->LisadeArv(); ++i) {
      const IBOToolepinguLisa annex = leping->GetLisa(i);
      if (!annex || !annex->OverlapsRange(start_, end_)) continue;
      const IBONormtundideMeetod method = annex->NormHMeetod();
      if (method && method->Meetod() != nhmPeatatud) return true;
    }
    return false;
  }

 private:
  TIntDate start_, end_;
};

// The annex test: the contract's first annex in the period (it overlaps the period, and
// the annex before it, if any, ended before the period).
class TAnnexTest final : public TOnlyContractsMatcher {
 public:
  TAnnexTest(TIntDate start, TIntDate end) : start_(start), end_(end) {}
  bool MatchesLepinguLisa(const IBOToolepinguLisa& lisa) override {
    if (!lisa || !lisa->OverlapsRange(start_, end_)) return false;
    const IBOTooleping leping = lisa->Tooleping();
    // Without a contract there is no earlier annex to compare with, so the overlap alone decides.
    if (!leping) return true;
    // Ends up as the annex just before lisa, or null when lisa is the first; this needs the
    // annexes in date order. Take annexes for January to March and from April on. A period of
    // February to May accepts the first and refuses the second, as 31 March is not before 1
    // February. A period of May to June accepts the second.
    IBOToolepinguLisa previous;
    for (int i = 0; i < leping->LisadeArv(); ++i) {
      const IBOToolepinguLisa annex = leping->GetLisa(i);
      if (annex.get() == lisa.get()) break;
      previous = annex;
    }
    // An earlier annex without an end date is still running, so it refuses lisa.
    return !previous || (previous->Kuni() != vix::NoDate && previous->Kuni() < start_);
  }

 private:
  TIntDate start_, end_;
};

// A null list gives an empty vector, and objects that are not contracts are dropped.
std::vector<IBOTooleping> ContractsOf(const vix::opf::IAnyBOList& list) {
  std::vector<IBOTooleping> result;
  for (int i = 0; list && i < list->GetCount(); ++i)
    if (auto contract = std::dynamic_pointer_cast<TBOTooleping>(list->GetItem(i))) result.push_back(contract);
  return result;
}

// By the person's Perenimi, then Eesnimi, without regard to case; then by identity.
void SortByName(std::vector<IBOTooleping>& contracts) {
  std::stable_sort(contracts.begin(), contracts.end(), [](const IBOTooleping& a, const IBOTooleping& b) {
    // A contract without a person sorts as if both names were empty, so ahead of the named ones.
    // The ID settles equal names and keeps the order from depending on how the contracts were
    // found.
    const IBOIsik pa = a->Isik(), pb = b->Isik();
    int order = (pa ? pa->Perenimi() : QString()).compare(pb ? pb->Perenimi() : QString(), Qt::CaseInsensitive);
    if (order == 0)
      order = (pa ? pa->Eesnimi() : QString()).compare(pb ? pb->Eesnimi() : QString(), Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a->GetID() < b->GetID();
  });
}

// The subunit's name over its table ("<määramata>" for none).
QString SubunitName(const TPDFReportAllyksusesTootanud::TYksuseData& data) {
  return data.Allyksus ? data.Allyksus->Name() : QStringLiteral("<määramata>");
}

}  // namespace

// The order of the steps matters. The period must be set before the tests that copy it,
// ExtraPaySums before the contract search that asks for it, and all entries of Yksused before
// LoadMonths walks them. A null PagePerTable counts as true.
void TPDFReportAllyksusesTootanud::Execute(vix::rep::TQueryData& queryData) {
  // 1.
  TQORPDFReportTLRows::Execute(queryData);
  ContractCaptions = false;  // the contract data stand without captions
  const TReportParamReader params = Params();
  SetReportPeriod(params.Date(QStringLiteral("Alates"), vix::NoDate), params.Date(QStringLiteral("Kuni"), vix::NoDate));
  HourKinds = params.IsTrue(QStringLiteral("TooHDetails"));
  Sums = ParseCalcVarList(params.Text(QStringLiteral("Summad")));
  // Results of an earlier run are dropped before the early returns below, so that none of these
  // leaves old tables behind.
  Yksused.clear();
  FilterContracts.reset();
  MonthsWithSchedules = false;  // the months are read once for all tables (LoadMonths)
  // 2. ParseCalcVarList leaves out the extra-pay sums of a role that may not see them.
  ExtraPaySums = false;
  // Without the right, the extra-pay sums go and ExtraPaySums stays false, so neither the contract
  // search nor LoadMonths asks for extra pays.
  if (Rights().LisatasudeNagemine())
    for (const IBOCalcVariable& sum : Sums) ExtraPaySums = ExtraPaySums || sum->Source() == cvsLisatasu;
  else
    std::erase_if(Sums, [](const IBOCalcVariable& sum) { return sum->Source() == cvsLisatasu; });
  // With no sum left there is nothing to tabulate, so no filter is run and no table started.
  if (Sums.empty()) return;
  // 3.
  ContractTest = std::make_shared<TContractTest>(PeriodStart, PeriodEnd);
  AnnexTest = std::make_shared<TAnnexTest>(PeriodStart, PeriodEnd);
  // 4.
  if (const int filterID = params.Int(QStringLiteral("Filter"), 0)) {
    ReadFilterContracts(filterID);
    if (Cancelled()) return;
  }
  // 5.
  const std::vector<IBOAllyksus> subunits = Subunits();
  // 6.
  if (Progress) {
    // A subunit that gets a table takes one step in the loop below, one when the table is laid out
    // and one for each page drawn.
    Progress->SetStepCount(int(subunits.size()) * 3 + 2);
    Progress->Step();
  }
  // 7.
  for (const IBOAllyksus& subunit : subunits) {
    if (Cancelled()) return;
    if (Progress) {
      Progress->SetText(subunit->Name());
      Progress->Step();
    }
    std::vector<IBOTooleping> contracts = SubunitContracts(subunit);
    if (contracts.empty()) {
      if (Progress) Progress->StepBy(3);
      continue;
    }
    // The matcher is kept with the entry because a contract can stand in several tables, and each
    // table's sums are built with its own subunit's matcher.
    Yksused.push_back({subunit, std::move(contracts), std::make_shared<TAllyksuseFilter>(subunit)});
  }
  if (Cancelled()) return;
  LoadMonths();
  // 8.
  RunTables(int(Yksused.size()),
            params.IsNull(QStringLiteral("PagePerTable")) || params.IsTrue(QStringLiteral("PagePerTable")),
            [this](int table, TPageInfo& page) { DrawTablePage(table, page); });
}

// Sets FilterContracts even when the filter finds nothing, and leaves it unset only when the user
// cancels or an exception is thrown. The difference counts in SubunitContracts: unset means no
// restriction, while an empty list leaves no contracts for any subunit.
void TPDFReportAllyksusesTootanud::ReadFilterContracts(int filterID) {
  vix::opf::IOPF& dm = RunningDataManager("TPDFReportAllyksusesTootanud.ReadFilterContracts");
  const std::shared_ptr<TBOFilter> stored = vix::opf::GetBOOf<TBOFilter>(dm, filterID);
  const vix::opf::IFilterPtr filter = stored ? stored->CreateFilter() : nullptr;
  // A stored filter that is not found and one that yields no usable filter end with the same
  // message.
  if (!filter) throw vix::Exception(QStringLiteral("Filtrit %1 ei saa kasutada.").arg(filterID));
  vix::opf::TFilterParameterList parameters = filter->GetParameters();
  if (!parameters.empty()) {
    if (!AskFilterParams)
      throw vix::Exception(QStringLiteral("Filtri parameetrite küsimine ei ole veel programmi lisatud."));
    // A refusal is marked in Progress, and Execute asks Cancelled() right after this method.
    // Without Progress there is nowhere to mark it, so an exception ends the report.
    if (!AskFilterParams(parameters)) {
      if (Progress)
        Progress->SetCancelled(true);
      else
        throw vix::Exception(QStringLiteral("Aruanne katkestati."));
      return;
    }
  }
  // This order carries over into the result of SubunitContracts, which walks FilterContracts from
  // front to back.
  filter->AddOrderBy(TBOIsik::StaticClass().GUID(), QStringLiteral("Perenimi"), false);
  // Only a filter built on TTootajateFilterCore takes the period, and it has to get it before
  // Execute.
  if (auto* employees = dynamic_cast<TTootajateFilterCore*>(filter.get())) employees->SetPeriod(PeriodStart, PeriodEnd);
  const vix::opf::IAnyBOList found = filter->Execute();
  vix::opf::IAnyBOList contracts = dm.CreateListFor(TBOTooleping::StaticClass().GUID());
  // The filter may find objects of another class, such as persons. They are converted to contracts
  // here, and ContractTest keeps those that fit the period.
  if (found) ConvertBOListWithEngine(found, TBOTooleping::StaticClass().GUID(), ContractTest, contracts, nullptr);
  FilterContracts = ContractsOf(contracts);
}

// Returns the subunits ordered by name. With no ID chosen no term is added and all are found; a
// single ID is compared directly, and several, such as 4, 7 and 9, go into one IN term.
std::vector<IBOAllyksus> TPDFReportAllyksusesTootanud::Subunits() {
  vix::opf::IOPF& dm = RunningDataManager("TPDFReportAllyksusesTootanud.Subunits");
  const vix::opf::TGUID guid = TBOAllyksus::StaticClass().GUID();
  vix::opf::IFilterPtr filter = dm.CreateFilterFor(guid);
  filter->SetIDsOnly(false);
  filter->SetDistinct(true);
  const std::vector<int> chosen = Params().IntList(QStringLiteral("Allyksus"));
  if (chosen.size() == 1) {
    filter->GetRoot()->AddTermAND(guid, QStringLiteral("ID"), vix::opf::ftoEq, TVariant(std::int32_t{chosen.front()}));
  } else if (chosen.size() > 1) {
    filter->GetRoot()->AddTermAND(
        guid, QStringLiteral("ID"), vix::opf::ftoIN,
        TVariant::OfArray(vix::opf::varInteger, std::vector<TVariant>(chosen.begin(), chosen.end())));
  }
  filter->AddOrderBy(guid, QStringLiteral("Name"), false);
  const vix::opf::IAnyBOList all = filter->Execute();
  std::vector<IBOAllyksus> result;
  for (int i = 0; all && i < all->GetCount(); ++i)
    if (auto subunit = std::dynamic_pointer_cast<TBOAllyksus>(all->GetItem(i))) result.push_back(subunit);
  LoadTogether(dm, result);
  return result;
}

// Merges the results of up to three searches and then narrows them to the stored filter's
// contracts. Each contract is returned once, since seen holds the addresses of those already
// taken.
std::vector<IBOTooleping> TPDFReportAllyksusesTootanud::SubunitContracts(const IBOAllyksus& allyksus) {
  vix::opf::IOPF& dm = RunningDataManager("TPDFReportAllyksusesTootanud.SubunitContracts");
  const vix::opf::TGUID contractClass = TBOTooleping::StaticClass().GUID();
  const TVariant subunit(std::int32_t{allyksus->GetID()});
  const TVariant start(std::int32_t{PeriodStart}), end(std::int32_t{PeriodEnd});
  // The contracts one filter finds, kept by the contract test.
  auto passing = [&](const vix::opf::IFilterPtr& filter) {
    vix::opf::IAnyBOList kept = dm.CreateListFor(contractClass);
    const vix::opf::IAnyBOList found = filter->Execute();
    if (found && found->GetCount() > 0) ConvertBOListWithEngine(found, contractClass, ContractTest, kept, nullptr);
    return ContractsOf(kept);
  };
  // A contract can match through many items, annexes or extra pays, hence the distinct results.
  auto newFilter = [&] {
    vix::opf::IFilterPtr filter = dm.CreateFilterFor(contractClass);
    filter->SetIDsOnly(true);
    filter->SetDistinct(true);
    return filter;
  };
  // 1. A schedule item booked to the subunit in the period, or an annex of the subunit
  // overlapping it. Two statements: the joins of one would multiply every item by every
  // annex of the contract.
  const vix::opf::TGUID items = TBOGraafikuItem::StaticClass().GUID();
  vix::opf::IFilterPtr byItem = newFilter();
  byItem->GetRoot()->AddTermAND(items, QStringLiteral("Allyksus"), vix::opf::ftoEq, subunit);
  byItem->GetRoot()->AddTermAND(items, QStringLiteral("Kuupaev"), vix::opf::ftoGTEq, start);
  byItem->GetRoot()->AddTermAND(items, QStringLiteral("Kuupaev"), vix::opf::ftoLTEq, end);
  const vix::opf::TGUID annexes = TBOToolepinguLisa::StaticClass().GUID();
  vix::opf::IFilterPtr byAnnex = newFilter();
  const vix::opf::IFilterNodePtr root = byAnnex->GetRoot();
  root->AddTermAND(annexes, QStringLiteral("Allyksus"), vix::opf::ftoEq, subunit);
  root->AddAND(
      root->NewRangeOverlap(annexes, QStringLiteral("Alates"), QStringLiteral("Kuni"), PeriodStart, PeriodEnd));
  std::vector<IBOTooleping> contracts = passing(byItem);
  std::set<TBOTooleping*> seen;
  for (const IBOTooleping& contract : contracts) seen.insert(contract.get());
  for (const IBOTooleping& contract : passing(byAnnex))
    if (seen.insert(contract.get()).second) contracts.push_back(contract);
  // The persons are read together before the sort, which asks every contract for its person's
  // names.
  LoadPersonsTogether(dm, contracts);
  SortByName(contracts);
  // 2. With extra-pay sums, the contracts with an extra pay booked to the subunit too.
  if (ExtraPaySums) {
    // These contracts are added after the sort and stand at the end for now.
    // GetSubreportDimensions sorts the rows again when ExtraPaySums is set.
    vix::opf::IFilterPtr byPay = ExtraPayFilter(contractClass);
    byPay->GetRoot()->AddTermAND(TBOLisatasu::StaticClass().GUID(), QStringLiteral("Allyksus"), vix::opf::ftoEq,
                                 subunit);
    for (const IBOTooleping& contract : passing(byPay))
      if (seen.insert(contract.get()).second) contracts.push_back(contract);
  }
  // 3. The stored filter's contracts among them, in its order.
  if (FilterContracts) {
    // Walking the stored filter's list, not contracts, is what keeps its order. If contracts holds
    // 1, 2 and 3 and the filter found 3, 4 and 1, the result is 3, 1.
    std::set<TBOTooleping*> own;
    for (const IBOTooleping& contract : contracts) own.insert(contract.get());
    contracts.clear();
    for (const IBOTooleping& contract : *FilterContracts)
      if (own.contains(contract.get())) contracts.push_back(contract);
  }
  return contracts;
}

// The months of every table's contracts' annexes in the period, with their extra pays when
// a sum counts them, read together once.
void TPDFReportAllyksusesTootanud::LoadMonths() {
  const std::vector<int> months = PeriodMonths();
  if (months.empty()) return;
  std::vector<IBOToolepinguLisa> annexes;
  // A contract can stand under several subunits, so its annexes are collected by address and
  // passed on once.
  std::set<TBOToolepinguLisa*> seen;
  for (const TYksuseData& data : Yksused)
    for (const IBOTooleping& contract : data.Contracts)
      for (int i = 0; i < contract->LisadeArv(); ++i) {
        const IBOToolepinguLisa annex = contract->GetLisa(i);
        if (annex && annex->OverlapsRange(PeriodStart, PeriodEnd) && seen.insert(annex.get()).second)
          annexes.push_back(annex);
      }
  if (!annexes.empty()) TBOToolepinguLisa::LoadMonthsTogether(annexes, months, nullptr, ExtraPaySums);
}

// Each part builds on the one before: the rows, their final order, the sum columns in that order,
// the widths, and last the header height, which depends on the widths. With extra-pay sums it also
// rewrites the entry's Contracts.
void TPDFReportAllyksusesTootanud::GetSubreportDimensions(int table, TTableLayout& layout) {
  // 1.
  TQORPDFReportTLRows::GetSubreportDimensions(table, layout);
  TYksuseData& data = Yksused[std::size_t(table)];
  // The extra row holds the totals. Five contracts give 6 rows, and DrawTablePage recognises the
  // totals row by its index, RowCount - 1, here 5.
  layout.RowCount = std::int32_t(data.Contracts.size()) + 1;
  RowCount = layout.RowCount;
  // 2.
  vix::opf::IOPF& dm = RunningDataManager("TPDFReportAllyksusesTootanud.GetSubreportDimensions");
  vix::opf::IAnyBOList rows = dm.CreateListFor(TBOToolepinguLisa::StaticClass().GUID());
  // AnnexTest accepts a contract's first annex in the period, so a contract with several annexes
  // there still takes one row.
  ConvertBOListWithEngine(BOListOf(data.Contracts), TBOToolepinguLisa::StaticClass().GUID(), AnnexTest, rows, nullptr);
  SetContractRows(rows);
  if (ExtraPaySums) {
    // Sorts the contracts of the rows by name, then rebuilds Annexes to follow them with one annex
    // each. Both lists must keep the same order, so that an index means the same row in either.
    std::vector<IBOTooleping> ordered;
    for (const IBOToolepinguLisa& annex : Annexes) ordered.push_back(annex->Tooleping());
    SortByName(ordered);
    std::vector<IBOToolepinguLisa> annexes;
    for (const IBOTooleping& contract : ordered)
      for (const IBOToolepinguLisa& annex : Annexes)
        if (annex->Tooleping().get() == contract.get()) {
          annexes.push_back(annex);
          break;
        }
    Annexes = std::move(annexes);
    data.Contracts = std::move(ordered);
  }
  // 3.
  layout.ColCount = std::int32_t(Sums.size()) + 1 + (RowNumbers ? 1 : 0);
  widths_.assign(std::size_t(layout.ColCount), 0);
  if (RowNumbers) widths_[0] = RowNumberColumn(rowNumbers_);
  widths_[std::size_t(ContractColumn)] = InitTLepColumn();
  SumColumns.assign(Sums.size(), TCalcVarColumn());
  // Taken only after the possible reordering above, so that the sums are built over the contracts
  // in the order of the rows.
  const TObjects objects(data.Contracts.begin(), data.Contracts.end());
  for (std::size_t k = 0; k < Sums.size(); ++k) {
    BuildSumColumn(Sums[k], objects, PeriodStart, data.Matcher, PeriodEnd, HourKinds, SumColumns[k]);
    widths_[std::size_t(FirstSumColumn()) + k] = ColumnGroupWidth(SumColumns[k]);
  }
  // 4.
  layout.Width = 0;
  for (int w : widths_) layout.Width += w;
  layout.Height = layout.RowHeight * layout.RowCount;
  // The header grows where the sums' captions would reach the subunit's name and the period
  // over them (a narrow contract column).
  const auto line = [&](const QString& text, int baseline) {
    // Gives the left end, right end and baseline of a heading line. The offset 3, font size 8 and
    // baselines 9 and 17 repeat those DrawTablePage uses to write the text, so both places must
    // change together.
    return THeadingLine{3, 3 + CaptionFont->TextWidth(text, 8), baseline};
  };
  layout.Bands.Top = SumCaptionsHeaderHeight(
      30, SumColumns, widths_, std::size_t(FirstSumColumn()),
      {line(SubunitName(data), 9), line(vix::lib::DateRangeToText(PeriodStart, PeriodEnd), 17)});
  layout.Bands.Bottom = 20;
  if (Progress) Progress->Step();
}

// The widths were worked out with the table's layout and are only looked up here; a column outside
// the table gets 0.
int TPDFReportAllyksusesTootanud::InitColumnData(std::int32_t column, TPageInfo&) {
  return column >= 0 && std::size_t(column) < widths_.size() ? widths_[std::size_t(column)] : 0;
}

void TPDFReportAllyksusesTootanud::DrawTablePage(int table, TPageInfo& page) {
  const TYksuseData& data = Yksused[std::size_t(table)];
  TPDFPageObject& p = *page.Page;
  // 1.
  if (page.FirstRow == 0 && page.ColBand == 0) {
    // Reached on the page with the table's first row and first column band, so the heading is
    // written once and the outline gets one entry per table.
    const QString name = SubunitName(data);
    if (Progress) Progress->SetText(name);
    Outlines()->AddItem(name, page.Page.get(), page.Header.Top);
    if (!p.InTextMode()) p.BeginText();
    p.SetTextPosition(0, 0, -1);
    p.SetFont(QStringLiteral("Arial"), 0, 8);
    p.TextOut(name, page.Table.Left + 3, page.Header.Top - 9, haLeft, vaBaseline);
    p.TextOut(vix::lib::DateRangeToText(PeriodStart, PeriodEnd), page.Table.Left + 3, page.Header.Top - 17, haLeft,
              vaBaseline);
    p.EndText();
  }
  // 2.
  DrawGrid(page);
  // The captions stand in the header, so a page without one skips them.
  if (page.HeaderHeight() > 0 && !SumColumns.empty())
    DrawSumColumnCaptions(page, FirstSumColumn(), SumColumns, FirstSumColumn() + std::int32_t(SumColumns.size()) - 1);
  // A sum column's place in SumColumns is its distance from FirstSumColumn().
  for (std::int32_t column = page.FirstCol; column <= page.LastCol; ++column) {
    if (RowNumbers && column == 0)
      DrawRowNumbers(page, rowNumbers_);
    else if (column == ContractColumn)
      DrawContractCells(page);
    else if (column >= FirstSumColumn())
      DrawSumCells(page, column, SumColumns[std::size_t(column - FirstSumColumn())]);
  }
  // 3. The totals row: the cells before the sums covered, "KOKKU" before the first sum.
  if (page.ColBand == 0 && page.RowsShown() > 0 && page.LastRow == RowCount - 1) {
    // Finds the last row's upper edge by counting rows down from the top of the table. With rows
    // 10 to 14 on the page and a row height of 12, top lies 48 below Table.Top and bottom 60 below
    // it.
    const int top = page.Table.Top - (page.LastRow - page.FirstRow) * RowHeight;
    const int bottom = top - RowHeight;
    const int left = Columns[std::size_t(page.FirstCol)].Left;
    // The cover ends where the first sum column begins or, when that column falls on a later
    // column band, at the right edge of the page's last column.
    const int end = FirstSumColumn() <= page.LastCol
                        ? Columns[std::size_t(FirstSumColumn())].Left
                        : Columns[std::size_t(page.LastCol)].Left + Columns[std::size_t(page.LastCol)].Width;
    // PDF does not allow paths to be painted inside a text object, so an open one is closed first.
    if (p.InTextMode()) p.EndText();
    p.SaveState();
    p.SetFillColor(clWhite);
    // Drawn 1 inside the cells' outer edges on every side, so the white area hides their contents
    // and the inner grid lines but not the outer border. The saved state brings back the earlier
    // fill colour afterwards.
    p.Rectangle(left + 1, bottom + 1, end - left - 2, RowHeight - 2);
    p.PaintPath(ppFill, frNonZero);
    p.RestoreState();
    ShowInRoom(page, QStringLiteral("KOKKU"), end - 4, bottom + 1, haRight, vaBaseline, left + 2, end - 4);
  }
  if (p.InTextMode()) p.EndText();
  // 4.
  if (Progress) Progress->Step();
}

}  // namespace qor
