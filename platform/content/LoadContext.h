#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "content/ContentError.h"
#include "core/Math.h"
#include "core/Node.h"
#include "core/Sprite.h"

namespace mj {

class AudioClip;

// What a component reader may ask of the loader while it reads one node.
class LoadContext {
  public:
    virtual ~LoadContext() = default;
    virtual SpriteRef GetSprite(std::string_view name) = 0;
    virtual std::shared_ptr<const AudioClip> GetClip(std::string_view name) = 0;
    // "file: node path", for messages.
    virtual std::string Where() const = 0;
    // Throws ContentError naming the file and the node being read.
    [[noreturn]] void Fail(const std::string& message) { throw ContentError(Where() + ": " + message); }
    // Runs once the whole tree is built (for references to other nodes by path).
    virtual void AfterLoad(std::function<void()> step) = 0;
};

// Reads one component of the given "type" from its JSON object and attaches it to node.
using ComponentReader = std::function<void(Node& node, const nlohmann::json& data, LoadContext& ctx)>;

}  // namespace mj

#include <unordered_map>

namespace mj {
// Component readers by their "type" string; each engine area adds its own.
using ComponentReaders = std::unordered_map<std::string, ComponentReader>;
}  // namespace mj
