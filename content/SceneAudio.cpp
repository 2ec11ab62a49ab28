#include "content/SceneAudio.h"

#include "kit/KitWeapons.h"
#include "kit/WeaponSounds.h"
#include "menus/ButtonSound.h"
#include "platform/Audio.h"
#include "platform/SoundPaths.h"
#include "platform/World.h"
#include "player/AudioManager.h"

namespace sl {

void AddSceneAudio(World& world, std::string_view musicPath, GameObject& buttons)
{
    GameObject& audio = world.CreateRoot("Audio");
    auto& keeper = audio.AddComponent<AudioManager>();
    keeper.musicSources = &audio.CreateChild("Music");
    keeper.soundSources = &audio.CreateChild("Sounds");

    auto& music = keeper.musicSources->CreateChild("Loop").AddComponent<SoundSource>();
    music.clip = world.GetResources().LoadSound(musicPath);
    music.isMusic = true;
    music.loop = true;
    music.playOnAwake = true;

    AddButtonClick(world, *keeper.soundSources, buttons);
}

void AddButtonClick(World& world, GameObject& soundSources, GameObject& buttons)
{
    GameObject& click = soundSources.CreateChild("Click");
    auto& source = click.AddComponent<SoundSource>();
    source.clip = world.GetResources().LoadSound(sounds::Click);
    auto& pressed = click.AddComponent<ButtonSound>();
    pressed.source = &source;
    pressed.BindAll(buttons);
}

void AddWeaponSounds(GameObject& soundSources, KitWeapons& weapons)
{
    GameObject& shots = soundSources.CreateChild("Shots");
    auto& heard = shots.AddComponent<WeaponSounds>();
    heard.source = &shots.AddComponent<SoundSource>();
    heard.weapons = &weapons;
    weapons.onShot.Bind(&heard, &WeaponSounds::OnShot);
}

}  // namespace sl
