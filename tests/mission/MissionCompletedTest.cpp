/*
 * Checks the result screen from its opening until the player leaves it: the win or loss decision,
 * rate prompt, bonus card, tally, payout, sounds, analytics and the way back to the menu. A test
 * prepares the profile, calls Finish with the facts of an ended mission, then steps frames and
 * presses buttons by name. Several tests finish more than one mission in a row, relying on the
 * profile and session to carry over between them.
 */
#include "tests/mission/MissionCompletedFixture.h"

#include <set>

namespace sl::test {
namespace {

using MissionCompletedTest = ResultScreenTest;

// The rows add up to 300 + 40 + 25 + 0 + 64 = 429, and the payout is added to the gold already
// owned: 100 + 429 = 529.
TEST_F(MissionCompletedTest, WonMissionFillsEveryRowAndPaysTheTotal)
{
    prefs.SetInt(keys::Gold, 100);
    Finish({.missionId = 8, .soldiers = 3, .bombs = 1, .points = 0, .headshots = 2, .hitPoints = 64.0f});

    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(Title(), "MISSION COMPLETED");
    EXPECT_EQ(screen->kills->text, "3 × 100 = 300");
    EXPECT_EQ(screen->headshots->text, "2 × 20 = 40");
    EXPECT_EQ(screen->bombs->text, "1 × 25 = 25");
    EXPECT_EQ(screen->points->text, "0 × 25 = 0");
    EXPECT_EQ(screen->health->text, "64 × 1 = 64");
    EXPECT_EQ(screen->total->text, "429");
    EXPECT_EQ(prefs.GetInt(keys::Gold), 529);
    EXPECT_FALSE(FailureMarkShown());
}

TEST_F(MissionCompletedTest, TotalCountsUpByTensThenFiveThenOnesOneStepAFrame)
{
    // 300 + 40 + 7 = 347
    Finish({.missionId = 8, .soldiers = 3, .headshots = 2, .hitPoints = 7.0f});
    Label* total = screen->total;
    // Waits for the first step of the count-up without assuming when it starts; the limit of 600
    // frames keeps the wait finite.
    for (int i = 0; i < 600 && total->text == "0"; ++i) Frames(1);

    std::vector<int> steps;
    int shown = 0;
    // Exactly one frame runs per pass, so each difference is one step of the count. The loop ends
    // at the first frame that leaves the number unchanged.
    for (int now = std::stoi(total->text); now != shown; now = std::stoi(total->text)) {
        steps.push_back(now - shown);
        shown = now;
        Frames(1);
    }
    // 34 tens reach 340, the five makes 345 and two ones finish at 347. A ten or five is taken
    // only while it still fits in the remainder.
    std::vector<int> expected(34, 10);
    expected.insert(expected.end(), {5, 1, 1});
    EXPECT_EQ(steps, expected);

    // The gold is already paid when the count stops, but the buttons unlock only during the
    // following half second.
    EXPECT_EQ(prefs.GetInt(keys::Gold), 347);
    EXPECT_FALSE(Leavable());
    Seconds(0.5);
    EXPECT_TRUE(Leavable());
}

// Each case has a single reason to lose, with the other values good enough for a win, so a failure
// points at one rule.
struct LostCase {
    const char* what;
    int missionId;
    float hitPoints;
    const char* clock;
};

class MissionFailedTest : public ResultScreenTest, public ::testing::WithParamInterface<LostCase> {};

TEST_P(MissionFailedTest, EndsOnTheFailureBoardAndPaysNothing)
{
    const LostCase& c = GetParam();
    prefs.SetInt(keys::Gold, 50);
    // The lost mission is the highest unlocked one, so a wrongly counted win would show up as a
    // newly opened mission.
    prefs.SetInt(keys::UnlockedMissions, c.missionId);
    // Overrides the "Rated" from SetUp, so the path through the prompt is covered on a loss too.
    prefs.SetString(keys::RateUs, "NotRated");
    Finish({.missionId = c.missionId, .soldiers = 2, .headshots = 1, .hitPoints = c.hitPoints, .clock = c.clock});

    EXPECT_EQ(Title(), "MISSION FAILED");
    EXPECT_TRUE(FailureMarkShown());
    EXPECT_TRUE(Shown(screen->losePanel));
    Seconds(2.1);
    // The prompt comes first; its "Cross" goes on to the failure board.
    ASSERT_TRUE(Shown(screen->rateUsPanel));
    ASSERT_TRUE(Click("Cross"));

    // A loss has no count-up, so the buttons work as soon as the prompt is closed.
    EXPECT_TRUE(Leavable());
    EXPECT_TRUE(Shown(TallyBoard()));
    EXPECT_FALSE(Shown(screen->losePanel));
    for (Label* row : {screen->kills, screen->headshots, screen->bombs, screen->points, screen->health, screen->total})
        EXPECT_FALSE(Shown(&row->Object()));
    // Runs on for a while to catch a payout, unlock or rank change that would arrive late.
    Seconds(3);
    EXPECT_EQ(prefs.GetInt(keys::Gold), 50);
    EXPECT_EQ(prefs.GetInt(keys::UnlockedMissions), c.missionId);
    EXPECT_EQ(prefs.GetInt(keys::UserRank), 0);
    EXPECT_EQ(prefs.GetString(keys::RateUs), "NotRated");
}

INSTANTIATE_TEST_SUITE_P(Endings, MissionFailedTest,
                         ::testing::Values(LostCase{"HitPointsOfExactlyOne", 2, 1.0f, "2:10"},
                                           LostCase{"ClockAtZero", 2, 90.0f, "0:00"},
                                           LostCase{"MissionOutsideTheCampaign", 61, 90.0f, "2:10"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(MissionCompletedTest, OnlyAWinOfTheHighestUnlockedMissionUnlocksTheNext)
{
    struct Case {
        int unlocked;
        int expected;
    };
    // Winning mission 8 while 8 is the highest opens 9. With 12 already open the same win is a
    // replay and leaves the number alone.
    for (const Case c : {Case{8, 9}, Case{12, 12}}) {
        prefs.SetInt(keys::UnlockedMissions, c.unlocked);
        prefs.SetInt(keys::Gold, 0);
        Finish({.missionId = 8, .soldiers = 2, .hitPoints = 10.0f});
        // Checked before the count-up is run, so the unlock has to be stored as soon as the screen
        // opens.
        EXPECT_EQ(prefs.GetInt(keys::UnlockedMissions), c.expected);
        ASSERT_TRUE(RunToEnd());
        // Two soldiers and ten hit points give 2 × 100 + 10 = 210, whether or not the win unlocked
        // anything.
        EXPECT_EQ(prefs.GetInt(keys::Gold), 210) << "a replay pays the full tally";
    }
}

TEST_F(MissionCompletedTest, RatePromptComesOnEveryOtherMissionUntilRated)
{
    prefs.SetString(keys::RateUs, "NotRated");
    // Missions 1..7 since start; "RateUs" is answered on the 5th.
    const std::vector<bool> offered{true, false, true, false, true, false, false};
    for (std::size_t i = 0; i < offered.size(); ++i) {
        Finish({.missionId = 8, .soldiers = 1, .hitPoints = 50.0f});
        Seconds(2.1);
        ASSERT_EQ(Shown(screen->rateUsPanel), offered[i]) << "mission " << i + 1;
        if (!offered[i]) continue;
        EXPECT_TRUE(Shown(screen->winPanel)) << "the banner stays until the player answers";
        // Index 4 is the 5th mission; before it the prompt is only dismissed, which must neither
        // open an address nor change the stored answer.
        ASSERT_TRUE(Click(i == 4 ? "RateUs" : "Cross"));
        EXPECT_EQ(opener.opened.size(), i < 4 ? 0u : 1u);
        EXPECT_FALSE(Shown(screen->rateUsPanel));
        EXPECT_FALSE(Shown(screen->winPanel));
        EXPECT_EQ(prefs.GetString(keys::RateUs), i == 4 ? "Rated" : "NotRated");
        EXPECT_TRUE(RunToEnd()) << "the win goes on as without the prompt";
    }
    ASSERT_EQ(opener.opened.size(), 1u);
    // The address joins the store address and package id from SetUp around the path of the details
    // page.
    EXPECT_EQ(opener.opened[0], "https://store.example/store/apps/details?id=com.example.strikeline");
}

TEST_F(MissionCompletedTest, RatingWithoutABrowserIsNotCountedAndThePromptComesBack)
{
    prefs.SetString(keys::RateUs, "NotRated");
    // The opener still records the address but reports failure to the callback, and the stored
    // answer must then stay "NotRated".
    opener.opens = false;
    Finish({.missionId = 8, .soldiers = 1, .hitPoints = 50.0f});
    Seconds(2.1);
    ASSERT_TRUE(Click("RateUs"));
    EXPECT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(prefs.GetString(keys::RateUs), "NotRated");
    EXPECT_TRUE(RunToEnd()) << "the win goes on as after \"Cross\"";
    // The failed attempt used the first turn, so the second mission is skipped and the third
    // offers the prompt again.
    for (const bool offered : {false, true}) {
        Finish({.missionId = 8, .soldiers = 1, .hitPoints = 50.0f});
        Seconds(2.1);
        EXPECT_EQ(Shown(screen->rateUsPanel), offered);
        if (offered) {
            ASSERT_TRUE(Click("Cross"));
        }
        EXPECT_TRUE(RunToEnd());
    }
}

TEST_F(MissionCompletedTest, EveryFinishedMissionIsReportedOnceWithItsNumber)
{
    // Fifty hit points make a win and one makes a loss; both send the same single event.
    for (const float hitPoints : {50.0f, 1.0f}) {
        analytics.sent.clear();
        Finish({.missionId = 8, .soldiers = 1, .hitPoints = hitPoints});
        ASSERT_TRUE(RunToEnd());
        ASSERT_EQ(analytics.sent.size(), 1u) << hitPoints;
        EXPECT_EQ(analytics.sent[0].name, "MissionCompleted");
        ASSERT_EQ(analytics.sent[0].values.size(), 1u);
        EXPECT_EQ(analytics.sent[0].values[0].name, "Mission");
        // The number is compared as a 64-bit integer, so the type it is sent with matters as well
        // as its value.
        EXPECT_EQ(analytics.sent[0].values[0].value, AnalyticsValue{std::int64_t{8}});
    }
}

// Ties a mission to the profile key its bonus raises, the amount added and the one picture the
// card must show.
struct BonusCase {
    int missionId;
    const char* key;
    int count;
    std::size_t picture;  // card child
};

class MissionBonusTest : public ResultScreenTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(MissionBonusTest, ClaimRaisesTheGadgetAndKeepsTheGrenadeSlotInStep)
{
    const BonusCase& c = GetParam();
    // Both gadgets start above zero, so the test can tell adding a bonus from overwriting the
    // count with it.
    prefs.SetInt(keys::Grenade, 3);
    prefs.SetInt(keys::Adrenaline, 1);
    prefs.SetInt(keys::UserRank, 15);  // no level-up in between
    Finish({.missionId = c.missionId, .soldiers = 1, .hitPoints = 50.0f});
    Seconds(2.1);

    ASSERT_TRUE(Shown(screen->bonusPanel));
    // Children 2 to 7 are the pictures, and just one of them may be visible. For mission 26, with
    // two grenades, that is child 3.
    for (std::size_t child = 2; child <= 7; ++child) EXPECT_EQ(Shown(Card()->Child(child)), child == c.picture);
    EXPECT_FALSE(Shown(TallyBoard()));
    const int before = prefs.GetInt(c.key);
    ASSERT_TRUE(Click("Claim"));

    EXPECT_FALSE(Shown(screen->bonusPanel));
    EXPECT_TRUE(Shown(TallyBoard()));
    // The HUD copies the grenade slot into "Grenade" every frame; the bonus must survive that.
    for (int frame = 0; frame < 3; ++frame, Frames(1)) {
        EXPECT_EQ(prefs.GetInt(c.key), before + c.count) << "frame " << frame;
        EXPECT_EQ(grenadeSlot->reserveAmmo, prefs.GetInt(keys::Grenade)) << "frame " << frame;
    }
    EXPECT_FALSE(Click("Claim")) << "claimed once";
}

INSTANTIATE_TEST_SUITE_P(Bonuses, MissionBonusTest,
                         ::testing::Values(BonusCase{26, keys::Grenade, 2, 3}, BonusCase{1, keys::Grenade, 1, 2},
                                           BonusCase{12, keys::Adrenaline, 2, 6},
                                           BonusCase{2, keys::Adrenaline, 1, 5}));

TEST_F(MissionCompletedTest, ContinueReturnsToTheMissionsMenuHomeToTheMainMenu)
{
    for (const bool viaContinue : {false, true}) {
        // The session survives the scene change, so the flag is cleared before each round and
        // cannot keep an earlier value.
        session.missionCompleted.returnFromMissionComplete = false;
        Finish({.missionId = 8, .soldiers = 1, .hitPoints = 50.0f});
        EXPECT_FALSE(Click("Continue")) << "not before the count-up ends";
        ASSERT_TRUE(RunToEnd());
        ASSERT_TRUE(Click(viaContinue ? "Continue" : "Home"));
        // The scene change requested by the button is expected to be done after one frame.
        Frames(1);
        EXPECT_EQ(world.SceneIndex(), 0);
        EXPECT_EQ(session.missionCompleted.returnFromMissionComplete, viaContinue);
    }
}

TEST_F(MissionCompletedTest, WinAndLossPlayTheirOwnSounds)
{
    struct Case {
        float hitPoints;
        int victory, completed, failed;
    };
    // One hit point is already a loss, so the second case must play the failure sound alone.
    for (const Case c : {Case{50.0f, 1, 1, 0}, Case{1.0f, 0, 0, 1}}) {
        Finish({.missionId = 8, .soldiers = 1, .hitPoints = c.hitPoints});
        ASSERT_TRUE(RunToEnd());
        EXPECT_EQ(Sound("_Victory")->PlayCount(), c.victory) << c.hitPoints;
        EXPECT_EQ(Sound("_Completed")->PlayCount(), c.completed) << c.hitPoints;
        EXPECT_EQ(Sound("_Failed")->PlayCount(), c.failed) << c.hitPoints;
        EXPECT_EQ(Sound("_LevelUp")->PlayCount(), 0) << c.hitPoints;
    }
}

TEST_F(MissionCompletedTest, VictoryAndCompletedClipsAreEachPickedFromTwo)
{
    std::set<std::string> played;
    // If the picks are even and independent, a given clip is missed twenty times in a row about
    // once in a million runs. The comparison is exact, so a clip outside these four fails as well.
    for (int i = 0; i < 20; ++i) {
        Finish({.missionId = 8, .soldiers = 1, .hitPoints = 50.0f});
        ASSERT_TRUE(RunToEnd());
        for (const char* source : {"_Victory", "_Completed"})
            if (const SoundClipPtr& clip = Sound(source)->LastOneShot()) played.insert(clip->path);
    }
    EXPECT_EQ(played, (std::set<std::string>{"Sounds/GamePlay/_Completed1", "Sounds/GamePlay/_Completed2",
                                             "Sounds/GamePlay/_Victory1", "Sounds/GamePlay/_Victory2"}));
}

TEST_F(MissionCompletedTest, ScreenOpensOnceEvenIfActivatedAgain)
{
    Finish({.missionId = 8, .soldiers = 1, .hitPoints = 50.0f});
    screen->Object().SetActive(false);
    screen->Object().SetActive(true);
    // The counter goes up once per opening, even though SetUp marks the game as rated, so a second
    // activation that ran the opening again would make it 2.
    EXPECT_EQ(session.missionCompleted.rateUsCounter, 1);
}

}  // namespace
}  // namespace sl::test
