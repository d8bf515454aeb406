// The start reaches the windows.
#include "dm/dm.h"
#include "shell/main/dlglogin.h"
