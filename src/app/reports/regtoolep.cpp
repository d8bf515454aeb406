/*
 * Prints a table of employment contracts, one row per contract and one column per chosen field.
 * Execute fixes the period, fields and order first, then queries, sorts and filters the contracts
 * into Contracts, and only then runs the pages. The page run calls back into this class:
 * InitColumnData turns a column's contracts into Texts while measuring it, and DrawPage prints
 * those texts and frees them after the last row. Fields, Contracts and Texts share their indexes
 * (Texts[field][row]), so none of them may change once the pages run.
 */
#include "reports/regtoolep.h"

#include <algorithm>

#include "lib/exception.h"
#include "lib/timefmt.h"
#include "model/boisik.h"
#include "model/strconstee.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "opf/progress.h"
#include "pdf/page.h"
#include "rep/querydata.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/userrights.h"

namespace qor {

using namespace vix::pdf;
using vix::rep::TPageInfo;

namespace {

// Text order as the database compares its keys; an unset date (NoDate) first, as NULL
// sorts first.
int Compare(const QString& a, const QString& b) { return a.compare(b); }
// Equality is tested first, so two unset dates tie and the caller's next key decides.
int Compare(vix::TIntDate a, vix::TIntDate b) {
  if (a == b) return 0;
  if (a == vix::NoDate) return -1;
  if (b == vix::NoDate) return 1;
  return a < b ? -1 : 1;
}

}  // namespace

void TPDFReportKehtivadToolepingud::Execute(vix::rep::TQueryData& queryData) {
  const TReportParamReader params = Params();
  // 1. The period.
  TQORPDFReport::Execute(queryData);
  // The period has to stand before the filter, Included and the title read it; a date the
  // parameters lack comes in as NoDate.
  SetReportPeriod(params.Date(QStringLiteral("Alates"), vix::NoDate), params.Date(QStringLiteral("Kuni"), vix::NoDate));
  vix::opf::IOPF& dm = RunningDataManager("TPDFReportKehtivadToolepingud.Execute");
  // 2. The printed fields the role shows, in the given order.
  const TToolepinguAndmevaljad shown = Rights().TootajaValjad();
  // A field named twice is kept at its first place only, and one the role may not see is dropped:
  // A, B, A with B hidden leaves just A.
  Fields.clear();
  for (TToolepinguAndmevali field : ParseContractColumns(params.Text(QStringLiteral("TLepVeerud"))))
    if (shown.contains(field) && std::find(Fields.begin(), Fields.end(), field) == Fields.end())
      Fields.push_back(field);
  // Depends on Fields being final: two fields with row numbers on make three columns, without them
  // two.
  SetColumnCount(FirstFieldColumn() + std::int32_t(Fields.size()));
  // 3. The order.
  OrderBy = std::max(params.Int(QStringLiteral("OrderBy"), 1), 1);
  // 4. The contracts overlapping the period, with their persons.
  const vix::opf::TGUID guid = TBOTooleping::StaticClass().GUID();
  vix::opf::IFilterPtr filter = dm.CreateFilterFor(guid);
  filter->SetIDsOnly(false);
  filter->GetRoot()->AddAND(filter->GetRoot()->NewRangeOverlap(guid, QStringLiteral("Alates"), QStringLiteral("Kuni"),
                                                               PeriodStart, PeriodEnd));
  const auto found = vix::opf::BOListCast<TBOTooleping>(filter->Execute());
  std::vector<IBOTooleping> contracts;
  for (int i = 0; found && i < found->GetCount(); ++i) contracts.push_back(found->GetItem(i));
  // Contracts and persons are loaded before the sort, because the comparison reads fields of both.
  LoadTogether(dm, contracts);
  LoadPersonsTogether(dm, contracts);
  OrderContracts(contracts);
  // 5. The progress.
  if (Progress) {
    // One step here, one per contract, one before the pages and two per column (measured, then
    // finished): 3 contracts and 4 columns give 3 + 8 + 2 = 13.
    Progress->SetStepCount(int(contracts.size()) + ColumnCount() * 2 + 2);
    Progress->Step();
    Progress->SetText(QStringLiteral("Töölepingute kontroll..."));
  }
  // 6. The contracts the ticked choices hold for, their annexes read together.
  std::vector<int> choices;
  for (int n = 0; n <= 3; ++n)
    if (params.HasDigit(QStringLiteral("Kaasa"), n)) choices.push_back(n);
  // Only Included looks at the annexes, and without a ticked choice it refuses every contract, so
  // the read is spared then.
  if (!choices.empty()) LoadContractsTogether(contracts);
  Contracts.clear();
  for (const IBOTooleping& contract : contracts) {
    // Cancelling leaves before RunPages, so a partly filled Contracts is never printed.
    if (Cancelled()) return;
    if (Included(*contract, choices, PeriodStart, PeriodEnd)) Contracts.push_back(contract);
    if (Progress) Progress->Step();
  }
  // 7. The pages.
  RowCount = std::int32_t(Contracts.size());
  if (Contracts.empty()) return;
  // Gives each field its empty text list; InitColumnData indexes into Texts and relies on it being
  // there.
  Texts.assign(Fields.size(), {});
  if (Progress) {
    Progress->Step();
    Progress->SetText(QStringLiteral("Veergude väljastamine..."));
  }
  RunPages([this](TPageInfo& page) { DrawPage(page); });
}

// The choices are joined by OR, so one that holds is enough. A contract whose only annex lies
// outside the period passes for 1 and for 2; one without annexes passes for 0 and also for 2,
// since nothing overlaps.
bool TPDFReportKehtivadToolepingud::Included(TBOTooleping& contract, const std::vector<int>& choices,
                                             vix::TIntDate start, vix::TIntDate end) {
  if (choices.empty()) return false;
  const auto annexes = contract.GetLisad();
  const int count = annexes ? annexes->GetCount() : 0;
  bool overlaps = false;
  for (int i = 0; i < count && !overlaps; ++i) overlaps = annexes->GetItem(i)->OverlapsRange(start, end);
  for (int choice : choices) {
    if ((choice == 0 && count == 0) || (choice == 1 && count > 0) || (choice == 2 && !overlaps) ||
        (choice == 3 && overlaps))
      return true;
  }
  return false;
}

// Applies the chosen key first and falls through to the person's names and code while the keys
// tie. Values of OrderBy without a case, such as 1, start directly with the names.
void TPDFReportKehtivadToolepingud::OrderContracts(std::vector<IBOTooleping>& contracts) const {
  const int orderBy = OrderBy;
  const auto compare = [orderBy](const IBOTooleping& a, const IBOTooleping& b) {
    const IBOIsik pa = a->Isik(), pb = b->Isik();
    // A contract without a person compares as if its person fields were empty strings.
    const auto person = [](const IBOIsik& p, auto field) { return p ? ((*p).*field)() : QString(); };
    int order = 0;
    switch (orderBy) {
      case 2:
        order = Compare(person(pa, &TBOIsik::Kood), person(pb, &TBOIsik::Kood));
        break;
      case 3:
        order = Compare(a->Kood(), b->Kood());
        break;
      case 4:
        order = Compare(a->Alates(), b->Alates());
        break;
      case 5:
        // An unset end date sorts first here, so open-ended contracts stand before those that end.
        order = Compare(a->Kuni(), b->Kuni());
        if (order == 0) order = Compare(a->Alates(), b->Alates());
        break;
      default:
        break;
    }
    if (order == 0) order = Compare(person(pa, &TBOIsik::Perenimi), person(pb, &TBOIsik::Perenimi));
    if (order == 0) order = Compare(person(pa, &TBOIsik::Eesnimi), person(pb, &TBOIsik::Eesnimi));
    if (order == 0) order = Compare(person(pa, &TBOIsik::Isikukood), person(pb, &TBOIsik::Isikukood));
    // The ID settles full ties, so the same contracts come out in the same order whatever order
    // the query returned.
    return order != 0 ? order < 0 : a->GetID() < b->GetID();
  };
  std::stable_sort(contracts.begin(), contracts.end(), compare);
}

// Fills the column's texts and measures them in one pass, so DrawPage needs no second role check
// or formatting.
int TPDFReportKehtivadToolepingud::InitColumnData(std::int32_t column, TPageInfo&) {
  if (Progress) Progress->Step();
  if (RowNumbers && column == 0) return RowNumberColumn(rowNumbers_);
  const std::size_t index = std::size_t(column - FirstFieldColumn());
  if (index >= Fields.size()) return 0;
  const TToolepinguAndmevali field = Fields[index];
  int widest = Font->TextWidth(strToolepinguAndmevali[field].toString(), FontSize);
  std::vector<QString>& texts = Texts[index];
  texts.clear();
  texts.reserve(Contracts.size());
  for (const IBOTooleping& contract : Contracts) {
    texts.push_back(Rights().ContractFieldText(*contract, field));
    widest = std::max(widest, Font->TextWidth(texts.back(), FontSize));
  }
  return widest + 3;
}

void TPDFReportKehtivadToolepingud::InitPageBands(TPageInfo& page) {
  TQORPDFReport::InitPageBands(page);
  // The first row band has room for the title line as well as the captions: with a caption size of
  // 10 the header is 24 points high there and 12 on later bands.
  page.SetHeaderHeight(page.RowBand == 0 ? 2 * CaptionFontSize + 4 : CaptionFontSize + 2);
}

void TPDFReportKehtivadToolepingud::DrawPage(TPageInfo& page) {
  TPDFPageObject& p = *page.Page;
  if (p.InTextMode()) p.EndText();
  // The title, the captions and their frame.
  p.BeginText();
  // The title appears once, on the page that is first both down and across.
  if (page.RowBand == 0 && page.ColBand == 0) {
    p.SetFont(CaptionFont, CaptionFontSize);
    p.TextOut(QStringLiteral("Kehtivad töölepingud ") + vix::lib::DateRangeToText(PeriodStart, PeriodEnd),
              page.Header.Left, page.Header.Top - CaptionFontSize, haLeft, vaBaseline);
  }
  p.SetFont(Font, FontSize);
  // Starts past the row-number column, which has no entry in Fields and so no caption.
  for (std::int32_t column = std::max(page.FirstCol, FirstFieldColumn()); column <= page.LastCol; ++column) {
    const TToolepinguAndmevali field = Fields[std::size_t(column - FirstFieldColumn())];
    p.TextOut(strToolepinguAndmevali[field].toString(), Columns[std::size_t(column)].Left, page.Table.Top + 1, haLeft,
              vaBaseline);
  }
  // PDF allows no path drawing inside a text object, so the text is closed before the frame.
  p.EndText();
  const int left = Columns[std::size_t(page.FirstCol)].Left;
  const auto& last = Columns[std::size_t(page.LastCol)];
  // The frame sits on the table's top edge, one row high, and spans just this page's columns.
  p.Rectangle(left, page.Table.Top, last.Left + last.Width - left, RowHeight);
  p.PaintPath(ppStroke, frNonZero);
  // The grid, the row numbers and the texts.
  DrawGrid(page);
  for (std::int32_t column = page.FirstCol; column <= page.LastCol; ++column) {
    if (RowNumbers && column == 0)
      DrawRowNumbers(page, rowNumbers_);
    else
      DrawColumnTexts(page, column, 0, Texts[std::size_t(column - FirstFieldColumn())]);
  }
  if (p.InTextMode()) p.EndText();
  // After the page of the last row the page's columns are done.
  if (page.LastRow == RowCount - 1) {
    // These columns have no rows left to print, so their texts are given back; a page drawn later
    // must not need them.
    for (std::int32_t column = page.FirstCol; column <= page.LastCol; ++column) {
      if (column >= FirstFieldColumn()) {
        std::vector<QString>& texts = Texts[std::size_t(column - FirstFieldColumn())];
        texts.clear();
        texts.shrink_to_fit();
      }
      if (Progress) Progress->Step();
    }
  }
}

}  // namespace qor
