#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace sl {

class GameObject;
class Image;
class Label;
class RectLayout;

// The sounds a player must not miss, written on the screen when the player has asked for
// captions: a few short lines, newest last, each saying what was heard and from which side.
class SoundCaptions : public Component {
public:
    enum class Sound { Gunfire, Grenade, BombBeep };
    enum class Side { Ahead, Right, Behind, Left };

    static constexpr float kShownFor = 2.5f;
    static constexpr std::size_t kLines = 3;

    Label* label = nullptr;
    Image* backdrop = nullptr;  // a dark band behind the lines, as tall as they are
    RectLayout* backdropBox = nullptr;
    GameObject* listener = nullptr;  // the player's view: sides are told from its facing

    // Heard at `where`; beyond the sound's reach, or with captions off, nothing shows.
    void Heard(Sound sound, Vec3 where);

    // The side of `where` for a listener at `from` facing `ahead`, seen from above.
    static Side SideOf(Vec3 from, Vec3 ahead, Vec3 where);
    // How far a sound still gets a caption, in metres.
    static float Reach(Sound sound);
    static std::string Text(Sound sound, Side side);

protected:
    void Start() override;
    void Update() override;

private:
    struct Line {
        Sound sound;
        Side side;
        float left;
    };
    void Paint();

    std::vector<Line> lines_;
};

}  // namespace sl
