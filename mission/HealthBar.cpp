/*
 * Each frame Update copies the parent soldier's hit points into the bar's sideways scale, using
 * the reference Start looks up.
 */
#include "mission/HealthBar.h"

#include "platform/GameObject.h"
#include "platform/ShooterKit.h"

namespace sl {

void HealthBar::Start()
{
    if (GameObject* enemy = Object().Parent()) soldier_ = enemy->GetComponent<EnemySoldier>();
}

void HealthBar::Update()
{
    if (const EnemySoldier* soldier = soldier_.Get()) UpdateHealthBar(soldier->hitPoints);
}

void HealthBar::UpdateHealthBar(float health)
{
    // Half of kFullHitPoints gives an x scale of 0.5.
    if (bar) bar->transform.SetLocalScale({health / kFullHitPoints, 1.0f, 1.0f});
}

}  // namespace sl
