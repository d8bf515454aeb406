// An edit reaches a picker above it.
#pragma once
#include "shell/pickers/dlgselectbo.h"
#include "views/base/guitypes.h"
