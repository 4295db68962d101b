#pragma once

namespace mj {

class Node;

// One dot of the course; its highlight (the first child of its first child) shows while it is the
// dot to reach next.
class CommandPostElement {
  public:
    explicit CommandPostElement(Node& dot);

    void SetBackgroundState(bool state);
    bool BackgroundShown() const;

    Node* node;

  private:
    Node* _background;
};

}  // namespace mj
