#include <initializer_list>
#include <iterator>
#include <string>

#include "content/AccessibilityPage.h"
#include "content/ControlsPage.h"
#include "content/MenuWidgets.h"
#include "ads/_AdsManager.h"
#include "content/Promotion.h"
#include "content/SceneAudio.h"
#include "content/Scenes.h"
#include "menus/GadgetOffers.h"
#include "menus/GoldNotice.h"
#include "menus/InventoryMenu.h"
#include "menus/MissionList.h"
#include "menus/MissionsMenu.h"
#include "menus/RewardSchedule.h"
#include "menus/RewardsMenu.h"
#include "menus/ControlsMenu.h"
#include "menus/SettingsMenu.h"
#include "mission/RankLadder.h"
#include "platform/GameObject.h"
#include "player/WeaponTable.h"
#include "menus/WeaponsMenu.h"
#include "menus/WelcomeMenu.h"
#include "menus/_MainMenu.h"
#include "platform/Animation.h"
#include "platform/Layout.h"
#include "kit/SoundPaths.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace sl {
namespace {

using namespace menu_ui;

// The mission list is a grid of three rows; four columns are in view, so the list stays put up
// to mission 12 and moves one column (323 units) for every three missions after that.
constexpr int kMissionRowsInList = 3;
constexpr float kMissionRowSpacing = 210.0f;

// Where each screen's parts sit at the canvas's reference size (1920 x 1080,
// wider or taller screens see more around it); the builders below give the
// positions the screens' code relies on, these add sizes, anchors and text sizes.
constexpr Placement kWelcomePlaces[] = {
    {"UserInput", kCentre, {0, 0}, {}, 0, false},
    {"UserInput/Title", kCentre, {0, 150}, {}, 72, false},
    {"UserInput/UserNameInput", kCentre, {0, 20}, {680, 110}, 0, false},
    {"UserInput/Submit", kCentre, {0, -150}, {}, 0, false},
    {"UserInput/Cross", kCentre, {400, 250}, {}, 0, false},
    {"Rewards/Reward1/Picture", kCentre, {0, 60}, {}, 0, false},
    {"Rewards/Reward1/Title", kCentre, {0, -130}, {}, 64, false},
    {"Rewards/Reward2/Picture", kCentre, {0, 60}, {}, 0, false},
    {"Rewards/Reward2/Title", kCentre, {0, -130}, {}, 64, false},
};
// The rewards strip is drawn at this scale, so that with the cards their fixed distance apart,
// today's card and the next few fit the screen side by side; the rest scroll.
constexpr float kRewardStripScale = 0.4f;
constexpr float kRewardStripUnits = 1.0f / kRewardStripScale;  // strip units a canvas unit

constexpr Placement kRewardsPlaces[] = {
    {"Viewport", kCentre, {0, 10}, {1920 * kRewardStripUnits, 600 * kRewardStripUnits}, 0, false},
    {"Title", kTop, {0, -170}, {}, 96, false},
    {"Back", kTopLeft, {150, -70}, {}, 0, false},
};
constexpr Placement kMainMenuPlaces[] = {
    {"TopBar", kTop, {0, -70}, {}, 0, false},
    {"TopBar/UserName", kCentre, {-700, 0}, {}, 52, false},
    // The caption ends and the number starts either side of the same gap, at any text size.
    {"TopBar/UserRank", kCentre, {-190, 12}, {180, 64}, 44, false},
    {"TopBar/RankBadge", kCentre, {-440, 0}, {}, 0, false},
    {"TopBar/RankCaption", kCentre, {-385, 12}, {170, 56}, 36, false},
    {"TopBar/RankTrack", kCentre, {-285, -28}, {200, 14}, 0, false},
    {"TopBar/RankProgress", kCentre, {-285, -28}, {196, 10}, 0, false},
    {"TopBar/NextRank", kCentre, {-285, -70}, {}, 26, false},
    {"TopBar/Gold", kCentre, {720, 0}, {}, 52, false},
    {"Backdrop", {}, {}, {}, 0, true},
    {"StoreTile", kCentre, {-560, 40}, {}, 0, false},
    {"LoadoutTile", kCentre, {-230, 40}, {}, 0, false},
    {"OptionsTile", kCentre, {560, 40}, {}, 0, false},
    {"PlayTile", kCentre, {0, -300}, {}, 0, false},
    {"Footer", kBottom, {0, 115}, {}, 0, false},  // room for the round buttons' captions
    // Far enough apart for both captions whole at the largest text.
    {"Footer/Rate", kCentre, {-690, 0}, {}, 0, false},
    {"Footer/More", kCentre, {-500, 0}, {}, 0, false},
};
constexpr Placement kMissionsPlaces[] = {
    {"Content/Viewport", kCentre, {-330, 30}, {1292, 640}, 0, false},
    // The first button sits half a button in from the viewport's top left corner; the menu moves the list sideways.
    {"Content/Viewport/Missions", {0.1246f, 0.836f}, {}, {}, 0, false},
    {"Content/Objective", kCentre, {640, 250}, {520, 200}, 40, false},
    {"Content/Weapon", kCentre, {640, -60}, {}, 0, false},
    {"Content/Weapon/WeaponTitle", kCentre, {0, 120}, {}, 56, false},
    {"Header", kTop, {0, -70}, {}, 0, false},
    {"Header/Gold", kCentre, {720, 0}, {}, 52, false},
    {"Header/Grenades", kCentre, {380, 0}, {}, 44, false},
    {"Header/Injections", kCentre, {520, 0}, {}, 44, false},
    {"Header/Back", kCentre, {-810, 0}, {}, 0, false},
    {"Footer", kBottom, {0, 110}, {}, 0, false},
    {"Footer/Play", kCentre, {420, 0}, {}, 0, false},
    {"Footer/Buy", kCentre, {-80, 0}, {}, 0, false},
    // Below the shipped promotion that shows over the panel, between its two cards.
    {"LoadingPanel/Text", kCentre, {0, -400}, {640, 140}, 110, false},
};
constexpr Placement kShopHeader[] = {
    {"Header", kTop, {0, -70}, {}, 0, false},
    {"Header/Gold", kCentre, {720, 0}, {}, 52, false},
    {"Header/Back", kCentre, {-810, 0}, {}, 0, false},
};
constexpr Placement kWeaponsPlaces[] = {
    {"Weapon", kCentre, {-330, 0}, {}, 0, false},
    {"Weapon/WeaponName", kCentre, {0, 250}, {}, 80, false},
    {"Weapon/WeaponImage", kCentre, {0, 0}, {750, 300}, 0, false},
    {"Specifications", kCentre, {560, 160}, {}, 0, false},
    {"Purchase", kCentre, {560, -330}, {}, 0, false},
};
constexpr Placement kSettingsPlaces[] = {
    {"Window", kCentre, {}, {1300, 860}, 0, false},
    {"Window/Music", kCentre, {120, 250}, {560, 44}, 0, false},
    {"Window/Sound", kCentre, {120, 150}, {560, 44}, 0, false},
    {"Window/Sensitivity", kCentre, {120, 50}, {560, 44}, 0, false},
    {"Window/AutoFire", kCentre, {120, -70}, {}, 0, false},
    {"Window/GraphicsQuality", kCentre, {120, -200}, {}, 0, false},
    {"Window/Cross", kCentre, {600, 380}, {}, 0, false},
    {"Window/Controls", kCentre, {230, -330}, {380, 76}, 0, false},
};

// The seven panels, created first so that every screen can reference the panels it opens.
struct Panels {
    GameObject* welcome = nullptr;
    GameObject* rewards = nullptr;
    GameObject* mainMenu = nullptr;
    GameObject* missions = nullptr;
    GameObject* inventory = nullptr;
    GameObject* weapons = nullptr;
    GameObject* settings = nullptr;
};

// An element whose default clip a fade-in plays; it never plays by itself on enable.
GameObject& AnimatedElement(GameObject& parent, const std::string& name, Vec2 at)
{
    GameObject& element = Element(parent, name, at);
    auto& animation = element.AddComponent<Animation>();
    animation.defaultClip = name + "In";
    animation.AddClip(animation.defaultClip, 0.5f);
    animation.playAutomatically = false;
    return element;
}

// Says under a button that shows only a picture what it does.
Button& WithHint(Button& button, const char* hint, float below = 70.0f)
{
    AddLabel(button.Object(), "Hint", hint, {0, -below}).fontSize = 28;
    return button;
}

// A count shown in a header beside the gold balance.
struct HeaderCount {
    const char* name;
    float x;
    Label** label;
    const char* icon;
};

// A count reads as what it counts: its icon just left of the number, inside the label's own object.
Label& WithIcon(Label& label, const std::string& picture, float gap)
{
    GameObject& icon = Element(label.Object(), "Icon", {-gap, 0});
    icon.transform.SetLocalScale({0.55f, 0.55f, 1.0f});
    AddImage(icon, picture);
    return label;
}

// The header of the missions and shop screens: the gold balance, any other counts, then "Back".
Label& AddHeader(GameObject& panel, MenuScreen& screen, std::initializer_list<HeaderCount> others = {})
{
    GameObject& header = Element(panel, "Header", {0, 440});
    Label& gold = WithIcon(AddLabel(header, "Gold", "", {600, 0}), "UI/Others/Gold", 95);
    for (const HeaderCount& count : others)
        *count.label = &WithIcon(AddLabel(header, count.name, "", {count.x, 0}), count.icon, 50);
    AddButton(header, "Back", screen, {-820, 0});
    return gold;
}

// A button of a notice, with its caption; its screen passes its clicks on to the notice.
GameObject& NoticeButton(GameObject& window, const char* name, const char* picture, const std::string& caption,
                         MenuScreen& screen, Vec2 at)
{
    GameObject& object = Element(window, name, at);
    AddImage(object, picture);
    object.AddComponent<RectLayout>().size = {340, 96};
    BindButton(object, screen);
    AddLabel(object, "Caption", caption).fontSize = 44;
    return object;
}

// Over the whole screen, last so it is drawn over everything else the screen shows.
GoldNotice& AddGoldNotice(GameObject& panel, MenuScreen& screen)
{
    GameObject& cover = Element(panel, "GoldNotice", {}, false);
    cover.AddComponent<RectLayout>().Stretch().blocksClicks = true;
    auto& notice = cover.AddComponent<GoldNotice>();
    GameObject& window = Element(cover, "Window");
    AddImage(window, "UI/Others/Panel");
    window.AddComponent<RectLayout>().size = {900, 560};
    // The panel's art again under the text, so the screen behind does not show through.
    GameObject& backing = Element(window, "Backing");
    AddImage(backing, "UI/Others/Panel");
    backing.AddComponent<RectLayout>().Stretch();
    AddLabel(window, "Title", GoldNotice::kTitle, {0, 170}).fontSize = 84;
    notice.missing = &WithIcon(AddLabel(window, "Missing", "", {25, 50}), "UI/Others/Gold", 235);
    notice.missing->fontSize = 52;
    GameObject& hint = Element(window, "Hint", {0, -55});
    hint.AddComponent<RectLayout>().size = {760, 90};
    auto& hintText = hint.AddComponent<Label>();
    hintText.text = "WIN MISSIONS AND CLAIM YOUR DAILY REWARDS FOR MORE GOLD";
    hintText.fontSize = 32;
    hintText.face = TextFace::Body;
    hintText.wrap = true;
    const float apart = GoldNotice::kButtonsApart / 2;
    notice.closeButton =
        &NoticeButton(window, GoldNotice::kCloseButton, "UI/Buttons/InventoryButton1", "OK", screen, {-apart, -185});
    notice.freeOffer =
        &NoticeButton(window, GoldNotice::kFreeButton, "UI/Buttons/InventoryButton2", "", screen, {apart, -185});
    notice.freeCaption = notice.freeOffer->FindChild("Caption")->GetComponent<Label>();
    notice.freeCaption->color = {0.0f, 0.0f, 0.0f, 1.0f};
    return notice;
}

void BuildWelcome(GameObject& panel, const Panels& panels)
{
    auto& screen = panel.AddComponent<WelcomeMenu>();
    Element(panel, "Background");

    GameObject& userInput = Element(panel, "UserInput");
    AddImage(userInput, "UI/Others/Panel");
    AddLabel(userInput, "Title", "ENTER YOUR NAME:", {0, 120});
    GameObject& field = Element(userInput, "UserNameInput");
    auto& input = field.AddComponent<InputField>();
    input.characterLimit = WelcomeMenu::kNameLimit;
    input.placeholder = WelcomeMenu::kTypePrompt;
    screen.submitButton = &AddButton(userInput, "Submit", screen, {0, -120});
    screen.submitButton->interactable = false;  // the field starts empty, before the first frame's check
    WithHint(AddButton(userInput, "Cross", screen, {420, 220}), "CLOSE", 62);

    GameObject& rewards = Element(panel, "Rewards", {}, false);
    for (int weapon : {1, 3}) {
        GameObject& reward = Element(rewards, weapon == 1 ? "Reward1" : "Reward2", {}, false);
        screen.rewardCards[weapon == 1 ? 0 : 1] = &reward;
        auto& clips = reward.AddComponent<Animation>();
        clips.AddClip("WelcomeReward1", WelcomeMenu::kRewardClipTime);
        clips.AddClip("WelcomeReward2", WelcomeMenu::kRewardClipTime);
        AddImage(Element(reward, "Picture"), WeaponPicturePath(weapon));
        AddLabel(reward, "Title", std::string(WeaponTitle(weapon)), {0, -160});
    }
    GameObject& claim = Element(panel, "Claim", {0, -300}, false);
    screen.claimButton = &BindButton(claim, screen);

    screen.userInput = &userInput;
    screen.inputField = &input;
    screen.rewards = &rewards;
    screen.rewardMenu = panels.rewards;
}

// A day's amounts, each with its icon, stacked in the card's lower panel; nothing shows for none.
void RewardAmounts(GameObject& card, int day, const DailyReward& reward)
{
    GameObject& amounts = Element(card, "Amounts", {0, -212});
    amounts.AddComponent<RectLayout>().size = {600, 535};
    // Under the amounts, so that the card's children keep their positions.
    AddLabel(amounts, "Day", "DAY " + std::to_string(day), {0, 607}).fontSize = 100;
    const struct {
        const char* name;
        int amount;
        const char* icon;
        float iconScale;
    } rows[] = {
        {"GoldAmount", reward.gold, "UI/Others/Gold", 1.55f},
        {"GrenadeAmount", reward.grenade, "UI/Others/Grenade", 1.6f},
        {"AdrenalineAmount", reward.adrenaline, "UI/Others/Injection", 1.6f},
    };
    int shown = 0;
    for (const auto& row : rows) shown += row.amount > 0;
    constexpr float kRowSpacing = 165.0f;
    float y = static_cast<float>(shown - 1) * kRowSpacing * 0.5f;
    for (const auto& row : rows) {
        if (row.amount <= 0) continue;
        Label& label = AddLabel(amounts, row.name, std::to_string(row.amount), {60, y});
        label.fontSize = 110;
        GameObject& icon = Element(label.Object(), "Icon", {-170, 0});
        icon.transform.SetLocalScale({row.iconScale, row.iconScale, 1.0f});
        AddImage(icon, row.icon);
        y -= kRowSpacing;
    }
}

void BuildRewards(GameObject& panel, const Panels& panels)
{
    auto& screen = panel.AddComponent<RewardsMenu>();
    Element(panel, "Background");
    AddLabel(panel, "Title", "DAILY REWARDS", {0, 300});

    GameObject& viewport = Element(panel, "Viewport");
    viewport.transform.SetLocalScale({kRewardStripScale, kRewardStripScale, 1.0f});
    GameObject& strip = Element(viewport, "RewardContainer");
    // Where the menu brings the first day not yet received: the day before peeks in at the left.
    constexpr float kFirstCard = -540 * kRewardStripUnits;
    for (int day = 1; day <= kRewardCycleDays; ++day) {
        GameObject& card =
            Element(strip, "Day" + std::to_string(day), {kFirstCard + float((day - 1) * kRewardCardSpacing), 0});
        AddImage(card, "UI/Others/DayCard");
        card.AddComponent<RectLayout>().size = {320 * kRewardStripUnits, 436 * kRewardStripUnits};
        // The card on offer turns its own picture off: the highlight draws it whole, in a glow.
        GameObject& highlight = Element(card, "Highlight", {}, false);
        screen.highlights[static_cast<std::size_t>(day - 1)] = &highlight;
        AddImage(highlight, "UI/Others/DayCardToday");
        highlight.AddComponent<RectLayout>().size = {400 * kRewardStripUnits, 516 * kRewardStripUnits};
        RewardAmounts(card, day, RewardForDay(day));
        GameObject& received = Element(card, "Received", {0, 150}, false);
        AddImage(received, "UI/Others/Received");
        received.AddComponent<RectLayout>().size = {220 * 1.25f * kRewardStripUnits, 84 * 1.25f * kRewardStripUnits};
        screen.receivedMarks[static_cast<std::size_t>(day - 1)] = &received;
        screen.rewards[static_cast<std::size_t>(day - 1)] = &card;
    }
    screen.claim = &AddButton(panel, "Claim", screen, {0, -300});
    screen.back = &AddButton(panel, "Back", screen, {-820, 420});
    screen.back->interactable = false;  // until a claim, or when opened from the main menu

    screen.rewardContainer = &strip;
    screen.mainMenu = panels.mainMenu;
}

void BuildMainMenu(GameObject& panel, const Panels& panels)
{
    auto& screen = panel.AddComponent<_MainMenu>();
    GameObject& topBar = AnimatedElement(panel, "TopBar", {0, 440});
    Element(panel, "Backdrop");  // never animated
    GameObject& store = AnimatedElement(panel, "StoreTile", {-600, 0});
    GameObject& loadout = AnimatedElement(panel, "LoadoutTile", {-300, 0});
    GameObject& more = AnimatedElement(panel, "OptionsTile", {600, 0});
    GameObject& play = AnimatedElement(panel, "PlayTile", {0, -380});
    GameObject& footer = Element(panel, "Footer", {0, -500});
    screen.firstAnimated = {&topBar, &play};
    screen.thenAnimated = {&store, &loadout, &more};

    screen.userName = &AddLabel(topBar, "UserName", "", {-700, 0});
    screen.userRank = &AddLabel(topBar, "UserRank", "", {-400, 0});
    // The rank label's number reads as a rank: its badge and caption, the ladder so far, the next step.
    GameObject& badge = Element(topBar, "RankBadge");
    badge.transform.SetLocalScale({0.62f, 0.62f, 1.0f});
    screen.rankBadge = &AddImage(badge, "UI/Ranks/Rank0");
    Label& caption = AddLabel(topBar, "RankCaption", "RANK");
    caption.color = {1.0f, 0.8f, 0.35f, 1.0f};
    caption.alignment = TextAlign::Right;
    screen.userRank->alignment = TextAlign::Left;
    GameObject& track = Element(topBar, "RankTrack");
    AddImage(track, "");
    GameObject& progress = Element(topBar, "RankProgress");
    screen.rankProgress = &AddImage(progress, "UI/Others/Bar");
    screen.nextRank = &AddLabel(topBar, "NextRank", "");
    screen.nextRank->face = TextFace::Body;
    screen.gold = &WithIcon(AddLabel(topBar, "Gold", "", {600, 0}), "UI/Others/Gold", 95);
    AddButton(store, "Store", screen);
    AddButton(loadout, "Loadout", screen);
    AddButton(more, "Settings", screen, {0, 120});
    AddButton(more, "Rewards", screen, {0, -120});
    AddButton(play, "Play", screen);
    // The two round buttons show only a picture: a caption under each says what it opens.
    WithHint(AddButton(footer, "Rate", screen, {-120, 0}), "RATE US");
    WithHint(AddButton(footer, "More", screen, {120, 0}), "MORE GAMES");

    screen.settingsMenu = panels.settings;
    screen.rewardsMenu = panels.rewards;
    screen.inventoryMenu = panels.inventory;
    screen.missionMenu = panels.missions;
}

void AddMissionButton(GameObject& list, int mission, MissionsMenu& screen)
{
    const int column = (mission - 1) / kMissionRowsInList;
    const int row = (mission - 1) % kMissionRowsInList;
    GameObject& button = Element(list, "Level" + std::to_string(mission),
                                 {float(column * kMissionScrollStep), -static_cast<float>(row) * kMissionRowSpacing});
    BindButton(button, screen);
    MissionsMenu::MissionButton& parts = screen.missionButtons[static_cast<std::size_t>(mission - 1)];
    // The glow, frame and arrow are the selection highlight.
    GameObject& glow = Element(button, "Glow", {}, false);
    AddImage(glow, "UI/Others/Glow").color = {1.0f, 0.85f, 0.3f, 0.7f};
    parts.highlight = {&glow, &Element(button, "Frame", {}, false), &Element(button, "Arrow", {}, false)};
    AddLabel(button, "Number", std::to_string(mission)).fontSize = 64;
    parts.notWonMarker = &Element(button, "NotWon");
    Element(button, "Picture");
    // In the tile's corner, so the mission's number stays readable.
    GameObject& lock = Element(button, "Lock", {46, -46}, false);
    lock.transform.SetLocalScale({0.7f, 0.7f, 1.0f});
    AddImage(lock, "UI/Others/Lock");
    parts.lock = &lock;
}

void BuildMissions(GameObject& panel, const Panels& panels)
{
    auto& screen = panel.AddComponent<MissionsMenu>();
    GameObject& content = Element(panel, "Content");
    GameObject& list = Element(Element(content, "Viewport", {-480, 200}), "Missions");
    for (int mission = 1; mission <= kMissionCount; ++mission) AddMissionButton(list, mission, screen);
    screen.objective = &AddLabel(content, "Objective", "", {500, 200});
    screen.objective->wrap = true;
    GameObject& weapon = Element(content, "Weapon", {500, -100});
    screen.weaponTitle = &AddLabel(weapon, "WeaponTitle", "", {0, 80});
    screen.weaponIcon = &AddImage(Element(weapon, "WeaponIcon"), "");
    GameObject& notOwned = Element(weapon, "NotOwned", {0, -120}, false);
    AddLabel(notOwned, "Text", "WEAPON NOT OWNED").color = {1.0f, 0.35f, 0.3f, 1.0f};

    screen.gold = &AddHeader(panel, screen,
                             {{"Grenades", 300, &screen.grenades, "UI/Others/Grenade"},
                              {"Injections", 400, &screen.injections, "UI/Others/Injection"}});

    GameObject& footer = AnimatedElement(panel, "Footer", {0, -440});
    screen.play = &AddButton(footer, "Play", screen, {300, 0});
    AddButton(footer, "Buy", screen, {-300, 0});

    // While it shows, nothing behind it takes a click, so no other mission can start.
    GameObject& loading = Element(panel, "LoadingPanel", {}, false);
    loading.AddComponent<RectLayout>().Stretch().blocksClicks = true;
    AddImage(loading, "UI/Others/Background");  // a screen of its own, not the menu dimmed
    AddLabel(loading, "Text", "LOADING...");
    Element(panel, "Frame");

    screen.missions = &list;
    screen.content = &content;
    screen.fadeElement = &footer;
    screen.loadingPanel = &loading;
    screen.notOwnedNotice = &notOwned;
    screen.mainMenu = panels.mainMenu;
    screen.inventoryMenu = panels.inventory;
}

// What a weapon not yet owned costs, in the card's top left corner: its price in gold, or the
// rank that gives it.
GameObject& WeaponCardTag(GameObject& footer, const WeaponInfo& weapon)
{
    // Sized for the largest text: the icon keeps the tag's left end, the words the room beside it.
    GameObject& tag = Element(footer, "Lock", {-104, 158});
    const auto step = RankStepGiving(weapon.number);
    if (weapon.price == 0 && !step) return tag;
    AddImage(tag, "");
    tag.AddComponent<RectLayout>().size = {178, 50};
    const bool forSale = weapon.price != 0;
    Label& text = AddLabel(tag, "Price",
                           forSale ? std::to_string(weapon.price) : "RANK " + std::to_string(step->rankAfter), {22, 0});
    text.fontSize = 34;
    text.Object().AddComponent<RectLayout>().size = {124, 50};
    GameObject& icon = Element(tag, "Icon", {-62, 0});
    icon.transform.SetLocalScale({forSale ? 0.55f : 0.5f, forSale ? 0.55f : 0.5f, 1.0f});
    AddImage(icon, forSale ? "UI/Others/Gold" : "UI/Others/Lock");
    return tag;
}

void BuildInventory(GameObject& panel, const Panels& panels)
{
    auto& screen = panel.AddComponent<InventoryMenu>();
    screen.gold = &AddHeader(panel, screen);

    GameObject& items = Element(panel, "InventoryItems");
    for (const char* tab : {InventoryMenu::kWeaponsTab, InventoryMenu::kGadgetsTab}) {
        const bool weapons = tab == InventoryMenu::kWeaponsTab;
        Button& button = AddButton(items, tab, screen, {weapons ? -200.0f : 200.0f, 300});
        InventoryMenu::Tab& parts = weapons ? screen.weaponsTab : screen.gadgetsTab;
        parts.button = button.Object().GetComponent<Image>();
        parts.caption = &AddLabel(button.Object(), "Caption", tab);
    }
    GameObject& list = Element(items, "WeaponList");
    screen.weaponsTab.panel = &list;
    for (const WeaponInfo& weapon : Weapons()) {
        const int n = weapon.number;
        Button& entry = AddButton(list, "Weapon" + std::to_string(n), screen,
                                  {float((n - 1) % 4 * 420 - 630), float(150 - (n - 1) / 4 * 250)});
        GameObject& picture = Element(entry.Object(), "Picture", {0, 25});
        AddImage(picture, WeaponPicturePath(n));
        picture.AddComponent<RectLayout>().size = {330, 132};
        GameObject& footer = Element(entry.Object(), "Footer", {0, -82});
        InventoryMenu::WeaponFooter& parts = screen.weaponFooters[static_cast<std::size_t>(n - 1)];
        parts.background = &AddImage(footer, "UI/Others/Footer1");
        footer.AddComponent<RectLayout>().size = {380, 62};
        parts.notOwned = &WeaponCardTag(footer, weapon);  // hidden by the inventory once the weapon is owned
        parts.text = &AddLabel(footer, "Status", std::string(weapon.title));
        parts.text->fontSize = 32;
    }
    GameObject& gadgets = Element(items, "GadgetPanel", {}, false);
    screen.gadgetsTab.panel = &gadgets;
    for (const GadgetOffer& offer : GadgetOffers()) {
        Button& entry = AddButton(gadgets, std::string(offer.button), screen,
                                  {float(offer.entry % 3 * 500 - 500), offer.entry < 3 ? 100.0f : -200.0f});
        // Under the card's icons: three of them fill its top.
        Label& owned = AddLabel(entry.Object(), "Owned", "", {0, -20});
        screen.ownedCounts[static_cast<std::size_t>(offer.entry)] = &owned;
        owned.fontSize = 40;
        owned.Object().AddComponent<RectLayout>().size = {380, 62};
        AddLabel(entry.Object(), "Price", offer.rewardedVideo ? "FREE" : std::to_string(offer.price), {0, -100})
            .fontSize = 44;
    }

    screen.inventoryItems = &items;
    screen.mainMenu = panels.mainMenu;
    screen.weaponMenu = panels.weapons;
    screen.goldNotice = &AddGoldNotice(panel, screen);
    screen.goldNotice->store = &screen;
}

void BuildWeapons(GameObject& panel, const Panels& panels)
{
    auto& screen = panel.AddComponent<WeaponsMenu>();
    screen.gold = &AddHeader(panel, screen);

    GameObject& shown = Element(panel, "Weapon", {-300, 0});
    screen.weaponName = &AddLabel(shown, "WeaponName", "", {0, 250});
    screen.weaponImage = &AddImage(Element(shown, "WeaponImage"), "");
    WithHint(AddButton(shown, "LeftArrow", screen, {-450, 0}), "PREVIOUS", 75);
    WithHint(AddButton(shown, "RightArrow", screen, {450, 0}), "NEXT", 75);

    GameObject& stats = Element(panel, "Specifications", {550, 100});
    const struct {
        const char* name;
        Label** value;
        Image** bar;
    } rows[] = {
        {"Damage", &screen.damageValue, &screen.damageBar},
        {"Mobility", &screen.mobilityValue, &screen.mobilityBar},
        {"Range", &screen.rangeValue, &screen.rangeBar},
        {"Accuracy", &screen.accuracyValue, &screen.accuracyBar},
        {"Magazine", &screen.magazineValue, &screen.magazineBar},
    };
    for (int i = 0; i < int(std::size(rows)); ++i) {
        GameObject& row = Element(stats, rows[i].name, {0, -80.0f * static_cast<float>(i)});
        AddLabel(row, "Name", rows[i].name, {-260, 0}).fontSize = 40;
        *rows[i].value = &AddLabel(row, "Value", "", {280, 0});
        (*rows[i].value)->fontSize = 40;
        *rows[i].bar = &AddImage(Element(row, "Bar", {20, 0}), "UI/Others/Bar");
    }

    Button& purchase = AddButton(panel, "Purchase", screen, {550, -350});
    screen.purchase = purchase.Object().GetComponent<Image>();
    screen.priceTag = &Element(purchase.Object(), "PriceTag", {-60, 0});
    AddImage(*screen.priceTag, "UI/Others/Gold");
    screen.purchaseCaption = &AddLabel(purchase.Object(), "Caption", "");
    // Clear of the tick the owned button carries at its left end, at every text size.
    screen.purchaseCaption->Object().AddComponent<RectLayout>().size = {236, 64};

    screen.inventoryMenu = panels.inventory;
    screen.goldNotice = &AddGoldNotice(panel, screen);
}

void BuildSettings(GameObject& panel, const Panels& panels)
{
    auto& screen = panel.AddComponent<SettingsMenu>();
    GameObject& window = AnimatedElement(panel, "Window", {});
    AddImage(window, "UI/Others/Panel");
    screen.window = &window;

    auto slider = [&](const char* name, float low, float high, float y) {
        GameObject& object = Element(window, name, {0, y});
        AddLabel(object, "Caption", name, {-460, 0}).fontSize = 44;
        auto& s = object.AddComponent<Slider>();
        s.minValue = low;
        s.maxValue = high;
        s.SetValueWithoutNotify(1.0f);
        return &s;
    };
    screen.music = slider("Music", 0.0f, 1.0f, 250);
    screen.sound = slider("Sound", 0.0f, 1.0f, 150);
    screen.sensitivity = slider("Sensitivity", 0.1f, 3.0f, 50);

    auto choices = [&](const char* name, std::initializer_list<const char*> buttons, GameObject** ticks, float y) {
        GameObject& group = Element(window, name, {0, y});
        float x = -200;
        for (const char* button : buttons) {
            GameObject& tick = Element(AddButton(group, button, screen, {x, 0}).Object(), "Tick", {62, 22}, false);
            AddImage(tick, "UI/Others/Tick");
            *ticks++ = &tick;
            x += 190;
        }
        AddLabel(group, "Caption", name == std::string("AutoFire") ? "AUTO FIRE" : "GRAPHICS", {-460, 0}).fontSize = 44;
        return &group;
    };
    screen.autoFire = choices("AutoFire", {"On", "Off"}, screen.autoFireTicks.data(), -60);
    screen.graphicsQuality =
        choices("GraphicsQuality", {"Low", "Medium", "High", "Ultra"}, screen.qualityTicks.data(), -180);
    WithHint(AddButton(window, "Cross", screen, {520, 330}), "CLOSE", 62);

    screen.mainMenu = panels.mainMenu;
    // Last, so the window's other elements keep their places.
    GameObject& controls = Element(window, "Controls", {230, -330});
    AddImage(controls, "UI/Buttons/WeaponButton");
    BindButton(controls, screen);
    AddLabel(controls, "Caption", "CONTROLS").fontSize = 40;
}

GameObject& Panel(GameObject& canvas, const char* name, bool active)
{
    GameObject& panel = canvas.CreateChild(name, active);
    panel.AddComponent<RectLayout>().Stretch().blocksClicks = true;  // each screen covers the whole canvas
    AddImage(panel, "UI/Others/Background");
    auto& fades = panel.AddComponent<Animation>();
    fades.AddClip("FadeIn", 0.25f);
    fades.AddClip("FadeOut", MenuScreen::kFadeOutWait);
    return panel;
}

// A placed viewport whose list, which the menu moves itself, the player scrolls sideways too.
void MakeScrollArea(GameObject& viewport, GameObject& list)
{
    viewport.GetComponent<RectLayout>()->clipsChildren = true;
    viewport.AddComponent<ScrollArea>().content = &list;
}

}  // namespace

void BuildMenuScene(World& world)
{
    GameObject& canvas = world.CreateRoot("Canvas");
    canvas.AddComponent<Canvas>();
    AddAdsManager(world);
    Panels panels;
    panels.welcome = &Panel(canvas, "WelcomeMenu", true);
    panels.rewards = &Panel(canvas, "RewardsMenu", false);
    panels.mainMenu = &Panel(canvas, "MainMenu", false);
    panels.missions = &Panel(canvas, "MissionsMenu", false);
    panels.inventory = &Panel(canvas, "InventoryMenu", false);
    panels.weapons = &Panel(canvas, "WeaponsMenu", false);
    panels.settings = &Panel(canvas, "SettingsMenu", false);

    BuildWelcome(*panels.welcome, panels);
    BuildRewards(*panels.rewards, panels);
    BuildMainMenu(*panels.mainMenu, panels);
    BuildMissions(*panels.missions, panels);
    BuildInventory(*panels.inventory, panels);
    BuildWeapons(*panels.weapons, panels);
    BuildSettings(*panels.settings, panels);
    BuildAccessibilityPage(canvas, *panels.settings, *panels.settings->GetComponent<SettingsMenu>());
    BuildMenuPromotion(world, *panels.mainMenu, *panels.missions->FindChild("LoadingPanel"));
    AddSceneAudio(world, sounds::MenuMusic, canvas);
    // After every other panel, so none of theirs moves.
    GameObject& controls = Panel(canvas, "ControlsMenu", false);
    BuildControls(controls, *panels.settings);
    panels.settings->GetComponent<SettingsMenu>()->controlsMenu = &controls;

    Place(*panels.welcome, kWelcomePlaces);
    Place(*panels.rewards, kRewardsPlaces);
    Place(*panels.mainMenu, kMainMenuPlaces);
    Place(*panels.missions, kMissionsPlaces);
    Place(*panels.inventory, kShopHeader);
    Place(*panels.weapons, kShopHeader);
    Place(*panels.weapons, kWeaponsPlaces);
    Place(*panels.settings, kSettingsPlaces);
    const auto& missions = *panels.missions->GetComponent<MissionsMenu>();
    MakeScrollArea(*missions.missions->Parent(), *missions.missions);
    const auto& rewards = *panels.rewards->GetComponent<RewardsMenu>();
    MakeScrollArea(*rewards.rewardContainer->Parent(), *rewards.rewardContainer);
    AddNotices(world);
}

}  // namespace sl
