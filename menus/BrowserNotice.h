#pragma once

#include "platform/Component.h"

namespace sl {

class GameObject;

// Says for a few seconds that a page could not be opened in the browser: a press on "Rate",
// "More" or a promoted game's picture must not just vanish when the desktop has no browser.
// It sits on an object that stays active and shows `notice` while the line is up.
class BrowserNotice : public Component {
public:
    static constexpr char kText[] = "Could not open the browser";
    static constexpr float kShownSeconds = 3.0f;  // real seconds: the pause panel stops game time

    GameObject* notice = nullptr;

    void Show();

protected:
    void Start() override;
    void Update() override;

private:
    float shownFor_ = 0.0f;
};

}  // namespace sl
