#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "platform/World.h"

namespace {

using namespace sl;

// A component that keeps one sequence waiting across frames at all times.
class Waiter : public Component {
protected:
    void Start() override { StartSequence(Loop()); }

private:
    Sequence Loop()
    {
        for (;;) co_await Wait(0.5f);
    }
};

// One frame of a scene where 1,000 sequences are waiting, most of them not yet due.
void BM_ThousandWaitingSequences(benchmark::State& state)
{
    Engine world;
    world.Build([](World& w) {
        GameObject& root = w.CreateRoot("Waiters");
        for (int i = 0; i < 1000; ++i) root.CreateChild("Waiter" + std::to_string(i)).AddComponent<Waiter>();
    });
    world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_ThousandWaitingSequences);

}  // namespace
