/*
 * Prints work types as a compact list flowing down blocks that stand side by side, bypassing the
 * base's column and page run. Execute reads the parameters, loads the work types, measures the
 * fields, and derives from the paper how many rows and blocks fit. LayOut then assigns each work
 * type and group header to a page, block and row, and DrawLayoutPage paints one such page. The
 * steps share RowHeight, BlockWidth, RowsPerBlock and BlocksOnPage, so these must be final before
 * LayOut, and Layout before the drawing.
 */
#include "reports/regtooliik.h"

#include <QByteArray>
#include <algorithm>
#include <array>

#include "lib/exception.h"
#include "lib/format.h"
#include "lib/timefmt.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "opf/progress.h"
#include "pdf/doc.h"
#include "pdf/page.h"
#include "pdf/pdf.h"
#include "rep/querydata.h"

namespace qor {

using namespace vix::pdf;
using vix::opf::TVariant;

namespace {

// The names stand in the order of TTooliikCol's members; a new member needs its name at the same
// place.
constexpr QStringView kTooliikColNames[] = {u"tlcTahis",  u"tlcNimi", u"tlcAlgKell", u"tlcLopKell",
                                            u"tlcKestus", u"tlcTooH", u"tlcNormH",   u"tlcLiik"};

// Header rows: filled light yellow, outlined yellow (platform colour values).
constexpr TColor kHeaderFill = 0x7FFFFF;
constexpr TColor kHeaderFrame = 0x00FFFF;
// A work type with this value as its Color() gets no coloured cell behind its code.
constexpr std::int32_t kNoColour = 0x1FFFFFFF;

// Wraps any minute count into one day: a shift from 1320 lasting 600 ends at 1920, which becomes
// 480 and prints as 08:00. Adding 1440 before the second remainder handles negative input, since %
// keeps the sign in C++: -30 gives 1410, or 23:30.
QString ClockText(int minutes) {
  const int m = ((minutes % 1440) + 1440) % 1440;
  return QStringLiteral("%1:%2").arg(m / 60, 2, 10, QChar(u'0')).arg(m % 60, 2, 10, QChar(u'0'));
}

void CloseText(TPDFPageObject& p) {
  if (p.InTextMode()) p.EndText();
}

}  // namespace

template <>
const EnumNames& enumNames<TTooliikCol>() {
  static constexpr EnumNames table(u"TTooliikCol", kTooliikColNames);
  return table;
}

QString TPDFReportTooliikideRegister::KindCaption(TTegevuseLiik kind) {
  switch (kind) {
    case tlToo:
      return QStringLiteral("Tegevus");
    case tlPuhkus:
      return QStringLiteral("Puhkus");
    case tlHaigus:
      return QStringLiteral("Haigusleht");
    case tlLahetus:
      return QStringLiteral("Lähetus");
    case tlTooluus:
      return QStringLiteral("Tööluus");
    case tlPeatatud:
      return QStringLiteral("Tööleping peatatud");
    case tlKellTagasi:
      return QStringLiteral("Kellakeeramine");
    case tlVahetus:
      return QStringLiteral("Vahetus");
    case tlPuudumine:
      return QStringLiteral("Puudumine");
  }
  return {};
}

// LayOut walks this list when grouping, so a kind missing from it would not be printed in a
// grouped report.
const std::vector<TTegevuseLiik>& TPDFReportTooliikideRegister::GroupOrder() {
  static const std::vector<TTegevuseLiik> order = {tlVahetus, tlToo,     tlPuudumine, tlPuhkus,    tlHaigus,
                                                   tlLahetus, tlTooluus, tlPeatatud,  tlKellTagasi};
  return order;
}

// An empty text means that the field does not apply to the work type; DrawLayoutPage then draws
// nothing in its place.
QString TPDFReportTooliikideRegister::FieldText(TBOTooliik& type, TTooliikCol field) {
  const TTegevuseLiik kind = type.Liik();
  // Clock times exist only for shifts with a start; a negative AlgMinut counts as no start, though
  // such a shift still shows its duration.
  const bool shift = kind == tlVahetus && type.AlgMinut() >= 0;
  switch (field) {
    case tlcTahis:
      return type.Kood();
    case tlcNimi:
      return type.Name();
    case tlcAlgKell:
      return shift ? ClockText(type.AlgMinut()) : QString();
    case tlcLopKell:
      // The end is start plus duration and may pass midnight; ClockText wraps it.
      return shift ? ClockText(type.AlgMinut() + type.Kestus()) : QString();
    case tlcKestus:
      if (kind == tlPuhkus || kind == tlHaigus || kind == tlPeatatud) return QStringLiteral("24 h");
      return kind == tlVahetus ? vix::lib::MinutesToText(type.Kestus(), vix::lib::tfTime) : QString();
    case tlcTooH:
      return type.AnnabTooH() ? QStringLiteral("+") : QString();
    case tlcNormH:
      return type.VahendabNormH() ? QStringLiteral("N") : QString();
    case tlcLiik:
      return KindCaption(kind);
  }
  return {};
}

std::vector<IBOTooliik> TPDFReportTooliikideRegister::LoadWorkTypes(vix::opf::IOPF& dm,
                                                                    const std::vector<TTegevuseLiik>& kinds,
                                                                    int order) {
  const vix::opf::TGUID guid = TBOTooliik::StaticClass().GUID();
  vix::opf::IFilterPtr filter = dm.CreateFilterFor(guid);
  filter->SetIDsOnly(false);
  if (!kinds.empty()) {
    // The kinds are joined by OR in a node of their own, which is then added to the root as a
    // single AND condition.
    vix::opf::IFilterNodePtr terms =
        filter->GetRoot()->NewTerm(guid, QStringLiteral("Liik"), vix::opf::ftoEq, TVariant(std::int32_t{kinds[0]}));
    for (std::size_t i = 1; i < kinds.size(); ++i)
      terms->AddTermOR(guid, QStringLiteral("Liik"), vix::opf::ftoEq, TVariant(std::int32_t{kinds[i]}));
    filter->GetRoot()->AddAND(terms);
  }
  // At most one of these three applies, and Name follows as the last key, so it orders alone for
  // any other value.
  if (order == tlcTahis) filter->AddOrderBy(guid, QStringLiteral("Kood"), false);
  if (order == tlcAlgKell) filter->AddOrderBy(guid, QStringLiteral("AlgMinut"), false);
  if (order == tlcKestus) filter->AddOrderBy(guid, QStringLiteral("Kestus"), false);
  filter->AddOrderBy(guid, QStringLiteral("Name"), false);
  const auto found = vix::opf::BOListCast<TBOTooliik>(filter->Execute());
  std::vector<IBOTooliik> types;
  for (int i = 0; found && i < found->GetCount(); ++i) types.push_back(found->GetItem(i));
  LoadTogether(dm, types);
  return types;
}

// Adding one gap to the width makes up for the last block having none after it. For width 500 and
// blocks of 150: 528 / 178 = 2, and a third would need 3 x 150 + 2 x 28 = 506. At least one block
// is answered, even when it is too wide.
std::int32_t TPDFReportTooliikideRegister::BlocksPerPage(int width, int blockWidth) {
  if (blockWidth <= 0) return 1;
  return std::max<std::int32_t>(1, (width + kBlockGap) / (blockWidth + kBlockGap));
}

// Expects rows and blocks to be at least 1, as Execute ensures, so that each round lowers the
// overflow. An overflow of 0 or less changes nothing.
void TPDFReportTooliikideRegister::Grow(std::int32_t overflow, bool growWidth, bool growHeight, std::int32_t& rows,
                                        std::int32_t& blocks) {
  if (!growWidth && !growHeight) return;
  while (overflow > 0) {
    // A new block is worth adding when the overflow would fill it, or when rows may not grow at
    // all.
    if ((growWidth && overflow >= rows) || !growHeight) {
      ++blocks;
      overflow -= rows;
    }
    if (growHeight) {
      // Up to two rows follow each round, each taking one item per block. With 10 over on 5 rows x
      // 2 blocks and both options on: a third block leaves 5, a sixth row 2, a seventh -1, so 7 x
      // 3 = 21 places hold the 20 items.
      for (int k = 0; k < 2 && overflow > 0; ++k) {
        ++rows;
        overflow -= blocks;
      }
    }
  }
}

void TPDFReportTooliikideRegister::Execute(vix::rep::TQueryData& queryData) {
  TQORPDFReport::Execute(queryData);
  vix::opf::IOPF& dm = RunningDataManager("TPDFReportTooliikideRegister.Execute");
  const TReportParamReader params = Params();
  // 1. The parameters and the work types.
  Kinds = params.Set<TTegevuseLiik>(QStringLiteral("Liigid"));
  // Grouping needs at least two named kinds; with none named all work types are loaded but stay
  // ungrouped.
  Grouping = params.IsTrue(QStringLiteral("Grupeeri")) && Kinds.size() > 1;
  Background = params.IsTrue(QStringLiteral("Taustavarv"));
  Fields = params.Set<TTooliikCol>(QStringLiteral("Info"));
  // Under group headers the kind's caption would only repeat the header, so its column is dropped
  // before the widths are measured.
  if (Grouping) std::erase(Fields, tlcLiik);
  const std::optional<TTooliikCol> order = enumFromName<TTooliikCol>(params.Text(QStringLiteral("Jarjesta")).trimmed());
  // -1 stands for no order, because 0 is already tlcTahis.
  Order = order ? int(*order) : -1;
  WorkTypes = LoadWorkTypes(dm, Kinds, Order);
  // 2. The progress.
  if (Progress) {
    Progress->SetStepCount(5);
    Progress->SetText(QStringLiteral("Ettevalmistused"));
    Progress->Step();
  }
  // 3., 4. The row height and the widths.
  if (Background) RowHeight += 1;
  // Needs Fields, WorkTypes and FontSize; it yields the BlockWidth the geometry below divides by.
  MeasureFields();
  if (Progress) Progress->Step();
  // 5. The geometry.
  const int paper = PaperSize();
  // A chosen paper size gives the dimensions, otherwise the page's own; the edges come off either
  // way.
  const int height = (paper ? PaperHeight(paper, PageOrientation()) : PageHeight()) - TopEdge() - BottomEdge();
  const int width = (paper ? PaperWidth(paper, PageOrientation()) : PageWidth()) - LeftEdge() - RightEdge();
  BlocksOnPage = BlocksPerPage(width, BlockWidth);
  // Both maxima guard small values: no division by zero, and at least one row even if the paper is
  // lower than a row.
  RowsPerBlock = std::max<std::int32_t>(1, height / std::max(RowHeight, 1));
  // 6. The paper growth.
  std::int32_t headers = 0;
  if (Grouping)
    for (TTegevuseLiik kind : Kinds)
      if (std::any_of(WorkTypes.begin(), WorkTypes.end(), [kind](const IBOTooliik& t) { return t->Liik() == kind; }))
        ++headers;
  // Headers take rows too, so they count as items: 40 work types in 3 groups need 43 places.
  Grow(std::int32_t(WorkTypes.size()) + headers - RowsPerBlock * BlocksOnPage, EnlargeWidth, EnlargeHeight,
       RowsPerBlock, BlocksOnPage);
  // 7., 8. The layout.
  LayOut();
  // 9. The pages.
  if (Progress) {
    Progress->SetText(QStringLiteral("Tausta valjastamine"));
    Progress->Step();
  }
  for (const TPage& page : Layout) {
    if (Cancelled()) return;
    DrawLayoutPage(page);
  }
  if (Progress) Progress->Step();
}

// Execute draws from Layout and does not start the base's page run, so there is no column to
// measure.
int TPDFReportTooliikideRegister::InitColumnData(std::int32_t, vix::rep::TPageInfo&) { return 0; }

void TPDFReportTooliikideRegister::MeasureFields() {
  Widths.assign(Fields.size(), 0);
  const int clock = Font->TextWidth(QStringLiteral("00:00"), FontSize);
  BlockWidth = 0;
  for (std::size_t i = 0; i < Fields.size(); ++i) {
    const TTooliikCol field = Fields[i];
    const bool next = i + 1 < Fields.size();
    int w = 0;
    switch (field) {
      // These texts vary in length, so the widest over all work types is taken, which keeps the
      // columns alike on every page.
      case tlcTahis:
      case tlcNimi:
      case tlcLiik:
        for (const IBOTooliik& type : WorkTypes) w = std::max(w, Font->TextWidth(FieldText(*type, field), FontSize));
        break;
      case tlcAlgKell:
        // Neighbouring times get 3 points more, so that start, end and duration don't run
        // together.
        w = clock + (next && Fields[i + 1] == tlcLopKell ? 3 : 0);
        break;
      case tlcLopKell:
        w = clock + (next && Fields[i + 1] == tlcKestus ? 3 : 0);
        break;
      case tlcKestus:
        w = clock;
        break;
      case tlcTooH:
        w = Font->TextWidth(QStringLiteral("T"), FontSize);
        break;
      case tlcNormH:
        w = Font->TextWidth(QStringLiteral("N"), FontSize);
        break;
    }
    // Two points between the fields, more in a large font (a quarter of its size), whose
    // whole-point widths may fall short of the text by more than a point.
    Widths[i] = w + std::max(2, FontSize / 4);
    BlockWidth += Widths[i];
  }
}

// Fills the blocks top to bottom, then left to right, then page by page. Without work types Layout
// stays empty and no page is drawn.
void TPDFReportTooliikideRegister::LayOut() {
  Layout.clear();
  const std::int32_t rows = RowsPerBlock, blocks = BlocksOnPage;
  // Starting with a full row count makes the first placement open the first block and page.
  std::int32_t block = -1, row = rows;  // before the first block
  const auto nextBlock = [&] {
    ++block;
    row = 0;
    if (Layout.empty() || block >= blocks) {
      Layout.emplace_back();
      block = 0;
    }
    TPage& page = Layout.back();
    page.Blocks.resize(std::size_t(block) + 1);
    // Each block gets all its rows at once, as nullptr; rows left so are free or hold a header,
    // and the drawing skips them.
    page.Blocks[std::size_t(block)].Rows.assign(std::size_t(rows), nullptr);
  };
  const auto place = [&](const IBOTooliik& type) {
    if (row >= rows) nextBlock();
    Layout.back().Blocks[std::size_t(block)].Rows[std::size_t(row++)] = type;
  };
  if (!Grouping) {
    for (const IBOTooliik& type : WorkTypes) place(type);
    return;
  }
  for (TTegevuseLiik kind : GroupOrder()) {
    if (std::find(Kinds.begin(), Kinds.end(), kind) == Kinds.end()) continue;
    std::vector<IBOTooliik> group;
    // Picking from WorkTypes in order keeps the query's sorting within each group.
    for (const IBOTooliik& type : WorkTypes)
      if (type->Liik() == kind) group.push_back(type);
    if (group.empty()) continue;
    // A header on a block's last row (or below it) would stand alone: the group starts in
    // the next block.
    if (block < 0 || (row > 0 && row >= rows - 1)) nextBlock();
    // The header uses up a row without filling it in Rows, so its entry stays nullptr. A group
    // running on into the next block gets no second header there.
    Layout.back().Headers.push_back(TGroupHeader{row++, block, KindCaption(kind)});
    for (const IBOTooliik& type : group) place(type);
  }
}

void TPDFReportTooliikideRegister::DrawLayoutPage(const TPage& layout) {
  TPDFPageObject& p = *TPDFDocument::Pages()->AddPage();
  // 1. The page, grown to the layout when allowed.
  if (EnlargeHeight) {
    // The page only ever grows; a page already high enough keeps its height.
    const int needed = RowsPerBlock * RowHeight + TopEdge() + BottomEdge();
    if (p.Height() < needed) p.SetHeight(needed);
  }
  if (EnlargeWidth) {
    // The same sum as in BlocksPerPage: n blocks with n - 1 gaps between them, plus the edges.
    const int needed = BlocksOnPage * (BlockWidth + kBlockGap) - kBlockGap + LeftEdge() + RightEdge();
    if (p.Width() < needed) p.SetWidth(needed);
  }
  const int top = p.Height() - TopEdge();
  const auto blockLeft = [this](std::size_t block) { return LeftEdge() + int(block) * (BlockWidth + kBlockGap); };
  // A block wider than the page (a large font on paper that may not grow across) is shrunk
  // along its baselines into it, the fields' places and texts alike, so nothing runs off.
  const int room = p.Width() - LeftEdge() - RightEdge();
  // A whole percentage rounded down, so the block stays within the page: 600 points in a room of
  // 500 give 83, and the block becomes 498 wide.
  const int squeeze = BlockWidth > room ? std::max(1, room * 100 / BlockWidth) : 100;
  const auto squeezed = [squeeze](int x) { return x * squeeze / 100; };
  const int blockWidth = squeezed(BlockWidth);
  // The open text object's texts shrunk to `percent` (a whole block writes no scale).
  const auto squeezeText = [&p, squeeze](int percent) {
    if (squeeze != 100) p.WriteRaw(QByteArray::number(percent) + " Tz\r\n");
  };
  const auto rowTop = [this, top](std::int32_t row) { return top - row * RowHeight; };
  // The baseline leaves the descenders (about a fifth of the size) above the row's foot,
  // where the next row's rule may run.
  const int descent = (FontSize + 4) / 5 + 1;
  // With a font size of 10 the descent is 14 / 5 + 1 = 3, so the text stands 3 points above the
  // row's foot.
  const auto baseline = [this, &rowTop, descent](std::int32_t row) { return rowTop(row) - RowHeight + descent; };
  // 2. The rules: above every 4th, 7th, 10th ... work type of a run.
  p.SetLineWidth(0);
  p.SetStrokeColor(0);
  bool ruled = false;
  for (std::size_t b = 0; b < layout.Blocks.size(); ++b) {
    int run = 0;
    const std::vector<IBOTooliik>& rows = layout.Blocks[b].Rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (!rows[r]) {
        // A header or free row ends the run, so the count of three starts afresh below it.
        run = 0;
        continue;
      }
      ++run;
      // The first test keeps a rule from being drawn above the first work type, for which (1 - 1)
      // % 3 is 0 as well.
      if (run >= 4 && (run - 1) % 3 == 0) {
        p.Line(blockLeft(b), rowTop(std::int32_t(r)), blockLeft(b) + blockWidth, rowTop(std::int32_t(r)));
        ruled = true;
      }
    }
  }
  // The lines gather in one path that is stroked once; without any line there is no path to paint.
  if (ruled) p.PaintPath(ppStroke, frNonZero);
  // 3. The group headers.
  for (const TGroupHeader& header : layout.Headers) {
    p.SetFillColor(kHeaderFill);
    p.SetStrokeColor(kHeaderFrame);
    p.Rectangle(blockLeft(std::size_t(header.Block)), rowTop(header.Row) - RowHeight, blockWidth, RowHeight);
    p.PaintPath(ppFill | ppStroke, frNonZero);
  }
  if (!layout.Headers.empty()) {
    // Text is painted in the fill colour, so the header's yellow has to be replaced before the
    // captions.
    p.SetColor(0);
    p.BeginText();
    p.SetFont(Font, FontSize);
    squeezeText(squeeze);
    for (const TGroupHeader& header : layout.Headers)
      p.TextOut(header.Caption, blockLeft(std::size_t(header.Block)) + 1, baseline(header.Row), haLeft, vaBaseline);
    // Horizontal scaling outlasts a text object in PDF, so it is set back to 100 before this one
    // ends.
    squeezeText(100);
    p.EndText();
  }
  // 4. The texts, field by field and block by block; a code first on its colour.
  if (Progress) {
    Progress->SetText(QStringLiteral("Tekstide valjastamine"));
    Progress->Step();
  }
  int x = 0;
  for (std::size_t f = 0; f < Fields.size(); ++f) {
    const TTooliikCol field = Fields[f];
    for (std::size_t b = 0; b < layout.Blocks.size(); ++b) {
      // x adds up the unsqueezed widths and is scaled only here, so rounding losses don't pile up
      // from field to field.
      const int left = blockLeft(b) + squeezed(x);
      const std::vector<IBOTooliik>& rows = layout.Blocks[b].Rows;
      for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!rows[r]) continue;
        const QString text = FieldText(*rows[r], field);
        if (text.isEmpty()) continue;
        if (Background && field == tlcTahis && rows[r]->Color() != kNoColour) {
          // The filled cell is a path and cannot be drawn inside a text object; the check below
          // opens a new one afterwards.
          CloseText(p);
          p.SetFillColor(TColor(rows[r]->Color()));
          // The cell starts 2 points under the row's top, which leaves a rule drawn there visible:
          // a 12-point row gets a cell 10 points high.
          const int cellTop = rowTop(std::int32_t(r)) - 2;
          const int cellBottom = rowTop(std::int32_t(r)) - RowHeight;
          p.Rectangle(left, cellBottom, squeezed(Widths[f]) - 1, cellTop - cellBottom);
          p.PaintPath(ppFill, frNonZero);
        }
        // One text object serves rows, blocks and fields until a coloured cell closes it. Colour,
        // font and scale are set at each opening, because the cell's fill colour would otherwise
        // carry over to the text.
        if (!p.InTextMode()) {
          p.SetColor(0);
          p.BeginText();
          p.SetFont(Font, FontSize);
          squeezeText(squeeze);
        }
        p.TextOut(text, left + 1, baseline(std::int32_t(r)), haLeft, vaBaseline);
      }
    }
    x += Widths[f];
  }
  if (p.InTextMode()) squeezeText(100);
  CloseText(p);
}

}  // namespace qor
