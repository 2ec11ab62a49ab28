/*
 * Turns the map's solid boxes into a floor and a list of cover, then moves the soldiers over that
 * floor with a Detour crowd. Awake builds both; each Update first hands over the noises and
 * dangers gathered since the last one, then measures the player's velocity, then steps the agents.
 * An agent number indexes walkers_ and the crowd alike, so the two must stay in step. When no
 * crowd could be made, crowd_ stays null and the same calls move walkers_ in straight lines
 * instead.
 */
#include "kit/SoldierSquad.h"

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <optional>
#include <string>

#include "kit/KitWeapons.h"
#include "kit/SoldierBrain.h"
#include "platform/Colliders.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ShooterKit.h"
#include "platform/World.h"

namespace sl {

namespace {

constexpr float kCoverHeight = 1.5f;  // a box lower than this can be shot over
constexpr float kCoverFootprint = 6.0f;
constexpr float kRetarget = 0.5f;  // a new target closer than this to the last keeps the way

// Indexed by the value of SoldierState, so the order must match the enum's.
constexpr std::string_view kStateNames[] = {"patrol", "suspicious", "attack", "search", "dead"};

// Detour takes a point as three floats in a row, so this relies on x, y and z lying together in
// Vec3.
const float* Raw(const Vec3& v) { return &v.x; }

}  // namespace

std::string_view SoldierStateName(SoldierState state) { return kStateNames[static_cast<int>(state)]; }

// Runs before nav_ is destroyed, so the crowd goes before the mesh it was set up on; a null crowd
// is accepted.
SoldierSquad::~SoldierSquad() { dtFreeCrowd(crowd_); }

void SoldierSquad::Awake() { BuildFloor(); }

void SoldierSquad::Start()
{
    if (!weapons) return;
    Ref<SoldierSquad> self(this);
    // The handler holds a Ref rather than a bare this, so a shot fired after the squad is gone
    // finds null and is dropped.
    weapons->onShot.Bind([self](Vec3 where) {
        if (SoldierSquad* squad = self.Get()) squad->Hear({where, kShotHeard});
    });
}

void SoldierSquad::BuildFloor()
{
    if (!map) return;
    std::vector<Bounds> solids;
    for (const BoxCollider* box : map->GetComponentsInChildren<BoxCollider>()) {
        if (box->isTrigger) continue;
        const Bounds b = box->WorldBounds();
        solids.push_back(b);
        const Vec3 size = b.max - b.min;
        // The limits are strict and use world size: a box 1.2 high and 2 by 2 across is cover, one
        // exactly 1.5 high is not. Either way it is already among the solids.
        if (size.y < kCoverHeight && size.x < kCoverFootprint && size.z < kCoverFootprint &&
            box->Object().tag != kNoCoverTag)
            cover_.push_back(b);
    }
    // The floors baked into the assets, taken in by the first squad of the process: a
    // layout's first load then finds its floor made.
    static bool bakedTaken = false;
    if (!bakedTaken) {
        if (const std::optional<std::string> baked = GetWorld().GetResources().LoadText(kBakedFloorsPath))
            NavMesh::TakeBakedFloors(*baked);
        // Set even when no text was found, so the load is tried once per process.
        bakedTaken = true;
    }
    if (!nav_.Build(solids)) return;
    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(kMaxAgents, NavMesh::kAgentRadius, nav_.Mesh())) {
        // Back to null after a failed init, since every later call picks crowd or straight lines
        // by this pointer.
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    // A coarse search for a way round each other is plenty for a handful of soldiers.
    dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    crowd_->setObstacleAvoidanceParams(0, &avoidance);
}

void SoldierSquad::Update()
{
    const float dt = GetWorld().DeltaTime();
    // Swapping here gives each noise and danger one full round between Updates, whichever
    // component reported it; one reported after this point waits for the next frame.
    noises_ = std::move(pendingNoises_);
    pendingNoises_.clear();
    dangers_ = std::move(pendingDangers_);
    pendingDangers_.clear();
    TrackPlayer(dt);
    // With no time passing the lists above still move on, but nobody walks and the player's last
    // velocity is kept.
    if (dt <= 0.0f) return;
    StepCrowd(dt);
    StepWalkers(dt);
}

void SoldierSquad::TrackPlayer(float dt)
{
    const Vec3 now = PlayerPosition();
    // The first call only records the place. Measured from the zero start instead, a player at x =
    // 50 would seem to move at 2500 a second in a 0.02 s frame.
    if (playerTracked_ && dt > 0.0f) playerVelocity_ = (now - lastPlayerPosition_) * (1.0f / dt);
    lastPlayerPosition_ = now;
    playerTracked_ = true;
}

void SoldierSquad::Alert(const SoldierBrain& caller, Vec3 playerPosition, float radius)
{
    const Vec3 from = caller.Object().Position();
    for (const Ref<SoldierBrain>& member : members_) {
        SoldierBrain* brain = member.Get();
        // Members are never taken off the list, so those gone or no longer live are passed over
        // here.
        if (!brain || brain == &caller || !brain->IsLive()) continue;
        if ((brain->Object().Position() - from).Length() <= radius) brain->Notice(playerPosition);
    }
}

void SoldierSquad::Join(SoldierBrain& brain) { members_.push_back(&brain); }

// A player down to 1 hit point or less already counts as dead.
bool SoldierSquad::PlayerAlive() const { return player && player->IsLive() && player->hitPoints > 1.0f; }

Vec3 SoldierSquad::PlayerPosition() const { return player ? player->Object().Position() : Vec3{}; }

int SoldierSquad::AddAgent(Vec3 at)
{
    if (crowd_) {
        // Zeroed, which selects avoidance set 0, the one tuned in BuildFloor, and filter 0, the
        // one MoveAgent searches with.
        dtCrowdAgentParams params{};
        params.radius = NavMesh::kAgentRadius;
        params.height = NavMesh::kAgentHeight;
        params.maxAcceleration = 20.0f;
        params.maxSpeed = 1.5f;
        params.collisionQueryRange = params.radius * 12.0f;
        params.pathOptimizationRange = params.radius * 30.0f;
        params.separationWeight = 2.0f;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                             DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        const int agent = crowd_->addAgent(Raw(at), &params);
        if (agent >= 0) {
            // The crowd picks the number and may reuse a freed one, so the list grows to reach it
            // and the whole slot is overwritten. A full crowd gives -1, which the other agent
            // calls ignore.
            if (walkers_.size() <= static_cast<std::size_t>(agent))
                walkers_.resize(static_cast<std::size_t>(agent) + 1);
            walkers_[static_cast<std::size_t>(agent)] = {true, at, at, {}, params.maxSpeed, false};
        }
        return agent;
    }
    walkers_.push_back({true, at, at, {}, 0.0f, false});
    return static_cast<int>(walkers_.size()) - 1;
}

void SoldierSquad::RemoveAgent(int agent)
{
    if (agent < 0 || static_cast<std::size_t>(agent) >= walkers_.size()) return;
    walkers_[static_cast<std::size_t>(agent)].used = false;
    if (crowd_) crowd_->removeAgent(agent);
}

// Can be called every frame: a path is requested only if the agent was standing or the target
// moved by at least kRetarget. A shift of 0.3 keeps the way, one of 0.5 asks for a new one.
void SoldierSquad::MoveAgent(int agent, Vec3 target, float speed)
{
    if (agent < 0 || static_cast<std::size_t>(agent) >= walkers_.size()) return;
    Walker& w = walkers_[static_cast<std::size_t>(agent)];
    if (!w.used) return;
    // Both comparisons need the old values, so they come before the walker is overwritten.
    const bool sameWay = w.moving && (target - w.target).Length() < kRetarget;
    const bool sameSpeed = w.speed == speed;
    w.target = target;
    w.moving = true;
    w.speed = speed;
    if (!crowd_) return;
    if (!sameSpeed) {
        // The update replaces the whole set, so it starts from a copy of the agent's current one.
        dtCrowdAgentParams params = crowd_->getAgent(agent)->params;
        params.maxSpeed = speed;
        crowd_->updateAgentParameters(agent, &params);
    }
    if (sameWay) return;
    dtPolyRef ref = 0;
    float nearest[3];
    crowd_->getNavMeshQuery()->findNearestPoly(Raw(target), crowd_->getQueryExtents(), crowd_->getFilter(0), &ref,
                                               nearest);
    // ref stays 0 when no floor lies within the query extents of the target; no request is made
    // then.
    if (ref) crowd_->requestMoveTarget(agent, ref, nearest);
    crowdDue_ = true;
}

void SoldierSquad::StopAgent(int agent)
{
    if (agent < 0 || static_cast<std::size_t>(agent) >= walkers_.size()) return;
    Walker& w = walkers_[static_cast<std::size_t>(agent)];
    // An agent already standing is left alone, so repeated stops don't force a crowd step each
    // frame.
    if (!w.used || !w.moving) return;
    w.moving = false;
    if (crowd_) crowd_->resetMoveTarget(agent);
    crowdDue_ = true;
}

// The crowd steers at 20 steps a second, a third of the frame rate: plenty for soldiers who
// walk at a jogger's pace; between its steps each agent goes on at its velocity. A soldier
// sent somewhere new, or stopped, is steered at the next frame.
void SoldierSquad::StepCrowd(float dt)
{
    constexpr float kCrowdStep = 1.0f / 20.0f;
    if (!crowd_) return;
    crowdBehind_ += dt;
    // At 60 frames a second three frames make 0.05 s; the 0.99 keeps rounding from putting the
    // step off to a fourth.
    if (!crowdDue_ && crowdBehind_ < kCrowdStep * 0.99f) return;
    crowd_->update(crowdBehind_, nullptr);
    crowdBehind_ = 0.0f;
    crowdDue_ = false;
}

void SoldierSquad::StepWalkers(float dt)
{
    if (crowd_) return;
    // Straight lines, for a level without a floor to plan on.
    for (Walker& w : walkers_) {
        w.velocity = {};
        if (!w.used || !w.moving) continue;
        const Vec3 to = w.target - w.position;
        const float distance = to.Length();
        const float stride = w.speed * dt;
        // Snaps to a target within one stride: at speed 3.5 and 0.02 s that is 0.07. It also
        // catches a distance of 0 before the divisions below.
        if (distance <= stride) {
            w.position = w.target;
            continue;
        }
        w.velocity = to * (w.speed / distance);
        w.position = w.position + to * (stride / distance);
    }
}

Vec3 SoldierSquad::AgentPosition(int agent) const
{
    if (agent < 0 || static_cast<std::size_t>(agent) >= walkers_.size()) return {};
    if (!crowd_) return walkers_[static_cast<std::size_t>(agent)].position;
    const dtCrowdAgent* a = crowd_->getAgent(agent);
    const float* p = a->npos;
    const float* v = a->vel;
    // Carries the agent on from its last crowd step: 0.03 s behind at speed 3.5 adds about 0.1.
    // Height is left as the crowd set it.
    return Vec3{p[0], p[1], p[2]} + Vec3{v[0], 0.0f, v[2]} * crowdBehind_;
}

Vec3 SoldierSquad::AgentVelocity(int agent) const
{
    if (agent < 0 || static_cast<std::size_t>(agent) >= walkers_.size()) return {};
    if (!crowd_) return walkers_[static_cast<std::size_t>(agent)].velocity;
    const float* v = crowd_->getAgent(agent)->vel;
    return {v[0], v[1], v[2]};
}

}  // namespace sl
