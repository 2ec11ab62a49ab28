/*
 * Each frame works out which input the sign should name and lays the sign out again only when that
 * input or the text scale has changed. Update takes the last used device, asks InputFor for its
 * input, then chooses between a pad picture and a named key cap.
 */
#include "mission/InputPrompt.h"

#include <algorithm>

#include "platform/Accessibility.h"
#include "platform/GameObject.h"
#include "platform/Layout.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace sl {

std::string InputPrompt::InputFor(PromptDevice device) const
{
    if (device == PromptDevice::Touch) return {};
    const bool pad = device == PromptDevice::Gamepad;
    if (action.empty()) return pad ? padButton : key;
    const ControlBindings* bindings = GetServices().controls;
    if (!bindings) return {};
    // The table's order decides: the first input of the device's kind wins, so pad bindings are
    // passed over for a keyboard player.
    for (const std::string& input : bindings->Inputs(action))
        if (IsPadInput(input) == pad) return input;
    return {};
}

void InputPrompt::Update()
{
    const ControlBindings* bindings = GetServices().controls;
    const PromptDevice device = bindings ? bindings->LastDevice() : PromptDevice::KeyboardMouse;
    // A condition that fails gives an empty input, which also hides the cap.
    const std::string input = when && !when() ? std::string() : InputFor(device);
    const AccessibilityStore* accessibility = GetServices().accessibility;
    const float scale = accessibility ? accessibility->Current().TextScale() : 1.0f;
    Shown now{input, scale};
    // shown_ starts empty, so the first frame never matches and is laid out.
    if (shown_ == now) return;
    shown_ = std::move(now);
    const std::string picture = IsPadInput(input) ? PadGlyphPath(input) : std::string();
    if (glyph) {
        if (!picture.empty() && (!glyph->picture || glyph->picture->path != picture))
            glyph->picture = GetWorld().GetResources().LoadPicture(picture);
        glyph->Object().SetActive(!picture.empty());
    }
    // A pad input without a picture of its own is named on the cap, as a key is.
    const bool capped = !input.empty() && picture.empty();
    if (keyCap) keyCap->SetActive(capped);
    if (!capped || !keyName) return;
    keyName->text = InputCaption(input);
    // Wide enough for the name at the player's text size, so it never shrinks to fit.
    const float letters = float(keyName->text.size());
    // With fontSize 20 and scale 1, one letter needs 28.4 and gets capHeight's 44; six letters get
    // 90.4.
    const float width = std::max(capHeight, keyName->fontSize * scale * (0.62f * letters + 0.8f));
    if (auto* layout = keyCap->GetComponent<RectLayout>()) layout->size = {width, capHeight};
}

}  // namespace sl
