#include "mission/HideCrosshair.h"

#include "platform/GameObject.h"

namespace sl {

void HideCrosshair::DisableCrosshair()
{
    if (crosshair) crosshair->SetActive(false);
}

void HideCrosshair::EnableCrosshair()
{
    if (crosshair) crosshair->SetActive(true);
}

}  // namespace sl
