/*
 * Stops and restarts the game clock through the time scale and keeps the panel in step with it.
 * Clicks are routed by the button object's name; other names do nothing.
 */
#include "player/PauseMenu.h"

#include "platform/GameObject.h"
#include "platform/TraceLog.h"
#include "platform/World.h"

namespace sl {

void PauseGame(World& world, GameObject* pausePanel)
{
    world.SetTimeScale(0.0f);
    if (pausePanel) pausePanel->SetActive(true);
    Trace(world.GetServices(), "screen PausePanel");
}

void ResumeGame(World& world, GameObject* pausePanel)
{
    world.SetTimeScale(1.0f);
    if (pausePanel) pausePanel->SetActive(false);
}

void PauseMenu::OnButtonClick(GameObject& button)
{
    const std::string_view name = button.Name();
    if (name == "Pause") {
        Pause();
    } else if (name == "Resume") {
        ResumeGame(GetWorld(), pausePanel);
    } else if (name == "Restart") {
        Leave(GetWorld().SceneIndex());
    } else if (name == "Home") {
        Leave(menuScene);
    }
}

void PauseMenu::Pause() { PauseGame(GetWorld(), pausePanel); }

void PauseMenu::Leave(int sceneIndex)
{
    // The pause left the scale at 0, so it is set back before the next scene loads.
    GetWorld().SetTimeScale(1.0f);
    GetWorld().LoadScene(sceneIndex);
}

void PauseMenu::OnApplicationPause(bool paused)
{
    // A panel already up means the pause is in force, so it is not repeated.
    if (paused && pausePanel && !pausePanel->ActiveSelf()) Pause();
}

}  // namespace sl
