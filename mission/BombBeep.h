#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Widgets.h"

namespace sl {

class SoundSource;

// A planted bomb ticking: a beep from its site every interval of game time
// while the bomb's objective is out, silent once it is defused (the objective
// goes inactive) or while the game is paused.
class BombBeep : public Component {
public:
    static constexpr float kInterval = 1.0f;
    static constexpr char kSound[] = "Sounds/GamePlay/_BombBeep";

    SoundSource* source = nullptr;
    Event<Vec3> onBeep;  // each beep, from where the bomb is

protected:
    void Update() override;

private:
    float untilBeep_ = 0.0f;  // the first beep comes as the bomb appears
};

}  // namespace sl
