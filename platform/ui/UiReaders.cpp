/*
 * Builds UI components from JSON objects. Each reader checks the object's keys, adds its component
 * to the node and fills in whatever fields the data controls, passing values that break a
 * component's rules to the context's Fail. RegisterUiReaders files the readers under their type
 * names, which is how code outside reaches them, as the functions are local to this source. A new
 * key has to be named in its reader's key check as well as read.
 */
#include "UiReaders.h"

#include "Button.h"
#include "Canvas.h"
#include "Image.h"
#include "Label.h"
#include "PointerHandler.h"
#include "RectTransform.h"
#include "content/JsonRead.h"
#include "content/KeyCheck.h"

namespace mj {

namespace {

using nlohmann::json;

void ReadCanvas(Node& node, const json& data, LoadContext& ctx) {
    CheckKeys(data, {"type", "referenceHeight"}, ctx, "canvas key");
    auto& canvas = node.AddComponent<Canvas>();
    canvas.referenceHeight = json_read::Float(data, "referenceHeight", Canvas::DEFAULT_REFERENCE_HEIGHT, ctx);
    // ScaleFactor falls back to 1 for such a height, so a bad value would otherwise load quietly
    // and turn scaling off.
    if (canvas.referenceHeight <= 0) ctx.Fail("a canvas's \"referenceHeight\" must be positive");
}

void ReadRect(Node& node, const json& data, LoadContext& ctx) {
    CheckKeys(data, {"type", "anchorMin", "anchorMax", "pivot", "position", "size"}, ctx, "rect key");
    auto& rect = node.AddComponent<RectTransform>();
    // The component's own defaults serve as fallbacks, so an object with no keys but its type
    // gives a centred 100 by 100 rect.
    rect.anchorMin = json_read::Vector2(data, "anchorMin", rect.anchorMin, ctx);
    rect.anchorMax = json_read::Vector2(data, "anchorMax", rect.anchorMax, ctx);
    rect.pivot = json_read::Vector2(data, "pivot", rect.pivot, ctx);
    rect.anchoredPosition = json_read::Vector2(data, "position", {}, ctx);
    rect.sizeDelta = json_read::Vector2(data, "size", rect.sizeDelta, ctx);
    // Equal anchors are accepted and pin the rect to a point; crossed ones would make the anchored
    // share of the parent's size negative.
    if (rect.anchorMin.x > rect.anchorMax.x || rect.anchorMin.y > rect.anchorMax.y)
        ctx.Fail("a rect's \"anchorMin\" must not be above or right of its \"anchorMax\"");
}

FillOrigin ReadFillOrigin(const json& data, FillMethod method, LoadContext& ctx) {
    bool horizontal = method == FillMethod::Horizontal;
    // The fallback follows the method, and both words stand for the same enum value, since Bottom
    // equals Left.
    std::string origin = json_read::String(data, "fillOrigin", horizontal ? "left" : "bottom", ctx);
    if (horizontal && origin == "left") return FillOrigin::Left;
    if (horizontal && origin == "right") return FillOrigin::Right;
    if (!horizontal && origin == "bottom") return FillOrigin::Bottom;
    if (!horizontal && origin == "top") return FillOrigin::Top;
    // Words of the other axis end up here too: "top" on a horizontal fill is refused even though
    // Top and Right share a value. Nothing is returned afterwards, so this relies on Fail not
    // coming back.
    ctx.Fail("\"fillOrigin\" must be " +
             std::string(horizontal ? "\"left\" or \"right\"" : "\"bottom\" or \"top\"") + ", not \"" +
             origin + "\"");
}

void ReadImage(Node& node, const json& data, LoadContext& ctx) {
    CheckKeys(
        data,
        {"type", "sprite", "color", "raycastTarget", "preserveAspect", "fill", "fillMethod", "fillOrigin"},
        ctx, "image key");
    auto& image = node.AddComponent<Image>();
    std::string name = json_read::String(data, "sprite", "", ctx);
    // An empty name leaves the sprite unset, which makes the image a plain colour rectangle.
    if (!name.empty()) {
        image.sprite = ctx.GetSprite(name);
        if (!image.sprite) ctx.Fail("unknown sprite \"" + name + "\"");
    }
    image.color = json_read::ColorValue(data, "color", Color::White(), ctx);
    image.raycastTarget = json_read::Bool(data, "raycastTarget", true, ctx);
    image.preserveAspect = json_read::Bool(data, "preserveAspect", false, ctx);
    image.fillAmount = json_read::Float(data, "fill", 1, ctx);
    if (image.fillAmount < 0 || image.fillAmount > 1) ctx.Fail("an image's \"fill\" must be within 0..1");
    std::string method = json_read::String(data, "fillMethod", "horizontal", ctx);
    if (method != "horizontal" && method != "vertical")
        ctx.Fail("\"fillMethod\" must be \"horizontal\" or \"vertical\", not \"" + method + "\"");
    // Settled before the origin, because it decides which origin words are accepted.
    image.fillMethod = method == "vertical" ? FillMethod::Vertical : FillMethod::Horizontal;
    image.fillOrigin = ReadFillOrigin(data, image.fillMethod, ctx);
}

void ReadButton(Node& node, const json& data, LoadContext& ctx) {
    CheckKeys(data, {"type", "interactable"}, ctx, "button key");
    // Only the flag comes from the data; onClick has to be connected in code.
    node.AddComponent<Button>().interactable = json_read::Bool(data, "interactable", true, ctx);
}

TextAlign ReadAlign(const json& data, LoadContext& ctx) {
    std::string align = json_read::String(data, "align", "center", ctx);
    if (align == "left") return TextAlign::Left;
    if (align == "center") return TextAlign::Center;
    if (align == "right") return TextAlign::Right;
    ctx.Fail("\"align\" must be \"left\", \"center\" or \"right\", not \"" + align + "\"");
}

void ReadLabel(Node& node, const json& data, LoadContext& ctx) {
    CheckKeys(data, {"type", "text", "fontSize", "color", "align"}, ctx, "label key");
    auto& label = node.AddComponent<Label>();
    label.text = json_read::String(data, "text", "", ctx);
    label.fontSize = json_read::Float(data, "fontSize", label.fontSize, ctx);
    if (label.fontSize <= 0) ctx.Fail("a label's \"fontSize\" must be positive");
    label.color = json_read::ColorValue(data, "color", Color::White(), ctx);
    label.alignment = ReadAlign(data, ctx);
}

void ReadPointerHandler(Node& node, const json& data, LoadContext& ctx) {
    CheckKeys(data, {"type"}, ctx, "pointer_handler key");
    node.AddComponent<PointerHandler>();
}

}  // namespace

void RegisterUiReaders(ComponentReaders& readers) {
    readers["canvas"] = ReadCanvas;
    readers["rect"] = ReadRect;
    readers["image"] = ReadImage;
    readers["button"] = ReadButton;
    readers["label"] = ReadLabel;
    readers["pointer_handler"] = ReadPointerHandler;
}

}  // namespace mj
