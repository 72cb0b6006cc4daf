#include "app/assembly/StaticState.h"

#include "flow/core/StaticReset.h"

void ResetAllGameStatics() { StaticReset::RunAll(); }
