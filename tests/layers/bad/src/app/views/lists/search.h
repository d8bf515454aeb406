// The lists' shared folder uses the one below it.
#pragma once
#include "views/base/guitypes.h"
