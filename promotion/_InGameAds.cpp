/*
 * Drives the promotion pictures shipped as resources, without the download cache. Enabling shows
 * the interstitial, if there is one, and starts the endless native rotation. A tap arrives in
 * OnClick, which tells the buttons apart by object name; SetPackageId then maps the picture's name
 * to a game and stores its package in packageId, which OpenStorePage reads, so it has to run
 * first.
 */
#include "promotion/_InGameAds.h"

#include <array>
#include <string_view>

#include "platform/GameSettings.h"
#include "platform/Services.h"
#include "platform/StorePages.h"
#include "platform/UrlOpener.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "profile/Session.h"

namespace sl {

namespace {

constexpr std::string_view kInterstitialPath = "UI/GamesPromotion/Interstitials/Interstitial";
constexpr std::string_view kNativePath = "UI/GamesPromotion/Natives/Native";

struct PictureGame {
    std::string_view picture;
    std::size_t game;
};
// Keys are matched whole against the loaded picture's name, so renaming a picture means changing
// its row here. The numbers are positions in the settings' promotedPackages.
constexpr std::array<PictureGame, 8> kPictureGames{{
    {"Icon1", 0},
    {"Interstitial1", 0},
    {"Native1", 0},
    {"Icon2", 1},
    {"Interstitial2", 1},
    {"Native2", 1},
    {"Interstitial3", 2},
    {"Native3", 2},
}};

// Steps 0 to 1, 1 to 2, 2 to 3 and 3 back to 1. The session's number starts at 0, so the first
// interstitial is picture 1.
int NextOfThree(int id) { return (id == _InGameAds::kPictureCount ? 0 : id) + 1; }

}  // namespace

std::optional<std::size_t> _InGameAds::PromotedGameOf(std::string_view pictureName)
{
    for (const PictureGame& entry : kPictureGames)
        if (entry.picture == pictureName) return entry.game;
    return std::nullopt;
}

void _InGameAds::OnEnable()
{
    // Without an interstitial the shared number is not advanced here.
    if (interstitial) EnableAds();
    StartSequence(SwitchNative());
}

void _InGameAds::EnableAds()
{
    // The picture number is the session's: each scene's copy shows the next picture.
    int& interstitialId = SessionOf(*this).promotion.interstitialId;
    interstitialId = NextOfThree(interstitialId);
    if (Image* image = interstitialPicture)
        image->picture =
            GetWorld().GetResources().LoadPicture(std::string(kInterstitialPath) + std::to_string(interstitialId));
    // Activated last, when the new picture is already in place.
    if (interstitial) interstitial->SetActive(true);
}

Sequence _InGameAds::SwitchNative()
{
    while (true) {
        // The wait comes first, so the cards keep the pictures the scene gave them for the first
        // three seconds.
        co_await Wait(3.0f);
        ShowNextNative(native1, native1Id);
        ShowNextNative(native2, native2Id);
    }
}

void _InGameAds::ShowNextNative(GameObject* card, int& id)
{
    // A missing card leaves its number unchanged.
    if (!card) return;
    id = NextOfThree(id);
    if (Image* image = card->GetComponent<Image>())
        image->picture = GetWorld().GetResources().LoadPicture(std::string(kNativePath) + std::to_string(id));
}

void _InGameAds::OnClick(GameObject& tapped)
{
    const std::string& name = tapped.Name();
    if (name == "Icon1" || name == "Icon2" || name == "Icon3" || name == "Icon4") {
        SetPackageId(tapped);
        OpenStorePage();
    } else if (name == "PlayNow") {
        // The button itself does not hold the advertised picture; its parent does, so the game is
        // looked up there.
        if (tapped.Parent()) SetPackageId(*tapped.Parent());
        if (interstitial) interstitial->SetActive(false);
        OpenStorePage();
    } else if (name == "TryLater") {
        if (interstitial) interstitial->SetActive(false);
    }
}

void _InGameAds::SetPackageId(GameObject& object)
{
    const Image* image = object.GetComponent<Image>();
    const GameSettings* settings = GetServices().settings;
    if (!image || !image->picture || !settings) return;
    const auto game = PromotedGameOf(image->picture->name);
    // The table's positions are fixed but the settings' list can be shorter, hence the bounds
    // check before indexing.
    if (game && *game < settings->promotedPackages.size()) packageId = settings->promotedPackages[*game];
}

void _InGameAds::OpenStorePage()
{
    const Services& services = GetServices();
    if (!services.settings || !services.urlOpener) return;
    services.urlOpener->OpenUrl(ProductPageAddress(*services.settings, packageId));
}

}  // namespace sl
