/*
 * Throws grenades, burns their fuses and works out what each blast hurts. A throw builds a rigid
 * body carrying a ThrownGrenade, whose Update warns the squad of the coming blast every frame,
 * reports a soldier's grenade once as landed, and explodes when the fuse runs out. The explosion
 * hurts either soldiers or the player, depending on who threw it, passes the damage on through
 * DealDamage, and is announced to the squad in both cases.
 */
#include "kit/Grenade.h"

#include <vector>

#include "kit/BodyPart.h"
#include "kit/SoldierSquad.h"
#include "platform/Colliders.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sl {

namespace {

constexpr float kLiftOff = 0.3f;      // the blast is judged from a little above where the grenade lies
constexpr float kPlayerShare = 0.5f;  // of a soldier's blast that reaches the player: armour
constexpr float kPlayerChest = 1.0f;

bool ClearLine(const World& world, Vec3 from, Vec3 to)
{
    const Vec3 along = to - from;
    // Bodies on the enemy and player layers are left out, so neither the victim nor a bystander
    // shields anyone from the blast.
    const unsigned solids = ~(LayerBit(kEnemyLayer) | LayerBit(kPlayerLayer));
    const auto hit = world.Raycast(from, along, along.Length(), solids);
    return !hit;
}

}  // namespace

void ExplodeGrenade(World& world, const Explosion& explosion)
{
    // Collected first: a death changes what the walk would see.
    std::vector<EnemySoldier*> soldiers;
    world.ForEachActive([&](GameObject& o) {
        if (auto* s = o.GetComponent<EnemySoldier>(); s && s->IsLive() && !s->IsDead()) soldiers.push_back(s);
    });
    // The raised point serves only the line checks, keeping the ground from blocking them;
    // distances are still measured from the centre.
    const Vec3 blast = explosion.centre + Vec3{0.0f, kLiftOff, 0.0f};
    // A soldier's grenade is thrown at the player and spares the squad.
    if (!explosion.byPlayer) soldiers.clear();
    for (EnemySoldier* soldier : soldiers) {
        BodyPart* nearest = nullptr;
        // Starting at the radius makes the search double as the range test: with no part within
        // it, nearest stays null and the soldier is skipped.
        float nearestDistance = explosion.radius;
        for (BodyPart* part : soldier->Object().GetComponentsInChildren<BodyPart>()) {
            const float d = (part->Centre() - explosion.centre).Length();
            if (d <= nearestDistance) {
                nearest = part;
                nearestDistance = d;
            }
        }
        // Behind a wall or a crate, the blast does not reach.
        if (!nearest || !ClearLine(world, blast, nearest->Centre())) continue;
        // Linear falloff: with damage 150 and radius 5, a part 2 away gets 1 - 2/5 = 0.6, so 90. A
        // radius of 0 would divide by zero, hence the full share.
        const float falloff = explosion.radius > 0.0f ? 1.0f - nearestDistance / explosion.radius : 1.0f;
        DealDamage(soldier->Object(), nearest->zone, explosion.damage * falloff,
                   {explosion.byPlayer, explosion.throwerPosition, true});
    }
    // The player is reached through the squad, so in a world without one a soldier's grenade hurts
    // nobody.
    auto* squad = world.FindComponent<SoldierSquad>(SoldierSquad::kObjectName);
    // A soldier's grenade hurts the player too; the player's own never does.
    if (ShooterPlayer* player = squad && !explosion.byPlayer ? squad->player : nullptr; player && player->IsLive()) {
        const Vec3 chest = player->Object().Position() + Vec3{0.0f, kPlayerChest, 0.0f};
        const float d = (chest - explosion.centre).Length();
        if (d <= explosion.radius && ClearLine(world, blast, chest)) {
            const float falloff = explosion.radius > 0.0f ? 1.0f - d / explosion.radius : 1.0f;
            // At the same distance of 2 the player takes 150 * 0.5 * 0.6 = 45.
            DealDamage(player->Object(), HitZone::Torso, explosion.damage * kPlayerShare * falloff,
                       {false, explosion.throwerPosition, true, true, DamageCause::Grenade});
        }
    }
    if (squad) {
        squad->Hear({explosion.centre, SoldierSquad::kExplosionHeard});
        squad->onExplosion.Raise(explosion.centre);
    }
}

void ThrownGrenade::Update()
{
    const float dt = GetWorld().DeltaTime();
    fuse_ -= dt;
    const Vec3 here = Object().Position();
    const Explosion blast{here, Explosion{}.radius, Explosion{}.damage, throwerPosition, byPlayer};
    if (auto* squad = GetWorld().FindComponent<SoldierSquad>(SoldierSquad::kObjectName))
        squad->Warn({here, blast.radius, byPlayer});
    SayLanded(here);
    if (fuse_ > 0.0f) return;
    ExplodeGrenade(GetWorld(), blast);
    SetEnabled(false);
    Object().Destroy();
}

void ThrownGrenade::SayLanded(Vec3 here)
{
    if (landed_ || byPlayer) return;
    const Rigidbody* body = Object().GetComponent<Rigidbody>();
    // Speed counts only once 0.2 seconds of fuse have burned, so a grenade just leaving the hand
    // is not taken for one at rest. Without a rigid body, only the fuse limit below decides.
    const bool slowed = body && fuse_ < kFuse - 0.2f && body->Velocity().Length() < kLandedSpeed;
    if (!slowed && fuse_ > kLandedByFuse) return;
    landed_ = true;
    if (auto* squad = GetWorld().FindComponent<SoldierSquad>(SoldierSquad::kObjectName))
        squad->onGrenadeLanded.Raise(here);
}

ThrownGrenade& ThrowGrenade(World& world, Vec3 from, Vec3 aim, Vec3 thrower, bool byPlayer)
{
    GameObject& o = world.CreateRoot("Grenade");
    o.transform.SetLocalPosition(from);
    o.AddComponent<SphereCollider>().radius = ThrownGrenade::kRadius;
    auto& body = o.AddComponent<Rigidbody>();
    body.mass = 0.4f;
    body.bounciness = 0.35f;
    body.friction = 0.8f;
    body.drag = 0.2f;
    body.angularDrag = 4.0f;  // it comes to rest rather than rolling down the street
    // Normalizing makes the throw independent of the aim vector's length. The lift is added
    // afterwards, so a level aim leaves at 12 forward and 4 up.
    body.SetVelocity(aim.Normalized() * ThrownGrenade::kThrowSpeed + Vec3{0.0f, ThrownGrenade::kLift, 0.0f});
    auto& grenade = o.AddComponent<ThrownGrenade>();
    grenade.throwerPosition = thrower;
    grenade.byPlayer = byPlayer;
    return grenade;
}

}  // namespace sl
