#pragma once

namespace mj {

class Node;
class RenderQueue;

// What makes textures ready before they are drawn: the renderer, when one is running.
class TexturePreparer {
  public:
    virtual ~TexturePreparer() = default;
    // Rasterises now, at the current output size, what the queue would draw, and keeps it while
    // the next scene is shown.
    virtual void PrepareTextures(const RenderQueue& queue) = 0;
};

// Adds what the active part of the subtree draws, in tree order.
void CollectDraws(Node& subtree, RenderQueue& queue);

// Has the running renderer, if any, rasterise what the active part of the subtree draws now.
// Called at the opaque moment of a switch, so the first visible frame makes no new raster.
void PrepareTexturesOf(Node& subtree);

}  // namespace mj
