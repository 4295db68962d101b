// A box or polygon collider as a scene file gives it (its "type" picks which, a box by default): the reader
// refuses bad data by name, and what it accepts can be touched and overlapped without endless bounds.
#include <cmath>

#include "ComponentInput.h"
#include "FuzzCheck.h"
#include "core/Scene.h"
#include "physics/Collider.h"
#include "physics/Physics2D.h"
#include "physics/PhysicsReaders.h"

namespace {

bool FiniteRect(const mj::Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const mj::ComponentReaders readers = mj::fuzz::ReadersOf({mj::RegisterPhysicsReaders});
    std::optional<nlohmann::json> component = mj::fuzz::ComponentJson(data, size, readers, "box_collider");
    if (!component) return 0;
    mj::Scene scene;
    mj::Node& node = scene.Root().AddChild("Shape");
    node.SetLocalScale({2, 0.5f, 1});
    node.SetLocalRotation({0, 0, 30});
    mj::Node& other = scene.Root().AddChild("Other");
    mj::test_support::FakeLoadContext ctx;
    if (!mj::fuzz::ReadLikeTheLoader(readers, other, {{"type", "box_collider"}}, ctx)) return 0;
    if (!mj::fuzz::ReadLikeTheLoader(readers, node, *component, ctx)) return 0;
    const mj::Collider* collider = node.GetComponent<mj::Collider>();
    mj::fuzz::Require(collider != nullptr, "a collider that reads is on its node");
    mj::Rect bounds = collider->WorldBounds();
    mj::fuzz::Require(FiniteRect(bounds), "a collider's bounds are finite");
    collider->Contains(bounds.Center());
    mj::Physics2D physics(scene);
    physics.HitTest(bounds.Center());
    physics.HitTest({0, 0});
    physics.Step();
    mj::Physics2D::Overlap(*collider, *other.GetComponent<mj::Collider>());
    return 0;
}
