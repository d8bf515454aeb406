#include "rep/pdfreport.h"

#include "opf/bo.h"
#include "opf/boclass.h"
#include "opf/bolist.h"
#include "opf/dm.h"
#include "opf/progress.h"
#include "pdf/page.h"
#include "rep/paramwindow.h"
#include "rep/querydata.h"
#include "rep/reportbo.h"

namespace vix::rep {

using vix::pdf::TPDFRect;

namespace {

int Pt(std::int32_t mm) { return int(vix::pdf::RoundEven(vix::pdf::MMToPoints(mm))); }

TPDFRect PtRect(const TPageSides& mm) { return {Pt(mm[psLeft]), Pt(mm[psTop]), Pt(mm[psRight]), Pt(mm[psBottom])}; }

// The "UserName" property of the data manager's current user; empty without a user.
QString CurrentUserName(vix::opf::IOPF* dataManager) {
  if (!dataManager) return {};
  const vix::opf::IBaseBO user = dataManager->GetCurrentUser();
  if (!user) return {};
  const vix::opf::TPropInfo* prop = user->GetBOClass().FindProperty(QStringLiteral("UserName"));
  return prop && prop->Get ? prop->Get(*user).ToString() : QString();
}

}  // namespace

TPDFReport::TPDFReport(std::shared_ptr<TBOReport> definition) : Definition(std::move(definition)) {
  SetPaperSize(4);
  SetPageOrientation(vix::pdf::poPortrait);
}

TPDFReport::~TPDFReport() { ClearPages(); }

void TPDFReport::SetClock(std::function<QDateTime()> clock) {
  clock_ = clock;
  TPDFDocument::SetClock(std::move(clock));
}

QDateTime TPDFReport::now() const { return clock_ ? clock_() : QDateTime::currentDateTime(); }

const IReportParamWindow* TPDFReport::Window() const {
  if (!QueryData || !QueryData->ParamWindow || !QueryData->ParamWindow->IsPDFWindow()) return nullptr;
  return QueryData->ParamWindow;
}

bool TPDFReport::Cancelled() const { return Progress && Progress->IsCancelled(); }

void TPDFReport::Execute(TQueryData& queryData) {
  Progress = queryData.Progress;
  const vix::opf::TVariant rowNumbers = Definition->ParamValue(QStringLiteral("Reanumbrid"));
  RowNumbers = !rowNumbers.IsEmptyOrNull() && rowNumbers.ToBool();
  const vix::opf::TVariant timestamp = Definition->ParamValue(QStringLiteral("PrintTimestamp"));
  PrintTimestamp = timestamp.IsEmptyOrNull() || timestamp.ToBool();
  QueryData = &queryData;
  if (queryData.Rows) RowCount = queryData.Rows->GetCount();

  if (const IReportParamWindow* window = Window()) {
    PeriodStart = window->PeriodStart();
    PeriodEnd = window->PeriodEnd();
    EnlargeWidth = window->GrowPageWidth();
    EnlargeHeight = window->GrowPageHeight();
    Font = TrueTypeFont(window->FontName(), 0);
    FontSize = window->FontSize();
    SetPageMode(std::uint8_t(window->PageMode()));
    SetPageLayout(std::uint8_t(window->PageLayout()));
    SetPageOrientation(vix::pdf::TPageOrientation(window->PageOrientation()));
    SetPaperSize(window->PageSize());
    NonPrintable = PtRect(window->NonPrintable());
    Margins = PtRect(window->Margins());
  } else {
    Margins = NonPrintable = TPDFRect{};
    Font = TrueTypeFont(QStringLiteral("Arial"), 0);
    FontSize = 8;
    SetPaperSize(4);
  }
  RowHeight = FontSize + 1;

  const auto& info = DocumentInfo();
  info->SetProducer(QStringLiteral("Plenno"));
  info->SetAuthor(CurrentUserName(queryData.DataManager));
  info->SetTitle(Definition->Name());
  info->Keywords().prepend(Definition->Name());
}

void TPDFReport::SaveToFile(const QString& fileName) { TPDFDocument::SaveToFile(fileName); }

int TPDFReport::PageCount() const { return TPDFDocument::Pages()->Count(); }

TPageInfo& TPDFReport::GetPage(std::int32_t colBand, std::int32_t rowBand) {
  if (Pages.size() <= size_t(colBand)) Pages.resize(size_t(colBand) + 1);
  TPageArray& band = Pages[size_t(colBand)];
  if (band.size() <= size_t(rowBand)) band.resize(size_t(rowBand) + 1);
  std::unique_ptr<TPageInfo>& cell = band[size_t(rowBand)];
  if (!cell) {
    cell = std::make_unique<TPageInfo>();
    cell->ColBand = colBand;
    cell->RowBand = rowBand;
    InitPage(*cell);
  }
  return *cell;
}

void TPDFReport::InitPage(TPageInfo& page) {
  page.AttachPage(TPDFDocument::Pages()->AddPage());
  const int width = page.Page->Width(), height = page.Page->Height();
  page.FirstCol = 0;
  page.FirstRow = 0;
  page.LastCol = ColumnCount() - 1;
  page.LastRow = RowCount - 1;
  page.Table = TPDFRect{0, height, width, 0};
  page.Header.Left = page.Footer.Left = 0;
  page.Header.Right = page.Footer.Right = width;
  InitPageBands(page);

  const IReportParamWindow* window = Window();
  if (window) {
    const int headerHeight = page.HeaderHeight(), footerHeight = page.FooterHeight();
    page.Header.Top = height - TopEdge();
    page.Footer.Bottom = BottomEdge();
    page.SetHeaderHeight(headerHeight);
    page.SetFooterHeight(footerHeight);
    page.SetLeft(LeftEdge());
    page.SetRight(width - RightEdge());
  }
  const bool noMarginsInside = window && window->NoMarginsInside();
  const size_t c = size_t(page.ColBand), r = size_t(page.RowBand);
  if (c > 0 && r < Pages[c - 1].size() && Pages[c - 1][r]) {
    const TPageInfo& left = *Pages[c - 1][r];
    page.FirstCol = left.LastCol + 1;
    page.FirstRow = left.FirstRow;
    page.LastRow = left.LastRow;
    if (EnlargeHeight) page.Page->SetHeight(left.Page->Height());
    page.Header = left.Header;
    page.Footer = left.Footer;
    page.Table = left.Table;
    if (noMarginsInside) page.SetLeft(NonPrintable.Left);
  }
  if (r > 0 && r - 1 < Pages[c].size() && Pages[c][r - 1]) {
    const TPageInfo& above = *Pages[c][r - 1];
    page.FirstCol = above.FirstCol;
    page.LastCol = above.LastCol;
    page.FirstRow = above.LastRow + 1;
    if (EnlargeWidth) page.Page->SetWidth(above.Page->Width());
    page.SetLeft(above.Table.Left);
    page.SetRight(above.Table.Right);
    if (noMarginsInside) page.SetTopEdge(NonPrintable.Top);
  }
  if (window) page.Page->SetMargins(NonPrintable);
}

void TPDFReport::SetColumnCount(std::int32_t count) {
  columnCount_ = std::max<std::int32_t>(count, 0);
  Columns.assign(size_t(columnCount_), TColumnPos{});
  if (!Columns.empty()) Columns[0].Left = LeftEdge();
}

void TPDFReport::ClearPages() { Pages.clear(); }

QString TPDFReport::FilterName() const {
  if (!QueryData || !QueryData->ParamWindow) return {};
  return QueryData->ParamWindow->FilterName();
}

void TPDFReport::InitPageBands(TPageInfo& page) {
  page.SetHeaderHeight(0);
  page.SetFooterHeight(8);
}

void TPDFReport::GetSubreportDimensions(int, TTableLayout& layout) {
  layout.RowHeight = RowHeight;
  layout.Spacing = 15;
  layout.Bands.Top = layout.Bands.Bottom = 0;
  layout.Width = layout.Height = layout.RowCount = 0;
}

int TPDFReport::RowNumberColumn(TColumnSetup& setup) {
  setup.Align = 2;
  setup.Cells.assign(size_t(std::max(RowCount, 0)), TCellData{});
  int widest = 0;
  for (std::int32_t k = 0; k < RowCount; ++k) {
    TCellData& cell = setup.Cells[size_t(k)];
    cell.Text = QString::number(k + 1);
    cell.Width = Font->TextWidth(cell.Text, FontSize);
    widest = std::max(widest, cell.Width);
  }
  return widest + 3;
}

}  // namespace vix::rep
