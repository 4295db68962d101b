#pragma once

#include <deque>

#include "scenes/engineering/EngineeringElement.h"
#include "shell/ShipType.h"

namespace mj {

class Node;

// One rocket of the hangar: its parts in "Parts" and its outlines in "Countour", offered in child
// order. Throws ContentError for a part or outline not named after an element type.
class EngineeringShip {
  public:
    explicit EngineeringShip(Node& ship);
    EngineeringShip(const EngineeringShip&) = delete;
    EngineeringShip& operator=(const EngineeringShip&) = delete;

    Node* GetContour() const { return _contour; }
    // A deque, so parts keep their address while the hoses are added behind them.
    std::deque<EngineeringElement>& GetElementsList() { return _elementsList; }
    std::deque<EngineeringContourElement>& GetContourElementsList() { return _contourElementsList; }

    const ShipType shipType;
    Node* const node;
    Node* const fuelLeftDot;
    Node* const fuelRightDot;
    Node* const leftTank;
    Node* const rightTank;

  private:
    std::deque<EngineeringElement> _elementsList;
    std::deque<EngineeringContourElement> _contourElementsList;
    Node* _contour;
};

}  // namespace mj
