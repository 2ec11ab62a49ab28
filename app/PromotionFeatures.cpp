/*
 * Builds the services behind downloaded promotions and native ads, hands them to the world, and
 * adds script commands and dump sections that drive and report on them. The web client and the ad
 * service are registered as frame pollers, so a script that waits for downloads has to keep
 * running frames. The game keeps ownership of the objects made here, while the commands, pollers
 * and sections hold references to them. The dump sections read the scene when a dump is taken, so
 * they show its state at that moment.
 */
#include <algorithm>
#include <chrono>
#include <cmath>

#include "ads/NativeAdsScript.h"
#include "app/Features.h"
#include "app/Game.h"
#include "profile/Session.h"
#include "platform/StorePages.h"
#include "platform/Widgets.h"
#include "promotion/CachedPromotion.h"
#include "promotion/PromotionCycler.h"
#include "promotion/PromotionKind.h"
#include "promotion/PromotionLoader.h"
#include "promotion/_InGameAds.h"
#include "promotion/_InterstitialEnabler.h"
#include "services/BackgroundPictures.h"
#include "services/CurlWebClient.h"
#include "services/DataFolder.h"
#include "services/OfflineNativeAdService.h"
#include "services/PngCodec.h"

namespace sl {

namespace {

using Result = std::optional<std::string>;
using nlohmann::json;

CurlWebClient::Limits WebLimits(const GameSettings& settings)
{
    // A low-speed time of 0.4 would round to 0, which switches libcurl's slow-transfer check off,
    // so it is raised to 1.
    CurlWebClient::Limits limits;
    // The settings are in seconds and these limits in milliseconds: 2.5 becomes 2500.
    limits.connectTimeoutMs = std::lround(settings.webConnectTimeout * 1000.0f);
    limits.totalTimeoutMs = std::lround(settings.webTimeout * 1000.0f);
    // The trickle is measured by libcurl in whole seconds.
    limits.lowSpeedSeconds = std::max(1L, std::lround(settings.webLowSpeedTime));
    return limits;
}

// Every loader's download sequence has ended (or there is no loader in the scene).
bool DownloadsEnded(const World& world)
{
    bool ended = true;
    // The walk covers active objects, so a loader on an inactive one does not hold up the wait.
    // One unfinished loader is enough to turn the result false, and later ones cannot turn it
    // back.
    world.ForEachActive([&](GameObject& o) {
        for (auto& c : o.Components())
            if (auto* loader = dynamic_cast<PromotionLoader*>(c.get()); loader && !o.IsDestroyed())
                ended = ended && loader->DownloadState() == PromotionLoader::Download::Ended;
    });
    return ended;
}

// The commands capture their arguments by reference, so the client and the ad service must live as
// long as the runner can still run a line.
void AddCommands(Game& game, CurlWebClient& web, OfflineNativeAdService& natives)
{
    game.Runner().AddCommand("native", [&natives](std::string_view args) -> Result {
        const std::string_view state = script::Trim(args);
        if (state != "ready" && state != "none") return "native: expected ready or none";
        natives.SetFilling(state == "ready");
        return std::nullopt;
    });
    // Downloads take real time while headless frames do not: this runs frames
    // until they have ended, bounded by the wall clock.
    game.Runner().AddCommand("await promotion", [&game, &web](std::string_view args) -> Result {
        const auto seconds = script::ParseNumber(args);
        if (!seconds || *seconds <= 0) return "await promotion: expected seconds";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(*seconds);
        // One frame runs before the first check, because a world without a loader already counts
        // as ended.
        game.Frame();
        while (!DownloadsEnded(game.GetWorld())) {
            // The deadline is tested between frames, so the wait can overrun it by one pause and
            // one frame.
            if (std::chrono::steady_clock::now() > deadline)
                return "await promotion: the downloads did not end within " + std::string(script::Trim(args)) + " s";
            // Pausing on the client gives transfers real time to progress instead of spinning
            // through headless frames.
            web.WaitForActivity(5);
            game.Frame();
        }
        return std::nullopt;
    });
}

// Entries are keyed by hierarchy path. If two visible cards had the same path, the one visited
// later would replace the earlier entry.
json Shown(const World& world, const GameSettings& settings)
{
    json shown = json::object();
    // A missing object or component yields an empty string here and in the next helper, so an
    // incomplete card is still reported.
    const auto labelText = [](const GameObject* o) {
        const Label* label = o ? o->GetComponent<Label>() : nullptr;
        return label ? label->text : std::string();
    };
    const auto pictureName = [](const GameObject* o) {
        const Image* image = o ? o->GetComponent<Image>() : nullptr;
        return image && image->picture ? image->picture->name : std::string();
    };
    world.ForEachActive([&](GameObject& o) {
        const bool presenter = o.GetComponent<PromotionCycler>() || o.GetComponent<_InterstitialEnabler>();
        // Child 1 holds the picture and child 0 the address label. Only the picture's visibility
        // decides whether there is an entry.
        if (presenter && o.Child(1) && o.Child(1)->ActiveInHierarchy())
            shown[o.Path()] = {{"picture", pictureName(o.Child(1))}, {"address", labelText(o.Child(0))}};
        const auto* ads = o.GetComponent<_InGameAds>();
        if (!ads || !ads->IsLive()) return;
        // The shipped pictures carry no label: the address is the one a tap opens.
        const auto add = [&](const GameObject* card, const GameObject* picture) {
            if (!card || !card->ActiveInHierarchy()) return;
            const std::string name = pictureName(picture);
            const auto game = _InGameAds::PromotedGameOf(name);
            // The index comes from the picture's name and may lie outside the configured list.
            // With three packages, index 2 gives an address and index 3 an empty one, but the card
            // is listed either way.
            const std::string address = game && *game < settings.promotedPackages.size()
                                            ? ProductPageAddress(settings, settings.promotedPackages[*game])
                                            : std::string();
            shown[card->Path()] = {{"picture", name}, {"address", address}};
        };
        // The interstitial's picture sits on its first child, while the native cards carry theirs
        // themselves.
        add(ads->interstitial, ads->interstitial ? ads->interstitial->Child(0) : nullptr);
        add(ads->native1, ads->native1);
        add(ads->native2, ads->native2);
    });
    return shown;
}

json NativeAdState(const World& world, const OfflineNativeAdService& natives)
{
    bool shown = false;
    std::string headline;
    world.ForEachActive([&](GameObject& o) {
        const auto* script = o.GetComponent<NativeAdsScript>();
        // The first script with a visible ad wins; the flag makes the rest of the walk skip every
        // later one.
        if (shown || !script || !script->NativeAdObj || !script->NativeAdObj->ActiveInHierarchy()) return;
        shown = true;
        // An ad without a headline label still counts as shown, with an empty headline.
        if (script->Headlilne) headline = script->Headlilne->text;
    });
    return json{{"requests", natives.Requests()}, {"shown", shown}, {"headline", headline}};
}

}  // namespace

void AddPromotionFeatures(Game& game)
{
    World& world = game.GetWorld();
    Services& services = world.GetServices();
    const GameSettings& settings = game.Settings();

    auto codecOwned = std::make_unique<PngCodec>();
    auto filesOwned = std::make_unique<DataFolder>(game.GetOptions().dataDir);
    // The references are taken before the owners are moved into the game. Moving a unique_ptr
    // leaves the object where it is, so they stay valid.
    PngCodec& codec = *codecOwned;
    DataFolder& files = *filesOwned;
    // What the client stores is what the presenters read back, and the cache keeps to its cap.
    CurlWebClient::PictureCache cache;
    cache.folder = &files;
    for (const PromotionKind& kind : kPromotionKinds) cache.folders.emplace_back(kind.localFolder);
    cache.maxPictureBytes = cached_promotion::kMaxPictureBytes;
    // Kept first, so it goes first: its worker stops before the codec and the folder it uses.
    auto& web = game.Keep(std::make_unique<CurlWebClient>(codec, WebLimits(settings), std::move(cache)));
    game.Keep(std::move(codecOwned));
    game.Keep(std::move(filesOwned));
    services.imageCodec = &codec;
    services.files = &files;
    world.AddFramePoller([&web] { web.Poll(); });
    services.web = &web;
    services.pictureFiles = &game.Keep(std::make_unique<BackgroundPictures>(files, codec, web));
    auto& natives = game.Keep(std::make_unique<OfflineNativeAdService>(world, settings, settings.adsEnabled));
    world.AddFramePoller([&natives] { natives.Poll(); });
    services.nativeAds = &natives;

    AddCommands(game, web, natives);
    game.Dump().AddSection("promotion", [&world, &settings] {
        // The session is looked up inside the section, so the counts are those at the time of the
        // dump, not at setup.
        const Session::Promotion& loaded = SessionOf(world.GetServices()).promotion;
        return json{{"loaded",
                     {{"banners", loaded.bannersLoaded},
                      {"icons", loaded.iconsLoaded},
                      {"interstitials", loaded.interstitialsLoaded},
                      {"natives", loaded.nativesLoaded}}},
                    {"shown", Shown(world, settings)}};
    });
    game.Dump().AddSection("ads.native", [&world, &natives] { return NativeAdState(world, natives); });
}

}  // namespace sl
