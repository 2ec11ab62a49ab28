#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>

#include "platform/Ref.h"

namespace sl {

// A handler to pay after a rewarded video: no arguments, no result. Two
// handlers are equal when they name the same receiver and the same operation.
class AdReward {
public:
    AdReward() = default;

    // Calls receiver->operation(); does nothing once the receiver is destroyed,
    // so a handler left registered across a scene change never reaches freed memory.
    template <class T>
    AdReward(T* receiver, void (T::*operation)())
        : receiver_(receiver), kind_(&typeid(operation)), alive_(receiver ? receiver->AliveToken() : nullptr)
    {
        static_assert(sizeof(operation) <= sizeof(operation_));
        std::memcpy(operation_.data(), &operation, sizeof(operation));
        Ref<T> ref(receiver);
        call_ = [ref, operation] { ref.Call(operation); };
    }

    // A handler whose identity the caller names (a receiver and a number for the
    // operation) and whose call it supplies; that call must stay safe on its own
    // once the receiver is gone.
    AdReward(const void* receiver, int operation, std::function<void()> call)
        : receiver_(receiver), kind_(&typeid(int)), call_(std::move(call))
    {
        std::memcpy(operation_.data(), &operation, sizeof(operation));
    }

    void operator()() const
    {
        if (call_) call_();
    }

    friend bool operator==(const AdReward& a, const AdReward& b)
    {
        const bool sameToken = !a.alive_.owner_before(b.alive_) && !b.alive_.owner_before(a.alive_);
        return a.receiver_ == b.receiver_ && a.kind_ == b.kind_ && a.operation_ == b.operation_ && sameToken;
    }

private:
    const void* receiver_ = nullptr;
    const std::type_info* kind_ = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> operation_{};
    std::weak_ptr<void> alive_;
    std::function<void()> call_;
};

}  // namespace sl
