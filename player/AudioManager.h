#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace sl {

class GameObject;
class SoundSource;

// Applies the player's "Sound" and "Music" settings to the scene's sources: at the first
// frame, and again in the frame after a setting changed or sources came or went.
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

private:
    // What the volumes were last set for.
    struct Applied {
        std::uint64_t settings = 0;
        const GameObject* sounds = nullptr;
        const GameObject* music = nullptr;
        std::size_t sources = 0;
        friend bool operator==(const Applied&, const Applied&) = default;
    };
    Applied Now() const;
    bool applied_ = false;
    Applied last_;
};

}  // namespace sl
