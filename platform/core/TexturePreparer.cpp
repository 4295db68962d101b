/*
 * Collects what a subtree draws and passes it to the registered preparer; without one, nothing is
 * collected.
 */
#include "TexturePreparer.h"

#include "Node.h"
#include "RenderQueue.h"
#include "Services.h"

namespace mj {

void CollectDraws(Node& subtree, RenderQueue& queue) {
    subtree.Visit([&](Node& node) {
        if (!node.ActiveSelf()) return false;
        for (const auto& c : node.Components())
            if (c->enabled) c->Draw(queue);
        return true;
    });
}

void PrepareTexturesOf(Node& subtree) {
    TexturePreparer* preparer = Platform().textures;
    if (!preparer) return;
    RenderQueue queue;
    CollectDraws(subtree, queue);
    // The queue dies when this function returns, so the preparer must take what it needs during
    // the call.
    preparer->PrepareTextures(queue);
}

}  // namespace mj
