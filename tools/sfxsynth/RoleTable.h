#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "Loudness.h"

namespace mj::sfx {

// roles.json beside the recipes: role name -> {"measure": "integrated"|"momentary", "loudness": LUFS}.
class RoleTable {
  public:
    // Throws std::invalid_argument naming the bad role or field.
    static RoleTable Read(const nlohmann::json& roles);
    static RoleTable ReadFile(const std::string& path);

    const LoudnessTarget& Target(const std::string& role) const;
    const std::map<std::string, LoudnessTarget>& All() const { return _targets; }

  private:
    std::map<std::string, LoudnessTarget> _targets;
};

// The role a recipe names; throws std::invalid_argument when it names none.
std::string RoleOf(const nlohmann::json& recipe);

}  // namespace mj::sfx
