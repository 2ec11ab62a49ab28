/*
 * Carries the two volume settings to the scene's sources. Start gathers stray effect sources once;
 * after that each Update compares a fresh snapshot from Now with the last one applied and rewrites
 * the volumes only when they differ.
 */
#include "player/AudioManager.h"

#include <unordered_set>

#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "profile/ProfileKeys.h"

namespace sl {

namespace {

// Reaches only a source on a direct child itself, not deeper ones.
void SetVolumes(GameObject* parent, float volume)
{
    if (!parent) return;
    for (auto& child : parent->Children())
        if (auto* source = child->GetComponent<SoundSource>()) source->volume = volume;
}

// An object counts as within itself; a null ancestor gives false.
bool Within(const GameObject& object, const GameObject* ancestor)
{
    for (const GameObject* o = &object; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

}  // namespace

void AudioManager::Start()
{
    // No effect may stay at full volume with "Sound" at 0: whatever the builders did not name
    // is taken in once, as the scene starts.
    std::unordered_set<const SoundSource*> known;
    for (const Ref<SoundSource>& placed : placedSources) known.insert(placed.Get());
    for (const auto& root : GetWorld().Roots())
        for (SoundSource* source : root->GetComponentsInChildren<SoundSource>(true)) {
            const GameObject& at = source->Object();
            const bool named = soundSources && at.Parent() == soundSources;
            // Direct children of soundSources are left to SetVolumes, while deeper ones are taken
            // in here. Music stays out at any depth, so it never gets the effect volume.
            if (source->isMusic || named || Within(at, musicSources) || known.contains(source)) continue;
            known.insert(source);
            placedSources.push_back(source);
        }
}

AudioManager::Applied AudioManager::Now() const
{
    auto count = [](const GameObject* parent) { return parent ? parent->ChildCount() : std::size_t{0}; };
    return {Prefs().Changes(), soundSources, musicSources,
            count(soundSources) + count(musicSources) + placedSources.size()};
}

void AudioManager::Update()
{
    const Applied now = Now();
    // The flag forces the first pass, even if the snapshot equals a default one.
    if (applied_ && now == last_) return;
    applied_ = true;
    last_ = now;
    const float sound = ProfileFloat(Prefs(), keys::Sound);
    SetVolumes(soundSources, sound);
    for (const Ref<SoundSource>& placed : placedSources)
        if (SoundSource* source = placed.Get()) source->volume = sound;
    // A music setting of 0.8 plays at 0.8 * 0.5 = 0.4.
    SetVolumes(musicSources, ProfileFloat(Prefs(), keys::Music) * kMusicShare);
}

}  // namespace sl
