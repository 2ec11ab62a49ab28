#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Physics.h"

class btCollisionObject;
class btCollisionShape;
class btConvexShape;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btTriangleIndexVertexArray;
class btVector3;

namespace sl {

// The collision world on Bullet. Colliders that are not rigid bodies are static
// objects placed from their game objects; characters are kinematic capsules
// moved by sweeps; rigid bodies are simulated in Step.
class BulletWorld final : public PhysicsWorld {
public:
    BulletWorld();
    ~BulletWorld() override;

    void Add(Collider& collider) override;
    void Remove(Collider& collider) override;
    void RebuildBodies(GameObject& object) override;
    void Moved(GameObject& object) override;
    void Sync() override;
    void Step(float seconds) override;
    void SetGravity(Vec3 gravity) override;
    std::vector<TriggerPair> TriggerOverlaps() override;
    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                      bool hitTriggers) override;
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, unsigned layerMask, bool hitTriggers) override;
    CharacterMove MoveCharacter(CharacterController& character, Vec3 displacement) override;

    struct Entry;

private:
    struct SweepHit;

    struct Still;

    std::unique_ptr<Entry> Make(Collider& collider, std::uint64_t order);
    void Remake(Entry& entry);
    void Insert(Entry& entry);
    void Extract(Entry& entry);
    bool Reshaped(Entry& entry);
    void TakeMove(Entry& entry);
    void SyncAll();
    void PlaceFromObject(Entry& entry);
    void Cover(Entry& entry);
    void Disturbed(const Entry& entry);
    void WriteBack(Entry& entry);
    std::optional<SweepHit> Sweep(const Entry& self, const btVector3& from, const btVector3& to);
    btVector3 Slide(const Entry& self, btVector3 position, btVector3 move, bool walking, float walkable,
                    unsigned& flags);
    btVector3 RecoverFromPenetration(const Entry& self, btVector3 position);
    void Reach(const Entry& self, const btVector3& position);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<Entry>> entries_;  // in the order they were added
    std::unordered_map<const Collider*, Entry*> byCollider_;
    std::unordered_map<const GameObject*, std::vector<Entry*>> byObject_;
    // What Sync looks at between steps: the colliders whose objects were reported moved since
    // the last sync (each flagged, so it is listed once), and the colliders made since the last
    // step (their sizes are often set just after they are added).
    std::vector<Entry*> waiting_;
    std::vector<Entry*> unsettled_;
    // The characters whose last move can be given again while nothing near them changes.
    std::vector<Entry*> still_;
    // What the character's move under way has looked at so far.
    Vec3 reachMin_;
    Vec3 reachMax_;
    std::uint64_t nextOrder_ = 0;
    int dynamicBodies_ = 0;
};

}  // namespace sl
