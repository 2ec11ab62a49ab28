/*
 * Checks that sounds near the player become caption lines that tell the kind of sound and its
 * side. Most tests use Captions, a small world with a listener, a label and settings held in
 * memory; Heard is called directly and the label's text is read back. Seconds then ages the lines
 * until they fade. The last test instead raises the events of a real level and expects them to
 * reach the same kind of label.
 */
#include "mission/SoundCaptions.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "kit/SoldierBrain.h"
#include "kit/SoldierSquad.h"
#include "mission/BombBeep.h"
#include "platform/Accessibility.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "tests/mission/MissionLevelFixture.h"
#include "platform/FrameRate.h"

namespace sl::test {
namespace {

using Sound = SoundCaptions::Sound;
using Side = SoundCaptions::Side;

// Tests write to settings directly, and Current returns a reference to it, so a change is seen at
// the next read. Captions start switched on, which the stacking test relies on.
class MemoryAccessibility : public AccessibilityStore {
public:
    AccessibilitySettings settings{100, true};
    const AccessibilitySettings& Current() const override { return settings; }
    void Change(const AccessibilitySettings& s) override { settings = s; }
};

// The player's view at the origin looking along +z, and the captions' line.
struct Captions {
    // Declared before world so that it is destroyed after it: the world's services keep a pointer
    // to it.
    MemoryAccessibility store;
    Engine world;
    GameObject* view = nullptr;
    SoundCaptions* captions = nullptr;
    Label* label = nullptr;

    Captions()
    {
        // Set before Build, so the settings are in place when the captions component is created.
        world.GetServices().accessibility = &store;
        world.Build([this](World& w) {
            view = &w.CreateRoot("View");
            GameObject& line = w.CreateRoot("Hud").CreateChild("SoundCaptions");
            label = &line.AddComponent<Label>();
            captions = &line.AddComponent<SoundCaptions>();
            captions->label = label;
            captions->listener = view;
        });
        Seconds(0.1f);
    }
    void Seconds(float s)
    {
        // Adding 0.5 rounds to the nearest frame, so a product that comes out just below 6 still
        // gives 6 steps.
        for (int i = 0; i < static_cast<int>(s * kFramesPerSecond + 0.5f); ++i) world.Step(kFrameTime);
    }
};

// The player stands at the origin. Looking along +z, +x is right; looking along +x, +z is left.
// The points (1, -10) and (-1, -10) lie at about 174 and -174 degrees, and both must count as
// behind.
TEST(SoundCaptions, TheSideIsToldFromWhereThePlayerLooks)
{
    struct Case {
        Vec3 ahead;
        Vec3 where;
        Side side;
    };
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, 10}, Side::Ahead},    {{0, 0, 1}, {10, 0, 0}, Side::Right},
        {{0, 0, 1}, {-10, 0, 1}, Side::Left},    {{0, 0, 1}, {1, 0, -10}, Side::Behind},
        {{0, 0, 1}, {-1, 0, -10}, Side::Behind},  // across the bearing's wrap
        {{1, 0, 0}, {0, 0, 10}, Side::Left},     {{0, 0, -1}, {-10, 0, 0}, Side::Right},
        {{0, 0, 1}, {0, 5, 0}, Side::Ahead},  // straight overhead has no side
    };
    for (const Case& c : cases)
        EXPECT_EQ(SoundCaptions::SideOf({}, c.ahead, c.where), c.side)
            << c.where.x << "," << c.where.z << " facing " << c.ahead.x << "," << c.ahead.z;
}

// The label must still be empty after the first two sounds, so the last line proves that neither
// was kept for later.
TEST(SoundCaptions, OnlyWithCaptionsOnAndWithinTheSoundsReach)
{
    Captions f;
    f.store.settings.soundCaptions = false;
    f.captions->Heard(Sound::Gunfire, {5, 0, 0});
    EXPECT_EQ(f.label->text, "") << "off by default, and off means nothing shows";

    f.store.settings.soundCaptions = true;
    f.captions->Heard(Sound::Grenade, {0, 0, SoundCaptions::Reach(Sound::Grenade) + 1.0f});
    EXPECT_EQ(f.label->text, "") << "a grenade that far off is no threat";
    f.captions->Heard(Sound::Grenade, {-4, 0, 0});
    EXPECT_EQ(f.label->text, "< GRENADE LANDED (LEFT)");
}

TEST(SoundCaptions, LinesStackNewestLastRepeatsRefreshTheirLineAndEachFades)
{
    Captions f;
    f.captions->Heard(Sound::Gunfire, {10, 0, 0});
    f.captions->Heard(Sound::BombBeep, {0, 0, 10});
    // Same sound and same side as the first line, so it renews that line and moves it to the
    // bottom instead of adding a third.
    f.captions->Heard(Sound::Gunfire, {10, 0, 1});  // the same soldier again
    EXPECT_EQ(f.label->text, "BOMB BEEPING (AHEAD)\nGUNFIRE (RIGHT) >");

    f.Seconds(SoundCaptions::kShownFor - 0.5f);
    // Side counts as well as sound, so these two get lines of their own. That would make four, and
    // the bomb's line, now the oldest, is dropped.
    f.captions->Heard(Sound::Gunfire, {0, 0, -10});
    f.captions->Heard(Sound::Gunfire, {-10, 0, 0});
    EXPECT_EQ(f.label->text, "GUNFIRE (RIGHT) >\nGUNFIRE (BEHIND)\n< GUNFIRE (LEFT)") << "three lines at most";
    // The line on the right is now half a second past kShownFor and goes, while the other two are
    // one second old and stay.
    f.Seconds(1.0f);
    EXPECT_EQ(f.label->text, "GUNFIRE (BEHIND)\n< GUNFIRE (LEFT)") << "the oldest has faded";
    f.Seconds(SoundCaptions::kShownFor);
    EXPECT_EQ(f.label->text, "");
}

// In the level a soldier's shot, a soldier's grenade coming down and a bomb's beep reach the captions.
TEST(SoundCaptions, TheLevelCaptionsTheSoldiersShotsTheirGrenadesAndTheBombs)
{
    MissionLevel level(1);
    MemoryAccessibility store;
    level.world.GetServices().accessibility = &store;
    level.Frames(2);
    const Label& line = *level.Named("_GameMenu/SoundCaptions").GetComponent<Label>();
    GameObject& view = level.Menu().weapons->Object();
    const Vec3 right = view.Position() + view.transform.Right() * 5.0f;

    const Image& band = *level.Named("_GameMenu/SoundCaptionsBand").GetComponent<Image>();
    EXPECT_FALSE(band.Enabled()) << "no band without lines";

    SoldierBrain* brain = level.Manager().activeMission->GetComponentsInChildren<SoldierBrain>().front();
    // onShot carries no position, so the soldier itself is moved to the player's right before it
    // is raised.
    brain->Object().SetPosition(right);
    brain->onShot.Raise();
    EXPECT_EQ(line.text, "GUNFIRE (RIGHT) >");
    EXPECT_TRUE(band.Enabled());

    level.Named(SoldierSquad::kObjectName).GetComponent<SoldierSquad>()->onGrenadeLanded.Raise(right);
    // Earlier lines may still be showing, so the new one is searched for within the text.
    EXPECT_NE(line.text.find("GRENADE LANDED (RIGHT)"), std::string::npos) << line.text;

    BombBeep* beep = level.Named("MissionManager").GetComponentsInChildren<BombBeep>(true).front();
    beep->onBeep.Raise(right);
    EXPECT_NE(line.text.find("BOMB BEEPING (RIGHT)"), std::string::npos) << line.text;
    // The store was declared after level and is destroyed before it, so the pointer must be taken
    // back first.
    level.world.GetServices().accessibility = nullptr;
}

}  // namespace
}  // namespace sl::test
