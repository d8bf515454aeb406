// A flat include of the old window layer belongs to no feature.
#include "shell/people/dlg.h"

#include "views/persondlg.h"
