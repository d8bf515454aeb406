// The schedules reach the data manager.
#pragma once
#include "dm/dm.h"
#include "model/ids.h"
