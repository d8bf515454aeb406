#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "model/enums.h"
#include "reports/qorpdfreport.h"

// "Vahetused ja tööliigid" (id 11, definition "regTooliik.ini"): the work types of the chosen
// activity kinds as a compact list in newspaper-style blocks, several to a page, optionally
// grouped by kind under coloured headers, each code on the work type's own colour. The report
// lays out and makes its pages itself: no page grid, no grid lines, no footers.
namespace qor {

// The printable fields of a work type, in this order.
enum TTooliikCol : std::uint8_t { tlcTahis, tlcNimi, tlcAlgKell, tlcLopKell, tlcKestus, tlcTooH, tlcNormH, tlcLiik };
using TTooliikCols = EnumSet<TTooliikCol, std::uint8_t>;

template <>
const EnumNames& enumNames<TTooliikCol>();

class TPDFReportTooliikideRegister : public TQORPDFReport {
 public:
  // A group header: its row in its block, the block, the kind's caption.
  struct TGroupHeader {
    std::int32_t Row = 0;
    std::int32_t Block = 0;
    QString Caption;
  };
  // One block of rows: each a work type, or empty (nullptr: a free row or a header's).
  struct TSuperColumn {
    std::vector<IBOTooliik> Rows;
  };
  // A page: its group headers and its blocks.
  struct TPage {
    std::vector<TGroupHeader> Headers;
    std::vector<TSuperColumn> Blocks;
  };

  using TQORPDFReport::TQORPDFReport;

  // The parameters, the work types, "Ettevalmistused", the widths, the geometry, the paper
  // growth, the layout, "Tausta valjastamine" and the pages (five steps in all for a page).
  void Execute(vix::rep::TQueryData& queryData) override;
  // The report measures no table columns.
  int InitColumnData(std::int32_t column, vix::rep::TPageInfo& page) override;

  // The caption of an activity kind ("Tegevus", "Puhkus", ... "Puudumine").
  static QString KindCaption(TTegevuseLiik kind);
  // The kinds in the order of their groups.
  static const std::vector<TTegevuseLiik>& GroupOrder();
  // A work type's text of a field.
  static QString FieldText(TBOTooliik& type, TTooliikCol field);
  // The work types of `kinds` (every work type for none) ordered by the field `order`
  // (tlcTahis Kood, tlcAlgKell AlgMinut, tlcKestus Kestus; none for other values), then by
  // Name.
  static std::vector<IBOTooliik> LoadWorkTypes(vix::opf::IOPF& dm, const std::vector<TTegevuseLiik>& kinds, int order);
  // Blocks per page for blocks `blockWidth` wide in a usable width: the largest n >= 1 with
  // n x blockWidth + (n - 1) x 28 <= width.
  static std::int32_t BlocksPerPage(int width, int blockWidth);
  // The paper growth: with `overflow` work types and headers beyond `rows` x `blocks`,
  // blocks and rows added as the growth options allow until everything fits.
  static void Grow(std::int32_t overflow, bool growWidth, bool growHeight, std::int32_t& rows, std::int32_t& blocks);

  static constexpr int kBlockGap = 28;

  std::vector<TTegevuseLiik> Kinds;
  bool Grouping = false;
  bool Background = false;
  std::vector<TTooliikCol> Fields;
  int Order = -1;           // the TTooliikCol that orders, -1: none
  std::vector<int> Widths;  // per field of Fields
  int BlockWidth = 0;       // K
  std::int32_t RowsPerBlock = 0;
  std::int32_t BlocksOnPage = 0;
  std::vector<IBOTooliik> WorkTypes;
  std::vector<TPage> Layout;

 private:
  void MeasureFields();
  void LayOut();
  void DrawLayoutPage(const TPage& layout);
};

}  // namespace qor
