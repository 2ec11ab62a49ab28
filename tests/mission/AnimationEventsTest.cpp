#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "mission/AnimationEvents.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace sl::test {
namespace {

// A panel whose last child is the button that waits for the animation; the hooks sit on a
// grandchild of the panel, under its first child.
struct Panel {
    Engine world;
    AnimationEvents* events = nullptr;
    Button* first = nullptr;
    Button* last = nullptr;

    Panel()
    {
        world.Build([&](World& w) {
            GameObject& panel = w.CreateRoot("Panel");
            GameObject& score = panel.CreateChild("Score");
            first = &score.AddComponent<Button>();
            events = &score.CreateChild("ScoreText").AddComponent<AnimationEvents>();
            panel.CreateChild("Middle").AddComponent<Button>().interactable = false;
            last = &panel.CreateChild("Continue").AddComponent<Button>();
            first->interactable = false;
            last->interactable = false;
        });
    }
};

TEST(AnimationEvents, EnableInteractableFreesTheGrandparentsLastChildOnly)
{
    Panel panel;
    panel.events->EnableInteractable();
    EXPECT_TRUE(panel.last->interactable);
    EXPECT_FALSE(panel.first->interactable);
}

TEST(AnimationEvents, DisableScoreTextHidesItsOwnObject)
{
    Panel panel;
    panel.events->DisableScoreText();
    EXPECT_FALSE(panel.events->Object().ActiveSelf());
    EXPECT_TRUE(panel.events->Object().Parent()->ActiveSelf());
}

}  // namespace
}  // namespace sl::test
