#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Colliders.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Sequence.h"
#include "platform/Services.h"

namespace sl {

using SceneBuilder = std::function<void(World&)>;

// A template object: what a copy is called and how it is filled in.
struct Prefab {
    std::string name;
    std::function<void(GameObject&)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

// The running game: the current scene's objects, the clocks, the sequence
// scheduler, collision queries and the services the game code may use.
// One frame: services poll, one physics step with its trigger contacts, Start,
// Update, sequences and repeating steps, then destroyed objects are removed and
// a requested scene is loaded. Each frame is one fixed simulation step.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- frames and time -------------------------------------------------
    void Step(float unscaledDeltaTime);
    std::uint64_t FrameCount() const { return frame_; }
    double Time() const { return time_; }
    double UnscaledTime() const { return unscaledTime_; }
    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    // The application went to the background (true) or came back (false); every
    // live component hears it once per change through OnApplicationPause.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return applicationPaused_; }

    // --- scenes ----------------------------------------------------------
    void RegisterScene(int buildIndex, SceneBuilder builder);
    int SceneCount() const { return static_cast<int>(scenes_.size()); }
    // Loaded at the end of the current frame; the old scene's objects are destroyed.
    void LoadScene(int buildIndex);
    int SceneIndex() const { return sceneIndex_; }
    // How many scenes have been built: a reload of the same scene counts too.
    std::uint64_t SceneLoads() const { return sceneLoads_; }
    // Builds a scene at once, outside the frame loop (start-up, tests).
    void LoadSceneNow(int buildIndex);
    // Builds objects with the lifecycle held back until the builder is done, so
    // start-up steps see the whole scene.
    void Build(const SceneBuilder& builder);

    GameObject& CreateRoot(std::string name, bool active = true);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    // A new root made from the template, placed in the world.
    GameObject& Instantiate(const Prefab& prefab, Vec3 position, Quat rotation);
    // The root survives scene loads.
    void KeepAcrossScenes(GameObject& root);

    // The first active object with this name, depth-first in scene order.
    GameObject* Find(std::string_view name) const;
    // The component of type T on the first active object with this name; nullptr if either is missing.
    template <class T>
    T* FindComponent(std::string_view name) const
    {
        GameObject* o = Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // The first active object with this tag, depth-first in scene order.
    GameObject* FindWithTag(std::string_view tag) const;
    // Every active object, depth-first in scene order.
    void ForEachActive(const std::function<void(GameObject&)>& visit) const;

    // --- collision -------------------------------------------------------
    // The nearest collider on the masked layers within maxDistance.
    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask = AllLayers,
                                      bool hitTriggers = false) const;
    // Every collider on the masked layers that reaches into the sphere.
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, unsigned layerMask = AllLayers,
                                         bool hitTriggers = false) const;
    void SetGravity(Vec3 gravity) { physics_->SetGravity(gravity); }
    PhysicsWorld& Physics() const { return *physics_; }

    // --- services and settings -------------------------------------------
    Services& GetServices() { return services_; }
    const Services& GetServices() const { return services_; }
    Random& GetRandom() { return random_; }
    // Rolls that change only how things look and sound (a lamp's flicker, which hurt
    // sound plays), kept apart so adding one never shifts the game's seeded rolls.
    Random& GetCosmeticRandom() { return cosmeticRandom_; }
    Resources& GetResources() { return *resources_; }
    void SetResources(std::unique_ptr<Resources> resources);

    // Called at the start of every frame, before any component: services take
    // up their background results here.
    void AddFramePoller(std::function<void()> poll);
    // Called after each scene load and when the application goes to the background: the
    // moments a phone may end the process without warning, when services make their data durable.
    void AddSaveHook(std::function<void()> save);

    // --- engine internals, used by GameObject and Component ---------------
    bool IsBuilding() const { return building_ > 0; }
    void MarkLiveListDirty() { liveListDirty_ = true; }
    void OnComponentLive(Component& component, bool live);
    void OnComponentGone(Component& component);
    void RequestCleanup() { cleanupPending_ = true; }
    // Some transform changed; the collision world catches up before its next query.
    void NoteTransformChanged() { ++transformEpoch_; }
    void SyncPhysics() const;
    SequenceId StartSequence(Component& owner, Sequence sequence);
    SequenceId StartRepeating(Component& owner, float delay, float interval, bool once, std::function<void()> step);
    void StopSequence(SequenceId id);
    void StopSequencesOf(const Component& owner);
    void StopRepeating(SequenceId id);
    void StopRepeatingOf(const Component& owner);

private:
    struct Repeating;

    void RunPollers();
    void RunSaveHooks();
    void RunPhysics();
    void RunStarts();
    void RunUpdates();
    void RunSequences();
    void RunRepeating();
    void RemoveDestroyed();
    void ApplySceneLoad();
    void RebuildLiveList();
    void ClearScene();
    void ResumeTask(SequenceTask& task);
    void ForgetCollider(Component& component);
    void EndRoutinesOf(const Component& component);
    bool IsDue(const SequenceWake& wake) const;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::set<const GameObject*> keptRoots_;
    std::vector<SceneBuilder> scenes_;
    int sceneIndex_ = -1;
    std::optional<int> pendingScene_;
    int building_ = 0;

    std::uint64_t frame_ = 0;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    std::uint64_t sceneLoads_ = 0;
    float timeScale_ = 1.0f;
    bool applicationPaused_ = false;

    std::vector<Component*> liveList_;
    // Taken from the live list when it is rebuilt, in the same scene order: the components
    // not yet started, and those with a per-frame step of their own.
    std::vector<Component*> unstarted_;
    std::vector<Component*> updaters_;
    bool liveListDirty_ = true;
    bool cleanupPending_ = false;

    std::vector<std::unique_ptr<SequenceTask>> tasks_;
    std::vector<std::unique_ptr<Repeating>> repeating_;
    std::uint64_t nextId_ = 1;

    std::unique_ptr<PhysicsWorld> physics_;
    std::vector<TriggerPair> contacts_;
    std::uint64_t transformEpoch_ = 0;
    mutable std::uint64_t syncedEpoch_ = 0;

    std::vector<std::function<void()>> pollers_;
    std::vector<std::function<void()>> saveHooks_;
    Services services_;
    Random random_;
    Random cosmeticRandom_;
    std::unique_ptr<Resources> resources_;
};

}  // namespace sl
