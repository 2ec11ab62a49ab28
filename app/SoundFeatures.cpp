#include <nlohmann/json.hpp>

#include "app/Features.h"
#include "app/Game.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sl {

namespace {

// path -> what every source that has sounded played: its count, whether it still plays,
// and the last clip heard (its latest one-shot, else its own clip).
nlohmann::json SoundsSection(const World& world)
{
    nlohmann::json out = nlohmann::json::object();
    world.ForEachActive([&out](GameObject& o) {
        for (auto& c : o.Components()) {
            const auto* source = dynamic_cast<const SoundSource*>(c.get());
            if (!source || source->PlayCount() == 0) continue;
            const SoundClipPtr& last = source->LastOneShot() ? source->LastOneShot() : source->clip;
            out[o.Path()] = {{"plays", source->PlayCount()},
                             {"playing", source->IsPlaying()},
                             {"last", last ? last->path : std::string()}};
        }
    });
    return out;
}

}  // namespace

void AddSoundFeatures(Game& game)
{
    World& world = game.GetWorld();
    game.Dump().AddSection("sounds", [&world] { return SoundsSection(world); });
}

}  // namespace sl
