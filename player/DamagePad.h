#pragma once

#include "platform/Component.h"

namespace sl {

// A trigger that hurts what steps on it: the message "Damage" with `damage`,
// once on entering and again every `interval` seconds while it stays.
class DamagePad : public Component {
public:
    float damage = 100.0f;
    float interval = 1.0f;

protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

private:
    double nextHurt_ = 0.0;
};

}  // namespace sl
