#include "platform/Animation.h"

#include "platform/World.h"

namespace sl {

bool Animation::Play(const std::string& name)
{
    if (!clips.contains(name)) return false;
    current_ = name;
    lastPlayed_ = name;
    clipTime_ = 0.0f;
    playing_ = true;
    return true;
}

void Animation::Stop()
{
    playing_ = false;
}

void Animation::OnEnable()
{
    if (playAutomatically && !defaultClip.empty()) Play(defaultClip);
}

void Animation::Update()
{
    if (!playing_) return;
    clipTime_ += GetWorld().DeltaTime();
    const Clip& clip = clips.find(current_)->second;
    if (!clip.loop && clipTime_ >= clip.length) playing_ = false;
}

}  // namespace sl
