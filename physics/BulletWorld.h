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

    std::unique_ptr<Entry> Make(Collider& collider, std::uint64_t order);
    void Insert(Entry& entry);
    void Extract(Entry& entry);
    void SyncEntry(Entry& entry);
    void SyncAll();
    void PlaceFromObject(Entry& entry);
    void WriteBack(Entry& entry);
    std::optional<SweepHit> Sweep(const Entry& self, const btVector3& from, const btVector3& to);
    btVector3 Slide(const Entry& self, btVector3 position, btVector3 move, bool walking, float walkable,
                    unsigned& flags);
    btVector3 RecoverFromPenetration(const Entry& self, btVector3 position);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<Entry>> entries_;  // in the order they were added
    std::unordered_map<const Collider*, Entry*> byCollider_;
    std::unordered_map<const GameObject*, std::vector<Collider*>> byObject_;
    // What Sync looks at between steps: the objects reported moved since the last sync, and
    // the colliders made since the last step (their sizes are often set just after they are added).
    std::vector<GameObject*> moved_;
    std::vector<Collider*> unsettled_;
    std::vector<Collider*> due_;  // kept for its storage
    std::uint64_t nextOrder_ = 0;
    int dynamicBodies_ = 0;
};

}  // namespace sl
