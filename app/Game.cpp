#include "app/Game.h"

#include <cmath>
#include <iostream>

#include "app/Features.h"
#include "content/Scenes.h"
#include "platform/Widgets.h"

namespace sl {

using nlohmann::json;

Game::Game(const Options& options, GameSettings settings)
    : options_(options), settings_(std::move(settings)), prefs_(std::make_unique<SqlitePreferences>(options.dataDir + "/profile.db"))
{
    clock_.SetDate(options.date);
    world_.GetRandom().Seed(options.seed);
    world_.GetServices().prefs = prefs_.get();
    world_.GetServices().clock = &clock_;
    if (options.trace) world_.trace = [](const std::string& line) { std::cout << "trace: " << line << "\n"; };
    RegisterScenes(world_);

    AddWorldSections(dump_, world_);
    dump_.AddSection("profile", [this] {
        json profile = json::object();
        for (auto& entry : prefs_->Entries())
            std::visit([&](auto& value) { profile[entry.key] = value; }, entry.value);
        return profile;
    });
    AddBaseCommands();
    AddMissionFeatures(*this);
    AddAdFeatures(*this);
    AddMenuFeatures(*this);
}

Game::~Game() = default;

void Game::RunFrames(long long count)
{
    for (long long i = 0; i < count; ++i) Frame();
}

void Game::RunFor(double seconds)
{
    // Whole frames; a hair of slack so that 1.0 s is exactly 60 frames.
    RunFrames(static_cast<long long>(std::ceil(seconds / kFrameTime - 1e-6)));
}

namespace {

// The first live component of type T on an active object named `name`, in scene order.
template <class T, class Accept>
T* FindWidget(World& world, std::string_view name, Accept accept)
{
    T* found = nullptr;
    world.ForEachActive([&](GameObject& o) {
        if (found || o.Name() != name) return;
        if (auto* t = o.GetComponent<T>(); t && t->IsLive() && accept(*t)) found = t;
    });
    return found;
}

}  // namespace

void Game::AddBaseCommands()
{
    using Result = std::optional<std::string>;
    runner_.AddCommand("scene", [this](std::string_view args) -> Result {
        auto index = script::ParseInteger(args);
        if (!index) return "scene: expected a build index";
        if (*index < 0 || *index >= world_.SceneCount()) return "scene: no scene " + std::string(args);
        world_.LoadSceneNow(static_cast<int>(*index));
        return std::nullopt;
    });
    runner_.AddCommand("click", [this](std::string_view args) -> Result {
        const std::string_view name = script::Trim(args);
        if (name.empty()) return "click: expected a button name";
        auto* button = FindWidget<Button>(world_, name, [](Button& b) { return b.interactable; });
        if (!button) return "click: no active, interactable button named \"" + std::string(name) + "\"";
        button->Click();
        return std::nullopt;
    });
    runner_.AddCommand("type", [this](std::string_view args) -> Result {
        auto [name, text] = script::SplitWord(args);
        if (name.empty()) return "type: expected an input field name";
        auto* field = FindWidget<InputField>(world_, name, [](InputField&) { return true; });
        if (!field) return "type: no active input field named \"" + std::string(name) + "\"";
        field->SetText(std::string(text));
        return std::nullopt;
    });
    runner_.AddCommand("slide", [this](std::string_view args) -> Result {
        auto [name, value] = script::SplitWord(args);
        auto number = script::ParseNumber(value);
        if (name.empty() || !number) return "slide: expected a slider name and a value";
        auto* slider = FindWidget<Slider>(world_, name, [](Slider&) { return true; });
        if (!slider) return "slide: no active slider named \"" + std::string(name) + "\"";
        slider->SetValue(static_cast<float>(*number));
        return std::nullopt;
    });
    runner_.AddCommand("wait", [this](std::string_view args) -> Result {
        auto seconds = script::ParseNumber(args);
        if (!seconds || *seconds < 0) return "wait: expected seconds";
        RunFor(*seconds);
        return std::nullopt;
    });
    runner_.AddCommand("frames", [this](std::string_view args) -> Result {
        auto count = script::ParseInteger(args);
        if (!count || *count < 0) return "frames: expected a number of frames";
        RunFrames(*count);
        return std::nullopt;
    });
    runner_.AddCommand("profile", [this](std::string_view args) -> Result {
        auto [type, rest] = script::SplitWord(args);
        auto key = script::SplitKey(rest);
        if (!key) return "profile: expected int|float|string KEY VALUE";
        auto& [name, value] = *key;
        if (type == "string") {
            prefs_->SetString(name, std::string(value));
        } else if (type == "int") {
            auto number = script::ParseInteger(value);
            if (!number || *number < INT32_MIN || *number > INT32_MAX) return "profile: not a 32-bit integer";
            prefs_->SetInt(name, static_cast<int>(*number));
        } else if (type == "float") {
            auto number = script::ParseNumber(value);
            if (!number) return "profile: not a number";
            prefs_->SetFloat(name, static_cast<float>(*number));
        } else {
            return "profile: the type is int, float or string";
        }
        return std::nullopt;
    });
    runner_.AddCommand("date", [this](std::string_view args) -> Result {
        auto date = ParseLocalDate(script::Trim(args));
        if (!date) return "date: expected YYYY-MM-DD";
        clock_.SetDate(date);
        return std::nullopt;
    });
    runner_.AddCommand("dump", [this](std::string_view args) -> Result {
        if (!script::Trim(args).empty()) return "dump: takes no arguments";
        std::cout << dump_.Collect().dump() << std::endl;
        return std::nullopt;
    });
}

}  // namespace sl
