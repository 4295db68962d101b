#pragma once

#include <string>

namespace mj {

// A fresh profile folder of a run's own, removed with everything in it when the run ends: a demo or
// test run (the bot, no window) must never read or overwrite the child's own profile.
class ScratchProfile {
  public:
    // Throws std::runtime_error when no folder can be made.
    ScratchProfile();
    ~ScratchProfile();
    ScratchProfile(const ScratchProfile&) = delete;
    ScratchProfile& operator=(const ScratchProfile&) = delete;

    const std::string& Dir() const { return _dir; }

  private:
    std::string _dir;
};

}  // namespace mj
