/*
 * Tests the compass at two levels. BearingTo and NextObjectiveWords are checked as plain functions
 * on tables of values, then CompassLevel runs real missions and reads the marker list, the side
 * arrows and the notification bar. Those tests turn the player, kill or notice soldiers, or enter
 * objectives, and step at least one frame before reading, since the markers are expected to follow
 * on a later frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "mission/HudCompass.h"
#include "tests/mission/MissionLevelFixture.h"

namespace sl::test {
namespace {

// Returns copies, so a result taken before a step can still be compared with the markers after it.
std::vector<HudMarker> OfKind(const HudCompass& compass, HudMarker::Kind kind)
{
    std::vector<HudMarker> out;
    for (const HudMarker& m : compass.Markers())
        if (m.kind == kind) out.push_back(m);
    return out;
}

struct CompassLevel : MissionLevel {
    using MissionLevel::MissionLevel;
    // Looked up by path on each call and dereferenced at once, so the level must hold an object of
    // that name with a HudCompass on it.
    HudCompass& Compass() const { return *Named("_GameMenu/Compass").GetComponent<HudCompass>(); }
    GameObject& Bar() const { return Named("_GameMenu/NotificationBar"); }
    std::string BarWords() const { return Named("_GameMenu/NotificationBar/Message").GetComponent<Label>()->text; }
    void Face(float yaw) { PlayerBody().SetEulerAngles({0.0f, yaw, 0.0f}); }
};

TEST(HudCompass, TheBearingIsTheTurnFromWhereThePlayerFaces)
{
    struct Case {
        float yaw;
        Vec3 to;
        float bearing;
    };
    // Bearings wrap into the half turn on either side. From yaw -170 a target at 180 is 350
    // degrees away, which must read as -10; from 170 a target at -135 gives -305, which must read
    // as 55.
    const Case cases[] = {
        {0.0f, {0, 0, 10}, 0.0f},    {0.0f, {10, 0, 0}, 90.0f},      {0.0f, {-10, 0, 0}, -90.0f},
        {90.0f, {0, 0, 10}, -90.0f}, {-170.0f, {0, 0, -10}, -10.0f}, {170.0f, {-10, 0, -10}, 55.0f},
        {0.0f, {0, 5, 0}, 0.0f},  // straight above: no direction, ahead
    };
    for (const Case& c : cases)
        EXPECT_NEAR(BearingTo(c.yaw, {}, c.to), c.bearing, 1e-3f) << c.yaw << " " << c.to.x << "," << c.to.z;
    // Straight behind may come out as 180 or -180, so the sign is dropped.
    EXPECT_NEAR(std::fabs(BearingTo(0.0f, {}, {0, 0, -10})), 180.0f, 1e-3f);
}

TEST(HudCompass, TheWordsSayTheBombsFirstThenThePointsInLetterOrder)
{
    using K = ObjectiveInfo::Kind;
    using S = ObjectiveInfo::State;
    // Position and object are left empty because the wording depends on kind, name and state here.
    auto o = [](K kind, const char* name, S state) { return ObjectiveInfo{kind, name, {}, state, nullptr}; };
    struct Case {
        std::vector<ObjectiveInfo> objectives;
        const char* words;
    };
    // A hidden bomb gives no words, and a finished one no longer counts, which turns BOMBS into
    // BOMB. The fourth case lists C before B and still expects B, so list order must not decide. A
    // point whose name ends without a letter gets the general wording.
    const Case cases[] = {
        {{o(K::Bomb, "Bomb1", S::Hidden)}, ""},
        {{o(K::Bomb, "Bomb1", S::Active), o(K::Bomb, "Bomb2", S::Active), o(K::Point, "CapturePointB", S::Active)},
         "DEFUSE THE BOMBS"},
        {{o(K::Bomb, "Bomb1", S::Done), o(K::Bomb, "Bomb2", S::Active)}, "DEFUSE THE BOMB"},
        {{o(K::Bomb, "Bomb1", S::Done), o(K::Point, "CapturePointC", S::Active),
          o(K::Point, "CapturePointB", S::Active)},
         "CAPTURE POINT B"},
        {{o(K::Point, "CapturePoint", S::Active)}, "CAPTURE THE POINT"},
        {{o(K::Bomb, "Bomb1", S::Done), o(K::Point, "CapturePointA", S::Done)}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(NextObjectiveWords(c.objectives), c.words);
}

TEST(HudCompass, BeforeAnyContactASoftMarkPointsAtTheNearestLivingSoldier)
{
    CompassLevel level(1);
    level.Frames(2);
    const auto soft = OfKind(level.Compass(), HudMarker::Kind::LastKnown);
    ASSERT_EQ(soft.size(), 1u);
    const Vec3 here = level.PlayerBody().Position();
    const float d1 = (level.Soldier(1).Object().Position() - here).Length();
    const float d2 = (level.Soldier(2).Object().Position() - here).Length();
    // The expected soldier is worked out from the positions, so the test does not depend on where
    // the level places the two.
    const EnemySoldier& nearest = d1 < d2 ? level.Soldier(1) : level.Soldier(2);
    EXPECT_EQ(soft[0].name, nearest.Object().Name());
    EXPECT_NEAR(soft[0].distance, std::min(d1, d2), 0.5f);

    // Turning toward it brings its bearing to zero; dead, the other one is pointed at.
    level.Face(std::atan2(soft[0].position.x - here.x, soft[0].position.z - here.z) * 57.29578f);
    level.Frames(1);
    EXPECT_NEAR(OfKind(level.Compass(), HudMarker::Kind::LastKnown).at(0).bearing, 0.0f, 2.0f);
    level.ShootBody(d1 < d2 ? 1 : 2);
    level.Frames(1);
    const auto after = OfKind(level.Compass(), HudMarker::Kind::LastKnown);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NE(after[0].name, nearest.Object().Name());
}

TEST(HudCompass, ANoticedSoldierIsMarkedWhereHeWasFadesAndTheSoftMarkComesBackAfterAQuietSpell)
{
    CompassLevel level(1);
    level.Frames(2);
    EnemySoldier& soldier = level.Soldier(2);
    const Vec3 where = soldier.Object().Position();
    // Writing these two fields stands in for a real sighting; the compass is expected to read them
    // on the next frame.
    soldier.noticedAt = level.world.Time();
    soldier.noticedWhere = where;
    level.Frames(1);
    auto seen = OfKind(level.Compass(), HudMarker::Kind::Soldier);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, "Soldier2");
    EXPECT_FLOAT_EQ(seen[0].alpha, 1.0f);
    EXPECT_TRUE(OfKind(level.Compass(), HudMarker::Kind::LastKnown).empty()) << "a contact hides the soft mark";

    // Halfway through the fade the alpha should be near 0.5; the limit of 0.75 leaves room for
    // frame rounding.
    level.GameSeconds(HudCompass::kNoticeHold + HudCompass::kNoticeFade / 2);
    seen = OfKind(level.Compass(), HudMarker::Kind::Soldier);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_LT(seen[0].alpha, 0.75f);
    EXPECT_FLOAT_EQ(seen[0].position.x, where.x) << "marked where he was noticed";

    // The contact is now one and a half fades past its hold, so its mark is gone, but the quiet
    // time has not run out and the soft mark must stay away too.
    level.GameSeconds(HudCompass::kNoticeFade);
    EXPECT_TRUE(OfKind(level.Compass(), HudMarker::Kind::Soldier).empty());
    EXPECT_TRUE(OfKind(level.Compass(), HudMarker::Kind::LastKnown).empty());
    // Subtracts the time already waited, hold plus 1.5 fades, so the total since the notice comes
    // to kQuietTime plus 0.1 s.
    level.GameSeconds(HudCompass::kQuietTime - HudCompass::kNoticeHold - 1.5 * HudCompass::kNoticeFade + 0.1);
    EXPECT_EQ(OfKind(level.Compass(), HudMarker::Kind::LastKnown).size(), 1u);
}

TEST(HudCompass, RevealedObjectivesCarryTheirDistanceAndThoseBehindGetAnArrowAtTheirSide)
{
    CompassLevel level(10);  // no soldiers: three bombs and A, B, C at once
    level.Face(0.0f);
    level.Frames(2);
    const auto& markers = level.Compass().Markers();
    ASSERT_EQ(markers.size(), 6u);
    const Vec3 here = level.PlayerBody().Position();
    for (const HudMarker& m : markers) {
        const GameObject& objective = level.Objective(m.name);
        EXPECT_NEAR(m.distance, (objective.Position() - here).Length(), 0.5f) << m.name;
    }
    GameObject& left = level.Named("_GameMenu/Compass/ArrowLeft");
    GameObject& right = level.Named("_GameMenu/Compass/ArrowRight");
    // Works out from the bearings what the HUD should show: an arrow on a side where some marker
    // lies beyond kSpan, and one active mark on the strip for each marker within it. It returns
    // whether anything was beyond the span.
    auto check = [&](const char* facing) {
        bool behindLeft = false;
        bool behindRight = false;
        int onStrip = 0;
        for (const HudMarker& m : level.Compass().Markers()) {
            behindLeft |= m.bearing < -HudCompass::kSpan;
            behindRight |= m.bearing > HudCompass::kSpan;
            onStrip += std::fabs(m.bearing) <= HudCompass::kSpan;
        }
        EXPECT_EQ(left.ActiveSelf(), behindLeft) << facing;
        EXPECT_EQ(right.ActiveSelf(), behindRight) << facing;
        int marks = 0;
        for (std::size_t i = 0; i < level.Named("_GameMenu/Compass/Strip").ChildCount(); ++i)
            marks += level.Named("_GameMenu/Compass/Strip").Child(i)->ActiveSelf();
        EXPECT_EQ(marks, onStrip) << facing;
        return behindLeft || behindRight;
    };
    // The first result is kept in a variable, and the second call stands on the left of the ||, so
    // the checks inside both calls run whatever they return.
    const bool anyBehind = check("facing 0");
    level.Face(180.0f);
    level.Frames(1);
    EXPECT_TRUE(check("facing 180") || anyBehind) << "something is behind one way or the other";
    // An arrow that is hidden has no text worth checking; a shown one must give a distance in
    // metres.
    for (GameObject* arrow : {&left, &right}) {
        if (!arrow->ActiveSelf()) continue;
        const std::string text = arrow->GetComponentInChildren<Label>()->text;
        EXPECT_NE(text.find(" m"), std::string::npos) << text;
    }
}

TEST(HudCompass, TheBarSaysWhatToDoNextAndAgainAsACapturePointIsEnteredAndLeft)
{
    CompassLevel level(4);  // five soldiers, two bombs, point B
    level.Frames(2);
    EXPECT_FALSE(level.Bar().ActiveSelf());
    // The objectives stay unannounced while soldiers live, so the bar is silent until this point.
    level.KillAll();
    level.Frames(2);
    EXPECT_TRUE(level.Bar().ActiveSelf());
    EXPECT_EQ(level.BarWords(), "DEFUSE THE BOMBS");

    for (const char* bomb : {"Bomb1", "Bomb2"}) {
        level.Enter(bomb);
        // Long enough in each bomb's zone to defuse it; with both done the words move on to the
        // capture point.
        level.GameSeconds(2.3);
    }
    level.Frames(2);
    EXPECT_EQ(level.BarWords(), "CAPTURE POINT B");
    auto waitGone = [&] {
        // Waits for the bar to hide by itself, so its return below must come from entering the
        // point. The cap of 600 frames turns a bar that never hides into a failure and not an
        // endless loop.
        for (int i = 0; i < 600 && level.Bar().ActiveSelf(); ++i) level.Frames(1);
        ASSERT_FALSE(level.Bar().ActiveSelf());
    };
    waitGone();
    level.Enter("CapturePointB");
    level.Frames(2);
    EXPECT_TRUE(level.Bar().ActiveSelf()) << "entering the point";
    EXPECT_EQ(level.BarWords(), "CAPTURE POINT B");
    // Out again before the ring fills (the bar put away meanwhile, to see it come back).
    level.Seconds(0.5);
    level.Bar().SetActive(false);
    level.Leave();
    level.Frames(2);
    EXPECT_TRUE(level.Bar().ActiveSelf()) << "leaving it unfinished";
    EXPECT_EQ(level.BarWords(), "CAPTURE POINT B");
}

}  // namespace
}  // namespace sl::test
