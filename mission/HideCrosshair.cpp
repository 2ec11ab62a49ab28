/*
 * Lets animation events hide and show the crosshair by name: OnAnimationEvent looks the hook up in
 * a table of member functions and runs the match.
 */
#include "mission/HideCrosshair.h"

#include "platform/GameObject.h"

namespace sl {

void HideCrosshair::DisableCrosshair()
{
    if (crosshair) crosshair->SetActive(false);
}

void HideCrosshair::OnAnimationEvent(std::string_view hook)
{
    static constexpr std::pair<std::string_view, void (HideCrosshair::*)()> kHooks[] = {
        {"DisableCrosshair", &HideCrosshair::DisableCrosshair},
        {"EnableCrosshair", &HideCrosshair::EnableCrosshair},
    };
    // A hook that is not in the table does nothing.
    for (auto [name, run] : kHooks)
        if (name == hook) (this->*run)();
}

void HideCrosshair::EnableCrosshair()
{
    if (crosshair) crosshair->SetActive(true);
}

}  // namespace sl
