/*
 * Binds one handler to the buttons found at the time of the call; buttons added under the root
 * later need another BindAll.
 */
#include "menus/ButtonSound.h"

#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"

namespace sl {

void ButtonSound::BindAll(GameObject& root)
{
    for (Button* button : root.GetComponentsInChildren<Button>(true)) button->onClick.Bind(this, &ButtonSound::OnClick);
}

void ButtonSound::OnClick(GameObject&)
{
    if (source) source->PlayOneShot(source->clip);
}

}  // namespace sl
