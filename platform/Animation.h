#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace sl {

// Animation clips played by name. A clip is state with a length: what a clip
// moves is drawn by the desktop front end; headless it only runs its time. Its timed
// events run in game time: when the clip passes an event's time, every component on
// this object hears the event's hook name.
class Animation : public Component {
public:
    struct ClipEvent {
        float time = 0.0f;
        std::string hook;
    };
    struct Clip {
        float length = 1.0f;
        bool loop = false;
        std::vector<ClipEvent> events;
    };

    std::map<std::string, Clip, std::less<>> clips;
    std::string defaultClip;  // played each time the object becomes active
    bool playAutomatically = true;

    void AddClip(std::string name, float length, bool loop = false) { clips[std::move(name)] = {length, loop, {}}; }
    // An event at `time` seconds into the clip `clip` (added before); false without that clip.
    bool AddEvent(const std::string& clip, float time, std::string hook);
    // Plays the clip from its start; false when there is no clip of that name.
    bool Play(const std::string& name);
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(const std::string& name) const { return playing_ && current_ == name; }
    const std::string& CurrentClip() const { return current_; }
    const std::string& LastPlayed() const { return lastPlayed_; }
    float ClipTime() const { return clipTime_; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void RunEvents(const Clip& clip, float from, float to);
    void Send(const std::string& hook);

    std::string current_;
    std::string lastPlayed_;
    float clipTime_ = 0.0f;
    float eventsFrom_ = -1.0f;
    bool playing_ = false;
};

// Animator parameters, read by the drawing side.
class Animator : public Component {
public:
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, bool, std::less<>> bools;
    std::map<std::string, int, std::less<>> ints;
    void SetFloat(const std::string& name, float v) { floats[name] = v; }
    void SetBool(const std::string& name, bool v) { bools[name] = v; }
    void SetInteger(const std::string& name, int v) { ints[name] = v; }
    void SetTrigger(const std::string& name) { bools[name] = true; }
};

}  // namespace sl
