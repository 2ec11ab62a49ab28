/*
 * Keeps the playing state of a sound source by counting down game time, and records the one-shots
 * it was asked for.
 */
#include "platform/Audio.h"

#include "platform/World.h"

namespace sl {

void SoundSource::Awake()
{
    if (playOnAwake) Play();
}

void SoundSource::Play()
{
    playing_ = clip != nullptr;
    // A 3 s clip at pitch 2 lasts 1.5 s; a pitch of zero or less counts as 1.
    remaining_ = clip ? clip->length / (pitch > 0.0f ? pitch : 1.0f) : 0.0f;
    ++playCount_;
    ++playStarts_;
}

void SoundSource::PlayOneShot(SoundClipPtr oneShot)
{
    lastOneShot_ = oneShot;
    ++playCount_;
    if (!oneShot) return;
    recentOneShots_.push_back({std::move(oneShot), ++oneShotSerial_});
    if (recentOneShots_.size() > kRecentOneShots) recentOneShots_.pop_front();
}

void SoundSource::Stop() { playing_ = false; }

void SoundSource::Update()
{
    if (!playing_ || loop) return;
    remaining_ -= GetWorld().DeltaTime();
    if (remaining_ <= 0.0f) playing_ = false;
}

}  // namespace sl
