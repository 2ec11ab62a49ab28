/*
 * Checks the two hit readouts of the HUD: the edges that light toward a shooter and the crosshair
 * mark for the player's own hits. Feedback builds both in a bare Engine, so a test can call
 * OnShotAt or Show directly, step time and read the image colours. The last test uses a whole
 * MissionLevel instead, where an event and a real damage call must reach the same two components
 * through the level's wiring.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/Engine.h"
#include "mission/DamageDirection.h"
#include "mission/HitMarker.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "tests/mission/MissionLevelFixture.h"
#include "platform/FrameRate.h"

namespace sl::test {
namespace {

constexpr float kFrame = kFrameTime;

// The player's view at the origin looking along +z, and the HUD's two hit readouts.
struct Feedback {
    Engine world;
    GameObject* view = nullptr;
    HitMarker* marker = nullptr;
    DamageDirection* direction = nullptr;

    // The components' references are filled in by hand inside Build, before the first Step. The
    // edges go in by index, in the order ahead, right, behind, left that the expectations use.
    Feedback()
    {
        world.Build([this](World& w) {
            view = &w.CreateRoot("View");
            GameObject& hud = w.CreateRoot("Hud");
            GameObject& mark = hud.CreateChild("HitMarker");
            marker = &mark.AddComponent<HitMarker>();
            marker->image = &mark.AddComponent<Image>();
            GameObject& edges = hud.CreateChild("DamageDirection");
            direction = &edges.AddComponent<DamageDirection>();
            direction->view = view;
            for (std::size_t i = 0; i < 4; ++i)
                direction->edges[i] = &edges.CreateChild("Edge" + std::to_string(i)).AddComponent<Image>();
        });
    }
    void Seconds(float s)
    {
        // Adding 0.5 before the cast rounds to the nearest whole frame, so Seconds(kFrame) gives
        // 1.5, cut to exactly one step, even if the division lands just under 1.
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) world.Step(kFrame);
    }
    std::array<bool, 4> Lit() const
    {
        std::array<bool, 4> lit{};
        // An alpha of 0.01 or less counts as dark, so the tail of a fade does not read as lit.
        for (std::size_t i = 0; i < 4; ++i) lit[i] = direction->edges[i]->color.a > 0.01f;
        return lit;
    }
};

TEST(DamageDirection, TheEdgesTowardTheShooterLightUpFollowTheViewAndFadeInASecond)
{
    struct Case {
        const char* name;
        Vec3 shooter;
        float viewYaw;
        std::array<bool, 4> lit;  // ahead, right, behind, left
    };
    // A shooter at 45 degrees lights the two edges he lies between. In the last case he stands
    // along +z while the view has turned to +x, which puts him on the left.
    const Case cases[] = {
        {"ahead", {0, 0, 20}, 0, {true, false, false, false}},
        {"to the right", {20, 0, 0}, 0, {false, true, false, false}},
        {"behind", {0, 0, -20}, 0, {false, false, true, false}},
        {"to the left", {-20, 0, 0}, 0, {false, false, false, true}},
        {"ahead and right", {15, 0, 15}, 0, {true, true, false, false}},
        {"ahead, with the view turned right", {0, 0, 20}, 90, {false, false, false, true}},
    };
    for (const Case& c : cases) {
        Feedback f;
        f.Seconds(kFrame);
        EXPECT_EQ(f.Lit(), (std::array<bool, 4>{})) << c.name << ": dark until shot";
        f.direction->OnShotAt(c.shooter);
        // The view turns after the shot was reported, so the edges must be worked out from the
        // current view and not frozen at the moment of the hit.
        f.view->transform.SetLocalEulerAngles({0, c.viewYaw, 0});
        f.Seconds(0.1f);
        EXPECT_EQ(f.Lit(), c.lit) << c.name;
        f.Seconds(1.0f);
        EXPECT_EQ(f.Lit(), (std::array<bool, 4>{})) << c.name << ": gone after a second";
    }
}

TEST(HitMarker, EachMarkShowsInItsOwnColourAndFadesAndAKillIsNotCoveredByTheNextHit)
{
    Feedback f;
    f.Seconds(kFrame);
    EXPECT_FLOAT_EQ(f.marker->image->color.a, 0.0f);
    f.marker->Show(HitMark::Body);
    const Color body = f.marker->image->color;
    f.marker->Show(HitMark::Head);
    const Color head = f.marker->image->color;
    f.marker->Show(HitMark::Kill);
    const Color kill = f.marker->image->color;
    // One differing channel is enough to tell two marks apart: blue for body against head, green
    // for head against kill.
    EXPECT_NE(body.b, head.b) << "a headshot's mark is not the body's";
    EXPECT_NE(head.g, kill.g) << "nor a kill's";
    f.marker->Show(HitMark::Body);
    EXPECT_EQ(f.marker->Shown(), HitMark::Kill) << "the kill stays up";
    f.Seconds(0.1f);
    EXPECT_GT(f.marker->image->color.a, 0.5f);
    // That makes 0.4 s since the kill, by when the mark must be fully clear and no longer hold
    // back weaker hits.
    f.Seconds(0.3f);
    EXPECT_FLOAT_EQ(f.marker->image->color.a, 0.0f);
    f.marker->Show(HitMark::Body);
    EXPECT_EQ(f.marker->Shown(), HitMark::Body) << "after it faded the next hit shows";
}

// In the level, the player's hits reach the crosshair's mark and a soldier's shot the edges.
TEST(HitFeedback, TheLevelWiresTheRostersMarksAndTheShotsAtThePlayer)
{
    MissionLevel level(1);
    level.Frames(2);
    auto* marker = level.Named("_GameMenu/HitMarker").GetComponent<HitMarker>();
    auto* direction = level.Named("_GameMenu/DamageDirection").GetComponent<DamageDirection>();
    ASSERT_TRUE(marker && direction);
    level.Menu().weapons->onHitMark.Raise(HitMark::Head);
    EXPECT_EQ(marker->Shown(), HitMark::Head);
    const Vec3 at = level.PlayerBody().Position();
    DealDamage(level.PlayerBody(), HitZone::Torso, 5.0f, {false, at + Vec3{0, 0, -30}, false, true});
    level.Frames(1);
    // Which edge lights depends on how the level has turned the player, so the four opacities are
    // summed instead of naming one.
    float lit = 0.0f;
    for (int edge = 0; edge < 4; ++edge) lit += direction->Opacity(edge);
    EXPECT_GT(lit, 0.5f);
}

}  // namespace
}  // namespace sl::test
