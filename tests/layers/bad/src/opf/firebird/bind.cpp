// The database binding reaches the windows.
#include "opf/bo.h"
#include "views/base/guitypes.h"
