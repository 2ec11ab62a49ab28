#include "app/Features.h"
#include "app/Game.h"
#include "services/DesktopUrlOpener.h"

namespace sl {

void AddOpenerFeatures(Game& game)
{
    World& world = game.GetWorld();
    // This build only runs headless: addresses are recorded, not opened.
    auto& opener = game.Keep(std::make_unique<DesktopUrlOpener>(game.Settings().storeAddress));
    world.AddFramePoller([&opener] { opener.Reap(); });
    world.GetServices().urlOpener = &opener;
    game.Dump().AddSection("opened", [&opener] { return nlohmann::json(opener.Opened()); });
}

}  // namespace sl
