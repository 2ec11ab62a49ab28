#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/Colliders.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneRegistry.h"
#include "platform/Sequence.h"
#include "platform/Services.h"
#include "platform/World.h"

namespace sl {

// The engine's side of the world: the frame loop and its steps, the scenes by build index,
// the services' hooks, and what GameObject and Component tell it. The program and the
// tests that step frames hold an Engine; components see only its World.
// One frame: services poll, one physics step with its trigger contacts, Start,
// Update, sequences and repeating steps, then destroyed objects are removed and
// a requested scene is loaded. Each frame is one fixed simulation step.
class Engine final : public World, public SceneRegistry {
public:
    // The collision world is made where the engine is (by default the game's own), so the
    // engine's library needs none of the physics library.
    explicit Engine(std::unique_ptr<PhysicsWorld> physics = MakePhysicsWorld());
    ~Engine() override;

    // --- frames ----------------------------------------------------------
    void Step(float unscaledDeltaTime);
    // The application went to the background (true) or came back (false); every
    // live component hears it once per change through OnApplicationPause.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return applicationPaused_; }

    // --- time ------------------------------------------------------------
    std::uint64_t FrameCount() const override { return frame_; }
    double Time() const override { return time_; }
    double UnscaledTime() const override { return unscaledTime_; }
    float DeltaTime() const override { return deltaTime_; }
    float UnscaledDeltaTime() const override { return unscaledDeltaTime_; }
    float TimeScale() const override { return timeScale_; }
    void SetTimeScale(float scale) override { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    // --- scenes ----------------------------------------------------------
    void RegisterScene(int buildIndex, SceneBuilder builder) override;
    int SceneCount() const { return static_cast<int>(scenes_.size()); }
    void LoadScene(int buildIndex) override;
    int SceneIndex() const override { return sceneIndex_; }
    // How many scenes have been built: a reload of the same scene counts too.
    std::uint64_t SceneLoads() const { return sceneLoads_; }
    // Builds a scene at once, outside the frame loop (start-up, tests).
    void LoadSceneNow(int buildIndex);
    // Builds objects with the lifecycle held back until the builder is done, so
    // start-up steps see the whole scene.
    void Build(const SceneBuilder& builder);

    // --- objects ---------------------------------------------------------
    GameObject& CreateRoot(std::string name, bool active = true) override;
    const std::vector<std::unique_ptr<GameObject>>& Roots() const override { return roots_; }
    GameObject& Instantiate(const Prefab& prefab, Vec3 position, Quat rotation) override;
    void KeepAcrossScenes(GameObject& root) override;
    GameObject* Find(std::string_view name) const override;
    GameObject* FindWithTag(std::string_view tag) const override;
    void ForEachActive(const std::function<void(GameObject&)>& visit) const override;

    // --- collision -------------------------------------------------------
    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask = AllLayers,
                                      bool hitTriggers = false) const override;
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, unsigned layerMask = AllLayers,
                                         bool hitTriggers = false) const override;
    PhysicsWorld& Physics() const { return *physics_; }

    // --- services --------------------------------------------------------
    Services& GetServices() override { return services_; }
    const Services& GetServices() const override { return services_; }
    Random& GetRandom() override { return random_; }
    Random& GetCosmeticRandom() override { return cosmeticRandom_; }
    Resources& GetResources() override { return *resources_; }
    void SetResources(std::unique_ptr<Resources> resources);
    void AddFramePoller(std::function<void()> poll) override;
    // Called after each scene load and when the application goes to the background: the
    // moments a phone may end the process without warning, when services make their data durable.
    void AddSaveHook(std::function<void()> save);

    // --- what GameObject and Component tell the engine ----------------------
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
    void ForgetGone();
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
    // While a scene is cleared or destroyed objects removed, the components that go are taken
    // from the lists above in one pass at the end, not one search each.
    int removing_ = 0;
    std::unordered_set<const Component*> gone_;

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

// Every world is the engine's (World can be made by nothing else): the engine's own code,
// handed a World, reaches its side through this.
inline Engine& EngineOf(World& world) { return static_cast<Engine&>(world); }
inline const Engine& EngineOf(const World& world) { return static_cast<const Engine&>(world); }

}  // namespace sl
