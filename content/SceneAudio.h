#pragma once

#include <string_view>

namespace sl {

class GameObject;
class KitWeapons;
class SoldierSquad;
class World;

// A scene's sound: a root "Audio" with a volume keeper, whose child "Music"
// holds the music loop ("Music/Loop", playing from the scene's start) and whose
// child "Sounds" holds "Click", heard at every press of a button under
// `buttons`. Both follow the player's "Music" and "Sound" settings.
void AddSceneAudio(World& world, std::string_view musicPath, GameObject& buttons);

// A child "Click" of `soundSources` heard at every press of a button under `buttons`.
void AddButtonClick(World& world, GameObject& soundSources, GameObject& buttons);

// A child "Shots" of `soundSources` that sounds the player's weapons: every shot, a hit
// on a soldier, a reload, an empty click.
void AddWeaponSounds(GameObject& soundSources, KitWeapons& weapons);

// The level's fight heard, once the missions under `missions` are built: every soldier a
// "Gun" child sounding its shots where it stands, the player's cry at its hits from a child
// "Hurt" of `soundSources`, a "Blast" child there that moves to each grenade going off, and
// a "Beep" on every bomb site, and an "ObjectiveDone" cue there heard as a bomb is defused
// or a point captured. The placed sources follow the "Sound" setting too.
void AddCombatSounds(World& world, GameObject& soundSources, GameObject& missions, SoldierSquad& squad);

}  // namespace sl
