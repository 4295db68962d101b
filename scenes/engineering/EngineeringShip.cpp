#include "EngineeringShip.h"

#include "content/ContentError.h"
#include "core/Node.h"

namespace mj {

namespace {

Node& Require(Node* node, const Node& ship, const char* name) {
    if (!node) throw ContentError(ship.Path() + ": no \"" + name + "\"");
    return *node;
}

EngineeringElementType TypeOf(const Node& element) {
    auto type = ParseEngineeringElementType(element.name);
    if (!type) throw ContentError(element.Path() + ": not an engineering element name");
    return *type;
}

}  // namespace

EngineeringShip::EngineeringShip(Node& ship)
    : shipType(ParseShipType(ship.name).value_or(ShipType::Ship1)),
      node(&ship),
      fuelLeftDot(&Require(ship.Find("FuelLeftDot"), ship, "FuelLeftDot")),
      fuelRightDot(&Require(ship.Find("FuelRightDot"), ship, "FuelRightDot")),
      leftTank(&Require(ship.Find("Countour/LeftTank"), ship, "Countour/LeftTank")),
      rightTank(&Require(ship.Find("Countour/RightTank"), ship, "Countour/RightTank")),
      _contour(&Require(ship.Find("Countour"), ship, "Countour")) {
    ship.SetActive(false);
    Node& parts = Require(ship.Find("Parts"), ship, "Parts");
    for (auto& outline : _contour->Children()) _contourElementsList.emplace_back(*outline, TypeOf(*outline));
    for (auto& part : parts.Children()) _elementsList.emplace_back(*part, TypeOf(*part));
}

}  // namespace mj
