#pragma once

#include <deque>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Resources.h"

namespace sl {

// A sound source. Headless nothing is heard: a clip played once stops by
// itself after its length (divided by the pitch); a looping one plays on.
// The audio back end reads the state: Play() raises PlayStarts(), and every
// one-shot is kept with a serial, so it can tell what is new since it last
// looked, however many frames ran in between.
class SoundSource : public Component {
public:
    struct OneShot {
        SoundClipPtr clip;
        int serial = 0;  // 1 for the first one-shot of this source, then one more each
    };
    // Enough for every one-shot of several frames; older ones have long been heard.
    static constexpr std::size_t kRecentOneShots = 16;

    SoundClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool isMusic = false;  // music sources follow the music volume, the others the sound volume
    // Heard from where it stands (a soldier's gun, a blast): fainter with distance from the
    // camera and panned to its side. The others sound the same wherever they are.
    bool spatial = false;

    void Play();
    void PlayOneShot(SoundClipPtr oneShot);
    void Stop();
    bool IsPlaying() const { return playing_; }
    int PlayCount() const { return playCount_; }
    const SoundClipPtr& LastOneShot() const { return lastOneShot_; }
    int PlayStarts() const { return playStarts_; }
    // The latest one-shots, oldest first.
    const std::deque<OneShot>& RecentOneShots() const { return recentOneShots_; }

protected:
    void Awake() override;
    void Update() override;

private:
    bool playing_ = false;
    float remaining_ = 0.0f;
    int playCount_ = 0;
    int playStarts_ = 0;
    SoundClipPtr lastOneShot_;
    std::deque<OneShot> recentOneShots_;
    int oneShotSerial_ = 0;
};

}  // namespace sl
