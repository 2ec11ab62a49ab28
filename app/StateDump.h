#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

class World;

// The state printed by the scenario runner's `dump`: one JSON object whose
// fields are sections that the wiring adds.
class StateDump {
public:
    using Section = std::function<nlohmann::json()>;

    // A name "section.field" adds a field to a section added before it.
    void AddSection(std::string name, Section section);
    // Takes away every section or field of that name (one whose source goes away before the game).
    void RemoveSection(std::string_view name);
    nlohmann::json Collect() const;
    // Collect() as one line of JSON; bytes that are not UTF-8 (an old profile's text) are replaced.
    std::string Text() const;

private:
    std::vector<std::pair<std::string, Section>> sections_;
};

// scene, frame, time, timeScale, active, labels, buttons, images, inputs, sliders.
void AddWorldSections(StateDump& dump, const World& world);

}  // namespace sl
