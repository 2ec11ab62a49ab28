/*
 * Turns the active mission's soldiers and objectives into marks on a compass strip, arrows for
 * objectives outside its span, and notifications. Each Update calls Refresh, which rebuilds the
 * objective list from the scene, has Collect turn it and the soldiers into markers with a bearing
 * and distance, and has Draw lay them out on marks that Start created once. Notify then compares
 * the objectives with what it remembered from earlier frames and shows words only on a change.
 * MissionObjectives, NextObjectiveWords and BearingTo keep no state, so they can be used apart
 * from the component.
 */
#include "mission/HudCompass.h"

#include <algorithm>
#include <cmath>

#include "mission/CapturePoint.h"
#include "mission/DiffuseBomb.h"
#include "mission/MissionManager.h"
#include "platform/Colliders.h"
#include "platform/GameObject.h"
#include "platform/Layout.h"
#include "platform/ShooterKit.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace sl {

namespace {

constexpr float kDegrees = 57.2957795f;
constexpr float kMarkY = 0.0f;  // marks sit on the strip's middle line
// Inside lowers the zone's floor by this much: feet 0.3 below it still count as in, 0.6 below do
// not.
constexpr float kZoneHeadroom = 0.5f;
constexpr float kMarkWidth = 56.0f;     // canvas units: marks closer than this overlap
constexpr float kDistanceY = -40.0f;    // a mark's distance sits under it
constexpr float kDistanceLine = 26.0f;  // the player's feet may be a little below the zone's floor

// With x as the first argument, yaw is 0 along +z and 90 along +x.
float YawOfDirection(Vec3 d) { return std::atan2(d.x, d.z) * kDegrees; }

std::string Metres(float distance) { return std::to_string(static_cast<int>(std::lround(distance))) + " m"; }

// The point's letter: what follows "CapturePoint" in its name, if that is one letter.
std::string PointLetter(const std::string& name)
{
    // Cuts off as many characters as the prefix has, without comparing them. The min matters
    // because substr throws when its start lies past the end; a shorter name gives an empty
    // string.
    const std::string_view rest =
        std::string_view(name).substr(std::min(name.size(), CapturePoint::kNamePrefix.size()));
    return std::string(rest);
}

const Collider* ZoneOf(const GameObject& objective)
{
    const GameObject* zone = objective.FindChild("Zone");
    return zone ? zone->GetComponent<BoxCollider>() : nullptr;
}

bool Inside(const Bounds& b, Vec3 p)
{
    return p.x >= b.min.x && p.x <= b.max.x && p.z >= b.min.z && p.z <= b.max.z && p.y >= b.min.y - kZoneHeadroom &&
           p.y <= b.max.y;
}

}  // namespace

// Looks at direct children only and keeps their order. A child counts when its "Zone" holds a
// DiffuseBomb or a CapturePoint; soldiers and other children are passed over. Each entry points at
// the live child, so its object pointer must not be followed once that child is gone.
std::vector<ObjectiveInfo> MissionObjectives(const GameObject& mission)
{
    std::vector<ObjectiveInfo> out;
    for (std::size_t i = 0; i < mission.ChildCount(); ++i) {
        const GameObject& child = *mission.Child(i);
        if (child.GetComponent<EnemySoldier>()) continue;
        const GameObject* zone = child.FindChild("Zone");
        if (!zone) continue;
        ObjectiveInfo info;
        if (zone->GetComponent<DiffuseBomb>())
            info.kind = ObjectiveInfo::Kind::Bomb;
        else if (zone->GetComponent<CapturePoint>())
            info.kind = ObjectiveInfo::Kind::Point;
        else
            continue;
        info.name = child.Name();
        info.object = &child;
        // An objective without this box is placed at its own position and can only be reported as
        // active or hidden, since done is read from a disabled box.
        const Collider* box = ZoneOf(child);
        if (box) {
            const Bounds b = box->WorldBounds();
            // The middle of the box across the ground, at floor height: x from 2 to 6 gives 4,
            // while y stays at the minimum.
            info.position = {(b.min.x + b.max.x) * 0.5f, b.min.y, (b.min.z + b.max.z) * 0.5f};
        } else {
            info.position = child.Position();
        }
        // A finished objective switches its zone off before it goes; a hidden one keeps it on.
        if (box && !box->Enabled())
            info.state = ObjectiveInfo::State::Done;
        else if (child.ActiveInHierarchy())
            info.state = ObjectiveInfo::State::Active;
        else
            info.state = ObjectiveInfo::State::Hidden;
        out.push_back(std::move(info));
    }
    return out;
}

const char* ObjectiveKindName(ObjectiveInfo::Kind kind) { return kind == ObjectiveInfo::Kind::Bomb ? "bomb" : "point"; }

const char* ObjectiveStateName(ObjectiveInfo::State state)
{
    switch (state) {
    case ObjectiveInfo::State::Hidden: return "hidden";
    case ObjectiveInfo::State::Active: return "active";
    case ObjectiveInfo::State::Done: return "done";
    }
    // Only a value outside the enumerators gets here.
    return "hidden";
}

// Bombs come before points. Among several active points the lowest name wins, whatever the child
// order: with C and B open the words are "CAPTURE POINT B". An empty string means nothing is
// active.
std::string NextObjectiveWords(const std::vector<ObjectiveInfo>& objectives)
{
    int bombs = 0;
    const ObjectiveInfo* point = nullptr;
    for (const ObjectiveInfo& o : objectives) {
        if (o.state != ObjectiveInfo::State::Active) continue;
        if (o.kind == ObjectiveInfo::Kind::Bomb)
            ++bombs;
        else if (!point || o.name < point->name)
            point = &o;
    }
    if (bombs > 1) return "DEFUSE THE BOMBS";
    if (bombs == 1) return "DEFUSE THE BOMB";
    if (!point) return "";
    const std::string letter = PointLetter(point->name);
    return letter.empty() ? "CAPTURE THE POINT" : "CAPTURE POINT " + letter;
}

float BearingTo(float facingYaw, Vec3 from, Vec3 to)
{
    const Vec3 d = to - from;
    // Right on the target there is no direction to turn to, so it counts as dead ahead.
    if (std::fabs(d.x) + std::fabs(d.z) < 1e-4f) return 0.0f;
    // Adding 540 keeps the fmod input positive for yaws within 180 either way, and the turn comes
    // out the short way round: facing -170 with the target at 170 gives 340 + 540 = 880, then 160,
    // then -20, a small turn to the left.
    float turn = std::fmod(YawOfDirection(d) - facingYaw + 540.0f, 360.0f) - 180.0f;
    if (turn < -180.0f) turn += 360.0f;
    return turn;
}

const char* HudMarkerKindName(HudMarker::Kind kind)
{
    switch (kind) {
    case HudMarker::Kind::Soldier: return "soldier";
    case HudMarker::Kind::LastKnown: return "lastKnown";
    case HudMarker::Kind::Bomb: return "bomb";
    case HudMarker::Kind::Point: return "point";
    }
    return "soldier";
}

void HudCompass::Start()
{
    Resources& resources = GetWorld().GetResources();
    soldierPicture_ = resources.LoadPicture("UI/Compass/Soldier");
    lastKnownPicture_ = resources.LoadPicture("UI/Compass/LastKnown");
    bombPicture_ = resources.LoadPicture("UI/Compass/Bomb");
    const char* points[] = {"UI/Others/PointA", "UI/Others/PointB", "UI/Others/PointC"};
    for (int i = 0; i < 3; ++i) pointPictures_[i] = resources.LoadPicture(points[i]);
    // Without a strip no marks exist, and Draw then only handles the arrows.
    if (!strip) return;
    // The marks are made once; a frame only moves and shows them.
    for (int i = 0; i < kMaxMarks; ++i) {
        GameObject& o = strip->CreateChild("Mark" + std::to_string(i), false);
        auto& layout = o.AddComponent<RectLayout>();
        layout.size = {44.0f, 44.0f};
        Mark mark{&o, &o.AddComponent<Image>(), nullptr};
        GameObject& label = o.CreateChild("Distance");
        label.AddComponent<RectLayout>().size = {140.0f, 30.0f};
        label.transform.anchoredPosition = {0.0f, kDistanceY};
        mark.distance = &label.AddComponent<Label>();
        mark.distance->fontSize = 26.0f;
        marks_.push_back(mark);
    }
}

void HudCompass::Update() { Refresh(); }

void HudCompass::Refresh()
{
    markers_.clear();
    const GameObject* mission = manager ? manager->activeMission : nullptr;
    const GameObject* body = manager ? manager->player : nullptr;
    // With no mission or no active player the marker list stays empty, so Draw hides every mark
    // and both arrows. Notify is skipped, which keeps its remembered words and zone for later.
    if (!mission || !body || !body->ActiveInHierarchy()) {
        objectives_.clear();
        Draw();
        return;
    }
    const Vec3 here = body->Position();
    const float yaw = YawOfDirection(body->Forward());
    // Must come before Collect, which reads objectives_ rather than taking a list.
    objectives_ = MissionObjectives(*mission);
    Collect(*mission, here, yaw);
    Draw();
    Notify(objectives_, here);
}

void HudCompass::Collect(const GameObject& mission, Vec3 here, float yaw)
{
    // Draw hands out marks in list order and drops strip markers beyond the pool, so soldiers get
    // theirs first.
    AddSoldiers(mission, here, yaw);
    for (const ObjectiveInfo& o : objectives_) {
        if (o.state != ObjectiveInfo::State::Active) continue;
        HudMarker m;
        m.kind = o.kind == ObjectiveInfo::Kind::Bomb ? HudMarker::Kind::Bomb : HudMarker::Kind::Point;
        m.name = o.name;
        m.position = o.position;
        m.bearing = BearingTo(yaw, here, o.position);
        // Unlike the bearing, the distance includes height.
        m.distance = (o.position - here).Length();
        markers_.push_back(std::move(m));
    }
}

void HudCompass::AddSoldiers(const GameObject& mission, Vec3 here, float yaw)
{
    const double now = GetWorld().Time();
    double lastContact = -1.0;
    const EnemySoldier* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (std::size_t i = 0; i < mission.ChildCount(); ++i) {
        const GameObject& child = *mission.Child(i);
        const auto* soldier = child.GetComponent<EnemySoldier>();
        if (!soldier || !child.ActiveInHierarchy()) continue;
        // Read before the dead are skipped, so killing the soldier noticed last does not cut the
        // quiet time short. A negative noticedAt counts as no contact.
        if (soldier->noticedAt >= 0.0) lastContact = std::max(lastContact, soldier->noticedAt);
        if (soldier->IsDead()) continue;
        const float distance = (child.Position() - here).Length();
        if (!nearest || distance < nearestDistance) {
            nearest = soldier;
            nearestDistance = distance;
        }
        const double age = soldier->noticedAt >= 0.0 ? now - soldier->noticedAt : -1.0;
        // An age of -1 stands for a soldier not noticed yet, who gets no mark here.
        if (age < 0.0 || age > kNoticeHold + kNoticeFade) continue;
        HudMarker m;
        m.kind = HudMarker::Kind::Soldier;
        m.name = child.Name();
        // The spot stored with the notice, not the soldier's present position; bearing and
        // distance are still measured afresh from the player.
        m.position = soldier->noticedWhere;
        m.bearing = BearingTo(yaw, here, m.position);
        m.distance = (m.position - here).Length();
        // Full through the hold, then falling in a straight line: half-way through kNoticeFade it
        // is 0.5.
        m.alpha = age <= kNoticeHold ? 1.0f : 1.0f - static_cast<float>(age - kNoticeHold) / kNoticeFade;
        markers_.push_back(std::move(m));
    }
    // After kQuietTime without contact, or with no contact at all, the nearest living soldier is
    // marked at its present position.
    const bool quiet = lastContact < 0.0 || now - lastContact >= kQuietTime;
    if (!quiet || !nearest) return;
    HudMarker m;
    m.kind = HudMarker::Kind::LastKnown;
    m.name = nearest->Object().Name();
    m.position = nearest->Object().Position();
    m.bearing = BearingTo(yaw, here, m.position);
    m.distance = nearestDistance;
    m.alpha = kLastKnownAlpha;
    markers_.push_back(std::move(m));
}

PicturePtr HudCompass::PictureFor(const HudMarker& marker) const
{
    switch (marker.kind) {
    case HudMarker::Kind::Soldier: return soldierPicture_;
    case HudMarker::Kind::LastKnown: return lastKnownPicture_;
    case HudMarker::Kind::Bomb: return bombPicture_;
    case HudMarker::Kind::Point: {
        const std::string letter = PointLetter(marker.name);
        // "B" gives index 1. The test keeps the index inside the three pictures; other names fall
        // back to the first.
        if (letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'C') return pointPictures_[letter[0] - 'A'];
        return pointPictures_[0];
    }
    }
    return soldierPicture_;
}

void HudCompass::Draw()
{
    const HudMarker* behind[2] = {nullptr, nullptr};  // the nearest objective behind, left and right
    std::size_t used = 0;
    std::vector<float> placed;  // where objective marks went on the strip
    placed.reserve(8);
    for (const HudMarker& m : markers_) {
        const bool objective = m.kind == HudMarker::Kind::Bomb || m.kind == HudMarker::Kind::Point;
        if (objective && std::fabs(m.bearing) > kSpan) {
            // A reference to the array slot, so assigning side updates behind. Objectives outside
            // the span take no mark, and only the nearest on each side gets an arrow.
            const HudMarker*& side = behind[m.bearing < 0.0f ? 0 : 1];
            if (!side || m.distance < side->distance) side = &m;
            continue;
        }
        // The loop goes on when the marks run out, because a later objective may still need an
        // arrow.
        if (used >= marks_.size()) continue;
        Mark& mark = marks_[used++];
        // A soldier off the strip's ends sits on the end it is nearest.
        const float along = std::clamp(m.bearing / kSpan, -1.0f, 1.0f);
        mark.object->transform.anchoredPosition = {along * kStripHalfWidth, kMarkY};
        if (mark.image->picture != PictureFor(m)) mark.image->picture = PictureFor(m);
        mark.image->color = {1.0f, 1.0f, 1.0f, m.alpha};
        // A mark can serve a different kind of marker in the next frame, so a soldier's must clear
        // the distance an objective left on it.
        const std::string text = objective ? Metres(m.distance) : std::string();
        if (mark.distance->text != text) mark.distance->text = text;
        // Objectives at about the same bearing: each distance a line lower than the last.
        int stacked = 0;
        if (objective) {
            // Objectives at x 100, 130 and 150 all lie within 56 of each other, so their distances
            // go at -40, -66 and -92.
            for (float x : placed)
                if (std::fabs(x - along * kStripHalfWidth) < kMarkWidth) ++stacked;
            placed.push_back(along * kStripHalfWidth);
        }
        mark.distance->Object().transform.anchoredPosition = {0.0f,
                                                              kDistanceY - kDistanceLine * static_cast<float>(stacked)};
        if (!mark.object->ActiveSelf()) mark.object->SetActive(true);
    }
    // Marks that served an earlier frame but are not needed now have to be hidden here.
    for (std::size_t i = used; i < marks_.size(); ++i)
        if (marks_[i].object->ActiveSelf()) marks_[i].object->SetActive(false);
    DrawArrow(leftArrow, behind[0]);
    DrawArrow(rightArrow, behind[1]);
}

void HudCompass::DrawArrow(GameObject* arrow, const HudMarker* marker)
{
    if (!arrow) return;
    if (!marker) {
        if (arrow->ActiveSelf()) arrow->SetActive(false);
        return;
    }
    if (!arrow->ActiveSelf()) arrow->SetActive(true);
    Label* label = arrow->GetComponentInChildren<Label>();
    if (!label) return;
    const std::string letter = marker->kind == HudMarker::Kind::Point ? PointLetter(marker->name) : "";
    // A bomb has no letter, so it reads "BOMB 35 m" where point B reads "B 35 m".
    const std::string text = (letter.empty() ? std::string("BOMB") : letter) + " " + Metres(marker->distance);
    if (label->text != text) label->text = text;
}

void HudCompass::Notify(const std::vector<ObjectiveInfo>& objectives, Vec3 here)
{
    // Stepping into a capture point, or out of one unfinished, says the point's words again.
    const GameObject* inside = nullptr;
    std::string pointWords;
    for (const ObjectiveInfo& o : objectives) {
        if (o.kind != ObjectiveInfo::Kind::Point || o.state != ObjectiveInfo::State::Active) continue;
        const Collider* zone = ZoneOf(*o.object);
        if (zone && Inside(zone->WorldBounds(), here)) {
            inside = o.object;
            pointWords = "CAPTURE POINT " + PointLetter(o.name);
        }
    }
    if (inside != inside_) {
        // Used only for comparing addresses, so it does not matter if that object is gone by now.
        const GameObject* left = inside_;
        inside_ = inside;
        if (inside) {
            ShowNotification(pointWords);
            // Returning here leaves lastWords_ alone, so a change of objective in the same frame
            // is still announced by a later call.
            return;
        }
        // A point left unfinished is still active and is named again. One that was finished falls
        // through to the words for the next objective.
        for (const ObjectiveInfo& o : objectives)
            if (o.object == left && o.state == ObjectiveInfo::State::Active) {
                ShowNotification("CAPTURE POINT " + PointLetter(o.name));
                return;
            }
    }
    const std::string words = NextObjectiveWords(objectives);
    if (words == lastWords_) return;
    // Empty words are remembered too, so the same words are announced again when they return after
    // a gap.
    lastWords_ = words;
    if (!words.empty()) ShowNotification(words);
}

void HudCompass::ShowNotification(const std::string& words)
{
    if (!notificationBar || !notification) return;
    notification->text = words;
    // Shown again from the start, so the bar stays its full time for the new words.
    if (notificationBar->ActiveSelf()) notificationBar->SetActive(false);
    notificationBar->SetActive(true);
}

}  // namespace sl
