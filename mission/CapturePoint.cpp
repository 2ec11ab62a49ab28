/*
 * Picks the HUD letter picture from the parent objective's name and swaps the capturing notice for
 * the captured one; ObjectiveZone supplies the fill and drain steps.
 */
#include "mission/CapturePoint.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace sl {

void CapturePoint::BeforeFill()
{
    const GameObject* objective = Object().Parent();
    Image* letter = capture ? capture->GetComponent<Image>() : nullptr;
    if (!objective || !letter) return;
    std::string_view rest = objective->Name();
    if (!rest.starts_with(kNamePrefix)) return;
    // "CapturePointB" leaves "B", which loads "UI/Others/PointB"; other remainders keep the
    // current picture.
    rest.remove_prefix(kNamePrefix.size());
    if (rest != "A" && rest != "B" && rest != "C") return;
    letter->picture = GetWorld().GetResources().LoadPicture("UI/Others/Point" + std::string(rest));
}

void CapturePoint::ShowDoneNotice(GameObject& panel)
{
    if (GameObject* capturing = panel.FindChild("Capturing")) capturing->SetActive(false);
    if (GameObject* captured = panel.FindChild("Captured")) captured->SetActive(true);
}

}  // namespace sl
