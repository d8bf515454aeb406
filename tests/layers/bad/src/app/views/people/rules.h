// A window-free half reaches into a feature it does not name, and into the start.
#pragma once
#include "views/base/guitypes.h"
#include "views/month/kuugraafikwnd.h"
#include "views/registers/registertables.h"
