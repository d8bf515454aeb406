// The month-schedule base: parameters, rows and groups, columns, day cells, sums and
// marks. The drawing is in grkuubasedraw.cpp.
#include "reports/grkuubase.h"

#include <algorithm>

#include "lib/exception.h"
#include "lib/formatdatetime.h"
#include "lib/timefmt.h"
#include "model/bocalcvar.h"
#include "model/boeripaev.h"
#include "model/bogrupp.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "rep/paramwindow.h"
#include "rep/querydata.h"
#include "rep/reportbo.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/kuugraafik.h"
#include "schedule/matchers.h"

namespace qor {

using vix::TIntDate;
using vix::lib::MinutesToText;
using vix::opf::IBOList;
using vix::rep::TPageInfo;

namespace {

// The minutes of the items that begin on the day, wholly (their parts past midnight too).
constexpr std::uint8_t kStartingDay = kgfPaeva | kgfPaevaSees | kgfYleKeskoo;

// An item without a work type is no absence, so it still gets a shift mark.
bool IsAbsence(const IBOTooliik& tooliik) {
  if (!tooliik) return false;
  const TTegevuseLiik liik = tooliik->Liik();
  return liik == tlPuhkus || liik == tlHaigus || liik == tlPeatatud || liik == tlPuudumine;
}

// Decides what gdiCount adds up: items of other kinds, or without a work type, count as nothing.
bool Counted(const IBOTooliik& tooliik) {
  if (!tooliik) return false;
  const TTegevuseLiik liik = tooliik->Liik();
  return liik == tlToo || liik == tlLahetus || liik == tlVahetus;
}

// The left test comes first, so a cell holding both the end of yesterday's shift and the start of
// one into tomorrow stands left. An absence that merely goes on is not tested here and falls
// through to the centre.
std::uint8_t HAlignOf(std::uint8_t flags) {
  if (flags & (TGrDayItem::FromDayBefore | TGrDayItem::AbsenceStarts)) return TGrDayItem::Left;
  if (flags & TGrDayItem::IntoNextDay) return TGrDayItem::Right;
  return TGrDayItem::Centre;
}

// The texts joined by `separator`, empty texts left out.
QString JoinNonEmpty(const QStringList& texts, const QString& separator) {
  QStringList parts;
  for (const QString& t : texts)
    if (!t.isEmpty()) parts << t;
  return parts.join(separator);
}

// A missing data manager, an absent parameter and the identity 0 all give null without a lookup,
// so the callers test a single condition.
template <class T>
std::shared_ptr<T> FindByParam(vix::opf::IOPF* dm, const TReportParamReader& params, const QString& name) {
  if (!dm || params.IsNull(name)) return nullptr;
  const int id = params.Int(name, 0);
  return id == 0 ? nullptr : vix::opf::FindBOOf<T>(*dm, id);
}

}  // namespace

void TPDFBaseKuuGraafikReport::Execute(vix::rep::TQueryData& queryData) {
  const TReportParamReader params = Params();
  // 1. The plan chosen in the schedule window.
  SnapshotName = queryData.ParamWindow
                     ? std::dynamic_pointer_cast<TBOSnapshotName>(queryData.ParamWindow->GetSnapshotName())
                     : nullptr;
  if (SnapshotName) DocumentInfo()->Keywords().append(SnapshotName->Name());
  // 2.
  HasExtraColumn = !params.IsNull(QStringLiteral("Lisaveerg"));
  ExtraColumnCaption = params.Text(QStringLiteral("Lisaveerg"));
  // 4.-6.
  Title = params.Text(QStringLiteral("Nimetus"));
  DayInfo = params.Enum(QStringLiteral("PaevaSisu"), gdiATooH);
  GrandTotal = params.IsTrue(QStringLiteral("GTotal"));
  // 7., 8. An identity not found leaves the option off.
  Subunit = FindByParam<TBOAllyksus>(queryData.DataManager, params, QStringLiteral("Allyksus"));
  // Without a subunit the matcher stays null and is passed on as such to the minute counts in
  // DayCell.
  SubunitMatcher = Subunit ? std::make_shared<TTooHKuluAllyksusFilter>(Subunit) : nullptr;
  Grouping = FindByParam<TBOGrupp>(queryData.DataManager, params, QStringLiteral("Grouping"));
  // 9., 10.
  GroupsAsRows = params.Int(QStringLiteral("GrByStyle"), 0) == 2;
  Mustand = false;
  if (params.IsNull(QStringLiteral("RowStyle"))) {
    RowsPerEmployee = 1;
  } else {
    // An absent RowStyle means one line, yet a given one falls back to 2: style 1 gives one line,
    // anything else two. Style 3 also sets Mustand, but only in the two modes that print hours.
    const int style = params.Int(QStringLiteral("RowStyle"), 2);
    Mustand = style == 3 && (DayInfo == gdiATooH || DayInfo == gdiTTooH);
    RowsPerEmployee = style == 1 ? 1 : 2;
  }
  // Hours and times stand one above the other in this mode, so it overrides RowStyle: style 1
  // still ends with two lines here.
  if (DayInfo == gdiTH_Time) RowsPerEmployee = 2;
  // 11., 12.
  MarkCounter = 0;
  TQORPDFReportTLRows::Execute(queryData);
  // The contract captions stand in the report font, and the contract fields are measured
  // against them.
  CaptionFont = Font;
  CaptionFontSize = FontSize;
  // 3. The special days of the period (by date, then name: one date's names are joined).
  SpecialDays.clear();
  if (params.IsTrue(QStringLiteral("Eripaevad")) && queryData.DataManager && PeriodStart != vix::NoDate &&
      PeriodEnd != vix::NoDate) {
    const vix::opf::TGUID guid = vix::opf::BOClassGUID(cid::IBOEripaev);
    vix::opf::IFilterPtr filter = queryData.DataManager->CreateFilterFor(guid);
    filter->SetIDsOnly(false);
    filter->GetRoot()->AddTermAND(guid, QStringLiteral("Kuupaev"), vix::opf::ftoGTEq,
                                  vix::opf::TVariant(std::int32_t{PeriodStart}));
    filter->GetRoot()->AddTermAND(guid, QStringLiteral("Kuupaev"), vix::opf::ftoLTEq,
                                  vix::opf::TVariant(std::int32_t{PeriodEnd}));
    filter->AddOrderBy(guid, QStringLiteral("Kuupaev"), false);
    filter->AddOrderBy(guid, QStringLiteral("Name"), false);
    const IBOList<TBOEripaev> days = vix::opf::BOListCast<TBOEripaev>(filter->Execute());
    for (int i = 0; days && i < days->GetCount(); ++i) SpecialDays.push_back(days->GetItem(i));
  }
  ShowSpecialDays = !SpecialDays.empty();
  // 13.
  SumVars = ParseCalcVarList(params.Text(QStringLiteral("Summad")));
  // One inner list per sum, left empty here; SumColumnWidth sizes it to the rows when it measures
  // the column.
  SumTexts.assign(SumVars.size(), {});
  SumValues.assign(SumVars.size(), {});
  MonthsPlan = SnapshotName;
  MonthsWithExtraPays =
      std::any_of(SumVars.begin(), SumVars.end(), [](const IBOCalcVariable& v) { return v->Source() == cvsLisatasu; });
  // 14.
  if (CurrentUser) {
    // Without a current user the separators and day marks keep the values they already have.
    const TGrTimeTexts texts = TGrTimeTexts::FromOptions(CurrentUser->Options());
    HideContinuations = texts.HideCrossDayMarks;
    ItemSeparator = texts.ItemSeparator;
    RangeSeparator = texts.StartEndSeparator;
    NextDaySuffix = texts.NextDaySuffix;
    PrevDayPrefix = texts.PrevDayPrefix;
  }
}

// The inverse of the last step of Execute: packs the members again for ScheduleTimeRanges, so a
// change made to them after Execute takes effect too.
TGrTimeTexts TPDFBaseKuuGraafikReport::TimeTexts() const {
  TGrTimeTexts texts;
  texts.ItemSeparator = ItemSeparator;
  texts.PrevDayPrefix = PrevDayPrefix;
  texts.StartEndSeparator = RangeSeparator;
  texts.NextDaySuffix = NextDaySuffix;
  texts.HideCrossDayMarks = HideContinuations;
  return texts;
}

// Orders the contracts by subgroup and records where each group ends. Example: subgroups of 3, 0
// and 2 contracts with 1 left over give LastRow 2, 4 and 5; the empty subgroup makes no group and
// the last one has a null subgroup. With GroupsAsRows the head rows then land at 0, 4 and 7, and
// RowCount is 9. LastRow goes on counting without the heads; GroupFirstRow and GroupLastRow
// convert it.
std::int32_t TPDFBaseKuuGraafikReport::SetRows(const vix::opf::IAnyBOList& rows) {
  SetContractRows(rows);
  Groups.clear();
  if (Grouping) {
    std::vector<IBOToolepinguLisa> remaining = Annexes, grouped;
    const auto subGroups = Grouping->Items();
    for (int g = 0; subGroups && g < subGroups->GetCount() && !remaining.empty(); ++g) {
      const IBOAlamgrupp sub = subGroups->GetItem(g);
      const std::size_t before = grouped.size();
      // A contract leaves `remaining` with the first subgroup that contains it, so one that fits
      // several subgroups is still printed once. The predicate collects it in the same pass, which
      // keeps the row order within the group.
      std::erase_if(remaining, [&](const IBOToolepinguLisa& annex) {
        if (!sub->ContainsLisa(annex)) return false;
        grouped.push_back(annex);
        return true;
      });
      if (grouped.size() > before) Groups.push_back({0, std::int32_t(grouped.size()) - 1, sub});
    }
    if (!remaining.empty()) {
      grouped.insert(grouped.end(), remaining.begin(), remaining.end());
      // The leftovers form a group only beside a real one; if no subgroup matched, the list stays
      // ungrouped.
      if (!Groups.empty()) Groups.push_back({0, std::int32_t(grouped.size()) - 1, nullptr});
    }
    // A single group would separate nothing, so its record is dropped; the contracts keep their
    // order.
    if (Groups.size() < 2) Groups.clear();
    Annexes = std::move(grouped);
  }
  if (GroupsAsRows && !Groups.empty()) {
    std::vector<IBOToolepinguLisa> withHeads;
    std::int32_t first = 0;
    for (std::size_t g = 0; g < Groups.size(); ++g) {
      Groups[g].HeadRow = std::int32_t(withHeads.size());
      // A null annex marks a head row. Code that walks Annexes has to test for it before using the
      // entry.
      withHeads.push_back(nullptr);
      for (std::int32_t k = first; k <= Groups[g].LastRow; ++k) withHeads.push_back(Annexes[std::size_t(k)]);
      first = Groups[g].LastRow + 1;
    }
    Annexes = std::move(withHeads);
  }
  RowCount = std::int32_t(Annexes.size());
  return RowCount;
}

// The first contract row of the group, never its head. In the example of SetRows: rows 1, 5 and 8
// with heads, 0, 3 and 5 without.
std::int32_t TPDFBaseKuuGraafikReport::GroupFirstRow(std::size_t g) const {
  if (GroupsAsRows) return Groups[g].HeadRow + 1;
  return g == 0 ? 0 : Groups[g - 1].LastRow + 1;
}

// Adds the heads up to and including the group's own. In the example of SetRows, LastRow 2, 4 and
// 5 become rows 3, 6 and 8.
std::int32_t TPDFBaseKuuGraafikReport::GroupLastRow(std::size_t g) const {
  return Groups[g].LastRow + (GroupsAsRows ? std::int32_t(g) + 1 : 0);
}

// Depends on Grouping, not on Groups, just as SetMonthColumns does: the column exists even when
// fewer than two groups came out. The two conditions must stay the same, or the day columns shift
// against the group column.
bool TPDFBaseKuuGraafikReport::IsGroupColumn(std::int32_t column) const {
  return Grouping && !GroupsAsRows && column == ContractColumn + 1;
}

// Lays out the columns from left to right and needs SumVars and HasExtraColumn from Execute.
// Example: row numbers, a group column, 31 days, two sums and an extra column give days 3 to 33,
// sums 34 and 35, the extra column 36 and a count of 37.
std::int32_t TPDFBaseKuuGraafikReport::SetMonthColumns(TIntDate start, TIntDate end) {
  // DayCells has one slot per day, so the difference of the dates must stay below its size: the
  // 1st to the 31st differ by 30 and pass.
  if (start == vix::NoDate || end == vix::NoDate || end < start || end - start >= std::int32_t(DayCells.size()))
    throw vix::Exception(QStringLiteral("Kuu graafiku periood peab olema 1 kuni 31 päeva"));
  FirstDayColumn = (RowNumbers ? 2 : 1) + (Grouping && !GroupsAsRows ? 1 : 0);
  LastDayColumn = FirstDayColumn + (end - start);
  FirstSumColumn = LastDayColumn + 1;
  // Without sums this is one less than FirstSumColumn, that is LastDayColumn, so loops over the
  // sum columns run zero times.
  LastSumColumn = FirstSumColumn + std::int32_t(SumVars.size()) - 1;
  SetColumnCount(LastSumColumn + 1 + (HasExtraColumn ? 1 : 0));
  return ColumnCount();
}

int TPDFBaseKuuGraafikReport::RowNumberColumn(vix::rep::TColumnSetup& setup) {
  setup.Align = 2;
  setup.Cells.assign(std::size_t(std::max(RowCount, 0)), {});
  int number = 0, widest = 0;
  for (std::size_t row = 0; row < setup.Cells.size() && row < Annexes.size(); ++row) {
    // Head rows keep an empty cell and use up no number, so the numbering runs on through the
    // groups.
    if (!Annexes[row]) continue;
    vix::rep::TCellData& cell = setup.Cells[row];
    cell.Text = QString::number(++number);
    cell.Width = Font->TextWidth(cell.Text, FontSize);
    widest = std::max(widest, cell.Width);
  }
  return widest + 3;
}

// Gives the same mark to items with the same work type, start and duration, and adds a new one to
// Marks otherwise. A tlVahetus type uses its bare code; others get the running number, which all
// codes share: "A" then "B" become "A#1" and "B#2", and an item without a work type "#3".
QString TPDFBaseKuuGraafikReport::ShiftMark(TBOGraafikuItem& item) {
  const IBOTooliik tooliik = item.Tooliik();
  const std::int32_t alg = item.AlgMinut(), kestus = item.Kestus();
  for (const TTegevuseVahetus& mark : Marks)
    if (mark.AlgMinut == alg && mark.Kestus == kestus && mark.Tooliik == tooliik) return mark.Tahis;
  const QString code = tooliik ? tooliik->Kood() : QString();
  QString tahis = tooliik && tooliik->Liik() == tlVahetus ? code : code + u'#' + QString::number(++MarkCounter);
  Marks.push_back({tooliik, alg, kestus, tahis});
  return tahis;
}

// Collects the marks of the whole period before any cell is built, so SetRows must have filled
// Annexes. ShiftMark later finds these entries instead of numbering new ones, and the cells agree
// with the legend.
void TPDFBaseKuuGraafikReport::InitLegendData() {
  MarkCounter = 0;
  for (const IBOToolepinguLisa& annex : Annexes) {
    if (!annex) continue;
    const IBOList<TBOGraafikuItem> items = annex->GetPlaaniGraafik(Plan(), PeriodStart, PeriodEnd, nullptr);
    for (int i = 0; items && i < items->GetCount(); ++i) {
      const IBOGraafikuItem item = items->GetItem(i);
      const IBOTooliik tooliik = item->Tooliik();
      if (IsAbsence(tooliik)) continue;
      const std::int32_t alg = item->AlgMinut(), kestus = item->Kestus();
      if (std::any_of(Marks.begin(), Marks.end(), [&](const TTegevuseVahetus& m) {
            return m.AlgMinut == alg && m.Kestus == kestus && m.Tooliik == tooliik;
          }))
        continue;
      const QString code = tooliik ? tooliik->Kood() : QString();
      // The bare code may repeat at this point; the numbering after the sort tells equal ones
      // apart.
      Marks.push_back({tooliik, alg, kestus, code.isEmpty() ? u'#' + QString::number(++MarkCounter) : code});
    }
  }
  const auto sameMark = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
  // Equal marks have to stand side by side, because the numbering below compares neighbours only.
  // Start and duration then decide which gets the lower number.
  std::stable_sort(Marks.begin(), Marks.end(), [](const TTegevuseVahetus& a, const TTegevuseVahetus& b) {
    if (const int c = a.Tahis.compare(b.Tahis, Qt::CaseInsensitive)) return c < 0;
    if (a.AlgMinut != b.AlgMinut) return a.AlgMinut < b.AlgMinut;
    return a.Kestus < b.Kestus;
  });
  for (std::size_t i = 0; i < Marks.size();) {
    std::size_t j = i + 1;
    while (j < Marks.size() && sameMark(Marks[j].Tahis, Marks[i].Tahis)) ++j;
    // A mark that occurs once stays as it is. Two entries "T" starting at minutes 480 and 600
    // become "T#1" and "T#2". The run's end is found before its texts change, since the comparison
    // reads them.
    if (j - i > 1)
      for (std::size_t k = i; k < j; ++k) Marks[k].Tahis += u'#' + QString::number(k - i + 1);
    i = j;
  }
}

// Builds one day of one contract in three steps: the texts of the mode, the absence with the
// background colour, then the placing by LayoutCell. A date outside start to end leaves the cell
// empty.
void TPDFBaseKuuGraafikReport::DayCell(TBOToolepinguLisa& annex, TIntDate start, TGrDayData& cell, TGrDayInfo mode,
                                       TIntDate date, TIntDate end) {
  cell = TGrDayData{};
  if (date < start || date > end) return;
  ITootajaFilterMatcher* matcher = SubunitMatcher.get();
  // Absences get no shift mark; AbsencePass adds them as items of their own.
  const auto marks = [&](const IBOList<TBOGraafikuItem>& items) {
    for (int i = 0; items && i < items->GetCount(); ++i) {
      const IBOGraafikuItem item = items->GetItem(i);
      if (!IsAbsence(item->Tooliik())) cell.Items.push_back({nullptr, ShiftMark(*item), TGrDayItem::Own});
    }
  };
  IBOList<TBOGraafikuItem> items;
  switch (mode) {
    case gdiATooH:
    case gdiTTooH:
    case gdiCount: {
      items = annex.GetPaevaItemid(date, Plan());
      int value = 0;
      if (mode == gdiCount) {
        for (int i = 0; items && i < items->GetCount(); ++i) value += Counted(items->GetItem(i)->Tooliik()) ? 1 : 0;
      } else {
        // Asked on every day: the morning part of a night shift begun the day before counts
        // on a day without items of its own.
        value =
            annex.GetPaevaMinutid(date, mode == gdiATooH ? kStartingDay : std::uint8_t(kgfThkTapne), matcher, Plan());
      }
      // A day whose value is 0 shows the marks of its items instead of a zero, so a planned item
      // without hours is still visible.
      if (value != 0)
        cell.Items.push_back({nullptr,
                              mode == gdiCount ? QString::number(value) : MinutesToText(value, vix::lib::tfShortTime),
                              TGrDayItem::Own});
      else
        marks(items);
      break;
    }
    case gdiName:
      items = annex.GetPaevaItemid(date, Plan());
      marks(items);
      break;
    case gdiTH_Time: {
      items = annex.GetGraafikuPaev(date, Plan());
      if (!items) return;
      const int hours = annex.GetPaevaMinutid(date, kStartingDay, matcher, Plan());
      // An item is added even without hours: LayoutCell tells this mode's cells apart by count,
      // two items being hours and times and a third an absence. Flag 0 keeps the placeholder from
      // affecting the cell's flags.
      if (hours != 0)
        cell.Items.push_back({nullptr, MinutesToText(hours, vix::lib::tfShortTime), TGrDayItem::Own});
      else
        cell.Items.push_back({nullptr, QString(), 0});
      const std::vector<TGrTimeRange> ranges =
          ScheduleTimeRanges(items, date, vix::lib::tfShortTime, TimeTexts(), {true, false, true});
      // The joined text carries the flag of its first range, which later decides its alignment:
      // times that open with the end of yesterday's shift stand left.
      cell.Items.push_back(
          {nullptr, JoinTimeRanges(ranges, ItemSeparator), ranges.empty() ? std::uint8_t(0) : ranges.front().Flag});
      break;
    }
    case gdiTime:
    case gdiTime4: {
      items = annex.GetGraafikuPaev(date, Plan());
      if (!items) return;
      const vix::lib::TTimeFormatKind format = mode == gdiTime ? vix::lib::tfShortTime : vix::lib::tfTime;
      for (const TGrTimeRange& range : ScheduleTimeRanges(items, date, format, TimeTexts(), {true, true, true}))
        cell.Items.push_back({nullptr, range.Text, range.Flag});
      break;
    }
  }
  AbsencePass(annex, items, cell, start, date);
  // The union is taken after the absence is added and before LayoutCell, which chooses the
  // arrangement from it.
  for (const TGrDayItem& item : cell.Items) cell.Flags |= item.Flags;
  if (!cell.Items.empty()) LayoutCell(cell, mode);
}

// Takes the first usable background colour and adds one item for the first absence, then stops, so
// a second absence on the same day adds nothing. The colour is read before the absence test, so an
// absence can supply it too.
void TPDFBaseKuuGraafikReport::AbsencePass(TBOToolepinguLisa& annex, const IBOList<TBOGraafikuItem>& items,
                                           TGrDayData& cell, TIntDate start, TIntDate date) {
  for (int i = 0; items && i < items->GetCount(); ++i) {
    const IBOGraafikuItem item = items->GetItem(i);
    const std::int32_t colour = item->BkColor();
    if (cell.Colour == TGrDayData::kNoColour && colour != TGrDayData::kNoColour && colour != 0x20000000)
      cell.Colour = colour;
    const IBOTooliik tooliik = item->Tooliik();
    if (!IsAbsence(tooliik)) continue;
    bool goesOn = false;
    // The day before is asked only within the period. On the first day an absence therefore
    // starts, even if it began earlier, and its band has a beginning on the page.
    if (date - 1 >= start) {
      const IBOList<TBOGraafikuItem> before = annex.GetPaevaItemid(date - 1, Plan());
      for (int k = 0; before && k < before->GetCount() && !goesOn; ++k)
        goesOn = before->GetItem(k)->Tooliik() == tooliik;
    }
    cell.Items.push_back({tooliik, QString(), goesOn ? TGrDayItem::AbsenceGoesOn : TGrDayItem::AbsenceStarts});
    return;
  }
}

// Replaces the collected items by placed ones. With one line per employee everything merges into
// one item; with two lines the mode and the number of items decide who stands at the top and who
// at the bottom.
void TPDFBaseKuuGraafikReport::LayoutCell(TGrDayData& cell, TGrDayInfo mode) const {
  std::vector<TGrDayItem>& items = cell.Items;
  constexpr std::uint8_t kAbsence = TGrDayItem::AbsenceStarts | TGrDayItem::AbsenceGoesOn;
  if (RowsPerEmployee <= 1) {
    // One text line: the end of yesterday's shift, the day's own texts, the start of a
    // shift into tomorrow; the absence's work type goes along.
    QStringList before, own, after;
    TGrDayItem merged;
    for (const TGrDayItem& item : items) {
      merged.Flags |= item.Flags;
      if (item.Tooliik && (item.Flags & kAbsence)) merged.Tooliik = item.Tooliik;
      if (item.Flags & TGrDayItem::FromDayBefore)
        before << item.Text;
      else if (item.Flags & TGrDayItem::Own)
        own << item.Text;
      else if (item.Flags & TGrDayItem::IntoNextDay)
        after << item.Text;
    }
    // Empty texts drop out at both levels, so no stray separator appears. With the separator ", "
    // a yesterday part "a" and own texts "b" and "c" give "a, b, c".
    merged.Text = JoinNonEmpty(
        {JoinNonEmpty(before, ItemSeparator), JoinNonEmpty(own, ItemSeparator), JoinNonEmpty(after, ItemSeparator)},
        ItemSeparator);
    merged.HAlign = HAlignOf(cell.Flags);
    merged.VAlign = TGrDayItem::Middle;
    items = {merged};
    return;
  }
  if (mode == gdiTH_Time) {
    if (items.size() == 3) {
      // Hours, times and an absence: the times (followed by the separator when there are
      // any) lead the absence's band.
      const QString times = items[1].Text;
      // The copy takes over the absence's work type and flags; the hours in items[0] are dropped.
      TGrDayItem merged = items[2];
      merged.Text = times.isEmpty() ? QString() : times + ItemSeparator;
      merged.HAlign = TGrDayItem::Left;
      merged.VAlign = TGrDayItem::Middle;
      items = {merged};
    } else if (items.size() == 2) {
      items[0].HAlign = TGrDayItem::Centre;
      items[0].VAlign = TGrDayItem::Top;
      items[1].HAlign = HAlignOf(items[1].Flags);
      items[1].VAlign = TGrDayItem::Bottom;
    }
    return;
  }
  for (TGrDayItem& item : items) item.HAlign = HAlignOf(item.Flags);
  if (items.size() == 1) {
    items[0].VAlign = TGrDayItem::Middle;
    return;
  }
  if (items.size() == 2) {
    // A second item that crosses midnight goes above the first: own hours followed by a shift into
    // tomorrow put the shift on top. In other pairs the first item stays on top.
    const bool secondOnTop = items[1].Flags & (TGrDayItem::FromDayBefore | TGrDayItem::IntoNextDay);
    items[secondOnTop ? 1 : 0].VAlign = TGrDayItem::Top;
    items[secondOnTop ? 0 : 1].VAlign = TGrDayItem::Bottom;
    return;
  }
  // Three or more: an absence keeps its own item (its band), the texts go on two lines.
  std::vector<TGrDayItem> texts, bands;
  for (TGrDayItem& item : items) ((item.Flags & kAbsence) ? bands : texts).push_back(item);
  for (TGrDayItem& band : bands) {
    band.HAlign = TGrDayItem::Left;
    band.VAlign = TGrDayItem::Bottom;
  }
  const auto line = [&](std::uint8_t flags, const QStringList& parts, std::uint8_t h, std::uint8_t v) {
    TGrDayItem item;
    item.Flags = flags;
    item.Text = JoinNonEmpty(parts, ItemSeparator);
    item.HAlign = h;
    item.VAlign = v;
    return item;
  };
  // The start of an absence counts as an own text here, so the parts across midnight take the top
  // line and leave the bottom one to the rest.
  const bool own = cell.Flags & (TGrDayItem::Own | TGrDayItem::AbsenceStarts);
  const bool from = cell.Flags & TGrDayItem::FromDayBefore, into = cell.Flags & TGrDayItem::IntoNextDay;
  std::vector<TGrDayItem> laid;
  if (own && (from || into)) {
    QStringList before, after, rest;
    for (const TGrDayItem& item : texts)
      (item.Flags & TGrDayItem::FromDayBefore ? before
       : item.Flags & TGrDayItem::IntoNextDay ? after
                                              : rest)
          << item.Text;
    if (from && into) {
      laid.push_back(line(TGrDayItem::FromDayBefore, before, TGrDayItem::Left, TGrDayItem::Top));
      laid.push_back(line(TGrDayItem::IntoNextDay, after, TGrDayItem::Right, TGrDayItem::Top));
    } else if (from) {
      laid.push_back(line(TGrDayItem::FromDayBefore, before, TGrDayItem::Left, TGrDayItem::Top));
    } else {
      laid.push_back(line(TGrDayItem::IntoNextDay, after, TGrDayItem::Right, TGrDayItem::Top));
    }
    laid.push_back(line(TGrDayItem::Own, rest, TGrDayItem::Centre, TGrDayItem::Bottom));
  } else if (!texts.empty()) {
    QStringList top, bottom;
    std::uint8_t topFlags = 0, bottomFlags = 0;
    for (std::size_t k = 0; k < texts.size(); ++k) {
      // The first text and then those at odd indexes from 3 on go to the top: of a, b, c, d, e the
      // top line gets a and d, the bottom line b, c and e.
      const bool onTop = k == 0 || (k >= 2 && k % 2 == 1);
      (onTop ? top : bottom) << texts[k].Text;
      (onTop ? topFlags : bottomFlags) |= texts[k].Flags;
    }
    laid.push_back(line(topFlags, top, TGrDayItem::Centre, TGrDayItem::Top));
    if (texts.size() > 1) laid.push_back(line(bottomFlags, bottom, TGrDayItem::Centre, TGrDayItem::Bottom));
  }
  // The bands come after the texts, so a cell with both has a text, not the absence, as its first
  // item.
  laid.insert(laid.end(), bands.begin(), bands.end());
  items = std::move(laid);
}

// Fills the column's cells and returns the width they need, so SetRows and SetMonthColumns must
// have run. Each call starts the column anew and discards earlier changes to its cells.
int TPDFBaseKuuGraafikReport::DayColumnWidth(std::int32_t column, TIntDate start, TIntDate end) {
  if (column > LastDayColumn || column < FirstDayColumn)
    throw vix::Exception(QStringLiteral("Veerg %1 ei ole kuupaeva veerg").arg(column));
  const TIntDate date = start + (column - FirstDayColumn);
  TColumnDays& cells = DayCells[std::size_t(column - FirstDayColumn)];
  cells.assign(std::size_t(std::max(RowCount, 0)), TGrDayData{});
  // The width starts from the column's own date caption, so a column of empty cells still has room
  // for it.
  int width = Font->TextWidth(vix::lib::FormatIntDate(QStringLiteral("ddd d"), date), FontSize);
  for (std::size_t row = 0; row < cells.size() && row < Annexes.size(); ++row) {
    const IBOToolepinguLisa& annex = Annexes[row];
    if (!annex) continue;
    TGrDayData& cell = cells[row];
    // A day on which the annex is not valid gets a colour and a flag but no items, so the layout
    // and the width leave it alone.
    if (!annex->IsValidOn(date)) {
      cell.Flags = TGrDayItem::AbsenceStarts;
      cell.Colour = 0x808080;
      continue;
    }
    DayCell(*annex, start, cell, DayInfo, date, end);
    int w = 0;
    if (RowsPerEmployee <= 1) {
      if (!cell.Items.empty()) {
        const TGrDayItem& item = cell.Items.front();
        if (item.Flags & (TGrDayItem::FromDayBefore | TGrDayItem::Own | TGrDayItem::IntoNextDay))
          w += Font->TextWidth(item.Text, FontSize);
        // The work type's code needs room only where the absence starts; a day on which it goes on
        // adds nothing. Here code and text stand side by side, so their widths add up.
        if ((item.Flags & TGrDayItem::AbsenceStarts) && item.Tooliik)
          w += Font->TextWidth(item.Tooliik->Kood(), FontSize);
      }
    } else {
      // The texts stand on separate lines, so the widest one counts rather than their sum. Items
      // of an absence are left out of the measure.
      for (const TGrDayItem& item : cell.Items)
        if (!(item.Flags & (TGrDayItem::AbsenceStarts | TGrDayItem::AbsenceGoesOn)))
          w = std::max(w, Font->TextWidth(item.Text, FontSize));
    }
    width = std::max(width, w);
  }
  return width + 2;
}

// Computes the sum for each row, keeps value and text, and returns the width. Head rows and
// contracts without a schedule object keep an empty text and a default value.
int TPDFBaseKuuGraafikReport::SumColumnWidth(std::int32_t column, TIntDate start, TIntDate end) {
  const std::size_t k = std::size_t(column - FirstSumColumn);
  if (column < FirstSumColumn || k >= SumVars.size())
    throw vix::Exception(QStringLiteral("Veerg %1 ei ole summa veerg").arg(column));
  const IBOCalcVariable& variable = SumVars[k];
  std::vector<QString>& texts = SumTexts[k];
  std::vector<TCalcVarValue>& values = SumValues[k];
  texts.assign(std::size_t(std::max(RowCount, 0)), QString());
  values.assign(texts.size(), TCalcVarValue{});
  int widest = 0;
  for (std::size_t row = 0; row < texts.size() && row < Annexes.size(); ++row) {
    const IBOToolepinguLisa& annex = Annexes[row];
    if (!annex) continue;
    const IGraafikugaObjektPtr object = annex->GetGraafikugaObjekt(Plan(), start, end);
    if (!object) continue;
    values[row] = SnapshotCalcVarValue(variable, *object, start, end);
    texts[row] = CalcVarValueText(variable, values[row]);
    widest = std::max(widest, Font->TextWidth(texts[row], FontSize));
  }
  // FontSize is the lower limit: at size 8 a column is at least 11 wide even when all its texts
  // are empty.
  return std::max<int>(widest, FontSize) + 3;
}

// Adapts cells already measured to the page they fall on. It changes them in place, so the columns
// must not be measured again afterwards.
void TPDFBaseKuuGraafikReport::FitPageCells(TPageInfo& page) {
  // Cuts the page's columns down to the day columns; a page holding only sums or contract data has
  // nothing to adapt.
  const std::int32_t first = std::max(page.FirstCol, FirstDayColumn), last = std::min(page.LastCol, LastDayColumn);
  if (first > last) return;
  const auto cellsOf = [&](std::int32_t column) -> TColumnDays& {
    return DayCells[std::size_t(column - FirstDayColumn)];
  };
  const auto rowsOf = [&](const TColumnDays& cells) {
    // Limits the rows to the cells present: a column not measured yet has none, so its loop does
    // not run.
    return std::min<std::int32_t>(page.LastRow, std::int32_t(cells.size()) - 1);
  };
  if (Mustand) {
    for (std::int32_t c = first; c <= last; ++c) {
      TColumnDays& cells = cellsOf(c);
      for (std::int32_t row = page.FirstRow; row <= rowsOf(cells); ++row)
        if (TGrDayData& cell = cells[std::size_t(row)]; cell.Items.size() == 1) {
          cell.Items[0].HAlign = TGrDayItem::Left;
          cell.Items[0].VAlign = TGrDayItem::Top;
        }
    }
    // With Mustand the fixed place at the top left is final; the alignment of bands and shift
    // halves below would move it.
    return;
  }
  if (page.FirstCol >= FirstDayColumn && page.FirstCol <= LastDayColumn) {
    // An absence continuing from the page before starts its band here.
    TColumnDays& cells = cellsOf(page.FirstCol);
    for (std::int32_t row = page.FirstRow; row <= rowsOf(cells); ++row) {
      TGrDayData& cell = cells[std::size_t(row)];
      for (TGrDayItem& item : cell.Items)
        if (item.Flags & TGrDayItem::AbsenceGoesOn) {
          item.Flags = std::uint8_t((item.Flags & ~TGrDayItem::AbsenceGoesOn) | TGrDayItem::AbsenceStarts);
          item.HAlign = TGrDayItem::Left;
        }
      // The cell's own flags are changed along with the item's, so both tell the same: the absence
      // starts on this page.
      if (cell.Flags & TGrDayItem::AbsenceGoesOn)
        cell.Flags = std::uint8_t((cell.Flags & ~TGrDayItem::AbsenceGoesOn) | TGrDayItem::AbsenceStarts);
    }
  }
  // The halves of a shift across midnight at the same height.
  const auto firstWith = [&](std::int32_t column, std::int32_t row, std::uint8_t flag) -> const TGrDayItem* {
    const TColumnDays& cells = cellsOf(column);
    // The neighbour may lie on the next page and have no cells yet; the item then keeps its
    // height.
    if (std::size_t(row) >= cells.size()) return nullptr;
    for (const TGrDayItem& item : cells[std::size_t(row)].Items)
      if (item.Flags & flag) return &item;
    return nullptr;
  };
  for (std::int32_t c = first; c <= last; ++c) {
    TColumnDays& cells = cellsOf(c);
    for (std::int32_t row = page.FirstRow; row <= rowsOf(cells); ++row) {
      TGrDayData& cell = cells[std::size_t(row)];
      // A lone item has no place to defend, so it follows its neighbour. Cells with several items
      // have their lines assigned already and stay as they are.
      if (cell.Items.size() != 1) continue;
      TGrDayItem& item = cell.Items[0];
      if ((item.Flags & TGrDayItem::IntoNextDay) && c < LastDayColumn) {
        // Example: tonight's shift stands alone in the middle, while tomorrow its end shares the
        // cell with an own shift and stands on top; tonight's half moves to the top as well.
        if (const TGrDayItem* next = firstWith(c + 1, row, TGrDayItem::FromDayBefore)) item.VAlign = next->VAlign;
      } else if ((item.Flags & TGrDayItem::FromDayBefore) && c > FirstDayColumn) {
        if (const TGrDayItem* previous = firstWith(c - 1, row, TGrDayItem::IntoNextDay)) item.VAlign = previous->VAlign;
      }
    }
  }
}

}  // namespace qor
