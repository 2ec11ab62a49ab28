/*
 * Runs the world frame by frame and owns its root objects, routines and scenes. Step advances the
 * clocks, then runs the phases in a fixed order, with removal and scene loading last, so that no
 * phase is walking objects while they are freed there. Components report coming alive or going
 * through OnComponentLive and OnComponentGone, which keep the physics world, the routines and the
 * component lists in step. Those lists hold plain pointers and are rebuilt when marked dirty.
 * Stopping a routine marks it, and its entry is erased later by the walk that runs it.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <utility>

#include "engine/HeadlessResources.h"
#include "platform/TraceLog.h"

namespace sl {

namespace {
// Clock comparisons forgive the rounding of summed frame times.
constexpr double kTimeEpsilon = 1e-9;
// A repeating step never runs more often than this, so catching up always ends.
constexpr float kMinInterval = 1e-4f;
}  // namespace

struct Engine::Repeating {
    SequenceId id = 0;
    Component* owner = nullptr;
    // The value of time_ at which the step is next due.
    double next = 0.0;
    float interval = 0.0f;
    bool once = false;
    bool cancelled = false;
    std::function<void()> step;
};

Engine::Engine(std::unique_ptr<PhysicsWorld> physics)
    : physics_(std::move(physics)), resources_(std::make_unique<HeadlessResources>())
{}

// roots_ is declared before physics_ and the routine lists, so left alone it would be destroyed
// after them. Emptying it here lets objects go while the engine parts they report to still exist.
Engine::~Engine()
{
    ClearScene();
    for (auto& root : roots_) root->DestroyNow();
    roots_.clear();
}

// --- frames -------------------------------------------------------------

void Engine::Step(float unscaledDeltaTime)
{
    ++frame_;
    unscaledDeltaTime_ = unscaledDeltaTime;
    // At a time scale of 0.5 a 0.02 s frame moves time_ by 0.01 and unscaledTime_ by 0.02. At 0
    // game time stands still, but the phases below still run.
    deltaTime_ = unscaledDeltaTime * timeScale_;
    unscaledTime_ += unscaledDeltaTime;
    time_ += deltaTime_;

    RunPollers();
    RunPhysics();
    RunStarts();
    RunUpdates();
    RunSequences();
    RunRepeating();
    RemoveDestroyed();
    ApplySceneLoad();
}

void Engine::SetApplicationPaused(bool paused)
{
    if (paused == applicationPaused_) return;
    applicationPaused_ = paused;
    RebuildLiveList();
    // A copy: a handler may switch objects on or off while the others are told.
    const std::vector<Component*> live = liveList_;
    for (Component* c : live)
        if (c->live_) c->OnApplicationPause(paused);
    if (paused) RunSaveHooks();
}

void Engine::AddFramePoller(std::function<void()> poll) { pollers_.push_back(std::move(poll)); }

void Engine::AddSaveHook(std::function<void()> save) { saveHooks_.push_back(std::move(save)); }

void Engine::RunSaveHooks()
{
    for (auto& save : saveHooks_) save();
}

void Engine::RunPollers()
{
    for (std::size_t i = 0; i < pollers_.size(); ++i) pollers_[i]();
}

namespace {

// Depth first, a parent's components before its children's; Start and Update follow this order. An
// inactive object hides its whole subtree.
void CollectLive(GameObject& o, std::vector<Component*>& live)
{
    if (!o.ActiveSelf()) return;
    for (auto& c : o.Components())
        if (c->IsLive()) live.push_back(c.get());
    for (auto& child : o.Children()) CollectLive(*child, live);
}

}  // namespace

void Engine::RebuildLiveList()
{
    if (!liveListDirty_) return;
    liveListDirty_ = false;
    liveList_.clear();
    for (auto& root : roots_) CollectLive(*root, liveList_);
    unstarted_.clear();
    updaters_.clear();
    for (Component* c : liveList_) {
        if (!c->started_) unstarted_.push_back(c);
        if (!c->noUpdate_) updaters_.push_back(c);
    }
}

void Engine::RunStarts()
{
    RebuildLiveList();
    if (unstarted_.empty()) return;
    // The list is not rebuilt during the walk; a component that comes alive
    // meanwhile starts on the next frame (coming alive marks the list for a rebuild).
    const std::vector<Component*> due = std::exchange(unstarted_, {});
    for (Component* c : due) {
        // An earlier Start may have switched this one off. It then keeps started_ false and gets
        // its Start once it is live again.
        if (c->live_ && !c->started_) {
            c->started_ = true;
            c->Start();
        }
    }
}

// Rebuilds the list again because a Start may have changed what is live. Components that came
// alive since RunStarts are passed over until they have started.
void Engine::RunUpdates()
{
    RebuildLiveList();
    bool found = false;  // components found to have no per-frame step of their own
    const std::size_t count = updaters_.size();
    // The second bound is needed because OnComponentGone can shorten updaters_ during the walk.
    for (std::size_t i = 0; i < count && i < updaters_.size(); ++i) {
        Component* c = updaters_[i];
        if (!c->live_ || !c->started_) continue;
        c->Update();
        found = found || c->noUpdate_;
    }
    if (found) std::erase_if(updaters_, [](const Component* c) { return c->noUpdate_; });
}

// The collider joins the physics world before OnEnable, so that hook can already find it in
// queries. On the way out the collider and any ended routines are gone before OnDisable runs.
void Engine::OnComponentLive(Component& component, bool live)
{
    component.live_ = live;
    liveListDirty_ = true;
    if (live) {
        if (auto* collider = dynamic_cast<Collider*>(&component)) physics_->Add(*collider);
        if (dynamic_cast<Rigidbody*>(&component)) physics_->RebuildBodies(*component.object_);
        component.OnEnable();
        return;
    }
    ForgetCollider(component);
    // Switching a component off keeps its routines; its object going inactive ends them.
    if (!component.object_->ActiveInHierarchy() || component.object_->IsDestroyed()) EndRoutinesOf(component);
    component.OnDisable();
}

void Engine::OnComponentGone(Component& component)
{
    EndRoutinesOf(component);
    std::erase(liveList_, &component);
    std::erase(unstarted_, &component);
    std::erase(updaters_, &component);
    ForgetCollider(component);
}

void Engine::ForgetCollider(Component& component)
{
    if (dynamic_cast<Rigidbody*>(&component) && !component.object_->IsDestroyed())
        physics_->RebuildBodies(*component.object_);
    auto* collider = dynamic_cast<Collider*>(&component);
    if (!collider) return;
    physics_->Remove(*collider);
    // A contact is dropped whichever side the collider was on, so that no pair keeps a pointer to
    // it.
    std::erase_if(contacts_, [collider](auto& c) { return c.other == collider || c.trigger == collider; });
}

void Engine::EndRoutinesOf(const Component& component)
{
    StopSequencesOf(component);
    StopRepeatingOf(component);
}

// --- sequences ------------------------------------------------------------

SequenceId Engine::StartSequence(Component& owner, Sequence sequence)
{
    if (!owner.object_->ActiveInHierarchy()) return 0;  // an inactive object runs nothing
    Sequence::Handle handle = sequence.Release();
    // 0 means nothing was started; real ids begin at 1 and are shared with the repeating steps.
    if (!handle) return 0;
    auto task = std::make_unique<SequenceTask>();
    task->id = nextId_++;
    task->owner = &owner;
    task->stack.push_back(handle);
    handle.promise().task = task.get();
    // Refers to the task on the heap, so it stays valid if the first run starts other sequences
    // and tasks_ reallocates.
    SequenceTask& started = *task;
    tasks_.push_back(std::move(task));
    ResumeTask(started);  // runs up to its first wait, as a call would
    return started.id;
}

namespace {
// Innermost frame first, since an inner sequence may refer to values held in the frame that waits
// on it.
void DestroyFrames(SequenceTask& task)
{
    for (auto it = task.stack.rbegin(); it != task.stack.rend(); ++it) {
        it->promise().task = nullptr;
        it->destroy();
    }
    task.stack.clear();
}
}  // namespace

void Engine::ResumeTask(SequenceTask& task)
{
    task.running = true;
    task.stack.back().resume();
    task.running = false;
    // A coroutine cannot be destroyed while it runs, so a stop from inside it is only noted and
    // carried out here, once it has suspended.
    if (task.stopRequested) {
        DestroyFrames(task);
        task.finished = true;
    }
}

bool Engine::IsDue(const SequenceWake& wake) const
{
    // Holds for each kind of wait: even a condition that is already true waits for its frame.
    if (frame_ < wake.frame) return false;
    switch (wake.kind) {
    case SequenceWake::Kind::NextFrame: return true;
    case SequenceWake::Kind::GameTime: return time_ + kTimeEpsilon >= wake.at;
    case SequenceWake::Kind::UnscaledTime: return unscaledTime_ + kTimeEpsilon >= wake.at;
    case SequenceWake::Kind::Condition: return !wake.condition || wake.condition();
    }
    return true;
}

void Engine::RunSequences()
{
    // Sequences started during this walk already ran to their first wait.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        SequenceTask& task = *tasks_[i];
        if (!task.finished && IsDue(task.wake)) ResumeTask(task);
    }
    std::erase_if(tasks_, [](auto& t) { return t->finished && !t->running; });
}

void Engine::StopSequence(SequenceId id)
{
    for (auto& task : tasks_) {
        if (task->id != id || task->finished) continue;
        if (task->running) {
            task->stopRequested = true;
        } else {
            DestroyFrames(*task);
            task->finished = true;
        }
    }
}

void Engine::StopSequencesOf(const Component& owner)
{
    for (auto& task : tasks_)
        if (task->owner == &owner && !task->finished) StopSequence(task->id);
}

// --- repeating steps ------------------------------------------------------

SequenceId Engine::StartRepeating(Component& owner, float delay, float interval, bool once, std::function<void()> step)
{
    auto r = std::make_unique<Repeating>();
    r->id = nextId_++;
    r->owner = &owner;
    r->next = time_ + std::max(0.0f, delay);
    // An interval of 0 becomes 0.0001 s, so a 0.02 s frame runs the step about 200 times.
    r->interval = std::max(interval, kMinInterval);
    r->once = once;
    r->step = std::move(step);
    const SequenceId id = r->id;
    repeating_.push_back(std::move(r));
    return id;
}

void Engine::RunRepeating()
{
    const std::size_t count = repeating_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Repeating* r = repeating_[i].get();
        // Catch up: every step that fell due within this frame runs now.
        while (!r->cancelled && time_ + kTimeEpsilon >= r->next) {
            // The entry is updated before the call, so a step that cancels itself is not overruled
            // afterwards.
            if (r->once)
                r->cancelled = true;
            else
                r->next += r->interval;
            r->step();
        }
    }
    std::erase_if(repeating_, [](auto& r) { return r->cancelled; });
}

// Only marks the entry: the step may be the one now running, and erasing it would destroy the
// function under it.
void Engine::StopRepeating(SequenceId id)
{
    for (auto& r : repeating_)
        if (r->id == id) r->cancelled = true;
}

void Engine::StopRepeatingOf(const Component& owner)
{
    for (auto& r : repeating_)
        if (r->owner == &owner) r->cancelled = true;
}

// --- scenes ---------------------------------------------------------------

void Engine::RegisterScene(int buildIndex, SceneBuilder builder)
{
    if (buildIndex < 0) return;
    // Registering index 3 first makes four slots; the empty ones are refused by LoadScene.
    if (static_cast<std::size_t>(buildIndex) >= scenes_.size()) scenes_.resize(buildIndex + 1);
    scenes_[buildIndex] = std::move(builder);
}

void Engine::LoadScene(int buildIndex)
{
    if (buildIndex < 0 || buildIndex >= SceneCount() || !scenes_[buildIndex]) return;
    // Just a request, carried out at the end of the frame; a later one in the same frame replaces
    // it.
    pendingScene_ = buildIndex;
}

void Engine::LoadSceneNow(int buildIndex)
{
    LoadScene(buildIndex);
    ApplySceneLoad();
}

void Engine::ApplySceneLoad()
{
    if (!pendingScene_) return;
    const int index = *pendingScene_;
    // Cleared before building, so a load requested by the new scene's own start-up is kept for the
    // next frame.
    pendingScene_.reset();
    ClearScene();
    sceneIndex_ = index;
    ++sceneLoads_;
    Trace(services_, "scene " + std::to_string(index));
    Build(scenes_[index]);
    RunSaveHooks();
}

void Engine::Build(const SceneBuilder& builder)
{
    ++building_;
    builder(*this);
    --building_;
    // Builds may nest; the outermost one brings the objects to life.
    if (building_ > 0) return;
    // Walked by index because hooks run here may create roots, which can reallocate roots_.
    for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->RefreshLiveness();
}

void Engine::ClearScene()
{
    // The objects are all destroyed before any is freed, so teardown does not meet a root that is
    // already deleted.
    for (auto& root : roots_)
        if (!keptRoots_.contains(root.get())) root->DestroyNow();
    std::erase_if(roots_, [this](auto& root) { return !keptRoots_.contains(root.get()); });
    liveListDirty_ = true;
}

GameObject& Engine::CreateRoot(std::string name, bool active)
{
    roots_.push_back(std::make_unique<GameObject>(*this, std::move(name), nullptr, active));
    liveListDirty_ = true;
    return *roots_.back();
}

GameObject& Engine::Instantiate(const Prefab& prefab, Vec3 position, Quat rotation)
{
    // Made inactive so that its components come alive together, with the prefab complete and the
    // position set.
    GameObject& root = CreateRoot(prefab.name, false);
    root.transform.SetLocalPosition(position);
    root.transform.SetLocalRotation(rotation);
    if (prefab.build) prefab.build(root);
    root.SetActive(true);
    return root;
}

void Engine::KeepAcrossScenes(GameObject& root)
{
    if (!root.Parent()) keptRoots_.insert(&root);
}

void Engine::RemoveDestroyed()
{
    if (!cleanupPending_) return;
    // Cleared first, so a request made during the removal is kept for the next frame.
    cleanupPending_ = false;
    for (auto& root : roots_)
        if (root->IsDestroyed()) root->DestroyNow();
    std::erase_if(roots_, [this](auto& root) {
        if (!root->IsDestroyed()) return false;
        // A stale address left here could match a later object allocated in the same place and
        // keep it by mistake.
        keptRoots_.erase(root.get());
        return true;
    });
    for (auto& root : roots_) root->RemoveDestroyedChildren();
    liveListDirty_ = true;
}

namespace {

GameObject* FindActive(GameObject& o, std::string_view name)
{
    if (!o.ActiveSelf()) return nullptr;
    if (o.Name() == name) return &o;
    for (auto& child : o.Children())
        if (GameObject* found = FindActive(*child, name)) return found;
    return nullptr;
}

void WalkActive(GameObject& o, const std::function<void(GameObject&)>& visit)
{
    if (!o.ActiveSelf()) return;
    visit(o);
    for (auto& child : o.Children()) WalkActive(*child, visit);
}

}  // namespace

GameObject* Engine::Find(std::string_view name) const
{
    for (auto& root : roots_)
        if (GameObject* found = FindActive(*root, name)) return found;
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const
{
    GameObject* found = nullptr;
    ForEachActive([&](GameObject& o) {
        if (!found && o.tag == tag) found = &o;
    });
    return found;
}

void Engine::ForEachActive(const std::function<void(GameObject&)>& visit) const
{
    for (auto& root : roots_) WalkActive(*root, visit);
}

// Null is ignored, which keeps resources_ set for GetResources to dereference.
void Engine::SetResources(std::unique_ptr<Resources> resources)
{
    if (resources) resources_ = std::move(resources);
}

}  // namespace sl
