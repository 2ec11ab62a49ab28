/*
 * Shows the daily reward cards, moves the day on and pays out claims. Entry sets up a first-time
 * profile, draws the current offer, advances the day if the date has changed and then scrolls the
 * strip. The profile holds the state, and methods reload it instead of passing it around, so a
 * change must be saved before the next method draws from it. Claiming works from the highlighted
 * card on screen, which EnableDailyReward sets.
 */
#include "menus/RewardsMenu.h"

#include "menus/_MainMenu.h"
#include "platform/GameObject.h"
#include "platform/LocalClock.h"
#include "platform/Services.h"
#include "platform/Widgets.h"
#include "profile/ProfileKeys.h"

namespace sl {
namespace {

constexpr char kReceived[] = "Received";
constexpr char kNotReceived[] = "NotReceived";

constexpr std::array<ButtonRoute<RewardsMenu>, 2> kRoutes{{
    {"Back", MenuScreen::How::AtOnce, &RewardsMenu::OnBack},
    {"Claim", MenuScreen::How::AtOnce, &RewardsMenu::OnClaimButton},
}};

void SetInteractable(Button* button, bool interactable)
{
    if (button) button->interactable = interactable;
}

}  // namespace

void RewardsMenu::Awake()
{
    if (rewardContainer) stripStart_ = rewardContainer->transform.anchoredPosition;
}

void RewardsMenu::OnEnter()
{
    PreferencesStore& prefs = Prefs();
    // Coming from the main menu, "Back" is enabled at once. On any other entry the screen hands
    // over straight away if its profile value is already "Showed".
    if (SessionOf(*this).mainMenu.mainMenuToRewardsMenu) {
        SetInteractable(back, true);
    } else if (ProfileString(prefs, keys::RewardsMenu) == "Showed") {
        HandOver(mainMenu);  // and the bookkeeping below runs all the same
    }
    // Without a clock there is no date to stamp, so the first day is not started.
    if (GetServices().clock) {
        DailyRewardState state = LoadState();
        if (state.date == 0 && state.day == 0) {
            state.date = GetCurrentDate();
            // Today's stamp goes in with day 1, so the day check below sees no later date and does
            // not raise it to 2.
            state.day = 1;
            SaveDay(state);
        }
    }
    EnableDailyReward();
    CheckIfDayPassed();
    // The state is loaded afresh, because the day check may have advanced the day or cleared the
    // cycle.
    UpdateRewardPlacement(RewardPlacementOffset(LoadState()));
}

std::optional<MenuScreen::Route> RewardsMenu::RouteFor(std::string_view buttonName)
{
    return MatchRoute<RewardsMenu>(kRoutes, buttonName, *this);
}

int RewardsMenu::GetCurrentDate() const
{
    const LocalClock* clock = GetServices().clock;
    return clock ? DateStamp(clock->Today()) : 0;
}

void RewardsMenu::EnableDailyReward()
{
    const DailyRewardState state = LoadState();
    // Marks received days up to the first one not received, which becomes the offer and ends the
    // loop. "Day" can exceed 7, hence the second bound. If every day so far is received, the claim
    // button ends up disabled.
    for (int day = 1; day <= state.day && day <= kRewardCycleDays; ++day) {
        if (!state.received[day - 1]) {
            SetCardImage(day, false);
            SetShown(Highlight(day), true);
            SetInteractable(claim, true);
            return;
        }
        SetShown(ReceivedMark(day), true);
        SetInteractable(claim, false);
    }
}

void RewardsMenu::CheckIfDayPassed()
{
    const LocalClock* clock = GetServices().clock;
    if (!clock) return;
    const DailyRewardState before = LoadState();
    const DailyRewardState after = sl::CheckIfDayPassed(before, clock->Today());
    if (after.date == before.date && after.day == before.day) return;
    // The received flags differ only when a completed cycle was cleared, so the stored values and
    // the marks on the cards are reset together.
    if (after.received != before.received) {
        PreferencesStore& prefs = Prefs();
        for (int day = 1; day <= kRewardCycleDays; ++day) {
            prefs.SetString(DayRewardKey(day), kNotReceived);
            SetShown(ReceivedMark(day), false);
        }
    }
    // Saved before redrawing, since EnableDailyReward reads the day from the profile.
    SaveDay(after);
    EnableDailyReward();
}

void RewardsMenu::UpdateRewardPlacement(int offset)
{
    if (!rewardContainer) return;
    rewardContainer->transform.anchoredPosition.x = stripStart_.x - static_cast<float>(offset * kRewardCardSpacing);
}

void RewardsMenu::OnClaimButton()
{
    // The click opens the way out even when the player did not come from the main menu.
    SetInteractable(back, true);
    OnClaim();
}

void RewardsMenu::OnClaim()
{
    PreferencesStore& prefs = Prefs();
    for (int day = 1; day <= kRewardCycleDays; ++day) {
        GameObject* highlight = Highlight(day);
        // The active highlight decides which day is paid. Switching it off below keeps a second
        // call from paying the same day again.
        if (!highlight || !highlight->ActiveSelf()) continue;
        prefs.SetString(DayRewardKey(day), kReceived);
        SetCardImage(day, true);
        highlight->SetActive(false);
        SetShown(ReceivedMark(day), true);
        // If a later day is also waiting, it is offered only when EnableDailyReward next runs, for
        // instance on the next entry.
        SetInteractable(claim, false);
        AddRewardsToUserAccount(day);
        // From now on, entries that do not come from the main menu skip this screen.
        if (ProfileString(prefs, keys::RewardsMenu) == "NotShowed") prefs.SetString(keys::RewardsMenu, "Showed");
    }
}

void RewardsMenu::OnBack() { HandOver(mainMenu); }

void RewardsMenu::AddRewardsToUserAccount(int rewardId)
{
    const DailyReward reward = RewardForDay(rewardId);
    PreferencesStore& prefs = Prefs();
    AddToProfileInt(prefs, keys::Gold, reward.gold);
    AddToProfileInt(prefs, keys::Grenade, reward.grenade);
    AddToProfileInt(prefs, keys::Adrenaline, reward.adrenaline);
}

DailyRewardState RewardsMenu::LoadState() const
{
    const PreferencesStore& prefs = Prefs();
    DailyRewardState state;
    state.date = ProfileInt(prefs, keys::Date);
    state.day = ProfileInt(prefs, keys::Day);
    for (int day = 1; day <= kRewardCycleDays; ++day)
        state.received[day - 1] = ProfileString(prefs, DayRewardKey(day)) == kReceived;
    return state;
}

void RewardsMenu::SaveDay(const DailyRewardState& state)
{
    Prefs().SetInt(keys::Date, state.date);
    Prefs().SetInt(keys::Day, state.day);
}

// Days count from 1 and the array from 0; callers must pass 1 to 7, as nothing is checked here.
GameObject* RewardsMenu::Highlight(int day) const { return highlights[static_cast<std::size_t>(day - 1)]; }

GameObject* RewardsMenu::ReceivedMark(int day) const { return receivedMarks[static_cast<std::size_t>(day - 1)]; }

void RewardsMenu::SetCardImage(int day, bool enabled)
{
    GameObject* card = rewards[day - 1];
    if (auto* image = card ? card->GetComponent<Image>() : nullptr) image->SetEnabled(enabled);
}

}  // namespace sl
