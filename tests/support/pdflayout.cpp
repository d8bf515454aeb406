#include "support/pdflayout.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <vector>

namespace qor::test::report {

namespace {

struct Point {
  double X = 0, Y = 0;
};
using Polygon = std::vector<Point>;  // convex, counter-clockwise

constexpr double kEpsilon = 0.01;

// The box of a shown text from `below` to `above` times its size across the baseline and
// from `from` to its advance less `shorter` along it, in page space.
Polygon Box(const PdfShown& s, double below, double above, double from, double shorter) {
  const double scale = std::hypot(s.Matrix[0], s.Matrix[1]);
  const double ux = scale > 0 ? s.Matrix[0] / scale : 1, uy = scale > 0 ? s.Matrix[1] / scale : 0;
  const double nx = -uy, ny = ux;
  const double size = s.Size * scale;
  const double a = from, b = s.Width - shorter, lo = -below * size, hi = above * size;
  const auto at = [&](double along, double across) {
    return Point{s.X() + along * ux + across * nx, s.Y() + along * uy + across * ny};
  };
  return {at(a, lo), at(b, lo), at(b, hi), at(a, hi)};
}

// The part of `polygon` inside the rectangle (left, bottom, right, top).
Polygon ClipTo(Polygon polygon, const std::array<double, 4>& rect) {
  const auto cut = [&](const auto& inside, const auto& cross) {
    Polygon out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const Point& p = polygon[i];
      const Point& q = polygon[(i + 1) % polygon.size()];
      if (inside(p)) out.push_back(p);
      if (inside(p) != inside(q)) out.push_back(cross(p, q));
    }
    polygon = out;
  };
  const auto atX = [](double x) {
    return [x](const Point& p, const Point& q) { return Point{x, p.Y + (q.Y - p.Y) * (x - p.X) / (q.X - p.X)}; };
  };
  const auto atY = [](double y) {
    return [y](const Point& p, const Point& q) { return Point{p.X + (q.X - p.X) * (y - p.Y) / (q.Y - p.Y), y}; };
  };
  cut([&](const Point& p) { return p.X >= rect[0]; }, atX(rect[0]));
  cut([&](const Point& p) { return p.X <= rect[2]; }, atX(rect[2]));
  cut([&](const Point& p) { return p.Y >= rect[1]; }, atY(rect[1]));
  cut([&](const Point& p) { return p.Y <= rect[3]; }, atY(rect[3]));
  return polygon;
}

// How far two convex polygons reach into each other (the least overlap of their
// projections over every edge's normal); 0 or less when they are apart.
double Overlap(const Polygon& a, const Polygon& b) {
  if (a.size() < 3 || b.size() < 3) return 0;
  double least = 1e9;
  for (const Polygon* p : {&a, &b})
    for (std::size_t i = 0; i < p->size(); ++i) {
      const Point& u = (*p)[i];
      const Point& v = (*p)[(i + 1) % p->size()];
      const double nx = v.Y - u.Y, ny = u.X - v.X, length = std::hypot(nx, ny);
      if (length < 1e-9) continue;
      const auto range = [&](const Polygon& q) {
        double lo = 1e18, hi = -1e18;
        for (const Point& r : q) {
          const double d = (r.X * nx + r.Y * ny) / length;
          lo = std::min(lo, d);
          hi = std::max(hi, d);
        }
        return std::pair{lo, hi};
      };
      const auto [alo, ahi] = range(a);
      const auto [blo, bhi] = range(b);
      least = std::min(least, std::min(ahi, bhi) - std::max(alo, blo));
    }
  return least;
}

// The length of the segment's part inside the convex polygon.
double LengthInside(const PdfSegment& s, const Polygon& polygon) {
  if (polygon.size() < 3) return 0;
  double t0 = 0, t1 = 1;
  const double dx = s.X2 - s.X1, dy = s.Y2 - s.Y1;
  // The polygon's orientation decides which side of an edge is inside.
  double area = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point& p = polygon[i];
    const Point& q = polygon[(i + 1) % polygon.size()];
    area += p.X * q.Y - q.X * p.Y;
  }
  const double sign = area >= 0 ? 1 : -1;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point& p = polygon[i];
    const Point& q = polygon[(i + 1) % polygon.size()];
    // Inside: sign * cross(q - p, x - p) > 0.
    const double ex = q.X - p.X, ey = q.Y - p.Y;
    const double start = sign * (ex * (s.Y1 - p.Y) - ey * (s.X1 - p.X));
    const double change = sign * (ex * dy - ey * dx);
    if (std::abs(change) < 1e-12) {
      if (start <= 0) return 0;
      continue;
    }
    const double t = -start / change;
    if (change > 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 >= t1) return 0;
  }
  return (t1 - t0) * std::hypot(dx, dy);
}

// The part of the box inside the text's clip, the clip first widened by `margin` on every
// side.
Polygon Visible(const PdfShown& s, Polygon box, double margin) {
  if (!s.Clip) return box;
  const std::array<double, 4>& c = *s.Clip;
  return ClipTo(std::move(box), {c[0] - margin, c[1] - margin, c[2] + margin, c[3] + margin});
}

// The rectangle a polygon lies in; empty (Left > Right) for no polygon.
struct Bounds {
  double Left = 1e18, Bottom = 1e18, Right = -1e18, Top = -1e18;
  bool Meets(const Bounds& o) const {
    return Left <= o.Right + kEpsilon && o.Left <= Right + kEpsilon && Bottom <= o.Top + kEpsilon &&
           o.Bottom <= Top + kEpsilon;
  }
};
Bounds BoundsOf(const Polygon& polygon) {
  Bounds b;
  for (const Point& p : polygon) {
    b.Left = std::min(b.Left, p.X);
    b.Bottom = std::min(b.Bottom, p.Y);
    b.Right = std::max(b.Right, p.X);
    b.Top = std::max(b.Top, p.Y);
  }
  return b;
}

QString Quoted(const PdfShown& s) {
  return QStringLiteral("\"%1\" at (%2, %3)").arg(s.Text).arg(s.X(), 0, 'f', 1).arg(s.Y(), 0, 'f', 1);
}

// What of a text its clip leaves visible: its characters whose advance lies inside the
// clip along a line a third of its size over the baseline, each hidden one a line break.
// The whole text without a clip.
QString VisiblePart(const PdfShown& s) {
  if (!s.Clip) return s.Text;
  const std::array<double, 4>& c = *s.Clip;
  const double scale = std::hypot(s.Matrix[0], s.Matrix[1]);
  const double ux = scale > 0 ? s.Matrix[0] / scale : 1, uy = scale > 0 ? s.Matrix[1] / scale : 0;
  const double x = s.X() - uy * s.Size * scale / 3, y = s.Y() + ux * s.Size * scale / 3;
  // The run t0..t1 of the line x + t ux, y + t uy inside the clip.
  double t0 = -1e18, t1 = 1e18;
  const auto keep = [&](double start, double along, double low, double high) {
    if (std::abs(along) < 1e-12) {
      if (start < low || start > high) t1 = -1e18;
      return;
    }
    const double a = (low - start) / along, b = (high - start) / along;
    t0 = std::max(t0, std::min(a, b));
    t1 = std::min(t1, std::max(a, b));
  };
  keep(x, ux, c[0], c[2]);
  keep(y, uy, c[1], c[3]);
  constexpr double kSlack = 1;
  QString visible;
  double at = 0;
  for (qsizetype k = 0; k < s.Text.size(); ++k) {
    const double advance = std::size_t(k) < s.Advances.size() ? s.Advances[std::size_t(k)] : 0;
    visible += at >= t0 - kSlack && at + advance <= t1 + kSlack ? s.Text[k] : QChar(u'\n');
    at += advance;
  }
  return visible;
}

// The words of the text shown whole nowhere in what its clip leaves visible.
QStringList LostWords(const PdfShown& s) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  const QStringList shown = VisiblePart(s).split(blanks, Qt::SkipEmptyParts);
  QStringList lost;
  for (const QString& word : s.Text.split(blanks, Qt::SkipEmptyParts))
    if (!shown.contains(word)) lost << word;
  return lost;
}

}  // namespace

QStringList PageClashes(const PdfFile& file, int page, PageLines lines) {
  std::vector<PdfShown> shown = file.Strings(page);
  std::erase_if(shown, [](const PdfShown& s) { return s.Text.trimmed().isEmpty() || s.Width <= 0; });
  std::vector<Polygon> boxes, cores;
  for (const PdfShown& s : shown) {
    // Half a point more at both ends, and beyond its clip: texts closer than a point run
    // together, also where clips cut them.
    boxes.push_back(Visible(s, Box(s, 0.2, 0.7, -0.5, -0.5), 0.5));
    cores.push_back(Visible(s, Box(s, 0, 0.7, 1, 1), 0));
  }
  // Only polygons whose bounds meet can clash: the texts by their lowest point, each
  // compared with those starting below its highest one.
  std::vector<Bounds> bounds, coreBounds;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    bounds.push_back(BoundsOf(boxes[i]));
    coreBounds.push_back(BoundsOf(cores[i]));
  }
  std::vector<std::size_t> byBottom(shown.size());
  for (std::size_t i = 0; i < byBottom.size(); ++i) byBottom[i] = i;
  std::sort(byBottom.begin(), byBottom.end(),
            [&](std::size_t a, std::size_t b) { return bounds[a].Bottom < bounds[b].Bottom; });
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (std::size_t a = 0; a < byBottom.size(); ++a)
    for (std::size_t b = a + 1; b < byBottom.size() && bounds[byBottom[b]].Bottom <= bounds[byBottom[a]].Top; ++b) {
      const std::size_t i = std::min(byBottom[a], byBottom[b]), j = std::max(byBottom[a], byBottom[b]);
      if (bounds[i].Meets(bounds[j]) && Overlap(boxes[i], boxes[j]) > kEpsilon) pairs.emplace_back(i, j);
    }
  std::sort(pairs.begin(), pairs.end());
  QStringList clashes;
  for (const auto& [i, j] : pairs) clashes << Quoted(shown[i]) + QStringLiteral(" runs into ") + Quoted(shown[j]);
  // What a viewer shows of the page: a text reaching beyond it is lost there. Descenders
  // are left out, as against lines: the footer's line stands a point over the edge.
  const std::array<double, 4> crop = file.CropBox(page);
  const Bounds shownPage{crop[0], crop[1], crop[2], crop[3]};
  for (const PdfShown& s : shown) {
    const Bounds b = BoundsOf(Visible(s, Box(s, 0, 0.7, 0, 0), 0));
    if (b.Left <= b.Right && (b.Left < shownPage.Left - kEpsilon || b.Bottom < shownPage.Bottom - kEpsilon ||
                              b.Right > shownPage.Right + kEpsilon || b.Top > shownPage.Top + kEpsilon))
      clashes << Quoted(s) + QStringLiteral(" runs off the page (%1, %2)-(%3, %4) to (%5, %6)-(%7, %8)")
                                 .arg(crop[0])
                                 .arg(crop[1])
                                 .arg(crop[2])
                                 .arg(crop[3])
                                 .arg(b.Left, 0, 'f', 1)
                                 .arg(b.Bottom, 0, 'f', 1)
                                 .arg(b.Right, 0, 'f', 1)
                                 .arg(b.Top, 0, 'f', 1);
  }
  const std::vector<PdfSegment> strokes = file.Strokes(page);
  for (const PdfSegment& line : strokes) {
    const Bounds reach{std::min(line.X1, line.X2), std::min(line.Y1, line.Y2), std::max(line.X1, line.X2),
                       std::max(line.Y1, line.Y2)};
    for (std::size_t i = 0; i < shown.size(); ++i)
      if (coreBounds[i].Meets(reach) && LengthInside(line, cores[i]) > kEpsilon)
        clashes << Quoted(shown[i]) + QStringLiteral(" is crossed by the line (%1, %2)-(%3, %4)")
                                          .arg(line.X1)
                                          .arg(line.Y1)
                                          .arg(line.X2)
                                          .arg(line.Y2);
  }
  for (const PdfShown& s : shown)
    if (const QStringList lost = LostWords(s); !lost.isEmpty())
      clashes << Quoted(s) + QStringLiteral(" is cut short by its clip, losing \"%1\"").arg(lost.join(u' '));
  // The table's edges: the leftmost and rightmost upright lines.
  double left = 1e18, right = -1e18;
  for (const PdfSegment& line : strokes)
    if (std::abs(line.X1 - line.X2) < kEpsilon) {
      left = std::min(left, line.X1);
      right = std::max(right, line.X1);
    }
  for (const PdfSegment& line : strokes)
    if (lines == PageLines::Table && std::abs(line.Y1 - line.Y2) < kEpsilon && left <= right &&
        (std::min(line.X1, line.X2) < left - 1 || std::max(line.X1, line.X2) > right + 1))
      clashes << QStringLiteral("the line (%1, %2)-(%3, %4) runs past the table's edges %5 and %6")
                     .arg(line.X1)
                     .arg(line.Y1)
                     .arg(line.X2)
                     .arg(line.Y2)
                     .arg(left)
                     .arg(right);
  clashes.removeDuplicates();
  return clashes;
}

}  // namespace qor::test::report
