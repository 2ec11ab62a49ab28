/*
 * Applies one hit to whatever the target carries: a player loses health directly, while a soldier
 * is hurt through the body part of the struck zone.
 */
#include "kit/BodyPart.h"
#include "platform/GameObject.h"
#include "platform/ShooterKit.h"

namespace sl {

void DealDamage(GameObject& target, HitZone zone, float amount, const DamageSource& source)
{
    if (auto* player = target.GetComponent<ShooterPlayer>()) {
        const DamageCause cause = source.cause != DamageCause::None ? source.cause
                                  : source.explosion                ? DamageCause::Grenade
                                                                    : DamageCause::None;
        // A hit without a cause leaves the earlier lastDamage in place.
        if (cause != DamageCause::None) player->lastDamage = cause;
        player->ApplyDamage(amount);
        if (source.located && amount > 0.0f) player->onShotAt.Raise(source.position);
        return;
    }
    if (!target.GetComponent<EnemySoldier>()) return;
    for (BodyPart* part : target.GetComponentsInChildren<BodyPart>(true)) {
        if (part->zone != zone) continue;
        part->TakeHit({amount, source.byPlayer, source.position, source.explosion}, source.point);
        // Stopping at the first match keeps parts that share a zone from each taking the damage.
        return;
    }
}

}  // namespace sl
