#include "mission/GameMenu.h"

#include <charconv>

#include "mission/MissionCatalogue.h"
#include "mission/MissionClock.h"
#include "platform/GameObject.h"
#include "platform/ShooterKit.h"
#include "platform/Widgets.h"
#include "profile/ProfileKeys.h"

namespace sl {

int KillCount(std::string_view killLabel)
{
    const std::string_view first = killLabel.substr(0, killLabel.find(' '));
    int count = 0;
    const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), count);
    return error == std::errc{} && end == first.data() + first.size() ? count : 0;
}

std::string KillLabelText(int killsDid, int killsTarget)
{
    return std::to_string(killsDid) + " / " + std::to_string(killsTarget);
}

void GameMenu::OnEnable()
{
    // The level starts once; coming back from a disable must not restart the clock.
    if (isSetUp_) return;
    isSetUp_ = true;
    SetUp();
}

void GameMenu::SetUp()
{
    MissionTime(ProfileInt(Prefs(), keys::MissionId));
    killsTarget = ActiveSoldiers();
    killsDid = kills ? KillCount(kills->text) : 0;
    if (kills) kills->text = KillLabelText(killsDid, killsTarget);
}

GameObject* GameMenu::MissionContent(int missionId) const
{
    return missions && missionId >= 1 ? missions->Child(static_cast<std::size_t>(missionId - 1)) : nullptr;
}

int GameMenu::ActiveSoldiers() const
{
    GameObject* content = MissionContent(ProfileInt(Prefs(), keys::MissionId));
    return content ? static_cast<int>(content->GetComponentsInChildren<EnemySoldier>().size()) : 0;
}

void GameMenu::MissionTime(int missionId)
{
    const GameObject* content = MissionContent(missionId);
    const int children = content ? static_cast<int>(content->ChildCount()) : 0;
    const ClockTime start = ClockStart(ClockStartMinutes(missionId, children));
    minutes = start.minutes;
    seconds = start.seconds;
    if (time) time->text = ClockText(start);
    CancelRepeating(clock_);
    clock_ = Repeat(1.0f, 1.0f, [this] { UpdateTime(); });
}

void GameMenu::UpdateTime()
{
    const ClockTime next = Tick({minutes, seconds});
    minutes = next.minutes;
    seconds = next.seconds;
    const std::string text = ClockText(next);
    if (time) time->text = text;
    if (IsClockOver(text)) CancelRepeating(clock_);
}

void GameMenu::UpdateKills()
{
    // Recounted at every kill: the dead stay on active objects, so the target holds.
    killsTarget = ActiveSoldiers();
    killsDid = (kills ? KillCount(kills->text) : killsDid) + 1;
    if (kills) kills->text = KillLabelText(killsDid, killsTarget);
}

void GameMenu::RemoveHudNavigation(GameObject& marker)
{
    marker.SetActive(false);
    GameObject* soldier = marker.Parent();
    if (GameObject* body = soldier ? soldier->Child(0) : nullptr) StartSequence(HideEnemy(2.5f, body));
}

Sequence GameMenu::HideEnemy(float waitTime, GameObject* enemy)
{
    co_await Wait(waitTime);
    enemy->SetActive(false);
}

}  // namespace sl
