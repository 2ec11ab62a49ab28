/*
 * Passes a component's requests on to the engine that runs its world. The way there leads through
 * object_, so the component must belong to an object before it makes them.
 */
#include "platform/Component.h"

#include <cassert>

#include "platform/GameObject.h"
#include "engine/Engine.h"

namespace sl {

Component::~Component() { alive_.reset(); }

World& Component::GetWorld() const { return object_->GetWorld(); }

Services& Component::GetServices() const { return GetWorld().GetServices(); }

PreferencesStore& Component::Prefs() const
{
    PreferencesStore* prefs = GetServices().prefs;
    assert(prefs && "no preferences store wired");
    return *prefs;
}

void Component::SetEnabled(bool enabled)
{
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Marked before the refresh, so hooks that run during it already find the list due for a
    // rebuild.
    EngineOf(GetWorld()).MarkLiveListDirty();
    object_->RefreshLiveness();
}

SequenceId Component::StartSequence(Sequence sequence)
{
    return EngineOf(GetWorld()).StartSequence(*this, std::move(sequence));
}

void Component::StopSequence(SequenceId id) { EngineOf(GetWorld()).StopSequence(id); }

SequenceId Component::Repeat(float delay, float interval, std::function<void()> step)
{
    return EngineOf(GetWorld()).StartRepeating(*this, delay, interval, false, std::move(step));
}

SequenceId Component::Invoke(float delay, std::function<void()> step)
{
    // The zero interval is never used: a once-only entry is cancelled before its step runs.
    return EngineOf(GetWorld()).StartRepeating(*this, delay, 0.0f, true, std::move(step));
}

void Component::CancelRepeating(SequenceId id) { EngineOf(GetWorld()).StopRepeating(id); }

}  // namespace sl
