/*
 * Builds canvas UI out of child objects with components attached. The label, button and prompt
 * helpers start from Element and return a reference into the new tree, so callers can go on
 * setting fields or wire the part to another component. Place works on a tree that is already
 * built: it looks elements up by child names and overwrites their layout, so renaming a child
 * silently detaches it from its placement. AddNotices puts the same helpers together into a whole
 * canvas.
 */
#include "content/MenuWidgets.h"

#include "ads/RewardedVideoCard.h"
#include "menus/BrowserNotice.h"
#include "menus/MenuScreen.h"
#include "mission/InputPrompt.h"
#include "platform/GameObject.h"
#include "platform/Layout.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace sl::menu_ui {

GameObject& Element(GameObject& parent, const std::string& name, Vec2 at, bool active)
{
    GameObject& element = parent.CreateChild(name, active);
    element.transform.anchoredPosition = at;
    return element;
}

Label& AddLabel(GameObject& parent, const std::string& name, const std::string& text, Vec2 at)
{
    auto& label = Element(parent, name, at).AddComponent<Label>();
    label.text = text;
    return label;
}

Image& AddImage(GameObject& object, const std::string& path)
{
    auto& image = object.AddComponent<Image>();
    if (!path.empty()) image.picture = object.GetWorld().GetResources().LoadPicture(path);
    return image;
}

Button& BindButton(GameObject& object, MenuScreen& screen)
{
    // The object's name picks the background: one called "Play" loads "UI/Buttons/Play". An Image
    // added beforehand is kept, which is how a button gets a different picture.
    if (!object.GetComponent<Image>()) AddImage(object, "UI/Buttons/" + object.Name());
    auto& button = object.AddComponent<Button>();
    button.onClick.Bind(&screen, &MenuScreen::OnButtonClick);
    return button;
}

Button& AddButton(GameObject& parent, const std::string& name, MenuScreen& screen, Vec2 at)
{
    return BindButton(Element(parent, name, at), screen);
}

InputPrompt& AddPrompt(GameObject& parent, const std::string& action, Vec2 from, float height)
{
    GameObject& object = Element(parent, "Prompt");
    object.AddComponent<RectLayout>().size = {height, height};
    auto& prompt = object.AddComponent<InputPrompt>();
    prompt.action = action;
    prompt.capHeight = height;
    // Anchor and pivot are the same point, so that point of the part stays fixed while its size
    // changes. With from {1, 0.5} the right edge holds and a wider part extends left.
    auto pinned = [&](GameObject& part, Vec2 size) {
        auto& layout = part.AddComponent<RectLayout>().Pin(from);
        layout.pivot = from;
        layout.size = size;
    };
    GameObject& cap = Element(object, "Key", {}, false);
    pinned(cap, {height, height});
    AddImage(cap, "");
    prompt.keyCap = &cap;
    prompt.keyName = &AddLabel(cap, "Name", "");
    prompt.keyName->Object().AddComponent<RectLayout>().Stretch();
    prompt.keyName->fontSize = height * 0.55f;
    GameObject& glyph = Element(object, "Glyph", {}, false);
    // Half as large again as the cap: at the default height of 44 the glyph is 66 square and
    // overhangs the prompt's box.
    pinned(glyph, {height * 1.5f, height * 1.5f});
    prompt.glyph = &AddImage(glyph, "");
    return prompt;
}

namespace {

// Takes one name per pass: "Pause/Prompt" finds "Pause", then "Prompt" inside it. The last name
// has no slash, so substr takes all that remains. An empty path gives the root itself, and a
// missing child ends the walk with null.
GameObject* FindPath(GameObject& root, std::string_view path)
{
    GameObject* at = &root;
    while (at && !path.empty()) {
        const std::size_t slash = path.find('/');
        at = at->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

}  // namespace

void Place(GameObject& root, std::span<const Placement> placements)
{
    for (const Placement& p : placements) {
        GameObject* element = FindPath(root, p.path);
        if (!element) continue;
        RectLayout* layout = element->GetComponent<RectLayout>();
        if (!layout) layout = &element->AddComponent<RectLayout>();
        if (p.stretch)
            layout->Stretch();
        else
            layout->Pin(p.anchor);
        // Written for stretched and pinned elements alike, even when the entry leaves it empty, so
        // it replaces any size a builder set earlier.
        layout->size = p.size;
        element->transform.anchoredPosition = p.at;
        if (Label* label = element->GetComponent<Label>(); label && p.fontSize > 0) label->fontSize = p.fontSize;
    }
}

GameObject& AddNotices(World& world)
{
    // The two notice components sit on this root, which stays active, while the panels they point
    // to start inactive.
    GameObject& notices = world.CreateRoot("Notices");
    notices.AddComponent<Canvas>();

    // The ad service's card while a rewarded video plays, over the whole screen.
    auto& video = notices.AddComponent<RewardedVideoCard>();
    GameObject& card = Element(notices, "VideoCard", {}, false);
    // Covers the canvas and takes the clicks, so the screen beneath can't be pressed while the
    // card is up.
    card.AddComponent<RectLayout>().Stretch().blocksClicks = true;
    GameObject& window = Element(card, "Window");
    AddImage(window, "UI/Others/Panel");
    window.AddComponent<RectLayout>().size = {900, 560};
    GameObject& backing = Element(window, "Backing");  // the art twice: nothing behind shows through
    AddImage(backing, "UI/Others/Panel");
    backing.AddComponent<RectLayout>().Stretch();
    AddLabel(window, "Heading", "REWARDED VIDEO", {0, 170}).fontSize = 84;
    Label& body = AddLabel(window, "Body", "Watch to the end for your free reward", {0, 50});
    body.fontSize = 36;
    body.face = TextFace::Body;
    video.countdown = &AddLabel(window, "Countdown", "", {0, -70});
    video.countdown->fontSize = 64;
    GameObject& track = Element(window, "Track", {0, -170});
    track.AddComponent<RectLayout>().size = {660, 36};
    AddImage(track, "");
    // Shares the track's centre and comes after it to draw on top. At 640 by 24 against 660 by 36,
    // it leaves a rim of 10 at each end and 6 above and below.
    GameObject& bar = Element(window, "Progress", {0, -170});
    bar.AddComponent<RectLayout>().size = {640, 24};
    video.progress = &AddImage(bar, "UI/Others/Bar");
    video.card = &card;
    auto& browser = notices.AddComponent<BrowserNotice>();
    // A dark strip with the line on it, under the screens' top bars, where no screen keeps a button.
    GameObject& line = Element(notices, "BrowserNotice", {0, -200}, false);
    line.AddComponent<RectLayout>().Pin(kTop).size = {900, 96};
    AddImage(line, "");
    // The label shares the strip's object, so activating that one object shows both.
    auto& text = line.AddComponent<Label>();
    text.text = BrowserNotice::kText;
    text.fontSize = 46;
    text.face = TextFace::Body;
    browser.notice = &line;
    return notices;
}

}  // namespace sl::menu_ui
