#include "content/Scenes.h"

#include "platform/World.h"

namespace sl {

void RegisterScenes(World& world)
{
    world.RegisterScene(kMenuScene, BuildMenuScene);
    world.RegisterScene(kMissionLevel, BuildMissionLevel);
    world.RegisterScene(kProvingGround, BuildProvingGround);
}

}  // namespace sl
