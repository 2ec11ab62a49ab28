/*
 * Gives a scene looping music and nothing else, with one root object serving both as the keeper's
 * home and as the parent of its music sources.
 */
#include "content/SceneMusic.h"

#include "platform/Audio.h"
#include "platform/World.h"
#include "player/AudioManager.h"

namespace sl {

void AddSceneMusic(World& world, std::string_view clipPath)
{
    GameObject& music = world.CreateRoot("Music");
    music.AddComponent<AudioManager>().musicSources = &music;
    auto& source = music.CreateChild("Loop").AddComponent<SoundSource>();
    source.clip = world.GetResources().LoadSound(clipPath);
    source.isMusic = true;
    source.loop = true;
    source.playOnAwake = true;
}

}  // namespace sl
