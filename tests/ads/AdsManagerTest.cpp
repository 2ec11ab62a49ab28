/*
 * Checks the ads manager against two services: one that records calls, for their exact order, and
 * the offline one, stepped frame by frame, for the timing of loads and rewards. The fixtures put
 * the session and the service into the world before a manager is built, because the manager starts
 * the service as part of being built. Reward handlers live in the session's list, so they can be
 * added with no manager present, but a reward raised by the service reaches them only through a
 * manager that listens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/_AdsManager.h"
#include "engine/Engine.h"
#include "platform/AdMediation.h"
#include "platform/GameSettings.h"
#include "platform/World.h"
#include "profile/Session.h"
#include "services/OfflineAdService.h"
#include "platform/FrameRate.h"

namespace sl {
namespace {

constexpr float kFrame = kFrameTime;

// Writes every call into a log; readiness is whatever the test says.
class RecordingMediation : public AdMediation {
public:
    // Holds the actions in call order. The two readiness queries add nothing, so tests can compare
    // the whole log without knowing how often the manager asks.
    std::vector<std::string> log;
    bool interstitialReady = false;
    bool videoAvailable = false;

    void Init(const std::string& appKey, const std::vector<AdUnit>& units) override
    {
        std::string text = "init " + appKey;
        for (AdUnit unit : units)
            text += unit == AdUnit::Banner ? " banner" : unit == AdUnit::Interstitial ? " interstitial" : " rewarded";
        log.push_back(text);
    }
    void LoadBanner(BannerSize size, BannerPosition position) override
    {
        log.push_back("banner " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                      (position == BannerPosition::Top ? " top" : " bottom"));
    }
    void DisplayBanner() override { log.push_back("display banner"); }
    void HideBanner() override { log.push_back("hide banner"); }
    void DestroyBanner() override { log.push_back("destroy banner"); }
    void LoadInterstitial() override { log.push_back("load interstitial"); }
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial() override { log.push_back("show interstitial"); }
    bool IsRewardedVideoAvailable() override { return videoAvailable; }
    void ShowRewardedVideo() override { log.push_back("show rewarded"); }
    void OnApplicationPause(bool paused) override { log.push_back(paused ? "pause" : "resume"); }
};

// A screen that pays for videos: counts what each of its grant operations received.
class Payee : public Component {
public:
    std::vector<std::string>* order = nullptr;
    std::string tag;
    int grenades = 0;
    int adrenaline = 0;
    bool removeSelf = false;
    AdReward other;  // removed while being paid, when set

    void GetGrenadeReward()
    {
        // Changes the handler list from inside a payment, to show what a removal does to the
        // reward under way.
        if (removeSelf) _AdsManager::RemoveRewardedVideoReward(GetWorld(), AdReward(this, &Payee::GetGrenadeReward));
        // When a test leaves other unset, this passes a default AdReward, which no test registers.
        _AdsManager::RemoveRewardedVideoReward(GetWorld(), other);
        ++grenades;
        if (order) order->push_back(tag + " grenade");
    }
    void GetAdrenalineReward()
    {
        ++adrenaline;
        if (order) order->push_back(tag + " adrenaline");
    }
};

// mediation and session are declared before world, so they are destroyed after it and still exist
// while the world is torn down.
struct AdsManagerTest : ::testing::Test {
    RecordingMediation mediation;
    Session session;
    Engine world;

    AdsManagerTest()
    {
        world.GetServices().session = &session;
        world.GetServices().ads = &mediation;
    }
    ~AdsManagerTest() override { world.GetServices().ads = nullptr; }

    _AdsManager& AddManager()
    {
        _AdsManager* manager = nullptr;
        world.Build([&](World& w) {
            auto& m = w.CreateRoot("_AdsManager").AddComponent<_AdsManager>();
            // The key has to be set inside the Build callback: the manager starts the service
            // before Build returns, and the first log entry must already carry the key.
            m.appKey = "5e1f0a3c";
            manager = &m;
        });
        return *manager;
    }
    Payee& AddPayee(const std::string& tag, std::vector<std::string>* order = nullptr)
    {
        Payee* payee = nullptr;
        world.Build([&](World& w) { payee = &w.CreateRoot(tag).AddComponent<Payee>(); });
        // Setting these after Build is early enough, as they are read only when a reward is paid.
        payee->tag = tag;
        payee->order = order;
        return *payee;
    }
    // Raises the service's own event rather than calling the manager, so a payment also proves
    // that a manager is subscribed.
    void Reward() { mediation.rewardedVideoAdRewarded.Raise("DefaultRewardedVideo"); }
};

TEST_F(AdsManagerTest, StartsTheServiceThenBannerThenInterstitialAndListensToItsEvents)
{
    AddManager();
    EXPECT_EQ(mediation.log, (std::vector<std::string>{"init 5e1f0a3c banner interstitial rewarded",
                                                       "banner 320x50 top", "load interstitial"}));
    // With the log cleared, the one entry expected below is the load caused by the close event.
    mediation.log.clear();
    mediation.interstitialAdClosed.Raise();
    EXPECT_EQ(mediation.log, std::vector<std::string>{"load interstitial"});
}

TEST_F(AdsManagerTest, AddAdsManagerStartsTheServiceWithTheBuildsAppKey)
{
    GameSettings settings;
    settings.adAppKey = "0badf00d";
    // AddAdsManager gets the key from these settings, so they must be in place before Build;
    // AddManager sets the key by hand instead.
    world.GetServices().settings = &settings;
    world.Build([](World& w) { AddAdsManager(w); });
    ASSERT_FALSE(mediation.log.empty());
    EXPECT_EQ(mediation.log.front(), "init 0badf00d banner interstitial rewarded");
}

TEST_F(AdsManagerTest, SwitchedOffAndOnAManagerStillLoadsOnceAClose)
{
    _AdsManager& manager = AddManager();
    // A manager that subscribed again without unsubscribing would log two loads for one close, and
    // one that lost its subscription would log none.
    manager.Object().SetActive(false);
    manager.Object().SetActive(true);
    mediation.log.clear();
    mediation.interstitialAdClosed.Raise();
    EXPECT_EQ(mediation.log, std::vector<std::string>{"load interstitial"});
}

TEST_F(AdsManagerTest, ShowsOnlyWhatTheServiceHasReady)
{
    struct Case {
        bool interstitialReady, videoAvailable;
        std::vector<std::string> shown;
    };
    // No manager is added here: the class-level operations work on the world's service directly.
    // In the first row neither ad is ready, so the log must stay empty.
    for (const Case& c : std::vector<Case>{
             {false, false, {}}, {true, false, {"show interstitial"}}, {false, true, {"show rewarded"}}}) {
        mediation.log.clear();
        mediation.interstitialReady = c.interstitialReady;
        mediation.videoAvailable = c.videoAvailable;
        _AdsManager::ShowInterstitial(world);
        _AdsManager::ShowRewardedVideo(world);
        EXPECT_EQ(mediation.log, c.shown) << c.interstitialReady << c.videoAvailable;
    }
}

TEST_F(AdsManagerTest, ClassLevelOperationsWithoutAServiceDoNothing)
{
    // Only the service is taken away. The session remains, so the added handler is still stored
    // and the list ends with one entry. The manager below is also built without a service, so its
    // start has to cope with null as well.
    world.GetServices().ads = nullptr;
    Payee& payee = AddPayee("screen");
    _AdsManager::AddRewardedVideoReward(world, AdReward(&payee, &Payee::GetGrenadeReward));
    _AdsManager::ShowInterstitial(world);
    _AdsManager::ShowRewardedVideo(world);
    _AdsManager::DisplayBanner(world);
    _AdsManager::HideBanner(world);
    _AdsManager::DestroyBanner(world);
    AddManager().OnApplicationPause(true);
    EXPECT_TRUE(mediation.log.empty());
    EXPECT_EQ(session.RewardedVideoReward.Size(), 1u);
}

TEST_F(AdsManagerTest, PauseAndResumeOfTheApplicationReachTheServiceOncePerChange)
{
    AddManager();
    mediation.log.clear();
    // Four calls hold only two changes, so the repeated true and the repeated false must not reach
    // the service.
    for (bool paused : {true, true, false, false}) world.SetApplicationPaused(paused);
    EXPECT_EQ(mediation.log, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(AdsManagerTest, ARewardPaysEveryHandlerOnceInTheOrderAdded)
{
    AddManager();
    std::vector<std::string> order;
    Payee& first = AddPayee("first", &order);
    Payee& second = AddPayee("second", &order);
    // The payee created second is added first, so the expected order can come only from the order
    // of adding, not from the order of creation.
    _AdsManager::AddRewardedVideoReward(world, AdReward(&second, &Payee::GetAdrenalineReward));
    _AdsManager::AddRewardedVideoReward(world, AdReward(&first, &Payee::GetGrenadeReward));
    Reward();
    EXPECT_EQ(order, (std::vector<std::string>{"second adrenaline", "first grenade"}));
}

TEST_F(AdsManagerTest, HandlersRemovedDuringARewardAreStillPaidByItAndNotByTheNext)
{
    AddManager();
    Payee& leaver = AddPayee("leaver");
    Payee& victim = AddPayee("victim");
    // The leaver is paid first and removes both itself and the victim, yet the victim is still
    // paid: a reward goes to the handlers that were registered when it began. The second reward
    // finds the list empty, so both counts stay at 1.
    leaver.removeSelf = true;
    leaver.other = AdReward(&victim, &Payee::GetAdrenalineReward);
    _AdsManager::AddRewardedVideoReward(world, AdReward(&leaver, &Payee::GetGrenadeReward));
    _AdsManager::AddRewardedVideoReward(world, AdReward(&victim, &Payee::GetAdrenalineReward));

    Reward();
    EXPECT_EQ(leaver.grenades, 1);
    EXPECT_EQ(victim.adrenaline, 1);
    EXPECT_EQ(session.RewardedVideoReward.Size(), 0u);
    Reward();
    EXPECT_EQ(leaver.grenades, 1);
    EXPECT_EQ(victim.adrenaline, 1);
}

TEST_F(AdsManagerTest, HandlersAreEqualBySameReceiverAndOperation)
{
    Payee& a = AddPayee("a");
    Payee& b = AddPayee("b");
    int marker = 0;
    struct Case {
        AdReward left, right;
        bool equal;
    };
    // The last two rows use a plain address and a number in place of a component and its method.
    // The callable takes no part in the comparison: a lambda and an empty one are equal under the
    // same address and number, while numbers 1 and 0 differ.
    for (const Case& c : std::vector<Case>{
             {AdReward(&a, &Payee::GetGrenadeReward), AdReward(&a, &Payee::GetGrenadeReward), true},
             {AdReward(&a, &Payee::GetGrenadeReward), AdReward(&a, &Payee::GetAdrenalineReward), false},
             {AdReward(&a, &Payee::GetGrenadeReward), AdReward(&b, &Payee::GetGrenadeReward), false},
             {AdReward(&marker, 1, [] {}), AdReward(&marker, 1, {}), true},
             {AdReward(&marker, 1, {}), AdReward(&marker, 0, {}), false},
         })
        EXPECT_EQ(c.left == c.right, c.equal);
}

TEST_F(AdsManagerTest, RemovingTakesTheLastEqualEntryOrNothing)
{
    AddManager();
    std::vector<std::string> order;
    Payee& a = AddPayee("a", &order);
    Payee& b = AddPayee("b", &order);
    const AdReward aGrenade(&a, &Payee::GetGrenadeReward);
    _AdsManager::AddRewardedVideoReward(world, aGrenade);
    _AdsManager::AddRewardedVideoReward(world, AdReward(&b, &Payee::GetGrenadeReward));
    _AdsManager::AddRewardedVideoReward(world, AdReward(&a, &Payee::GetAdrenalineReward));
    _AdsManager::AddRewardedVideoReward(world, aGrenade);

    _AdsManager::RemoveRewardedVideoReward(world, AdReward(&b, &Payee::GetAdrenalineReward));  // not registered
    // The list is now a grenade, b grenade, a adrenaline, a grenade, and the fourth entry goes.
    // Taking the first equal entry instead would pay b grenade first and a grenade last.
    _AdsManager::RemoveRewardedVideoReward(world, aGrenade);
    Reward();
    EXPECT_EQ(order, (std::vector<std::string>{"a grenade", "b grenade", "a adrenaline"}));
}

TEST_F(AdsManagerTest, AHandlerWhoseScreenIsGoneIsSkipped)
{
    AddManager();
    Payee& gone = AddPayee("gone");
    Payee& here = AddPayee("here");
    _AdsManager::AddRewardedVideoReward(world, AdReward(&gone, &Payee::GetGrenadeReward));
    _AdsManager::AddRewardedVideoReward(world, AdReward(&here, &Payee::GetGrenadeReward));
    // The handler is deliberately left in the session's list. After the step the object behind it
    // is gone, so the reward must notice that and pass on to the next handler; nothing here may
    // use the payee afterwards.
    gone.Object().Destroy();
    world.Step(kFrame);
    Reward();
    EXPECT_EQ(here.grenades, 1);
}

TEST_F(AdsManagerTest, ARewardWithNoManagerOrNoHandlerIsDropped)
{
    Payee& payee = AddPayee("screen");
    _AdsManager::AddRewardedVideoReward(world, AdReward(&payee, &Payee::GetGrenadeReward));
    Reward();  // no manager listens
    EXPECT_EQ(payee.grenades, 0);
    // Without this, the handler from the first half would be paid by the second reward, now that a
    // manager listens.
    session.RewardedVideoReward.Clear();
    AddManager();
    Reward();
    EXPECT_EQ(payee.grenades, 0);
}

// The manager over the offline service, frame by frame.
struct AdCycleTest : ::testing::Test {
    Session session;
    Engine world;
    OfflineAdService ads{world};

    AdCycleTest()
    {
        world.GetServices().session = &session;
        world.GetServices().ads = &ads;
        world.Build([](World& w) { w.CreateRoot("_AdsManager").AddComponent<_AdsManager>(); });
    }
    // ads is declared after world and so is destroyed before it; clearing the pointer here keeps
    // the world from holding a dead service during its own teardown.
    ~AdCycleTest() override { world.GetServices().ads = nullptr; }
    void Run(double seconds)
    {
        // Turns seconds into frames at 60 a second. Adding 0.5 rounds to the nearest count, so
        // 59.0 / 60 gives 59 frames even if the product comes out just below 59.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.Step(kFrame);
    }
    int Shown() const { return ads.GetCounts().interstitialsShown; }
};

TEST_F(AdCycleTest, InterstitialIsRequestedShownClosedAndRequestedAgain)
{
    world.SetTimeScale(0.0f);  // a paused game still loads ads
    EXPECT_EQ(ads.GetCounts().interstitialRequests, 1);
    EXPECT_EQ(ads.BannerState(), OfflineAdService::Banner::Shown);

    // A load takes 60 frames. After 59 the show must do nothing, and one more frame makes the ad
    // ready.
    Run(59.0 / 60);
    _AdsManager::ShowInterstitial(world);
    EXPECT_EQ(Shown(), 0) << "still loading";
    Run(1.0 / 60);
    _AdsManager::ShowInterstitial(world);
    // One load is good for one show, so the second call must not raise the count.
    _AdsManager::ShowInterstitial(world);
    EXPECT_EQ(Shown(), 1);

    // Closing makes the manager ask for the next ad. That request has a load time of its own, so
    // the ad is not ready one frame later, but it is after a further second.
    ads.CloseInterstitial();
    Run(1.0 / 60);
    EXPECT_EQ(ads.GetCounts().interstitialRequests, 2);
    _AdsManager::ShowInterstitial(world);
    EXPECT_EQ(Shown(), 1) << "the next one is still loading";
    Run(1.0);
    _AdsManager::ShowInterstitial(world);
    EXPECT_EQ(Shown(), 2);
}

TEST_F(AdCycleTest, AFailedLoadIsNotRetried)
{
    // The request already went out while the fixture was built, so this must also fail a load in
    // progress. Three seconds would be enough for several loads, yet the request count stays at 1.
    ads.FailInterstitialLoads();
    Run(3.0);
    _AdsManager::ShowInterstitial(world);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(ads.GetCounts().interstitialRequests, 1);
    // Supplies an ad without a new request, which shows that the manager can still show one after
    // a failed load.
    ads.MakeInterstitialReady();
    _AdsManager::ShowInterstitial(world);
    EXPECT_EQ(Shown(), 1);
}

TEST_F(AdCycleTest, AVideoPaysAfterFiveSecondsAndAMissingOneKeepsTheHandler)
{
    int paid = 0;
    int marker = 0;
    _AdsManager::AddRewardedVideoReward(world, AdReward(&marker, 0, [&paid] { ++paid; }));

    // With no video to show, nothing is paid and the handler stays in the list. It is not added
    // again below, so the later payment depends on it having been kept.
    ads.SetRewardedVideoAvailable(false);
    _AdsManager::ShowRewardedVideo(world);
    Run(6.0);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(session.RewardedVideoReward.Size(), 1u);

    ads.SetRewardedVideoAvailable(true);
    _AdsManager::ShowRewardedVideo(world);
    // Five seconds are 300 frames: after 299 nothing is paid yet, and the 300th pays.
    Run(299.0 / 60);
    EXPECT_EQ(paid, 0);
    Run(1.0 / 60);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(ads.GetCounts().rewardedShown, 1);
}

TEST(AdServiceHandlersTest, SceneLoadsLeaveOneHandlerAnEventNotOneAScene)
{
    Engine world;
    OfflineAdService ads(world);
    world.GetServices().ads = &ads;
    world.RegisterScene(0, [](World& w) { w.CreateRoot("_AdsManager").AddComponent<_AdsManager>(); });
    // Each load builds a new manager. If the old ones left their handlers behind, the sizes below
    // would grow with the number of loads, and one closed ad would set off many requests.
    for (int load = 0; load < 20; ++load) {
        world.LoadScene(0);
        world.Step(kFrame);
    }
    EXPECT_EQ(ads.interstitialAdClosed.Size(), 1u);
    EXPECT_EQ(ads.rewardedVideoAvailabilityChanged.Size(), 1u);
    EXPECT_EQ(ads.rewardedVideoAdRewarded.Size(), 1u);
}

TEST(AdsOffTest, EveryShowDoesNothing)
{
    Engine world;
    // Unlike the tests with a null service, a service is present here but switched off by the
    // second argument. The 120 frames are twice the usual load time, so an ad that was loading
    // would be ready by the time the shows are called.
    OfflineAdService ads(world, false);
    world.GetServices().ads = &ads;
    world.Build([](World& w) { w.CreateRoot("_AdsManager").AddComponent<_AdsManager>(); });
    for (int i = 0; i < 120; ++i) world.Step(kFrame);
    _AdsManager::ShowInterstitial(world);
    _AdsManager::ShowRewardedVideo(world);
    _AdsManager::DisplayBanner(world);
    EXPECT_EQ(ads.GetCounts().interstitialsShown, 0);
    EXPECT_EQ(ads.GetCounts().rewardedShown, 0);
    EXPECT_NE(ads.BannerState(), OfflineAdService::Banner::Shown);
    world.GetServices().ads = nullptr;
}

}  // namespace
}  // namespace sl
