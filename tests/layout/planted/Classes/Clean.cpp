// The game includes only the engine's headers.
#include "mk/base/Log.h"
