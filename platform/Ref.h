#pragma once

#include <memory>

namespace sl {

// A handle to a component that knows when its target is gone: Get() yields
// nullptr once the component has been destroyed, so a callback that outlives
// its receiver (a scene change, say) never reaches freed memory.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : target_(target)  // NOLINT: implicit on purpose, Ref<T> r = this;
    {
        if (target_) alive_ = target_->AliveToken();
    }

    T* Get() const { return alive_.expired() ? nullptr : target_; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }

    // Calls a member on the target; does nothing when the target is gone.
    template <class F, class... Args>
    void Call(F member, Args&&... args) const
    {
        if (T* t = Get()) (t->*member)(std::forward<Args>(args)...);
    }

private:
    T* target_ = nullptr;
    std::weak_ptr<void> alive_;
};

}  // namespace sl
