#pragma once

namespace sl {

class GameObject;
class SoldierSquad;

// The HUD's sound captions: their lines over the bottom readouts, told sides from `listener`.
void BuildSoundCaptions(GameObject& hud, GameObject& listener);
// What gets a caption: each soldier's shots, a soldier's grenade coming down, a bomb's beep.
// After the soldiers and the bombs' beeps are in the level.
void BindSoundCaptions(GameObject& hud, GameObject& missions, SoldierSquad& squad);

}  // namespace sl
