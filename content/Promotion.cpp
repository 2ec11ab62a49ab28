#include "content/Promotion.h"

#include <string>

#include "ads/NativeAdEnabler.h"
#include "ads/NativeAdsScript.h"
#include "content/MenuWidgets.h"
#include "mission/MissionCompleted.h"
#include "platform/Layout.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "promotion/PromotionCycler.h"
#include "promotion/PromotionLoader.h"
#include "promotion/ShownWith.h"
#include "promotion/_InGameAds.h"
#include "promotion/_InterstitialEnabler.h"

namespace sl {

namespace {

using menu_ui::AddImage;
using menu_ui::AddLabel;
using menu_ui::Element;

// A presenter's layout: the label with the address first, then the picture, hidden until
// shown. Both are named after the presenter, so a script can tap one picture among several.
cached_promotion::PresenterParts PresenterLayout(GameObject& presenter)
{
    // The address is the presenter's state for its taps, not something to read.
    Label& address = AddLabel(presenter, presenter.Name() + "Address", "");
    address.fontSize = 0.0f;
    GameObject& picture = Element(presenter, presenter.Name() + "Picture", {}, false);
    picture.AddComponent<RectLayout>();  // sized to the picture shown, within the presenter's slot
    AddImage(picture, "");
    return {&address, &picture};
}

template <class Cycler>
void AddCycler(GameObject& strip, const char* name, Vec2 at, Vec2 slot)
{
    GameObject& presenter = Element(strip, name, at);
    auto& cycler = presenter.AddComponent<Cycler>();
    cycler.slot = slot;
    cycler.parts = PresenterLayout(presenter);
    GameObject& picture = *cycler.parts.picture;
    picture.AddComponent<Button>().onClick.Bind(static_cast<PromotionCycler*>(&cycler),
                                                &PromotionCycler::OnPictureClick);
}

void AddInterstitial(GameObject& parent)
{
    GameObject& presenter = Element(parent, "GamesInterstitial");
    AddImage(presenter, "UI/Others/Backdrop").SetEnabled(false);
    auto& enabler = presenter.AddComponent<_InterstitialEnabler>();
    enabler.slot = {1400, 800};  // within the window at any shape, the close button on it
    enabler.parts = PresenterLayout(presenter);
    GameObject& picture = *enabler.parts.picture;
    picture.AddComponent<Button>().onClick.Bind(&enabler, &_InterstitialEnabler::OnInstallButton);
    GameObject& close = Element(picture, "CloseGamesInterstitial", {470, 250});
    AddImage(close, "UI/Buttons/Cross");
    close.AddComponent<Button>().onClick.Bind(&enabler, &_InterstitialEnabler::OnCloseButton);
}

GameObject& AddAdButton(GameObject& parent, const char* name, _InGameAds& ads, Vec2 at)
{
    GameObject& button = Element(parent, name, at);
    AddImage(button, std::string("UI/Buttons/") + name);
    button.AddComponent<Button>().onClick.Bind(&ads, &_InGameAds::OnClick);
    return button;
}

void AddShippedPromotion(GameObject& parent)
{
    GameObject& holder = Element(parent, "GamesPromotion");
    auto& ads = holder.AddComponent<_InGameAds>();
    GameObject& interstitial = Element(holder, "Interstitial", {0, 100}, false);
    GameObject& picture = Element(interstitial, "Picture");
    ads.interstitialPicture = &AddImage(picture, "");
    AddAdButton(picture, "PlayNow", ads, {0, -250});
    AddAdButton(interstitial, "TryLater", ads, {560, 300});
    ads.interstitial = &interstitial;
    GameObject& native1 = Element(holder, "Native1Card", {-640, -400});
    AddImage(native1, "UI/GamesPromotion/Natives/Native1");
    GameObject& native2 = Element(holder, "Native2Card", {640, -400});
    AddImage(native2, "UI/GamesPromotion/Natives/Native1");
    ads.native1 = &native1;
    ads.native2 = &native2;
}

}  // namespace

void BuildMenuPromotion(World& world, GameObject& mainMenu, GameObject& loadingPanel)
{
    GameObject& loaders = world.CreateRoot("CrossPromotion");
    loaders.AddComponent<_CPBannersManager>();
    loaders.AddComponent<_CPIconsManager>();
    loaders.AddComponent<_CPInterstitialsManager>();
    loaders.AddComponent<_CPNativesManager>();

    // Beside the screens, not inside them: each group is shown while its screen is.
    GameObject& canvas = world.CreateRoot("PromotionCanvas");
    canvas.AddComponent<Canvas>();
    const auto group = [&](const char* name, GameObject& screen) -> GameObject& {
        GameObject& shown = Element(canvas, name, {}, false);
        auto& follow = canvas.AddComponent<ShownWith>();
        follow.target = &screen;
        follow.shown = &shown;
        return shown;
    };
    GameObject& mainMenuGroup = group("MainMenuPromotion", mainMenu);
    // In the main menu's open places: above the tiles, between them, and beside "Play". Each
    // picture keeps to the room its place has, clear of the bar, the tiles and the buttons.
    GameObject& strip = Element(mainMenuGroup, "MoreGames");
    AddCycler<_BannerEnablerAndSwitcher>(strip, "MoreGamesBanner", {0, 320}, {900, 180});
    AddCycler<_NativeEnablerAndSwitcher>(strip, "MoreGamesCard", {156, 0}, {440, 360});
    AddCycler<_IconEnablerAndSwitcher>(strip, "MoreGamesIcon", {700, -330}, {280, 280});
    AddInterstitial(mainMenuGroup);
    AddShippedPromotion(group("LoadingPromotion", loadingPanel));
}

void BuildNativeAdCanvas(World& world, GameObject& pausePanel, MissionCompleted& resultScreen)
{
    GameObject& canvas = world.CreateRoot("NativeAdCanvas", false);
    canvas.AddComponent<Canvas>();
    auto& script = canvas.AddComponent<NativeAdsScript>();
    // Kept small at the right edge, clear of the pause panel and the result board in the middle.
    GameObject& panel = Element(canvas, "NativeAd", {710, 0}, false);
    panel.transform.SetLocalScale({0.72f, 0.72f, 1.0f});
    AddImage(panel, "UI/Others/NativeAdPanel");
    script.NativeAdObj = &panel;
    GameObject& body = Element(panel, "Body", {0, 40});
    body.AddComponent<RectLayout>().size = {338, 180};
    script.body = &body.AddComponent<RawImage>();
    GameObject& adChoices = Element(panel, "AdChoices", {-290, 185});
    adChoices.AddComponent<RectLayout>().size = {40, 40};
    script.adchoiceImage = &adChoices.AddComponent<RawImage>();
    script.Headlilne = &AddLabel(panel, "Headline", "", {0, 150});
    script.BodyText = &AddLabel(panel, "BodyText", "", {0, -82});
    // The network's text is any length: it wraps within the card and shrinks when it still overflows.
    script.BodyText->Object().AddComponent<RectLayout>().size = {600, 60};
    script.BodyText->wrap = true;
    script.BodyText->fontSize = 30;
    script.BodyText->face = TextFace::Body;
    GameObject& action = Element(panel, "CallToAction", {0, -160});
    AddImage(action, "UI/Buttons/CallToAction");
    action.AddComponent<Button>();  // its click is the ad's, handled by the ad service
    script.actionText = &AddLabel(action, "ActionText", "");
    GameObject& close = Element(panel, "HideNativeAd", {300, 210});
    AddImage(close, "UI/Buttons/Cross");
    close.AddComponent<Button>().onClick.Bind(&script, &NativeAdsScript::OnHideClick);

    auto& enabler = world.CreateRoot("NativeAdEnabler").AddComponent<NativeAdEnabler>();
    enabler.nativeAdCanvas = &canvas;
    enabler.pausePanel = &pausePanel;
    enabler.completePanel = &resultScreen.Object();
    enabler.rateUsPanel = resultScreen.rateUsPanel;
    enabler.levelUpPanel = resultScreen.levelUp;
}

}  // namespace sl
