/*
 * Turns the JSON table into a map from role to loudness target, checking every entry while
 * loading, so one bad role fails the whole table even if the recipe at hand uses another.
 */
#include "RoleTable.h"

#include <fstream>
#include <stdexcept>

namespace mj::sfx {

namespace {

LoudnessMeasure ReadMeasure(const std::string& role, const std::string& name) {
    if (name == "integrated") return LoudnessMeasure::Integrated;
    if (name == "momentary") return LoudnessMeasure::MomentaryMax;
    throw std::invalid_argument("role " + role + ": unknown measure " + name);
}

}  // namespace

RoleTable RoleTable::Read(const nlohmann::json& roles) {
    RoleTable table;
    for (const auto& [role, entry] : roles.items()) {
        // The order matters: subscripting a const JSON object needs the key to exist, so contains
        // has to come first.
        if (!entry.is_object() || !entry.contains("loudness") || !entry["loudness"].is_number())
            throw std::invalid_argument("role " + role + " needs a number \"loudness\"");
        LoudnessTarget target;
        // The measure may be left out and then means momentary, while the loudness has no default.
        target.measure = ReadMeasure(role, entry.value("measure", std::string("momentary")));
        target.lufs = entry["loudness"].get<double>();
        table._targets[role] = target;
    }
    return table;
}

RoleTable RoleTable::ReadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::invalid_argument("cannot read " + path);
    return Read(nlohmann::json::parse(in));
}

// The reference points into the table, so it must be copied if it is to outlive it.
const LoudnessTarget& RoleTable::Target(const std::string& role) const {
    auto found = _targets.find(role);
    if (found == _targets.end()) throw std::invalid_argument("unknown role: " + role);
    return found->second;
}

// There is no default role: a missing or non-string one throws.
std::string RoleOf(const nlohmann::json& recipe) {
    if (!recipe.contains("role") || !recipe["role"].is_string())
        throw std::invalid_argument("a recipe needs a \"role\" (see roles.json)");
    return recipe["role"].get<std::string>();
}

}  // namespace mj::sfx
