#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Node.h"

namespace mj {

// While one is alive, the content helpers (Require and friends) record what is missing and hand back
// stand-ins instead of throwing, so building the whole game once lists every miss. One at a time.
class BindingCheck {
  public:
    BindingCheck();
    ~BindingCheck();
    BindingCheck(const BindingCheck&) = delete;
    BindingCheck& operator=(const BindingCheck&) = delete;

    static BindingCheck* Active();

    // A miss under a stand-in is not recorded again: its parent already was.
    void Record(const Node& under, std::string message);
    void Record(std::string message);
    // An empty node that stands for the missing one at that path; lives as long as the check.
    Node& StandIn(std::string path);
    bool IsStandIn(const Node& node) const;
    const std::vector<std::string>& Missing() const { return _missing; }

  private:
    std::vector<std::string> _missing;
    std::vector<std::unique_ptr<Node>> _standIns;
};

}  // namespace mj
