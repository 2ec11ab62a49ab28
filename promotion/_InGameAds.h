#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace sl {

class Image;

// Promotion pictures shipped with the game: a full-screen interstitial that
// shows the next of three pictures each time, and two native cards that
// rotate every 3 s. A tap opens the store page of the game the picture stands for.
class _InGameAds : public Component {
public:
    static constexpr int kPictureCount = 3;

    GameObject* interstitial = nullptr;
    Image* interstitialPicture = nullptr;  // inside `interstitial`, with the "PlayNow" button on it
    GameObject* native1 = nullptr;
    GameObject* native2 = nullptr;
    int native1Id = 1;
    int native2Id = 1;
    std::string packageId;

    // The promoted game (0-based, in the settings' order) a shipped picture stands for.
    static std::optional<std::size_t> PromotedGameOf(std::string_view pictureName);

    void EnableAds();
    void OnClick(GameObject& tapped);

protected:
    void OnEnable() override;

private:
    Sequence SwitchNative();
    void SetPackageId(GameObject& object);
    void OpenStorePage();
    void ShowNextNative(GameObject* card, int& id);
};

}  // namespace sl
