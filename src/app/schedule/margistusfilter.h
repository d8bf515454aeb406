#pragma once
#include "schedule/tootajamatcher.h"

// The compiled condition of a month grid marking.
namespace qor {

class TBOMargistus;

// The marking's condition compiled into a matcher on first use and kept in the marking
// until its condition changes or its data are cleared; nullptr for an empty condition
// (which accepts nothing in the markings).
ITootajaFilterMatcherPtr GetMargistusMatcher(TBOMargistus& marking);

}  // namespace qor
