// The PDF writer reaches the objects and the application.
#pragma once
#include "lib/exception.h"
#include "model/ids.h"
#include "opf/bo.h"
