#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/LoadContext.h"

namespace mj::test_support {

// Enough of a loader for component readers: sprites by name, after-load steps run on demand.
class FakeLoadContext : public LoadContext {
  public:
    SpriteRef GetSprite(std::string_view name) override {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = std::string(name);
        sprite->width = 2;
        sprite->height = 1;
        return sprite;
    }
    std::shared_ptr<const AudioClip> GetClip(std::string_view) override { return nullptr; }
    std::string Where() const override { return "test.json: Node"; }
    void AfterLoad(std::function<void()> step) override { steps.push_back(std::move(step)); }
    void RunAfterLoad() {
        for (auto& s : steps) s();
        steps.clear();
    }

    std::vector<std::function<void()>> steps;
};

// Reads one component through the registered reader for data["type"].
inline void ReadComponent(const ComponentReaders& readers, Node& node, const nlohmann::json& data,
                          FakeLoadContext& ctx) {
    readers.at(data.at("type").get<std::string>())(node, data, ctx);
    ctx.RunAfterLoad();
}

}  // namespace mj::test_support
