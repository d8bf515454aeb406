#include "reports/rotatedcaptions.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>

#include "pdf/page.h"

namespace qor {

std::vector<int> SideBySide(const std::vector<int>& widths) {
  std::vector<int> lefts{0};
  for (const int w : widths) lefts.push_back(lefts.back() + w + 1);
  return lefts;
}

namespace {

// A name's strip across its baseline: the font's line height, a fifth of it below the
// baseline.
struct TStrip {
  double Height, Descent, Ascent;
  TStrip(vix::pdf::IPDFFont& font, int size)
      : Height(font.TextExtent(QStringLiteral("Äg"), size).Height), Descent(Height / 5), Ascent(Height - Descent) {}
};

}  // namespace

std::optional<double> ReachBetween(const TRotatedCaption& caption, vix::pdf::IPDFFont& font, int size, double left,
                                   double right) {
  if (caption.Text.isEmpty()) {
    if (caption.BoxHeight <= 0 || caption.Right < left || caption.Left > right) return std::nullopt;
    return double(caption.BoxHeight);
  }
  const double angle = kRotatedCaptionAngle * M_PI / 180.0;
  const double sin = std::sin(angle), cos = std::cos(angle);
  const TStrip strip(font, size);
  const double length = font.TextWidth(caption.Text, size);
  // The strip's corners from its start: under it, along the baseline, then over it.
  const double x = caption.X, y = caption.Rise;
  const double corners[4][2] = {{x + strip.Descent * sin, y - strip.Descent * cos},
                                {x + strip.Descent * sin + length * cos, y - strip.Descent * cos + length * sin},
                                {x - strip.Ascent * sin + length * cos, y + strip.Ascent * cos + length * sin},
                                {x - strip.Ascent * sin, y + strip.Ascent * cos}};
  // The highest point of the strip's edges within left..right.
  std::optional<double> top;
  for (int k = 0; k < 4; ++k) {
    const double* p = corners[k];
    const double* q = corners[(k + 1) % 4];
    const double dx = q[0] - p[0];
    double lo = 0, hi = 1;
    if (std::abs(dx) < 1e-9) {
      if (p[0] < left || p[0] > right) continue;
    } else {
      const double a = (left - p[0]) / dx, b = (right - p[0]) / dx;
      lo = std::max(lo, std::min(a, b));
      hi = std::min(hi, std::max(a, b));
      if (lo > hi) continue;
    }
    const double reach = std::max(p[1] + lo * (q[1] - p[1]), p[1] + hi * (q[1] - p[1]));
    top = std::max(top.value_or(reach), reach);
  }
  return top;
}

void FitRotatedCaptions(std::vector<TRotatedCaption>& captions, vix::pdf::IPDFFont& font, int size, int right) {
  const double angle = kRotatedCaptionAngle * M_PI / 180.0;
  const double sin = std::sin(angle), cos = std::cos(angle);
  const TStrip strip(font, size);
  for (TRotatedCaption& name : captions) {
    name.Scale = 100;
    if (name.Text.isEmpty()) continue;
    // The strip's rightmost point is the lower corner at its end.
    const double along = font.TextWidth(name.Text, size) * cos;
    const double room = right - name.X - strip.Descent * sin;
    if (along > room) name.Scale = std::max(1, int(std::floor(100 * std::max(0.0, room) / along)));
  }
}

void ShowRotatedCaption(vix::pdf::TPDFPageObject& page, const TRotatedCaption& caption, int base) {
  page.SetTextPositionAngle(kRotatedCaptionAngle, caption.X, base + caption.Rise, -1);
  if (caption.Scale != 100) page.WriteRaw(QByteArray::number(caption.Scale) + " Tz\r\n");
  page.ShowText(caption.Text);
  if (caption.Scale != 100) page.WriteRaw("100 Tz\r\n");
  page.SetTextPosition(0, 0, -1);
}

int LayoutRotatedCaptions(std::vector<TRotatedCaption>& captions, vix::pdf::IPDFFont& font, int size) {
  constexpr double kGap = 1;
  const double angle = kRotatedCaptionAngle * M_PI / 180.0;
  const double sin = std::sin(angle), cos = std::cos(angle);
  const TStrip strip(font, size);
  const double height = strip.Height, descent = strip.Descent, ascent = strip.Ascent;
  double top = 0;
  for (std::size_t i = captions.size(); i-- > 0;) {
    TRotatedCaption& name = captions[i];
    if (name.Text.isEmpty()) continue;
    const double length = font.TextWidth(name.Text, size);
    double rise = name.MinRise;
    for (std::size_t k = i + 1; k < captions.size(); ++k) {
      const TRotatedCaption& right = captions[k];
      if (right.Text.isEmpty()) {
        // The name's lower edge must pass over the box's top left corner, when it reaches
        // that far.
        if (right.BoxHeight <= 0 || name.X + length * cos <= right.Left) continue;
        rise = std::max(rise, right.BoxHeight - (right.Left - name.X) * sin / cos + descent / cos + kGap);
      } else {
        // Parallel strips: the distance across them, from their columns' distance and the
        // right one's rise, must hold the strip and a gap.
        rise = std::max(rise, right.Rise + (height + kGap - (right.X - name.X) * sin) / cos);
      }
    }
    name.Rise = int(std::ceil(std::max(0.0, rise)));
    top = std::max(top, name.Rise + length * sin + ascent * cos);
  }
  return int(std::ceil(top));
}

}  // namespace qor
