/*
 * Builds the month grid's bands for the different views and turns cell values into texts and value
 * styles by the column descriptions made here. The builders start their columns from one helper
 * and then set alignment, movability and Show; the Show a builder picks is what GridCellText later
 * switches on, so the two must agree on the kind of value a column holds. GridCellStyle reads the
 * same description, with SumKind, to colour signed sums. Nothing is kept between calls: a
 * builder's result depends on its arguments and on caption tables from elsewhere.
 */
#include "views/monthgrid/monthgridbands.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>

#include "lib/format.h"
#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "model/bocalcvar.h"
#include "views/base/guitypes.h"
#include "views/monthgrid/dsbase.h"
#include "views/monthgrid/dsplaan.h"

namespace qor {

namespace {

// What is not passed here keeps the struct's defaults: centred, movable, sortable and csText. A
// builder that wants a column otherwise has to say so afterwards.
TGridColumnDef Column(int tag, QString caption, int width, bool visible) {
  TGridColumnDef c;
  c.Tag = tag;
  c.Caption = std::move(caption);
  c.Width = width;
  c.Visible = visible;
  return c;
}

bool IsDateField(int tag) {
  return tag == coltLepAlates || tag == coltLepKuni || tag == coltLisaAlates || tag == coltLisaKuni;
}
bool IsNumberField(int tag) { return tag == coltNormpaev || tag == coltKoormus || tag == coltYleHPeriood; }

// A day as "dd.mm.yyyy"; empty for no value, 0 and NoDate.
QString DateText(const QVariant& value) {
  if (!value.isValid()) return {};
  vix::TIntDate day = vix::NoDate;
  // A QDate is turned into a day serial first; other types are read as a serial already, so both
  // share the test for no day below.
  if (value.typeId() == QMetaType::QDate)
    day = vix::lib::FromQDate(value.toDate());
  else
    day = value.toInt();
  if (day == 0 || day == vix::NoDate) return {};
  return vix::lib::FormatDateTime(QStringLiteral("dd.mm.yyyy"), day);
}

// The sum kinds whose sign is coloured by GridCellStyle. Counts and the other hour kinds stay in
// the grid's own colours.
bool IsValuedKind(TCalcVarKind k) { return k == cvkKuuYleH || k == cvkPerYleH || k == cvkRaha || k == cvkPuhkuseSaldo; }

}  // namespace

// The extra columns have negative Tags and the contract fields Tags from 0 up. VersionsBand relies
// on this split when it borrows the contract fields.
TGridBandDef EmployeeBand(bool namedGrouping) {
  TGridBandDef band{gbEmployee, QStringLiteral("Tööleping"), bfLeft, {}};
  TGridColumnDef nr = Column(-3, QStringLiteral("Nr"), 20, false);
  nr.Movable = false;
  nr.RightAligned = true;
  nr.Show = csInteger;
  band.Columns.push_back(nr);
  // The loop value is both the column's Tag and, by the cast, the contract field whose name
  // becomes the caption, so the two enumerations must keep the same numbers.
  for (int tag = coltNimi; tag <= coltPiirang; ++tag) {
    TGridColumnDef c = Column(tag, GetToolepinguAndmevaliNimi(TToolepinguAndmevali(tag)), 80, false);
    c.LeftAligned = !IsDateField(tag) && !IsNumberField(tag);
    c.RightAligned = !c.LeftAligned;
    if (IsDateField(tag)) c.Show = csDate;
    // coltKoormus is right-aligned as a number but gets no Show, so its value appears as its own
    // text.
    if (tag == coltNormpaev) c.Show = csHours;
    if (tag == coltYleHPeriood) c.Show = csInteger;
    band.Columns.push_back(c);
  }
  TGridColumnDef plan = Column(-2, QStringLiteral("Plaan"), 20, false);
  plan.LeftAligned = true;
  band.Columns.push_back(plan);
  if (namedGrouping) {
    TGridColumnDef group = Column(-1, QString(), 80, false);
    group.LeftAligned = true;
    band.Columns.push_back(group);
  }
  return band;
}

TGridBandDef VersionsBand() {
  TGridBandDef band{gbEmployee, QStringLiteral("Graafik"), bfLeft, {}};
  TGridColumnDef key = Column(-4, QString(), 160, false);
  key.LeftAligned = true;
  TGridColumnDef plan = Column(-5, QString(), 100, false);
  plan.LeftAligned = true;
  TGridColumnDef made = Column(-6, QStringLiteral("Loodud"), 100, true);
  made.RightAligned = true;
  made.Show = csDateTime;
  TGridColumnDef state = Column(-2, QStringLiteral("Olek"), 20, false);
  state.LeftAligned = true;
  band.Columns = {key, plan, made, state};
  // The negative Tags are left out because this band has its own -2 column; a second one would
  // make a search by Tag ambiguous.
  for (const TGridColumnDef& c : EmployeeBand(false).Columns)
    if (c.Tag >= 0) band.Columns.push_back(c);
  return band;
}

TGridBands PlanBands(const QString& firstPlan, const QString& secondPlan, int shiftWidth) {
  const auto fixed = [](TGridColumnDef c) {
    c.Sortable = false;
    c.Movable = false;
    return c;
  };
  // Tag 0 and Tag 1 come back in several of these bands, so a column here is known only by its
  // band's Tag together with its own.
  TGridColumnDef shift = fixed(Column(0, PlaanColumnCaptions[0].toString(), shiftWidth, true));
  shift.LeftAligned = true;
  TGridColumnDef hours = fixed(Column(1, PlaanColumnCaptions[1].toString(), 60, true));
  hours.RightAligned = true;
  hours.Show = csHoursNZ;
  TGridColumnDef date = fixed(Column(0, QString(), 60, true));
  date.HeaderCentred = true;
  date.Show = csWeekDay;
  return {TGridBandDef{gbFirstPlan, firstPlan, bfNone, {shift, hours}},
          TGridBandDef{gbDays, QStringLiteral("Kuupäev"), bfNone, {date}},
          TGridBandDef{gbShift, secondPlan, bfNone, {hours, shift}}};
}

// With a client width of 1000, an indicator of 20 and a day column of 60 the result is (1000 - 20
// - 60 - 140) / 2 = 390. At a client width of 300 the half would be 40, and 60 is returned.
int PlanShiftWidth(int clientWidth, int indicatorWidth, int dayColumnWidth) {
  return std::max(60, (clientWidth - indicatorWidth - dayColumnWidth - 140) / 2);
}

TGridBands WeekBands(int year, int month, int dayColWidth, TGrDayInfo dayInfo, const std::vector<TSpecialDay>& specials,
                     const std::function<TPaevaTyyp(vix::TIntDate)>& dayType, const TMonthGridStyles& styles) {
  TGridBands bands;
  const vix::TIntDate first = vix::lib::EncodeDate(year, month, 1);
  const int days = vix::lib::DaysInMonth(year, month);
  // One iterator walks the special days alongside the month, which is why they must be in date
  // order. It stops at the first entry not before the day, so the first of several entries on one
  // date wins.
  auto special = specials.begin();
  for (int day = 1; day <= days; ++day) {
    const vix::TIntDate date = first + day - 1;
    // Day 1 opens a band whatever its weekday, so bands.back() below has a band to add to. In a
    // month that starts on a Wednesday the first band holds days 1 to 5 and the next starts on
    // Monday the 6th.
    if (day == 1 || vix::lib::DayOfTheWeek(date) == 1)
      bands.push_back(TGridBandDef{
          gbDays, QString::number(vix::lib::ToQDate(date).weekNumber()) + QStringLiteral(" nädal"), bfNone, {}});
    while (special != specials.end() && special->Date < date) ++special;
    TGridColumnDef c = Column(day, vix::lib::FormatDateTime(QStringLiteral("d ddd"), date), dayColWidth, true);
    c.HeaderCentred = true;
    c.Movable = false;
    c.Show = csDay;
    c.LeftAligned = dayInfo == gdiName;
    c.RightAligned = !c.LeftAligned;
    // A special day takes its header colours from its own entry even when they are kColorNone; the
    // day type is then not asked, so a special day on a weekend does not fall back to the weekend
    // style.
    if (special != specials.end() && special->Date == date) {
      c.Caption = special->Name;
      c.HeaderStyle = special->Header;
    } else if (dayType) {
      switch (dayType(date)) {
        case ptNadalavahetus:
          c.HeaderStyle = styles.HeaderWeekend;
          break;
        case ptLyhendatud:
          c.HeaderStyle = styles.HeaderPreHoliday;
          break;
        case ptRiigipyha:
          c.HeaderStyle = styles.HeaderHoliday;
          break;
        default:
          break;
      }
    }
    bands.back().Columns.push_back(c);
  }
  return bands;
}

// Items that are not calculated variables are skipped, and a null list gives an empty band. The
// variable's kind serves both as Tag and as SumKind, which selects the cell's text, its colour and
// the way it is summed.
TGridBandDef SumBand(const vix::opf::IAnyBOList& sumList) {
  TGridBandDef band{gbSums, QStringLiteral("Kokku"), bfRight, {}};
  for (int i = 0; sumList && i < sumList->GetCount(); ++i) {
    const auto var = std::dynamic_pointer_cast<TBOCalcVar>(sumList->GetItem(i));
    if (!var) continue;
    TGridColumnDef c = Column(var->Liik(), var->Name(), 40, true);
    c.RightAligned = true;
    c.Movable = false;
    c.Show = csSum;
    c.SumKind = var->Liik();
    band.Columns.push_back(c);
  }
  return band;
}

TGridBandDef ShiftBand() {
  TGridBandDef band{gbShift, QStringLiteral("Vahetus"), bfLeft, {}};
  const auto captions = VahetusePropertyCaptions();
  for (int tag = vcolTahis; tag <= vcolLiik; ++tag) {
    const bool time = tag >= vcolAlgKell && tag <= vcolKestus;
    // The caption list is indexed by Tag, so its order must follow the vcol numbering. The same
    // holds for the vrs numbering in ShiftSumsBand.
    TGridColumnDef c = Column(tag, captions[tag].toString(), time ? 40 : 80, false);
    c.RightAligned = time;
    c.LeftAligned = !time;
    if (time) c.Show = csHours;
    band.Columns.push_back(c);
  }
  return band;
}

TGridBandDef ShiftSumsBand() {
  TGridBandDef band{gbSums, QStringLiteral("Kokku"), bfRight, {}};
  const auto captions = VahetuseReaSummaCaptions();
  for (int tag = vrsTooH; tag <= vrsUniqueItems; ++tag) {
    TGridColumnDef c = Column(tag, captions[tag].toString(), tag == vrsTooH ? 50 : 30, false);
    c.RightAligned = true;
    c.Movable = false;
    c.Show = tag == vrsTooH ? csHours : csInteger;
    band.Columns.push_back(c);
  }
  return band;
}

QString GridCellText(const TGridColumnDef& column, const QVariant& value, TGrDayInfo dayInfo,
                     vix::lib::TTimeFormatKind timeFormat) {
  if (!value.isValid() || value.isNull()) return {};
  switch (column.Show) {
    case csDate:
      return DateText(value);
    case csHours:
      return vix::lib::MinutesToText(value.toInt(), timeFormat);
    case csHoursNZ:
      return value.toInt() == 0 ? QString() : vix::lib::MinutesToText(value.toInt(), timeFormat);
    case csInteger:
      return QString::number(value.toLongLong());
    case csDay:
      // In the hour modes numbers are minutes, but a text must pass unchanged. The type test is
      // needed because QVariant calls a QString convertible to int, and a word would come out as 0
      // minutes.
      if (IsHourMode(dayInfo) && value.canConvert<int>() && value.typeId() != QMetaType::QString)
        return vix::lib::MinutesToText(value.toInt(), timeFormat);
      return value.toString();
    case csSum:
      switch (column.SumKind) {
        case cvkMinutes:
        case cvkNormH:
        case cvkLuusH:
        case cvkKuuYleH:
        case cvkPerYleH:
          // A zero sum of hours, money or balance leaves the cell empty, while the counts in the
          // default case show their 0.
          return value.toInt() == 0 ? QString() : vix::lib::MinutesToText(value.toInt(), timeFormat);
        case cvkRaha:
        case cvkPuhkuseSaldo:
          return value.toDouble() == 0 ? QString() : vix::lib::Format(QStringLiteral("%f"), value.toDouble());
        default:
          return QString::number(value.toLongLong());
      }
    case csDateTime: {
      const QDateTime at = value.toDateTime();
      // This is Qt's own format syntax, where MM is the month and mm the minutes, unlike the
      // pattern passed to FormatDateTime in DateText.
      return at.isValid() ? at.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
    }
    case csWeekDay:
      return vix::lib::FormatDateTime(QStringLiteral("ddd dd"), value.toInt());
    case csText:
      break;
  }
  // A date in a plain text column gets the same form as a csDate column; QVariant's own conversion
  // would write it in ISO order.
  if (value.typeId() == QMetaType::QDate) return DateText(value);
  return value.toString();
}

// Zero counts as positive and gets PosValue, though GridCellText leaves such a cell empty.
TGridColors GridCellStyle(const TGridColumnDef& column, const QVariant& value, const TMonthGridStyles& styles) {
  if (column.Show != csSum || !IsValuedKind(column.SumKind) || !value.isValid()) return {};
  return value.toDouble() < 0 ? styles.NegValue : styles.PosValue;
}

}  // namespace qor
