#include "content/SceneMusic.h"

#include "platform/Audio.h"
#include "platform/World.h"

namespace sl {

void AddSceneMusic(World& world, std::string_view clipPath)
{
    GameObject& music = world.CreateRoot("Music");
    auto& source = music.CreateChild("Loop").AddComponent<SoundSource>();
    source.clip = world.GetResources().LoadSound(clipPath);
    source.isMusic = true;
    source.loop = true;
    source.volume = 0.5f;
    source.playOnAwake = true;
}

}  // namespace sl
