#pragma once

namespace mj {

class Node;
class RenderQueue;

// What makes textures ready before they are drawn: the renderer, when one is running.
class TexturePreparer {
  public:
    virtual ~TexturePreparer() = default;
    // Plans what the queue would draw, at the current output size, to be kept while the next scene
    // is shown, and drops every other texture. Nothing is made yet: see PrepareSome.
    virtual void PrepareTextures(const RenderQueue& queue) = 0;
    // Makes a frame's share of what was planned (a few sprites, or some bands of a large one).
    // False when nothing was left to make. While it is true the runner spends its frames on it and
    // leaves the game still behind the switch's opaque cover, so no frame pays for a whole scene,
    // the first visible frame makes nothing, and the game's own time runs as if it took no time.
    virtual bool PrepareSome() = 0;
};

// Adds what the active part of the subtree draws, in tree order.
void CollectDraws(Node& subtree, RenderQueue& queue);

// Has the running renderer, if any, plan what the active part of the subtree draws. Called at the
// opaque moment of a switch; the runner then makes it before the game goes on.
void PrepareTexturesOf(Node& subtree);

}  // namespace mj
