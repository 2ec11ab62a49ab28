/*
 * Writes both cursor flags on each update, so a lock set elsewhere lasts until the next.
 */
#include "player/CursorResolver.h"

#include "platform/DisplayState.h"
#include "platform/Services.h"

namespace sl {

void CursorResolver::Update()
{
    DisplayState* display = GetServices().display;
    if (!display) return;
    display->cursorLocked = false;
    display->cursorVisible = true;
}

}  // namespace sl
