/*
 * Checks contracts against their working time restrictions and prints the findings as a series of
 * small tables. Execute loads the months, then AddContractTables appends the tables of each
 * contract to Tables and has RunChecks fill in their findings. RunTables starts only when the list
 * is complete, since a table number is an index into it. GetSubreportDimensions turns the findings
 * of a table into text lines to learn its height, and DrawTablePage prints those lines and drops
 * them after the table's last page.
 */
#include "reports/pkpiirang.h"

#include <algorithm>
#include <set>

#include "lib/exception.h"
#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "lib/timefmt.h"
#include "model/boisik.h"
#include "model/bopiirangud.h"
#include "model/registers.h"
#include "opf/progress.h"
#include "pdf/outline.h"
#include "pdf/page.h"
#include "rep/querydata.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/userrights.h"

namespace qor {

using vix::NoDate;
using vix::TIntDate;
using vix::rep::TPageInfo;
using namespace vix::pdf;

namespace {

QString Time(std::int32_t minutes) { return vix::lib::MinutesToText(minutes, vix::lib::tfShortTime); }

// A listed shift: its start "ddd dd.mm.yyyy " and its work type's name.
QString ShiftLine(TBOGraafikuItem& item) {
  // An item without a work type still gets its line, with the start alone.
  const IBOTooliik type = item.Tooliik();
  return vix::lib::FormatDateTime(QStringLiteral("ddd dd.mm.yyyy "), item.AlgHetk()) +
         (type ? type->Name() : QString());
}

// Takes a null list and an empty one alike. RunChecks stores a list only when this holds, so
// BuildLines can tell findings by a plain null test.
bool NotEmpty(const vix::opf::IBOList<TBOGraafikuItem>& list) { return list && list->GetCount() > 0; }

}  // namespace

// Choice 1 takes the annex's own restriction, 2 the given one, 3 the own one and the given one
// only where it is missing. The result may be null for each choice, and the callers then pass the
// annex over.
IBOPiirangud TPDFReportGraafikuPiiranguteKontroll::RestrictionOf(TBOToolepinguLisa& annex, int choice,
                                                                 const IBOPiirangud& given) {
  switch (choice) {
    case 1:
      return annex.Piirangud();
    case 2:
      return given;
    case 3:
      if (IBOPiirangud own = annex.Piirangud()) return own;
      return given;
    default:
      return nullptr;
  }
}

void TPDFReportGraafikuPiiranguteKontroll::Execute(vix::rep::TQueryData& queryData) {
  // 1.
  TQORPDFReport::Execute(queryData);
  vix::opf::IOPF& dm = RunningDataManager("TPDFReportGraafikuPiiranguteKontroll.Execute");
  const TReportParamReader params = Params();
  // 2. The parameters.
  const TIntDate month = params.Date(QStringLiteral("PerAlgus"), PeriodStart);
  // Any day of the month serves as its first day. NoDate is kept and switches off check 4, both
  // here in the loading and in RunChecks.
  PerAlgus = month == NoDate ? NoDate : vix::lib::MonthFirstDay(vix::lib::YearOf(month), vix::lib::MonthOf(month));
  AinultRikkujad = params.IsTrue(QStringLiteral("AinultRikkujad"));
  Piirang = params.Object<TBOPiirangud>(dm, QStringLiteral("Piirang"));
  ValiPiirang = params.Int(QStringLiteral("ValiPiirang"), 3);
  // 3. The description fields: the names, then the chosen fields the role shows.
  const TToolepinguAndmevaljad shown = Rights().TootajaValjad();
  DescriptionFields = {coltEesnimi, coltPerenimi};
  for (TToolepinguAndmevali field : ParseContractColumns(params.Text(QStringLiteral("TLepVeerud"))))
    if (shown.contains(field)) DescriptionFields.insert(field);
  // 4. The checks.
  for (int n = 1; n <= 4; ++n) Checks[n] = params.HasDigit(QStringLiteral("Kontrollid"), n);
  // 5. The progress and the months the checks read.
  const std::vector<IBOTooleping> contracts = QueryContracts();
  if (Progress) {
    // Two steps for each contract, one after its checks and one for its table, drawn or dropped,
    // plus two for the report: 5 contracts make 12.
    Progress->SetStepCount(int(contracts.size()) * 2 + 2);
    Progress->Step();
  }
  // Emptied before the early return, so a run without a full period does not keep the tables of an
  // earlier one.
  Tables.clear();
  if (PeriodStart == NoDate || PeriodEnd == NoDate) return;
  // Comes before the checks so that they find the months already read for the contracts together.
  LoadMonths(contracts);
  // 6. The tables of each contract.
  for (const IBOTooleping& contract : contracts) {
    if (Cancelled()) return;
    AddContractTables(*contract);
    if (Progress) Progress->Step();
  }
  // 7.
  RunTables(int(Tables.size()), params.Flag(QStringLiteral("TablePerPage")),
            [this](int table, TPageInfo& page) { DrawTablePage(table, page); });
}

void TPDFReportGraafikuPiiranguteKontroll::LoadMonths(const std::vector<IBOTooleping>& contracts) {
  if (contracts.empty()) return;
  // The contracts' annexes read together, then their months: the period with a week's
  // margin each side, and the reference periods of the average.
  LoadContractsTogether(contracts);  // with the persons of the tables' names and descriptions
  std::vector<IBOToolepinguLisa> annexes;
  // Holds plain pointers just to recognise a restriction met before, so that its length is looked
  // at once however many annexes share it.
  std::set<TBOPiirangud*> seen;
  int referenceMonths = 0;
  for (const IBOTooleping& contract : contracts)
    contract->ForEachLisa(PeriodStart - 7, PeriodEnd + 7, [&](const IBOToolepinguLisa& annex, TIntDate, TIntDate) {
      annexes.push_back(annex);
      if (const IBOPiirangud piirang = RestrictionOf(*annex, ValiPiirang, Piirang);
          piirang && seen.insert(piirang.get()).second)
        referenceMonths = std::max(referenceMonths, int(piirang->MaxPerLKTHPerLen()));
    });
  if (annexes.empty()) return;
  // The margin matters for rests that cross the edge: a 7-day window starting on the period's last
  // day runs into the next week. A period of March thus gives February, March and April.
  std::vector<int> months = MonthsOf(PeriodStart - 7, PeriodEnd + 7);
  if (Checks[4] && PerAlgus != NoDate && referenceMonths > 0) {
    const int first = vix::lib::MonthNumber(PerAlgus);
    // Appends just the months not listed yet. With February to April present and a reference
    // period of 4 months from January, only January is added, at the end of the list.
    for (int m = first; m < first + std::min(referenceMonths, 12); ++m)
      if (std::find(months.begin(), months.end(), m) == months.end()) months.push_back(m);
  }
  // The period's own months stand first, so reference months are the first to go: 3 months of the
  // period and 12 others make 15, and the last three are cut.
  if (months.size() > 12) months.resize(12);
  TBOToolepinguLisa::LoadMonthsTogether(annexes, months, nullptr, false);
}

void TPDFReportGraafikuPiiranguteKontroll::AddContractTables(TBOTooleping& contract) {
  // The annexes covering the period with the parts they cover, from the last to the first;
  // an annex lying outside the period judges nothing.
  struct TPart {
    IBOToolepinguLisa annex;
    TIntDate from, to;
  };
  std::vector<TPart> parts;
  contract.ForEachLisa(PeriodStart, PeriodEnd, [&](const IBOToolepinguLisa& annex, TIntDate from, TIntDate to) {
    // Cuts the part to the annex's own dates, where an end of NoDate means open. For a period of 1
    // to 31 March, an annex from 10 March without an end gives 10 to 31 March.
    from = std::max(from, TIntDate(annex->Alates()));
    if (annex->Kuni() != NoDate) to = std::min(to, TIntDate(annex->Kuni()));
    if (from <= to) parts.push_back({annex, from, to});
  });
  // The contract comes in as a reference, but GetPerioodiKeskmine is handed a shared pointer, so
  // one is obtained from the object itself.
  const IBOTooleping self = std::dynamic_pointer_cast<TBOTooleping>(contract.SharedThis());
  // Marks where this contract's tables begin; the checking loop below leaves those of earlier
  // contracts alone.
  const std::size_t first = Tables.size();
  // Starting as false also keeps the first annex from joining the last table of the previous
  // contract and from reading Tables.back() on an empty list.
  bool joinable = false;  // the annex visited last made or joined the last table
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    const IBOPiirangud piirang = RestrictionOf(*it->annex, ValiPiirang, Piirang);
    if (!piirang) {
      // An annex without a restriction leaves a gap, so the annexes on its two sides get separate
      // tables even when they share a restriction.
      joinable = false;
      continue;
    }
    // Consecutive annexes of one restriction share a table over their joined parts.
    if (joinable && Tables.back().Piirang.get() == piirang.get()) {
      // The walk goes back in time, so only the start moves; To and Annex stay those of the latest
      // annex. Parts of 16 to 31 March and 1 to 15 March become one table of 1 to 31 March.
      Tables.back().From = it->from;
      continue;
    }
    TSubRepInfo info;
    info.Piirang = piirang;
    info.Annex = it->annex;
    info.From = it->from;
    info.To = it->to;
    Tables.push_back(std::move(info));
    joinable = true;
  }
  // The checks wait until the joining is done because they need a table's full range. After an
  // erase k stays, as the next table has moved into its place.
  for (std::size_t k = first; k < Tables.size();) {
    RunChecks(Tables[k], self);
    if (AinultRikkujad && !Tables[k].HasFindings()) {
      Tables.erase(Tables.begin() + std::ptrdiff_t(k));
      // Stands in for the step that DrawTablePage would have made for this table.
      if (Progress) Progress->Step();
    } else {
      ++k;
    }
  }
}

void TPDFReportGraafikuPiiranguteKontroll::RunChecks(TSubRepInfo& info, const IBOTooleping& contract) {
  TBOPiirangud& piirang = *info.Piirang;
  // A check whose limit is 0 (not defined) is passed over.
  if (Checks[4] && PerAlgus != NoDate && piirang.MaxPerLubatudKeskmineTooH() > 0 && piirang.MaxPerLKTHPerLen() > 0 &&
      piirang.MaxPerLKTHPerDays() > 0) {
    // Judged over the reference period from PerAlgus, not over the table's own From and To.
    IPerioodiKeskmineTooH average = GetPerioodiKeskmine(info.Piirang, contract, PerAlgus);
    // Kept only when the limit is exceeded, so an average that is present is itself a finding.
    if (average->IsYletatud()) info.Average = std::move(average);
  }
  if (Checks[1] && piirang.MaxPidevToovahetus() > 0 && piirang.MaxPidevTooVahPaus() > 0) {
    auto shifts = CheckPidevToo(piirang, *contract, info.From, info.To);
    if (NotEmpty(shifts)) info.PidevToo = std::move(shifts);
  }
  if (Checks[2] && piirang.NoutavPaus24h() > 0) {
    auto shifts = CheckPaus24h(piirang, *contract, info.From, info.To);
    if (NotEmpty(shifts)) info.Paus24h = std::move(shifts);
  }
  // The result is a list of days rather than a pointer, and an empty one means no findings, so it
  // is stored without a test.
  if (Checks[3] && piirang.NoutavPaus7d() > 0) info.Paus7d = CheckPaus7d(piirang, *contract, info.From, info.To);
}

void TPDFReportGraafikuPiiranguteKontroll::BuildLines(TSubRepInfo& info) {
  // Cleared first so that asking for the dimensions again does not double the lines.
  info.Lines.clear();
  info.Headings.clear();
  TBOPiirangud& piirang = *info.Piirang;
  const auto heading = [&info](const QString& text) {
    // Must run before the line is added, while the size still equals the heading's row number. The
    // first heading gets 0; after it and two shifts the next one gets 3.
    info.Headings.push_back(std::uint16_t(info.Lines.size()));
    info.Lines << text;
  };
  if (info.Average)
    heading(QStringLiteral("Perioodi (") +
            vix::lib::DateRangeToText(info.Average->GetAlates(), info.Average->GetKuni()) +
            QStringLiteral(") keskmine tööaeg ") + Time(std::int32_t(info.Average->GetKeskmine())) +
            QStringLiteral(" ületab lubatut (") + Time(piirang.MaxPerLubatudKeskmineTooH()) + QStringLiteral(")."));
  if (info.PidevToo) {
    heading(QStringLiteral("Vahetused millel puudub iga ") + Time(piirang.MaxPidevToovahetus()) +
            QStringLiteral(" h kohta puhkepaus ") + Time(piirang.MaxPidevTooVahPaus()) + QStringLiteral(" h:"));
    for (int i = 0; i < info.PidevToo->GetCount(); ++i) info.Lines << ShiftLine(*info.PidevToo->GetItem(i));
  }
  if (info.Paus24h) {
    heading(QStringLiteral("Vahetused millel puudub 24h sees nõutud pikkusega (") + Time(piirang.NoutavPaus24h()) +
            QStringLiteral(" h) puhkepaus:"));
    for (int i = 0; i < info.Paus24h->GetCount(); ++i) info.Lines << ShiftLine(*info.Paus24h->GetItem(i));
  }
  if (!info.Paus7d.empty()) {
    heading(QStringLiteral("7-päevased perioodid millal puudub nõutud pikkusega (") + Time(piirang.NoutavPaus7d()) +
            QStringLiteral(" h) puhkepaus:"));
    // Each entry is the first day of a window and the end is printed 7 days later: 4 March runs to
    // 11 March.
    for (TIntDate day : info.Paus7d)
      info.Lines << vix::lib::FormatIntDate(QStringLiteral("ddd dd.mm.yyyy "), day) + QStringLiteral(" kuni ") +
                        vix::lib::FormatIntDate(QStringLiteral("dd.mm.yyyy"), day + 7);
  }
  // Reached with no lines only when no check found anything. It also gives such a table one row,
  // so that it has a height.
  if (info.Lines.isEmpty()) heading(QStringLiteral("Rikkumised puuduvad"));
}

int TPDFReportGraafikuPiiranguteKontroll::InitColumnData(std::int32_t column, TPageInfo&) {
  // These widths and layout.Width in GetSubreportDimensions must agree: 10 + 20 + 20 = 50. The
  // columns serve as indents, and the text runs on past them to the right.
  return column == 0 ? 10 : 20;
}

void TPDFReportGraafikuPiiranguteKontroll::GetSubreportDimensions(int table, vix::rep::TTableLayout& layout) {
  TQORPDFReport::GetSubreportDimensions(table, layout);
  TSubRepInfo& info = Tables[std::size_t(table)];
  // The lines must exist before the layout is filled, since their number gives the rows: 5 lines
  // at a row height of 12 make a height of 60.
  BuildLines(info);
  layout.ColCount = 3;
  layout.Width = 10 + 20 + 20;
  layout.RowCount = std::int32_t(info.Lines.size());
  layout.Height = layout.RowHeight * layout.RowCount;
  // Leaves room above the table for the annex's description.
  layout.Bands.Top = CaptionFontSize;
}

void TPDFReportGraafikuPiiranguteKontroll::DrawTablePage(int table, TPageInfo& page) {
  TSubRepInfo& info = Tables[std::size_t(table)];
  TPDFPageObject& p = *page.Page;
  if (p.InTextMode()) p.EndText();
  const TUserRights& rights = Rights();
  // On the table's first page: the name as progress text and outline entry, the annex's
  // description in the header band.
  if (page.RowBand == 0 && page.ColBand == 0) {
    QStringList names;
    const IBOTooleping contract = info.Annex->Tooleping();
    // A missing contract or person leaves the names empty, and so does a role that is shown
    // neither of them.
    if (const IBOIsik person = contract ? contract->Isik() : nullptr)
      for (TToolepinguAndmevali field : {coltEesnimi, coltPerenimi})
        if (const QString name = rights.PersonFieldText(*person, field); !name.isEmpty()) names << name;
    const QString description = rights.AnnexDescription(*info.Annex, DescriptionFields);
    const QString fullName = names.join(u' ');
    if (Progress) Progress->SetText(fullName);
    // Without a name the description stands in, so that the outline entry has something to show.
    Outlines()->AddItem(fullName.isEmpty() ? description : fullName, page.Page.get(), page.Header.Top);
    ShowWithinPage(page, CaptionFont, CaptionFontSize, description, page.Table.Left + 3,
                   page.Header.Top - CaptionFontSize);
    if (p.InTextMode()) p.EndText();
  }
  // The page's lines: headings at column 1, the others at column 2, each shrunk where it
  // would reach past the page (narrow paper).
  const int headingX = Columns[1].Left + 1, lineX = Columns[2].Left;
  // The second bound keeps the index within Lines when the page's last row lies beyond them.
  for (std::int32_t row = page.FirstRow; row <= page.LastRow && row < std::int32_t(info.Lines.size()); ++row) {
    const bool isHeading =
        std::find(info.Headings.begin(), info.Headings.end(), std::uint16_t(row)) != info.Headings.end();
    // The baseline is counted from the page's own first row, so each page starts at its top again:
    // at font size 10 its first line lies 10 below the table's top and its third 30.
    ShowWithinPage(page, Font, FontSize, info.Lines[row], isHeading ? headingX : lineX,
                   page.Table.Top - (row - page.FirstRow + 1) * FontSize);
  }
  if (p.InTextMode()) p.EndText();
  // The lines are done after the table's last page.
  if (page.LastRow >= std::int32_t(info.Lines.size()) - 1) {
    // Frees the texts once they are printed; drawing the table again would need
    // GetSubreportDimensions to build them anew.
    info.Lines.clear();
    info.Headings.clear();
  }
  if (Progress) Progress->Step();
}

}  // namespace qor
