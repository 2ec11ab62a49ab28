#include "player/PauseMenu.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace sl {

void PauseMenu::OnButtonClick(GameObject& button)
{
    const std::string_view name = button.Name();
    if (name == "Pause") {
        Pause();
    } else if (name == "Resume") {
        GetWorld().SetTimeScale(1.0f);
        if (pausePanel) pausePanel->SetActive(false);
    } else if (name == "Restart") {
        Leave(GetWorld().SceneIndex());
    } else if (name == "Home") {
        Leave(menuScene);
    }
}

void PauseMenu::Pause()
{
    GetWorld().SetTimeScale(0.0f);
    if (pausePanel) pausePanel->SetActive(true);
    GetWorld().Trace("screen PausePanel");
}

void PauseMenu::Leave(int sceneIndex)
{
    GetWorld().SetTimeScale(1.0f);
    GetWorld().LoadScene(sceneIndex);
}

void PauseMenu::OnApplicationPause(bool paused)
{
    if (paused && pausePanel && !pausePanel->ActiveSelf()) Pause();
}

}  // namespace sl
