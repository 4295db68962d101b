/*
 * Builds a node tree from scene JSON files. BuildFile passes a file's list to BuildList, and
 * BuildEntry sends each entry on as a plain node, a reference to another file or a prefab's slot,
 * which recurse into the lists they hold. The members _files, _current and _slotFills track the
 * place being read, for messages, cycle checks and slots, and Restore puts them back as each scope
 * ends. Steps queued with AfterLoad wait until RunAfterLoad is called, which has to come after
 * building.
 */
#include "SceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "FileText.h"
#include "JsonRead.h"
#include "KeyCheck.h"
#include "PrefabOverrides.h"
#include "store/JsonDepth.h"

namespace mj {

using nlohmann::json;

namespace {

// Used in messages only; files are opened under _sceneDir.
const std::string DISPLAY_DIR = "assets/scene/";

// Restores a value when the scope ends, also when a reader throws.
template <class T>
class Restore {
  public:
    // Copies the whole value and keeps a reference to the original, which must outlive this
    // object.
    explicit Restore(T& value) : _value(value), _saved(value) {}
    ~Restore() { _value = _saved; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

  private:
    T& _value;
    T _saved;
};

// Gives one spelling per file, so that ui/../hud.json and hud.json share a cache entry and match
// in the cycle check. Works on the text alone, without touching the disk.
std::string Normal(const std::string& file) {
    return std::filesystem::path(file).lexically_normal().generic_string();
}

std::string Chain(const std::vector<std::string>& files, const std::string& last) {
    std::string chain;
    for (const auto& f : files) chain += f + " -> ";
    return chain + last;
}

}  // namespace

SceneBuilder::SceneBuilder(std::string sceneDir, const ComponentReaders& readers,
                           const SpriteLibrary& sprites, ClipLibrary& clips)
    : _sceneDir(std::move(sceneDir)), _readers(readers), _sprites(sprites), _clips(clips) {}

void SceneBuilder::BuildFile(const std::string& file, Node& parent) {
    Restore files(_files);
    Restore current(_current);
    std::string name = Normal(file);
    // Starts a new chain rather than extending the old one. It is set before Nodes runs, so that a
    // file that cannot be opened is named in the message.
    _files = {name};
    _current = nullptr;
    const json& nodes = Nodes(name);
    BuildList(nodes, parent);
}

// The place is saved now, because _files and _current will have moved on by the time the step
// runs.
void SceneBuilder::AfterLoad(std::function<void()> step) {
    _afterLoad.push_back({std::move(step), Where()});
}

void SceneBuilder::RunAfterLoad() {
    Restore where(_stepWhere);
    // A step may add further steps; they run after it.
    for (size_t i = 0; i < _afterLoad.size(); ++i) {
        // Copied, not referenced: a step that calls AfterLoad can make the vector reallocate while
        // the step is still running.
        auto step = _afterLoad[i];
        _stepWhere = &step.where;
        step.run();
    }
    _afterLoad.clear();
}

SpriteRef SceneBuilder::GetSprite(std::string_view name) {
    auto sprite = _sprites.Get(name);
    if (!sprite) Fail("unknown sprite \"" + std::string(name) + "\"");
    return sprite;
}

std::shared_ptr<const AudioClip> SceneBuilder::GetClip(std::string_view name) {
    if (!_clips.Has(name)) Fail("unknown clip \"" + std::string(name) + "\"");
    // An error from the clip library is raised again through Fail, which adds the file and node
    // that asked for the clip.
    try {
        return _clips.Get(name);
    } catch (const ContentError& e) {
        Fail(e.what());
    }
}

// The saved place of a running step wins over the live one. Otherwise the result reads like
// assets/scene/hud.json: Hud/Score, or just the file when there is no node path.
std::string SceneBuilder::Where() const {
    if (_stepWhere) return *_stepWhere;
    std::string file = _files.empty() ? DISPLAY_DIR + "?" : DISPLAY_DIR + _files.back();
    std::string path = _current ? _current->Path() : std::string();
    return path.empty() ? file : file + ": " + path;
}

// Parses each file once and returns a reference into _parsed. Callers walk that list while nested
// files are being added, so _parsed must be a container whose elements stay put on insertion.
const json& SceneBuilder::Nodes(const std::string& file) {
    if (auto it = _parsed.find(file); it != _parsed.end()) return it->second.at("nodes");
    json doc = ParseFile(file);
    {
        Restore files(_files);
        Restore current(_current);
        // Pushed only after parsing: a file that cannot be opened is reported at the place that
        // asked for it, while wrong contents are reported against the file itself.
        _files.push_back(file);
        _current = nullptr;
        if (!doc.is_object()) Fail("a scene file must be an object {\"nodes\": [...]}");
        CheckKeys(doc, {"nodes"}, *this, "file key");
        if (!doc.contains("nodes") || !doc["nodes"].is_array()) Fail("\"nodes\" must be a list of nodes");
    }
    // Stored last, so a file that failed a check is never cached.
    return _parsed.emplace(file, std::move(doc)).first->second.at("nodes");
}

json SceneBuilder::ParseFile(const std::string& file) {
    auto text = ReadFileText(_sceneDir + "/" + file);
    if (!text) Fail("cannot open \"" + file + "\"");
    // Parsing, copying and freeing a value nested that deep would overflow the stack.
    if (NestsDeeperThan(*text, MAX_FILE_DEPTH))
        throw ContentError(DISPLAY_DIR + file + ": nests deeper than " + std::to_string(MAX_FILE_DEPTH) +
                           " levels");
    // These errors name the file directly instead of using Fail, since Where may still point at
    // the file that includes it.
    try {
        return json::parse(*text);
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        // Cuts the library's bracketed exception id off the front of the message.
        if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
        // The top file is the only entry in _files and equals file, so it gets no suffix. When
        // a.json includes b.json, the last entry is a.json and the suffix says so.
        std::string from =
            _files.size() > 1 || _files.back() != file ? " (included from " + Where() + ")" : "";
        throw ContentError(DISPLAY_DIR + file + ": bad JSON at byte " + std::to_string(e.byte) + ": " + what +
                           from);
    } catch (const json::exception& e) {
        // A number no double can hold, say.
        std::string what = e.what();
        if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
        throw ContentError(DISPLAY_DIR + file + ": bad JSON: " + what);
    }
}

// Collects the nodes because one entry can make several (an include) or none (an unfilled slot).
std::vector<Node*> SceneBuilder::BuildList(const json& list, Node& parent) {
    std::vector<Node*> built;
    for (const auto& entry : list) {
        auto nodes = BuildEntry(entry, parent);
        built.insert(built.end(), nodes.begin(), nodes.end());
    }
    return built;
}

std::vector<Node*> SceneBuilder::BuildEntry(const json& entry, Node& parent) {
    Restore current(_current);
    // Until the entry has a node of its own, messages give the parent's path.
    _current = &parent;
    if (!entry.is_object()) Fail("a node must be an object");
    // Tested first, so that BuildSlot's key check refuses a slot mixed with other node keys.
    if (entry.contains("slot")) return BuildSlot(entry, parent);
    bool include = entry.contains("include"), prefab = entry.contains("prefab");
    if (include && prefab) Fail("a node cannot have both \"include\" and \"prefab\"");
    if (include) return BuildReference(entry, parent, "include");
    if (prefab) return BuildReference(entry, parent, "prefab");
    return {BuildNode(entry, parent)};
}

Node* SceneBuilder::BuildNode(const json& data, Node& parent) {
    Restore current(_current);
    std::string name = json_read::String(data, "name", "", *this);
    if (name.empty()) Fail("a node needs a \"name\"");
    // Prefabs in prefabs can nest deeper than any one file; walking the tree must stay shallow.
    int depth = 1;
    // Counts the new node and every ancestor: a child of a parentless root has depth 2.
    for (const Node* up = &parent; up; up = up->Parent()) ++depth;
    if (depth > MAX_NODE_DEPTH)
        Fail("node \"" + name + "\" nests deeper than " + std::to_string(MAX_NODE_DEPTH) + " levels");
    // Attached before it is filled in, so that Path() in messages is already complete.
    Node& node = parent.AddChild(name);
    _current = &node;
    CheckKeys(data,
              {"name", "active", "tag", "layer", "position", "rotation", "scale", "components", "children"},
              *this, "node key");
    ApplyFields(node, data);
    // Components are read after the node's own fields and before its children, so a reader cannot
    // find the children yet; AfterLoad serves such references.
    ReadComponents(node, data);
    ReadChildren(node, data);
    return &node;
}

// "include" splices a file's nodes here; "prefab" makes a fresh copy of a file's single node.
// Other keys override the one node the file makes.
std::vector<Node*> SceneBuilder::BuildReference(const json& data, Node& parent, const char* key) {
    Restore current(_current);
    bool prefab = std::string_view(key) == "prefab";
    std::string file = Normal(json_read::String(data, key, "", *this));
    // Normalising turns paths such as a/.. into a single dot, which names a directory.
    if (file.empty() || file == ".") Fail("\"" + std::string(key) + "\" needs a file name");
    CheckKeys(data,
              {key, "name", "active", "tag", "layer", "position", "rotation", "scale", "components",
               "children", "overrides", "slots"},
              *this, "node key");
    for (const char* own : {"overrides", "slots"})
        if (!prefab && data.contains(own))
            Fail("\"" + std::string(own) + "\" belongs to a \"prefab\", not an \"include\"");
    // _files holds only the files being read at this moment, so using a file twice side by side is
    // fine, while a.json -> b.json -> a.json fails.
    if (std::find(_files.begin(), _files.end(), file) != _files.end())
        Fail(std::string(key) + " cycle: " + Chain(_files, file));
    const json& nodes = Nodes(file);
    // Any key besides the reference itself counts, even slots: a prefab with only a tag added has
    // size 2.
    bool overrides = data.size() > 1;
    bool single = overrides || prefab;
    if (single && nodes.size() != 1)
        Fail("\"" + file + "\" must hold exactly one node to be used " +
             (overrides ? "with overrides" : "as a prefab") + "; it holds " + std::to_string(nodes.size()));
    std::vector<Node*> built;
    {
        Restore files(_files);
        _files.push_back(file);
        built = prefab ? BuildPrefab(data, nodes.front(), parent) : BuildList(nodes, parent);
    }
    // Checked again after building, because the file's single entry may itself be an include or a
    // slot that makes several nodes or none.
    if (single && built.size() != 1)
        Fail("\"" + file + "\" makes " + std::to_string(built.size()) + " nodes, not one");
    if (!overrides) return built;
    // The use's keys go on after the file's node is built, so they win, and keys it leaves out
    // keep the file's values. Its components and children are read in addition to those of the
    // file. _files is back to the using file here, so messages name that one.
    Node& node = *built.front();
    node.name = json_read::String(data, "name", node.name, *this);
    _current = &node;
    ApplyFields(node, data);
    ReadComponents(node, data);
    ReadChildren(node, data);
    return built;
}

// The prefab's node with the use's overrides applied, its slots filled from the use.
std::vector<Node*> SceneBuilder::BuildPrefab(const json& data, const json& node, Node& parent) {
    static const json NO_SLOTS = json::object();
    std::string file = _files.back();
    std::vector<std::string> usingFiles(_files.begin(), _files.end() - 1);
    // Copied because the name and overrides are written into it, and the cached original serves
    // later uses.
    json instance = node;
    // Named first, so that messages about its nodes give the path the game sees.
    if (auto name = data.find("name"); name != data.end()) instance["name"] = *name;
    auto slots = data.find("slots");
    const json& fills = slots == data.end() ? NO_SLOTS : *slots;
    {
        Restore files(_files);
        // Mistakes in overrides and slots are made in the using file, so messages must name that
        // file.
        _files = usingFiles;
        if (auto overrides = data.find("overrides"); overrides != data.end())
            ApplyPrefabOverrides(instance, *overrides, *this);
        if (!fills.is_object()) Fail("\"slots\" must map slot names to lists of nodes");
    }
    Restore slotFills(_slotFills);
    // Keeps a pointer to fills, which stays valid because data and NO_SLOTS outlive the build.
    _slotFills.push_back({&fills, usingFiles, {}});
    std::vector<Node*> built = BuildList(json::array({instance}), parent);
    std::vector<std::string> used = _slotFills.back().used;
    for (const auto& [name, list] : fills.items()) {
        if (std::find(used.begin(), used.end(), name) != used.end()) continue;
        // Needs no Restore of its own, as the one in BuildReference puts the chain back when Fail
        // throws.
        _files = usingFiles;
        Fail("prefab \"" + file + "\" has no slot \"" + name + "\"");
    }
    return built;
}

// {"slot": "name"} in a prefab's file: the nodes its use gives for that slot, built as the use's own.
std::vector<Node*> SceneBuilder::BuildSlot(const json& entry, Node& parent) {
    CheckKeys(entry, {"slot"}, *this, "slot key");
    std::string name = json_read::String(entry, "slot", "", *this);
    if (_slotFills.empty()) Fail("slot \"" + name + "\" outside a prefab");
    SlotFill& fill = _slotFills.back();
    // Noted before _slotFills is saved below, otherwise the restore at the end of this call would
    // drop it.
    fill.used.push_back(name);
    auto list = fill.slots->find(name);
    // A slot that the use leaves out simply makes no nodes.
    if (list == fill.slots->end()) return {};
    // Copied out first, since pop_back destroys fill. The list iterator stays valid: it points
    // into the use's JSON, not into fill.
    std::vector<std::string> usingFiles = fill.files;
    Restore slotFills(_slotFills);
    Restore files(_files);
    // The nodes count as the using file's own, so a panel prefab may hold another panel in its
    // slot without being taken for a cycle.
    _files = usingFiles;
    // With this fill gone, a slot entry inside the list refers to the prefab that encloses the
    // use.
    _slotFills.pop_back();
    if (!list->is_array()) Fail("slot \"" + name + "\" must be given a list of nodes");
    return BuildList(*list, parent);
}

// Serves both new nodes and references with extra keys. The fallback is the node's current value,
// so a missing key changes nothing.
void SceneBuilder::ApplyFields(Node& node, const json& data) {
    node.name = json_read::String(data, "name", node.name, *this);
    if (node.name.empty()) Fail("a node's \"name\" cannot be empty");
    // Slashes would make the node unreachable by path.
    if (node.name.find('/') != std::string::npos)
        Fail("a node's \"name\" cannot hold '/': \"" + node.name + "\"");
    node.SetActive(json_read::Bool(data, "active", node.ActiveSelf(), *this));
    node.tag = json_read::String(data, "tag", node.tag, *this);
    node.layer = json_read::Int(data, "layer", node.layer, *this);
    node.SetLocalPosition(json_read::Vector(data, "position", node.LocalPosition(), *this));
    Vec3 rotation = node.LocalRotation();
    // A plain number turns about z only: 90 gives (x, y, 90) with the old x and y.
    if (auto it = data.find("rotation"); it != data.end() && it->is_number())
        node.SetLocalRotation({rotation.x, rotation.y, json_read::Number(*it, *this)});
    else
        node.SetLocalRotation(json_read::Vector(data, "rotation", rotation, *this));
    Vec3 scale = node.LocalScale();
    // A plain number sets all three axes, z included, whereas [2, 3] keeps the old z.
    if (auto it = data.find("scale"); it != data.end() && it->is_number()) {
        float s = json_read::Number(*it, *this);
        node.SetLocalScale({s, s, s});
    } else {
        node.SetLocalScale(json_read::Vector(data, "scale", scale, *this));
    }
    auto within = [](Vec3 v, float limit) {
        return std::fabs(v.x) <= limit && std::fabs(v.y) <= limit && std::fabs(v.z) <= limit;
    };
    // Tested on the node after setting, so one check covers both the number and the list form. The
    // limits apply to the magnitude, so a scale of -2 is judged as 2.
    if (!within(node.LocalPosition(), MAX_POSITION))
        Fail("a node's \"position\" must lie within " + std::to_string(int(MAX_POSITION)) + " units");
    if (!within(node.LocalScale(), MAX_SCALE))
        Fail("a node's \"scale\" must be at most " + std::to_string(int(MAX_SCALE)));
}

void SceneBuilder::ReadComponents(Node& node, const json& data) {
    auto list = data.find("components");
    if (list == data.end()) return;
    if (!list->is_array()) Fail("\"components\" must be a list");
    // Readers run in list order, so one can rely on components that were attached earlier.
    for (const auto& component : *list) {
        if (!component.is_object()) Fail("a component must be an object with a \"type\"");
        std::string type = json_read::String(component, "type", "", *this);
        if (type.empty()) Fail("a component needs a \"type\"");
        auto reader = _readers.find(type);
        if (reader == _readers.end()) Fail("unknown component type \"" + type + "\"");
        try {
            reader->second(node, component, *this);
        } catch (const json::exception& e) {
            // A reader that reads json directly still gets a message with the place.
            Fail("\"" + type + "\": " + e.what());
        }
    }
}

void SceneBuilder::ReadChildren(Node& node, const json& data) {
    auto list = data.find("children");
    if (list == data.end()) return;
    // Unlike values read through json_read, a null here is not taken as missing but fails.
    if (!list->is_array()) Fail("\"children\" must be a list of nodes");
    BuildList(*list, node);
}

}  // namespace mj
