// The windows may include everything below them.
#pragma once
#include <QWidget>

#include "dm/dm.h"
#include "start/startui.h"
#include "views/guitypes.h"
