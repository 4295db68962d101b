#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "ClipLibrary.h"
#include "LoadContext.h"
#include "SpriteLibrary.h"

namespace mj {

// One pass of reading scene files into a node tree; the loader's context for component readers.
class SceneBuilder : public LoadContext {
  public:
    // Limits far past anything a scene needs (its files nest some 25 levels, its nodes some 12):
    // beyond them is broken data, refused by name before it can overflow the stack or lose a node.
    static constexpr int MAX_FILE_DEPTH = 256;
    static constexpr int MAX_NODE_DEPTH = 128;
    static constexpr float MAX_POSITION = 10000;  // world units
    static constexpr float MAX_SCALE = 1000;

    SceneBuilder(std::string sceneDir, const ComponentReaders& readers, const SpriteLibrary& sprites,
                 ClipLibrary& clips);

    // Reads file (relative to the scene folder) and adds its nodes under parent.
    void BuildFile(const std::string& file, Node& parent);
    void RunAfterLoad();

    SpriteRef GetSprite(std::string_view name) override;
    std::shared_ptr<const AudioClip> GetClip(std::string_view name) override;
    std::string Where() const override;
    void AfterLoad(std::function<void()> step) override;

  private:
    const nlohmann::json& Nodes(const std::string& file);
    nlohmann::json ParseFile(const std::string& file);
    void EnterFile(const std::string& file);
    std::vector<Node*> BuildList(const nlohmann::json& list, Node& parent);
    std::vector<Node*> BuildEntry(const nlohmann::json& entry, Node& parent);
    Node* BuildNode(const nlohmann::json& data, Node& parent);
    std::vector<Node*> BuildReference(const nlohmann::json& data, Node& parent, const char* key);
    std::vector<Node*> BuildPrefab(const nlohmann::json& data, const nlohmann::json& node, Node& parent);
    std::vector<Node*> BuildSlot(const nlohmann::json& entry, Node& parent);
    void ApplyFields(Node& node, const nlohmann::json& data);
    void ReadComponents(Node& node, const nlohmann::json& data);
    void ReadChildren(Node& node, const nlohmann::json& data);

    std::string _sceneDir;
    const ComponentReaders& _readers;
    const SpriteLibrary& _sprites;
    ClipLibrary& _clips;
    std::vector<std::string> _files;  // files being read, outermost first
    const Node* _current = nullptr;   // node being read; null while checking a file's top level
    std::unordered_map<std::string, nlohmann::json> _parsed;
    // What the prefabs being built put in their slots, innermost last.
    struct SlotFill {
        const nlohmann::json* slots;
        std::vector<std::string> files;  // the using file's chain, for its nodes' messages
        std::vector<std::string> used;
    };
    std::vector<SlotFill> _slotFills;
    struct Step {
        std::function<void()> run;
        std::string where;
    };
    std::vector<Step> _afterLoad;
    const std::string* _stepWhere = nullptr;  // set while an after-load step runs
};

}  // namespace mj
