#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace sl {

class GameObject;
class SoundSource;

// Applies the player's "Sound" and "Music" settings to the scene's sources every
// frame, so a change of setting is heard in the next frame.
class AudioManager : public Component {
public:
    static constexpr float kMusicShare = 0.5f;  // music plays at half the setting

    GameObject* soundSources = nullptr;  // its children carry the sound-effect sources
    GameObject* musicSources = nullptr;  // its children carry the music sources
    // Sound-effect sources elsewhere in the scene (soldiers' guns, bomb sites, the player's
    // steps and voice): those the builders name, and every other one found as the scene starts.
    std::vector<Ref<SoundSource>> placedSources;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace sl
