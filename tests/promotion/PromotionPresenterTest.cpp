/*
 * Checks the objects that show promotions: the cycling banner, icon and native presenters, the
 * full-screen interstitial, and the in-game advertisements with their own fixed pictures. The
 * cached presenters wait for a flag in the session, then read the list and the pictures from the
 * data folder; here Cache writes those files and the test raises the flag itself. Time advances in
 * frames, so the steps between entries can be checked exactly. Clicks go to the in-memory address
 * log, which shows whether a store page would have opened and which one.
 */
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/Layout.h"
#include "platform/Widgets.h"
#include "promotion/PromotionCycler.h"
#include "promotion/_InGameAds.h"
#include "promotion/_InterstitialEnabler.h"
#include "tests/promotion/PromotionFixture.h"

namespace sl::test {
namespace {

const PromotionKind& kBanners = KindOf(PromotionKindId::Banners);
const PromotionKind& kIcons = KindOf(PromotionKindId::Icons);
const PromotionKind& kInterstitials = KindOf(PromotionKindId::Interstitials);

struct PromotionPresenterTest : PromotionFixture {
    // What the loader leaves in the cache: the list and pictures 1..n (shade = index).
    void Cache(const PromotionKind& kind, const std::string& list, std::vector<int> pictures)
    {
        // An ASSERT in a helper leaves the helper and not the test, so after a failure here the
        // test goes on with an incomplete cache and may report more failures.
        ASSERT_TRUE(files.CreateDirectory(kind.localFolder));
        ASSERT_TRUE(files.WriteText(kind.localList, list));
        // The picture numbers are given separately from the list, so a test can leave a gap, such
        // as pictures 1 and 3 for a list of three.
        for (int i : pictures)
            ASSERT_TRUE(files.WriteBytes(IndexedPng(kind.localImage, i),
                                         codec.EncodePng(*SolidTexture(3, 2, static_cast<unsigned char>(i)))));
    }
    // A presenter laid out as the scene does: child 0 the address label, child 1 the picture.
    template <class T>
    T& Presenter(const char* name = "Presenter")
    {
        T* presenter = nullptr;
        // The object, its children and the parts that point to them are made in one Build call, so
        // the presenter is fully connected when the call returns.
        world.Build([&](World& w) {
            GameObject& object = w.CreateRoot(name);
            // Starts switched off, which lets the interstitial test see that the presenter itself
            // switches it on and off.
            object.AddComponent<Image>().SetEnabled(false);
            presenter = &object.AddComponent<T>();
            Label& address = object.CreateChild("Address").AddComponent<Label>();
            GameObject& picture = object.CreateChild("Picture", false);
            picture.AddComponent<Image>();
            presenter->parts = {&address, &picture};
        });
        return *presenter;
    }
    // Turns the visible state into a short text: a dash when the picture object is inactive, a
    // question mark when it is active without a picture, otherwise the picture's name.
    static std::string Shown(const Component& presenter)
    {
        const GameObject* picture = presenter.Object().Child(1);
        if (!picture->ActiveInHierarchy()) return "-";
        const Image* image = picture->GetComponent<Image>();
        return image->picture ? image->picture->name : "?";
    }
    static std::string Address(const Component& presenter)
    {
        return presenter.Object().Child(0)->GetComponent<Label>()->text;
    }
};

TEST_F(PromotionPresenterTest, TheBannerShowsEntriesInListOrderEveryThreeSecondsAfterTheFlag)
{
    Cache(kBanners, "com.a.one\ncom.b.two\r\ncom.c.three", {1, 2, 3});
    auto& banner = Presenter<_BannerEnablerAndSwitcher>();
    // Two seconds with the files already in place, which shows that the presenter waits for the
    // flag and not for the files.
    Frames(120);
    EXPECT_EQ(Shown(banner), "-") << "nothing before the flag";
    session.promotion.bannersLoaded = true;
    Frames(1);
    std::vector<std::string> seen;
    // Four samples for three entries, so the last one shows the cycle returning to the first. Each
    // is taken right after a change, then three seconds bring the next.
    for (int step = 0; step < 4; ++step) {
        seen.push_back(Shown(banner) + " " + Address(banner));
        Seconds(3.0);
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"Banner1 " + StorePage("com.a.one"), "Banner2 " + StorePage("com.b.two"),
                                        "Banner3 " + StorePage("com.c.three"), "Banner1 " + StorePage("com.a.one")}));
    // Cache writes pictures 3 wide, so this width shows that the pixels were really decoded from
    // the file.
    EXPECT_EQ(banner.Object().Child(1)->GetComponent<Image>()->picture->Pixels()->width, 3);
}

TEST_F(PromotionPresenterTest, IconsAndNativesStepEveryTwoSecondsAndAPausedGameFreezesThem)
{
    Cache(kIcons, "com.a.one\ncom.b.two", {1, 2});
    session.promotion.iconsLoaded = true;
    auto& icon = Presenter<_IconEnablerAndSwitcher>();
    Frames(1);
    EXPECT_EQ(Shown(icon), "Icon1");
    Seconds(2.0);
    EXPECT_EQ(Shown(icon), "Icon2");
    // Frames still run during these ten seconds but game time stands still, so the wait between
    // pictures makes no progress.
    world.SetTimeScale(0.0f);
    Seconds(10.0);
    EXPECT_EQ(Shown(icon), "Icon2");
    world.SetTimeScale(1.0f);
    Seconds(2.0);
    // Two seconds of running time bring the next step, and with two entries that is the first one
    // again.
    EXPECT_EQ(Shown(icon), "Icon1");

    Cache(KindOf(PromotionKindId::Natives), "com.a.one\ncom.b.two", {1, 2});
    session.promotion.nativesLoaded = true;
    auto& native = Presenter<_NativeEnablerAndSwitcher>("Native");
    Frames(1);
    Seconds(2.0);
    EXPECT_EQ(Shown(native), "Native2");
}

TEST_F(PromotionPresenterTest, AnIdentifierTheRulesRefuseShowsItsPictureButOpensNothing)
{
    Cache(kBanners, "com.a;rm -rf ~\n\"com.b\".two\ncom.c.three", {1, 2, 3});
    session.promotion.bannersLoaded = true;
    auto& banner = Presenter<_BannerEnablerAndSwitcher>();
    Frames(1);
    // One click per entry. The first two identifiers hold characters such as a semicolon, a space
    // and quotation marks, so three clicks open one page.
    for (int step = 0; step < 3; ++step) {
        banner.OnPictureClick(banner.Object());
        Seconds(3.0);
    }
    EXPECT_EQ(opener.opened, std::vector<std::string>{StorePage("com.c.three")});
}

TEST_F(PromotionPresenterTest, AnEntryWithoutItsCachedPictureShowsNothingAndTheNextFollows)
{
    Cache(kBanners, "com.a.one\ncom.b.two\ncom.c.three", {1, 3});
    session.promotion.bannersLoaded = true;
    auto& banner = Presenter<_BannerEnablerAndSwitcher>();
    Frames(1);
    std::vector<std::string> seen;
    for (int step = 0; step < 3; ++step) {
        // For the missing picture both parts must be blank: the sample is the dash alone, with no
        // address after it.
        seen.push_back(Shown(banner) + Address(banner));
        banner.OnPictureClick(banner.Object());
        Seconds(3.0);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Banner1" + StorePage("com.a.one"), "-",
                                              "Banner3" + StorePage("com.c.three")}));
    // Three clicks were made, but the one on the empty step has nothing to open.
    EXPECT_EQ(opener.opened.size(), 2u);
}

TEST_F(PromotionPresenterTest, AReEnabledCyclerGoesOnFromWhereItStopped)
{
    Cache(kBanners, "com.a.one\ncom.b.two\ncom.c.three", {1, 2, 3});
    session.promotion.bannersLoaded = true;
    auto& banner = Presenter<_BannerEnablerAndSwitcher>();
    Frames(1);
    Seconds(3.0);
    banner.Object().SetActive(false);
    Seconds(10.0);
    banner.Object().SetActive(true);
    Frames(1);
    // Starting over on being enabled would show the first entry here.
    EXPECT_EQ(Shown(banner), "Banner2");
}

TEST_F(PromotionPresenterTest, TheInterstitialShowsOnceUntilClosedAndInstallOpensItsGame)
{
    Cache(kInterstitials, "com.a.one\ncom.b.two", {1, 2});
    auto& interstitial = Presenter<_InterstitialEnabler>();
    Frames(10);
    // The presenter's own image stays off along with the picture until the flag rises, so an empty
    // background does not cover the screen.
    EXPECT_FALSE(interstitial.Object().GetComponent<Image>()->Enabled());
    session.promotion.interstitialsLoaded = true;
    Frames(1);
    EXPECT_EQ(Shown(interstitial), "Interstitial1");
    EXPECT_TRUE(interstitial.Object().GetComponent<Image>()->Enabled());
    interstitial.OnInstallButton(interstitial.Object());
    EXPECT_EQ(opener.opened, std::vector<std::string>{StorePage("com.a.one")});
    interstitial.OnCloseClick();
    // Long enough to show that the closed interstitial does not come back while its flag is still
    // raised.
    Seconds(5.0);
    EXPECT_EQ(Shown(interstitial), "-");
    EXPECT_FALSE(interstitial.Object().GetComponent<Image>()->Enabled());
}

// Builds the in-game advertisement objects by hand, without the cache or a session flag. Show and
// Hide switch the root on and off as a menu would; the count of showings lives in the component
// and carries over between them.
struct InGameAdsTest : PromotionFixture {
    _InGameAds* ads = nullptr;
    GameObject* interstitial = nullptr;
    GameObject* playNow = nullptr;
    GameObject* tryLater = nullptr;

    InGameAdsTest()
    {
        // Created inactive so that the pointers below are set before the component first runs,
        // which happens in Show.
        GameObject& root = world.CreateRoot("GamesPromotion", false);
        ads = &root.AddComponent<_InGameAds>();
        interstitial = &root.CreateChild("Interstitial", false);
        // Must stay the first child of the interstitial, because InterstitialPicture finds it by
        // position.
        GameObject& picture = interstitial->CreateChild("Picture");
        ads->interstitialPicture = &picture.AddComponent<Image>();
        playNow = &picture.CreateChild("PlayNow");
        tryLater = &interstitial->CreateChild("TryLater");
        ads->interstitial = interstitial;
        for (GameObject** card : {&ads->native1, &ads->native2}) {
            *card = &root.CreateChild("Card");
            (*card)->AddComponent<Image>();
        }
    }
    std::string InterstitialPicture() const { return interstitial->Child(0)->GetComponent<Image>()->picture->name; }
    void Show()
    {
        ads->Object().SetActive(true);
        // One frame after activation lets the component choose its picture before a test reads it.
        Frames(1);
    }
    void Hide() { ads->Object().SetActive(false); }
};

TEST_F(InGameAdsTest, EachShowingTakesTheNextOfTheThreeInterstitialPictures)
{
    std::vector<std::string> seen;
    // Four showings for three pictures, so the last one proves the wrap back to the first.
    for (int i = 0; i < 4; ++i) {
        Show();
        EXPECT_TRUE(interstitial->ActiveSelf());
        seen.push_back(InterstitialPicture());
        Hide();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Interstitial1", "Interstitial2", "Interstitial3", "Interstitial1"}));
}

TEST_F(InGameAdsTest, PlayNowOpensThePicturesGameAndClosesTryLaterOpensNothing)
{
    Show();
    // Hiding and showing again moves on to the second picture. Its game differs from the first
    // package in the settings, so a handler that ignored the current picture would be caught.
    Hide();
    Show();  // "Interstitial2"
    ads->OnClick(*tryLater);
    EXPECT_FALSE(interstitial->ActiveSelf());
    EXPECT_TRUE(opener.opened.empty());
    // The click on TryLater closed the interstitial, so it is opened again by hand; this does not
    // count as a new showing and the picture stays the second.
    interstitial->SetActive(true);
    ads->OnClick(*playNow);
    EXPECT_FALSE(interstitial->ActiveSelf());
    EXPECT_EQ(opener.opened, std::vector<std::string>{StorePage("com.promo.two")});
}

TEST_F(InGameAdsTest, BothCardsStepTogetherEveryThreeSecondsStartingWithThePictureTwo)
{
    Show();
    auto cardPicture = [&](GameObject* card) {
        const Image* image = card->GetComponent<Image>();
        return image->picture ? image->picture->name : std::string("none");
    };
    // Just short of the first step, when the cards have not been given a picture yet.
    Seconds(2.9);
    EXPECT_EQ(cardPicture(ads->native1), "none");
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        // The first wait ends at about 3.1 s and the others follow at 6.1 and 9.1, so each sample
        // falls clearly after a step and not on its edge.
        Seconds(i == 0 ? 0.2 : 3.0);
        seen.push_back(cardPicture(ads->native1) + "/" + cardPicture(ads->native2));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Native2/Native2", "Native3/Native3", "Native1/Native1"}));
}

TEST_F(InGameAdsTest, AnIconWithAPictureOutsideTheTableOpensThePreviousGame)
{
    Show();  // "Interstitial1"
    GameObject& icon = world.CreateRoot("Icon3");
    icon.AddComponent<Image>().picture = world.GetResources().LoadPicture("UI/GamesPromotion/Icons/Icon3");
    ads->OnClick(icon);
    GameObject& icon2 = world.CreateRoot("Icon2");
    icon2.AddComponent<Image>().picture = world.GetResources().LoadPicture("UI/GamesPromotion/Icons/Icon2");
    ads->OnClick(icon2);
    // The game to open changes only when a picture matches the table. Icon3 matches nothing, so
    // this click repeats the game that Icon2 chose, while the first click had no earlier game to
    // repeat.
    ads->OnClick(icon);
    EXPECT_EQ(opener.opened,
              (std::vector<std::string>{StorePage(""), StorePage("com.promo.two"), StorePage("com.promo.two")}));
}

// A picture larger than its place would cover what lies beside it, and take its presses.
TEST_F(PromotionPresenterTest, APictureKeepsItsOwnSizeWhereItFitsItsSlotAndIsScaledDownToFitWhereItIsLarger)
{
    // The scale is the smaller of slot width / width and slot height / height, and at most 1. For
    // 2400 x 1400 in a slot of 900 x 180 these are 0.375 and 0.1286, so the height decides and the
    // width is 308.57, shown as 308 because fractions of a pixel are dropped. For 4000 x 100 the
    // width decides with 0.225, and 22.5 becomes 22.
    const struct {
        int width, height;
        Vec2 shown;
    } cases[] = {
        {2400, 1400, {308, 180}},  // wider and taller than the window
        {120, 60, {120, 60}},      // fits: its own pixel size
        {900, 180, {900, 180}},    // just fits
        {300, 900, {60, 180}},     // tall: bound by the height
        {4000, 100, {900, 22}},    // wide: bound by the width
    };
    for (const auto& c : cases) {
        Engine run;
        Wire(run);
        session.promotion = {};  // as in a fresh process
        ASSERT_TRUE(files.CreateDirectory(kBanners.localFolder));
        ASSERT_TRUE(files.WriteText(kBanners.localList, "com.a.one"));
        ASSERT_TRUE(
            files.WriteBytes(IndexedPng(kBanners.localImage, 1), codec.EncodePng(*SolidTexture(c.width, c.height, 7))));
        _BannerEnablerAndSwitcher* banner = nullptr;
        run.Build([&](World& w) {
            GameObject& canvas = w.CreateRoot("Canvas");
            canvas.AddComponent<Canvas>();
            GameObject& object = canvas.CreateChild("Banner");
            // Away from the middle of the canvas, so the checks on the centre and the upper edge
            // would notice a picture that lost its place when resized.
            object.transform.anchoredPosition = {0, 320};
            banner = &object.AddComponent<_BannerEnablerAndSwitcher>();
            banner->slot = {900, 180};
            banner->parts.address = &object.CreateChild("Address").AddComponent<Label>();
            GameObject& picture = object.CreateChild("Picture", false);
            banner->parts.picture = &picture;
            picture.AddComponent<Image>();
            picture.AddComponent<Button>();
        });
        session.promotion.bannersLoaded = true;
        Frames(1, &run);
        // Laid out on a 1920 x 1080 screen; the sizes in the table hold for this one.
        const auto box = LayoutOf(*banner->Object().Child(1), {1920, 1080});
        // Without a layout there is no rectangle to read, so the test stops here.
        ASSERT_TRUE(box) << c.width << "x" << c.height;
        EXPECT_NEAR(box->rect.Size().x, c.shown.x, 0.5f) << c.width << "x" << c.height;
        EXPECT_NEAR(box->rect.Size().y, c.shown.y, 0.5f) << c.width << "x" << c.height;
        EXPECT_NEAR(box->rect.Center().y, 320.0f, 0.5f);
        // The slot is 180 high and centred at 320, so its upper edge lies at 320 + 90 = 410; the
        // last half allows for rounding.
        EXPECT_LE(box->rect.max.y, 320.0f + 90.0f + 0.5f) << "stays in its slot";
    }
}

TEST_F(PromotionPresenterTest, APictureComingRoundAgainIsTheOneShownBefore)
{
    Cache(kBanners, "com.a.one\ncom.b.two", {1, 2});
    session.promotion.bannersLoaded = true;
    auto& banner = Presenter<_BannerEnablerAndSwitcher>();
    Frames(1);
    // The handle is kept, not just the name, since a picture decoded anew would carry the same
    // name and slip through.
    const PicturePtr first = banner.Object().Child(1)->GetComponent<Image>()->picture;
    ASSERT_TRUE(first);
    Seconds(3.0);
    EXPECT_EQ(Shown(banner), "Banner2");
    // With two entries of three seconds each, this completes one full round.
    Seconds(3.0);
    EXPECT_EQ(Shown(banner), "Banner1");
    // The same picture, so the same texture: nothing new is decoded or uploaded as the banners cycle.
    EXPECT_EQ(banner.Object().Child(1)->GetComponent<Image>()->picture, first);
}

}  // namespace
}  // namespace sl::test
