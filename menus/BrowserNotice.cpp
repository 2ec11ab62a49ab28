/*
 * Shows the notice when the opener reports a failure and counts it down in Update until it is
 * hidden again.
 */
#include "menus/BrowserNotice.h"

#include "platform/GameObject.h"
#include "platform/Services.h"
#include "platform/UrlOpener.h"
#include "platform/World.h"

namespace sl {

void BrowserNotice::Start()
{
    if (UrlOpener* opener = GetServices().urlOpener) opener->failed.Bind(this, &BrowserNotice::Show);
}

void BrowserNotice::Show()
{
    // Another failure during the countdown starts the full time afresh.
    shownFor_ = kShownSeconds;
    if (notice) notice->SetActive(true);
}

void BrowserNotice::Update()
{
    if (shownFor_ <= 0.0f) return;
    shownFor_ -= GetWorld().UnscaledDeltaTime();
    if (shownFor_ <= 0.0f && notice) notice->SetActive(false);
}

}  // namespace sl
