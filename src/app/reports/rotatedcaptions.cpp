#include "reports/rotatedcaptions.h"

#include <algorithm>
#include <cmath>

namespace qor {

std::vector<int> SideBySide(const std::vector<int>& widths) {
  std::vector<int> lefts{0};
  for (const int w : widths) lefts.push_back(lefts.back() + w + 1);
  return lefts;
}

int LayoutRotatedCaptions(std::vector<TRotatedCaption>& captions, vix::pdf::IPDFFont& font, int size) {
  constexpr double kGap = 1;
  const double angle = kRotatedCaptionAngle * M_PI / 180.0;
  const double sin = std::sin(angle), cos = std::cos(angle);
  // A name's strip across its baseline: the font's line height, a fifth of it below the
  // baseline.
  const double height = font.TextExtent(QStringLiteral("Äg"), size).Height;
  const double descent = height / 5, ascent = height - descent;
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
