/*
 * Copies the target's hierarchy visibility onto `shown` each update; no target means hidden.
 */
#include "promotion/ShownWith.h"

namespace sl {

void ShownWith::Update()
{
    if (!shown) return;
    const bool visible = target && target->ActiveInHierarchy();
    if (shown->ActiveSelf() != visible) shown->SetActive(visible);
}

}  // namespace sl
