/*
 * Loads a recipe and the role table from the same folder, then renders with that role's loudness;
 * both files are read again on each call.
 */
#include "RecipeFile.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "RecipeReader.h"
#include "RoleTable.h"

namespace mj::sfx {

RenderedSound RenderRecipeFile(const std::string& recipePath, int sampleRate) {
    std::ifstream in(recipePath);
    if (!in) throw std::runtime_error("cannot read");
    nlohmann::json json = nlohmann::json::parse(in);
    Recipe recipe = ReadRecipe(json);
    auto roles =
        RoleTable::ReadFile((std::filesystem::path(recipePath).parent_path() / "roles.json").string());
    // ReadRecipe leaves loudness at its default, so the role's target must be set before Render
    // uses it.
    recipe.loudness = roles.Target(RoleOf(json));
    return Render(recipe, sampleRate);
}

bool IsRecipeFileName(const std::string& fileName) {
    return fileName != "order.json" && fileName != "roles.json";
}

}  // namespace mj::sfx
