#pragma once

#include <string>

#include "Mixer.h"

namespace mj::sfx {

// Renders the recipe at recipePath as loud as the roles.json beside it says for the recipe's role.
RenderedSound RenderRecipeFile(const std::string& recipePath, int sampleRate);

// The files beside the recipes that are not recipes themselves.
bool IsRecipeFileName(const std::string& fileName);

}  // namespace mj::sfx
