/*
 * Ties each scene's build index to the function that fills its world, ready for loading by index.
 */
#include "content/Scenes.h"

#include "platform/SceneRegistry.h"

namespace sl {

void RegisterScenes(SceneRegistry& scenes)
{
    scenes.RegisterScene(kMenuScene, BuildMenuScene);
    scenes.RegisterScene(kMissionLevel, BuildMissionLevel);
    scenes.RegisterScene(kProvingGround, BuildProvingGround);
}

}  // namespace sl
