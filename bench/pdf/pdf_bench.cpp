// A 200-page table report (30 rows x 8 columns a page, one TrueType font) written by the
// PDF writer, and the same drawn with libharu and with cairo's PDF surface where those
// libraries are installed. Counters: the file size in bytes.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QString>

#include "pdf/doc.h"
#include "pdf/ttface.h"

#ifdef VIX_BENCH_HARU
#include <hpdf.h>
#endif
#ifdef VIX_BENCH_CAIRO
#include <cairo-pdf.h>
#include <cairo.h>

#include "support/size.h"
#endif

namespace {

const int kPages = qor::bench::Sized(200, 2);
constexpr int kRows = 30, kCols = 8;
constexpr int kLeft = 40, kTop = 800, kRowHeight = 24, kColWidth = 64, kFontSize = 9;

QString cellText(int page, int row, int col) {
  return QStringLiteral("%1-%2 %3:%4")
      .arg(page + 1)
      .arg(row + 1)
      .arg(7 + col)
      .arg((row * 7 + col * 5) % 60, 2, 10, QLatin1Char('0'));
}

QString outPath(const char* name) { return QDir::temp().filePath(QStringLiteral("vix_pdf_bench_%1.pdf").arg(name)); }

void BM_VixPdfTableReport(benchmark::State& state) {
  const QString file = outPath("vix");
  for (auto _ : state) {
    vix::pdf::TPDFDocument doc;
    for (int p = 0; p < kPages; ++p) {
      auto page = doc.Pages()->AddPage();
      page->SetFont(QStringLiteral("Arial"), 0, kFontSize);
      page->SetLineWidth(0);
      for (int r = 0; r <= kRows; ++r) page->HorzLine(kLeft, kTop - r * kRowHeight, kCols * kColWidth);
      for (int c = 0; c <= kCols; ++c)
        page->VertLine(kLeft + c * kColWidth, kTop - kRows * kRowHeight, kRows * kRowHeight);
      page->PaintPath(vix::pdf::ppStroke, vix::pdf::frNonZero);
      page->BeginText();
      page->SetTextPosition(0, 0, -1);
      for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
          page->TextOut(cellText(p, r, c), kLeft + c * kColWidth + kColWidth - 4, kTop - r * kRowHeight - 16,
                        vix::pdf::haRight, vix::pdf::vaBaseline);
      page->EndText();
    }
    doc.SaveToFile(file);
  }
  state.counters["bytes"] = double(QFileInfo(file).size());
}
BENCHMARK(BM_VixPdfTableReport)->Unit(benchmark::kMillisecond);

#ifdef VIX_BENCH_HARU
void BM_LibHaruTableReport(benchmark::State& state) {
  const QByteArray file = outPath("haru").toLocal8Bit();
  const QByteArray fontFile = vix::pdf::TTrueTypeFace::Open(QStringLiteral("Arial"), 0)->FileName().toLocal8Bit();
  for (auto _ : state) {
    HPDF_Doc pdf = HPDF_New(nullptr, nullptr);
    HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
    const char* name = HPDF_LoadTTFontFromFile(pdf, fontFile.constData(), HPDF_TRUE);
    HPDF_Font font = HPDF_GetFont(pdf, name, "CP1252");
    for (int p = 0; p < kPages; ++p) {
      HPDF_Page page = HPDF_AddPage(pdf);
      HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
      HPDF_Page_SetLineWidth(page, 0);
      for (int r = 0; r <= kRows; ++r) {
        HPDF_Page_MoveTo(page, kLeft, kTop - r * kRowHeight);
        HPDF_Page_LineTo(page, kLeft + kCols * kColWidth, kTop - r * kRowHeight);
      }
      for (int c = 0; c <= kCols; ++c) {
        HPDF_Page_MoveTo(page, kLeft + c * kColWidth, kTop - kRows * kRowHeight);
        HPDF_Page_LineTo(page, kLeft + c * kColWidth, kTop);
      }
      HPDF_Page_Stroke(page);
      HPDF_Page_BeginText(page);
      HPDF_Page_SetFontAndSize(page, font, kFontSize);
      for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
          const QByteArray text = cellText(p, r, c).toLatin1();
          const float w = HPDF_Page_TextWidth(page, text.constData());
          HPDF_Page_TextOut(page, kLeft + c * kColWidth + kColWidth - 4 - w, kTop - r * kRowHeight - 16,
                            text.constData());
        }
      HPDF_Page_EndText(page);
    }
    HPDF_SaveToFile(pdf, file.constData());
    HPDF_Free(pdf);
  }
  state.counters["bytes"] = double(QFileInfo(QString::fromLocal8Bit(file)).size());
}
BENCHMARK(BM_LibHaruTableReport)->Unit(benchmark::kMillisecond);
#endif

#ifdef VIX_BENCH_CAIRO
void BM_CairoTableReport(benchmark::State& state) {
  const QByteArray file = outPath("cairo").toLocal8Bit();
  for (auto _ : state) {
    cairo_surface_t* surface = cairo_pdf_surface_create(file.constData(), 595, 842);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kFontSize);
    cairo_set_line_width(cr, 0.1);
    for (int p = 0; p < kPages; ++p) {
      // cairo's y grows downwards.
      for (int r = 0; r <= kRows; ++r) {
        cairo_move_to(cr, kLeft, 842 - (kTop - r * kRowHeight));
        cairo_line_to(cr, kLeft + kCols * kColWidth, 842 - (kTop - r * kRowHeight));
      }
      for (int c = 0; c <= kCols; ++c) {
        cairo_move_to(cr, kLeft + c * kColWidth, 842 - kTop);
        cairo_line_to(cr, kLeft + c * kColWidth, 842 - (kTop - kRows * kRowHeight));
      }
      cairo_stroke(cr);
      for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
          const QByteArray text = cellText(p, r, c).toUtf8();
          cairo_text_extents_t ext;
          cairo_text_extents(cr, text.constData(), &ext);
          cairo_move_to(cr, kLeft + c * kColWidth + kColWidth - 4 - ext.x_advance, 842 - (kTop - r * kRowHeight - 16));
          cairo_show_text(cr, text.constData());
        }
      cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
  }
  state.counters["bytes"] = double(QFileInfo(QString::fromLocal8Bit(file)).size());
}
BENCHMARK(BM_CairoTableReport)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
