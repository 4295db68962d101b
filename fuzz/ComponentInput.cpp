#include "ComponentInput.h"

#include <cmath>

#include "FuzzCheck.h"
#include "content/SceneBuilder.h"
#include "store/JsonDepth.h"

namespace mj::fuzz {

ComponentReaders ReadersOf(std::initializer_list<void (*)(ComponentReaders&)> registers) {
    ComponentReaders readers;
    for (auto add : registers) add(readers);
    return readers;
}

std::optional<nlohmann::json> ComponentJson(const uint8_t* data, size_t size, const ComponentReaders& readers,
                                            const char* fallbackType) {
    std::string text = TextOf(data, size);
    if (NestsDeeperThan(text, SceneBuilder::MAX_FILE_DEPTH)) return std::nullopt;
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    auto type = json.find("type");
    if (type == json.end() || !type->is_string() || !readers.contains(type->get<std::string>()))
        json["type"] = fallbackType;
    return json;
}

bool ReadLikeTheLoader(const ComponentReaders& readers, Node& node, const nlohmann::json& data,
                       test_support::FakeLoadContext& ctx) {
    try {
        test_support::ReadComponent(readers, node, data, ctx);
        return true;
    } catch (const ContentError&) {
        return false;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

bool FiniteTransforms(const Node& node) {
    auto finite = [](Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    if (!finite(node.LocalPosition()) || !finite(node.LocalRotation()) || !finite(node.LocalScale()))
        return false;
    for (const auto& child : node.Children())
        if (!FiniteTransforms(*child)) return false;
    return true;
}

}  // namespace mj::fuzz
