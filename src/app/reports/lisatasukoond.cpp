/*
 * Prints two summaries of extra pays as a series of tables: one table per pay kind or Allyksus in
 * the first report, one per contract in the second. For a group, InitGroupData gathers its pays
 * into RowObjects and the parallel RowLisatasud, and RunTable lays out and draws that table.
 * InitColumnData prepares the texts and totals that DrawPage later prints. These members are
 * shared by all tables and overwritten for the next group, so a group must be run before the next
 * one is gathered.
 */
#include "reports/lisatasukoond.h"

#include <algorithm>
#include <map>

#include "lib/exception.h"
#include "lib/intdate.h"
#include "lib/timefmt.h"
#include "model/boisik.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "opf/namedbo.h"
#include "opf/progress.h"
#include "pdf/page.h"
#include "rep/querydata.h"
#include "schedule/bolisatasu.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/listconvert.h"
#include "schedule/userrights.h"

namespace qor {

using namespace vix::pdf;
using vix::opf::INamedExBO;
using vix::opf::TVariant;
using vix::rep::TPageInfo;

namespace {

// Shown for a missing object, so that pays without one still appear under a caption.
const QString kMaaramata = QStringLiteral("<määramata>");

// Whether two references name the same object (both unset counts as the same).
bool Same(const vix::opf::IBaseBO& a, const vix::opf::IBaseBO& b) { return a.get() == b.get(); }

// The distinct values `key` answers over `list` (nullptr included), in list order, and the
// extra pays of each; then sorted by `less` (nullptr first).
template <class Key>
void GroupRows(const vix::opf::IBOList<TBOLisatasu>& list, Key key, std::vector<INamedExBO>& rows,
               TRowLisatasud& pays) {
  rows.clear();
  pays.clear();
  // Rows are told apart by the object's address, so two instances of the same record would make
  // two rows. A null pointer is a key like the others: pays without an object share one row.
  std::map<const void*, std::size_t> index;
  // A null list leaves both results empty.
  for (int i = 0; list && i < list->GetCount(); ++i) {
    const IBOLisatasu pay = list->GetItem(i);
    const INamedExBO row = key(*pay);
    // The new row's index is offered with the key; if the key is already known, it is ignored and
    // the earlier entry is returned. Pays with keys A, B, A give rows A and B, holding pays 0 and
    // 2, and pay 1.
    auto [at, added] = index.emplace(row.get(), rows.size());
    if (added) {
      rows.push_back(row);
      pays.emplace_back();
    }
    pays[at->second].push_back(pay);
  }
}

// Sorts the rows by Name without regard to case (nullptr first), keeping each row's pays
// with it.
void SortRows(std::vector<INamedExBO>& rows, TRowLisatasud& pays) {
  // Indexes are sorted instead of the rows themselves, so that one order can be applied to both
  // vectors and row k keeps its pays at k.
  std::vector<std::size_t> order(rows.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    // Null sorts before an object. Two nulls must compare as not less, or the comparison would
    // break the strict ordering the sort requires; the test also keeps Name from being called on
    // null.
    if (!rows[a] || !rows[b]) return !rows[a] && rows[b];
    return rows[a]->Name().compare(rows[b]->Name(), Qt::CaseInsensitive) < 0;
  });
  std::vector<INamedExBO> sortedRows;
  TRowLisatasud sortedPays;
  for (std::size_t k : order) {
    // An index occurs once in the order, so no element is read after it was moved from.
    sortedRows.push_back(std::move(rows[k]));
    sortedPays.push_back(std::move(pays[k]));
  }
  rows = std::move(sortedRows);
  pays = std::move(sortedPays);
}

// Every object of class C by Name, loaded, as row objects.
template <class C>
std::vector<INamedExBO> AllByName(vix::opf::IOPF& dm) {
  // The typed pointers are converted to INamedExBO, so that kinds and Allyksus objects can serve
  // as groups through the same code.
  const std::vector<std::shared_ptr<C>> all = LoadAllByName<C>(dm);
  return std::vector<INamedExBO>(all.begin(), all.end());
}

}  // namespace

// --- the base ---

TQORPDFReportLisatasudeKoondBase::TQORPDFReportLisatasudeKoondBase(std::shared_ptr<vix::rep::TBOReport> definition)
    : TQORPDFReport(std::move(definition)), TLisatasuElementColumns(static_cast<TQORPDFReport&>(*this)) {}

void TQORPDFReportLisatasudeKoondBase::Execute(vix::rep::TQueryData& queryData) {
  TQORPDFReport::Execute(queryData);
  // The right is checked before the element setting is read and before the derived reports query
  // pays.
  CheckExtraPayRight();
  ReadElements();
  // The code and name columns come before the elements, after an optional row number column. With
  // row numbers and four elements there are 3 + 4 = 7 columns.
  FirstElementColumn = RowNumbers ? 3 : 2;
  SetColumnCount(FirstElementColumn + std::int32_t(Elements.size()));
}

QString TQORPDFReportLisatasudeKoondBase::RowCaption(const INamedExBO& row) { return row ? row->Name() : kMaaramata; }

void TQORPDFReportLisatasudeKoondBase::LoadRowObjects() {
  // Reads the row objects together. InitGroupData calls this before SortRows, which asks for their
  // names.
  if (QueryData && QueryData->DataManager) LoadTogether(*QueryData->DataManager, RowObjects);
}

int TQORPDFReportLisatasudeKoondBase::TextColumnWidth(std::vector<QString>& texts, bool code) {
  texts.assign(RowObjects.size(), QString());
  // The search for the widest text starts from "Kood", so neither column gets narrower than that
  // word.
  int widest = Font->TextWidth(QStringLiteral("Kood"), FontSize);
  for (std::size_t k = 0; k < RowObjects.size(); ++k) {
    const INamedExBO& row = RowObjects[k];
    // A missing object has an empty code but a placeholder name, so its row can still be
    // recognised.
    texts[k] = code ? (row ? row->Kood() : QString()) : RowCaption(row);
    widest = std::max(widest, Font->TextWidth(texts[k], FontSize));
  }
  return widest + 3;
}

int TQORPDFReportLisatasudeKoondBase::InitColumnData(std::int32_t column, TPageInfo&) {
  // One progress step is taken per column measured, which is why StartProgress counts the columns
  // of every table.
  if (Progress) Progress->Step();
  if (RowNumbers && column == 0) return RowNumberColumn(RowNumberSetup);
  if (column == CodeColumn()) return TextColumnWidth(CodeTexts, true);
  if (column == CodeColumn() + 1) return TextColumnWidth(NameTexts, false);
  if (IsElementColumn(column)) return InitElementColumn(column, RowLisatasud);
  return 0;
}

void TQORPDFReportLisatasudeKoondBase::InitPageBands(TPageInfo& page) {
  TQORPDFReport::InitPageBands(page);
  // Two of the three caption lines hold the band drawn by DrawHeader and the third the title. The
  // height is set after the base has made its bands, so that this value is the one that stands.
  page.SetHeaderHeight(3 * CaptionFontSize);
}

void TQORPDFReportLisatasudeKoondBase::StartProgress(int tables) {
  if (!Progress) return;
  // Needs the final column count and number of tables, so it is called after both are known. Three
  // tables of six columns give 3 x 8 + 2 = 26 steps.
  Progress->SetStepCount(tables * (ColumnCount() + 2) + 2);
  Progress->Step();
}

void TQORPDFReportLisatasudeKoondBase::RunTable(const QString& pageTitle, const QString& outlineTitle) {
  // Must be set before the pages are run: InitElementColumn sizes its texts by it and DrawPage
  // uses it to recognise the last row.
  RowCount = std::int32_t(RowObjects.size());
  if (RowCount > 0) {
    // Kept in a member because DrawPage is given just the page.
    PageTitle = pageTitle;
    RunPages([this](TPageInfo& page) { DrawPage(page); });
    AddTableOutline(outlineTitle);
  } else if (Progress) {
    // Without rows no column is measured and no page or outline entry is made, so the progress is
    // moved on in one go.
    Progress->StepBy(ColumnCount() + 2);
  }
  ClearPages();
  if (Progress) Progress->Step();
}

void TQORPDFReportLisatasudeKoondBase::DrawPage(TPageInfo& page) {
  DrawGrid(page);
  DrawHeader(page, PageTitle);
  TPDFPageObject& p = *page.Page;
  // The caption of the code and name columns, on the pages that show them.
  if (page.FirstCol <= CodeColumn() + 1) {
    p.BeginText();
    p.SetFont(Font, FontSize);
    p.SetTextPosition(0, 0, -1);
    // One caption serves both the code and the name column, which is why it is placed from the
    // page's left edge and not from a column.
    p.TextOut(TextColumnsCaption, page.Header.Left + 5, page.Table.Top + 3, haLeft, vaBaseline);
    p.EndText();
  }
  for (std::int32_t column = page.FirstCol; column <= page.LastCol; ++column) {
    if (RowNumbers && column == 0)
      DrawRowNumbers(page, RowNumberSetup);
    else if (column == CodeColumn())
      DrawColumnTexts(page, column, 0, CodeTexts);
    else if (column == CodeColumn() + 1)
      DrawColumnTexts(page, column, 0, NameTexts);
    else if (IsElementColumn(column))
      DrawElementCells(page, column);
  }
  // Pages split by columns can each hold the last row; such a page prints the totals of its own
  // element columns.
  if (page.LastRow == RowCount - 1) DrawElementTotals(page);
  // The drawing calls above may leave text mode on or off, so the page is finished with it off.
  if (p.InTextMode()) p.EndText();
}

// --- id 5 ---

void TQORPDFReportYksuseLisatasudeKoond::Execute(vix::rep::TQueryData& queryData) {
  TQORPDFReportLisatasudeKoondBase::Execute(queryData);
  vix::opf::IOPF& dm = RunningDataManager("TQORPDFReportYksuseLisatasudeKoond.Execute");
  const TReportParamReader params = Params();
  Tasuliik = params.Object<TBOLisatasuLiik>(dm, QStringLiteral("Tasuliik"));
  Allyksus = params.Object<TBOAllyksus>(dm, QStringLiteral("Allyksus"));
  SetReportPeriod(params.Date(QStringLiteral("Alates"), vix::NoDate), params.Date(QStringLiteral("Kuni"), vix::NoDate));
  // A chosen Tasuliik forces grouping by pay kind whatever "Grupeeri" says. Otherwise the text
  // decides, ignoring case and outer spaces: " Tasu " counts as "tasu".
  GroupByPayType =
      params.Text(QStringLiteral("Grupeeri")).trimmed().compare(QStringLiteral("tasu"), Qt::CaseInsensitive) == 0 ||
      Tasuliik != nullptr;
  // The rows show the dimension that is not used for the groups, and this caption has to agree
  // with the key chosen in InitGroupData.
  TextColumnsCaption = GroupByPayType ? QStringLiteral("Allüksus") : QStringLiteral("Lisatasu");
  Groups.clear();
  if (GroupByPayType) {
    Groups = Tasuliik ? std::vector<INamedExBO>{Tasuliik} : AllByName<TBOLisatasuLiik>(dm);
  } else {
    Groups = Allyksus ? std::vector<INamedExBO>{Allyksus} : AllByName<TBOAllyksus>(dm);
    // The null group collects the pays that have no Allyksus. If one was chosen in the settings,
    // the filter asks for both that Allyksus and none, so the group is empty and prints no table.
    Groups.push_back(nullptr);
  }
  StartProgress(int(Groups.size()));
  const QString period = vix::lib::DateRangeToText(PeriodStart, PeriodEnd);
  for (const INamedExBO& group : Groups) {
    // Stopping is tested between tables, so a table that was begun is run to its end.
    if (Stopped()) break;
    const QString caption = RowCaption(group);
    if (Progress) Progress->SetText(caption);
    InitGroupData(group);
    // The page title carries the period; the outline entry is the bare group caption.
    RunTable(caption + u' ' + period, caption);
  }
}

void TQORPDFReportYksuseLisatasudeKoond::InitGroupData(const INamedExBO& group) {
  vix::opf::IOPF& dm = RunningDataManager("TQORPDFReportYksuseLisatasudeKoond.InitGroupData");
  const vix::opf::TGUID guid = TBOLisatasu::StaticClass().GUID();
  vix::opf::IFilterPtr filter = ExtraPayFilter(guid);  // identities: read together below, with their codes
  const vix::opf::IFilterNodePtr root = filter->GetRoot();
  const auto id = [](const vix::opf::IBaseBO& bo) { return TVariant(std::int32_t{vix::opf::IdOf(bo)}); };
  // The settings limit every group, and the group's own condition is added to them. When the group
  // is the chosen object itself, the condition is repeated without changing the result.
  if (Tasuliik) root->AddTermAND(guid, QStringLiteral("Tasuliik"), vix::opf::ftoEq, id(Tasuliik));
  if (Allyksus) root->AddTermAND(guid, QStringLiteral("Allyksus"), vix::opf::ftoEq, id(Allyksus));
  // Null is added as a group just when grouping by Allyksus, so the pay kind needs no null test
  // here. For Allyksus, null needs its own IS NULL term because an equality never matches it in a
  // query.
  if (GroupByPayType)
    root->AddTermAND(guid, QStringLiteral("Tasuliik"), vix::opf::ftoEq, id(group));
  else if (group)
    root->AddTermAND(guid, QStringLiteral("Allyksus"), vix::opf::ftoEq, id(group));
  else
    root->AddTermAND(guid, QStringLiteral("Allyksus"), vix::opf::ftoIsNULL, TVariant::Null());
  LisatasuList = vix::opf::BOListCast<TBOLisatasu>(filter->Execute());
  // The extra pays' fields and codes in two statements, not a load per object.
  if (LisatasuList && LisatasuList->GetCount() > 1) dm.LoadBOData(LisatasuList->Copy());
  // The rows are keyed by the other dimension: Allyksus within a pay kind, pay kind within an
  // Allyksus.
  if (GroupByPayType)
    GroupRows(
        LisatasuList, [](TBOLisatasu& pay) -> INamedExBO { return pay.Allyksus(); }, RowObjects, RowLisatasud);
  else
    GroupRows(
        LisatasuList, [](TBOLisatasu& pay) -> INamedExBO { return pay.Tasuliik(); }, RowObjects, RowLisatasud);
  // Loading comes before sorting, since the sort reads the names of all rows.
  LoadRowObjects();
  SortRows(RowObjects, RowLisatasud);
  if (Progress) Progress->Step();
}

// --- id 6 ---

void TQORPDFReportLepinguLisatasudeKoond::Execute(vix::rep::TQueryData& queryData) {
  TQORPDFReportLisatasudeKoondBase::Execute(queryData);
  vix::opf::IOPF& dm = RunningDataManager("TQORPDFReportLepinguLisatasudeKoond.Execute");
  Allyksus = Params().Object<TBOAllyksus>(dm, QStringLiteral("Allyksus"));
  TextColumnsCaption = QStringLiteral("Lisatasu");
  Contracts = QueryContracts();
  // Comes after the contracts are known and before the loop that asks them for their pays.
  ReadTogether();
  StartProgress(int(Contracts.size()));
  const QString period = vix::lib::DateRangeToText(PeriodStart, PeriodEnd);
  for (const IBOTooleping& contract : Contracts) {
    if (Stopped()) break;
    if (Progress) Progress->SetText(Rights().ContractFieldText(*contract, coltNimi));
    InitGroupData(contract);
    // The title without the period is kept for the outline; the pages get the period added.
    TableTitle = ContractTitle(*contract);
    RunTable(TableTitle + u' ' + period, TableTitle);
  }
}

void TQORPDFReportLepinguLisatasudeKoond::ReadTogether() {
  // Everything below works on the contracts, so nothing is read when there are none.
  if (Contracts.empty()) return;
  vix::opf::IOPF& dm = RunningDataManager("TQORPDFReportLepinguLisatasudeKoond.ReadTogether");
  // This method hands nothing back: it reads in bulk the objects that the titles and InitGroupData
  // later ask for contract by contract.
  LoadTogether(dm, Contracts);
  LoadPersonsTogether(dm, Contracts);
  // The contracts' annexes of the period (their lists read together), and those annexes'
  // extra pays month by month.
  const vix::opf::IBOList<TBOTooleping> contracts = BOListOf(Contracts);
  // The list is created for TBOToolepinguLisa, which the unchecked cast of its items below relies
  // on.
  vix::opf::IAnyBOList annexList = dm.CreateListFor(TBOToolepinguLisa::StaticClass().GUID());
  ConvertList(contracts, TBOToolepinguLisa::StaticClass().GUID(), PeriodStart, annexList, nullptr, PeriodEnd);
  std::vector<IBOToolepinguLisa> annexes;
  for (int i = 0; annexList && i < annexList->GetCount(); ++i)
    annexes.push_back(std::static_pointer_cast<TBOToolepinguLisa>(annexList->GetItem(i)));
  LoadExtraPaysTogether(annexes);
  // The kinds the rows show.
  AllByName<TBOLisatasuLiik>(dm);
}

void TQORPDFReportLepinguLisatasudeKoond::InitGroupData(const IBOTooleping& contract) {
  // The pays come from the contract itself, not from a filter as in the other report, so the
  // Allyksus setting has to be applied afterwards.
  LisatasuList = contract->GetLisatasud(PeriodStart, PeriodEnd, nullptr);
  if (Allyksus && LisatasuList) {
    // The matching pays go into a new list, leaving the one the contract returned unchanged. Pays
    // without an Allyksus drop out here, because the chosen one is not null.
    auto carrying = std::make_shared<vix::opf::TBaseBOList<TBOLisatasu>>();
    for (int i = 0; i < LisatasuList->GetCount(); ++i)
      if (const IBOLisatasu pay = LisatasuList->GetItem(i); Same(pay->Allyksus(), Allyksus)) carrying->Add(pay);
    LisatasuList = carrying;
  }
  GroupRows(
      LisatasuList, [](TBOLisatasu& pay) -> INamedExBO { return pay.Tasuliik(); }, RowObjects, RowLisatasud);
  LoadRowObjects();
  SortRows(RowObjects, RowLisatasud);
  if (Progress) Progress->Step();
}

QString TQORPDFReportLepinguLisatasudeKoond::ContractTitle(TBOTooleping& contract) const {
  const TUserRights& rights = Rights();
  QString caption = rights.ContractFieldText(contract, coltLepKood);
  // The words are added just when the user may see the field, so no label is left standing without
  // its value.
  if (rights.TootajaValjad().contains(coltLepAlates))
    caption += QStringLiteral(" kehtib alates ") + rights.ContractFieldText(contract, coltLepAlates);
  // A contract without an end date gets no "kuni" part.
  if (rights.TootajaValjad().contains(coltLepKuni) && contract.Kuni() != vix::NoDate)
    caption += QStringLiteral(" kuni ") + rights.ContractFieldText(contract, coltLepKuni);
  // Empty parts are left out so that no stray comma appears: name N and code K12 start the title
  // with "N, K12", a hidden name with "K12". Trimming removes the leading space left when the code
  // is empty but a date follows.
  QStringList parts;
  for (const QString& part : {rights.ContractFieldText(contract, coltNimi), caption.trimmed()})
    if (!part.isEmpty()) parts << part;
  QString title = parts.join(QStringLiteral(", ")) + QStringLiteral("; Lisatasud");
  if (Allyksus) title += QStringLiteral(" allüksuses \"") + Allyksus->Name() + u'"';
  return title;
}

}  // namespace qor
