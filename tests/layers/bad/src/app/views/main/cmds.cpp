// The main window's commands run the start's script runner themselves.
#include "views/main/cmds.h"

#include "start/upgrade.h"
#include "views/month/kuugraafikwnd.h"
