#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/NativeAdService.h"

namespace sl {

class World;
struct GameSettings;

// The game's own native-ad network: no network at all. A load is answered
// 0.5 s (unscaled) later with a card for one of the promoted games, made from
// the shipped promotion pictures, or with a failure when told to fail. Cards
// take turns through the promoted games. A tap on a card's call to action
// opens that game's store page through the address opener.
class OfflineNativeAdService : public NativeAdService {
public:
    static constexpr double kLoadSeconds = 0.5;

    // `adsEnabled` false: every load fails.
    OfflineNativeAdService(World& world, const GameSettings& settings, bool adsEnabled = true);
    ~OfflineNativeAdService() override;

    std::shared_ptr<NativeAdLoader> CreateUnifiedLoader(const std::string& adUnitId) override;

    // What the network would do; scripts drive it. Ready: loads from now on bring a card.
    void SetFilling(bool fills) { fills_ = fills; }
    // Answers the loads that have come due; called at frame start.
    void Poll();
    int Requests() const { return requests_; }

private:
    class Loader;
    class Card;
    struct Pending {
        std::shared_ptr<Loader> loader;
        double at = 0.0;
        bool fills = true;
    };

    void Queue(const std::shared_ptr<Loader>& loader);
    std::shared_ptr<NativeAd> NextCard();

    World& world_;
    const GameSettings& settings_;
    bool adsEnabled_;
    bool fills_ = true;
    int requests_ = 0;
    std::size_t nextGame_ = 0;
    std::vector<Pending> pending_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sl
