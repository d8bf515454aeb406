// A window-free class that includes the window layer and widgets.
#pragma once
#include <QDialog>
#include <QString>
#include <QtWidgets/QLabel>

#include "dm/dm.h"
#include "shell/base/basewnd.h"
#include "start/startui.h"
