#include "app/Features.h"
#include "app/Game.h"

namespace sl {

void AddAdFeatures(Game&) {}

}  // namespace sl
