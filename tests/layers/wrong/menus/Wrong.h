#pragma once

// A screen that would step the frames itself: the engine's side is for the program alone.
#include "engine/Engine.h"
