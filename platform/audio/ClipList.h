#pragma once

#include <memory>
#include <vector>

#include "AudioClip.h"
#include "core/Component.h"

namespace mj {

// An ordered table of clips authored with the scene (the game indexes it by its own catalogue).
class ClipList : public ComponentOf<ClipList> {
  public:
    std::vector<std::shared_ptr<const AudioClip>> clips;
};

}  // namespace mj
