/*
 * Runs the life of a menu screen from panel enable to hand-over. Enabling consumes the session's
 * fade-in flag, starts the fade if it was set, then runs the screen's own entry work. A click is
 * resolved to a route that acts either at once or when the fade-out sequence has finished its
 * wait.
 */
#include "menus/MenuScreen.h"

#include <charconv>

#include "ads/_AdsManager.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/TraceLog.h"

namespace sl {

void MenuScreen::OnEnable()
{
    Trace(GetServices(), "screen " + Object().Name());
    // The flag is cleared as it is read, so one hand-over gives one fade-in.
    if (bool* fadeIn = FadeInFlag(); fadeIn && *fadeIn) {
        *fadeIn = false;
        StartSequence(FadeIn(0.0f));
    }
    OnEnter();
}

void MenuScreen::OnDisable() { OnLeave(); }

void MenuScreen::OnButtonClick(GameObject& button)
{
    const std::string& name = button.Name();
    std::optional<Route> route = RouteFor(name);
    if (!route) return;
    if (route->how == How::AtOnce) {
        route->act();
        return;
    }
    // The sequence takes its own copy of the name, because it outlives this click.
    StartSequence(FadeOut(kFadeOutWait, name));
    if (route->how == How::FadeAndInterstitial) _AdsManager::ShowInterstitial(GetWorld());
}

Sequence MenuScreen::FadeIn(float waitTime)
{
    co_await Wait(waitTime);
    PlayOnRoot("FadeIn");
    co_await AfterFadeIn();
}

Sequence MenuScreen::FadeOut(float waitTime, std::string buttonId)
{
    BeforeFadeOut();
    PlayOnRoot("FadeOut");
    co_await Wait(waitTime);
    AfterFadeOutWait();
    // Looked up again: the hand-over acts on the screen as it is when the fade ends.
    if (std::optional<Route> route = RouteFor(buttonId)) route->act();
}

void MenuScreen::HandOver(GameObject* target, bool* targetFadeIn)
{
    // Must precede activation: the target reads its flag while it is being enabled.
    if (targetFadeIn) *targetFadeIn = true;
    Object().SetActive(false);
    if (target) target->SetActive(true);
}

void MenuScreen::PlayOnRoot(const std::string& clip)
{
    if (auto* animation = Object().GetComponent<Animation>()) animation->Play(clip);
}

void MenuScreen::SetShown(GameObject* object, bool shown)
{
    if (object) object->SetActive(shown);
}

void MenuScreen::PlayDefaultClipOf(GameObject* element)
{
    if (!element) return;
    if (auto* animation = element->GetComponent<Animation>()) animation->Play(animation->defaultClip);
}

std::optional<int> NumberAfterPrefix(std::string_view name, std::string_view prefix, int first, int last)
{
    if (!name.starts_with(prefix)) return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    // Rejects "Level07" and "Level-7"; from_chars alone would accept both.
    if (digits.empty() || digits.front() < '1' || digits.front() > '9') return std::nullopt;
    int number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The number must fit an int and use up the whole name, so "Level7x" fails.
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    if (number < first || number > last) return std::nullopt;
    return number;
}

}  // namespace sl
