#pragma once

#include <string>
#include <vector>

namespace mj {

class AdsService;

// Builds the game and every stop's state, controller and page against the loaded scene, the way a
// journey would, and returns every node, component, animator state or clip the code needs and the
// content lacks (empty when all is there). ads may be null.
std::vector<std::string> CheckGameContent(AdsService* ads);

}  // namespace mj
