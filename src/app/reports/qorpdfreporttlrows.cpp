/*
 * Lays out and draws the contract data column of a report whose rows are contract annexes, with
 * one or more text lines to a row. Execute reads the settings, SetContractRows takes the annexes
 * and loads their data, and InitTLepColumn measures the texts and divides the chosen fields over
 * the lines. The two drawing methods then print captions and cells for a page from FieldTexts,
 * FieldWidths and TextLines, so InitTLepColumn must have run first. FieldTexts is indexed by annex
 * row, which means that a new set of annexes needs a new layout.
 */
#include "reports/qorpdfreporttlrows.h"

#include <algorithm>
#include <set>

#include "lib/exception.h"
#include "lib/formatsettings.h"
#include "lib/months.h"
#include "model/boisik.h"
#include "model/strconstee.h"
#include "opf/dm.h"
#include "pdf/page.h"
#include "rep/querydata.h"
#include "rep/reportbo.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/userrights.h"

namespace qor {

using namespace vix::pdf;
using vix::rep::TPageInfo;

void TQORPDFReportTLRows::Execute(vix::rep::TQueryData& queryData) {
  // Zero means not yet set, so a count given beforehand wins over the report parameter.
  if (RowsPerEmployee == 0) {
    const vix::opf::TVariant two = Definition->ParamValue(QStringLiteral("2RowsPerIsik"));
    RowsPerEmployee = !two.IsEmptyOrNull() && two.ToBool() ? 2 : 1;
  }
  const vix::opf::TVariant fields = Definition->ParamValue(QStringLiteral("TLepVeerud"));
  ContractFields = fields.IsEmptyOrNull() ? TOrderOfToolepinguAndmevaljad{} : ParseContractColumns(fields.ToString());
  TQORPDFReport::Execute(queryData);
  ContractColumn = RowNumbers ? 1 : 0;
  // From here RowHeight is the height of all of an employee's lines, 24 for two lines of 12. The
  // drawing methods divide it again to get one line.
  RowHeight *= RowsPerEmployee;
}

// Replaces the rows and loads what they need. A null list leaves the report without rows. An item
// of another type, or a null one, throws with its position counted from 1, and the rows before it
// stay in Annexes.
void TQORPDFReportTLRows::SetContractRows(const vix::opf::IAnyBOList& annexes) {
  Annexes.clear();
  if (!annexes) return;
  Annexes.reserve(std::size_t(annexes->GetCount()));
  for (int i = 0; i < annexes->GetCount(); ++i) {
    auto annex = std::dynamic_pointer_cast<TBOToolepinguLisa>(annexes->GetItem(i));
    if (!annex)
      throw vix::Exception(
          QStringLiteral("TQORPDFReportTLRows.SetContractRows: row %1 is no contract annex").arg(i + 1));
    Annexes.push_back(std::move(annex));
  }
  LoadRowData();
  LoadMonths();
}

// Loads in bulk what would otherwise be fetched row by row. The annexes come first because their
// contracts are read from them, and the persons are then found through the contracts. Without a
// data manager nothing is loaded here.
void TQORPDFReportTLRows::LoadRowData() {
  if (!QueryData || !QueryData->DataManager) return;
  vix::opf::IOPF& dm = *QueryData->DataManager;
  LoadTogether(dm, Annexes);
  std::vector<IBOTooleping> contracts;
  // Adds an entry per annex, so a contract with two annexes among the rows is listed twice.
  for (const IBOToolepinguLisa& annex : Annexes) contracts.push_back(annex->Tooleping());
  LoadTogether(dm, contracts);
  LoadPersonsTogether(dm, contracts);
}

void TQORPDFReportTLRows::LoadMonths() {
  if (Annexes.empty()) return;
  if (!MonthsWithSchedules) {
    // Without schedules no months are worked out; extra pays, if wanted, are loaded on their own.
    if (MonthsWithExtraPays) LoadExtraPaysTogether(Annexes);
    return;
  }
  // A report laying out one month of a longer period at a time reads that month.
  const std::vector<int> months =
      MonthsStart != vix::NoDate && MonthsEnd != vix::NoDate ? MonthsOf(MonthsStart, MonthsEnd) : PeriodMonths();
  if (!months.empty()) TBOToolepinguLisa::LoadMonthsTogether(Annexes, months, MonthsPlan, MonthsWithExtraPays);
}

TQORPDFReport::TObjects TQORPDFReportTLRows::AnnexObjects() const { return TObjects(Annexes.begin(), Annexes.end()); }

// The relation works both ways, and a field without a partner returns itself, which callers must
// test for before treating the result as a pair.
TToolepinguAndmevali TQORPDFReportTLRows::PairPartner(TToolepinguAndmevali field) {
  switch (field) {
    case coltLepAlates:
      return coltLepKuni;
    case coltLepKuni:
      return coltLepAlates;
    case coltLisaAlates:
      return coltLisaKuni;
    case coltLisaKuni:
      return coltLisaAlates;
    case coltYleHPeriood:
      return coltYleHPerAlgkuu;
    case coltYleHPerAlgkuu:
      return coltYleHPeriood;
    default:
      return field;
  }
}

// Returns the caption shared by two neighbouring fields, or an empty string if they have none. The
// first pair gets it just in the order from, to; the other two pairs get it in either order.
QString TQORPDFReportTLRows::PairCaption(TToolepinguAndmevali a, TToolepinguAndmevali b) {
  if (a == coltLepAlates && b == coltLepKuni) return QStringLiteral("Lep.kehtib");
  // The second test is needed because an unpaired field is its own partner.
  if (PairPartner(a) != b || a == b) return {};
  if (a == coltLisaAlates || a == coltLisaKuni) return QStringLiteral("Lisa kehtib");
  if (a == coltYleHPeriood || a == coltYleHPerAlgkuu) return QStringLiteral("Üh.Per");
  return {};
}

// The starting month is turned into its short name here, so the user's right to see the field is
// checked here as well. Month 3 takes entry 2 of the names; a number outside 1 to 12 gives an
// empty text.
QString TQORPDFReportTLRows::FieldText(TBOToolepinguLisa& annex, TToolepinguAndmevali field) const {
  if (field == coltYleHPerAlgkuu) {
    if (!Rights().TootajaValjad().contains(field)) return {};
    const int month = annex.YleHPerAlgkuu();
    return month >= 1 && month <= 12 ? vix::lib::FormatSettings().ShortMonthNames[std::size_t(month - 1)] : QString();
  }
  return Rights().AnnexFieldText(annex, field);
}

// Groups a line's fields under captions. Measuring and drawing both use it, so widths and captions
// agree on the groups.
std::vector<TQORPDFReportTLRows::TFieldCaption> TQORPDFReportTLRows::LineCaptions(
    const TOrderOfToolepinguAndmevaljad& fields) {
  std::vector<TFieldCaption> captions;
  for (std::size_t j = 0; j < fields.size(); ++j) {
    const QString pair = j + 1 < fields.size() ? PairCaption(fields[j], fields[j + 1]) : QString();
    // The j++ steps over the pair's second field while First keeps the old index: a single field
    // followed by a pair gives First 0, Count 1 and then First 1, Count 2.
    captions.push_back(pair.isEmpty() ? TFieldCaption{GetToolepinguAndmevaliNimi(fields[j]), j, 1}
                                      : TFieldCaption{pair, j++, 2});
  }
  return captions;
}

// Works in order: measure the texts, divide the fields over lines, widen for captions, then even
// out the lines. Each step changes or relies on FieldWidths from the one before. Returns the width
// of the widest line, which is the column's width.
int TQORPDFReportTLRows::InitTLepColumn() {
  // 1, 2: each field's texts and its widest text + 3.
  for (TToolepinguAndmevali field : ContractFields) {
    std::vector<QString>& texts = FieldTexts[field];
    // Sized to the annexes with empty texts, so that rows keep their index even where an annex is
    // null.
    texts.assign(Annexes.size(), QString());
    int widest = 0;
    for (std::size_t k = 0; k < Annexes.size(); ++k) {
      if (!Annexes[k]) continue;
      texts[k] = FieldText(*Annexes[k], field);
      widest = std::max(widest, Font->TextWidth(texts[k], FontSize));
    }
    FieldWidths[field] = std::uint16_t(widest + 3);
  }
  TextLines.clear();
  if (RowsPerEmployee <= 1) {
    // 3. One line: every field in the chosen order.
    TextLines.push_back(ContractFields);
  } else if (ContractFields.size() <= RowsPerEmployee) {
    // 4. At most as many fields as lines: field k alone on line k.
    TextLines.assign(RowsPerEmployee, TOrderOfToolepinguAndmevaljad{});
    for (std::size_t k = 0; k < ContractFields.size(); ++k) TextLines[k].push_back(ContractFields[k]);
  } else {
    // 5. More fields: widest first, a pair's field beside its partner, else the narrowest
    // line.
    TextLines.assign(RowsPerEmployee, TOrderOfToolepinguAndmevaljad{});
    TOrderOfToolepinguAndmevaljad order = ContractFields;
    // Stable, so fields of equal width are taken in their chosen order.
    std::stable_sort(order.begin(), order.end(),
                     [&](TToolepinguAndmevali a, TToolepinguAndmevali b) { return FieldWidths[a] > FieldWidths[b]; });
    std::vector<int> widths(RowsPerEmployee, 0);
    for (TToolepinguAndmevali field : order) {
      std::size_t line = std::size_t(std::min_element(widths.begin(), widths.end()) - widths.begin());
      const TToolepinguAndmevali partner = PairPartner(field);
      if (partner != field) {
        for (std::size_t k = 0; k < TextLines.size(); ++k)
          if (std::find(TextLines[k].begin(), TextLines[k].end(), partner) != TextLines[k].end()) line = k;
      }
      TextLines[line].push_back(field);
      widths[line] += FieldWidths[field];
    }
    // Puts each line in the order of the field values, replacing the order by width. LineCaptions
    // joins neighbours only, so this order also decides which pairs share a caption.
    for (TOrderOfToolepinguAndmevaljad& line : TextLines) std::sort(line.begin(), line.end());
  }
  // No caption loses letters: the fields under a caption are together at least as wide as
  // it + 3, the last of them taking what is missing.
  if (ContractCaptions)
    for (const TOrderOfToolepinguAndmevaljad& line : TextLines)
      for (const TFieldCaption& caption : LineCaptions(line)) {
        int width = 0;
        for (std::size_t j = caption.First; j < caption.First + caption.Count; ++j) width += FieldWidths[line[j]];
        // A caption 40 wide over fields of 15 and 18 lacks 40 + 3 - 33 = 10, so the second field
        // grows to 28.
        const int missing = CaptionFont->TextWidth(caption.Text, CaptionFontSize) + 3 - width;
        if (missing > 0) FieldWidths[line[caption.First + caption.Count - 1]] += std::uint16_t(missing);
      }
  // Summed afresh because the captions may have widened fields since the lines were filled.
  std::vector<int> widths;
  for (const TOrderOfToolepinguAndmevaljad& line : TextLines) {
    widths.push_back(0);
    for (TToolepinguAndmevali field : line) widths.back() += FieldWidths[field];
  }
  const int width = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
  // 5. Each narrower line of several fields spreads the difference over its fields: each
  // gets (difference div count) more, its first (difference mod count) one point more.
  if (RowsPerEmployee > 1 && ContractFields.size() > RowsPerEmployee)
    for (std::size_t k = 0; k < TextLines.size(); ++k) {
      const int count = int(TextLines[k].size());
      const int difference = width - widths[k];
      // An empty line must be skipped before the division by its count.
      if (count == 0 || difference == 0) continue;
      // Width 100 against a line of 89 with three fields leaves 11: the fields get 4, 4 and 3
      // more, and the line ends flush with the widest.
      for (int j = 0; j < count; ++j)
        FieldWidths[TextLines[k][std::size_t(j)]] +=
            std::uint16_t(difference / count + (j < difference % count ? 1 : 0));
    }
  return width;
}

void TQORPDFReportTLRows::DrawContractColumnCaptions(TPageInfo& page) {
  if (page.FirstCol > ContractColumn || page.LastCol < ContractColumn) return;
  TPDFPageObject& p = *page.Page;
  if (!p.InTextMode()) p.BeginText();
  p.SetTextPosition(0, 0, -1);
  p.SetFont(CaptionFont, CaptionFontSize);
  const int lineHeight = RowHeight / std::max<int>(RowsPerEmployee, 1);
  const int lines = int(TextLines.size());
  for (int k = 0; k < lines; ++k) {
    const TOrderOfToolepinguAndmevaljad& fields = TextLines[std::size_t(k)];
    const int top = page.Table.Top + (lines - k) * lineHeight;
    int x = Columns[0].Left + 1;
    for (const TFieldCaption& caption : LineCaptions(fields)) {
      int width = 0;
      for (std::size_t j = caption.First; j < caption.First + caption.Count; ++j) width += FieldWidths[fields[j]];
      // Captions start at column 0, so with row numbers in front the first one also takes that
      // column's width. The captions after it then stay over their own fields.
      if (caption.First == 0 && ContractColumn == 1) width += Columns[0].Width;
      // Cut two points short of the next field's caption, so that neighbours stay apart.
      p.TextRect(caption.Text, x, top, haLeft, vaTop, TPDFRect{x, top, x + width - 2, top - CaptionFontSize}, false);
      x += width;
    }
  }
  if (p.InTextMode()) p.EndText();
}

// Prints the field texts line by line, then the dividers between fields and the thin lines between
// an employee's text lines.
void TQORPDFReportTLRows::DrawContractCells(TPageInfo& page) {
  if (page.FirstCol > ContractColumn || page.LastCol < ContractColumn || TextLines.empty()) return;
  TPDFPageObject& p = *page.Page;
  if (!p.InTextMode()) p.BeginText();
  p.SetFont(Font, FontSize);
  const int perEmployee = std::max<int>(RowsPerEmployee, 1);
  const int h = RowHeight / perEmployee;
  const int left = Columns[ContractColumn].Left;
  const std::int32_t last = std::min<std::int32_t>(page.LastRow, std::int32_t(Annexes.size()) - 1);
  for (std::size_t k = 0; k < TextLines.size(); ++k) {
    int x = left;
    for (TToolepinguAndmevali field : TextLines[k]) {
      const std::vector<QString>& texts = FieldTexts[field];
      // Bounded by the texts as well as the annexes, since the texts date from the last layout.
      for (std::int32_t row = page.FirstRow; row <= last && std::size_t(row) < texts.size(); ++row) {
        const QString& text = texts[std::size_t(row)];
        if (text.isEmpty()) continue;
        const int y = page.Table.Top + (perEmployee - int(k) - 1) * h - (row - page.FirstRow) * RowHeight;
        DrawCellText(page, x, y, FieldWidths[field], RowHeight, text, 0, 1);
      }
      x += FieldWidths[field];
    }
  }
  if (p.InTextMode()) p.EndText();

  p.SaveState();
  p.SetLineWidth(0);
  const int top = page.Table.Top;
  const int bottom = top - page.RowsShown() * RowHeight;
  const int right = left + Columns[ContractColumn].Width;
  for (std::size_t k = 0; k < TextLines.size(); ++k) {
    const TOrderOfToolepinguAndmevaljad& fields = TextLines[k];
    if (fields.size() < 2) continue;
    if (perEmployee > 1)
      p.SetDash({std::uint16_t(h), std::uint16_t(h * (perEmployee - 1))}, h * (perEmployee - int(k) % perEmployee), -1);
    int x = left;
    for (std::size_t j = 0; j + 1 < fields.size(); ++j) {
      x += FieldWidths[fields[j]];
      p.Line(x, top, x, bottom);
    }
    // Stroked per text line, because PDF applies the dash in force at the moment of painting.
    p.PaintPath(ppStroke, frNonZero);
  }
  if (perEmployee > 1) {
    // Back to solid, or the horizontal lines below would be broken by the last dash pattern.
    p.SetDash({}, 0, -1);
    // A page without annex rows has nothing more to stroke, but the saved state still has to be
    // restored.
    if (last < page.FirstRow) {
      p.RestoreState();
      return;
    }
    // Starts at j = 1 to draw the inner edges alone: two lines of 12 give one line, 12 under the
    // row's top.
    for (std::int32_t row = page.FirstRow; row <= last; ++row)
      for (int j = 1; j < perEmployee; ++j) {
        const int y = top - (row - page.FirstRow) * RowHeight - j * h;
        p.Line(left, y, right, y);
      }
    p.PaintPath(ppStroke, frNonZero);
  }
  p.RestoreState();
}

}  // namespace qor
