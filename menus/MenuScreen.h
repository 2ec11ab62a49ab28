#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Sequence.h"

namespace sl {

class GameObject;

// The pattern every screen of the menu scene follows. A screen is a panel with this component
// on its root, shown by enabling the panel. It hands over to another screen itself (entry values
// first, then off, then the target on), owns its fade sequences, and dispatches every button
// click on the button's exact object name.
class MenuScreen : public Component {
public:
    static constexpr float kFadeOutWait = 0.1f;

    // Bound to every button of the screen.
    void OnButtonClick(GameObject& button);
    // Whether a button of exactly this name does anything on this screen.
    bool Handles(std::string_view buttonName) { return RouteFor(buttonName).has_value(); }

    // Build the fade sequences; the caller starts them.
    Sequence FadeIn(float waitTime);
    Sequence FadeOut(float waitTime, std::string buttonId);

    enum class How {
        AtOnce,               // acts in the click
        Fade,                 // fade-out first, acts when it ends
        FadeAndInterstitial,  // as Fade, and asks for an interstitial right after starting it
    };
    struct Route {
        How how = How::AtOnce;
        std::function<void()> act;
    };

protected:
    // This screen's `isFadeIn` in the session; nullptr for screens shown without a fade.
    virtual bool* FadeInFlag() { return nullptr; }
    // The screen's own entry work, after the fade-in has been started.
    virtual void OnEnter() {}
    virtual void OnLeave() {}
    // What the button of exactly this name does; nothing for a name the screen does not handle.
    virtual std::optional<Route> RouteFor(std::string_view buttonName) = 0;

    // Screen-specific steps of the fades.
    virtual Sequence AfterFadeIn() { co_return; }
    virtual void BeforeFadeOut() {}
    virtual void AfterFadeOutWait() {}

    // Sets the target's fade flag (when given), disables this panel and enables the target,
    // whose entry work runs at once.
    void HandOver(GameObject* target, bool* targetFadeIn = nullptr);
    void PlayOnRoot(const std::string& clip);
    // Shows or hides `object`, when there is one.
    static void SetShown(GameObject* object, bool shown);
    // Plays the default clip of `element`, when there is one.
    static void PlayDefaultClipOf(GameObject* element);

    void OnEnable() final;
    void OnDisable() final;
};

// A button of a screen's dispatch table: an exact name, or a prefix followed by a number in
// [first, last] written as the game writes it ("Level7", never "Level07").
template <class Screen>
struct ButtonRoute {
    std::string_view name;
    MenuScreen::How how = MenuScreen::How::AtOnce;
    void (Screen::*action)() = nullptr;
    void (Screen::*numbered)(int) = nullptr;
    int first = 0;
    int last = 0;
};

// The number after `prefix` in `name`, when it is written in plain decimal with no sign and
// no leading zero and lies in [first, last].
std::optional<int> NumberAfterPrefix(std::string_view name, std::string_view prefix, int first, int last);

// The route of the first row of `table` that `name` matches.
template <class Screen>
std::optional<MenuScreen::Route> MatchRoute(std::span<const ButtonRoute<Screen>> table, std::string_view name,
                                            Screen& screen)
{
    for (const auto& row : table) {
        if (row.action && row.name == name)
            return MenuScreen::Route{row.how, [&screen, a = row.action] { (screen.*a)(); }};
        if (!row.numbered) continue;
        if (auto n = NumberAfterPrefix(name, row.name, row.first, row.last))
            return MenuScreen::Route{row.how, [&screen, a = row.numbered, v = *n] { (screen.*a)(v); }};
    }
    return std::nullopt;
}

}  // namespace sl
