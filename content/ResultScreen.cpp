#include "content/ResultScreen.h"

#include <string>

#include "content/MenuWidgets.h"
#include "mission/GameMenu.h"
#include "mission/InputPrompt.h"
#include "mission/MissionCompleted.h"
#include "mission/Tally.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace sl {

namespace {

using menu_ui::AddLabel;
using namespace menu_ui;

// The result screen's cards, centred at the canvas's reference size.
constexpr Placement kResultPlaces[] = {
    // Taller than the card's picture, so the buttons at its foot sit inside it.
    {"TallyBoard", kCentre, {}, {900, 690}, 0, false},
    // The title's box keeps the largest text clear of the card's top edge.
    {"TallyBoard/Header", kCentre, {0, 262}, {}, 0, false},
    {"TallyBoard/Header/TitleBar/Title", kCentre, {}, {820, 96}, 72, false},
    {"TallyBoard/KillsRow", kCentre, {0, 170}, {}, 0, false},
    {"TallyBoard/HeadshotsRow", kCentre, {0, 108}, {}, 0, false},
    {"TallyBoard/BombsRow", kCentre, {0, 46}, {}, 0, false},
    {"TallyBoard/PointsRow", kCentre, {0, -16}, {}, 0, false},
    {"TallyBoard/HealthRow", kCentre, {0, -78}, {}, 0, false},
    {"TallyBoard/TotalRow", kCentre, {0, -166}, {}, 0, false},
    // The captions' boxes take the longest ("POINTS CAPTURED") whole at the largest text size,
    // so none of them shrinks alone; the numbers stand clear of them.
    {"TallyBoard/TotalRow/Total", kCentre, {215, 0}, {}, 80, false},
    {"TallyBoard/KillsRow/Kills", kCentre, {215, 0}, {}, 0, false},
    {"TallyBoard/HeadshotsRow/Headshots", kCentre, {215, 0}, {}, 0, false},
    {"TallyBoard/BombsRow/Bombs", kCentre, {215, 0}, {}, 0, false},
    {"TallyBoard/PointsRow/Points", kCentre, {215, 0}, {}, 0, false},
    {"TallyBoard/HealthRow/Health", kCentre, {215, 0}, {}, 0, false},
    {"TallyBoard/KillsRow/Caption", kCentre, {-155, 0}, {470, 60}, 34, false},
    {"TallyBoard/HeadshotsRow/Caption", kCentre, {-155, 0}, {470, 60}, 34, false},
    {"TallyBoard/BombsRow/Caption", kCentre, {-155, 0}, {470, 60}, 34, false},
    {"TallyBoard/PointsRow/Caption", kCentre, {-155, 0}, {470, 60}, 34, false},
    {"TallyBoard/HealthRow/Caption", kCentre, {-155, 0}, {470, 60}, 34, false},
    {"TallyBoard/TotalRow/Caption", kCentre, {-155, 0}, {470, 76}, 44, false},
    {"TallyBoard/FailureMark/Reason", kCentre, {0, 40}, {760, 80}, 56, false},
    {"TallyBoard/Buttons", kCentre, {0, -272}, {}, 0, false},
    // Room on the card, right of "Continue", for its prompt at the largest text size.
    {"TallyBoard/Buttons/Home", kCentre, {-290, 0}, {}, 0, false},
    {"TallyBoard/Buttons/Continue", kCentre, {20, 0}, {340, 110}, 0, false},
    {"TallyBoard/Buttons/Continue/Prompt", kRight, {46, 0}, {52, 52}, 0, false},
    {"BonusPanel", {}, {}, {}, 0, true},
    // The count between the title and the gadget's picture, touching neither.
    {"BonusPanel/BonusCard/Title", kCentre, {0, 238}, {}, 64, false},
    {"BonusPanel/BonusCard/BonusText", kCentre, {0, 172}, {760, 80}, 48, false},
    {"BonusPanel/BonusCard/Claim", kCentre, {0, -220}, {}, 0, false},
    {"RateUsPanel", {}, {}, {}, 0, true},
    {"RateUsPanel/Card", kCentre, {}, {760, 460}, 0, false},
    {"RateUsPanel/Card/Title", kCentre, {0, 120}, {640, 80}, 60, false},
    {"RateUsPanel/Card/Question", kCentre, {0, 30}, {640, 60}, 36, false},
    {"RateUsPanel/RateUs", kCentre, {0, -110}, {420, 120}, 0, false},
    {"RateUsPanel/Cross", kCentre, {330, 180}, {}, 0, false},
    {"LevelUp", {}, {}, {}, 0, true},
    {"LevelUp/Background", {}, {}, {}, 0, true},
    {"LevelUp/Burst", kCentre, {220, 40}, {420, 420}, 0, false},
    {"LevelUp/Ranks/OldRank", kCentre, {-220, 40}, {}, 120, false},
    {"LevelUp/Ranks/NewRank", kCentre, {220, 40}, {}, 160, false},
    {"LevelUp/Ranks/Arrow", kCentre, {0, 40}, {}, 0, false},
    {"LevelUp/Ranks/OldCaption", kCentre, {-220, -90}, {300, 60}, 40, false},
    {"LevelUp/Ranks/NewCaption", kCentre, {220, -90}, {300, 60}, 40, false},
    {"LevelUp/Banner", kCentre, {0, 300}, {900, 140}, 0, false},
    {"LevelUp/Banner/Title", kCentre, {}, {860, 120}, 96, false},
    {"LevelUp/ContinueHolder/ContinueLU", kCentre, {0, -300}, {360, 110}, 0, false},
    {"LevelUp/ContinueHolder/ContinueLU/Prompt", kRight, {46, 0}, {52, 52}, 0, false},
};

constexpr float kRankAnimationLength = 0.3f;

// A button with its picture ("" for none: the button's name is drawn on a plain face).
Button& AddButton(GameObject& parent, std::string name, MissionCompleted& screen, bool interactable = true,
                  const std::string& picture = "")
{
    GameObject& object = parent.CreateChild(std::move(name));
    menu_ui::AddImage(object, picture);
    Button& button = object.AddComponent<Button>();
    button.interactable = interactable;
    button.onClick.Bind(&screen, &MissionCompleted::OnButtonClick);
    return button;
}

// An element that plays its own clip when told to; the level-up sequence times them.
Animation& AddAnimation(GameObject& object, std::string clip)
{
    Animation& animation = object.AddComponent<Animation>();
    animation.AddClip(clip, kRankAnimationLength);
    animation.defaultClip = std::move(clip);
    animation.playAutomatically = false;
    return animation;
}

// What each row pays for, beside its number; a row object's first child stays its label.
void AddCaption(GameObject& rowObject, const std::string& caption)
{
    Label& label = AddLabel(rowObject, "Caption", caption);
    label.alignment = TextAlign::Left;
    label.face = TextFace::Body;
}

// A row object holding one tally label, the row's starting text "0 × rate = 0", and its caption.
Label& AddRow(GameObject& board, const std::string& name, RewardRow row, const std::string& caption)
{
    GameObject& rowObject = board.CreateChild(name + "Row");
    Label& label = AddLabel(rowObject, name, RowText(row, 0, 0));
    AddCaption(rowObject, caption);
    return label;
}

// Return or A goes on when nothing else has the focus.
void AddNextPrompt(GameObject& button)
{
    InputPrompt& prompt = menu_ui::AddPrompt(button, "", {0.0f, 0.5f}, 52.0f);
    prompt.key = "Return";
    prompt.padButton = "Pad A";
}

void AddSound(GameObject& parent, std::string name, const std::string& clipPath)
{
    GameObject& object = parent.CreateChild(std::move(name));
    SoundSource& source = object.AddComponent<SoundSource>();
    if (!clipPath.empty()) source.clip = object.GetWorld().GetResources().LoadSound(clipPath);
}

void BuildTallyBoard(GameObject& board, MissionCompleted& screen)
{
    GameObject& header = board.CreateChild("Header");
    GameObject& titleBar = header.CreateChild("TitleBar");
    screen.title = &AddLabel(titleBar, "Title", "MISSION COMPLETED");

    screen.kills = &AddRow(board, "Kills", RewardRow::Kills, "KILLS");
    screen.headshots = &AddRow(board, "Headshots", RewardRow::Headshots, "HEADSHOTS");
    screen.bombs = &AddRow(board, "Bombs", RewardRow::Bombs, "BOMBS DEFUSED");
    screen.points = &AddRow(board, "Points", RewardRow::Points, "POINTS CAPTURED");
    screen.health = &AddRow(board, "Health", RewardRow::Health, "HEALTH BONUS");

    GameObject& totalRow = board.CreateChild("TotalRow");
    Animation& countUp = totalRow.AddComponent<Animation>();
    countUp.AddClip("TotalPop", 0.5f);
    countUp.defaultClip = "TotalPop";
    countUp.SetEnabled(false);  // the count-up enables it once, on its first step
    screen.total = &AddLabel(totalRow, "Total", "0");
    AddCaption(totalRow, "TOTAL GOLD");

    GameObject& buttons = board.CreateChild("Buttons");
    screen._home = &AddButton(buttons, "Home", screen, false, "UI/Others/Home");
    screen._continue = &AddButton(buttons, "Continue", screen, false);
    AddNextPrompt(screen._continue->Object());

    // The board's last row: why the mission was lost.
    GameObject& failureMark = board.CreateChild("FailureMark", false);
    screen.failureMark = &failureMark;
    screen.failureReason = &AddLabel(failureMark, "Reason", "");
    screen.failureReason->color = {1.0f, 0.42f, 0.36f, 1.0f};
}

void BuildBonusPanel(GameObject& panel, MissionCompleted& screen)
{
    GameObject& card = panel.CreateChild("BonusCard");
    menu_ui::AddImage(card, "UI/Others/Panel");
    AddLabel(card, "Title", "MISSION BONUS");
    screen.bonusText = &AddLabel(card, "BonusText", "");
    const char* const pictures[] = {"Grenade1", "Grenade2", "Grenade3", "Adrenaline1", "Adrenaline2", "Adrenaline3"};
    for (std::size_t i = 0; i < screen.bonusPictures.size(); ++i) {
        screen.bonusPictures[i] = &card.CreateChild(pictures[i], false);
        menu_ui::AddImage(*screen.bonusPictures[i], std::string("UI/Buttons/") + pictures[i]);
    }
    AddButton(card, "Claim", screen, true, "UI/Buttons/Claim");
}

void BuildLevelUpPanel(GameObject& panel, MissionCompleted& screen)
{
    menu_ui::AddImage(panel.CreateChild("Background"), "UI/Others/Background");
    // A gold glow behind the new rank.
    screen.levelUpBurst = &panel.CreateChild("Burst");
    AddAnimation(*screen.levelUpBurst, "Burst");
    menu_ui::AddImage(*screen.levelUpBurst, "UI/Others/Glow").color = {1.0f, 0.78f, 0.25f, 0.55f};
    GameObject& ranks = panel.CreateChild("Ranks");
    screen.oldRank = &AddLabel(ranks, "OldRank", "0");
    AddAnimation(screen.oldRank->Object(), "RankOut");
    screen.newRank = &AddLabel(ranks, "NewRank", "1");
    AddAnimation(screen.newRank->Object(), "RankIn");
    screen.newRank->color = {1.0f, 0.82f, 0.35f, 1.0f};
    // From the old rank to the new, each named under its number.
    menu_ui::AddImage(ranks.CreateChild("Arrow"), "UI/Buttons/RightArrow");
    AddLabel(ranks, "OldCaption", "RANK").color = {0.75f, 0.8f, 0.88f, 1.0f};
    AddLabel(ranks, "NewCaption", "NEW RANK").color = {1.0f, 0.82f, 0.35f, 1.0f};
    screen.levelUpBanner = &panel.CreateChild("Banner");
    AddAnimation(*screen.levelUpBanner, "Banner");
    menu_ui::AddImage(*screen.levelUpBanner, "UI/Others/NotificationBar");
    AddLabel(*screen.levelUpBanner, "Title", "RANK UP!");
    GameObject& holder = panel.CreateChild("ContinueHolder", false);
    screen.levelUpContinue = &holder;
    GameObject& next = AddButton(holder, "ContinueLU", screen, true, "").Object();
    AddNextPrompt(next);
    AddLabel(next, "Caption", "CONTINUE").fontSize = 46;
}

}  // namespace

MissionCompleted& BuildResultScreen(GameObject& resultScreen, MissionManager* missionManager, GameMenu* gameMenu)
{
    MissionCompleted& screen = resultScreen.AddComponent<MissionCompleted>();
    screen.missionManager = missionManager;
    screen.gameMenu = gameMenu;

    screen.tallyBoard = &resultScreen.CreateChild("TallyBoard", false);
    BuildTallyBoard(*screen.tallyBoard, screen);
    screen.bonusPanel = &resultScreen.CreateChild("BonusPanel", false);
    BuildBonusPanel(*screen.bonusPanel, screen);
    screen.winPanel = &resultScreen.CreateChild("WinPanel", false);
    screen.losePanel = &resultScreen.CreateChild("LosePanel", false);

    // One card with its question, the rate button on it and the close button in its corner.
    GameObject& rateUs = resultScreen.CreateChild("RateUsPanel", false);
    GameObject& rateCard = rateUs.CreateChild("Card");
    menu_ui::AddImage(rateCard, "UI/Others/Panel");
    AddLabel(rateCard, "Title", "ENJOYING THE GAME?");
    AddLabel(rateCard, "Question", "Tell others what you think").face = TextFace::Body;
    AddButton(rateUs, "RateUs", screen);
    AddButton(rateUs, "Cross", screen, true, "UI/Buttons/Cross");
    screen.rateUsPanel = &rateUs;

    GameObject& levelUp = resultScreen.CreateChild("LevelUp", false);
    BuildLevelUpPanel(levelUp, screen);
    screen.levelUp = &levelUp;

    AddSound(resultScreen, "_Victory", "");
    AddSound(resultScreen, "_Completed", "");
    AddSound(resultScreen, "_Failed", "Sounds/GamePlay/_Failed");
    AddSound(resultScreen, "_LevelUp", "Sounds/GamePlay/_LevelUp");
    menu_ui::AddImage(*screen.tallyBoard, "UI/Others/Panel");
    Place(resultScreen, kResultPlaces);

    // The HUD's pause button is out of reach under this screen and under the pause panel (whose
    // Resume has a prompt of its own), so its prompt goes while either shows.
    GameObject* pause = gameMenu ? gameMenu->Object().FindChild("Pause") : nullptr;
    if (InputPrompt* prompt = pause ? pause->GetComponentInChildren<InputPrompt>() : nullptr)
        prompt->when = [&resultScreen, menu = gameMenu] {
            const bool paused = menu->pausePanel && menu->pausePanel->ActiveSelf();
            return !resultScreen.ActiveInHierarchy() && !paused;
        };
    return screen;
}

}  // namespace sl
