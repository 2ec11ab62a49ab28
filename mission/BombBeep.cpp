#include "mission/BombBeep.h"

#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sl {

void BombBeep::Update()
{
    untilBeep_ -= GetWorld().DeltaTime();
    if (untilBeep_ > 0.0f || !source) return;
    untilBeep_ += kInterval;
    if (untilBeep_ <= 0.0f) untilBeep_ = kInterval;  // a long stall beeps once, not many times
    source->PlayOneShot(GetWorld().GetResources().LoadSound(kSound));
    onBeep.Raise(Object().Position());
}

}  // namespace sl
