#include <array>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "render/Mesh.h"
#include "render/Model.h"

namespace sl {

namespace {

enum class Shape { Box, Rod };  // a rod is a cylinder lying along z
enum class Finish { Steel, Dark, Wood, Polymer, Accent, Glass };

struct WeaponPart {
    Shape shape;
    Finish finish;
    Vec3 center;
    Vec3 size;
    float pitch = 0.0f;  // degrees about x: grips and magazines lean
};

constexpr Color kFinishes[] = {
    {0.55f, 0.56f, 0.58f, 1.0f},  // steel
    {0.16f, 0.16f, 0.17f, 1.0f},  // dark
    {0.45f, 0.27f, 0.13f, 1.0f},  // wood
    {0.25f, 0.24f, 0.2f, 1.0f},   // polymer
    {0.62f, 0.08f, 0.08f, 1.0f},  // accent
    {0.2f, 0.35f, 0.45f, 1.0f},   // glass
};

using S = Shape;
using F = Finish;

// Parts a weapon, in the weapon's order of numbers; each model shows its kind at a glance:
// pistol, pump gun, compact and full rifles, bolt rifles with scopes, revolver, double barrel.
const std::vector<WeaponPart> kWeaponParts[12] = {
    // 1 M1911: slide, frame and a leaning grip
    {{S::Box, F::Steel, {0, 0.035f, 0.06f}, {0.03f, 0.035f, 0.2f}},
     {S::Box, F::Dark, {0, 0.01f, 0.05f}, {0.028f, 0.02f, 0.16f}},
     {S::Box, F::Wood, {0, -0.05f, -0.015f}, {0.03f, 0.11f, 0.045f}, -15.0f}},
    // 2 SHOTGUN: long barrel over a tube, pump, wooden stock
    {{S::Rod, F::Dark, {0, 0.04f, 0.35f}, {0.03f, 0.03f, 0.6f}},
     {S::Rod, F::Dark, {0, 0.01f, 0.28f}, {0.028f, 0.028f, 0.45f}},
     {S::Box, F::Wood, {0, 0.0f, 0.3f}, {0.05f, 0.045f, 0.16f}},
     {S::Box, F::Dark, {0, 0.02f, 0.0f}, {0.05f, 0.06f, 0.18f}},
     {S::Box, F::Wood, {0, -0.02f, -0.22f}, {0.045f, 0.09f, 0.28f}, 8.0f}},
    // 3 MP5: body, short barrel, curved magazine, thin stock
    {{S::Box, F::Dark, {0, 0.03f, 0.08f}, {0.045f, 0.06f, 0.3f}},
     {S::Rod, F::Dark, {0, 0.035f, 0.28f}, {0.022f, 0.022f, 0.12f}},
     {S::Box, F::Dark, {0, -0.07f, 0.12f}, {0.03f, 0.13f, 0.04f}, 12.0f},
     {S::Box, F::Polymer, {0, -0.05f, -0.02f}, {0.035f, 0.1f, 0.04f}, -12.0f},
     {S::Box, F::Steel, {0, 0.02f, -0.18f}, {0.02f, 0.02f, 0.2f}}},
    // 4 AK-47: wooden furniture, long barrel, deeply curved magazine
    {{S::Box, F::Steel, {0, 0.03f, 0.1f}, {0.045f, 0.055f, 0.3f}},
     {S::Rod, F::Dark, {0, 0.045f, 0.42f}, {0.02f, 0.02f, 0.34f}},
     {S::Box, F::Wood, {0, 0.025f, 0.3f}, {0.05f, 0.05f, 0.16f}},
     {S::Box, F::Dark, {0, -0.08f, 0.14f}, {0.032f, 0.16f, 0.05f}, 20.0f},
     {S::Box, F::Wood, {0, -0.05f, -0.01f}, {0.035f, 0.1f, 0.04f}, -15.0f},
     {S::Box, F::Wood, {0, 0.0f, -0.2f}, {0.045f, 0.08f, 0.26f}, 6.0f}},
    // 5 M4: flat-top body with a carry handle, hand guard, straight magazine, tube stock
    {{S::Box, F::Dark, {0, 0.03f, 0.08f}, {0.045f, 0.06f, 0.28f}},
     {S::Box, F::Dark, {0, 0.075f, 0.06f}, {0.02f, 0.03f, 0.12f}},
     {S::Rod, F::Polymer, {0, 0.035f, 0.32f}, {0.045f, 0.045f, 0.2f}},
     {S::Rod, F::Dark, {0, 0.035f, 0.48f}, {0.018f, 0.018f, 0.14f}},
     {S::Box, F::Dark, {0, -0.07f, 0.1f}, {0.03f, 0.13f, 0.06f}, 5.0f},
     {S::Box, F::Polymer, {0, 0.01f, -0.2f}, {0.04f, 0.07f, 0.22f}}},
    // 6 SNIPER: long barrel, scope on rings, wooden stock
    {{S::Box, F::Dark, {0, 0.03f, 0.1f}, {0.045f, 0.05f, 0.3f}},
     {S::Rod, F::Dark, {0, 0.035f, 0.55f}, {0.022f, 0.022f, 0.6f}},
     {S::Rod, F::Dark, {0, 0.11f, 0.1f}, {0.045f, 0.045f, 0.3f}},
     {S::Rod, F::Glass, {0, 0.11f, 0.26f}, {0.05f, 0.05f, 0.02f}},
     {S::Box, F::Wood, {0, -0.01f, -0.22f}, {0.05f, 0.1f, 0.3f}, 5.0f}},
    // 7 SW-36: revolver drum, short barrel, round grip
    {{S::Rod, F::Steel, {0, 0.03f, 0.04f}, {0.05f, 0.05f, 0.05f}},
     {S::Rod, F::Steel, {0, 0.045f, 0.12f}, {0.02f, 0.02f, 0.1f}},
     {S::Box, F::Steel, {0, 0.03f, 0.0f}, {0.025f, 0.04f, 0.06f}},
     {S::Box, F::Wood, {0, -0.04f, -0.03f}, {0.03f, 0.09f, 0.04f}, -25.0f}},
    // 8 MP7: compact block, magazine in the grip, folding fore grip
    {{S::Box, F::Polymer, {0, 0.035f, 0.06f}, {0.05f, 0.07f, 0.24f}},
     {S::Rod, F::Dark, {0, 0.04f, 0.22f}, {0.018f, 0.018f, 0.08f}},
     {S::Box, F::Dark, {0, -0.06f, 0.0f}, {0.03f, 0.14f, 0.04f}, -8.0f},
     {S::Box, F::Polymer, {0, -0.04f, 0.16f}, {0.025f, 0.07f, 0.03f}},
     {S::Box, F::Dark, {0, 0.09f, 0.06f}, {0.015f, 0.02f, 0.16f}}},
    // 9 AK-47 DEEP VENTURE: dark AK with a drum magazine and a sea-green stock
    {{S::Box, F::Dark, {0, 0.03f, 0.1f}, {0.045f, 0.055f, 0.3f}},
     {S::Rod, F::Dark, {0, 0.045f, 0.42f}, {0.02f, 0.02f, 0.34f}},
     {S::Box, F::Glass, {0, 0.025f, 0.3f}, {0.05f, 0.05f, 0.16f}},
     {S::Rod, F::Steel, {0, -0.08f, 0.12f}, {0.13f, 0.13f, 0.06f}},
     {S::Box, F::Glass, {0, -0.05f, -0.01f}, {0.035f, 0.1f, 0.04f}, -15.0f},
     {S::Box, F::Glass, {0, 0.0f, -0.2f}, {0.045f, 0.08f, 0.26f}, 6.0f}},
    // 10 SNIPER-AWP: heavy green stock with a thumb hole, fluted barrel, big scope
    {{S::Box, F::Polymer, {0, 0.0f, 0.1f}, {0.06f, 0.08f, 0.5f}},
     {S::Rod, F::Dark, {0, 0.04f, 0.6f}, {0.028f, 0.028f, 0.6f}},
     {S::Rod, F::Dark, {0, 0.13f, 0.12f}, {0.06f, 0.06f, 0.38f}},
     {S::Rod, F::Glass, {0, 0.13f, 0.32f}, {0.065f, 0.065f, 0.02f}},
     {S::Box, F::Polymer, {0, -0.02f, -0.25f}, {0.06f, 0.12f, 0.25f}},
     {S::Box, F::Dark, {0, -0.07f, 0.1f}, {0.03f, 0.06f, 0.08f}}},
    // 11 SAWEDOFF: two short barrels side by side on a cut-down wooden grip
    {{S::Rod, F::Steel, {-0.018f, 0.04f, 0.18f}, {0.034f, 0.034f, 0.3f}},
     {S::Rod, F::Steel, {0.018f, 0.04f, 0.18f}, {0.034f, 0.034f, 0.3f}},
     {S::Box, F::Wood, {0, 0.015f, 0.12f}, {0.06f, 0.03f, 0.16f}},
     {S::Box, F::Dark, {0, 0.03f, 0.0f}, {0.06f, 0.05f, 0.08f}},
     {S::Box, F::Wood, {0, -0.04f, -0.07f}, {0.04f, 0.1f, 0.1f}, -30.0f}},
    // 12 M4-BLOODSHED: the M4 with a long red hand guard and red magazine
    {{S::Box, F::Dark, {0, 0.03f, 0.08f}, {0.045f, 0.06f, 0.28f}},
     {S::Box, F::Accent, {0, 0.035f, 0.36f}, {0.05f, 0.05f, 0.3f}},
     {S::Rod, F::Dark, {0, 0.035f, 0.56f}, {0.018f, 0.018f, 0.12f}},
     {S::Box, F::Accent, {0, -0.07f, 0.1f}, {0.03f, 0.13f, 0.06f}, 5.0f},
     {S::Box, F::Dark, {0, 0.075f, 0.1f}, {0.035f, 0.035f, 0.1f}},
     {S::Box, F::Accent, {0, 0.01f, -0.2f}, {0.04f, 0.07f, 0.22f}}},
};

Model BuildWeapon(const std::vector<WeaponPart>& parts)
{
    static const Mesh kBox = BoxMesh();
    static const Mesh kRod = CylinderMesh(10);
    // One mesh a finish, so a model costs a draw call per surface, not per part.
    std::array<Mesh, std::size(kFinishes)> byFinish;
    for (const WeaponPart& p : parts) {
        glm::mat4 t = glm::translate(glm::mat4(1.0f), {p.center.x, p.center.y, p.center.z});
        t = glm::rotate(t, glm::radians(p.pitch), {1.0f, 0.0f, 0.0f});
        if (p.shape == Shape::Rod) {
            t = glm::scale(t, {p.size.x, p.size.y, p.size.z});
            t = glm::rotate(t, glm::radians(90.0f), {1.0f, 0.0f, 0.0f});
        } else {
            t = glm::scale(t, {p.size.x, p.size.y, p.size.z});
        }
        AppendMesh(byFinish[static_cast<std::size_t>(p.finish)], p.shape == Shape::Rod ? kRod : kBox, t);
    }
    Model model;
    for (std::size_t f = 0; f < byFinish.size(); ++f)
        if (!byFinish[f].indices.empty())
            model.push_back({std::make_shared<const Mesh>(std::move(byFinish[f])), kFinishes[f]});
    return model;
}

}  // namespace

const Model& WeaponModel(int weapon)
{
    static const std::vector<Model> kModels = [] {
        std::vector<Model> models;
        for (const auto& parts : kWeaponParts) models.push_back(BuildWeapon(parts));
        return models;
    }();
    static const Model kNone;
    return weapon >= 1 && weapon <= 12 ? kModels[static_cast<std::size_t>(weapon - 1)] : kNone;
}

const Model& NamedModel(std::string_view name)
{
    static const Model kNone;
    constexpr std::string_view kPrefix = "Weapon";
    if (!name.starts_with(kPrefix)) return kNone;
    const std::string digits(name.substr(kPrefix.size()));
    if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos)
        return kNone;
    return WeaponModel(std::atoi(digits.c_str()));
}

}  // namespace sl
