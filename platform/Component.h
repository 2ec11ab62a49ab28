#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/Sequence.h"

namespace sl {

class Collider;
class GameObject;
class World;
class PreferencesStore;
struct Services;

// A behaviour attached to a scene object. The engine calls its hooks:
// Awake once when it first comes alive (its object active in the hierarchy),
// OnEnable each time it becomes active and enabled, OnDisable when it stops
// being so, Start once before its first Update, Update every frame while
// active and enabled, the trigger hooks on contacts, and OnApplicationPause
// while live when the application is paused or resumed.
class Component {
public:
    virtual ~Component();

    GameObject& Object() const { return *object_; }
    World& GetWorld() const;
    Services& GetServices() const;
    PreferencesStore& Prefs() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Active in the hierarchy and enabled: the per-frame step runs.
    bool IsLive() const { return live_; }

    // Timed sequences and repeating steps, on the game-time clock. They end,
    // without their remaining steps, when this object stops being active.
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    // Runs `step` after `delay` seconds, then every `interval` seconds; steps that
    // fall due within one frame all run in that frame.
    SequenceId Repeat(float delay, float interval, std::function<void()> step);
    // Runs `step` once after `delay` seconds of game time.
    SequenceId Invoke(float delay, std::function<void()> step);
    void CancelRepeating(SequenceId id);

    std::shared_ptr<void> AliveToken() const { return alive_; }

    // A timed event of a clip playing on this object names a hook; a component that has a
    // hook of that name runs it.
    virtual void OnAnimationEvent(std::string_view hook) { (void)hook; }

protected:
    friend class GameObject;
    friend class Engine;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The engine's own per-frame step does nothing but note that there is none, so the frame
    // walks only components that have one. An override never calls it.
    virtual void Update() { noUpdate_ = true; }
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool) {}
    // A message sent to the object by name ("Damage" with its amount); false when
    // this component has no handler for it.
    virtual bool OnMessage(std::string_view, float) { return false; }

private:
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool noUpdate_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sl
