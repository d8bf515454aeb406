// The shared folder below the lists' may not use what the lists share; the lists' may use it.
#pragma once
#include "views/lists/vtsearch.h"
