// The script language reaches the report framework.
#include "rep/script/machine.h"

#include "lib/types.h"
#include "rep/engine.h"
