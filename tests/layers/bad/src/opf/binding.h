// The object layer includes its own database binding and the data manager.
#pragma once
#include "dm/dm.h"
#include "opf/firebird/fbdm.h"
#include "peer.h"
