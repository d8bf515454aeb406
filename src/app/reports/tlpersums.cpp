/*
 * Lays out one table of monthly sums per contract. Prepare reads the settings and the contracts,
 * LoadTogether works out the tables' days and fetches the annexes' months in bulk, and
 * GetSubreportDimensions turns those days into rows, texts and column widths. Rows is the shared
 * index: a filled sum column holds one text entry per row in the same order, then its whole-range
 * entries, and drawing looks cells up by row number. The table state holds one contract at a time,
 * so a table's pages have to be drawn before the next one is laid out.
 */
#include "reports/tlpersums.h"

#include <algorithm>

#include "lib/exception.h"
#include "lib/format.h"
#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "lib/timefmt.h"
#include "model/bocalcvar.h"
#include "model/boisik.h"
#include "model/ids.h"
#include "opf/bolist.h"
#include "opf/dm.h"
#include "opf/progress.h"
#include "pdf/page.h"
#include "rep/querydata.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/calcvar.h"
#include "schedule/userrights.h"

namespace qor {

using vix::NoDate;
using vix::TIntDate;
using vix::lib::MinutesToText;
using vix::rep::TPageInfo;
using vix::rep::TTableLayout;

namespace {

// At most this many months of the tables are read ahead together; longer tables leave
// their months to the annexes' own reads.
constexpr int kMonthsReadTogether = 12;

// Zero becomes an empty text, here and in the three helpers below: the cell stays blank and takes
// no part in measuring the column's width.
QString ShortTime(std::int64_t minutes) {
  return minutes ? MinutesToText(int(minutes), vix::lib::tfShortTime) : QString();
}
QString WholeTime(std::int64_t minutes) { return minutes ? MinutesToText(int(minutes), vix::lib::tfTime) : QString(); }
QString Count(std::int64_t value) { return value ? QString::number(value) : QString(); }
QString Money(vix::Currency value) { return value.raw ? vix::lib::Format(QStringLiteral("%f"), value) : QString(); }

// The annexes of a contract, in its order.
std::vector<IBOToolepinguLisa> AnnexesOf(TBOTooleping& contract) {
  // Empty handles are left out, so callers can use every annex returned without testing it.
  std::vector<IBOToolepinguLisa> result;
  for (int i = 0; i < contract.LisadeArv(); ++i)
    if (IBOToolepinguLisa annex = contract.GetLisa(i)) result.push_back(annex);
  return result;
}

// The annexes of a contract overlapping first..last, in its order.
std::vector<IBOToolepinguLisa> Overlapping(TBOTooleping& contract, TIntDate first, TIntDate last) {
  // Keeps the contract's order. TableRange and PeriodOf take front() as the earliest annex and
  // back() as the latest, so they rely on that order being by date.
  std::vector<IBOToolepinguLisa> result;
  for (const IBOToolepinguLisa& annex : AnnexesOf(contract))
    if (annex->OverlapsRange(first, last)) result.push_back(annex);
  return result;
}

bool IsOvertime(TCalcVarKind kind) { return kind == cvkKuuYleH || kind == cvkPerYleH; }

}  // namespace

int TPDFReportToolepinguPerioodiSummad::WholeEntries(TCalcVarKind kind) {
  // FillSumColumn appends the deficit and then the surplus for overtime; two blank entries take
  // their place for the balance sums.
  if (IsOvertime(kind)) return 2;
  // The comparison uses the order of the enum: kinds declared after cvkPuhkuseSaldo count as
  // having no whole-range entry, so the place of a new kind in the enum matters.
  if (kind == cvkPuhkuseSaldo || kind > cvkPuhkuseSaldo) return 0;
  return 1;
}

void TPDFReportToolepinguPerioodiSummad::Execute(vix::rep::TQueryData& queryData) {
  Prepare(queryData);
  const int count = int(Contracts.size());
  if (Progress) {
    // Each table takes one step when it is laid out and one for a drawn page; an empty table takes
    // both in GetSubreportDimensions.
    Progress->SetStepCount(2 * count + 2);
    Progress->Step();
  }
  RunTables(count, Params().Flag(QStringLiteral("TablePerPage")),
            [this](int table, TPageInfo& page) { DrawTablePage(table, page); });
}

void TPDFReportToolepinguPerioodiSummad::Prepare(vix::rep::TQueryData& queryData) {
  TQORPDFReport::Execute(queryData);
  const TReportParamReader params = Params();
  // The order of this list is the order of the columns: sum k is drawn in table column 3 + k.
  Sums = ParseCalcVarList(params.Text(QStringLiteral("Summad")));
  GrandTotal = params.IsTrue(QStringLiteral("GTotal"));
  HourKinds = params.IsTrue(QStringLiteral("TooHDetails"));
  PeriodTotals = params.IsTrue(QStringLiteral("YHPerSumRead"));

  // The fields chosen that the role shows, and those of them that belong to the annexes.
  ColumnSet = {};
  for (TToolepinguAndmevali field : ParseContractColumns(params.Text(QStringLiteral("TLepVeerud"))))
    if (Rights().TootajaValjad().contains(field)) ColumnSet.insert(field);
  // The annex lines get what is left once the fields of the person and of the contract itself are
  // taken out, since those do not vary from annex to annex.
  AnnexFieldSet = ColumnSet;
  for (TToolepinguAndmevali field :
       {coltNimi, coltEesnimi, coltPerenimi, coltIsikukood, coltIsikExtID, coltLepKood, coltLepAlates, coltLepKuni})
    AnnexFieldSet.erase(field);

  // Emptied first so that preparing the report again does not add the same contracts twice.
  Contracts.clear();
  if (queryData.Rows)
    for (int i = 0; i < queryData.Rows->GetCount(); ++i) {
      // The cast gives null for an empty item as well as for an object of another class, so both
      // end in the exception, which numbers rows from 1.
      auto contract = std::dynamic_pointer_cast<TBOTooleping>(queryData.Rows->GetItem(i));
      if (!contract)
        throw vix::Exception(
            QStringLiteral("TPDFReportToolepinguPerioodiSummad.Execute: row %1 is no contract").arg(i + 1));
      Contracts.push_back(std::move(contract));
    }
  bold_ = TrueTypeFont(Font->Name(), vix::pdf::fsBold);
  // Comes last because it reads both Contracts and Sums.
  LoadTogether();
}

// The contracts, their persons and annexes, then the months of all tables (with their extra
// pays when a sum counts extra pay), each in a few statements whatever the number of
// contracts.
void TPDFReportToolepinguPerioodiSummad::LoadTogether() {
  // An early return below leaves this empty, and GetSubreportDimensions then works out each range
  // itself.
  ranges_.clear();
  if (Contracts.empty() || !QueryData || !QueryData->DataManager) return;
  // Runs before the loop because TableRange goes through the annexes of every contract.
  LoadContractsTogether(Contracts);

  TIntDate from = NoDate, to = NoDate;
  std::vector<IBOToolepinguLisa> annexes;
  for (const IBOTooleping& contract : Contracts) {
    TIntDate first = NoDate, last = NoDate;
    TableRange(*contract, first, last);
    // Stored before the test for annexes, so that a contract without them still has its entry and
    // the index stays equal to the table number.
    ranges_.emplace_back(first, last);
    const std::vector<IBOToolepinguLisa> own = Overlapping(*contract, first, last);
    if (own.empty()) continue;
    annexes.insert(annexes.end(), own.begin(), own.end());
    // from..to grows to cover all tables, gaps included: one table of February to April and one of
    // November to December in the same year give February to December, 11 months, which is still
    // within the limit.
    from = from == NoDate ? first : std::min(from, first);
    to = to == NoDate ? last : std::max(to, last);
  }
  if (annexes.empty() || vix::lib::MonthSpan(from, to) > kMonthsReadTogether) return;
  bool extraPays = false;
  // One sum of extra pay is enough to have the extra pays read for all the annexes.
  for (const IBOCalcVariable& sum : Sums)
    extraPays = extraPays || (sum->Liik() == cvkRaha && sum->Source() == cvsLisatasu);
  std::vector<int> months;
  vix::lib::ForEachMonth(
      from, to, [&](TIntDate, TIntDate, int year, int month) { months.push_back(vix::lib::MonthNumber(year, month)); });
  // The months read ahead stay with each annex beside its window of months.
  TBOToolepinguLisa::ReadAhead(annexes, vix::lib::MonthFirstDay(vix::lib::YearOf(from), vix::lib::MonthOf(from)),
                               vix::lib::MonthEndOf(to), false);
  // Takes the same annexes and the same span of months as the read-ahead above it.
  TBOToolepinguLisa::LoadMonthsTogether(annexes, months, nullptr, extraPays);
}

namespace {

// The overtime period of the month of `day` as the contract gives it; when it gives none,
// the period the first annex overlapping first..last starts in (`forward`), or that of the
// last one's last month in the range.
void PeriodOf(TBOTooleping& contract, TIntDate day, TIntDate first, TIntDate last, bool forward, TIntDate& start,
              TIntDate& end) {
  // start and end must come in as NoDate, because the test below reads them to see whether the
  // contract gave a period. One known bound is enough to accept its answer.
  contract.GetYleHPerioodiPiirid(vix::lib::YearOf(day), vix::lib::MonthOf(day), start, end);
  if (start != NoDate || end != NoDate) return;
  std::vector<IBOToolepinguLisa> annexes = Overlapping(contract, first, last);
  // Both bounds stay NoDate here, which callers read as no known period.
  if (annexes.empty()) return;
  if (forward) {
    TBOToolepinguLisa& annex = *annexes.front();
    // Asks for the month the annex itself starts in, which may lie before `first`.
    annex.GetYleHPerioodiPiirid(vix::lib::YearOf(annex.Alates()), vix::lib::MonthOf(annex.Alates()), start, end);
  } else {
    TBOToolepinguLisa& annex = *annexes.back();
    // An annex without an end, or one that runs past the range, is asked about the month of `last`
    // instead.
    const TIntDate month = annex.Kuni() != NoDate && annex.Kuni() < last ? annex.Kuni() : last;
    annex.GetYleHPerioodiPiirid(vix::lib::YearOf(month), vix::lib::MonthOf(month), start, end);
  }
}

}  // namespace

void TPDFReportToolepinguPerioodiSummad::TableRange(TBOTooleping& contract, TIntDate& first, TIntDate& last) {
  // 1. The report's days inside the contract.
  first = std::max(contract.Alates(), PeriodStart);
  // A contract without an end date runs to the report's last day.
  last = contract.Kuni() == NoDate || contract.Kuni() > PeriodEnd ? PeriodEnd : contract.Kuni();
  // Puts the two days in order, as the overlap tests below expect. A contract starting on 10 May
  // in a report ending on 30 April leaves them reversed, and they become 30 April to 10 May.
  if (last < first) std::swap(first, last);
  // 2. Back to the start of the first overtime period.
  TIntDate start = NoDate, end = NoDate;
  PeriodOf(contract, first, first, last, true, start, end);
  // Only ever moves the start back. With a period of January to March and a report from 1
  // February, the table starts on 1 January.
  if (start != NoDate && start < first) first = start;
  // 3. On to the end of the last one.
  if (end == NoDate || end < last) {
    TIntDate lastStart = NoDate, lastEnd = NoDate;
    PeriodOf(contract, last, first, last, false, lastStart, lastEnd);
    // Without a known period at the end, the table stops with the last annex if that ends sooner.
    if (lastEnd == NoDate) {
      const std::vector<IBOToolepinguLisa> annexes = Overlapping(contract, first, last);
      if (!annexes.empty() && annexes.back()->Kuni() != NoDate && annexes.back()->Kuni() < last)
        last = annexes.back()->Kuni();
    } else if (lastEnd > last) {
      last = lastEnd;
    }
  } else {
    last = end;
  }
  // 4. Inside the annexes.
  const std::vector<IBOToolepinguLisa> annexes = Overlapping(contract, first, last);
  // With no annex in the range the widened days are kept as they are.
  if (annexes.empty()) return;
  // Undoes the widening where no annex covers it: a period from 1 January under an annex that
  // starts on 15 January gives a table from 15 January.
  if (annexes.front()->Alates() > first) first = annexes.front()->Alates();
  if (annexes.back()->Kuni() != NoDate && annexes.back()->Kuni() < last) last = annexes.back()->Kuni();
}

// Each turn of the outer loop takes one overtime period and cuts it into month rows. A period of
// 15 January to 31 March gives rows for 15-31 January, February and March with Months 3, 2 and 1,
// then a total row for 15 January to 31 March if totals are on.
std::vector<TPDFReportToolepinguPerioodiSummad::TRowSetup> TPDFReportToolepinguPerioodiSummad::BuildRows(
    TBOTooleping& contract, TIntDate first, TIntDate last) {
  std::vector<TRowSetup> rows;
  // The empty result is what makes the layout skip this contract.
  if (first == NoDate || last == NoDate) return rows;
  for (TIntDate day = first; day <= last;) {
    // The period's bounds from the annex valid on its first day, else from the contract.
    TIntDate start = NoDate, end = NoDate;
    const int year = vix::lib::YearOf(day), month = vix::lib::MonthOf(day);
    // The annex is looked up anew for each period, so a change of period length in a later annex
    // takes effect from the first period starting under it.
    if (const IBOToolepinguLisa annex = contract.GetLisaKuupaeval(day))
      annex->GetYleHPerioodiPiirid(year, month, start, end);
    else
      contract.GetYleHPerioodiPiirid(year, month, start, end);
    // A period without bounds (or one that ended before the day) counts as one month.
    const bool known = start != NoDate && end != NoDate && end >= day;
    // Cut at `last`, so the final period can be shorter than its real length.
    const TIntDate periodEnd = std::min(known ? end : vix::lib::MonthEndOf(day), last);
    const int months = vix::lib::MonthSpan(day, periodEnd);
    const std::size_t firstRow = rows.size();
    for (TIntDate from = day; from <= periodEnd;) {
      TRowSetup row;
      row.From = from;
      row.To = std::min(vix::lib::MonthEndOf(from), periodEnd);
      // Counts down from the number of months in the period; the rows already added since firstRow
      // are the ones behind.
      row.Months = std::uint8_t(std::max(0, months - int(rows.size() - firstRow)));
      row.Flags = rfMonth | (rows.size() == firstRow ? rfFirst : 0);
      rows.push_back(row);
      from = row.To + 1;
    }
    // A one-month period gets no total, because its single row already shows the same days.
    if (months > 1 && PeriodTotals) {
      TRowSetup total;
      total.From = day;
      total.To = periodEnd;
      total.Flags = rfTotal;
      rows.push_back(total);
    }
    // Falls on the total row when there is one, otherwise on the last month row. IsPeriodRow and
    // the shading depend on this.
    rows.back().Flags |= rfLast;
    // Goes on from the uncut end. A known end is never before `day`, so the day moves forward each
    // turn and the loop finishes.
    day = (known ? end : vix::lib::MonthEndOf(day)) + 1;
  }
  while (!rows.empty() && (rows.back().From == NoDate || rows.back().To == NoDate)) rows.pop_back();
  for (TRowSetup& row : rows) {
    if (vix::lib::MonthOf(row.To) == 12) row.Flags |= rfDecember;
    row.Caption = RowCaption(row);
  }
  return rows;
}

QString TPDFReportToolepinguPerioodiSummad::RowCaption(const TRowSetup& row) {
  if (row.Flags & rfTotal) return QStringLiteral("kokku");
  if (vix::lib::IsWholeMonth(row.From, row.To)) return vix::lib::FormatIntDate(QStringLiteral("mmm"), row.From);
  // A row of 1-20 March is named by its last day, the 20th, while one of 15-31 March falls through
  // to the line below and is named by its first day, the 15th.
  if (vix::lib::IsMonthStart(row.From)) return vix::lib::FormatIntDate(QStringLiteral("mmm d"), row.To);
  return vix::lib::FormatIntDate(QStringLiteral("d mmm"), row.From);
}

// Picks exactly one row per period, so sums taken over these rows count no period twice. With
// totals on, the last month row of a longer period lacks rfLast and is passed over.
bool TPDFReportToolepinguPerioodiSummad::IsPeriodRow(const TRowSetup& row) const {
  if (row.Flags & rfTotal) return true;
  if ((row.Flags & (rfFirst | rfLast)) == (rfFirst | rfLast)) return true;
  return !PeriodTotals && (row.Flags & rfLast);
}

QStringList TPDFReportToolepinguPerioodiSummad::AnnexLines(TBOTooleping& contract, TIntDate first,
                                                           TIntDate last) const {
  QStringList lines;
  if (AnnexFieldSet.empty()) return lines;
  auto add = [&](TBOToolepinguLisa& annex, TToolepinguAndmevali field) {
    QString text = Rights().AnnexFieldText(annex, field);
    // A field without text gets no line, and so no label standing alone.
    if (text.isEmpty()) return;
    if (field == coltNormpaev) text.prepend(QStringLiteral("Normpäev: "));
    if (field == coltKoormus) text.prepend(QStringLiteral("Koormus: "));
    if (field == coltYleHPeriood) text.prepend(QStringLiteral("Periood: "));
    lines << text;
  };
  IBOToolepinguLisa previous;
  for (const IBOToolepinguLisa& annex : Overlapping(contract, first, last)) {
    if (!previous) {
      // Fields are printed in the order of the enum, ending with coltPiirang.
      for (int f = 0; f <= coltPiirang; ++f)
        if (AnnexFieldSet.contains(TToolepinguAndmevali(f))) add(*annex, TToolepinguAndmevali(f));
    } else {
      // Compared with the annex just before it, not with the first one, so a value that changes
      // and later changes back is printed both times.
      const TToolepinguAndmevaljad changed = annex->GetErinevused(previous);
      bool any = false;
      // Looks for a chosen field among the changes first, so that the date line is not written for
      // an annex that differs only in fields nobody asked for.
      for (int f = 0; f <= coltPiirang; ++f)
        any = any || (AnnexFieldSet.contains(TToolepinguAndmevali(f)) && changed.contains(TToolepinguAndmevali(f)));
      if (any) {
        lines << QStringLiteral("Alates ") + vix::lib::DayText(annex->Alates());
        for (int f = 0; f <= coltPiirang; ++f)
          if (AnnexFieldSet.contains(TToolepinguAndmevali(f)) && changed.contains(TToolepinguAndmevali(f)))
            add(*annex, TToolepinguAndmevali(f));
      }
    }
    // Moves on even when the annex printed nothing, so the next comparison is still with its
    // direct neighbour.
    previous = annex;
  }
  return lines;
}

QString TPDFReportToolepinguPerioodiSummad::Heading(TBOTooleping& contract) const {
  // "[code] first last, personal code ; tööleping code kehtib alates start  kuni end", each
  // part only when its field is chosen and shows a value: a separator stands before a value,
  // never alone.
  const IBOIsik person = contract.Isik();
  const TUserRights& rights = Rights();
  // A field that was not chosen reads as an empty text, so the single isEmpty test at each use
  // covers both cases.
  const auto field = [&](TToolepinguAndmevali f) {
    return ColumnSet.contains(f) ? rights.ContractFieldText(contract, f) : QString();
  };
  QString heading;
  if (const QString code = field(coltIsikExtID); !code.isEmpty()) heading += u'[' + code + QStringLiteral("] ");
  heading += (person ? person->Eesnimi() : QString()) + u' ' + (person ? person->Perenimi() : QString());
  if (const QString personal = field(coltIsikukood); !personal.isEmpty()) heading += QStringLiteral(", ") + personal;
  QString description;
  if (const QString code = field(coltLepKood); !code.isEmpty()) description += u' ' + code;
  if (const QString start = field(coltLepAlates); !start.isEmpty())
    description += QStringLiteral(" kehtib alates ") + start;
  if (contract.Kuni() != NoDate)
    if (const QString end = field(coltLepKuni); !end.isEmpty()) description += QStringLiteral("  kuni ") + end;
  // The word is added last, once it is known that at least one contract field follows it.
  if (!description.isEmpty()) heading += QStringLiteral(" ; tööleping") + description;
  return heading;
}

QString TPDFReportToolepinguPerioodiSummad::OutlineTitle(TBOTooleping& contract) const {
  const IBOIsik person = contract.Isik();
  QString title = person ? person->Taisnimi() : QString();
  // Follows the role's rights alone, so the code can appear in the outline even when its column
  // was not chosen for the heading.
  if (Rights().TootajaValjad().contains(coltLepKood)) title += QStringLiteral(", ") + contract.Kood();
  return title;
}

void TPDFReportToolepinguPerioodiSummad::FillSumColumn(const IBOCalcVariable& variable, TBOTooleping& contract,
                                                       TCalcVarColumn& column) const {
  // The column is put into a usable blank state first: the early returns below leave it with no
  // texts and a width of 12.
  column.CalcVar = variable;
  column.HourKinds.clear();
  column.Texts.clear();
  column.Widths = {12};
  if (Rows.empty()) return;
  TCalcVariable calc(variable);
  const TCalcVarKind kind = static_cast<TCalcVarKind>(variable->Liik());
  const std::size_t n = Rows.size();
  const TIntDate wholeFrom = Rows.front().From, wholeTo = Rows.back().To;
  // Sized to the rows up front, so a row that is skipped keeps an empty entry and the later ones
  // stay at their own index.
  std::vector<QStringList> texts(n);
  std::vector<QStringList> whole;

  switch (kind) {
    case cvkMinutes:
    case cvkLuusH: {
      const ITootunnid all = calc.GetTundideSumma(contract, wholeFrom, wholeTo);
      // A sum of zero over the whole table leaves the column blank, and the rows are not asked at
      // all.
      if (!all || all->GetKokku() == 0) return;
      // Taken from the whole range, so every row has the same sub-columns, even for kinds it has
      // no minutes of.
      if (HourKinds) column.HourKinds = all->GetLiigid();
      for (std::size_t r = 0; r < n; ++r) {
        const ITootunnid value = calc.GetTundideSumma(contract, Rows[r].From, Rows[r].To);
        for (const IBOTootundideLiik& liik : column.HourKinds)
          texts[r] << ShortTime(value ? value->GetMinutid(liik) : 0);
        texts[r] << ShortTime(value ? value->GetKokku() : 0);
      }
      QStringList entry;
      for (const IBOTootundideLiik& liik : column.HourKinds) entry << WholeTime(all->GetMinutid(liik));
      entry << WholeTime(all->GetKokku());
      whole.push_back(entry);
      break;
    }
    case cvkItemCount:
    case cvkRootCount:
    case cvkDateCount:
    case cvkNormH: {
      // The whole range is asked for separately; adding up the rows would count the months again
      // in their total rows.
      const int all = calc.GetValue(contract, wholeFrom, wholeTo);
      if (all == 0) return;
      for (std::size_t r = 0; r < n; ++r) {
        const int value = calc.GetValue(contract, Rows[r].From, Rows[r].To);
        texts[r] << (kind == cvkNormH ? ShortTime(value) : Count(value));
      }
      whole.push_back({kind == cvkNormH ? WholeTime(all) : Count(all)});
      break;
    }
    case cvkKuuYleH:
    case cvkPerYleH: {
      // Each row's overtime (the period rows' only, from the period's start, for the
      // period overtime), its hour kinds when above 0.
      std::vector<std::int64_t> values(n, 0);
      std::vector<ITootunnid> byKind(n);
      TTootundideSumma kinds;
      TIntDate periodFrom = NoDate;
      for (std::size_t r = 0; r < n; ++r) {
        const TRowSetup& row = Rows[r];
        // Remembered for the period's last row, which without total rows has to cover the entire
        // period: the March row of a January to March period asks from 1 January.
        if (row.Flags & rfFirst) periodFrom = row.From;
        TIntDate from = row.From;
        if (kind == cvkPerYleH) {
          if (!IsPeriodRow(row)) continue;
          // A total row already starts on the first day of its period.
          if (!(row.Flags & rfTotal)) from = periodFrom;
        }
        const IYletunnid info = calc.GetYletundideInfo(contract, from, row.To);
        values[r] = info ? info->GetYletundeKokku() : 0;
        if (values[r] > 0 && info && info->GetYletunnid()) {
          byKind[r] = info->GetYletunnid();
          kinds.Add(*byKind[r]);
        }
      }
      // The kinds are known only after every row has been read, which is why the texts are made in
      // a second loop.
      if (HourKinds) column.HourKinds = kinds.GetLiigid();
      std::int64_t deficit = 0, surplus = 0;
      TTootundideSumma surplusByKind;
      for (std::size_t r = 0; r < n; ++r) {
        if (kind == cvkPerYleH && !IsPeriodRow(Rows[r])) continue;
        for (const IBOTootundideLiik& liik : column.HourKinds)
          texts[r] << ShortTime(byKind[r] ? byKind[r]->GetMinutid(liik) : 0);
        texts[r] << ShortTime(values[r]);
        // Month rows inside a longer period show their value but stay out of the grand totals,
        // since the period row holds the result for the same days.
        if (!IsPeriodRow(Rows[r])) continue;
        // Periods are not set off against each other: values of -120 and 300 minutes give a
        // deficit of -120 and a surplus of 300, not 180.
        if (values[r] <= 0) {
          deficit += values[r];
        } else {
          surplus += values[r];
          if (byKind[r]) surplusByKind.Add(*byKind[r]);
        }
      }
      // The balances at the start and at the end of the period print no grand totals.
      const vix::TBOID id = std::static_pointer_cast<vix::opf::TBasePersistentBO>(variable)->GetID();
      if (id == 4 || id == 5) {
        // Two blank entries keep the number of whole-range entries the same as for other overtime
        // sums.
        whole = {QStringList(), QStringList()};
        break;
      }
      // The order matters: DrawGrandTotals takes the last entry as the total and the one before it
      // as the deficit.
      whole.push_back({WholeTime(deficit)});
      QStringList entry;
      for (const IBOTootundideLiik& liik : column.HourKinds) entry << WholeTime(surplusByKind.GetMinutid(liik));
      entry << WholeTime(surplus);
      whole.push_back(entry);
      break;
    }
    case cvkRaha: {
      vix::Currency period, all;
      for (std::size_t r = 0; r < n; ++r) {
        const TRowSetup& row = Rows[r];
        if (row.Flags & rfFirst) period = vix::Currency();
        if (row.Flags & rfTotal) {
          // The total is added up from the month rows above it, not calculated anew. Months of
          // 100, 50 and 25 print 175, and `all` is left alone so that it does not count them
          // twice.
          texts[r] << Money(period);
          period = vix::Currency();
          continue;
        }
        const vix::Currency value = calc.GetRahaValue(contract, row.From, row.To);
        period += value;
        all += value;
        texts[r] << Money(value);
      }
      whole.push_back({Money(all)});
      break;
    }
    case cvkPuhkuseSaldo:
      // A balance is not added up, so total rows stay blank and no whole-range entry follows.
      for (std::size_t r = 0; r < n; ++r)
        if (!(Rows[r].Flags & rfTotal)) texts[r] << Money(calc.GetRahaValue(contract, Rows[r].From, Rows[r].To));
      break;
    default:
      return;
  }

  column.Texts = std::move(texts);
  // From here on the index of a text below Rows.size() is a row, and anything at or above it is a
  // whole-range entry.
  column.Texts.insert(column.Texts.end(), whole.begin(), whole.end());
  // Each sub-column as wide as its widest text and its caption, the column at least 12.
  const std::size_t subColumns = column.HourKinds.size() + 1;
  column.Widths.assign(subColumns, 0);
  for (const QStringList& entry : column.Texts)
    for (qsizetype k = 0; k < entry.size() && std::size_t(k) < subColumns; ++k)
      if (!entry[k].isEmpty())
        column.Widths[std::size_t(k)] = std::max<std::uint16_t>(column.Widths[std::size_t(k)],
                                                                std::uint16_t(Font->TextWidth(entry[k], FontSize) + 3));
  WidenToSubCaptions(column);
  const int width = ColumnGroupWidth(column);
  // The missing points go to the last sub-column, the one with the total: a group 9 points wide
  // gets 3 more there.
  if (width < 12) column.Widths.back() = std::uint16_t(column.Widths.back() + 12 - width);
}

void TPDFReportToolepinguPerioodiSummad::GetSubreportDimensions(int table, TTableLayout& layout) {
  TPDFReport::GetSubreportDimensions(table, layout);
  // Clears the table before, whose rows and texts must not mix with this one's.
  ReleaseTable();
  layout.ColCount = 3 + std::int32_t(Sums.size());
  TBOTooleping& contract = *Contracts[std::size_t(table)];
  if (Progress) {
    const IBOIsik person = contract.Isik();
    Progress->SetText(person ? person->Taisnimi() : QString());
  }
  if (std::size_t(table) < ranges_.size()) {
    First = ranges_[std::size_t(table)].first;
    Last = ranges_[std::size_t(table)].second;
  } else {
    TableRange(contract, First, Last);
  }
  Rows = BuildRows(contract, First, Last);
  if (Rows.empty()) {
    if (Progress) {
      // Two steps, because no page will be drawn to take the second one.
      Progress->Step();
      Progress->Step();
    }
    return;
  }
  // Needs the range, and FillSumColumn below needs Rows, so this order has to stay.
  Lines = AnnexLines(contract, First, Last);
  SumColumns.assign(Sums.size(), TCalcVarColumn());
  for (std::size_t k = 0; k < Sums.size(); ++k) FillSumColumn(Sums[k], contract, SumColumns[k]);

  int widest = 0;
  for (const QString& line : Lines) widest = std::max(widest, Font->TextWidth(line, FontSize));
  Widths.assign(std::size_t(layout.ColCount), 0);
  // Without annex lines the first column shrinks to nothing but keeps its number, so the others do
  // not move.
  Widths[0] = Lines.isEmpty() ? 0 : widest + 4;
  Widths[1] = 10;
  widest = 0;
  for (const TRowSetup& row : Rows) widest = std::max(widest, Font->TextWidth(row.Caption, FontSize));
  Widths[2] = widest + 5;
  for (std::size_t k = 0; k < SumColumns.size(); ++k) Widths[3 + k] = std::max(12, ColumnGroupWidth(SumColumns[k]));

  layout.RowCount = std::int32_t(Rows.size());
  layout.Width = 0;
  for (int w : Widths) layout.Width += w;
  // Widths of 0, 10, 25, 12 and 12 make 59, and the 4 gaps between the five columns bring the
  // table to 63.
  layout.Width += layout.ColCount - 1;  // a point between neighbouring columns
  layout.Height = layout.RowHeight * layout.RowCount;
  // The head holds the heading line (its baseline 8 points under the top) and, under it,
  // the sums' captions standing on the head's bottom: it grows when their names reach
  // higher.
  const std::vector<int> sumWidths(Widths.begin() + 3, Widths.end());
  layout.Bands.Top = std::max(30, 12 + SumColumnCaptionsHeight(SumColumns, sumWidths));
  // The larger footer makes room for the staggered totals and the deficit that DrawGrandTotals
  // writes under the table.
  layout.Bands.Bottom = GrandTotal ? 30 : 10;
  if (Progress) Progress->Step();
}

int TPDFReportToolepinguPerioodiSummad::InitColumnData(std::int32_t column, TPageInfo&) {
  return column >= 0 && std::size_t(column) < Widths.size() ? Widths[std::size_t(column)] : 0;
}

// Also called by DrawTablePage after the table's last page. First and Last are kept, and the next
// layout overwrites them.
void TPDFReportToolepinguPerioodiSummad::ReleaseTable() {
  Rows.clear();
  SumColumns.clear();
  Lines.clear();
  Widths.clear();
}

}  // namespace qor
