/*
 * Takes a new player through naming and two reward cards, then hands over to the reward menu.
 * `OnSubmit` stores the name and starts the first card; each claim unlocks a weapon and starts the
 * hiding sequence, which either brings up the second card or leaves the screen. Which card is
 * being claimed is read from the cards' visibility, so the sequences' show and hide steps also
 * drive the progress. A stored "Showed" skips all of this on entry.
 */
#include "menus/WelcomeMenu.h"

#include <array>

#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/InputActions.h"
#include "platform/Services.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "profile/ProfileKeys.h"

namespace sl {
namespace {

constexpr char kDefaultName[] = "USER01B6";

constexpr std::array<ButtonRoute<WelcomeMenu>, 3> kRoutes{{
    {"Submit", MenuScreen::How::AtOnce, &WelcomeMenu::OnSubmit},
    {"Cross", MenuScreen::How::AtOnce, &WelcomeMenu::OnCross},
    {"Claim", MenuScreen::How::AtOnce, &WelcomeMenu::ClaimReward},
}};

bool Shown(const GameObject* object) { return object && object->ActiveSelf(); }

void PlayClip(GameObject* object, const char* clip)
{
    if (auto* animation = object ? object->GetComponent<Animation>() : nullptr) animation->Play(clip);
}

}  // namespace

void WelcomeMenu::OnEnter()
{
    GetWorld().SetTimeScale(1.0f);
    if (ProfileString(Prefs(), keys::WelcomeMenu) == "Showed") HandOver(rewardMenu);
}

void WelcomeMenu::Update()
{
    if (!inputField) return;
    const InputActions* input = GetServices().input;
    // Chosen again on each update, so the prompt follows a player who switches between touch and
    // another input.
    inputField->placeholder = input && input->TouchLastUsed() ? kTapPrompt : kTypePrompt;
    if (!submitButton) return;
    const bool hasName = !inputField->Text().empty();
    if (submitButton->interactable != hasName) submitButton->interactable = hasName;
}

std::optional<MenuScreen::Route> WelcomeMenu::RouteFor(std::string_view buttonName)
{
    return MatchRoute<WelcomeMenu>(kRoutes, buttonName, *this);
}

void WelcomeMenu::OnSubmit()
{
    UpdateUserName();
    SetShown(userInput, false);
    SetShown(rewards, true);
    StartSequence(ShowWelcomeReward(rewardCards[0]));
}

void WelcomeMenu::OnCross() { OnSubmit(); }

void WelcomeMenu::UpdateUserName()
{
    const bool typed = inputField && !inputField->Text().empty();
    // An empty or missing field stores the default name. Cross gets here too, so closing the panel
    // still keeps a typed name.
    Prefs().SetString(keys::UserName, typed ? inputField->Text() : kDefaultName);
}

Sequence WelcomeMenu::ShowWelcomeReward(GameObject* reward)
{
    SetShown(reward, true);
    PlayClip(reward, "WelcomeReward1");
    // The claim button appears only once the card's clip has had its time.
    co_await Wait(kRewardClipTime);
    if (claimButton) claimButton->Object().SetActive(true);
}

Sequence WelcomeMenu::HideWelcomeReward(GameObject* reward)
{
    if (claimButton) claimButton->Object().SetActive(false);
    PlayClip(reward, "WelcomeReward2");
    co_await Wait(kRewardClipTime);
    SetShown(reward, false);
    // The card's name decides what follows: "Reward1" leads to the second card, and any other name
    // ends the screen.
    if (reward && reward->Name() == "Reward1") {
        StartSequence(ShowWelcomeReward(rewardCards[1]));
    } else {
        HandOver(rewardMenu);
    }
}

void WelcomeMenu::ClaimReward()
{
    PreferencesStore& prefs = Prefs();
    GameObject* first = rewardCards[0];
    GameObject* second = rewardCards[1];
    // The first card stays visible until its hiding clip has run, so the second branch cannot also
    // fire in this same call.
    if (Shown(first) && !Shown(second)) {
        StartSequence(HideWelcomeReward(first));
        prefs.SetString(WeaponKey(1), "Unlocked");
    }
    if (!Shown(first) && Shown(second)) {
        StartSequence(HideWelcomeReward(second));
        prefs.SetString(WeaponKey(3), "Unlocked");
        // Written only with the second claim, so a player who quits after the first card goes
        // through the welcome again on the next start.
        if (ProfileString(prefs, keys::WelcomeMenu) == "NotShowed") prefs.SetString(keys::WelcomeMenu, "Showed");
    }
}

}  // namespace sl
