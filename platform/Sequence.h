#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace sl {

class Component;
class World;

// What a running sequence is waiting for before the frame loop resumes it.
struct SequenceWake {
    enum class Kind { NextFrame, GameTime, UnscaledTime, Condition };
    Kind kind = Kind::NextFrame;
    double at = 0.0;          // GameTime / UnscaledTime: the clock reading to reach
    std::uint64_t frame = 0;  // never resumed before this frame
    std::function<bool()> condition;
};

struct SequenceTask;

// A timed sequence: a C++20 coroutine owned by a component and resumed by the
// frame loop. `co_await Wait(s)` waits s seconds of game time (0 = next frame),
// `co_await WaitRealtime(s)` ignores the time scale, `co_await other()` runs
// another sequence to its end first.
class Sequence {
public:
    struct promise_type {
        SequenceTask* task = nullptr;

        Sequence get_return_object() { return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> done) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept
    {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence runs it to its end before the awaiting one goes on.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    void Reset()
    {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// The state of one started sequence: the stack of nested coroutines and its wake condition.
struct SequenceTask {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    std::vector<Sequence::Handle> stack;
    SequenceWake wake;
    bool finished = false;
    bool running = false;  // inside resume(): frames can't be destroyed yet
    bool stopRequested = false;
};

struct WaitAwaiter {
    SequenceWake::Kind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct ConditionAwaiter {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

// Waits the given seconds of game time (scaled by the time scale); 0 resumes on the next frame.
inline WaitAwaiter Wait(float seconds) { return {SequenceWake::Kind::GameTime, seconds}; }
// Waits the given seconds of unscaled time: runs on while the game is paused.
inline WaitAwaiter WaitRealtime(float seconds) { return {SequenceWake::Kind::UnscaledTime, seconds}; }
inline WaitAwaiter NextFrame() { return {SequenceWake::Kind::NextFrame, 0.0f}; }
// Checked once a frame; resumes on the first frame it holds.
inline ConditionAwaiter WaitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

// An identifier of a started sequence or repeating step, for stopping it.
using SequenceId = std::uint64_t;

}  // namespace sl
