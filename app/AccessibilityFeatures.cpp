/*
 * Publishes the accessibility settings kept in the config folder as a world service, prints the
 * problems their file object reports, and adds the current values to the dump.
 */
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/Features.h"
#include "app/Game.h"
#include "platform/World.h"
#include "services/AccessibilityFile.h"

namespace sl {

namespace {

// The file, with what it runs into said on stderr as it happens.
class ReportedAccessibility : public AccessibilityStore {
public:
    explicit ReportedAccessibility(const std::string& folder) : file_(folder) { Report(); }

    const AccessibilitySettings& Current() const override { return file_.Current(); }
    void Change(const AccessibilitySettings& settings) override
    {
        // Equal settings stop here, so the file object is not asked to change and nothing is
        // reported.
        if (settings == file_.Current()) return;
        file_.Change(settings);
        Report();
    }

private:
    void Report()
    {
        for (const std::string& problem : file_.TakeProblems()) std::cerr << "strikeline: " << problem << "\n";
    }

    AccessibilityFile file_;
};

}  // namespace

void AddAccessibilityFeatures(Game& game)
{
    // The game owns the store, while the services pointer and the dump section just refer to it,
    // so it has to stay kept for as long as either is used.
    auto& store = game.Keep(std::make_unique<ReportedAccessibility>(game.GetOptions().configDir));
    game.GetWorld().GetServices().accessibility = &store;
    game.Dump().AddSection("accessibility", [&store] {
        const AccessibilitySettings& current = store.Current();
        return nlohmann::json{{"textSize", current.textSize}, {"soundCaptions", current.soundCaptions}};
    });
}

}  // namespace sl
