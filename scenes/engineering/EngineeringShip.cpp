#include "EngineeringShip.h"

#include "content/ContentError.h"
#include "core/Node.h"
#include "core/SpriteRenderer.h"
#include "physics/Collider.h"

namespace mj {

namespace {

ShipType ParseShipType(const std::string& name) {
    for (int i = 0; i < SHIP_TYPE_COUNT; ++i)
        if (ShipTypeName(ShipType(i)) == name) return ShipType(i);
    return ShipType::Ship1;
}

Node& Require(Node* node, const Node& ship, const char* name) {
    if (!node) throw ContentError(ship.Path() + ": no \"" + name + "\"");
    return *node;
}

// Parts and outlines need a picture and a collider: the fit test and the touch both use them.
EngineeringElementType TypeOf(const Node& element) {
    auto type = ParseEngineeringElementType(element.name);
    if (!type) throw ContentError(element.Path() + ": not an engineering element name");
    if (!element.GetComponent<Collider>() || !element.GetComponentInChildren<SpriteRenderer>())
        throw ContentError(element.Path() + ": needs a sprite and a collider");
    return *type;
}

}  // namespace

EngineeringShip::EngineeringShip(Node& ship)
    : shipType(ParseShipType(ship.name)),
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
