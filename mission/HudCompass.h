#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Resources.h"

namespace sl {

class GameObject;
class Image;
class Label;
class MissionManager;

// One of the mission's objectives as the HUD knows it.
struct ObjectiveInfo {
    enum class Kind { Bomb, Point };
    enum class State { Hidden, Active, Done };
    Kind kind = Kind::Bomb;
    std::string name;  // the objective object's name: "Bomb1", "CapturePointB"
    Vec3 position;     // the middle of its zone, on the ground
    State state = State::Hidden;
    const GameObject* object = nullptr;
};

// The objectives of a mission content object, in order: the children after the soldiers that
// hold a bomb or capture zone. Hidden until revealed; done once its zone is switched off.
std::vector<ObjectiveInfo> MissionObjectives(const GameObject& mission);
const char* ObjectiveKindName(ObjectiveInfo::Kind kind);
const char* ObjectiveStateName(ObjectiveInfo::State state);

// What to do next, in words, for the notification bar: the bombs first, then the points in
// letter order; empty when nothing is left or nothing is revealed.
std::string NextObjectiveWords(const std::vector<ObjectiveInfo>& objectives);

// The turn, in degrees, from a facing (yaw) to the direction of `to`: 0 ahead, positive to the
// right, -180 to 180. Yaw 0 faces +z, yaw 90 faces +x.
float BearingTo(float facingYaw, Vec3 from, Vec3 to);

// A mark the HUD shows on its compass strip, or at the screen's edge when it is behind.
struct HudMarker {
    enum class Kind { Soldier, LastKnown, Bomb, Point };
    Kind kind = Kind::Soldier;
    std::string name;
    Vec3 position;
    float bearing = 0.0f;   // degrees: added to the player's yaw, faces the mark
    float distance = 0.0f;  // metres
    float alpha = 1.0f;     // a noticed soldier's mark fades
};
const char* HudMarkerKindName(HudMarker::Kind kind);

// The compass strip at the top of the HUD. It marks every soldier the player had a sign of
// (seen, heard firing, heard close by) where he was, fading a few seconds after; while there
// has been no contact for a while (from the start too) a soft mark shows where the nearest
// living soldier is, so a newcomer who walks that way finds the fight; revealed bombs and
// capture points show with their distance, and with an arrow at the screen's edge when
// behind. It also says in words on the notification bar what to do next, again as a capture
// point is entered or left.
class HudCompass : public Component {
public:
    static constexpr float kSpan = 90.0f;             // degrees either side that the strip shows
    static constexpr float kStripHalfWidth = 430.0f;  // canvas units from the middle to the end
    static constexpr float kNoticeHold = 4.0f;        // seconds a noticed soldier's mark stays whole
    static constexpr float kNoticeFade = 2.0f;        // then fades out over this long
    static constexpr float kQuietTime = 20.0f;        // seconds without contact before the soft mark
    static constexpr float kLastKnownAlpha = 0.8f;
    static constexpr int kMaxMarks = 24;

    // Set by the scene.
    MissionManager* manager = nullptr;  // its player body and the mission being played
    GameObject* strip = nullptr;        // the marks are its children, made at start
    GameObject* leftArrow = nullptr;    // each with a label child: what is behind on that side
    GameObject* rightArrow = nullptr;
    GameObject* notificationBar = nullptr;
    Label* notification = nullptr;  // the words on the bar

    const std::vector<HudMarker>& Markers() const { return markers_; }
    // One frame's work: the marks gathered, placed on the strip and the words on the bar.
    void Refresh();

protected:
    void Start() override;
    void Update() override;

private:
    struct Mark {
        GameObject* object = nullptr;
        Image* image = nullptr;
        Label* distance = nullptr;
    };

    void Collect(const GameObject& mission, Vec3 here, float yaw);
    void AddSoldiers(const GameObject& mission, Vec3 here, float yaw);
    void Draw();
    void DrawArrow(GameObject* arrow, const HudMarker* marker);
    void Notify(const std::vector<ObjectiveInfo>& objectives, Vec3 here);
    void ShowNotification(const std::string& words);
    PicturePtr PictureFor(const HudMarker& marker) const;

    std::vector<HudMarker> markers_;
    std::vector<ObjectiveInfo> objectives_;
    std::vector<Mark> marks_;
    PicturePtr soldierPicture_;
    PicturePtr lastKnownPicture_;
    PicturePtr bombPicture_;
    PicturePtr pointPictures_[3];
    std::string lastWords_;
    const GameObject* inside_ = nullptr;  // the capture point the player stands in
};

}  // namespace sl
