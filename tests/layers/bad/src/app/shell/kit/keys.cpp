// A shared widget helper may not use the window bases above it.
#include "shell/base/basewnd.h"
