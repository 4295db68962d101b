/*
 * Makes a star for each child node and flashes a random one at intervals.
 */
#include "StarField.h"

#include "core/Node.h"
#include "core/Random.h"
#include "core/Services.h"

namespace mj {

StarField::StarField(Node& stars, float flashTime) : _flashTime(flashTime) {
    for (const auto& star : stars.Children()) _starList.push_back(std::make_unique<Star>(*star));
}

void StarField::Update(float deltaTime) {
    if (_starList.empty()) return;
    // With a flashTime of 1 and frames of 0.5, three calls bring the timer to 1.5 and the fourth
    // flashes.
    if (_starFlashTimer <= _flashTime) {
        _starFlashTimer += deltaTime;
        return;
    }
    _starFlashTimer = 0;
    // The upper bound must be exclusive, as the result is used as an index.
    int i = Platform().random->Range(0, int(_starList.size()));
    _starList[size_t(i)]->Flash();
}

}  // namespace mj
