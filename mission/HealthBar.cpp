#include "mission/HealthBar.h"

#include "platform/GameObject.h"
#include "platform/ShooterKit.h"

namespace sl {

void HealthBar::Update()
{
    GameObject* enemy = Object().Parent();
    if (const auto* soldier = enemy ? enemy->GetComponent<EnemySoldier>() : nullptr) UpdateHealthBar(soldier->hitPoints);
}

void HealthBar::UpdateHealthBar(float health)
{
    if (GameObject* bar = Object().Child(0)) bar->transform.localScale = {health / kFullHitPoints, 1.0f, 1.0f};
}

}  // namespace sl
