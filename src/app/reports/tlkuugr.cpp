#include "reports/tlkuugr.h"

#include <algorithm>
#include <cmath>

#include "lib/formatdatetime.h"
#include "lib/months.h"
#include "lib/timefmt.h"
#include "model/bocalcvar.h"
#include "model/boisik.h"
#include "model/bokalender.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "opf/progress.h"
#include "pdf/outline.h"
#include "pdf/page.h"
#include "rep/paramwindow.h"
#include "rep/querydata.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/graafikugaobjekt.h"
#include "schedule/userrights.h"

namespace qor {

using namespace vix::pdf;
using vix::TIntDate;
using vix::rep::TPageInfo;

namespace {

constexpr TColor kBlack = 0, kWhite = 0xFFFFFF, kWeekend = 0x8C8CFF;

// Minutes since day 0 of a moment, and back.
std::int64_t MinutesOf(vix::TDateTime t) { return std::llround(t * 1440.0); }
vix::TDateTime MomentOf(std::int64_t minutes) { return double(minutes) / 1440.0; }

std::int64_t ItemStart(TBOGraafikuItem& item) {
  return std::int64_t(item.Kuupaev()) * 1440 + item.AlgMinutVahetusest();
}

// Appends "h:nn" of a moment's time of day.
int PutTime(char16_t* text, vix::TDateTime t) {
  const int m = int(((MinutesOf(t) % 1440) + 1440) % 1440), h = m / 60, n = m % 60;
  int k = 0;
  if (h >= 10) text[k++] = char16_t(u'0' + h / 10);
  text[k++] = char16_t(u'0' + h % 10);
  text[k++] = u':';
  text[k++] = char16_t(u'0' + n / 10);
  text[k++] = char16_t(u'0' + n % 10);
  return k;
}

// "h:nn .. h:nn" of a row's start and end (written by hand: every row of a table has one).
QString TimeRangeText(vix::TDateTime start, vix::TDateTime end) {
  char16_t text[14];
  int k = PutTime(text, start);
  for (char16_t c : {u' ', u'.', u'.', u' '}) text[k++] = c;
  k += PutTime(text + k, end);
  return QString(reinterpret_cast<const QChar*>(text), k);
}

bool SameKind(TBOGraafikuItem& a, TBOGraafikuItem& b) {
  return a.Tooliik.Raw() == b.Tooliik.Raw() && a.Allyksus.Raw() == b.Allyksus.Raw() &&
         a.Tasuliik.Raw() == b.Tasuliik.Raw();
}

std::int32_t Total(const ITootunnid& hours) { return hours ? hours->GetKokku() : 0; }

}  // namespace

void TPDFReportLepinguKuuGraafik::Execute(vix::rep::TQueryData& queryData) {
  // 1.
  TQORPDFReport::Execute(queryData);
  const TReportParamReader params = Params();
  // 2.
  Plan = queryData.ParamWindow ? std::dynamic_pointer_cast<TBOSnapshotName>(queryData.ParamWindow->GetSnapshotName())
                               : nullptr;
  if (Plan) DocumentInfo()->Keywords().append(Plan->Name());
  // 3., 4.
  CaptionFontSize = 10;
  ShiftsOnly = params.IsTrue(QStringLiteral("AinultVahetus"));
  ShiftDay = params.IsTrue(QStringLiteral("VahPaeval"));
  // 5.
  SumVars = ParseCalcVarList(params.Text(QStringLiteral("Summad")));
  // 6.
  Title = params.Text(QStringLiteral("Pealkiri"));
  if (Plan && Plan->GetID() != ReservedPlanName2Id)
    Title = Title.isEmpty() ? Plan->Name() : Title + QStringLiteral(" (") + Plan->Name() + u')';
  // 7., 8. The day columns in the order the list gives them.
  HoursColumn = PlanDiffColumn = NormDiffColumn = SubunitColumn = PayTypeColumn = 0;
  ColumnTitles = {QString(), QString(), QStringLiteral("Kellaaeg"), QStringLiteral("Tegevus")};
  std::uint16_t* const columns[] = {&SubunitColumn, &PayTypeColumn, &HoursColumn, &PlanDiffColumn, &NormDiffColumn};
  const char16_t* const captions[] = {u"Allüksus", u"Tasuliik", u"Töö h", u"ΔPlaan", u"ΔNorm"};
  for (int n : params.IntList(QStringLiteral("PaevaVeerud"))) {
    if (n < 1 || n > 5 || *columns[n - 1] != 0) continue;
    *columns[n - 1] = std::uint16_t(ColumnTitles.size());
    ColumnTitles << QString::fromUtf16(captions[n - 1]);
  }
  // 9.
  EmployeeFields = TToolepinguAndmevaljad{coltEesnimi, coltPerenimi};
  for (TToolepinguAndmevali field : ParseContractColumns(params.Text(QStringLiteral("TootajaVeerud"))))
    if (Rights().TootajaValjad().contains(field)) EmployeeFields.insert(field);
  // 10.
  int widest = 0;
  for (const IBOCalcVariable& variable : SumVars)
    widest = std::max(widest, Font->TextWidth(variable->Name(), FontSize));
  SumCaptionEdge = widest + LeftEdge() + 14;
  MonthText =
      PeriodStart == vix::NoDate ? QString() : vix::lib::FormatIntDate(QStringLiteral("mmmm yyyy"), PeriodStart);
  // 11. The contracts with an annex valid in the period; their months read together.
  if (Progress) Progress->SetText(QStringLiteral("Töölepingute nimekirja koostamine"));
  Contracts.clear();
  std::vector<IBOTooleping> rows;
  for (int i = 0; queryData.Rows && i < queryData.Rows->GetCount(); ++i)
    if (auto contract = std::dynamic_pointer_cast<TBOTooleping>(queryData.Rows->GetItem(i))) rows.push_back(contract);
  if (PeriodStart == vix::NoDate || PeriodEnd == vix::NoDate) rows.clear();
  // The contracts, their annex lists and persons each in one statement, not one per row.
  if (QueryData && QueryData->DataManager) LoadTogether(*QueryData->DataManager, rows);
  LoadContractsTogether(rows);
  std::vector<IBOToolepinguLisa> annexes;
  for (const IBOTooleping& contract : rows) {
    bool valid = false;
    contract->ForEachLisa(PeriodStart, PeriodEnd, [&](const IBOToolepinguLisa& annex, TIntDate, TIntDate) {
      valid = true;
      annexes.push_back(annex);
    });
    if (valid) Contracts.push_back(contract);
  }
  if (!annexes.empty()) {
    // The live months, the current plan's (the plan figures) and the chosen plan's, with the
    // registers their items use and the fixed norms read once for all of them.
    std::vector<IBOSnapshotName> plans{nullptr};
    if (QueryData && QueryData->DataManager)
      plans.push_back(vix::opf::GetBOOf<TBOSnapshotName>(*QueryData->DataManager, StatePlanId));
    if (Plan && Plan->GetID() != ReservedPlanName2Id && Plan->GetID() != StatePlanId) plans.push_back(Plan);
    TBOToolepinguLisa::LoadMonthsOfPlansTogether(annexes, PeriodMonths(), plans, false);
  }
  // 12.
  if (Progress) {
    Progress->SetStepCount(2 * int(Contracts.size()) + 2);
    Progress->Step();
    Progress->SetText(QStringLiteral("Aruande koostamine"));
  }
  // 13.
  RunTables(int(Contracts.size()), true, [this](int table, TPageInfo& page) { DrawTablePage(table, page); });
}

TPDFReportLepinguKuuGraafik::TTooInfoArray TPDFReportLepinguKuuGraafik::ShiftSegments(TBOGraafikuItem& item) {
  if (!ShiftsOnly) return ActivitySegments(item);
  const std::int64_t start = ItemStart(item);
  return {TTooInfo{MomentOf(start), MomentOf(start + item.Kestus()),
                   std::static_pointer_cast<TBOGraafikuItem>(item.SharedThis()), 0, 0}};
}

TPDFReportLepinguKuuGraafik::TTooInfoArray TPDFReportLepinguKuuGraafik::ActivitySegments(TBOGraafikuItem& item) {
  TTooInfoArray segments;
  AppendActivitySegments(item, segments);
  return segments;
}

void TPDFReportLepinguKuuGraafik::AppendActivitySegments(TBOGraafikuItem& item, TTooInfoArray& segments) {
  const IBOGraafikuItem self = std::static_pointer_cast<TBOGraafikuItem>(item.SharedThis());
  const std::int64_t start = ItemStart(item), end = start + item.Kestus();
  std::vector<std::pair<std::int64_t, TBOGraafikuItem*>> children;
  if (const vix::opf::IAnyBOList list = item.ChildList())
    for (const vix::opf::IBaseBO& child : list->Items()) {
      auto* activity = static_cast<TBOGraafikuItem*>(child.get());
      children.emplace_back(ItemStart(*activity), activity);
    }
  std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::int64_t at = start;
  for (const auto& [childStart, child] : children) {
    if (childStart > at) segments.push_back({MomentOf(at), MomentOf(childStart), self, 0, 0});
    AppendActivitySegments(*child, segments);
    at = std::max(at, childStart + child->Kestus());
  }
  if (at < end) segments.push_back({MomentOf(at), MomentOf(end), self, 0, 0});
}

void TPDFReportLepinguKuuGraafik::BuildDays(TBOTooleping& contract) {
  // 1.
  Days.assign(std::size_t(PeriodEnd - PeriodStart + 2), TKuupaevaInfo{});
  object_ = contract.GetGraafikugaObjekt(Plan, PeriodStart, PeriodEnd);
  const vix::opf::IBOList<TBOGraafikuItem> list =
      object_ ? object_->GetGraafik(PeriodStart, PeriodEnd, nullptr) : nullptr;
  std::vector<IBOGraafikuItem> shifts;
  for (int i = 0; list && i < list->GetCount(); ++i) shifts.push_back(list->GetItem(i));
  std::stable_sort(shifts.begin(), shifts.end(),
                   [](const IBOGraafikuItem& a, const IBOGraafikuItem& b) { return ItemStart(*a) < ItemStart(*b); });
  // 2., 3. (The dates' worked hours are asked after the rows, date after date: the
  // computation then finds the contract's month at hand.)
  std::vector<bool> hours(Days.size());
  for (std::size_t s = 0; s < shifts.size(); ++s) {
    TBOGraafikuItem& shift = *shifts[s];
    const TIntDate date = shift.Kuupaev();
    if (date < PeriodStart || date > PeriodEnd) continue;
    const std::size_t d = std::size_t(date - PeriodStart);
    hours[d] = true;
    TTooInfoArray segments;
    for (TTooInfo& segment : ShiftSegments(shift)) {
      segment.Shift = std::int32_t(s);
      if (!segments.empty() && MinutesOf(segments.back().End) == MinutesOf(segment.Start) &&
          SameKind(*segments.back().Item, *segment.Item))
        segments.back().End = segment.End;
      else
        segments.push_back(segment);
    }
    const std::int64_t midnight = std::int64_t(date + 1) * 1440;
    for (TTooInfo& segment : segments) {
      // Without ShiftDay what starts after the shift's midnight stands on the next date,
      // beside what that date holds already.
      const bool next = !ShiftDay && MinutesOf(segment.Start) >= midnight;
      segment.Day = std::int32_t(d + (next ? 1 : 0));
      Days[std::size_t(segment.Day)].Items.push_back(segment);
    }
  }
  for (std::size_t d = 0; d < Days.size(); ++d)
    if (hours[d]) Days[d].Hours = object_->GetTootunnid(PeriodStart + TIntDate(d), PeriodStart + TIntDate(d), nullptr);
  if (!ShiftDay)
    for (TKuupaevaInfo& day : Days)
      std::stable_sort(day.Items.begin(), day.Items.end(),
                       [](const TTooInfo& a, const TTooInfo& b) { return MinutesOf(a.Start) < MinutesOf(b.Start); });
  // 4.
  if (!Days.empty() && Days.back().Items.empty()) Days.pop_back();
  if (Progress) Progress->Step();
}

void TPDFReportLepinguKuuGraafik::GetSubreportDimensions(int table, vix::rep::TTableLayout& layout) {
  // 1.
  TQORPDFReport::GetSubreportDimensions(table, layout);
  BuildDays(*Contracts[std::size_t(table)]);
  WorkOutFigures(*Contracts[std::size_t(table)]);
  // 2., 3.
  Rows.clear();
  std::int32_t row = 0;
  for (std::size_t d = 0; d < Days.size(); ++d) {
    TKuupaevaInfo& day = Days[d];
    day.RowCount = std::max<std::int32_t>(1, std::int32_t(day.Items.size()));
    day.FirstRow = row;
    day.LastRow = row + day.RowCount - 1;
    row += day.RowCount;
    // The dates' captions are the same for every contract: made once.
    if (d >= dateTexts_.size()) {
      const QString text = vix::lib::FormatIntDate(QStringLiteral("ddd d"), PeriodStart + TIntDate(d));
      dateTexts_.push_back({text, Font->TextWidth(text, FontSize)});
    }
    day.DateText = dateTexts_[d].Text;
    day.DateTextWidth = dateTexts_[d].Width;
    if (day.Items.empty())
      Rows.push_back({0, 0, nullptr, std::int32_t(d), -1});
    else
      Rows.insert(Rows.end(), day.Items.begin(), day.Items.end());
    day.Items.clear();
  }
  // 4.
  Runs.clear();
  for (std::size_t r = 0; r < Rows.size();) {
    std::size_t e = r + 1;
    while (e < Rows.size() && Rows[r].Shift >= 0 && Rows[e].Shift == Rows[r].Shift) ++e;
    if (Rows[r].Shift >= 0) Runs.push_back({std::int32_t(r), std::int32_t(e - 1)});
    r = e;
  }
  // The columns' widths, measured in the report font.
  const auto width = [&](const QString& text) { return Font->TextWidth(text, FontSize); };
  widths_.assign(std::size_t(ColumnTitles.size()), 0);
  widths_[0] = FontSize + 4;
  for (const TKuupaevaInfo& day : Days) widths_[1] = std::max(widths_[1], day.DateTextWidth);
  widths_[1] += 3;
  widths_[2] = width(QStringLiteral("00:00 .. 00:00")) + 2;
  // The work-type column as wide as its caption too, which would otherwise run into the
  // next column.
  widths_[3] = std::max(width(QStringLiteral("Tööliik")), width(ColumnTitles[3]));
  for (std::size_t c = 4; c < widths_.size(); ++c) {
    if (c == HoursColumn)
      widths_[c] = width(QStringLiteral("00:00"));
    else if (c == PlanDiffColumn || c == NormDiffColumn)
      widths_[c] = width(QStringLiteral("-00:00"));
    else
      widths_[c] = ColumnTitles[qsizetype(c)].isEmpty() ? 3 : width(ColumnTitles[qsizetype(c)]);
  }
  // Each name measured once: the rows share a few work types, subunits and pay types.
  std::vector<std::pair<const vix::opf::TBaseBO*, int>> measured;
  const auto widen = [&](std::size_t column, const auto& named) {
    if (!named) return;
    auto it = std::find_if(measured.begin(), measured.end(), [&](const auto& m) { return m.first == named.get(); });
    if (it == measured.end()) it = measured.insert(measured.end(), {named.get(), width(named->Name())});
    widths_[column] = std::max(widths_[column], it->second);
  };
  for (const TTooInfo& r : Rows) {
    if (!r.Item) continue;
    widen(3, r.Item->Tooliik());
    if (SubunitColumn) widen(SubunitColumn, r.Item->Allyksus());
    if (PayTypeColumn) widen(PayTypeColumn, r.Item->Tasuliik());
  }
  for (std::size_t c = 3; c < widths_.size(); ++c) widths_[c] += 5;
  // 5. The table as wide as its columns, so that columns beyond the page continue on a
  // further column band.
  layout.RowCount = std::int32_t(Rows.size());
  layout.ColCount = std::int32_t(ColumnTitles.size());
  layout.Bands.Top = CaptionFontSize * (Title.isEmpty() ? 1 : 2) + FontSize + 4;
  layout.Bands.Bottom = std::int32_t(SumVars.size()) * FontSize + 3;
  layout.Width = 0;
  for (int w : widths_) layout.Width += w;
  layout.Height = RowHeight * layout.RowCount;
}

void TPDFReportLepinguKuuGraafik::WorkOutFigures(TBOTooleping& contract) {
  figures_.assign(Days.size(), TDayFigures{});
  for (std::size_t d = 0; d < Days.size(); ++d) {
    const TIntDate date = PeriodStart + TIntDate(d);
    TDayFigures& f = figures_[d];
    f.Worked = Total(Days[d].Hours);
    if (PlanDiffColumn) f.Planned = Total(contract.GetPlaneeritudTunnid(date, date, nullptr));
    if (NormDiffColumn)
      if (const INormtunnid norm = object_ ? object_->GetNormtooaeg(date, date) : nullptr)
        f.Norm = norm->GetNormtunnid();
  }
  sumTexts_.clear();
  if (object_)
    for (const IBOCalcVariable& variable : SumVars)
      sumTexts_ << SnapshotCalcVarText(variable, *object_, PeriodStart, PeriodEnd);
}

int TPDFReportLepinguKuuGraafik::InitColumnData(std::int32_t column, TPageInfo&) {
  return column >= 0 && std::size_t(column) < widths_.size() ? widths_[std::size_t(column)] : 0;
}

void TPDFReportLepinguKuuGraafik::DrawTablePage(int table, TPageInfo& page) {
  TBOTooleping& contract = *Contracts[std::size_t(table)];
  TPDFPageObject& p = *page.Page;
  if (p.InTextMode()) p.EndText();
  const auto left = [&](std::int32_t c) { return Columns[std::size_t(c)].Left; };
  const auto right = [&](std::int32_t c) { return Columns[std::size_t(c)].Left + Columns[std::size_t(c)].Width; };
  const auto shown = [&](std::int32_t c) { return c > 0 && c >= page.FirstCol && c <= page.LastCol; };
  const auto rowTop = [&](std::int32_t row) { return page.Table.Top - (row - page.FirstRow) * RowHeight; };
  const TUserRights& rights = Rights();
  // 1. The contract's caption on the page of its first row.
  if (page.FirstRow == 0 && page.RowBand == 0) {
    QStringList names;
    if (const IBOIsik person = contract.Isik())
      for (TToolepinguAndmevali field : {coltEesnimi, coltPerenimi})
        if (const QString name = rights.PersonFieldText(*person, field); !name.isEmpty()) names << name;
    const QString fullName = names.join(u' ');
    if (page.ColBand == 0) {
      if (Progress) Progress->SetText(fullName);
      const QString code = rights.ContractFieldText(contract, coltLepKood);
      QString entry = fullName;
      if (!code.isEmpty()) entry = entry.isEmpty() ? code : entry + QStringLiteral(", ") + code;
      Outlines()->AddItem(entry, page.Page.get(), page.Header.Top);
    }
    p.BeginText();
    p.SetFillColor(kBlack);
    p.SetFont(CaptionFont, CaptionFontSize);
    if (!Title.isEmpty()) p.TextOut(Title, page.Table.Left + 3, page.Header.Top - CaptionFontSize, haLeft, vaBaseline);
    // The employee line under the title; without one in its place (the header band then
    // holds one caption line, and a line lower would run into the columns' captions).
    const int employeeY =
        Title.isEmpty() ? page.Header.Top - CaptionFontSize : page.Header.Top - 2 * CaptionFontSize - 1;
    p.TextOut(rights.ContractDescription(contract, EmployeeFields), page.Table.Left + 3, employeeY, haLeft, vaBaseline);
    p.EndText();
  }
  if (page.RowBand == 0) {
    p.BeginText();
    p.SetFont(Font, FontSize);
    for (std::int32_t c = std::max(2, page.FirstCol); c <= page.LastCol; ++c)
      p.TextOut(ColumnTitles[c], left(c) + 1, page.Header.Bottom + 1, haLeft, vaBaseline);
    p.EndText();
    // 2. The captions' box.
    p.SetStrokeColor(kBlack);
    p.Rectangle(page.Table.Left, page.Table.Top, right(page.LastCol) - page.Table.Left, FontSize);
    for (std::int32_t c = std::max(2, page.FirstCol); c <= page.LastCol; ++c)
      p.VertLine(left(c), page.Table.Top, FontSize);
    p.PaintPath(ppStroke, frNonZero);
  }
  DrawGrid(page);
  const std::int32_t shownRows = page.RowsShown();
  const int bottom = page.Table.Top - shownRows * RowHeight;
  // 3., 4. White covers over the row lines of the month column, of each shift's time
  // cells and of each date's cells; weekend dates in red.
  p.SaveState();
  p.SetFillColor(kWhite);
  p.SetStrokeColor(kBlack);
  const auto cover = [&](std::int32_t c, std::int32_t first, std::int32_t last, int narrower) {
    const int top = rowTop(first), low = rowTop(last + 1);
    p.Rectangle(left(c), low, Columns[std::size_t(c)].Width - narrower, top - low);
  };
  if (page.FirstCol == 0 && shownRows > 0) {
    p.Rectangle(left(0), bottom, Columns[0].Width, page.Table.Top - bottom);
    p.PaintPath(ppFill | ppStroke, frNonZero);
  }
  if (shown(2)) {
    for (const TIntPair& run : Runs) {
      const std::int32_t first = std::max(run.First, page.FirstRow), last = std::min(run.Second, page.LastRow);
      if (last - first < 1) continue;
      cover(2, first, last, 0);
    }
    p.PaintPath(ppFill | ppStroke, frNonZero);
  }
  for (std::size_t d = 0; d < Days.size(); ++d) {
    const TKuupaevaInfo& day = Days[d];
    const std::int32_t first = std::max(day.FirstRow, page.FirstRow), last = std::min(day.LastRow, page.LastRow);
    if (first > last) continue;
    const bool weekend = TBOKalender::IsNadalavahetus(PeriodStart + TIntDate(d));
    if (day.RowCount < 2 && !weekend) continue;
    if (shown(1)) {
      p.SetFillColor(weekend ? kWeekend : kWhite);
      cover(1, first, last, 0);
      p.PaintPath(ppFill | ppStroke, frNonZero);
      p.SetFillColor(kWhite);
    }
    for (std::int32_t c : {std::int32_t(HoursColumn), std::int32_t(PlanDiffColumn)})
      if (c > 0 && shown(c)) {
        cover(c, first, last, c == page.LastCol ? 1 : 0);
        p.PaintPath(ppFill | ppStroke, frNonZero);
      }
  }
  p.RestoreState();
  // 5. The month upward in column 0; the dates.
  p.BeginText();
  p.SetFillColor(kBlack);
  p.SetFont(Font, FontSize);
  if (page.FirstCol == 0 && shownRows > 0) {
    const int length = Font->TextWidth(MonthText, FontSize), height = page.Table.Top - bottom;
    if (length < height) {
      p.SetTextPositionAngle(90, left(1) - 3, bottom + (height - length) / 2, -1);
      p.ShowText(MonthText);
      p.SetTextPosition(0, 0, -1);
    }
  }
  const auto dayOf = [&](std::int32_t row) -> const TKuupaevaInfo& {
    return Days[std::size_t(Rows[std::size_t(row)].Day)];
  };
  if (shown(1) || page.FirstCol <= 1)
    for (const TKuupaevaInfo& day : Days) {
      const std::int32_t first = std::max(day.FirstRow, page.FirstRow), last = std::min(day.LastRow, page.LastRow);
      if (first > last || page.FirstCol > 1) continue;
      // Centred as the rows' own texts stand in their rows (hung from the top).
      const int top = rowTop(first), low = rowTop(last + 1);
      p.TextOut(day.DateText, left(1) + 1, (top + low + RowHeight) / 2, haLeft, vaTop);
    }
  // 6. The rows' times, work types, subunits and pay types; each date's figures on its
  // last row (or the page's last).
  for (std::int32_t row = page.FirstRow; row <= page.LastRow; ++row) {
    const TTooInfo& r = Rows[std::size_t(row)];
    const int y = rowTop(row);
    if (r.Item) {
      const IBOTooliik type = r.Item->Tooliik();
      const TTegevuseLiik kind = type ? type->Liik() : tlToo;
      if (kind != tlPuhkus && kind != tlHaigus && kind != tlPeatatud && shown(3))
        p.TextOut(TimeRangeText(r.Start, r.End), left(3) - 1, y, haRight, vaTop);
      if (type && shown(3)) p.TextOut(type->Name(), left(3) + 1, y, haLeft, vaTop);
      const bool hours = type && type->AnnabTooH();
      if (hours && SubunitColumn && shown(SubunitColumn))
        if (const IBOAllyksus subunit = r.Item->Allyksus())
          p.TextOut(subunit->Name(), left(SubunitColumn) + 1, y, haLeft, vaTop);
      if (hours && PayTypeColumn && shown(PayTypeColumn))
        if (const IBOTasuliik payType = r.Item->Tasuliik())
          p.TextOut(payType->Name(), left(PayTypeColumn) + 1, y, haLeft, vaTop);
    }
    const TKuupaevaInfo& day = dayOf(row);
    if (row != day.LastRow && row != page.LastRow) continue;
    if (!HoursColumn && !PlanDiffColumn && !NormDiffColumn) continue;
    const TDayFigures& f = figures_[std::size_t(r.Day)];
    const auto figure = [&](std::uint16_t c, std::int32_t minutes) {
      if (c && shown(c) && minutes != 0)
        p.TextOut(vix::lib::MinutesToText(minutes, vix::lib::tfTime), right(c) - 1, y, haRight, vaTop);
    };
    figure(HoursColumn, f.Worked);
    figure(PlanDiffColumn, f.Worked - f.Planned);
    figure(NormDiffColumn, f.Worked - f.Norm);
  }
  // 7. The sums under the table's last row.
  if (page.LastRow == std::int32_t(Rows.size()) - 1 && page.ColBand == 0 && object_) {
    int y = bottom - 1;
    for (std::size_t k = 0; k < SumVars.size() && k < std::size_t(sumTexts_.size()); ++k) {
      p.TextOut(SumVars[k]->Name(), SumCaptionEdge, y, haRight, vaTop);
      p.TextOut(sumTexts_[qsizetype(k)], SumCaptionEdge + 5, y, haLeft, vaTop);
      y -= FontSize;
    }
  }
  p.EndText();
  // 8.
  if (Progress) Progress->Step();
}

}  // namespace qor
