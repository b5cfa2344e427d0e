#pragma once
// The SDL backend itself may include SDL.
#include <SDL.h>
