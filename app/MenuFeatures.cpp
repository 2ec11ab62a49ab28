#include "app/Features.h"
#include "app/Game.h"

namespace sl {

void AddMenuFeatures(Game&) {}

}  // namespace sl
