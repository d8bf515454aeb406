/*
 * Draws one page that exercises the PDF writer's shapes, stroking and text output.
 */
#include "reports/pdfreporttest.h"

#include "pdf/page.h"

namespace qor {

using namespace vix::pdf;

namespace {
int Mm(double mm) { return int(RoundEven(MMToPoints(mm))); }
}  // namespace

void TPDFReportTest::Execute(vix::rep::TQueryData& queryData) {
  TPDFReport::Execute(queryData);
  const IPDFPage page = TPDFDocument::Pages()->AddPage();
  const int width = page->Width(), height = page->Height();
  const int x = width / 2, y = height / 2;
  page->Circle(x, y, width / 4);
  page->Line(0, y, width, y);
  page->Line(x, 0, x, height);
  const int inset = Mm(10);
  page->Rectangle(inset, inset, width - 2 * inset, height - 2 * inset);
  // The circle, lines and rectangle so far only build a path; this single call strokes them
  // together, so it has to come after the last shape and before text mode begins.
  page->PaintPath(ppStroke, frNonZero);

  page->BeginText();
  page->SetFont(QStringLiteral("Arial"), 0, 10);
  page->SetTextPosition(Mm(20), height - Mm(30), -1);
  page->TextOut(QStringLiteral("PDF test lehekülg"), Mm(20), height - Mm(30), haLeft, vaBaseline);
  page->EndText();
}

}  // namespace qor
