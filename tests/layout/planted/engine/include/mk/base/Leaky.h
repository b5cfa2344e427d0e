#pragma once
// A public header that reaches for SDL: the layout check must refuse it.
#include <SDL.h>
