#pragma once
#include <QString>
#include <array>
#include <cstdint>

#include "lib/types.h"
#include "opf/bo.h"
#include "opf/filter.h"

// What a report's engine reads of the parameter window after OK: the period, the employee
// filter, the order, the font and the paper. The launch keeps the window alive (hidden)
// until the engine has run; engines, PDF reports and scripts read it through this interface
// and never see a widget. TReportParamValues answers it without a window (tests, engines
// run without a user).
namespace vix::rep {

// The four sides of a page, in the order the margin keys are stored.
enum TPageSide : std::uint8_t { psLeft, psTop, psRight, psBottom };
using TPageSides = std::array<std::int32_t, 4>;  // millimetres by TPageSide

class IReportParamWindow {
 public:
  virtual ~IReportParamWindow() = default;

  // The chosen period: its first and last day, NoDate (-693594) when the window asks no
  // period or its tick box is cleared; whether the report is to be limited to it.
  virtual vix::TIntDate PeriodStart() const = 0;
  virtual vix::TIntDate PeriodEnd() const = 0;
  virtual bool PeriodFilterActive() const = 0;
  // The chosen employee filter's query (nullptr without one) and the filter's name.
  virtual vix::opf::IFilterPtr Filter() const = 0;
  virtual QString FilterName() const = 0;
  // The value of the chosen `order` entry; empty when none is chosen.
  virtual QString OrderBy() const = 0;
  // CBMainFont and SEFntSize.
  virtual QString FontName() const = 0;
  virtual std::int32_t FontSize() const = 0;
  // ChBPageW, ChBPageH: the paper may grow to fit the report.
  virtual bool GrowPageWidth() const = 0;
  virtual bool GrowPageHeight() const = 0;
  // The margins (SEPMLft .. SEPMBtm) and the non-printable widths (NPLft .. NPBtm), mm.
  virtual TPageSides Margins() const = 0;
  virtual TPageSides NonPrintable() const = 0;
  // ChBNoMarginsInside: margins only on the outer sheets of a report split over sheets.
  virtual bool NoMarginsInside() const = 0;
  // The selected items' values of CBPageOrient (0 portrait, 1 landscape), CBPageSize (the
  // PDF writer's paper index), CBPageLayout and CBPageMode; 0 when nothing is selected.
  virtual std::int32_t PageOrientation() const = 0;
  virtual std::int32_t PageSize() const = 0;
  virtual std::int32_t PageLayout() const = 0;
  virtual std::int32_t PageMode() const = 0;
  // Whether the window is a PDF window (its paper and layout values are the PDF writer's).
  virtual bool IsPDFWindow() const = 0;
  // The saved plan chosen in the schedule window; nullptr everywhere else.
  virtual vix::opf::IBaseBO GetSnapshotName() const = 0;
};

// The values as plain fields: what a window-less run hands the engine. The defaults are a
// fresh window's: no period, no filter, "Arial" 8, A4 portrait, margins 0, non-printable
// 2 mm, margins only outside.
struct TReportParamValues final : IReportParamWindow {
  vix::TIntDate Start = vix::NoDate;
  vix::TIntDate End = vix::NoDate;
  bool PeriodActive = false;
  vix::opf::IFilterPtr Query;
  QString QueryName;
  QString Order;
  QString Font = QStringLiteral("Arial");
  std::int32_t Size = 8;
  bool GrowWidth = false;
  bool GrowHeight = false;
  TPageSides PageMargins{0, 0, 0, 0};
  TPageSides NonPrintableWidths{2, 2, 2, 2};
  bool MarginsOutsideOnly = true;
  std::int32_t Orientation = 0;
  std::int32_t Paper = 4;
  std::int32_t Layout = 0;
  std::int32_t Mode = 0;
  bool PDF = true;
  vix::opf::IBaseBO SnapshotName;

  vix::TIntDate PeriodStart() const override { return Start; }
  vix::TIntDate PeriodEnd() const override { return End; }
  bool PeriodFilterActive() const override { return PeriodActive; }
  vix::opf::IFilterPtr Filter() const override { return Query; }
  QString FilterName() const override { return QueryName; }
  QString OrderBy() const override { return Order; }
  QString FontName() const override { return Font; }
  std::int32_t FontSize() const override { return Size; }
  bool GrowPageWidth() const override { return GrowWidth; }
  bool GrowPageHeight() const override { return GrowHeight; }
  TPageSides Margins() const override { return PageMargins; }
  TPageSides NonPrintable() const override { return NonPrintableWidths; }
  bool NoMarginsInside() const override { return MarginsOutsideOnly; }
  std::int32_t PageOrientation() const override { return Orientation; }
  std::int32_t PageSize() const override { return Paper; }
  std::int32_t PageLayout() const override { return Layout; }
  std::int32_t PageMode() const override { return Mode; }
  bool IsPDFWindow() const override { return PDF; }
  vix::opf::IBaseBO GetSnapshotName() const override { return SnapshotName; }
};

}  // namespace vix::rep
