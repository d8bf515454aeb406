// A register dialog reaches the month window's widgets and its window-free half.
#pragma once
#include "shell/lists/bolistmodel.h"
#include "shell/month/kuugraafikwnd.h"
#include "views/month/kuugraafikwndmodel.h"
#include "views/registers/registerdlgrules.h"
