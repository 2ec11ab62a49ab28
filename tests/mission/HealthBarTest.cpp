/*
 * Hangs a HealthBar under an object with an EnemySoldier, sets the hit points by hand and checks
 * after one step that the bar's width is hit points over 100.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "mission/HealthBar.h"
#include "platform/GameObject.h"
#include "platform/ShooterKit.h"
#include "platform/World.h"
#include "platform/FrameRate.h"

namespace sl::test {
namespace {

TEST(HealthBar, TheBarShrinksSidewaysWithTheSoldiersHitPointsEveryFrame)
{
    Engine world;
    EnemySoldier* soldier = nullptr;
    GameObject* bar = nullptr;
    world.Build([&](World& w) {
        GameObject& enemy = w.CreateRoot("Soldier");
        soldier = &enemy.AddComponent<EnemySoldier>();
        GameObject& healthBar = enemy.CreateChild("HealthBar");
        HealthBar& health = healthBar.AddComponent<HealthBar>();
        bar = &healthBar.CreateChild("Fill");
        health.bar = bar;
        // The odd starting height and depth show that the component writes all three axes: 0.2 and
        // 3 must both become 1.
        bar->transform.SetLocalScale({1.0f, 0.2f, 3.0f});
    });
    for (float hitPoints : {100.0f, 35.0f, 0.0f}) {
        soldier->hitPoints = hitPoints;
        // The scale follows on the next step, not on the assignment: 35 hit points give 0.35.
        world.Step(kFrameTime);
        EXPECT_FLOAT_EQ(bar->transform.LocalScale().x, hitPoints / 100.0f) << hitPoints;
        EXPECT_FLOAT_EQ(bar->transform.LocalScale().y, 1.0f);
        EXPECT_FLOAT_EQ(bar->transform.LocalScale().z, 1.0f);
    }
}

}  // namespace
}  // namespace sl::test
