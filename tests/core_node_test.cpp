#include <gtest/gtest.h>

#include "core/Node.h"

using namespace mj;

TEST(Node, FindsBySlashPath) {
    Node root("root");
    Node& ship = root.AddChild("Ship");
    Node& parts = ship.AddChild("Parts");
    parts.AddChild("Head");
    EXPECT_EQ(root.Find("Ship/Parts/Head")->name, "Head");
    EXPECT_EQ(root.Find("Ship/"), &ship);
    EXPECT_EQ(root.Find("Ship/Nope"), nullptr);
}
