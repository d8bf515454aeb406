#include "views/monthgrid/monthcell.h"

#include "model/registers.h"
#include "model/useroptions.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "views/monthgrid/dsbase.h"
#include "views/monthgrid/margistus.h"
#include "views/monthgrid/monthgridmodel.h"

namespace qor {

namespace {

// A day column's text in export mode, by the cell mode: in the hour modes the hours of a
// non-zero value, else the captions of the day's items; in gdiCount each absence item's
// work type name (after the other items' count and the separator when the day has several);
// in gdiTime and gdiTime4 the text and each absence item's work type name; other modes
// their own texts.
QString ExportDayText(TBaseQORDataSource& source, int record, int day, TGrDayInfo mode, const QVariant& value,
                      const QString& text) {
  const auto items = source.GetCellItems(record, TGridColumn{gbDays, day, 0});
  const int count = items ? items->GetCount() : 0;
  const QString& separator = source.TimeTexts().ItemSeparator;
  switch (mode) {
    case gdiATooH:
    case gdiTTooH:
      if (value.isValid() && value.typeId() != QMetaType::QString && value.toInt() != 0) return text;
      return count > 0 ? source.ItemCaptionsText(items) : QString();
    case gdiCount: {
      QString out = text;
      for (int i = 0; i < count; ++i)
        if (const IBOTooliik tooliik = items->GetItem(i)->Tooliik(); IsAbsenceOfTimes(tooliik))
          out = count == 1 ? tooliik->Name() : QString::number(count - 1) + separator + tooliik->Name();
      return out;
    }
    case gdiTime:
    case gdiTime4: {
      QString out = text;
      for (int i = 0; i < count; ++i)
        if (const IBOTooliik tooliik = items->GetItem(i)->Tooliik(); IsAbsenceOfTimes(tooliik)) {
          if (!out.isEmpty()) out += separator;
          out += tooliik->Name();
        }
      return out;
    }
    default:
      return text;
  }
}

// A day column's colours in export mode: the background of the first item with a colour;
// for a day without items, grey outside the annex or under a suspended method.
TGridColors ExportDayColors(TBaseQORDataSource& source, int record, int day) {
  const auto items = source.GetCellItems(record, TGridColumn{gbDays, day, 0});
  for (int i = 0; items && i < items->GetCount(); ++i)
    if (const std::int32_t c = items->GetItem(i)->BkColor(); c != kColorNone) return TGridColors{kColorNone, c};
  if (items && items->GetCount() > 0) return {};
  const auto annex = std::dynamic_pointer_cast<TBOToolepinguLisa>(source.GetRowBO(record));
  if (annex && (!annex->IsValidOn(source.DayBefore() + day) || annex->IsPeatatud()))
    return TGridColors{kColorNone, 0x808080};
  return {};
}

// The colours a marking of the employee column `tag` gives the record's annex; nullptr when
// none does (no markings, another column or view, a row without an annex).
const TGridColors* ColumnMarking(TBaseQORDataSource& source, const TMonthCellContext& context, int record,
                                 const TGridColumn& at, int tag) {
  TMargistuseManager* markings = context.Markings;
  if (!markings || at.BandTag != gbEmployee || !markings->HasColumnMarkings(tag) || source.GetViewKind() == gvSnapshots)
    return nullptr;
  return markings->GetColumnStyle(tag, std::dynamic_pointer_cast<TBOToolepinguLisa>(source.GetRowBO(record)));
}

}  // namespace

TMonthRowCells::TMonthRowCells(const TMonthGridModel& grid, int record, long long& computed)
    : grid_(grid), record_(record), computed_(computed) {}

TMonthRowCells::~TMonthRowCells() = default;

TMonthRowCells::TSlot& TMonthRowCells::Slot(int column) {
  if (slots_.empty()) slots_.resize(std::size_t(grid_.columnCount()));
  return slots_[std::size_t(column)];
}

bool TMonthRowCells::Has(int column) const {
  return column >= 0 && std::size_t(column) < slots_.size() && slots_[std::size_t(column)].Answered;
}

TMonthCell TMonthRowCells::Answer(int column) const {
  TBaseQORDataSource& source = *grid_.Source();
  const TMonthCellContext& context = grid_.CellContext();
  const TGridColumnDef& def = grid_.ColumnDefAt(column);
  const TGridColumn at = grid_.GridColumnAt(column);
  TMonthCell cell;
  if (at.BandTag == gbEmployee && def.Tag == -3) {
    if (const std::optional<int> number = grid_.RunningNumber(record_)) cell.Value = *number;
  } else {
    cell.Value = source.GetValue(record_, at);
  }
  cell.Text = GridCellText(def, cell.Value, grid_.DayInfo(), grid_.TimeFormat());
  if (context.Exporting && def.Show == csDay)
    cell.Text = ExportDayText(source, record_, def.Tag, grid_.DayInfo(), cell.Value, cell.Text);
  else if (std::optional<QString> own = source.GetDisplayText(record_, at))
    cell.Text = std::move(*own);
  if (context.Exporting && at.BandTag == gbDays)
    cell.Colors = ExportDayColors(source, record_, def.Tag);
  else if (const TGridColors* marked = ColumnMarking(source, context, record_, at, def.Tag))
    cell.Colors = *marked;
  else
    cell.Colors = GridCellStyle(def, cell.Value, grid_.Styles());
  return cell;
}

const TMonthCell& TMonthRowCells::Cell(int column) {
  TSlot& slot = Slot(column);
  if (!slot.Answered) {
    slot.Cell = Answer(column);
    slot.Answered = true;
    ++computed_;
  }
  return slot.Cell;
}

bool TMonthRowCells::HasLooks(int column) const {
  if (!grid_.CellContext().DayLooks) return false;
  const TGridColumn at = grid_.GridColumnAt(column);
  if (at.BandTag != gbDays || at.Tag < 1) return false;
  const TGraafikuVaade view = grid_.Source()->GetViewKind();
  return view == gvVahetus || view == gvSnapshots || view == gvTootaja;
}

const TMonthCell& TMonthRowCells::Drawn(int column) {
  const TMonthCell& cell = Cell(column);
  TSlot& slot = Slot(column);
  if (slot.LookDecided) return cell;
  if (HasLooks(column)) {
    const int day = grid_.GridColumnAt(column).Tag;
    TDayRowLooks* looks = Looks();
    if (!looks || looks->Failed(day)) return Fail(column);  // the failure passed on when it happened
    slot.Cell.Look = looks->Day(day);
  }
  slot.LookDecided = true;
  return cell;
}

const TMonthCell& TMonthRowCells::Fail(int column) {
  TSlot& slot = Slot(column);
  if (!slot.Answered) slot.Cell.Value = QVariant();
  slot.Cell.Text = kFailedCellText.toString();
  slot.Cell.Colors = kFailedCellColors;
  slot.Cell.Look = nullptr;
  slot.Cell.Failed = true;
  slot.Answered = true;
  slot.LookDecided = true;
  return slot.Cell;
}

const TDayCellLook* TMonthRowCells::DayLook(int day) {
  if (const int column = grid_.DayColumn(day); column >= 0) return Drawn(column).Look;
  // A day the grid does not show (the first day of a run through hidden columns).
  if (!grid_.CellContext().DayLooks) return nullptr;
  TDayRowLooks* looks = Looks();
  return looks ? looks->Day(day) : nullptr;
}

TDayRowLooks* TMonthRowCells::Looks() {
  if (!looks_ && !looksFailed_) {
    looksFailed_ = true;  // until made: a failure passes on and stays
    looks_ = std::make_unique<TDayRowLooks>(grid_, *this, record_);
    looksFailed_ = false;
  }
  return looks_.get();
}

const TMonthCell* TMonthRowCells::DayCell(int day) {
  const int column = grid_.DayColumn(day);
  return column >= 0 ? &Cell(column) : nullptr;
}

}  // namespace qor
