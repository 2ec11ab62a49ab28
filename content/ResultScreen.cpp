#include "content/ResultScreen.h"

#include <string>

#include "content/MenuWidgets.h"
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

constexpr float kRankAnimationLength = 0.3f;

Button& AddButton(GameObject& parent, std::string name, MissionCompleted& screen, bool interactable = true)
{
    Button& button = parent.CreateChild(std::move(name)).AddComponent<Button>();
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

// A row object holding one tally label, the row's starting text "0 × rate = 0".
Label& AddRow(GameObject& board, const std::string& name, RewardRow row)
{
    GameObject& rowObject = board.CreateChild(name + "Row");
    return AddLabel(rowObject, name, RowText(row, 0, 0));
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
    AddLabel(titleBar, "Title", "MISSION COMPLETED");

    screen.kills = &AddRow(board, "Kills", RewardRow::Kills);
    screen.headshots = &AddRow(board, "Headshots", RewardRow::Headshots);
    screen.bombs = &AddRow(board, "Bombs", RewardRow::Bombs);
    screen.points = &AddRow(board, "Points", RewardRow::Points);
    screen.health = &AddRow(board, "Health", RewardRow::Health);

    GameObject& totalRow = board.CreateChild("TotalRow");
    Animation& countUp = totalRow.AddComponent<Animation>();
    countUp.AddClip("TotalPop", 0.5f);
    countUp.defaultClip = "TotalPop";
    countUp.SetEnabled(false);  // the count-up enables it once, on its first step
    screen.total = &AddLabel(totalRow, "Total", "0");

    GameObject& buttons = board.CreateChild("Buttons");
    screen._home = &AddButton(buttons, "Home", screen, false);
    screen._continue = &AddButton(buttons, "Continue", screen, false);

    board.CreateChild("FailureMark", false);  // stays last: the screen finds it by position
}

void BuildBonusPanel(GameObject& panel, MissionCompleted& screen)
{
    GameObject& card = panel.CreateChild("BonusCard");
    AddLabel(card, "Title", "MISSION BONUS");
    AddLabel(card, "BonusText", "");
    for (const char* picture : {"Grenade1", "Grenade2", "Grenade3", "Adrenaline1", "Adrenaline2", "Adrenaline3"})
        card.CreateChild(picture, false).AddComponent<Image>();
    AddButton(card, "Claim", screen);
}

void BuildLevelUpPanel(GameObject& panel, MissionCompleted& screen)
{
    panel.CreateChild("Background").AddComponent<Image>();
    AddAnimation(panel.CreateChild("Burst"), "Burst");
    GameObject& ranks = panel.CreateChild("Ranks");
    AddAnimation(AddLabel(ranks, "OldRank", "0").Object(), "RankOut");
    AddAnimation(AddLabel(ranks, "NewRank", "1").Object(), "RankIn");
    AddAnimation(panel.CreateChild("Banner"), "Banner");
    GameObject& holder = panel.CreateChild("ContinueHolder", false);
    AddButton(holder, "ContinueLU", screen);
}

}  // namespace

MissionCompleted& BuildResultScreen(GameObject& resultScreen, MissionManager* missionManager, GameMenu* gameMenu)
{
    MissionCompleted& screen = resultScreen.AddComponent<MissionCompleted>();
    screen.missionManager = missionManager;
    screen.gameMenu = gameMenu;

    // Children 0 to 3 are found by position.
    BuildTallyBoard(resultScreen.CreateChild("TallyBoard", false), screen);
    BuildBonusPanel(resultScreen.CreateChild("BonusPanel", false), screen);
    resultScreen.CreateChild("WinPanel", false);
    resultScreen.CreateChild("LosePanel", false);

    GameObject& rateUs = resultScreen.CreateChild("RateUsPanel", false);
    AddButton(rateUs, "RateUs", screen);
    AddButton(rateUs, "Cross", screen);
    screen.rateUsPanel = &rateUs;

    GameObject& levelUp = resultScreen.CreateChild("LevelUp", false);
    BuildLevelUpPanel(levelUp, screen);
    screen.levelUp = &levelUp;

    AddSound(resultScreen, "_Victory", "");
    AddSound(resultScreen, "_Completed", "");
    AddSound(resultScreen, "_Failed", "Sounds/GamePlay/_Failed");
    AddSound(resultScreen, "_LevelUp", "Sounds/GamePlay/_LevelUp");
    return screen;
}

}  // namespace sl
