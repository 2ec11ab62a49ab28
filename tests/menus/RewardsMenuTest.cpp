/*
 * Runs the daily rewards screen in the menu scene and checks what it stores, which card it
 * highlights and where the strip stands. The state lives in the preferences, so a test writes
 * date, day and claims first, then calls Load, during which the start chain already passes through
 * this screen. A profile that has not yet claimed is held there until it does; later ones reach
 * the screen again from the main menu. The cases also share the fixture's clock and session, which
 * have to be reset between rounds.
 */
#include "menus/RewardsMenu.h"

#include "platform/Layout.h"
#include "tests/menus/MenuSceneFixture.h"

namespace sl::test {
namespace {

struct RewardsMenuTest : MenuSceneFixture {
    // With the welcome marked as shown, a new profile's start stops at the rewards instead of at
    // the name entry.
    void SetUp() override { prefs.SetString("WelcomeMenu", "Showed"); }
    RewardsMenu& Screen() { return *Panel("RewardsMenu").GetComponent<RewardsMenu>(); }
    // The highlighted card's day, 0 for none.
    int Offered()
    {
        int offered = 0;
        // A second highlighted card turns the result into -1, which matches no expected day, so
        // two offers at once make a check fail.
        for (int day = 1; day <= 7; ++day)
            if (Screen().rewards[day - 1]->Child(0)->ActiveSelf()) offered = offered ? -1 : day;
        return offered;
    }
    void Received(std::initializer_list<int> days)
    {
        for (int day : days) prefs.SetString(DayRewardKey(day), "Received");
    }
};

TEST_F(RewardsMenuTest, VeryFirstEntryStartsTheCycleAndWaitsForTheClaim)
{
    Load();
    ASSERT_EQ(ActiveScreen(), "RewardsMenu");
    EXPECT_EQ(prefs.GetInt("Date"), DateStamp(clock.today));
    EXPECT_EQ(prefs.GetInt("Day"), 1);
    EXPECT_EQ(Offered(), 1);
    // On the very first visit the player cannot leave before claiming. The claim unlocks the way
    // out, as the click on Back further down shows.
    EXPECT_FALSE(FindButton("Back")->interactable);
    ASSERT_TRUE(Click("Claim"));
    EXPECT_EQ(prefs.GetInt("Gold"), 10);
    EXPECT_EQ(prefs.GetInt("Grenade"), 2);
    // Written by the claim; this is what lets the later Load pass straight on to the main menu.
    EXPECT_EQ(prefs.GetString("RewardsMenu"), "Showed");
    EXPECT_FALSE(FindButton("Claim")->interactable);
    ASSERT_TRUE(Click("Back"));
    EXPECT_EQ(ActiveScreen(), "MainMenu");
    Load();
    EXPECT_EQ(ActiveScreen(), "MainMenu") << "from the next start on it passes on at once";
}

TEST_F(RewardsMenuTest, ARewardOnCountersNearTheTopHoldsThemThereInsteadOfWrapping)
{
    // Gold is 7 below the largest 32-bit value and day 1 pays 10, while the grenades are already
    // at that limit and get 2 more. Both have to stop at 2147483647, as a wrap would leave the
    // player with a negative amount.
    prefs.SetInt("Gold", 2147483640);
    prefs.SetInt("Grenade", 2147483647);
    Load();
    ASSERT_TRUE(Click("Claim"));
    EXPECT_EQ(prefs.GetInt("Gold"), 2147483647);
    EXPECT_EQ(prefs.GetInt("Grenade"), 2147483647);
}

TEST_F(RewardsMenuTest, DaysAdvanceByCalendarAndOfferTheFirstUnclaimedDay)
{
    struct Case {
        const char* what;
        LocalDate stored;
        int day;
        std::initializer_list<int> received;
        LocalDate today;
        int dayAfter;
        int offered;
    };
    // Each row gives the stored date, counter and claims, then today, the counter expected
    // afterwards and the day on offer. In "day 4 unclaimed" the counter goes from 4 to 5 while
    // card 4 stays on offer. In "same day" all days up to the counter are claimed, so the offer is
    // 0.
    const Case cases[] = {
        {"new year", {2025, 12, 31}, 1, {1}, {2026, 1, 1}, 2, 2},
        {"end of month", {2026, 2, 28}, 2, {1, 2}, {2026, 3, 1}, 3, 3},
        {"three skipped days", {2026, 3, 1}, 2, {1, 2}, {2026, 3, 4}, 3, 3},
        {"day 4 unclaimed", {2026, 3, 9}, 4, {1, 2, 3}, {2026, 3, 10}, 5, 4},
        {"after day 7", {2026, 3, 9}, 7, {1, 2, 3, 4, 5, 6, 7}, {2026, 3, 10}, 1, 1},
        {"day 7 unclaimed", {2026, 3, 9}, 7, {1, 2, 3, 4, 5, 6}, {2026, 3, 10}, 8, 7},
        {"same day", {2026, 3, 10}, 3, {1, 2, 3}, {2026, 3, 10}, 3, 0},
        {"clock set back", {2026, 3, 12}, 3, {1, 2}, {2026, 3, 10}, 3, 3},
    };
    for (const Case& c : cases) {
        // Emptying the preferences removes the claims of the previous row, but also the welcome
        // mark, so SetUp is called again to restore it.
        prefs.values.clear();
        SetUp();
        prefs.SetString("RewardsMenu", "Showed");
        prefs.SetInt("Date", DateStamp(c.stored));
        prefs.SetInt("Day", c.day);
        Received(c.received);
        clock.today = c.today;
        session.mainMenu.mainMenuToRewardsMenu = false;  // left set by the previous case's visit
        Load();
        // Checked before the screen is opened by hand: the start chain's pass through the rewards
        // has already advanced the counter.
        EXPECT_EQ(prefs.GetInt("Day"), c.dayAfter) << c.what;
        Open("Rewards");
        EXPECT_TRUE(FindButton("Back")->interactable) << c.what << ": opened from the main menu";
        EXPECT_EQ(Offered(), c.offered) << c.what;
        EXPECT_EQ(FindButton("Claim")->interactable, c.offered != 0) << c.what;
        const bool reset = c.dayAfter == 1;
        for (int day = 1; day <= 7; ++day) {
            const bool marked = Screen().rewards[day - 1]->Child(2)->ActiveSelf();
            const bool received = prefs.GetString(DayRewardKey(day)) == "Received";
            EXPECT_EQ(marked, received) << c.what << " day " << day;
            // The comparison above would also hold if old claims and their marks had both
            // survived, so after a restart the claims are checked to be gone as well.
            if (reset) {
                EXPECT_FALSE(received) << c.what << " day " << day;
            }
        }
    }
}

TEST_F(RewardsMenuTest, TheStripShowsTheOfferedCardFromItsStartingPlaceEachTime)
{
    prefs.SetString("RewardsMenu", "Showed");
    prefs.SetInt("Date", DateStamp({2026, 3, 9}));
    prefs.SetInt("Day", 3);
    // Day 3 is the first unclaimed day and the counter has reached it, so card 3 is on offer
    // whether or not the clock has moved on.
    Received({1, 2});
    Load();
    // The reference stays usable through both visits because the scene is not loaded again after
    // this point.
    GameObject& strip = *Screen().rewardContainer;
    // Two cards lie before card 3, so the strip moves left by 2 * 891 = 1782. The loop below
    // expects the same place on each visit, which fails if the shift is added to where the strip
    // already stands.
    EXPECT_EQ(strip.transform.anchoredPosition.x, -2 * 891.0f);
    for (int visit = 0; visit < 2; ++visit) {
        Open("Rewards");
        EXPECT_EQ(strip.transform.anchoredPosition.x, -2 * 891.0f) << visit;
        ASSERT_TRUE(Click("Back"));
    }
}

TEST_F(RewardsMenuTest, EveryCardIsDrawnBeforeAndAfterItsClaimWithItsAmountsBesideTheirIcons)
{
    Load();
    // A card shows its own picture, or, while on offer, the highlight that draws it whole.
    auto drawn = [&](int day) {
        GameObject& card = *Screen().rewards[day - 1];
        const Image* own = card.GetComponent<Image>();
        const Image* lit = card.Child(0)->GetComponent<Image>();
        // Either picture will do, but it has to be really visible: an enabled image without a
        // picture, or a picture on a hidden highlight, does not count.
        return (own->Enabled() && own->picture) || (card.Child(0)->ActiveSelf() && lit->picture);
    };
    for (int day = 1; day <= 7; ++day) EXPECT_TRUE(drawn(day)) << day;
    ASSERT_EQ(Offered(), 1);
    ASSERT_TRUE(Click("Claim"));
    // Claiming takes the highlight away from card 1, so its own picture has to take over or the
    // card would vanish.
    for (int day = 1; day <= 7; ++day) EXPECT_TRUE(drawn(day)) << day << " after the claim";

    for (int day = 1; day <= 7; ++day) {
        GameObject& amounts = *Screen().rewards[day - 1]->FindChild("Amounts");
        const DailyReward reward = RewardForDay(day);
        const std::pair<const char*, int> rows[] = {
            {"GoldAmount", reward.gold}, {"GrenadeAmount", reward.grenade}, {"AdrenalineAmount", reward.adrenaline}};
        for (auto [name, amount] : rows) {
            GameObject* row = amounts.FindChild(name);
            // Day 1 pays 10 gold and 2 grenades, so its adrenaline row must be absent, not present
            // with a 0. The check works in both directions, and the absent rows are then skipped.
            ASSERT_EQ(row != nullptr, amount > 0) << day << " " << name << ": nothing shows for none";
            if (!row) continue;
            EXPECT_EQ(row->GetComponent<Label>()->text, std::to_string(amount)) << day << " " << name;
            EXPECT_TRUE(row->FindChild("Icon")->GetComponent<Image>()->picture) << day << " " << name;
        }
    }
}

TEST_F(RewardsMenuTest, TheOfferedCardAndTheNextOnesFitTheScreenAndTheRestScroll)
{
    prefs.SetString("RewardsMenu", "Showed");
    const Vec2 screens[] = {{1920, 1080}, {1920, 1440}, {2520, 1080}};  // 16:9, 4:3, 21:9
    for (const int offered : {1, 4, 7}) {
        prefs.values.clear();
        SetUp();
        prefs.SetString("RewardsMenu", "Showed");
        // Storing today's date keeps the counter where it is set, so the day on offer is exactly
        // the one under test.
        prefs.SetInt("Date", DateStamp(clock.today));
        prefs.SetInt("Day", offered);
        for (int day = 1; day < offered; ++day) Received({day});
        session.mainMenu.mainMenuToRewardsMenu = false;  // left set by the previous case's visit
        Load();
        Open("Rewards");
        ASSERT_EQ(Offered(), offered);
        for (const Vec2 canvas : screens) {
            SCOPED_TRACE("day " + std::to_string(offered) + " on " + std::to_string(int(canvas.x)) + "x" +
                         std::to_string(int(canvas.y)));
            // The layout is worked out anew for each canvas size, so one loaded scene serves all
            // three screen shapes.
            const Rect view = LayoutOf(*world.Find("Viewport"), canvas)->rect;
            EXPECT_LE(view.max.x - view.min.x, canvas.x) << "the viewport is on the screen";
            // A card counts as whole only if all four of its edges lie within the viewport, so a
            // card cut off at a side or at the bottom fails.
            auto whole = [&](int day) {
                const Rect card = LayoutOf(*Screen().rewards[day - 1], canvas)->rect;
                return card.min.x >= view.min.x && card.max.x <= view.max.x && card.min.y >= view.min.y &&
                       card.max.y <= view.max.y;
            };
            // Up to three cards after the offered one have to fit: cards 1 to 4 for day 1, 4 to 7
            // for day 4, and card 7 alone for day 7, as the strip ends there.
            for (int day = offered; day <= std::min(7, offered + 3); ++day) EXPECT_TRUE(whole(day)) << day;
            if (offered == 1) {
                EXPECT_FALSE(whole(7)) << "the last days are scrolled to";
            }
        }
    }
}

}  // namespace
}  // namespace sl::test
