/*
 * Builds a rocket from its scene node: finds the fixed child nodes, hides the ship, then wraps the
 * children of both containers as elements typed by their node names.
 */
#include "EngineeringShip.h"

#include "content/Require.h"
#include "core/Node.h"

namespace mj {

namespace {

EngineeringElementType TypeOf(const Node& element) {
    auto type = ParseEngineeringElementType(element.name);
    RequireThat(element, type.has_value(), "is not the name of a rocket part");
    return type.value_or(EngineeringElementType::Nose);
}

}  // namespace

// A ship node whose name doesn't parse counts as Ship1.
EngineeringShip::EngineeringShip(Node& ship)
    : shipType(ParseShipType(ship.name).value_or(ShipType::Ship1)),
      node(&ship),
      fuelLeftDot(&Require(ship, "FuelLeftDot")),
      fuelRightDot(&Require(ship, "FuelRightDot")),
      leftTank(&Require(ship, "Countour/LeftTank")),
      rightTank(&Require(ship, "Countour/RightTank")),
      _contour(&Require(ship, "Countour")) {
    ship.SetActive(false);
    Node& parts = Require(ship, "Parts");
    // The two tanks looked up under "Countour" get outline entries here as well, and each entry
    // hides its node.
    for (const auto& outline : _contour->Children())
        _contourElementsList.emplace_back(*outline, TypeOf(*outline));
    for (const auto& part : parts.Children()) _elementsList.emplace_back(*part, TypeOf(*part));
}

}  // namespace mj
