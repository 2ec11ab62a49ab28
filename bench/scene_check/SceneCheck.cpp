// Draws the mission level in a real window with the game's renderer and either checks
// three views as a player would see them (--check DIR, writing the screenshots there)
// or measures frame times and draw calls at every graphics quality (--stats).
// Run under a virtual X server; it leaves no state behind.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>

#include "content/Scenes.h"
#include "desktop/Window.h"
#include "engine/Engine.h"
#include "platform/AssetsFolder.h"
#include "kit/ShooterViews.h"
#include "kit/SoldierBrain.h"
#include "kit/TouchControls.h"
#include "mission/GameMenu.h"
#include "mission/MissionManager.h"
#include "platform/DisplayState.h"
#include "platform/Render.h"
#include "platform/ShooterKit.h"
#include "platform/World.h"
#include "profile/Session.h"
#include "render/SceneRenderer.h"
#include "services/FileResources.h"
#include "services/PngCodec.h"
#include "tests/support/MemoryPreferences.h"

namespace {

using namespace sl;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRadToDegrees = 57.2957795f;

// The mission level for one mission, with the real resources behind it.
struct Level {
    test::MemoryPreferences prefs;
    TouchControls touch;
    std::ostringstream quiet;  // outlives the world's resources
    Session session;
    DisplayState display;
    Engine world;
    const PngCodec& codec;

    Level(int mission, const PngCodec& pngCodec) : codec(pngCodec)
    {
        prefs.SetInt("MissionId", mission);
        world.GetServices().session = &session;
        world.GetServices().prefs = &prefs;
        world.GetServices().input = &touch;
        world.GetServices().display = &display;
        world.AddFramePoller([this] { touch.BeginFrame(); });
        // Missing HUD pictures are the desktop's business here; their warnings would drown the figures.
        world.SetResources(std::make_unique<FileResources>(AssetsFolder::Find().path, codec, quiet));
        RegisterScenes(world);
        world.LoadSceneNow(kMissionLevel);
        for (int i = 0; i < 5; ++i) world.Step(kFrame);
    }

    MissionManager& Manager() { return *world.Find("MissionManager")->GetComponent<MissionManager>(); }
    GameObject& Body() { return *Manager().player; }
    GameObject& Aim() { return *Body().FindChild("Weapons"); }
    EnemySoldier& Soldier(int i)
    {
        return *Manager().activeMission->Child(static_cast<std::size_t>(i - 1))->GetComponent<EnemySoldier>();
    }

    // Turns the player's body and aim toward a point.
    void Face(Vec3 target)
    {
        const Vec3 eye = Aim().Position();
        const Vec3 d = target - eye;
        const float flat = std::sqrt(d.x * d.x + d.z * d.z);
        Body().SetEulerAngles({0.0f, std::atan2(d.x, d.z) * kRadToDegrees, 0.0f});
        Aim().transform.SetLocalEulerAngles({std::atan2(-d.y, flat) * kRadToDegrees, 0.0f, 0.0f});
    }

    // Stands soldier i at `distance` metres ahead of the player, to one side by `across`.
    void StandAhead(int i, float distance, float across)
    {
        const Vec3 p = Body().Position();
        const Vec3 f = Body().Forward();
        const Vec3 right{f.z, 0.0f, -f.x};
        EnemySoldier& s = Soldier(i);
        s.patrolRoute = nullptr;
        s.Object().SetPosition(p + f * distance + right * across);
    }
};

struct Shot {
    Texture pixels;
    SceneStats stats;
};

Shot Draw(Window& window, SceneRenderer& renderer, World& world)
{
    const PixelSize size = window.DrawableSize();
    Shot shot;
    shot.stats = renderer.Draw(world, size.width, size.height);
    glFinish();
    shot.pixels = window.ReadPixels();
    window.Present();
    return shot;
}

bool Save(const PngCodec& codec, const Texture& t, const std::string& path)
{
    const auto bytes = codec.EncodePng(t);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

struct Mean {
    double r = 0, g = 0, b = 0;
};

// The mean colour of a box given in fractions of the picture.
Mean MeanColour(const Texture& t, float x0, float y0, float x1, float y1)
{
    Mean m;
    long n = 0;
    for (int y = static_cast<int>(y0 * t.height); y < static_cast<int>(y1 * t.height); ++y)
        for (int x = static_cast<int>(x0 * t.width); x < static_cast<int>(x1 * t.width); ++x) {
            const unsigned char* p = &t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4];
            m.r += p[0];
            m.g += p[1];
            m.b += p[2];
            ++n;
        }
    if (n) m = {m.r / n, m.g / n, m.b / n};
    return m;
}

// The share of a band of rows that looks like the sky: light and blue.
double SkyShare(const Texture& t, float y0, float y1)
{
    long sky = 0, n = 0;
    for (int y = static_cast<int>(y0 * t.height); y < static_cast<int>(y1 * t.height); ++y)
        for (int x = 0; x < t.width; ++x, ++n) {
            const unsigned char* p = &t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4];
            if (p[2] > 150 && p[2] > p[0] + 15) ++sky;
        }
    return n ? static_cast<double>(sky) / static_cast<double>(n) : 0.0;
}

// The share of a band of rows that looks like cloud: light and nearly grey.
double CloudShare(const Texture& t, float y0, float y1)
{
    long cloud = 0, n = 0;
    for (int y = static_cast<int>(y0 * t.height); y < static_cast<int>(y1 * t.height); ++y)
        for (int x = 0; x < t.width; ++x, ++n) {
            const unsigned char* p = &t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4];
            if (p[0] > 175 && p[2] < p[0] + 25) ++cloud;
        }
    return n ? static_cast<double>(cloud) / static_cast<double>(n) : 0.0;
}

// Pixels of a box that differ between two pictures by more than a small step.
long Changed(const Texture& a, const Texture& b, float x0, float y0, float x1, float y1, int step = 40)
{
    long n = 0;
    for (int y = static_cast<int>(y0 * a.height); y < static_cast<int>(y1 * a.height); ++y)
        for (int x = static_cast<int>(x0 * a.width); x < static_cast<int>(x1 * a.width); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
            const int d = std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
                          std::abs(a.rgba[i + 2] - b.rgba[i + 2]);
            if (d > step) ++n;
        }
    return n;
}

// Pixels brighter in `after` than in `before` by a clear margin: a flash.
long Brighter(const Texture& before, const Texture& after)
{
    long n = 0;
    for (std::size_t i = 0; i + 3 < after.rgba.size(); i += 4) {
        const int gain = (after.rgba[i] + after.rgba[i + 1] + after.rgba[i + 2]) -
                         (before.rgba[i] + before.rgba[i + 1] + before.rgba[i + 2]);
        if (gain > 90) ++n;
    }
    return n;
}

int failures = 0;
void Expect(bool ok, const std::string& what)
{
    std::cout << (ok ? "ok   " : "FAIL ") << what << "\n";
    if (!ok) ++failures;
}

// Pixels of a box that look like blood: a strong red.
long RedPixels(const Texture& t, float x0, float x1)
{
    long n = 0;
    for (int y = 0; y < t.height; ++y)
        for (int x = static_cast<int>(x0 * t.width); x < static_cast<int>(x1 * t.width); ++x) {
            const unsigned char* p = &t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4];
            if (p[0] > 35 && p[0] > 2.5 * p[1] && p[0] > 2.5 * p[2]) ++n;
        }
    return n;
}

// Soldiers close up in a row, each in another motion, and the street's dressing.
void CheckFiguresAndProps(Window& window, const std::string& folder, const PngCodec& codec)
{
    std::string error;
    Level level(60, codec);
    auto renderer = SceneRenderer::Create(level.world.GetResources(), &error);
    if (!renderer) return Expect(false, "a renderer for the row of soldiers: " + error);
    renderer->SetDynamicResolution(false);
    constexpr int kRow = 5;  // aiming with a head wound, firing, throwing, hit in the chest, falling
    std::vector<SoldierFigure*> figures;
    for (int i = 1; i <= kRow; ++i) {
        level.StandAhead(i, 6.0f, -2.6f + 1.3f * static_cast<float>(i - 1));
        EnemySoldier& s = level.Soldier(i);
        if (auto* brain = s.Object().GetComponent<SoldierBrain>()) brain->SetEnabled(false);
        s.Object().SetEulerAngles({0.0f, level.Body().EulerAngles().y + 180.0f, 0.0f});
        figures.push_back(s.Object().Child(0)->GetComponent<SoldierFigure>());
    }
    level.Face(level.Body().Position() + level.Body().Forward() * 6.0f + Vec3{0.0f, 1.1f, 0.0f});
    for (int f = 0; f < 20; ++f) level.world.Step(kFrame);
    const Vec3 toward = level.Body().Forward() * -1.0f;  // from the soldiers to the player
    const Vec3 head = figures[0]->Object().Position() + Vec3{0.0f, 1.62f, 0.0f} + toward * 0.15f;
    figures[0]->TakeHit(FigurePart::Head, head);
    figures[2]->Throw();
    figures[3]->TakeHit(FigurePart::Torso, figures[3]->Object().Position() + Vec3{0.05f, 1.2f, 0.0f} + toward * 0.17f);
    level.Soldier(5).ApplyDamage(1000.0f);
    for (int f = 0; f < 9; ++f) level.world.Step(kFrame);
    figures[1]->Fire();
    for (int f = 0; f < 9; ++f) level.world.Step(kFrame);
    level.world.SetTimeScale(0.0f);
    level.world.Step(kFrame);
    const Shot row = Draw(window, *renderer, level.world);
    Save(codec, row.pixels, folder + "/figures.png");
    long shown = 0;
    for (SoldierFigure* f : figures) f->Object().SetActive(false);
    const Shot empty = Draw(window, *renderer, level.world);
    for (SoldierFigure* f : figures) f->Object().SetActive(true);
    shown = Changed(row.pixels, empty.pixels, 0.0f, 0.0f, 1.0f, 1.0f);
    Expect(shown > kRow * 3000, "five soldiers close up (" + std::to_string(shown) + " pixels)");
    const long wounds = RedPixels(row.pixels, 0.0f, 1.0f) - RedPixels(empty.pixels, 0.0f, 1.0f);
    Expect(wounds > 30, "hits are marked where they landed (" + std::to_string(wounds) + " red pixels)");
    // The throw, then the same soldier once it has ended: the arm came over.
    level.world.SetTimeScale(1.0f);
    for (int f = 0; f < 40; ++f) level.world.Step(kFrame);
    level.world.SetTimeScale(0.0f);
    level.world.Step(kFrame);
    const Shot after = Draw(window, *renderer, level.world);
    const long thrown = Changed(row.pixels, after.pixels, 0.44f, 0.0f, 0.56f, 0.6f);
    Expect(thrown > 400, "a throw winds the arm up behind the head (" + std::to_string(thrown) + " pixels)");
    const long fell = Changed(row.pixels, after.pixels, 0.72f, 0.0f, 0.95f, 1.0f);
    Expect(fell > 1000, "the dead one falls (" + std::to_string(fell) + " pixels)");

    // The street dressing: props, fronts and the shade on the ground, each in view.
    level.Face(level.Body().Position() + level.Body().Forward() * 20.0f + Vec3{0.0f, 0.5f, 0.0f});
    for (SoldierFigure* f : figures) f->Object().SetActive(false);
    const Shot street = Draw(window, *renderer, level.world);
    Save(codec, street.pixels, folder + "/street.png");
    GameObject& scenery = *level.world.Find("Scenery");
    for (const char* part : {"Props", "GroundDressing"}) {
        GameObject& o = *scenery.FindChild(part);
        o.SetActive(false);
        const Shot without = Draw(window, *renderer, level.world);
        o.SetActive(true);
        const long drawn = Changed(street.pixels, without.pixels, 0.0f, 0.0f, 1.0f, 1.0f, 20);
        Expect(drawn > 5000, std::string("the street's ") + part + " are drawn (" + std::to_string(drawn) + " pixels)");
    }
}

int Check(Window& window, const std::string& folder, const PngCodec& codec)
{
    std::string error;
    Level level(1, codec);
    auto renderer = SceneRenderer::Create(level.world.GetResources(), &error);
    if (!renderer) {
        std::cerr << "scene_check: " << error << "\n";
        return 2;
    }
    // Pictures compared pixel by pixel must be drawn at one scale.
    renderer->SetDynamicResolution(false);
    // Mission 1 from its spawn point, facing its first soldier, the game held still.
    EnemySoldier& first = level.Soldier(1);
    level.StandAhead(1, 12.0f, 0.0f);
    level.Face(first.Object().Position() + Vec3{0.0f, 1.2f, 0.0f});
    level.world.Step(kFrame);
    level.world.SetTimeScale(0.0f);
    level.world.Step(kFrame);
    const Shot spawn = Draw(window, *renderer, level.world);
    const PixelSize size = window.DrawableSize();
    Save(codec, spawn.pixels, folder + "/spawn.png");
    const double skyAbove = SkyShare(spawn.pixels, 0.0f, 0.1f);
    const double skyBelow = SkyShare(spawn.pixels, 0.7f, 1.0f);
    const Mean ground = MeanColour(spawn.pixels, 0.0f, 0.85f, 0.4f, 1.0f);
    Expect(skyAbove > 0.2, "the sky is above (" + std::to_string(int(skyAbove * 100)) + "% of the top rows)");
    Expect(skyBelow < 0.01 && ground.r + ground.g + ground.b > 60, "the ground is below");
    Expect(spawn.stats.drawCalls > 5, "the level is drawn in " + std::to_string(spawn.stats.drawCalls) + " draw calls");

    // Held still, the view is shown again from the kept picture, the same to the pixel: every
    // view is drawn into the kept target, so already the first repeat only shows it.
    const Shot again = Draw(window, *renderer, level.world);
    const Shot shownAgain = Draw(window, *renderer, level.world);
    Expect(again.stats.still && shownAgain.stats.still && shownAgain.stats.drawCalls == 0,
           "a view where nothing moves is not drawn afresh");
    const long redrawn = Changed(spawn.pixels, again.pixels, 0.0f, 0.0f, 1.0f, 1.0f, 0);
    const long shown = Changed(spawn.pixels, shownAgain.pixels, 0.0f, 0.0f, 1.0f, 1.0f, 0);
    Expect(redrawn == 0 && shown == 0, "the picture shown again is the one drawn (" + std::to_string(redrawn) +
                                           " and " + std::to_string(shown) + " pixels differ)");

    // "Low" lights at the corners: the same view still reads as sky over street.
    level.display.qualityLevel = 1;
    const Shot low = Draw(window, *renderer, level.world);
    Expect(!low.stats.still, "a new quality draws the view afresh");
    level.display.qualityLevel = 5;
    Save(codec, low.pixels, folder + "/spawn-low.png");
    const Mean lowGround = MeanColour(low.pixels, 0.0f, 0.85f, 0.4f, 1.0f);
    Expect(SkyShare(low.pixels, 0.0f, 0.1f) > 0.2 && SkyShare(low.pixels, 0.7f, 1.0f) < 0.01 &&
               std::abs((lowGround.r + lowGround.g + lowGround.b) - (ground.r + ground.g + ground.b)) < 60,
           "at Low the sky is above and the ground below, lit like Ultra's");

    // Looking up: a gradient under a deck of clouds, not one flat colour.
    level.Face(level.Aim().Position() + level.Body().Forward() * 10.0f + Vec3{0.0f, 8.0f, 0.0f});
    const Shot up = Draw(window, *renderer, level.world);
    Save(codec, up.pixels, folder + "/sky.png");
    const double clouds = CloudShare(up.pixels, 0.0f, 0.5f);
    Expect(clouds > 0.03 && clouds < 0.8,
           "clouds cover part of the sky (" + std::to_string(int(clouds * 100)) + "% of the upper half)");
    level.Face(first.Object().Position() + Vec3{0.0f, 1.2f, 0.0f});

    GameObject& body = *first.Object().Child(0);
    body.SetActive(false);
    const Shot empty = Draw(window, *renderer, level.world);
    body.SetActive(true);
    const long figure = Changed(spawn.pixels, empty.pixels, 0.4f, 0.3f, 0.6f, 0.7f);
    Expect(figure > 300, "a soldier stands where the camera looks (" + std::to_string(figure) + " pixels)");

    // The scope: the same soldier, larger.
    GameMenu& menu = *level.world.Find("_GameMenu")->GetComponent<GameMenu>();
    menu.scope->SetActive(true);
    const Shot scoped = Draw(window, *renderer, level.world);
    Save(codec, scoped.pixels, folder + "/scope.png");
    body.SetActive(false);
    const Shot scopedEmpty = Draw(window, *renderer, level.world);
    body.SetActive(true);
    menu.scope->SetActive(false);
    const long zoomed = Changed(scoped.pixels, scopedEmpty.pixels, 0.0f, 0.0f, 1.0f, 1.0f);
    Expect(zoomed > figure * 4, "the scope zooms in (" + std::to_string(zoomed) + " pixels of soldier)");

    // A shot: the flash at the muzzle, its light on the weapon, smoke and a casing thrown out.
    WeaponRoster& roster = *level.Aim().GetComponent<WeaponRoster>();
    const Shot held = Draw(window, *renderer, level.world);
    roster.Current()->bulletsLeft -= 1;
    level.world.Step(kFrame);
    const Shot fired = Draw(window, *renderer, level.world);
    Save(codec, fired.pixels, folder + "/shot.png");
    const long muzzle = Brighter(held.pixels, fired.pixels);
    Expect(muzzle > 400 && fired.stats.particles > held.stats.particles + 4,
           "a shot flashes at the muzzle (" + std::to_string(muzzle) + " pixels brighter, " +
               std::to_string(fired.stats.particles - held.stats.particles) + " particles more)");
    const Mean groundHeld = MeanColour(held.pixels, 0.0f, 0.85f, 0.4f, 1.0f);
    const Mean groundLit = MeanColour(fired.pixels, 0.0f, 0.85f, 0.4f, 1.0f);
    const double gain = (groundLit.r + groundLit.g + groundLit.b) - (groundHeld.r + groundHeld.g + groundHeld.b);
    Expect(gain > 15, "the muzzle flash lights the street for a moment (" + std::to_string(int(gain)) + " brighter)");

    // A grenade going off ahead.
    level.world.SetTimeScale(1.0f);
    auto* effects = level.world.Find("ShotEffects")->GetComponent<ShotEffects>();
    const Shot before = Draw(window, *renderer, level.world);
    effects->ShowExplosion(level.Body().Position() + level.Body().Forward() * 9.0f);
    for (int i = 0; i < 6; ++i) level.world.Step(kFrame);
    const Shot blast = Draw(window, *renderer, level.world);
    Save(codec, blast.pixels, folder + "/explosion.png");
    const long flash = Brighter(before.pixels, blast.pixels);
    Expect(flash > 5000, "the explosion flashes (" + std::to_string(flash) + " pixels brighter)");
    CheckFiguresAndProps(window, folder, codec);
    for (int i = 0; i < 120; ++i) level.world.Step(kFrame);  // the smoke clears

    // Every weapon in hand, each its own shape: one sheet of the lower right quarter of the
    // view, where the weapon is held, at half size.
    WeaponView& hand = *level.world.FindComponent<WeaponView>("WeaponInHand");
    Texture sheet;
    const int cellWidth = size.width / 4;
    const int cellHeight = size.height / 4;
    sheet.width = 4 * cellWidth;
    sheet.height = 3 * cellHeight;
    sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 0);
    std::vector<Texture> weapons;
    int alike = 0;
    for (int n = 1; n <= 12; ++n) {
        roster.Slot(n)->owned = true;
        roster.Select(n);
        for (int i = 0; i < 40; ++i) level.world.Step(kFrame);
        const Shot inHand = Draw(window, *renderer, level.world);
        for (const Texture& other : weapons)
            if (Changed(other, inHand.pixels, 0.4f, 0.4f, 1.0f, 1.0f) < 2000) ++alike;
        weapons.push_back(inHand.pixels);
        const int cx = (n - 1) % 4 * cellWidth;
        const int cy = (n - 1) / 4 * cellHeight;
        for (int y = 0; y < cellHeight; ++y)
            for (int x = 0; x < cellWidth; ++x)
                for (int c = 0; c < 4; ++c) {
                    int sum = 0;  // the mean of the 2x2 pixels it stands for
                    for (int k = 0; k < 4; ++k) {
                        const int sx = size.width / 2 + 2 * x + k % 2;
                        const int sy = size.height / 2 + 2 * y + k / 2;
                        sum += inHand.pixels.rgba[(static_cast<std::size_t>(sy) * size.width + sx) * 4 + c];
                    }
                    sheet.rgba[(static_cast<std::size_t>(cy + y) * sheet.width + cx + x) * 4 + c] =
                        static_cast<unsigned char>(sum / 4);
                }
    }
    Save(codec, sheet, folder + "/weapons.png");
    Expect(hand.ShownWeapon() == 12 && alike == 0,
           "each of the twelve weapons has its own look in hand (" + std::to_string(alike) + " pairs alike)");

    // A reload: the rifle tips over and its magazine drops out, then it is back at rest.
    roster.Select(4);
    for (int i = 0; i < 40; ++i) level.world.Step(kFrame);
    const Shot ready = Draw(window, *renderer, level.world);
    WeaponSlot& rifle = *roster.Current();
    rifle.reserveAmmo = std::max(rifle.reserveAmmo, 60);
    rifle.bulletsLeft = 0;
    float reloadPeak = 0.0f;
    while (hand.ReloadProgress() < 0.45f && reloadPeak < 10.0f) {
        level.world.Step(kFrame);
        reloadPeak += kFrame;
    }
    const Shot reloading = Draw(window, *renderer, level.world);
    const float magazineDrop = -hand.Object().GetComponent<MeshRenderer>()->looseOffset.y;
    Save(codec, reloading.pixels, folder + "/reload.png");
    const long moved = Changed(ready.pixels, reloading.pixels, 0.4f, 0.4f, 1.0f, 1.0f);
    for (int i = 0; i < 240 && roster.Reloading(); ++i) level.world.Step(kFrame);
    for (int i = 0; i < 20; ++i) level.world.Step(kFrame);
    const Shot after = Draw(window, *renderer, level.world);
    const long back = Changed(ready.pixels, after.pixels, 0.4f, 0.4f, 1.0f, 1.0f);
    // Afterwards only the idle sway remains.
    Expect(moved > 5000 && magazineDrop > 0.1f && back < moved / 2 && rifle.bulletsLeft > 0,
           "a reload tips the weapon, drops its magazine and ends at rest (" + std::to_string(moved) +
               " pixels moved, the magazine " + std::to_string(int(magazineDrop * 100)) + " cm out, " +
               std::to_string(back) + " pixels off after)");

    // Shots into a wall from a few steps away: dust off the stone, then marks that stay on it.
    const Vec3 high = first.Object().Position() + Vec3{0.0f, 4.0f, 0.0f};
    const Vec3 toWall = (high - level.Aim().Position()).Normalized();
    const auto wall = level.world.Raycast(level.Aim().Position(), toWall, 200.0f, ~LayerBit(kPlayerLayer));
    Expect(wall.has_value(), "a wall stands behind the first soldier");
    if (!wall) return 1;
    const Vec3 stand = wall->point + wall->normal * 4.0f;
    level.Body().SetPosition({stand.x, level.Body().Position().y, stand.z});
    level.world.Step(kFrame);
    level.Face(wall->point);
    roster.Select(5);
    for (int i = 0; i < 40; ++i) level.world.Step(kFrame);
    const Shot clean = Draw(window, *renderer, level.world);
    const EffectEmitter& dust = *level.world.FindComponent<EffectEmitter>("Dust");
    const EffectEmitter& marks = *level.world.FindComponent<EffectEmitter>("Marks");
    const std::size_t marksBefore = marks.Particles().size();
    const Vec3 eye = level.Aim().Position();
    const Vec3 ahead = (wall->point - eye).Normalized();
    const Vec3 across = ahead.Cross({0.0f, 1.0f, 0.0f}).Normalized();
    for (int i = 0; i < 7; ++i) {
        const float a = static_cast<float>(i) * 2.4f;
        effects->ShowShot(eye, (ahead + across * (std::cos(a) * 0.05f * static_cast<float>(i) / 7.0f) +
                                Vec3{0.0f, std::sin(a) * 0.05f * static_cast<float>(i) / 7.0f, 0.0f})
                                   .Normalized());
    }
    for (int i = 0; i < 6; ++i) level.world.Step(kFrame);
    const Shot dusty = Draw(window, *renderer, level.world);
    Save(codec, dusty.pixels, folder + "/impacts.png");
    // Dust off stone; a prop of metal in the way throws sparks instead.
    const EffectEmitter& sparks = *level.world.FindComponent<EffectEmitter>("Sparks");
    const bool stone = dust.Particles().size() >= 30 || !sparks.Particles().empty();
    for (int i = 0; i < 90; ++i) level.world.Step(kFrame);
    const Shot marked = Draw(window, *renderer, level.world);
    Save(codec, marked.pixels, folder + "/marks.png");
    const long markPixels = Changed(clean.pixels, marked.pixels, 0.3f, 0.2f, 0.7f, 0.6f);
    Expect(stone && dust.Particles().empty(), "shots into the wall throw dust (or sparks off metal) that settles (" +
                                                  std::to_string(dusty.stats.particles) + " particles)");
    Expect(marks.Particles().size() == marksBefore + 7 && markPixels > 300,
           "the shots leave marks on the wall (" + std::to_string(markPixels) + " pixels)");
    return failures == 0 ? 0 : 1;
}

int Stats(Window& window, int frames, const PngCodec& codec)
{
    std::string error;
    Level level(60, codec);
    auto renderer = SceneRenderer::Create(level.world.GetResources(), &error);
    if (!renderer) {
        std::cerr << "scene_check: " << error << "\n";
        return 2;
    }
    renderer->SetDynamicResolution(false);  // each row at its quality's own scale
    const int soldiers = level.Manager().killsTarget;
    for (int i = 1; i <= soldiers; ++i)
        level.StandAhead(i, 10.0f + 1.5f * static_cast<float>(i % 5),
                         2.0f * static_cast<float>(i - soldiers / 2 - 1) * 0.7f);
    level.Face(level.Body().Position() + level.Body().Forward() * 12.0f + Vec3{0.0f, 1.4f, 0.0f});
    const PixelSize size = window.DrawableSize();
    std::printf("mission 60, %d soldiers in view, %dx%d, %s\n", soldiers, size.width, size.height,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf("quality  median ms  p99 ms  fps(median)  draw calls  instances  lights\n");
    for (int quality = 0; quality <= 5; ++quality) {
        level.display.qualityLevel = quality;
        std::vector<double> times;
        SceneStats stats;
        double stepTime = 0.0, drawTime = 0.0;
        for (int f = 0; f < frames + 20; ++f) {
            const auto start = std::chrono::steady_clock::now();
            // The soldiers fight back; the figures are for a player who stays alive.
            level.Manager().Player()->hitPoints = kFullHitPoints;
            level.world.Step(kFrame);
            // Keeps the soldiers in view when the kit turns or walks them.
            level.Face(level.Body().Position() + level.Body().Forward() * 12.0f + Vec3{0.0f, 1.4f, 0.0f});
            const auto stepped = std::chrono::steady_clock::now();
            stats = renderer->Draw(level.world, size.width, size.height);
            glFinish();
            const auto drawn = std::chrono::steady_clock::now();
            window.Present();
            glFinish();
            if (f >= 20) {
                stepTime += std::chrono::duration<double, std::milli>(stepped - start).count();
                drawTime += std::chrono::duration<double, std::milli>(drawn - stepped).count();
            }
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (f >= 20) times.push_back(ms);  // the first frames upload meshes and textures
            SDL_Event e;
            while (SDL_PollEvent(&e)) {}
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        const double p99 = times[std::min(times.size() - 1, times.size() * 99 / 100)];
        std::printf("%7d  %9.2f  %6.2f  %11.0f  %10d  %9d  %6d   (step %.2f, draw %.2f ms)\n", quality, median, p99,
                    1000.0 / median, stats.drawCalls, stats.instances, stats.lights, stepTime / frames,
                    drawTime / frames);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "--check" && mode != "--stats") {
        std::cerr << "usage: strikeline_scene_check --check FOLDER | --stats [FRAMES]\n";
        return 2;
    }
    if (mode == "--check" && argc < 3) {
        std::cerr << "scene_check: --check needs a folder for the screenshots\n";
        return 2;
    }
    std::string error;
    const char* size = std::getenv("SCENE_CHECK_SIZE");  // "WxH", for finding where the time goes
    int width = 1280, height = 720;
    if (size) std::sscanf(size, "%dx%d", &width, &height);
    auto window = Window::Open({width, height, false, false}, &error);
    if (!window) {
        std::cerr << "scene_check: " << error << "\n";
        return 2;
    }
    PngCodec codec;
    if (mode == "--check") return Check(*window, argv[2], codec);
    return Stats(*window, argc > 2 ? std::max(30, std::atoi(argv[2])) : 300, codec);
}
