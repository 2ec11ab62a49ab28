#include "content/Scenes.h"
#include "platform/World.h"

namespace sl {

void BuildMenuScene(World& world)
{
    world.CreateRoot("Canvas");
}

}  // namespace sl
