#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Math.h"
#include "Sprite.h"

namespace mj {

enum class RenderSpace : uint8_t { World, Screen };  // world units, or screen pixels (y up)

// A textured (or plain coloured, when sprite is null) rectangle drawn rotated about its pivot.
struct DrawQuad {
    RenderSpace space = RenderSpace::World;
    const Sprite* sprite = nullptr;
    Vec2 position{};         // where the pivot lands
    Vec2 size{1, 1};         // drawn size; negative flips
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of the drawn rectangle
    float rotation = 0;      // degrees, counter-clockwise
    Rect uv{0, 0, 1, 1};     // part of the sprite, 0..1 from its lower-left corner
    Color color{};
    int sortingOrder = 0;
};

struct MeshVertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

// Triangles, for lines and particles.
struct DrawMesh {
    RenderSpace space = RenderSpace::World;
    const Sprite* sprite = nullptr;
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    int sortingOrder = 0;
};

enum class TextAlign : uint8_t { Left, Center, Right };

struct DrawText {
    RenderSpace space = RenderSpace::Screen;
    std::string text;
    Vec2 position{};  // anchor point of the text box
    Vec2 boxSize{};   // width and height of the box the text is laid out in
    float fontSize = 32;
    Color color{};
    TextAlign align = TextAlign::Center;
    float rotation = 0;
    int sortingOrder = 0;
};

// What a frame draws. World items are sorted by sorting order (ties keep submission order, which
// is tree order); screen items come after all world items, in submission order.
class RenderQueue {
  public:
    struct Item {
        enum Kind : uint8_t { Quad, Mesh, Text } kind;
        uint32_t index;
        int sortingOrder;
        uint32_t sequence;
        RenderSpace space;
    };

    void Add(DrawQuad q) { Push(Item::Quad, quads, q); }
    void Add(DrawMesh m) { Push(Item::Mesh, meshes, std::move(m)); }
    void Add(DrawText t) { Push(Item::Text, texts, std::move(t)); }
    void Clear() {
        quads.clear();
        meshes.clear();
        texts.clear();
        items.clear();
    }
    // Items in drawing order.
    std::vector<Item> Sorted() const;

    std::vector<DrawQuad> quads;
    std::vector<DrawMesh> meshes;
    std::vector<DrawText> texts;
    std::vector<Item> items;

  private:
    template <class T>
    void Push(Item::Kind kind, std::vector<T>& store, T value) {
        int order = value.sortingOrder;
        RenderSpace space = value.space;
        store.push_back(std::move(value));
        items.push_back({kind, uint32_t(store.size() - 1), order, uint32_t(items.size()), space});
    }
};

}  // namespace mj
