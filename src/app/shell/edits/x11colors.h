#pragma once
#include <span>

#include "shell/edits/colors.h"

// The X11 colour names, which Qt does not know (it knows the SVG names only).
namespace qor {

struct TX11Color {
  const char16_t* Name;
  int Red, Green, Blue;
  // As the database keeps colours: 0x00BBGGRR.
  constexpr TColor Value() const { return Red | (Green << 8) | (Blue << 16); }
};

// Every X11 colour name in X11 order ("snow", "GhostWhite", ..., "LightGreen").
std::span<const TX11Color> X11Colors();

}  // namespace qor
