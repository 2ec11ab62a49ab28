/*
 * Runs nested coroutines as a stack held by one SequenceTask. Awaiting a child pushes it and
 * starts it at once; its end pops it and resumes the parent. Waits write the task's single wake
 * record, which serves whichever sequence is innermost.
 */
#include "platform/Sequence.h"

#include <cstdio>
#include <exception>

#include "platform/Component.h"
#include "engine/Engine.h"

namespace sl {

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> done) noexcept
{
    // Read first, because destroy frees the promise and this awaiter with it; nothing below may
    // touch either.
    SequenceTask* task = done.promise().task;
    done.destroy();
    if (!task) return std::noop_coroutine();
    task->stack.pop_back();
    if (task->stack.empty()) {
        task->finished = true;
        return std::noop_coroutine();
    }
    return task->stack.back();  // the awaiting sequence goes on at once
}

void Sequence::promise_type::unhandled_exception()
{
    std::fputs("strikeline: a timed sequence threw; game code must not throw\n", stderr);
    std::terminate();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent)
{
    Handle child = Release();
    SequenceTask* task = parent.promise().task;
    // Set before the child runs, since its own waits reach the wake record through this pointer.
    child.promise().task = task;
    task->stack.push_back(child);
    return child;
}

void WaitAwaiter::await_suspend(Sequence::Handle h) const
{
    SequenceTask* task = h.promise().task;
    const Engine& world = EngineOf(task->owner->GetWorld());
    SequenceWake& wake = task->wake;
    wake.kind = kind;
    // The next frame's number is recorded even for a wait of zero seconds: at frame 100 it is 101.
    wake.frame = world.FrameCount() + 1;
    wake.condition = nullptr;
    const double now = kind == SequenceWake::Kind::UnscaledTime ? world.UnscaledTime() : world.Time();
    wake.at = now + seconds;
}

void ConditionAwaiter::await_suspend(Sequence::Handle h)
{
    SequenceTask* task = h.promise().task;
    SequenceWake& wake = task->wake;
    wake.kind = SequenceWake::Kind::Condition;
    wake.frame = EngineOf(task->owner->GetWorld()).FrameCount() + 1;
    wake.condition = std::move(condition);
}

}  // namespace sl
