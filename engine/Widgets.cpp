/*
 * Guards the values of buttons, sliders and input fields. Slider and text input is clamped or
 * filtered, stored, and only then announced, so listeners that read the widget find the new value.
 * SetValueWithoutNotify is the silent path for sliders.
 */
#include "platform/Widgets.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Utf8.h"

namespace sl {

bool Button::Click()
{
    if (!interactable || !IsLive()) return false;
    onClick.Raise(Object());
    return true;
}

void Slider::SetValue(float value)
{
    const float clamped = std::clamp(value, minValue, maxValue);
    // Compared after clamping: a slider already at its maximum raises nothing when given a larger
    // value.
    if (clamped == value_) return;
    value_ = clamped;
    onValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float value) { value_ = std::clamp(value, minValue, maxValue); }

std::string InputField::Filter(const std::string& text) const
{
    std::string kept;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // Whole, valid UTF-8 characters only: the limit never splits one, and a stray byte is dropped.
        const std::size_t length = Utf8CharacterLength(text, i);
        if (length == 0) {
            ++i;
            continue;
        }
        const bool control = lead < 0x20 || lead == 0x7F;
        if (!control) {
            // The limit counts characters, not bytes, and dropped controls do not use it up: with
            // limit 3, the input a, é, newline, b, c keeps "aéb", 4 bytes. Zero or less means no
            // limit.
            if (characterLimit > 0 && characters >= static_cast<std::size_t>(characterLimit)) break;
            kept.append(text, i, length);
            ++characters;
        }
        i += length;
    }
    return kept;
}

void InputField::SetText(const std::string& text)
{
    const std::string kept = Filter(text);
    const bool changed = kept != text_;
    text_ = kept;
    if (changed) onValueChanged.Raise(text_);
    // Raised even when the text is unchanged.
    onEndEdit.Raise(text_);
}

}  // namespace sl
