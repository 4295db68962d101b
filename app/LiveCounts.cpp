/*
 * Takes a snapshot of what the running game holds and packs it into one trace record. A recursive
 * walk from the scene's root counts nodes and the handlers on their components, while tweens,
 * sounds, renderer caches and pools report their own numbers. The walk's node total is then passed
 * on, so that pooled objects can be taken out of it.
 */
#include "LiveCounts.h"

#include <fstream>
#include <sstream>

#include "Objects/SpacePool.h"
#include "anim/Animator.h"
#include "physics/Collider.h"
#include "render/SceneRenderer.h"
#include "runtime/Engine.h"
#include "shell/GameManager.h"
#include "shell/HandHelper.h"
#include "shell/InputComponent.h"
#include "shell/StateController.h"
#include "ui/Button.h"
#include "ui/PointerHandler.h"

namespace mj {

namespace {

struct TreeCounts {
    int nodes = 0;
    size_t handlers = 0;  // subscribed to the events of the nodes' components
};

// Adds to counts without resetting it, which is what lets the recursion sum over the whole tree;
// the caller starts with a fresh TreeCounts.
void CountTree(const Node& node, TreeCounts& counts) {
    ++counts.nodes;
    if (auto* button = node.GetComponent<Button>()) counts.handlers += button->onClick.Count();
    if (auto* pointer = node.GetComponent<PointerHandler>())
        counts.handlers +=
            pointer->onPointerDown.Count() + pointer->onPointerUp.Count() + pointer->onDrag.Count();
    if (auto* collider = node.GetComponent<Collider>())
        counts.handlers += collider->onTriggerEnter.Count() + collider->onTriggerExit.Count();
    if (auto* animator = node.GetComponent<Animator>()) counts.handlers += animator->onEvent.Count();
    for (const auto& child : node.Children()) CountTree(*child, counts);
}

// Handlers of the game's own events, which the visits subscribe to and must let go of.
size_t GameHandlers(Engine& engine) {
    // CountTree looks only at four kinds of node component, so these events would be missed
    // without being added here.
    size_t n = InputComponent::OnTouch.Count() + InputComponent::OnTap.Count() +
               InputComponent::OnTouchEnd.Count() + InputComponent::OnDragging.Count() +
               InputComponent::ResetIdleTimer.Count() + engine.GetScreen().OnResize.Count();
    GameManager* game = GameManager::Instance;
    if (game && game->handHelper) n += game->handHelper->ResetTimer.Count();
    return n;
}

int SubtreeSize(const Node& node) {
    int n = 1;
    for (const auto& child : node.Children()) n += SubtreeSize(*child);
    return n;
}

// The pool only grows, up to what the scenes ever show at once; the rest of the scene never does.
void AddGameCounts(TraceRecord& record, int nodes) {
    GameManager* game = GameManager::Instance;
    StateController* states = game ? game->stateController.get() : nullptr;
    // Without a state controller this is written as 0. Without a pool the record gets none of the
    // keys below, so a reader has to accept lines that lack them.
    record.Add("controllers", states ? states->LiveControllers() : 0);
    SpacePool* pool = states ? states->spacePool : nullptr;
    if (!pool) return;
    // A made object leaves the count with its whole subtree, whether it is out or waiting in the
    // pool: 120 nodes with 4 made objects of 3 nodes each give 108. This relies on the made nodes
    // hanging in the counted tree and not inside one another.
    for (const Node* made : pool->MadeNodes()) nodes -= SubtreeSize(*made);
    record.Add("sceneNodes", nodes);
    // Made less pooled is what is in use now: 12 made with 9 in the pool gives 3 out.
    record.Add("asteroids", int(pool->MadeAsteroids()))
        .Add("asteroidsOut", int(pool->MadeAsteroids() - pool->PooledAsteroids()));
    record.Add("coins", int(pool->MadeCoins())).Add("coinsOut", int(pool->MadeCoins() - pool->PooledCoins()));
}

}  // namespace

TraceRecord LiveCounts(Engine& engine, const SceneRenderer& renderer, const std::string& moment) {
    TraceRecord record("counts");
    record.Add("at", moment);
    TreeCounts tree;
    CountTree(engine.GetScene().Root(), tree);
    record.Add("nodes", tree.nodes);
    TweenManager::Held tweens = engine.Tweens().HeldCounts();
    record.Add("tweens", tweens.tweens).Add("sequences", tweens.sequences).Add("tweenIds", tweens.ids);
    record.Add("handlers", int(tree.handlers + GameHandlers(engine)));
    AddGameCounts(record, tree.nodes);
    record.Add("rasters", int(renderer.Sprites().Count())).Add("texts", int(renderer.Texts().Count()));
    record.Add("sources", int(engine.Audio().SourceCount()));
    ProcessMemory memory = ReadProcessMemory();
    record.Add("rssKiB", double(memory.residentKiB)).Add("peakKiB", double(memory.peakKiB));
    return record;
}

// Linux's /proc; elsewhere (the browser) the file is not there and both stay 0.
ProcessMemory ReadProcessMemory() {
    ProcessMemory memory;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // Each line gets its own stream, so a line whose second word is not a number spoils
        // nothing for the next. Splitting at whitespace keeps the colon in the key: "VmRSS: 51234
        // kB" gives "VmRSS:" and 51234.
        std::istringstream in(line);
        std::string key;
        long kib = 0;
        in >> key >> kib;
        if (key == "VmRSS:") memory.residentKiB = kib;
        if (key == "VmHWM:") memory.peakKiB = kib;
    }
    return memory;
}

}  // namespace mj
