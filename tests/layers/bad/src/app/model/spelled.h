// The model reaches the windows through an include spelled from src/app's parent.
#pragma once
#include "app/views/base/guitypes.h"
