#include "content/SceneAudio.h"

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

    GameObject& click = keeper.soundSources->CreateChild("Click");
    auto& clickSource = click.AddComponent<SoundSource>();
    clickSource.clip = world.GetResources().LoadSound(sounds::Click);
    auto& pressed = click.AddComponent<ButtonSound>();
    pressed.source = &clickSource;
    pressed.BindAll(buttons);
}

}  // namespace sl
