/*
 * Pins down the engine behaviour that game code builds on: the order of lifecycle calls, the
 * timing of sequences and repeating steps, scene loads, triggers, ray casts, input text, clip
 * events and handles to destroyed objects. Small components note what the engine calls on them, in
 * a shared log or in their own lists, and the tests compare those notes exactly. Time moves only
 * through Step, mostly in frames of 1/60 s, so a delay can be worked out as a number of frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/Animation.h"
#include "platform/Colliders.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace sl {
namespace {

constexpr float kFrame60 = 1.0f / 60.0f;

// Records its lifecycle into a shared log.
class Probe : public Component {
public:
    // The log is borrowed, not owned, and is written to until the component is torn down, so it
    // has to outlive the world. The tag goes in front of each note and tells several probes
    // sharing one log apart.
    explicit Probe(std::vector<std::string>* log, std::string tag = "") : log_(log), tag_(std::move(tag)) {}
    int updates = 0;

protected:
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void Start() override { Note("start"); }
    // Counted and not logged, so tests can compare the whole log however many frames they run.
    void Update() override { ++updates; }
    void OnTriggerEnter(Collider&) override { Note("enter"); }
    void OnTriggerStay(Collider&) override { Note("stay"); }
    void OnTriggerExit(Collider&) override { Note("exit"); }

private:
    void Note(const std::string& what) { log_->push_back(tag_ + what); }
    std::vector<std::string>* log_;
    std::string tag_;
};

// Runs a sequence handed in by the test when it starts.
class Runner : public Component {
public:
    std::vector<std::string> steps;
    // The part before the wait runs inside StartSequence itself, with no frame in between; the
    // frame number in each note shows when the sequence went on.
    Sequence TwoSteps(float wait)
    {
        steps.push_back("first@" + std::to_string(GetWorld().FrameCount()));
        co_await Wait(wait);
        steps.push_back("second@" + std::to_string(GetWorld().FrameCount()));
    }
    Sequence Inner()
    {
        steps.push_back("inner");
        // Even a wait of zero gives up the rest of this frame, which lets a test look between the
        // two notes.
        co_await Wait(0.0f);
        steps.push_back("inner done");
    }
    Sequence Outer()
    {
        co_await Inner();
        steps.push_back("outer done");
    }
};

struct EngineTest : ::testing::Test {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    Engine world;

    GameObject& Root(const std::string& name, bool active = true) { return world.CreateRoot(name, active); }
    // Steps with no real time passing, so 60 default frames are one second of game time at time
    // scale 1.
    void Frames(int n, float dt = kFrame60)
    {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

TEST_F(EngineTest, LifecycleRunsInOrderAndStartComesBeforeTheFirstUpdate)
{
    auto& probe = Root("A").AddComponent<Probe>(&log);
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the next Step.
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable"}));
    EXPECT_EQ(probe.updates, 0);
    Frames(1);
    EXPECT_EQ(log.back(), "start");
    EXPECT_EQ(probe.updates, 1);
}

TEST_F(EngineTest, AComponentOnAnInactiveObjectWakesWhenTheObjectIsFirstActivated)
{
    GameObject& parent = Root("Parent", false);
    GameObject& child = parent.CreateChild("Child");
    auto& probe = child.AddComponent<Probe>(&log);
    // The child itself is active, yet its parent is not, so frames pass without even Awake.
    Frames(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(probe.updates, 0);
    parent.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable"}));
}

TEST_F(EngineTest, BuildHoldsTheLifecycleBackUntilTheWholeSceneExists)
{
    Runner* seen = nullptr;
    struct Finder : Component {
        Runner** out;
        explicit Finder(Runner** o) : out(o) {}
        // "Later" is created after this component, so the lookup can only succeed if Awake is held
        // back until the builder is done. Outside Build, Awake would run at once inside
        // AddComponent.
        void Awake() override { *out = GetWorld().Find("Later")->GetComponent<Runner>(); }
    };
    world.Build([&](World& w) {
        w.CreateRoot("First").AddComponent<Finder>(&seen);
        w.CreateRoot("Later").AddComponent<Runner>();
    });
    EXPECT_NE(seen, nullptr);
}

TEST_F(EngineTest, AWaitOfZeroResumesOnTheNextFrame)
{
    auto& runner = Root("R").AddComponent<Runner>();
    // Moves the frame count to 3, so the notes can tell the starting frame from the next one.
    Frames(3);
    runner.StartSequence(runner.TwoSteps(0.0f));
    ASSERT_EQ(runner.steps.size(), 1u);
    EXPECT_EQ(runner.steps[0], "first@3");
    Frames(1);
    ASSERT_EQ(runner.steps.size(), 2u);
    EXPECT_EQ(runner.steps[1], "second@4");
}

TEST_F(EngineTest, AWaitResumesOnTheFirstFrameAtOrPastItsTime)
{
    auto& runner = Root("R").AddComponent<Runner>();
    runner.StartSequence(runner.TwoSteps(1.0f));
    // 59 frames are about 0.983 s, short of the wait; the 60th reaches one second.
    Frames(59);
    EXPECT_EQ(runner.steps.size(), 1u);
    Frames(1);
    EXPECT_EQ(runner.steps.size(), 2u);
}

TEST_F(EngineTest, AwaitingASequenceRunsItToItsEndFirst)
{
    auto& runner = Root("R").AddComponent<Runner>();
    runner.StartSequence(runner.Outer());
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"inner"}));
    Frames(1);
    // One frame finishes both: Outer goes on in the same frame in which Inner ends, without a
    // further wait.
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"inner", "inner done", "outer done"}));
}

TEST_F(EngineTest, TimeScaleZeroFreezesWaitsAndRepeatingStepsButNotUpdates)
{
    GameObject& object = Root("R");
    auto& runner = object.AddComponent<Runner>();
    auto& probe = object.AddComponent<Probe>(&log);
    int ticks = 0;
    runner.Repeat(0.0f, 0.1f, [&] { ++ticks; });
    runner.StartSequence(runner.TwoSteps(0.5f));
    // Gives the repeating step a first run and the probe an update before the counts are taken, so
    // the frozen stretch is measured from a running state.
    Frames(1);
    const int ticksBefore = ticks;
    const int updatesBefore = probe.updates;

    world.SetTimeScale(0.0f);
    // Ten seconds' worth of frames, during which game time stands still. Update is still called
    // once a frame, so per-frame code has to look at the time scale itself if it should pause.
    Frames(600);
    EXPECT_EQ(ticks, ticksBefore);
    EXPECT_EQ(runner.steps.size(), 1u);
    EXPECT_EQ(probe.updates, updatesBefore + 600);

    world.SetTimeScale(1.0f);
    // Half a second more. With the frame before the freeze that makes 31 frames, about 0.517 s,
    // just past the wait of 0.5 s.
    Frames(30);
    EXPECT_EQ(runner.steps.size(), 2u);
    EXPECT_GT(ticks, ticksBefore);
}

TEST_F(EngineTest, DeactivatingEndsSequencesWithoutTheirRemainingStepsAndReactivatingEnablesAgain)
{
    GameObject& parent = Root("Parent");
    GameObject& child = parent.CreateChild("Child");
    auto& runner = child.AddComponent<Runner>();
    child.AddComponent<Probe>(&log);
    int ticks = 0;
    runner.Repeat(0.0f, 0.1f, [&] { ++ticks; });
    runner.StartSequence(runner.TwoSteps(0.2f));
    Frames(1);

    parent.SetActive(false);  // the child goes inactive through its parent
    const int ticksAtStop = ticks;
    // Two seconds, ten times the wait that was left pending, so a sequence that was only paused or
    // hidden would show its second note.
    Frames(120);
    EXPECT_EQ(runner.steps.size(), 1u);
    EXPECT_EQ(ticks, ticksAtStop);

    parent.SetActive(true);
    // Coming back gives a second enable but no second awake or start, so set-up that must be
    // redone on each activation belongs in OnEnable.
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable", "start", "disable", "enable"}));
    Frames(120);
    EXPECT_EQ(runner.steps.size(), 1u);  // the ended sequence never comes back
}

TEST_F(EngineTest, DisablingTheComponentAloneKeepsItsSequencesButStopsItsUpdates)
{
    GameObject& object = Root("R");
    auto& runner = object.AddComponent<Runner>();
    auto& probe = object.AddComponent<Probe>(&log);
    runner.StartSequence(runner.TwoSteps(0.1f));
    Frames(1);
    // Only the components are switched off and the object stays active. That is the difference
    // from SetActive(false), which ends the sequences.
    probe.SetEnabled(false);
    runner.SetEnabled(false);
    const int updates = probe.updates;
    Frames(10);
    EXPECT_EQ(probe.updates, updates);
    // The wait of 0.1 s is six frames and eleven have passed, so the disabled runner still got its
    // second step.
    EXPECT_EQ(runner.steps.size(), 2u);
}

struct RepeatCase {
    float frameTime;
};
// Adds the frame time as a parameter to the usual fixture, so the same test body runs once for
// each rate listed below.
class RepeatingStepTest : public EngineTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatingStepTest, AHundredthOfASecondStepRuns200TimesInTwoSecondsAtAnyFrameRate)
{
    auto& runner = Root("R").AddComponent<Runner>();
    const float dt = GetParam().frameTime;
    // Moves the clock off zero, so the due times are measured from the moment of the Repeat call.
    Frames(1, dt);
    const double start = world.Time();
    int runs = 0;
    double finishedAt = 0;
    // Declared ahead of the callback, which captures it by reference and needs the id to cancel
    // itself. Repeat fills it in on returning, long before the 200th run reads it.
    SequenceId fill = 0;
    // A fill that is full after 200 steps, as an objective fills.
    fill = runner.Repeat(0.0f, 0.01f, [&] {
        // A step of 0.01 s is shorter than a frame, so several runs fall into one frame: about 1.7
        // on average at 60 frames a second and 3.3 at 30. The cancel therefore has to hold within
        // the frame too, or the count would pass 200.
        if (++runs == 200) {
            finishedAt = world.Time();
            runner.CancelRepeating(fill);
        }
    });
    while (world.Time() < start + 3.0) world.Step(dt);
    // The loop went on for about a second after the cancel, time for some hundred more runs had it
    // not worked.
    EXPECT_EQ(runs, 200);
    // The 200th step falls due at 1.99 s; it runs in the frame that reaches it.
    EXPECT_GE(finishedAt, start + 1.99 - 1e-6);
    // Late by one frame at most, with a small allowance for rounding.
    EXPECT_LT(finishedAt, start + 1.99 + dt + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, RepeatingStepTest,
                         ::testing::Values(RepeatCase{1.0f / 60.0f}, RepeatCase{1.0f / 30.0f}));

TEST_F(EngineTest, InvokeRunsOnceAfterItsDelay)
{
    auto& runner = Root("R").AddComponent<Runner>();
    int calls = 0;
    runner.Invoke(0.5f, [&] { ++calls; });
    // About 0.483 s, just before the delay is over.
    Frames(29);
    EXPECT_EQ(calls, 0);
    // Runs on to about 1.48 s, past 1.0 s, where a call repeated every half second would have come
    // a second time.
    Frames(60);
    EXPECT_EQ(calls, 1);
}

struct Counted : Component {
    // Belongs to the class and not to an object, so it outlasts scene loads and also the test
    // itself; the test sets it to zero before counting.
    static inline int loads = 0;
    void Awake() override { ++loads; }
};

TEST_F(EngineTest, ClassLevelValuesSurviveASceneLoadWhileObjectsDoNot)
{
    Counted::loads = 0;
    world.RegisterScene(0, [](World& w) { w.CreateRoot("Menu").AddComponent<Counted>(); });
    world.RegisterScene(1, [](World& w) { w.CreateRoot("Level").AddComponent<Counted>(); });
    world.LoadSceneNow(0);
    // A handle that turns false once its component is gone. A plain pointer could not be tested
    // after the load.
    Ref<Counted> menu(world.Find("Menu")->GetComponent<Counted>());

    // Unlike LoadSceneNow, this only asks for the load. The old objects stay usable until the end
    // of the coming frame, so code may finish its work after calling it.
    world.LoadScene(1);
    EXPECT_NE(world.Find("Menu"), nullptr) << "a load waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(world.SceneIndex(), 1);
    EXPECT_EQ(world.Find("Menu"), nullptr);
    EXPECT_NE(world.Find("Level"), nullptr);
    EXPECT_FALSE(menu);
    // One Awake from each scene: the value was carried over and not reset.
    EXPECT_EQ(Counted::loads, 2);
}

TEST_F(EngineTest, SaveHooksRunAfterEverySceneLoadAndWhenTheApplicationGoesToTheBackground)
{
    std::vector<std::string> saves;
    world.RegisterScene(0, [](World& w) { w.CreateRoot("Menu"); });
    // Looks for the scene's object at the moment of the call, so the note tells whether the hook
    // ran before or after the scene was built.
    world.AddSaveHook([&] { saves.push_back(world.Find("Menu") ? "after load" : "before load"); });
    world.LoadSceneNow(0);
    world.LoadScene(0);
    Frames(1);
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    Frames(3);
    // One entry for each load and one for going to the background. Repeating the paused state and
    // coming back add nothing.
    EXPECT_EQ(saves, (std::vector<std::string>{"after load", "after load", "after load"}));
}

TEST_F(EngineTest, FindByNameSkipsInactiveObjectsAndChildrenKeepTheirPositions)
{
    GameObject& root = Root("Root");
    GameObject& hidden = root.CreateChild("Target", false);
    GameObject& second = root.CreateChild("Holder");
    GameObject& shown = second.CreateChild("Target");
    EXPECT_EQ(world.Find("Target"), &shown);
    hidden.SetActive(true);
    // Both are active now, and the first child is found before the one deeper under its later
    // sibling.
    EXPECT_EQ(world.Find("Target"), &hidden);
    EXPECT_EQ(root.Child(1), &second);
    EXPECT_EQ(root.Child(2), nullptr);
    EXPECT_EQ(shown.Path(), "Root/Holder/Target");
}

TEST_F(EngineTest, ComponentsInChildrenSkipInactiveObjectsUnlessAsked)
{
    GameObject& root = Root("Root");
    root.CreateChild("A").AddComponent<Label>();
    GameObject& off = root.CreateChild("B", false);
    // The label's own object is active; it is left out because its parent is not.
    off.CreateChild("C").AddComponent<Label>();
    EXPECT_EQ(root.GetComponentsInChildren<Label>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Label>(true).size(), 2u);
}

TEST_F(EngineTest, TriggerEnterStayAndExitReachTheZoneAndTheCharacter)
{
    GameObject& zone = Root("Zone");
    zone.transform.SetLocalPosition({10, 0, 0});
    zone.AddComponent<BoxCollider>().isTrigger = true;
    // Centred on x = 10, so the zone covers 8 to 12: the player is inside at 9 and outside at 0.
    zone.GetComponent<BoxCollider>()->size = {4, 4, 4};
    zone.AddComponent<Probe>(&log, "zone:");
    GameObject& player = Root("Player");
    player.AddComponent<CapsuleCollider>();
    player.AddComponent<Probe>(&log, "player:");
    Frames(1);
    // Drops the start-up notes, leaving only trigger calls to compare.
    log.clear();

    player.SetPosition({9, 0, 0});
    // The first frame notes the enter and the second the stay; a frame that enters gives no stay.
    // After the move away, the exit comes once and the second frame adds nothing.
    Frames(2);
    player.SetPosition({0, 0, 0});
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"zone:enter", "player:enter", "zone:stay", "player:stay", "zone:exit",
                                             "player:exit"}));
}

TEST_F(EngineTest, RayCastsHitTheNearestColliderOnTheMaskedLayers)
{
    auto box = [&](const std::string& name, float z, int layer) -> GameObject& {
        GameObject& o = Root(name);
        o.transform.SetLocalPosition({0, 0, z});
        o.layer = layer;
        o.AddComponent<BoxCollider>();
        return o;
    };
    box("Near", 5, 0);
    GameObject& far = box("Far", 10, 13);
    auto any = world.Raycast({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(any);
    EXPECT_EQ(&any->collider->Object(), world.Find("Near"));
    // The box keeps its default size, one unit deep, so its near face is at 5 - 0.5 = 4.5. The
    // distance is to the surface and not to the centre.
    EXPECT_NEAR(any->distance, 4.5f, 1e-4f);
    // With only layer 13 in the mask the ray passes through "Near", which is on layer 0.
    auto enemies = world.Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerBit(13));
    ASSERT_TRUE(enemies);
    EXPECT_EQ(&enemies->collider->Object(), &far);
    // The face of "Far" is at 9.5, beyond the reach of 8.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 8, LayerBit(13)));
}

TEST_F(EngineTest, ACallThroughADeadHandleDoesNothing)
{
    GameObject& object = Root("R");
    auto& label = object.AddComponent<Label>();
    Button& button = Root("B").AddComponent<Button>();
    struct Receiver : Component {
        int clicks = 0;
        void OnClick(GameObject&) { ++clicks; }
    };
    auto& receiver = object.AddComponent<Receiver>();
    // The receiver sits on the object destroyed below, while the button is on another one and
    // outlives it.
    button.onClick.Bind(&receiver, &Receiver::OnClick);
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(receiver.clicks, 1);
    Ref<Label> ref(&label);
    object.Destroy();
    Frames(1);
    EXPECT_FALSE(ref);
    // The result says that the button took the click, not that a handler ran; it turns false only
    // when the button is not interactable.
    EXPECT_TRUE(button.Click());  // the handler is skipped, nothing is reached
    button.interactable = false;
    EXPECT_FALSE(button.Click());
}

TEST_F(EngineTest, InputFieldsKeepTheirLimitAndRefuseControlCharacters)
{
    auto& field = Root("F").AddComponent<InputField>();
    field.characterLimit = 5;
    // The newline and the control byte go before the limit is counted, leaving "abcdefgh", which
    // is cut to five. The literal is split because a hex escape takes all hex digits that follow
    // it, here the "ef" of "efgh".
    field.SetText(
        "ab\ncd\x01"
        "efgh");
    EXPECT_EQ(field.Text(), "abcde");
    field.SetText("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9");  // six two-byte letters
    // Five letters, ten bytes: the limit counts characters and does not split one.
    EXPECT_EQ(field.Text(), "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9");
}

TEST_F(EngineTest, InputFieldsKeepOnlyWholeValidCharacters)
{
    auto& field = Root("F").AddComponent<InputField>();
    // Pairs of typed text and what is kept. Bad bytes are dropped and the good text around them
    // stays, instead of the whole input being refused. The last row, with characters of two, three
    // and four bytes, has to come through unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"AN\xff"
         "NA",
         "ANNA"},  // a byte that is never UTF-8
        {"\x80"
         "ANNA\xc3",
         "ANNA"},                    // a stray continuation, a cut-off sequence
        {"\xc0\xafX", "X"},          // an overlong "/"
        {"\xed\xa0\x80X", "X"},      // a surrogate
        {"\xf4\x90\x80\x80X", "X"},  // past U+10FFFF
        {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xaf", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xaf"},
    };
    for (auto [typed, kept] : cases) {
        field.SetText(typed);
        EXPECT_EQ(field.Text(), kept) << typed;
    }
}

// Notes every animation event it hears, with the frame; "Off" switches its object off.
class HookProbe : public Component {
public:
    std::vector<std::string> heard;
    void OnAnimationEvent(std::string_view hook) override
    {
        heard.push_back(std::string(hook) + "@" + std::to_string(GetWorld().FrameCount()));
        if (hook == "Off") Object().SetActive(false);
    }
};

TEST_F(EngineTest, ClipEventsCallTheObjectsHooksByNameOnGameTime)
{
    GameObject& o = Root("Notice");
    auto& probe = o.AddComponent<HookProbe>();
    auto& animation = o.AddComponent<Animation>();
    // Keeps the clip from starting before Play, from which the frame numbers below are counted.
    animation.playAutomatically = false;
    animation.AddClip("Show", 0.5f);
    animation.AddEvent("Show", 0.0f, "Start");
    // Times off the frame grid, so float steps never decide the frame.
    animation.AddEvent("Show", 0.26f, "Middle");
    animation.AddEvent("Show", 0.49f, "End");
    animation.AddClip("Spin", 0.5f, true);
    animation.AddEvent("Spin", 0.26f, "Lap");
    // An event for a clip that was never added is refused, not stored for later.
    EXPECT_FALSE(animation.AddEvent("Nothing", 0.1f, "Lost"));

    animation.Play("Show");
    Frames(10);
    world.SetTimeScale(0.0f);
    Frames(60);  // frozen: the middle waits
    world.SetTimeScale(1.0f);
    Frames(60);
    // The event at 0.26 s is due at 0.26 * 60 = 15.6, in the 16th running frame: 10 before the
    // freeze, 60 frozen, 6 after it make 76. The end, at 29.4, falls in the 30th and so in frame
    // 90.
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"Start@1", "Middle@76", "End@90"}));

    probe.heard.clear();
    animation.Play("Spin");
    Frames(60);
    // Started at frame 130, the looping clip calls its hook in its 16th frame, 146, and again one
    // length of 30 frames later.
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"Lap@146", "Lap@176"}));

    // A hook that switches the object off ends the clip's events for that frame.
    probe.heard.clear();
    // Shares its time with "Middle" but was added later, so it is called second. "End" at 0.49 s
    // never comes, since the object is inactive by then.
    animation.AddEvent("Show", 0.26f, "Off");
    animation.Play("Show");
    Frames(60);
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"Start@191", "Middle@206", "Off@206"}));
}

// Switches other objects in its per-frame step, once.
class Switcher : public Component {
public:
    GameObject* off = nullptr;
    GameObject* on = nullptr;
    bool done = false;
    void Update() override
    {
        // Once only, so that further frames leave the objects as they are and the later counts
        // stay clear.
        if (done) return;
        done = true;
        if (off) off->SetActive(false);
        if (on) on->SetActive(true);
    }
};

TEST_F(EngineTest, ActivationChangedInsideAPerFrameStepTakesEffectAtOnceAndTheWalkGoesOn)
{
    auto& switcher = Root("Switcher").AddComponent<Switcher>();
    GameObject& later = Root("Later");
    auto& laterProbe = later.AddComponent<Probe>(&log, "later ");
    GameObject& woken = Root("Woken", false);
    auto& wokenProbe = woken.AddComponent<Probe>(&log, "woken ");
    auto& last = Root("Last").AddComponent<Probe>(&log, "last ");
    switcher.off = &later;
    switcher.on = &woken;
    // Already marked as done, the switcher leaves the first frame alone; it is armed again below
    // when the start-up notes are cleared.
    switcher.done = true;  // a first frame in which everything has started
    Frames(1);
    log.clear();
    laterProbe.updates = 0;
    last.updates = 0;
    switcher.done = false;

    Frames(1);
    // Disable, awake and enable happen inside SetActive, in the middle of the frame. The woken
    // object's Start is not among them: it comes in the next frame, together with its first
    // Update.
    EXPECT_EQ(log, (std::vector<std::string>{"later disable", "woken awake", "woken enable"}));
    EXPECT_EQ(laterProbe.updates, 0) << "switched off before its turn: no step this frame";
    EXPECT_EQ(last.updates, 1) << "the walk goes on past the change";
    Frames(1);
    EXPECT_EQ(log.back(), "woken start");
    EXPECT_EQ(wokenProbe.updates, 1);
}

TEST_F(EngineTest, AnObjectKeptAcrossScenesSurvivesLoadsWithItsComponentsLive)
{
    world.RegisterScene(0, [](World& w) { w.CreateRoot("Menu"); });
    world.RegisterScene(1, [](World& w) { w.CreateRoot("Level"); });
    world.LoadSceneNow(0);
    GameObject& kept = Root("Loader");
    auto& probe = kept.AddComponent<Probe>(&log);
    Ref<Probe> handle(&probe);
    world.KeepAcrossScenes(kept);
    // Goes there and back, so the object has to survive more than one load, and a load of a scene
    // seen before.
    for (int scene : {1, 0, 1}) {
        world.LoadScene(scene);
        Frames(1);
        ASSERT_TRUE(handle) << scene;
        EXPECT_NE(world.Find("Loader"), nullptr) << scene;
        EXPECT_EQ(world.Find(scene == 0 ? "Level" : "Menu"), nullptr) << scene;
    }
    // One update for each frame stepped: no load costs the kept component a turn.
    EXPECT_EQ(probe.updates, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable", "start"})) << "no second start-up";
}

TEST_F(EngineTest, StoppingASequenceByItsIdEndsThatOneOnly)
{
    auto& runner = Root("R").AddComponent<Runner>();
    std::vector<std::string> steps;
    // The captures live in this lambda object and not in the suspended sequence, so it is kept in
    // a named variable that is still there when the wait ends. A temporary lambda would leave the
    // second half with dangling references.
    auto wait = [&](const char* tag) -> Sequence {
        steps.push_back(std::string(tag) + " first");
        co_await Wait(0.1f);
        steps.push_back(std::string(tag) + " second");
    };
    const SequenceId a = runner.StartSequence(wait("a"));
    runner.StartSequence(wait("b"));
    runner.StopSequence(a);
    runner.StopSequence(a);  // again: nothing more to stop
    Frames(30);
    // Both had run up to their wait when "a" was stopped; its rest is dropped and "b" finishes as
    // if alone.
    EXPECT_EQ(steps, (std::vector<std::string>{"a first", "b first", "b second"}));
}

TEST(RandomTest, TheSameSeedReplaysTheSameNumbersAndRangesHold)
{
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(3, 7);
        EXPECT_EQ(x, b.Range(3, 7));
        EXPECT_GE(x, 3);
        // The upper end is left out, so 3 to 7 gives 3, 4, 5 or 6.
        EXPECT_LT(x, 7);
    }
    // An empty range gives its lower end.
    EXPECT_EQ(a.Range(5, 5), 5);
    const float n = PerlinNoise(1.3f, 2.7f);
    // The noise depends on its coordinates alone: asking twice gives exactly the same value, with
    // no state moved on as in Random.
    EXPECT_EQ(n, PerlinNoise(1.3f, 2.7f));
    EXPECT_GE(n, 0.0f);
    EXPECT_LE(n, 1.0f);
}

}  // namespace
}  // namespace sl
