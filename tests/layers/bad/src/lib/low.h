// A library below everything includes the access layer above it.
#pragma once
#include <QString>

#include "fb/connection.h"
#include "lib/types.h"
