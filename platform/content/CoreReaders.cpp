/*
 * Builds a SpriteRenderer from a JSON component. RegisterCoreReaders files ReadSprite under
 * "sprite" in the table of readers; the reader then checks the keys, resolves the sprite by name,
 * and fills the renderer it adds to the node.
 */
#include "CoreReaders.h"

#include <memory>

#include "JsonRead.h"
#include "KeyCheck.h"
#include "core/SpriteRenderer.h"

namespace mj {

namespace {

void ReadSprite(Node& node, const nlohmann::json& data, LoadContext& ctx) {
    CheckKeys(data, {"type", "sprite", "color", "order", "flipX", "flipY", "pivot"}, ctx, "sprite key");
    std::string name = json_read::String(data, "sprite", "", ctx);
    if (name.empty()) ctx.Fail("a \"sprite\" component needs \"sprite\": the sprite's name");
    SpriteRef sprite = ctx.GetSprite(name);
    if (!sprite) ctx.Fail("unknown sprite \"" + name + "\"");
    if (data.contains("pivot")) {
        // The shared sprite stays as authored; this renderer gets its own copy.
        auto own = std::make_shared<Sprite>(*sprite);
        // The shared sprite's pivot is the fallback. Writing to the shared sprite instead would
        // move every renderer that uses it.
        own->pivot = json_read::Vector2(data, "pivot", sprite->pivot, ctx);
        sprite = std::move(own);
    }
    auto& renderer = node.AddComponent<SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    // Optional keys fall back to white, order 0 and no flipping.
    renderer.color = json_read::ColorValue(data, "color", Color::White(), ctx);
    renderer.sortingOrder = json_read::Int(data, "order", 0, ctx);
    renderer.flipX = json_read::Bool(data, "flipX", false, ctx);
    renderer.flipY = json_read::Bool(data, "flipY", false, ctx);
}

}  // namespace

void RegisterCoreReaders(ComponentReaders& readers) {
    readers["sprite"] = ReadSprite;
}

}  // namespace mj
