// A base window reaches the main window and a list above it.
#include "shell/base/wnd.h"

#include "shell/edits/dateedit.h"
#include "shell/lists/bolistmodel.h"
#include "shell/main/fqormainwnd.h"
