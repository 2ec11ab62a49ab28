#include "mission/SoundCaptions.h"

#include <algorithm>
#include <cmath>

#include "platform/Accessibility.h"
#include "platform/GameObject.h"
#include "platform/Layout.h"
#include "platform/Services.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace sl {

namespace {

struct SoundWords {
    SoundCaptions::Sound sound;
    const char* words;
    float reach;
};

// A grenade matters only where it can hurt; shots and the bomb as far as they carry.
constexpr SoundWords kSounds[] = {
    {SoundCaptions::Sound::Gunfire, "GUNFIRE", 40.0f},
    {SoundCaptions::Sound::Grenade, "GRENADE LANDED", 12.0f},
    {SoundCaptions::Sound::BombBeep, "BOMB BEEPING", 30.0f},
};

const SoundWords& WordsOf(SoundCaptions::Sound sound)
{
    for (const SoundWords& row : kSounds)
        if (row.sound == sound) return row;
    return kSounds[0];
}

constexpr const char* kSideWords[] = {"AHEAD", "RIGHT", "BEHIND", "LEFT"};
constexpr float kLineHeight = 46.0f;  // canvas units a line takes at the text's own size
constexpr float kBackdropMargin = 14.0f;

}  // namespace

float SoundCaptions::Reach(Sound sound) { return WordsOf(sound).reach; }

std::string SoundCaptions::Text(Sound sound, Side side)
{
    const char* words = kSideWords[static_cast<int>(side)];
    // An arrow toward the side where there is one, so the line reads at a glance.
    switch (side) {
    case Side::Left: return std::string("< ") + WordsOf(sound).words + " (" + words + ")";
    case Side::Right: return std::string(WordsOf(sound).words) + " (" + words + ") >";
    case Side::Ahead:
    case Side::Behind: break;
    }
    return std::string(WordsOf(sound).words) + " (" + words + ")";
}

SoundCaptions::Side SoundCaptions::SideOf(Vec3 from, Vec3 ahead, Vec3 where)
{
    const Vec3 to = where - from;
    if (std::fabs(to.x) + std::fabs(to.z) < 1e-4f) return Side::Ahead;
    // Clockwise from straight ahead, seen from above, in (-180, 180].
    float bearing = (std::atan2(to.x, to.z) - std::atan2(ahead.x, ahead.z)) * kRadToDeg;
    while (bearing > 180.0f) bearing -= 360.0f;
    while (bearing <= -180.0f) bearing += 360.0f;
    if (std::fabs(bearing) <= 45.0f) return Side::Ahead;
    if (std::fabs(bearing) >= 135.0f) return Side::Behind;
    return bearing > 0.0f ? Side::Right : Side::Left;
}

void SoundCaptions::Start() { Paint(); }

void SoundCaptions::Heard(Sound sound, Vec3 where)
{
    const AccessibilityStore* store = GetServices().accessibility;
    if (!store || !store->Current().soundCaptions || !listener) return;
    const Vec3 from = listener->Position();
    if ((where - from).Length() > Reach(sound)) return;
    const Side side = SideOf(from, listener->Forward(), where);
    // The same sound from the same side again keeps its line up instead of repeating it.
    std::erase_if(lines_, [&](const Line& line) { return line.sound == sound && line.side == side; });
    lines_.push_back({sound, side, kShownFor});
    if (lines_.size() > kLines) lines_.erase(lines_.begin());
    Paint();
}

void SoundCaptions::Update()
{
    if (lines_.empty()) return;
    const float dt = GetWorld().DeltaTime();  // game time: a pause holds the lines where they were
    for (Line& line : lines_) line.left -= dt;
    const std::size_t before = lines_.size();
    std::erase_if(lines_, [](const Line& line) { return line.left <= 0.0f; });
    if (lines_.size() != before) Paint();
}

void SoundCaptions::Paint()
{
    if (backdrop) backdrop->SetEnabled(!lines_.empty());
    if (backdropBox) {
        const AccessibilityStore* store = GetServices().accessibility;
        const float scale = store ? store->Current().TextScale() : 1.0f;
        backdropBox->size.y = static_cast<float>(lines_.size()) * kLineHeight * scale + kBackdropMargin;
    }
    if (!label) return;
    std::string text;
    for (const Line& line : lines_) {
        if (!text.empty()) text += "\n";
        text += Text(line.sound, line.side);
    }
    label->text = text;
}

}  // namespace sl
