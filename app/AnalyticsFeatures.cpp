/*
 * Gives the world an analytics log whose file lies in the data folder, and lists its events in the
 * dump.
 */
#include "app/Features.h"
#include "app/Game.h"
#include "services/AnalyticsLog.h"

namespace sl {

void AddAnalyticsFeatures(Game& game)
{
    auto& analytics =
        game.Keep(std::make_unique<AnalyticsLog>(game.GetOptions().dataDir + "/" + AnalyticsLog::kFileName));
    game.GetWorld().GetServices().analytics = &analytics;
    game.Dump().AddSection("analytics", [&analytics] { return nlohmann::json(analytics.Events()); });
}

}  // namespace sl
