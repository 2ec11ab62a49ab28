/*
 * Runs the end of a mission from the result banner to the way back to the menu. Activation decides
 * win or loss; after the banner, and the rate prompt if one is due, a loss goes straight to the
 * board while a win passes through the gadget bonus, the rank check and the tally. Control moves
 * through sequences that start their successor and through button clicks that resume where a panel
 * stopped it. Panels and labels are also the state: the banner shown picks the branch, and the row
 * texts hold the amounts that end up in the profile's gold.
 */
#include "mission/MissionCompleted.h"

#include <string_view>

#include "mission/MissionCompletedLinks.h"
#include "mission/MissionCatalogue.h"
#include "mission/RankLadder.h"
#include "mission/Tally.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/PreferencesStore.h"
#include "platform/Random.h"
#include "platform/TraceLog.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "profile/ProfileKeys.h"
#include "profile/Session.h"

namespace sl {

namespace {

constexpr float kBannerSeconds = 2.0f;
constexpr float kTotalRowPause = 0.5f;
constexpr std::string_view kRated = "Rated";
// The prompt is offered only while the profile reads exactly this; kRated ends it.
constexpr std::string_view kNotRated = "NotRated";
constexpr std::string_view kUnlocked = "Unlocked";

// The bonus pictures: the card's children 2..4 picture grenades, 5..7 adrenaline shots.
constexpr std::size_t kFirstPictureChild = 2;
// Indexes into bonusPictures, which are the child numbers less 2: child 5, the first adrenaline
// picture, is index 3.
constexpr std::size_t kFirstGrenadePicture = 0;
constexpr std::size_t kFirstAdrenalinePicture = 3;
constexpr std::size_t kBonusPictures = 3;

void Show(GameObject* object, bool shown)
{
    if (object) object->SetActive(shown);
}

bool IsShown(const GameObject* object) { return object && object->ActiveSelf(); }

// The animation on a tally label's row object.
Animation* RowAnimation(const Label* label)
{
    GameObject* row = label ? label->Object().Parent() : nullptr;
    return row ? row->GetComponent<Animation>() : nullptr;
}

void PlayDefaultAnimation(GameObject* object)
{
    if (!object) return;
    if (auto* animation = object->GetComponent<Animation>()) animation->Play(animation->defaultClip);
}

}  // namespace

// ---- opening ----------------------------------------------------------------

void MissionCompleted::OnEnable()
{
    // The manager activates the screen once; a second activation must not pay twice.
    if (opened_) return;
    opened_ = true;
    Trace(GetServices(), "screen " + Object().Name());

    const int missionId = MissionIdOf();
    // Worked out from the hit points and the clock, not passed in by the manager: a player who
    // finishes the last objective with 1 hit point or with the clock at "0:00" still loses.
    const bool won = IsMissionWon(missionId, links::PlayerHitPoints(missionManager), links::ClockText(missionManager));
    if (title) title->text = won ? "MISSION COMPLETED" : "MISSION FAILED";
    if (won) {
        ShowPanel(winPanel);
        PlayRandomClip("_Victory", "Sounds/GamePlay/_Victory");
        const int unlocked = ProfileInt(Prefs(), keys::UnlockedMissions);
        Prefs().SetInt(keys::UnlockedMissions, UnlockedMissionsAfterWin(missionId, unlocked));
    } else {
        Show(failureMark, true);
        if (failureReason) failureReason->text = links::FailureReason(missionManager);
        ShowPanel(losePanel);
    }
    // The sequence waits out the banner before it reads rateUsCounter, so it sees the value set
    // just below.
    StartSequence(DisableWinLosePanel());

    int& rateUsCounter = SessionOf(*this).missionCompleted.rateUsCounter;
    rateUsCounter += 1;
    if (rateUsCounter == 3) rateUsCounter = 1;

    // Sent for losses as well as wins.
    links::SendMissionCompleted(GetWorld(), missionId);
}

std::string MissionCompleted::CompletionStatus(int missionId) const
{
    return std::string(sl::CompletionStatus(missionId));
}

// With the prompt up the sequence ends for good; the prompt's "Cross" or "RateUs" button then
// calls GoOnAfterBanner in its place.
Sequence MissionCompleted::DisableWinLosePanel()
{
    co_await Wait(kBannerSeconds);
    if (SessionOf(*this).missionCompleted.rateUsCounter == 1 && ProfileString(Prefs(), keys::RateUs) == kNotRated) {
        ShowPanel(rateUsPanel);
        co_return;
    }
    GoOnAfterBanner();
}

// The banner still showing behind the prompt tells a win from a loss, so neither panel may be
// hidden earlier. Each branch hides its banner first, and a second call then finds nothing shown
// and does nothing.
void MissionCompleted::GoOnAfterBanner()
{
    if (IsShown(winPanel)) {
        Show(winPanel, false);
        MissionBonus(MissionIdOf());
    } else if (IsShown(losePanel)) {
        FailureBoard();
    }
}

// A loss pays no gold: the reward rows are hidden, no tally sequence starts, and the buttons are
// released at once.
void MissionCompleted::FailureBoard()
{
    Show(losePanel, false);
    ShowPanel(tallyBoard);
    PlaySource("_Failed");
    for (Label* label : {kills, headshots, bombs, points, health, total})
        if (label) Show(label->Object().Parent(), false);
    EnableLeaving();
}

// ---- bonus and level-up -------------------------------------------------------

void MissionCompleted::MissionBonus(int missionId)
{
    Label* text = bonusText;
    // Without a gadget the label keeps the text it already has, and it is that text, not the
    // catalogue row, that decides below whether the card opens.
    if (const GadgetBonus gadget = Bonus(missionId); text && gadget.kind != GadgetKind::None)
        text->text = BonusText(gadget);
    const std::string bonus = text ? text->text : std::string();
    if (const int picture = BonusPictureChild(bonus); picture >= static_cast<int>(kFirstPictureChild))
        Show(bonusPictures[static_cast<std::size_t>(picture) - kFirstPictureChild], true);

    if (!bonus.empty()) {
        ShowPanel(bonusPanel);
        return;
    }
    AfterBonus(missionId);
}

// Reads the bonus back from the card: the label gives the count and the picture shown gives the
// kind, so MissionBonus must have filled both. With no picture shown nothing is credited, yet the
// flow still goes on.
void MissionCompleted::ClaimBonus(GameObject& button)
{
    if (button.Parent()) Show(button.Parent()->Parent(), false);
    const int count = BonusCount(bonusText ? bonusText->text : "");
    if (AnyPictureShown(kFirstGrenadePicture)) {
        const int grenades = AddToProfileInt(Prefs(), keys::Grenade, count);
        // The HUD copies the grenade slot into "Grenade" every frame, so the slot must agree.
        links::SetGrenadeReserve(gameMenu, grenades);
    } else if (AnyPictureShown(kFirstAdrenalinePicture)) {
        AddToProfileInt(Prefs(), keys::Adrenaline, count);
    }
    AfterBonus(MissionIdOf());
}

// Both ways lead to the tally; after a level-up it is the "ContinueLU" button that starts it.
void MissionCompleted::AfterBonus(int missionId)
{
    if (LevelUp(missionId))
        StartSequence(ShowLevelUp());
    else
        TallyStart();
}

bool MissionCompleted::AnyPictureShown(std::size_t first) const
{
    for (std::size_t i = first; i < first + kBonusPictures; ++i)
        if (IsShown(bonusPictures[i])) return true;
    return false;
}

// Tests the panel along with the step, so without a panel the profile stays untouched. Otherwise
// rank and weapon are stored before the panel is shown and do not depend on its animation
// finishing.
GameObject* MissionCompleted::LevelUp(int missionId)
{
    const int rank = ProfileInt(Prefs(), keys::UserRank);
    const auto step = LevelUpDue(missionId, rank);
    if (!step || !levelUp) return nullptr;
    if (oldRank) oldRank->text = std::to_string(step->rankHeld);
    if (newRank) newRank->text = std::to_string(step->rankAfter);
    Prefs().SetInt(keys::UserRank, step->rankAfter);
    if (step->weaponGiven != 0) Prefs().SetString(WeaponKey(step->weaponGiven), std::string(kUnlocked));
    return levelUp;
}

// The waits add up to 1.9 seconds before the button that leads on to the tally appears.
Sequence MissionCompleted::ShowLevelUp()
{
    if (!levelUp) co_return;
    ShowPanel(levelUp);
    PlaySource("_LevelUp");
    co_await Wait(0.3f);
    PlayDefaultAnimation(levelUpBanner);
    co_await Wait(0.3f);
    if (oldRank) PlayDefaultAnimation(&oldRank->Object());
    co_await Wait(0.15f);
    if (newRank) PlayDefaultAnimation(&newRank->Object());
    co_await Wait(0.15f);
    PlayDefaultAnimation(levelUpBurst);
    co_await Wait(1.0f);
    Show(levelUpContinue, true);
}

// ---- tally ----------------------------------------------------------------------

void MissionCompleted::TallyStart()
{
    ShowPanel(tallyBoard);
    PlayRandomClip("_Completed", "Sounds/GamePlay/_Completed");
    // Must be set before the chain starts: BombsReward and PointsReward count under it later.
    activeMission = links::MissionContent(missionManager, MissionIdOf());
    const int soldiers = links::SoldierCount(activeMission);
    StartSequence(KillsReward(soldiers, RowReward(RewardRow::Kills, soldiers)));
}

// First link of a chain: kills, headshots, bombs, points, health, total. Each link starts the next
// even when its own reward is 0, so an unpaid row is left alone without breaking the chain.
Sequence MissionCompleted::KillsReward(int count, int reward)
{
    if (reward > 0) {
        co_await Wait(0);
        FillRow(kills, RewardRow::Kills, count, reward);
    }
    const int headshotCount = SessionOf(*this).missionManager.headshotCounter;
    StartSequence(HeadshotsReward(headshotCount, RowReward(RewardRow::Headshots, headshotCount)));
}

Sequence MissionCompleted::HeadshotsReward(int count, int reward)
{
    if (reward > 0) {
        co_await Wait(0);
        FillRow(headshots, RewardRow::Headshots, count, reward);
    }
    const int bombCount = links::BombCount(activeMission);
    StartSequence(BombsReward(bombCount, RowReward(RewardRow::Bombs, bombCount)));
}

Sequence MissionCompleted::BombsReward(int count, int reward)
{
    if (reward > 0) {
        co_await Wait(0);
        FillRow(bombs, RewardRow::Bombs, count, reward);
    }
    const int pointCount = links::CapturePointCount(activeMission);
    StartSequence(PointsReward(pointCount, RowReward(RewardRow::Points, pointCount)));
}

Sequence MissionCompleted::PointsReward(int count, int reward)
{
    if (reward > 0) {
        co_await Wait(0);
        FillRow(points, RewardRow::Points, count, reward);
    }
    const int playerHealth = links::PlayerHealth(gameMenu);
    StartSequence(HealthReward(playerHealth, RowReward(RewardRow::Health, playerHealth)));
}

Sequence MissionCompleted::HealthReward(int count, int reward)
{
    if (reward > 0) {
        co_await Wait(0);
        FillRow(health, RewardRow::Health, count, reward);
    }
    // Adds up what the rows show rather than the rewards passed along, so the total matches the
    // board, including any number a row held before.
    int sum = 0;
    for (Label* row : {kills, headshots, bombs, points, health})
        if (row) sum += RowValue(row->text);
    StartSequence(TotalReward(sum));
}

// Counts up by restarting itself: each round moves one step from reward to the label, so their sum
// stays the same. With 40 shown and 60 left, a step of 10 gives 50 and 50. The step must stay
// within 1..reward, or the count would not end or would overpay.
Sequence MissionCompleted::TotalReward(int reward)
{
    if (!total) co_return;
    // Only the first round finds the row's animation disabled, so the pause is not repeated at
    // every step.
    if (Animation* animation = RowAnimation(total); animation && !animation->Enabled()) {
        animation->SetEnabled(true);
        animation->Play(animation->defaultClip);
        co_await Wait(kTotalRowPause);
    }
    if (reward >= 1) {
        co_await Wait(0);
        const int step = CountUpStep(reward);
        total->text = std::to_string(TotalValue(total->text) + step);
        StartSequence(TotalReward(reward - step));
        co_return;
    }
    // Reached once, when nothing is left to count. The gold is stored before the buttons are
    // released, so leaving through them cannot cut the tally short.
    AddToProfileInt(Prefs(), keys::Gold, TotalValue(total->text));
    co_await Wait(kTotalRowPause);
    EnableLeaving();
}

void MissionCompleted::FillRow(Label* label, RewardRow row, int count, int reward)
{
    // Adds to the number already in the row; the text written must stay readable by RowValue,
    // since HealthReward reads it back.
    if (label) label->text = RowText(row, count, RowValue(label->text) + reward);
}

// ---- buttons ------------------------------------------------------------------

void MissionCompleted::OnButtonClick(GameObject& button)
{
    const std::string& name = button.Name();
    if (name == "Claim") {
        ClaimBonus(button);
    } else if (name == "ContinueLU") {
        Show(levelUp, false);
        TallyStart();
    } else if (name == "Home") {
        LoadMenuScene();
    } else if (name == "Continue") {
        SessionOf(*this).missionCompleted.returnFromMissionComplete = true;
        LoadMenuScene();
        links::ShowInterstitial(GetWorld());
    } else if (name == "Cross") {
        Show(rateUsPanel, false);
        GoOnAfterBanner();
    } else if (name == "RateUs") {
        Show(rateUsPanel, false);
        // Rated only once the store page is up: a desktop without a browser asks again later.
        links::OpenOwnProductPage(GetWorld(), [prefs = &Prefs()](bool opened) {
            // Captures the preferences and not the screen, because the answer may come after the
            // level has been left.
            if (opened) prefs->SetString(keys::RateUs, std::string(kRated));
        });
        GoOnAfterBanner();
    }
}

void MissionCompleted::LoadMenuScene()
{
    // The menu scene comes directly before the level in the build order.
    GetWorld().LoadScene(GetWorld().SceneIndex() - 1);
}

void MissionCompleted::EnableLeaving()
{
    for (Button* button : {_home, _continue})
        if (button) button->interactable = true;
}

// ---- scene template -------------------------------------------------------------

int MissionCompleted::MissionIdOf() const { return ProfileInt(Prefs(), keys::MissionId); }

void MissionCompleted::ShowPanel(GameObject* panel)
{
    if (!panel) return;
    panel->SetActive(true);
    Trace(GetServices(), "screen " + panel->Name());
}

SoundSource* MissionCompleted::NamedSource(std::string_view objectName) const
{
    return GetWorld().FindComponent<SoundSource>(objectName);
}

void MissionCompleted::PlaySource(std::string_view objectName)
{
    if (SoundSource* source = NamedSource(objectName)) source->Play();
}

void MissionCompleted::PlayRandomClip(std::string_view objectName, std::string_view clipPath)
{
    const int digit = GetWorld().GetRandom().Range(1, 3);
    SoundSource* source = NamedSource(objectName);
    if (!source) return;
    source->PlayOneShot(GetWorld().GetResources().LoadSound(std::string(clipPath) + std::to_string(digit)));
}

}  // namespace sl
