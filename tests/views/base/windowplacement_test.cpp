// Where windows open, without a window: the first place over the owner, the main window's
// first bounds and stored bounds pulled back into today's screens, always with the title
// bar on a screen.
#include "views/base/windowplacement.h"

#include <gtest/gtest.h>

namespace qor {
namespace {

// A screen of 1600 x 1000 with a task bar of 40 below, and a second one to its right.
const QRect kPrimary(0, 0, 1600, 960), kSecond(1600, 0, 1280, 1024);
const QMargins kFrame(8, 32, 8, 8);

std::string Text(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

TEST(WindowPlacement, FirstPlaceOverTheOwnerInsideTheScreen) {
  const TWindowPlacement p({kPrimary, kSecond}, kFrame);
  const struct {
    const char* what;
    QSize size;
    std::optional<QRect> owner;
    QRect expected;
  } cases[] = {
      // The owner's frame (100,100)-(1099,799) has its centre at (599,449); the window's frame
      // of 416 x 340 around it.
      {"centred over the owner", {400, 300}, QRect(100, 100, 1000, 700), {399, 311, 400, 300}},
      // A main window at the top left: the title bar and left border stay on the screen.
      {"owner at the corner", {600, 500}, QRect(0, 0, 300, 200), {8, 32, 600, 500}},
      {"no owner: the primary screen's middle", {400, 300}, std::nullopt, {599, 341, 400, 300}},
      {"larger than the screen: made to fit", {2000, 1200}, std::nullopt, {8, 32, 1584, 920}},
      {"an owner on the second screen", {400, 300}, QRect(2000, 100, 600, 400), {2099, 161, 400, 300}},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(p.FirstPlace(c.size, c.owner)), Text(c.expected)) << c.what;
}

// A window without stored bounds opens at the size it was given, else at what its controls
// ask for, never below its least size; a list window grows the size it was given to what its
// controls ask for.
TEST(WindowPlacement, FirstSizeIsTheAskedOneWhenNoneWasGiven) {
  const struct {
    const char* what;
    std::optional<QSize> own;
    QSize preferred, least;
    bool grow;
    QSize expected;
  } cases[] = {
      {"given", QSize(500, 400), {900, 300}, {200, 100}, false, {500, 400}},
      {"none given: the controls' wish", std::nullopt, {900, 300}, {200, 100}, false, {900, 300}},
      {"never below the least size", QSize(100, 30), {900, 300}, {240, 160}, false, {240, 160}},
      {"list: given, grown to the controls' wish", QSize(560, 420), {900, 300}, {200, 100}, true, {900, 420}},
      {"list: none given", std::nullopt, {900, 300}, {200, 100}, true, {900, 300}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TWindowPlacement::FirstSize(c.own, c.preferred, c.least, c.grow), c.expected) << c.what;
}

TEST(WindowPlacement, StoredBoundsArePulledBackIntoTodaysScreens) {
  const TWindowPlacement one({kPrimary}, kFrame), two({kPrimary, kSecond}, kFrame);
  const struct {
    const char* what;
    const TWindowPlacement& placement;
    QRect stored;
    QRect expected;
  } cases[] = {
      {"inside: kept", one, {200, 150, 800, 600}, {200, 150, 800, 600}},
      {"the title bar above the screen", one, {1, 20, 800, 600}, {8, 32, 800, 600}},
      {"on a second screen no longer there", one, {1800, 100, 800, 600}, {792, 100, 800, 600}},
      {"far off every screen", one, {-5000, -5000, 800, 600}, {8, 32, 800, 600}},
      {"on the second screen while it is there", two, {1800, 100, 800, 600}, {1800, 100, 800, 600}},
      {"larger than every screen", one, {0, 0, 3000, 2000}, {8, 32, 1584, 920}},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(c.placement.Restore(c.stored)), Text(c.expected)) << c.what;
}

TEST(WindowPlacement, TheMainWindowFirstTakesThePrimaryScreen) {
  EXPECT_EQ(Text(TWindowPlacement({kPrimary, kSecond}, kFrame).MainWindowFirst()), Text({8, 32, 1584, 920}));
  // Without screens (no display) nothing is moved.
  EXPECT_EQ(Text(TWindowPlacement({}, kFrame).Restore({1, 2, 3, 4})), Text({1, 2, 3, 4}));
}

}  // namespace
}  // namespace qor
