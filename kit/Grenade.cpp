#include "kit/Grenade.h"

#include <vector>

#include "kit/BodyPart.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sl {

void ExplodeGrenade(World& world, const Explosion& explosion)
{
    // Collected first: a death changes what the walk would see.
    std::vector<EnemySoldier*> soldiers;
    world.ForEachActive([&](GameObject& o) {
        if (auto* s = o.GetComponent<EnemySoldier>(); s && s->IsLive() && !s->IsDead()) soldiers.push_back(s);
    });
    for (EnemySoldier* soldier : soldiers) {
        BodyPart* nearest = nullptr;
        float nearestDistance = explosion.radius;
        for (BodyPart* part : soldier->Object().GetComponentsInChildren<BodyPart>()) {
            const float d = (part->Centre() - explosion.centre).Length();
            if (d <= nearestDistance) {
                nearest = part;
                nearestDistance = d;
            }
        }
        if (!nearest) continue;
        const float falloff = explosion.radius > 0.0f ? 1.0f - nearestDistance / explosion.radius : 1.0f;
        DealDamage(soldier->Object(), nearest->zone, explosion.damage * falloff, {explosion.byPlayer, explosion.throwerPosition, true});
    }
}

}  // namespace sl
