#include "player/CursorResolver.h"

#include "platform/World.h"

namespace sl {

void CursorResolver::Update()
{
    GetWorld().SetCursorLocked(false);
    GetWorld().SetCursorVisible(true);
}

}  // namespace sl
