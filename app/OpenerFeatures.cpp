#include "app/Features.h"
#include "app/Game.h"
#include "services/DesktopUrlOpener.h"

namespace sl {

void AddOpenerFeatures(Game& game)
{
    World& world = game.GetWorld();
    // Windowed, the desktop's browser opens the page; headless the address is only recorded.
    DesktopUrlOpener::Spawn spawn =
        game.GetOptions().headless ? DesktopUrlOpener::Spawn{} : DesktopUrlOpener::PosixSpawn();
    auto& opener = game.Keep(std::make_unique<DesktopUrlOpener>(game.Settings().storeAddress, std::move(spawn)));
    world.AddFramePoller([&opener] { opener.Reap(); });
    world.GetServices().urlOpener = &opener;
    game.Dump().AddSection("opened", [&opener] { return nlohmann::json(opener.Opened()); });
}

}  // namespace sl
