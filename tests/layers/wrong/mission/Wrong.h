#pragma once

// A game file reaching into the renderer: the layer rule must catch it.
#include "render/UiCanvas.h"
