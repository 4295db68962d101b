/*
 * Measures the cost of one TweenManager update while it drives a large set of endless position
 * tweens on sibling nodes.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/Node.h"
#include "tween/NodeTweens.h"
#include "tween/TweenManager.h"

using namespace mj;

namespace {

// Half float tweens (one axis), half Vec3 moves, all endless yoyos so every frame does full work.
void BM_TweenFrame10k(benchmark::State& state) {
    TweenManager tweens;
    NodeTweens nodes(tweens);
    Node root("root");
    std::vector<Node*> ships;
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        Node& n = root.AddChild("n");
        // Durations spread with f, so the tweens turn round at different times: i = 150 gives f =
        // 50 and 1.5 seconds.
        float f = float(i % 100);
        if (i % 2)
            nodes.LocalMoveX(n, f, 1 + f / 100).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
        else
            nodes.LocalMove(n, {f, -f, 0}, 1 + f / 100).SetLoops(-1, LoopType::Yoyo);
    }
    // One update runs untimed, so whatever the tweens do on their first frame stays out of the
    // measurement.
    tweens.Update(1 / 30.f, 1 / 30.f);
    for (auto _ : state) {
        tweens.Update(1 / 30.f, 1 / 30.f);
        benchmark::DoNotOptimize(root.Child(0)->LocalPosition());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenFrame10k)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
