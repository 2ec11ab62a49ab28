/*
 * Turns the level's JSON text into a LevelLayout, all or nothing: a caller gets every section or
 * an empty layout, and no exception for malformed JSON. Small readers convert vectors, boxes and
 * lists of points, and a missing key or wrong type in them surfaces in ParseLevelLayout.
 */
#include "content/LevelLayout.h"

#include <nlohmann/json.hpp>

#include "platform/Resources.h"

namespace sl {

namespace {

using nlohmann::json;

Vec3 ReadVec3(const json& j) { return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()}; }

LevelBox ReadBox(const json& j)
{
    return {j.at("name").get<std::string>(), ReadVec3(j.at("center")), ReadVec3(j.at("size"))};
}

std::vector<LevelBox> ReadBoxes(const json& j)
{
    std::vector<LevelBox> boxes;
    for (const json& b : j) boxes.push_back(ReadBox(b));
    return boxes;
}

std::vector<std::vector<Vec3>> ReadPointLists(const json& j)
{
    std::vector<std::vector<Vec3>> lists;
    for (const json& list : j) {
        auto& points = lists.emplace_back();
        for (const json& p : list) points.push_back(ReadVec3(p));
    }
    return lists;
}

}  // namespace

LevelLayout ParseLevelLayout(const std::string& text)
{
    LevelLayout layout;
    // With exceptions switched off, a syntax error comes back as a discarded value, tested on the
    // next line.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return layout;
    try {
        layout.ground = ReadBox(j.at("ground"));
        layout.walls = ReadBoxes(j.at("walls"));
        layout.buildings = ReadBoxes(j.at("buildings"));
        layout.cover = ReadBoxes(j.at("cover"));
        for (const json& s : j.at("spawnPoints"))
            layout.spawnPoints.push_back({ReadVec3(s.at("position")), s.at("yaw").get<float>()});
        layout.waypointGroups = ReadPointLists(j.at("waypointGroups"));
        layout.objectiveSites = ReadPointLists(j.at("objectiveSites"));
    } catch (const json::exception&) {
        // A fresh layout is returned because the local one may be half filled, for example with
        // ground and walls but no cover.
        return {};
    }
    return layout;
}

LevelLayout MissionLevelLayout(Resources& resources)
{
    const std::optional<std::string> text = resources.LoadText(kMissionLevelLayoutPath);
    return text ? ParseLevelLayout(*text) : LevelLayout{};
}

}  // namespace sl
