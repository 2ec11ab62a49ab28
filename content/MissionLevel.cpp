#include "content/Scenes.h"
#include "platform/World.h"

namespace sl {

void BuildMissionLevel(World& world)
{
    world.CreateRoot("Level");
}

}  // namespace sl
