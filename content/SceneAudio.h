#pragma once

#include <string_view>

namespace sl {

class GameObject;
class KitWeapons;
class World;

// A scene's sound: a root "Audio" with a volume keeper, whose child "Music"
// holds the music loop ("Music/Loop", playing from the scene's start) and whose
// child "Sounds" holds "Click", heard at every press of a button under
// `buttons`. Both follow the player's "Music" and "Sound" settings.
void AddSceneAudio(World& world, std::string_view musicPath, GameObject& buttons);

// A child "Click" of `soundSources` heard at every press of a button under `buttons`.
void AddButtonClick(World& world, GameObject& soundSources, GameObject& buttons);

// A child "Shots" of `soundSources` that sounds every shot of the player's weapons.
void AddWeaponSounds(GameObject& soundSources, KitWeapons& weapons);

}  // namespace sl
