// The windows may include everything below them, their own window-free half, the common
// folders and the features they name.
#pragma once
#include <QWidget>

#include "dm/dm.h"
#include "shell/base/basewnd.h"
#include "shell/month/other.h"
#include "shell/monthgrid/bandedgrid.h"
#include "start/startui.h"
#include "views/base/guitypes.h"
#include "views/month/kuugraafikwndmodel.h"
#include "views/monthgrid/monthgridmodel.h"
