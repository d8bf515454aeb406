#pragma once
#include <QString>
#include <optional>
#include <vector>

#include "pdf/font.h"

namespace vix::pdf {
class TPDFPageObject;
}

// Column captions written upward at an angle (32 degrees) from their columns' centres, as
// the reports write the names of sum columns over narrow columns. Side by side such names
// run into each other when their columns are narrow, and into an upright caption box
// standing to their right; the layout lifts a name's start just far enough that it passes
// its right neighbours. Coordinates are whole points, y growing upward, measured from the
// base line the captions stand on.
namespace qor {

struct TRotatedCaption {
  // A name: its text and the x it starts at (the column's centre).
  QString Text;
  int X = 0;
  // Or, with an empty Text, an upright box the names must pass over: Left..Right, from the
  // base line BoxHeight up.
  int Left = 0, Right = 0, BoxHeight = 0;
  // The least rise of the name (a name starting over a box of its own column).
  int MinRise = 0;
  // Set by the layout: how far above the base line the name starts.
  int Rise = 0;
  // Set by FitRotatedCaptions: the name's width along its baseline in percent (100 whole).
  int Scale = 100;
};

// The angle of the names, in degrees.
constexpr double kRotatedCaptionAngle = 32;

// The left edges of columns `widths` wide standing side by side from 0, a point apart (as
// the table layout fits them), and after them the left edge of the next one.
std::vector<int> SideBySide(const std::vector<int>& widths);

// Lifts the names of `captions` (left to right) written in `font` at `size` so that each
// clears every name and box to its right with a point to spare; answers the height above
// the base line that the highest name's top reaches (0 without names).
int LayoutRotatedCaptions(std::vector<TRotatedCaption>& captions, vix::pdf::IPDFFont& font, int size);

// Shrinks along its baseline each name of `captions` whose strip would reach past x = `right`
// (the page's edge), so that it ends there: its Scale in percent, at least 1; the others keep
// 100. Shrinking lowers no name's start, so a band sized for the whole names holds them.
void FitRotatedCaptions(std::vector<TRotatedCaption>& captions, vix::pdf::IPDFFont& font, int size, int right);

// Shows a laid-out name in the open text object from its X, `base` + its Rise, at its Scale;
// the text matrix and the scale are upright and whole again afterwards.
void ShowRotatedCaption(vix::pdf::TPDFPageObject& page, const TRotatedCaption& caption, int base);

// How high above the base line a laid-out caption reaches between x = left and x = right:
// its box's height, or the top of its name's strip there; none when it stays outside.
std::optional<double> ReachBetween(const TRotatedCaption& caption, vix::pdf::IPDFFont& font, int size, double left,
                                   double right);

}  // namespace qor
