#include "physics/BulletWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "physics/PrimitiveRays.h"
#include "platform/GameObject.h"

namespace sl {

namespace {

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

enum class Kind { Box, Sphere, Capsule, Mesh };

// What a collider's shape was made from, apart from its scale; any change makes the shape again.
struct ShapeKey {
    Vec3 center;
    Vec3 size;
    float radius = 0.0f;
    float height = 0.0f;
    bool trigger = false;
    float mass = 0.0f;
    bool kinematic = false;
    bool gravity = false;
    const void* meshData = nullptr;
    std::size_t meshVertices = 0;
    std::size_t meshIndices = 0;
};

struct Pose {
    Vec3 position;
    Quat rotation;
};

Rigidbody* LiveBody(const Collider& c)
{
    auto* body = c.Object().GetComponent<Rigidbody>();
    return body && body->IsLive() && !c.isTrigger ? body : nullptr;
}

Kind KindOf(const Collider& c)
{
    if (dynamic_cast<const CapsuleCollider*>(&c)) return Kind::Capsule;
    if (dynamic_cast<const SphereCollider*>(&c)) return Kind::Sphere;
    if (dynamic_cast<const MeshCollider*>(&c)) return Kind::Mesh;
    return Kind::Box;
}

// Read every sync, so by the kind found once rather than by casting again.
ShapeKey KeyOf(const Collider& c, Kind kind, const Rigidbody* body)
{
    ShapeKey key;
    key.center = c.center;
    key.trigger = c.isTrigger;
    if (body) {
        key.mass = body->mass;
        key.kinematic = body->isKinematic;
        key.gravity = body->useGravity;
    }
    switch (kind) {
    case Kind::Capsule: {
        const auto& capsule = static_cast<const CapsuleCollider&>(c);
        key.radius = capsule.radius;
        key.height = capsule.height;
        break;
    }
    case Kind::Box: key.size = Abs(static_cast<const BoxCollider&>(c).size); break;
    case Kind::Sphere: key.radius = static_cast<const SphereCollider&>(c).radius; break;
    case Kind::Mesh: {
        const auto& mesh = static_cast<const MeshCollider&>(c);
        key.meshData = mesh.vertices.data();
        key.meshVertices = mesh.vertices.size();
        key.meshIndices = mesh.indices.size();
        break;
    }
    }
    return key;
}

// The shape an entry was made with still stands: KeyOf(...) == key, without making a key.
bool KeyHolds(const Collider& c, Kind kind, const Rigidbody* body, const ShapeKey& key)
{
    if (!(c.center == key.center) || c.isTrigger != key.trigger) return false;
    if (body && (body->mass != key.mass || body->isKinematic != key.kinematic || body->useGravity != key.gravity))
        return false;
    switch (kind) {
    case Kind::Capsule: {
        const auto& capsule = static_cast<const CapsuleCollider&>(c);
        return capsule.radius == key.radius && capsule.height == key.height;
    }
    case Kind::Box: return Abs(static_cast<const BoxCollider&>(c).size) == key.size;
    case Kind::Sphere: return static_cast<const SphereCollider&>(c).radius == key.radius;
    case Kind::Mesh: {
        const auto& mesh = static_cast<const MeshCollider&>(c);
        return mesh.vertices.data() == key.meshData && mesh.vertices.size() == key.meshVertices &&
               mesh.indices.size() == key.meshIndices;
    }
    }
    return false;
}

// Capsules stay upright and unscaled.
Vec3 ScaleOf(const Collider& c, Kind kind)
{
    return kind == Kind::Capsule ? Vec3{1, 1, 1} : Abs(c.Object().transform.LossyScale());
}

Pose PoseOf(const Collider& c, Kind kind)
{
    const Transform& t = c.Object().transform;
    switch (kind) {
    case Kind::Capsule: return {static_cast<const CapsuleCollider&>(c).WorldCenter(), Quat{}};
    case Kind::Mesh: return {t.Position(), t.Rotation()};
    default: return {t.TransformPoint(c.center), t.Rotation()};
    }
}

bool IsUnder(const GameObject& o, const GameObject& ancestor)
{
    for (const GameObject* p = &o; p; p = p->Parent())
        if (p == &ancestor) return true;
    return false;
}

}  // namespace

// A character's last move: asked again from the same place with the same values while nothing
// near it changed, it would come out the same, so it is given again without a sweep.
struct BulletWorld::Still {
    btVector3 from;
    Vec3 displacement;
    float skinWidth = 0.0f;
    float slopeLimit = 0.0f;
    float stepOffset = 0.0f;
    bool wasGrounded = false;
    CharacterMove result;
    // Every box the move's tests looked in lies inside this one.
    btVector3 reachMin;
    btVector3 reachMax;
};

struct BulletWorld::Entry {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;
    std::uint64_t order = 0;
    Kind kind = Kind::Box;
    ShapeKey key;
    Vec3 scale;
    Pose pose;
    Mat4 placed;           // the object's world matrix when the collider was last placed
    bool waiting = false;  // its object moved since the last sync: listed in waiting_
    bool settled = false;  // looked at by a step since it was made (until then, listed in unsettled_)
    bool character = false;
    bool writtenBack = false;  // placed by the step just now, so its object's move is its own
    // A collider that moves keeps a padded box in the broadphase and changes it only when its
    // shape leaves it, so most moves cost the tree nothing.
    bool covered = false;
    btVector3 coverMin{0, 0, 0};
    btVector3 coverMax{0, 0, 0};
    std::optional<Still> still;  // a character's last move
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody when body is set
};

struct BulletWorld::SweepHit {
    btScalar fraction = 1;
    btVector3 normal;
};

namespace {

using Entry = BulletWorld::Entry;

// The values a game may change on a living body, taken up before each step.
void ApplyMaterial(btRigidBody& body, const Rigidbody& rb)
{
    body.setRestitution(rb.bounciness);
    body.setFriction(rb.friction);
    body.setDamping(std::clamp(rb.drag, 0.0f, 1.0f), std::clamp(rb.angularDrag, 0.0f, 1.0f));
}

const Entry* EntryOf(const btCollisionObject* o) { return static_cast<const Entry*>(o->getUserPointer()); }
const Entry* EntryOf(const btBroadphaseProxy* proxy)
{
    return EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

bool Matches(const Entry& e, unsigned layerMask, bool hitTriggers)
{
    if (e.collider->isTrigger && !hitTriggers) return false;
    const int layer = e.collider->Object().layer;
    return layer >= 0 && layer < 32 && (layerMask & LayerBit(layer)) != 0;
}

std::optional<RayHit> RayPrimitive(const Entry& e, Vec3 origin, Vec3 dir, float length);

// Bullet's broadphase finds the candidates; primitives are answered exactly here and
// only triangle meshes go on to Bullet's own test.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(Vec3 origin, Vec3 dir, float length, unsigned mask, bool triggers)
        : ClosestRayResultCallback(ToBt(origin), ToBt(origin + dir * length)),
          origin(origin),
          dir(dir),
          length(length),
          layerMask(mask),
          hitTriggers(triggers)
    {}
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const Entry& e = *EntryOf(proxy);
        if (!Matches(e, layerMask, hitTriggers)) return false;
        if (e.kind == Kind::Mesh) return true;
        const auto hit = RayPrimitive(e, origin, dir, length);
        // Two shapes met at the same distance: the one added first, whatever order the tree gives.
        if (hit && (!best || hit->distance < best->distance ||
                    (hit->distance == best->distance && e.order < bestEntry->order))) {
            best = hit;
            bestEntry = &e;
        }
        return false;
    }
    Vec3 origin, dir;
    float length;
    unsigned layerMask;
    bool hitTriggers;
    mutable std::optional<RayHit> best;
    mutable const Entry* bestEntry = nullptr;
};

std::optional<RayHit> RayPrimitive(const Entry& e, Vec3 origin, Vec3 dir, float length)
{
    const Vec3 center = e.pose.position;
    switch (e.kind) {
    case Kind::Box: return RayBox(origin, dir, length, center, e.pose.rotation, e.key.size * 0.5f * e.scale);
    case Kind::Sphere:
        return RaySphere(origin, dir, length, center, e.key.radius * std::max({e.scale.x, e.scale.y, e.scale.z}));
    case Kind::Capsule: {
        const float reach = std::max(0.0f, e.key.height * 0.5f - e.key.radius);
        return RayCapsule(origin, dir, length, center - Vec3{0, reach, 0}, center + Vec3{0, reach, 0}, e.key.radius);
    }
    case Kind::Mesh: break;
    }
    return std::nullopt;
}

// Collects every entry that touches or reaches into the tested object.
struct TouchCallback : btCollisionWorld::ContactResultCallback {
    explicit TouchCallback(const btCollisionObject& tested) : self(&tested) {}
    std::function<bool(const Entry&)> accepts;
    std::vector<const Entry*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self && accepts(*EntryOf(o));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override
    {
        if (cp.getDistance() > 0) return 0;
        const btCollisionObject* other =
            a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
        const Entry* e = EntryOf(other);
        if (std::find(found.begin(), found.end(), e) == found.end()) found.push_back(e);
        return 0;
    }
    const btCollisionObject* self;
};

// The nearest surface a character's capsule runs into, ignoring itself, what
// hangs below it, triggers and surfaces it is moving away from.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const Entry& mover)
        : ClosestConvexResultCallback(from, to), self(&mover), direction((to - from).normalized())
    {}
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const Entry* e = EntryOf(proxy);
        if (e == self || e->collider->isTrigger) return false;
        return !IsUnder(e->collider->Object(), self->collider->Object());
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override
    {
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(direction) > btScalar(-1e-4)) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
    const Entry* self;
    btVector3 direction;
};

// Collision groups keep the pair cache to what the simulation needs: static
// colliders and characters pair only with rigid bodies, triggers with nothing.
// Queries filter on their own.
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kMovingGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kBodyGroup = btBroadphaseProxy::DefaultFilter;

// A flat box loses its corners to a margin thicker than itself.
constexpr btScalar kBoxMargin = 0.04f;

// A character keeps this many sweeps to slide around corners.
constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;
// A character's remembered move is forgotten when anything comes this near what its tests looked at.
constexpr btScalar kReachSlack = 0.05f;

}  // namespace

namespace {
// A level has a few dozen touching pairs at most; the pools start small and Bullet allocates
// past them when a scene needs more, so a world costs little to make.
btDefaultCollisionConstructionInfo SmallPools()
{
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}
}  // namespace

BulletWorld::BulletWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(SmallPools())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get()))
{
    world_->setGravity({0, -9.81f, 0});
    // Moved colliders are re-placed in the tree as they move; their new pairs are looked for
    // once, in the step, rather than at every move.
    broadphase_->m_deferedcollide = true;
}

BulletWorld::~BulletWorld()
{
    for (auto& e : entries_) Extract(*e);
}

std::unique_ptr<PhysicsWorld> MakePhysicsWorld() { return std::make_unique<BulletWorld>(); }

std::unique_ptr<BulletWorld::Entry> BulletWorld::Make(Collider& collider, std::uint64_t order)
{
    auto e = std::make_unique<Entry>();
    e->collider = &collider;
    e->order = order;
    e->kind = KindOf(collider);
    e->body = LiveBody(collider);
    e->key = KeyOf(collider, e->kind, e->body);
    e->scale = ScaleOf(collider, e->kind);
    e->character = dynamic_cast<CharacterController*>(&collider) != nullptr;
    const ShapeKey& k = e->key;
    const Vec3 scale = e->scale;
    switch (e->kind) {
    case Kind::Box: {
        const Vec3 half = k.size * 0.5f;
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        const float thinnest = std::min({half.x * scale.x, half.y * scale.y, half.z * scale.z});
        box->setLocalScaling(ToBt(scale));
        box->setMargin(std::min(kBoxMargin, thinnest * 0.5f));
        e->shape = std::move(box);
        break;
    }
    case Kind::Sphere:
        e->shape = std::make_unique<btSphereShape>(k.radius * std::max({scale.x, scale.y, scale.z}));
        break;
    case Kind::Capsule:
        e->shape = std::make_unique<btCapsuleShape>(k.radius, std::max(0.0f, k.height - 2.0f * k.radius));
        break;
    case Kind::Mesh: {
        const auto& mesh = static_cast<const MeshCollider&>(collider);
        for (Vec3 v : mesh.vertices) e->meshVertices.insert(e->meshVertices.end(), {v.x, v.y, v.z});
        const std::size_t usable = mesh.indices.size() / 3 * 3;
        for (std::size_t i = 0; i < usable; ++i)
            e->meshIndices.push_back(mesh.indices[i] < mesh.vertices.size() ? static_cast<int>(mesh.indices[i]) : 0);
        if (e->meshIndices.empty()) {
            // Nothing to collide with; a point keeps the entry uniform.
            e->shape = std::make_unique<btSphereShape>(0.0f);
            break;
        }
        e->meshArray = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(e->meshIndices.size() / 3), e->meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
            static_cast<int>(mesh.vertices.size()), e->meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
        auto shape = std::make_unique<btBvhTriangleMeshShape>(e->meshArray.get(), true);
        shape->setLocalScaling(ToBt(scale));
        e->shape = std::move(shape);
        break;
    }
    }

    if (e->body) {
        Rigidbody& rb = *e->body;
        const bool dynamic = !rb.isKinematic && rb.mass > 0.0f;
        const btScalar mass = dynamic ? rb.mass : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (dynamic) e->shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e->shape.get(), inertia);
        auto body = std::make_unique<btRigidBody>(info);
        ApplyMaterial(*body, rb);
        if (!dynamic) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        if (!rb.useGravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        if (e->kind == Kind::Capsule) body->setAngularFactor(0);  // capsules stay upright
        e->object = std::move(body);
    } else {
        e->object = std::make_unique<btCollisionObject>();
        e->object->setCollisionShape(e->shape.get());
        int flags = e->object->getCollisionFlags();
        flags |= e->character ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (collider.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        e->object->setCollisionFlags(flags);
        // Bullet multiplies both sides' values; 1 here leaves a body's own bounce and grip.
        e->object->setRestitution(1);
        e->object->setFriction(1);
        if (e->character) e->object->setActivationState(DISABLE_DEACTIVATION);
    }
    e->object->setUserPointer(e.get());
    PlaceFromObject(*e);
    return e;
}

void BulletWorld::Insert(Entry& e)
{
    if (e.body) {
        auto* body = static_cast<btRigidBody*>(e.object.get());
        const bool dynamic = !body->isStaticOrKinematicObject();
        world_->addRigidBody(body, dynamic ? kBodyGroup : kMovingGroup,
                             dynamic ? btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::SensorTrigger : kBodyGroup);
        if (!e.body->useGravity) body->setGravity({0, 0, 0});
        body->setLinearVelocity(ToBt(e.body->motion.velocity));
        body->setAngularVelocity(ToBt(e.body->motion.angularVelocity));
        e.body->motion.changed = false;
        if (dynamic) ++dynamicBodies_;
    } else if (e.collider->isTrigger) {
        world_->addCollisionObject(e.object.get(), btBroadphaseProxy::SensorTrigger, 0);
    } else {
        world_->addCollisionObject(e.object.get(), e.character ? kMovingGroup : kStaticGroup, kBodyGroup);
    }
    e.covered = false;
    Disturbed(e);
}

void BulletWorld::Extract(Entry& e)
{
    Disturbed(e);
    std::erase(still_, &e);
    e.still.reset();
    if (auto* body = btRigidBody::upcast(e.object.get())) {
        if (!body->isStaticOrKinematicObject()) --dynamicBodies_;
        world_->removeRigidBody(body);
    } else {
        world_->removeCollisionObject(e.object.get());
    }
}

// The collider's shape is made again in the same entry, so the lists that point at it hold.
void BulletWorld::Remake(Entry& e)
{
    Extract(e);
    const bool waiting = e.waiting;
    const bool settled = e.settled;
    e.object.reset();
    e.shape.reset();
    e.meshArray.reset();
    e = std::move(*Make(*e.collider, e.order));
    e.object->setUserPointer(&e);
    e.waiting = waiting;
    Insert(e);
    if (settled) unsettled_.push_back(&e);
}

void BulletWorld::Add(Collider& collider)
{
    if (byCollider_.contains(&collider)) return;
    auto e = Make(collider, nextOrder_++);
    Insert(*e);
    byCollider_[&collider] = e.get();
    GameObject& object = collider.Object();
    byObject_[&object].push_back(e.get());
    unsettled_.push_back(e.get());
    entries_.push_back(std::move(e));
    object.transform.CountColliders(1);
}

void BulletWorld::Remove(Collider& collider)
{
    auto it = byCollider_.find(&collider);
    if (it == byCollider_.end()) return;
    Entry* e = it->second;
    Extract(*e);
    byCollider_.erase(it);
    if (e->waiting) std::erase(waiting_, e);
    if (!e->settled) std::erase(unsettled_, e);
    GameObject& object = collider.Object();
    object.transform.CountColliders(-1);
    auto on = byObject_.find(&object);
    std::erase(on->second, e);
    if (on->second.empty()) {
        byObject_.erase(on);
        object.transform.MoveTaken();
    }
    std::erase_if(entries_, [e](auto& owned) { return owned.get() == e; });
}

void BulletWorld::Moved(GameObject& object)
{
    const auto on = byObject_.find(&object);
    if (on == byObject_.end()) return;
    for (Entry* e : on->second)
        if (!e->waiting) {
            e->waiting = true;
            waiting_.push_back(e);
        }
}

void BulletWorld::RebuildBodies(GameObject& object)
{
    const auto on = byObject_.find(&object);
    if (on == byObject_.end()) return;
    for (Entry* e : on->second) Remake(*e);
}

void BulletWorld::PlaceFromObject(Entry& e)
{
    e.pose = PoseOf(*e.collider, e.kind);
    e.placed = e.collider->Object().transform.LocalToWorld();
    const btTransform t(ToBt(e.pose.rotation), ToBt(e.pose.position));
    e.object->setWorldTransform(t);
    if (auto* body = btRigidBody::upcast(e.object.get())) {
        body->setInterpolationWorldTransform(t);
        body->activate(true);
    }
    if (!e.object->getBroadphaseHandle()) return;
    if (e.body) {
        Disturbed(e);
        world_->updateSingleAabb(e.object.get());
        Disturbed(e);
    } else {
        Cover(e);
    }
}

namespace {
// How far a moving collider's broadphase box reaches past its shape: a soldier walking or turning
// stays inside it for several frames.
constexpr btScalar kCoverPad = 0.3f;

bool Inside(const btVector3& min, const btVector3& max, const btVector3& outerMin, const btVector3& outerMax)
{
    return outerMin.x() <= min.x() && outerMin.y() <= min.y() && outerMin.z() <= min.z() && max.x() <= outerMax.x() &&
           max.y() <= outerMax.y() && max.z() <= outerMax.z();
}

bool Overlap(const btVector3& aMin, const btVector3& aMax, const btVector3& bMin, const btVector3& bMax)
{
    return aMin.x() <= bMax.x() && bMin.x() <= aMax.x() && aMin.y() <= bMax.y() && bMin.y() <= aMax.y() &&
           aMin.z() <= bMax.z() && bMin.z() <= aMax.z();
}
}  // namespace

void BulletWorld::Cover(Entry& e)
{
    // Queries take the broadphase's box only as a first sift and test the shape where it is now,
    // so a box larger than the shape changes no answer.
    btVector3 min, max;
    e.shape->getAabb(e.object->getWorldTransform(), min, max);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    min -= threshold;
    max += threshold;
    Disturbed(e);
    if (e.covered && Inside(min, max, e.coverMin, e.coverMax)) return;
    const btVector3 pad(kCoverPad, kCoverPad, kCoverPad);
    e.coverMin = min - pad;
    e.coverMax = max + pad;
    e.covered = true;
    broadphase_->setAabb(e.object->getBroadphaseHandle(), e.coverMin, e.coverMax, dispatcher_.get());
    Disturbed(e);
}

// Something changed in the broadphase box of `e`: a character's remembered move near it no longer holds.
void BulletWorld::Disturbed(const Entry& e)
{
    if (still_.empty()) return;
    const btBroadphaseProxy* proxy = e.object->getBroadphaseHandle();
    if (!proxy) return;
    std::erase_if(still_, [&](Entry* c) {
        if (c == &e || !Overlap(proxy->m_aabbMin, proxy->m_aabbMax, c->still->reachMin, c->still->reachMax))
            return false;
        c->still.reset();
        return true;
    });
}

// Its shape, trigger flag or body values changed since it was made: it is made again.
bool BulletWorld::Reshaped(Entry& e)
{
    if (KeyHolds(*e.collider, e.kind, e.body, e.key)) return false;
    Remake(e);
    return true;
}

void BulletWorld::TakeMove(Entry& e)
{
    e.waiting = false;
    Transform& transform = e.collider->Object().transform;
    transform.MoveTaken();
    if (Reshaped(e)) return;
    // Its world matrix is worked out now, so its next move is reported again.
    const Mat4& now = transform.LocalToWorld();
    // Set again where it was (a soldier standing still holds the same pose every frame): no new
    // place, and a body is not woken.
    if (std::memcmp(now.m, e.placed.m, sizeof now.m) == 0) return;
    if (e.kind != Kind::Capsule && !(ScaleOf(*e.collider, e.kind) == e.scale)) {
        Remake(e);
        return;
    }
    PlaceFromObject(e);
}

void BulletWorld::Sync()
{
    // Between steps only colliders that moved, or are new since the last step, are looked at;
    // the step looks at all of them and takes up any changed shape.
    if (waiting_.empty() && unsettled_.empty()) return;
    for (Entry* e : unsettled_)
        if (!e->waiting) Reshaped(*e);
    for (Entry* e : waiting_) TakeMove(*e);
    waiting_.clear();
}

void BulletWorld::SyncAll()
{
    Sync();
    for (auto& owned : entries_) {
        if (owned->settled) Reshaped(*owned);
        owned->settled = true;
    }
    unsettled_.clear();
}

void BulletWorld::WriteBack(Entry& e)
{
    auto* body = btRigidBody::upcast(e.object.get());
    const btTransform& t = body->getWorldTransform();
    Transform& transform = e.collider->Object().transform;
    if (e.kind != Kind::Capsule) transform.SetRotation(FromBt(t.getRotation()).Normalized());
    const Vec3 offset = PoseOf(*e.collider, e.kind).position - transform.Position();
    transform.SetPosition(FromBt(t.getOrigin()) - offset);
    e.pose = PoseOf(*e.collider, e.kind);
    e.placed = transform.LocalToWorld();
    e.writtenBack = true;
    Rigidbody::Motion& m = e.body->motion;
    m.velocity = FromBt(body->getLinearVelocity());
    m.angularVelocity = FromBt(body->getAngularVelocity());
    m.sleeping = body->getActivationState() == ISLAND_SLEEPING;
}

void BulletWorld::Step(float seconds)
{
    SyncAll();
    if (dynamicBodies_ == 0) return;
    for (auto& e : entries_) {
        if (!e->body) continue;
        auto* body = btRigidBody::upcast(e->object.get());
        ApplyMaterial(*body, *e->body);
        if (!e->body->motion.changed) continue;
        body->setLinearVelocity(ToBt(e->body->motion.velocity));
        body->setAngularVelocity(ToBt(e->body->motion.angularVelocity));
        body->activate(true);
        e->body->motion.changed = false;
    }
    if (seconds <= 0.0f) return;
    world_->stepSimulation(seconds, 0);
    // The step set every broadphase box to its shape, and the bodies moved.
    for (Entry* c : still_) c->still.reset();
    still_.clear();
    for (auto& e : entries_) {
        e->covered = false;
        if (e->body && !btRigidBody::upcast(e->object.get())->isStaticOrKinematicObject()) WriteBack(*e);
    }
    // The bodies' own moves are taken already; what hangs below them still waits.
    std::erase_if(waiting_, [](Entry* e) {
        if (!e->writtenBack) return false;
        e->writtenBack = false;
        e->waiting = false;
        e->collider->Object().transform.MoveTaken();
        return true;
    });
    for (auto& e : entries_) e->writtenBack = false;
}

void BulletWorld::SetGravity(Vec3 gravity)
{
    world_->setGravity(ToBt(gravity));
    for (auto& e : entries_)
        if (auto* body = btRigidBody::upcast(e->object.get()); body && e->body && e->body->useGravity) {
            body->setGravity(ToBt(gravity));
            body->activate(true);
        }
}

std::vector<TriggerPair> BulletWorld::TriggerOverlaps()
{
    // Only capsules and rigid bodies raise trigger contacts; a trigger whose box meets none of
    // theirs in the broadphase has nothing for the contact test to find.
    std::vector<const Entry*> raisers;
    for (auto& e : entries_)
        if (e->kind == Kind::Capsule || e->body) raisers.push_back(e.get());
    std::vector<TriggerPair> pairs;
    for (auto& t : entries_) {
        if (!t->collider->isTrigger) continue;
        GameObject& triggerObject = t->collider->Object();
        btVector3 min, max;
        t->shape->getAabb(t->object->getWorldTransform(), min, max);
        const btDbvtVolume box = btDbvtVolume::FromMM(min, max);
        const bool near = std::any_of(raisers.begin(), raisers.end(), [&](const Entry* e) {
            const auto* proxy = static_cast<const btDbvtProxy*>(e->object->getBroadphaseHandle());
            return &e->collider->Object() != &triggerObject && proxy && Intersect(proxy->leaf->volume, box);
        });
        if (!near) continue;
        TouchCallback touch(*t->object);
        touch.accepts = [&triggerObject](const Entry& e) {
            const bool raises = e.kind == Kind::Capsule || e.body;
            return raises && &e.collider->Object() != &triggerObject;
        };
        world_->contactTest(t->object.get(), touch);
        std::sort(touch.found.begin(), touch.found.end(), [](auto* a, auto* b) { return a->order < b->order; });
        for (const Entry* e : touch.found) pairs.push_back({t->collider, e->collider});
    }
    return pairs;
}

std::optional<RaycastHit> BulletWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                               bool hitTriggers)
{
    const Vec3 dir = direction.Normalized();
    if (dir == Vec3{} || !(maxDistance > 0.0f)) return std::nullopt;
    const float reach = std::min(maxDistance, 1e6f);
    RayCallback ray(origin, dir, reach, layerMask, hitTriggers);
    world_->rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    const float meshDistance = ray.hasHit() ? ray.m_closestHitFraction * reach : reach + 1.0f;
    if (ray.best && ray.best->distance <= meshDistance)
        return RaycastHit{ray.bestEntry->collider, origin + dir * ray.best->distance, ray.best->normal,
                          ray.best->distance};
    if (!ray.hasHit()) return std::nullopt;
    return RaycastHit{EntryOf(ray.m_collisionObject)->collider, origin + dir * meshDistance,
                      FromBt(ray.m_hitNormalWorld.normalized()), meshDistance};
}

std::vector<Collider*> BulletWorld::OverlapSphere(Vec3 center, float radius, unsigned layerMask, bool hitTriggers)
{
    btSphereShape sphere(std::max(radius, 0.0f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    TouchCallback touch(probe);
    touch.accepts = [=](const Entry& e) { return Matches(e, layerMask, hitTriggers); };
    world_->contactTest(&probe, touch);
    std::sort(touch.found.begin(), touch.found.end(), [](auto* a, auto* b) { return a->order < b->order; });
    std::vector<Collider*> found;
    for (const Entry* e : touch.found) found.push_back(e->collider);
    return found;
}

// --- the character's collide-and-slide --------------------------------------------

std::optional<BulletWorld::SweepHit> BulletWorld::Sweep(const Entry& self, const btVector3& from, const btVector3& to)
{
    if ((to - from).length2() < btScalar(1e-12)) return std::nullopt;
    SweepCallback sweep(from, to, self);
    const btTransform a(btQuaternion::getIdentity(), from);
    const btTransform b(btQuaternion::getIdentity(), to);
    Reach(self, from);
    Reach(self, to);
    world_->convexSweepTest(static_cast<const btConvexShape*>(self.shape.get()), a, b, sweep);
    if (!sweep.hasHit()) return std::nullopt;
    return SweepHit{sweep.m_closestHitFraction, sweep.m_hitNormalWorld.normalized()};
}

namespace {
unsigned FlagFor(const btVector3& normal)
{
    if (normal.y() > 0.5f) return CollidedBelow;
    if (normal.y() < -0.5f) return CollidedAbove;
    return CollidedSides;
}
}  // namespace

btVector3 BulletWorld::Slide(const Entry& self, btVector3 position, btVector3 move, bool walking, float walkable,
                             unsigned& flags)
{
    const float skin = static_cast<const CharacterController&>(*self.collider).skinWidth;
    for (int i = 0; i < kSlideIterations; ++i) {
        const btScalar length = move.length();
        if (length < btScalar(1e-6)) break;
        const auto hit = Sweep(self, position, position + move);
        if (!hit) return position + move;
        const btScalar travel = std::max(btScalar(0), length * hit->fraction - skin);
        position += move * (travel / length);
        flags |= FlagFor(hit->normal);
        btVector3 normal = hit->normal;
        // Walking, a slope too steep to climb is a wall.
        if (walking && normal.y() > 0 && normal.y() < walkable) {
            normal.setY(0);
            normal = normal.fuzzyZero() ? btVector3(0, 0, 0) : normal.normalized();
        }
        const btVector3 left = move * ((length - travel) / length);
        move = left - normal * left.dot(normal);
    }
    return position;
}

btVector3 BulletWorld::RecoverFromPenetration(const Entry& self, btVector3 position)
{
    for (int i = 0; i < kRecoverIterations; ++i) {
        self.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), position));
        struct Deepest : btCollisionWorld::ContactResultCallback {
            const Entry* self = nullptr;
            btScalar depth = 0;
            btVector3 push{0, 0, 0};
            bool needsCollision(btBroadphaseProxy* proxy) const override
            {
                const Entry* e = EntryOf(proxy);
                return e != self && !e->collider->isTrigger &&
                       !IsUnder(e->collider->Object(), self->collider->Object());
            }
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                                     const btCollisionObjectWrapper*, int, int) override
            {
                const btScalar d = cp.getDistance();
                if (d >= depth) return 0;
                depth = d;
                // The normal on B points from B toward A.
                const bool selfIsA = a->getCollisionObject() == self->object.get();
                push = (selfIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * -d;
                return 0;
            }
        } deepest;
        deepest.self = &self;
        Reach(self, position);
        world_->contactTest(self.object.get(), deepest);
        if (deepest.depth > btScalar(-1e-4)) break;
        position += deepest.push;
    }
    return position;
}

void BulletWorld::Reach(const Entry& self, const btVector3& position)
{
    btVector3 min, max;
    self.shape->getAabb(btTransform(btQuaternion::getIdentity(), position), min, max);
    reachMin_ = {std::min(reachMin_.x, min.x()), std::min(reachMin_.y, min.y()), std::min(reachMin_.z, min.z())};
    reachMax_ = {std::max(reachMax_.x, max.x()), std::max(reachMax_.y, max.y()), std::max(reachMax_.z, max.z())};
}

namespace {
bool Same(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Same(const btVector3& a, const btVector3& b) { return a.x() == b.x() && a.y() == b.y() && a.z() == b.z(); }
}  // namespace

CharacterMove BulletWorld::MoveCharacter(CharacterController& character, Vec3 displacement)
{
    GameObject& o = character.Object();
    auto it = byCollider_.find(&character);
    if (it == byCollider_.end()) return {o.Position() + displacement, false, CollidedNone};
    Entry& self = *it->second;
    Reshaped(self);  // the height or centre may have just changed

    // Standing still on the ground is the same move every frame: nothing to sweep again.
    const btVector3 from = ToBt(self.pose.position);
    if (const std::optional<Still>& last = self.still;
        last && Same(last->from, from) && Same(last->displacement, displacement) &&
        last->skinWidth == character.skinWidth && last->slopeLimit == character.slopeLimit &&
        last->stepOffset == character.stepOffset && last->wasGrounded == character.IsGrounded()) {
        const CharacterMove result = last->result;
        self.pose.position = result.position + character.center;
        self.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(self.pose.position)));
        Cover(self);
        return result;
    }
    if (self.still) {
        std::erase(still_, &self);
        self.still.reset();
    }
    reachMin_ = {BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT};
    reachMax_ = reachMin_ * -1.0f;
    const bool wasGrounded = character.IsGrounded();

    const btVector3 up(0, 1, 0);
    const float skin = std::max(character.skinWidth, 0.001f);
    const float walkable = std::cos(std::clamp(character.slopeLimit, 0.0f, 90.0f) * kDegToRad);
    unsigned flags = CollidedNone;

    btVector3 position = RecoverFromPenetration(self, ToBt(self.pose.position));
    const btVector3 horizontal(displacement.x, 0, displacement.z);
    const float rising = std::max(displacement.y, 0.0f);
    const float sinking = std::max(-displacement.y, 0.0f);

    // Up: the rise asked for, plus the step height when walking from the ground.
    const float lift = !horizontal.fuzzyZero() && character.IsGrounded() ? std::max(character.stepOffset, 0.0f) : 0.0f;
    float lifted = 0.0f;
    if (rising + lift > 0.0f) {
        const auto hit = Sweep(self, position, position + up * (rising + lift));
        const float reach = rising + lift;
        const float achieved = hit ? std::max(0.0f, reach * hit->fraction - skin) : reach;
        position += up * achieved;
        if (hit && achieved < rising) flags |= CollidedAbove;
        lifted = std::max(0.0f, achieved - rising);
    }

    // Across, sliding along what it meets.
    position = Slide(self, position, horizontal, true, walkable, flags);

    // Down: back by the step height and the fall asked for, looking a little further for ground.
    const float required = lifted + sinking;
    const float probe = required + 2.0f * skin;
    bool grounded = false;
    const auto ground = Sweep(self, position, position - up * probe);
    if (ground && ground->normal.y() >= walkable) {
        const float travel = std::max(0.0f, probe * ground->fraction - skin);
        position -= up * std::min(travel, required);
        grounded = true;
        flags |= CollidedBelow;
    } else {
        position = Slide(self, position, -up * required, false, walkable, flags);
    }

    self.pose.position = FromBt(position);
    self.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), position));
    Cover(self);
    const CharacterMove result{self.pose.position - character.center, grounded, flags};

    const btVector3 slack(kReachSlack, kReachSlack, kReachSlack);
    self.still = Still{from,        displacement, character.skinWidth,     character.slopeLimit,   character.stepOffset,
                       wasGrounded, result,       ToBt(reachMin_) - slack, ToBt(reachMax_) + slack};
    still_.push_back(&self);
    return result;
}

}  // namespace sl
