#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Resources.h"
#include "platform/Texture.h"

namespace sl {

enum class TextAlign { Left, Center, Right };
// The display face for titles and numbers, the body face for running text.
enum class TextFace { Body, Display };

// A text label. Some counters live in their labels and are read back.
class Label : public Component {
public:
    std::string text;
    Color color;
    float fontSize = 36.0f;  // in canvas units
    TextAlign alignment = TextAlign::Center;
    TextFace face = TextFace::Display;
    bool wrap = false;  // long lines break at blanks within the element's width
};

// How a part-way fill shows: cut from the left, or swept clockwise from the top.
enum class FillMethod { Horizontal, Radial };

// An image showing a picture, optionally filled part-way (0 to 1). Without
// a size of its own it is drawn at the picture's own size.
class Image : public Component {
public:
    PicturePtr picture;
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    Color color;
    // Drawn at the picture's own size about the element's centre, whatever the element's box
    // (a card on a panel that covers the screen).
    bool nativeSize = false;
};

// An image showing a texture.
class RawImage : public Component {
public:
    TexturePtr texture;
    Color color;
};

// A list of handlers, each bound to a component through a handle so that a
// handler whose receiver is gone is skipped.
template <class... Args>
class Event {
public:
    // A handler on a component goes when the component does: a service that lives for the
    // whole run would otherwise gather the handlers of every scene ever loaded.
    template <class T>
    void Bind(T* receiver, void (T::*handler)(Args...))
    {
        Ref<T> ref(receiver);
        DropGone();
        handlers_.push_back(
            {[ref] { return static_cast<bool>(ref); }, [ref, handler](Args... args) { ref.Call(handler, args...); }});
    }
    void Bind(std::function<void(Args...)> handler)
    {
        DropGone();
        handlers_.push_back({{}, std::move(handler)});
    }
    void Raise(Args... args) const
    {
        auto snapshot = handlers_;
        for (auto& h : snapshot) h.call(args...);
    }
    bool Empty() const { return handlers_.empty(); }
    std::size_t Size() const { return handlers_.size(); }

private:
    struct Handler {
        std::function<bool()> alive;  // empty: bound for good
        std::function<void(Args...)> call;
    };
    void DropGone()
    {
        std::erase_if(handlers_, [](const Handler& h) { return h.alive && !h.alive(); });
    }

    std::vector<Handler> handlers_;
};

// A button: clicks reach the bound handlers with the clicked object, while
// the button is interactable and active.
class Button : public Component {
public:
    bool interactable = true;
    Event<GameObject&> onClick;

    // Presses the button as a player would; false when it can't be pressed.
    bool Click();
};

class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    Event<float> onValueChanged;

    float Value() const { return value_; }
    // Clamps to the range and raises the value-changed event when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

private:
    float value_ = 0.0f;
};

// A text entry field with a character limit (0: none); control characters are refused.
class InputField : public Component {
public:
    int characterLimit = 0;
    // Shown in the field while it is empty and not being typed into.
    std::string placeholder;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& Text() const { return text_; }
    // Takes what the field allows of `text` and raises the events.
    void SetText(const std::string& text);

private:
    std::string Filter(const std::string& text) const;
    std::string text_;
};

}  // namespace sl
