/*
 * Answers native ad requests from a fixed set of cards. A loader puts itself in the service's
 * queue with a due time, and Poll later raises either its loaded event with a fresh card or its
 * failure event. Loaders and cards can outlive the service, so both hold a weak handle to its
 * alive flag and do nothing once that has expired.
 */
#include "services/OfflineNativeAdService.h"

#include <array>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/GameSettings.h"
#include "platform/Services.h"
#include "platform/StorePages.h"
#include "platform/UrlOpener.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace sl {

namespace {

// The card of each promoted game, in the settings' order.
struct CardText {
    std::string_view headline;
    std::string_view body;
    std::string_view callToAction;
};
// The position ties things together: entry 0 goes with the first promoted package and with the
// picture numbered 1, so reordering one means reordering all.
constexpr std::array<CardText, GameSettings::kPromotedGameCount> kCards{{
    {"Iron Convoy", "Tanks, dust and glory: lead the column through the desert.", "INSTALL"},
    {"Night Drift", "Own the neon streets, one corner at a time.", "PLAY NOW"},
    {"Dead Acre", "Hold the farm till dawn.", "GET IT"},
}};

constexpr std::string_view kCardPicture = "UI/GamesPromotion/Natives/Native";
constexpr std::string_view kAdChoicesPicture = "UI/Others/AdChoices";

}  // namespace

// Must be owned by a shared_ptr, as NextCard makes it; otherwise the weak handle taken for the tap
// would be empty and taps would do nothing.
class OfflineNativeAdService::Card : public NativeAd, public std::enable_shared_from_this<Card> {
public:
    Card(const CardText& text, TexturePtr image, TexturePtr logo, std::string address, UrlOpener* opener,
         std::weak_ptr<bool> serviceAlive)
        : text_(text),
          image_(std::move(image)),
          logo_(std::move(logo)),
          address_(std::move(address)),
          opener_(opener),
          serviceAlive_(std::move(serviceAlive))
    {}

    std::string GetHeadlineText() const override { return std::string(text_.headline); }
    std::string GetBodyText() const override { return std::string(text_.body); }
    std::string GetCallToActionText() const override { return std::string(text_.callToAction); }
    std::vector<TexturePtr> GetImageTextures() const override { return {image_}; }
    TexturePtr GetAdChoicesLogoTexture() const override { return logo_; }
    void RegisterAdChoicesLogoGameObject(GameObject&) override {}

    void RegisterCallToActionGameObject(GameObject& object) override
    {
        Button* button = object.GetComponent<Button>();
        if (!button) return;
        // A panel shows many cards over its life: a tap goes to the card it shows
        // now, through a handle that a replaced card leaves empty.
        button->onClick.Bind([self = weak_from_this()](GameObject&) {
            if (auto card = self.lock()) card->Click();
        });
    }

private:
    void Click()
    {
        // The opener is borrowed from the world's services, so it is not touched after the ad
        // service has gone.
        if (serviceAlive_.expired() || !opener_) return;
        opener_->OpenUrl(address_);
    }

    CardText text_;
    TexturePtr image_;
    TexturePtr logo_;
    std::string address_;
    UrlOpener* opener_;
    std::weak_ptr<bool> serviceAlive_;
};

class OfflineNativeAdService::Loader : public NativeAdLoader, public std::enable_shared_from_this<Loader> {
public:
    explicit Loader(OfflineNativeAdService& service) : service_(service), serviceAlive_(service.alive_) {}
    void LoadAd(const NativeAdRequest&) override
    {
        // Checked before service_ is used, because the reference dangles once the service is
        // destroyed.
        if (serviceAlive_.expired()) return;
        // The queue shares ownership, so a loader its caller has dropped still lives until it is
        // answered.
        service_.Queue(shared_from_this());
    }

private:
    OfflineNativeAdService& service_;
    std::weak_ptr<bool> serviceAlive_;
};

OfflineNativeAdService::OfflineNativeAdService(World& world, const GameSettings& settings, bool adsEnabled)
    : world_(world), settings_(settings), adsEnabled_(adsEnabled)
{}

// Destroying alive_, the flag's only owner, is what expires the handles in loaders and cards.
OfflineNativeAdService::~OfflineNativeAdService() = default;

std::shared_ptr<NativeAdLoader> OfflineNativeAdService::CreateUnifiedLoader(const std::string&)
{
    return std::make_shared<Loader>(*this);
}

void OfflineNativeAdService::Queue(const std::shared_ptr<Loader>& loader)
{
    if (!loader) return;
    ++requests_;
    // Whether the load succeeds is settled now, not when it comes due: one queued at 3.0 while
    // filling still brings a card at 3.5, even if SetFilling(false) comes between.
    pending_.push_back({loader, world_.UnscaledTime() + kLoadSeconds, fills_ && adsEnabled_});
}

std::shared_ptr<NativeAd> OfflineNativeAdService::NextCard()
{
    const std::size_t game = nextGame_;
    // Only loads that succeed get here, so a failed one does not use up a game's turn. With three
    // cards, index 2 is followed by 0.
    nextGame_ = (nextGame_ + 1) % kCards.size();
    Resources& resources = world_.GetResources();
    const PicturePtr picture = resources.LoadPicture(std::string(kCardPicture) + std::to_string(game + 1));
    const PicturePtr logo = resources.LoadPicture(kAdChoicesPicture);
    const std::string address =
        game < settings_.promotedPackages.size() ? ProductPageAddress(settings_, settings_.promotedPackages[game]) : "";
    // A picture that did not load becomes a null texture and the card is still delivered, so users
    // of its textures must expect null.
    auto card =
        std::make_shared<Card>(kCards[game], picture ? picture->Pixels() : nullptr, logo ? logo->Pixels() : nullptr,
                               address, world_.GetServices().urlOpener, alive_);
    return card;
}

void OfflineNativeAdService::Poll()
{
    const double now = world_.UnscaledTime();
    std::vector<Pending> due;
    // Due loads leave the queue before any event is raised, because a handler may call LoadAd
    // again and grow pending_ during the loop. Such a new load waits for a later Poll. The tiny
    // margin absorbs rounding in the summed clock.
    std::erase_if(pending_, [&](Pending& p) {
        if (p.at > now + 1e-9) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (Pending& p : due) {
        if (p.fills)
            p.loader->onUnifiedNativeAdLoaded.Raise(NextCard());
        else
            p.loader->onAdFailedToLoad.Raise("no fill");
    }
}

}  // namespace sl
