#include "platform/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace sl {

bool Animation::Play(const std::string& name)
{
    if (!clips.contains(name)) return false;
    current_ = name;
    lastPlayed_ = name;
    clipTime_ = 0.0f;
    playing_ = true;
    eventsFrom_ = -1.0f;  // so that an event at 0 runs on the first frame
    return true;
}

bool Animation::AddEvent(const std::string& clip, float time, std::string hook)
{
    auto it = clips.find(clip);
    if (it == clips.end()) return false;
    it->second.events.push_back({time, std::move(hook)});
    return true;
}

void Animation::Stop() { playing_ = false; }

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
    const float from = eventsFrom_;
    eventsFrom_ = clipTime_;
    // A copy: a hook may play another clip on this object, or switch it off.
    const Clip playing = clip;
    RunEvents(playing, from, clipTime_);
}

// The events in (from, to] of the clip's own time; a looping clip runs them once a lap.
void Animation::RunEvents(const Clip& clip, float from, float to)
{
    if (clip.events.empty() || clip.length <= 0.0f) return;
    if (!clip.loop) to = std::min(to, clip.length);
    while (from < to && IsLive()) {
        const float lapStart = clip.loop ? std::floor(std::max(from, 0.0f) / clip.length) * clip.length : 0.0f;
        const float lapEnd = clip.loop ? std::min(to, lapStart + clip.length) : to;
        for (const ClipEvent& event : clip.events) {
            const float at = lapStart + event.time;
            if (at > from && at <= lapEnd && IsLive()) Send(event.hook);
        }
        from = lapEnd;
    }
}

void Animation::Send(const std::string& hook)
{
    std::vector<Component*> receivers;
    for (auto& component : Object().Components()) receivers.push_back(component.get());
    for (Component* receiver : receivers) receiver->OnAnimationEvent(hook);
}

}  // namespace sl
