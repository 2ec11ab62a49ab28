#include "player/AudioManager.h"

#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "profile/ProfileKeys.h"

namespace sl {

namespace {
void SetVolumes(GameObject* parent, float volume)
{
    if (!parent) return;
    for (auto& child : parent->Children())
        if (auto* source = child->GetComponent<SoundSource>()) source->volume = volume;
}
}  // namespace

void AudioManager::Update()
{
    const float sound = ProfileFloat(Prefs(), keys::Sound);
    SetVolumes(soundSources, sound);
    for (const Ref<SoundSource>& placed : placedSources)
        if (SoundSource* source = placed.Get()) source->volume = sound;
    SetVolumes(musicSources, ProfileFloat(Prefs(), keys::Music) * kMusicShare);
}

}  // namespace sl
