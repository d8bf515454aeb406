// The model reaches the schedules.
#pragma once
#include "opf/bo.h"
#include "schedule/kuugraafik.h"
