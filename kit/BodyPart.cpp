#include "kit/BodyPart.h"

#include "platform/Audio.h"
#include "platform/Colliders.h"
#include "platform/GameObject.h"

namespace sl {

Vec3 BodyPart::Centre() const
{
    const auto* box = Object().GetComponent<Collider>();
    if (!box) return Object().Position();
    const Bounds b = box->WorldBounds();
    return (b.min + b.max) * 0.5f;
}

void BodyPart::TakeHit(const Hit& hit, std::optional<Vec3> point)
{
    // A corpse takes no more hits: it can neither die again nor be headshot.
    if (!soldier || soldier->IsDead()) return;
    // A blast is no aimed shot: where it lands does not scale it.
    const bool aimed = hit.byPlayer && !hit.explosion;
    soldier->lastHitZone = zone;
    soldier->lastHitPoint = point && !hit.explosion ? *point : Centre();
    ++soldier->hitsTaken;
    soldier->ApplyDamage(aimed ? hit.damage * damageMultiplier : hit.damage);
    if (IsKillingHeadshot(hit)) RegisterHeadshot();
}

bool BodyPart::IsKillingHeadshot(const Hit& hit) const
{
    return hit.byPlayer && headshotSound && !headshotRegistered_ && soldier->hitPoints <= 0.0f &&
           (hit.shooterPosition - Centre()).Length() < kHeadshotRange && !hit.explosion;
}

void BodyPart::RegisterHeadshot()
{
    auto* source = Object().GetComponent<SoundSource>();
    if (!source) source = &Object().AddComponent<SoundSource>();
    source->volume = 0.6f;
    source->pitch = 1.0f;
    source->PlayOneShot(headshotSound);
    if (player) player->StartSlowMotion(slowMotionChance);
    headshotRegistered_ = true;
    soldier->onKillingHeadshot.Raise();
}

}  // namespace sl
