// The data manager reaches the windows.
#include "dm/dm.h"
#include "schedule/kuugraafik.h"
#include "views/base/guitypes.h"
