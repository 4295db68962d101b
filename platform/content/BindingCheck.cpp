#include "BindingCheck.h"

#include <algorithm>

#include "ContentError.h"
#include "core/Services.h"

namespace mj {

BindingCheck::BindingCheck() {
    // Throwing here skips the destructor, so the running check stays registered.
    if (Platform().bindingCheck) throw std::logic_error("a content check is already running");
    Platform().bindingCheck = this;
}

BindingCheck::~BindingCheck() {
    Platform().bindingCheck = nullptr;
}

BindingCheck* BindingCheck::Active() {
    return Platform().bindingCheck;
}

void BindingCheck::Record(const Node& under, std::string message) {
    if (!IsStandIn(under)) Record(std::move(message));
}

void BindingCheck::Record(std::string message) {
    if (std::find(_missing.begin(), _missing.end(), message) == _missing.end())
        _missing.push_back(std::move(message));
}

Node& BindingCheck::StandIn(std::string path) {
    // Held by pointer, so references handed out survive the vector's growth.
    _standIns.push_back(std::make_unique<Node>(std::move(path)));
    return *_standIns.back();
}

bool BindingCheck::IsStandIn(const Node& node) const {
    for (const Node* n = &node; n; n = n->Parent())
        for (const auto& s : _standIns)
            if (s.get() == n) return true;
    return false;
}

}  // namespace mj
