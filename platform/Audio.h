#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Resources.h"

namespace sl {

// A sound source. Headless nothing is heard: a clip played once stops by
// itself after its length (divided by the pitch); a looping one plays on.
class SoundSource : public Component {
public:
    SoundClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool isMusic = false;  // music sources follow the music volume, the others the sound volume

    void Play();
    void PlayOneShot(SoundClipPtr oneShot);
    void Stop();
    bool IsPlaying() const { return playing_; }
    int PlayCount() const { return playCount_; }
    const SoundClipPtr& LastOneShot() const { return lastOneShot_; }

protected:
    void Awake() override;
    void Update() override;

private:
    bool playing_ = false;
    float remaining_ = 0.0f;
    int playCount_ = 0;
    SoundClipPtr lastOneShot_;
};

}  // namespace sl
