/*
 * Checks how touch input given between frames is turned into the held, down and up states that
 * game code reads during a frame. A TouchRig puts the controls into a world, where a frame poller
 * calls BeginFrame to take up what was fed, and a ButtonReader records what a component sees in
 * its Update. The axis test steps the world and asks the controls directly.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "kit/TouchControls.h"
#include "platform/World.h"
#include "platform/FrameRate.h"

namespace sl {
namespace {

// Reads one button the way the shooter kit does, once a frame.
class ButtonReader : public Component {
public:
    std::string name = "Fire";
    std::string seen;  // held, down, up: "HDU" letters or "-"

protected:
    void Update() override
    {
        const InputActions& input = *GetServices().input;
        // Each letter has a fixed place, so "HD-" is held and just pressed, and "--U" is just let
        // go.
        seen = std::string(input.GetButton(name) ? "H" : "-") + (input.GetButtonDown(name) ? "D" : "-") +
               (input.GetButtonUp(name) ? "U" : "-");
    }
};

// A world whose frames take up the touch controls first, with a reader in it.
struct TouchRig {
    Engine world;
    TouchControls touch;
    ButtonReader* reader = nullptr;

    TouchRig()
    {
        world.GetServices().input = &touch;
        // The poller and the input service both refer to this rig's own members, so a rig must
        // stay where it was built.
        world.AddFramePoller([this] { touch.BeginFrame(); });
        world.Build([this](World& w) { reader = &w.CreateRoot("reader").AddComponent<ButtonReader>(); });
    }
    // Feeds "+" (hold) and "-" (release) between frames, then runs one frame.
    std::string Frame(const std::string& feed)
    {
        for (char c : feed) c == '+' ? touch.Hold("Fire") : touch.Release("Fire");
        world.Step(kFrameTime);
        return reader->seen;
    }
};

struct TouchControlsTest : ::testing::Test, TouchRig {};

TEST_F(TouchControlsTest, EdgesLastExactlyOneFrame)
{
    struct Case {
        const char* what;
        std::vector<std::string> feeds;  // before each frame
        std::vector<std::string> seen;   // during it
    };
    // A tap within one gap is spread over two frames, down then up, so it isn't lost. In "+-+" the
    // release in the middle leaves no trace, and a second hold gives no second down.
    for (const Case& c : std::vector<Case>{
             {"hold and let go", {"+", "", "", "-", ""}, {"HD-", "H--", "H--", "--U", "---"}},
             {"a tap between frames", {"+-", "", ""}, {"HD-", "--U", "---"}},
             {"tap, then held again", {"+-+", "", "-"}, {"HD-", "H--", "--U"}},
             {"held twice", {"+", "+", ""}, {"HD-", "H--", "H--"}},
             {"let go while not held", {"-", ""}, {"---", "---"}},
         }) {
        // Each case gets its own rig, so a button left held by one, as in "held twice", can't leak
        // into the next.
        TouchRig fresh;
        for (std::size_t i = 0; i < c.feeds.size(); ++i)
            EXPECT_EQ(fresh.Frame(c.feeds[i]), c.seen[i]) << c.what << ", frame " << i + 1;
    }
}

TEST_F(TouchControlsTest, ADisabledButtonReadsAsNotHeld)
{
    touch.SetButtonEnabled("Fire", false);
    EXPECT_EQ(Frame("+"), "---");
    EXPECT_FALSE(touch.IsButtonEnabled("Fire"));
    touch.SetButtonEnabled("Fire", true);
    // The hold made while disabled was remembered, so enabling shows the button as held, but
    // without a down edge.
    EXPECT_EQ(Frame(""), "H--");
}

TEST_F(TouchControlsTest, AxesChangeOnTheNextFrameAndUnknownNamesReadZero)
{
    touch.SetAxis("Joystick Move X", 0.5f);
    EXPECT_EQ(touch.GetAxis("Joystick Move X"), 0.0f);
    world.Step(kFrameTime);
    EXPECT_EQ(touch.GetAxis("Joystick Move X"), 0.5f);
    // A value that isn't a number is read back as 0 and doesn't reach the game.
    touch.SetAxis("Mouse X", std::numeric_limits<float>::quiet_NaN());
    world.Step(kFrameTime);
    EXPECT_EQ(touch.GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(touch.GetAxis("Nothing"), 0.0f);
    EXPECT_FALSE(touch.GetButton("Nothing") || touch.GetButtonDown("Nothing") || touch.GetButtonUp("Nothing"));
}

}  // namespace
}  // namespace sl
