#include "app/Features.h"
#include "app/Game.h"

namespace sl {

void AddMissionFeatures(Game&) {}

}  // namespace sl
