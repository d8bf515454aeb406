// The access layer reaches up into the object layer and the application.
#pragma once
#include "fb/error.h"
#include "lib/types.h"
#include "model/ids.h"
#include "opf/bo.h"
