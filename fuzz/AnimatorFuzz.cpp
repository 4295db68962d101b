// An animator component as a scene file gives it: the reader refuses bad data by name, and what it
// accepts plays every state, stepped and jumped, without leaving its nodes at endless values.
#include <cmath>

#include "ComponentInput.h"
#include "FuzzCheck.h"
#include "anim/AnimReaders.h"
#include "anim/Animator.h"

namespace {

void PlayAll(mj::Node& root, mj::Animator& animator, const nlohmann::json& data) {
    animator.Reset();
    for (int frame = 0; frame < 40; ++frame) mj::UpdateAnimators(root, 1.0f / 30);
    auto states = data.find("states");
    if (states == data.end()) return;
    for (const auto& [name, state] : states->items()) {
        if (!animator.Play(name)) continue;
        animator.Update(1.0f / 30);
        animator.Update(1000.0f);
        mj::fuzz::Require(std::isfinite(animator.NormalizedTime()), "a state's time is finite");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const mj::ComponentReaders readers = mj::fuzz::ReadersOf({mj::RegisterAnimReaders});
    std::optional<nlohmann::json> component = mj::fuzz::ComponentJson(data, size, readers, "animator");
    if (!component) return 0;
    mj::Node root("Root");
    root.AddChild("Body").AddChild("Arm");
    mj::test_support::FakeLoadContext ctx;
    if (!mj::fuzz::ReadLikeTheLoader(readers, root, *component, ctx)) return 0;
    mj::Animator* animator = root.GetComponent<mj::Animator>();
    mj::fuzz::Require(animator != nullptr, "an animator that reads is on its node");
    PlayAll(root, *animator, *component);
    mj::fuzz::Require(mj::fuzz::FiniteTransforms(root), "animated nodes stay at finite values");
    return 0;
}
