#pragma once
// A room exit: its id is its direction (1 top, 2 right, 3 bottom, 4 left).
#include <string>

#include "encounters/interaction/Item.h"

namespace Client::Transfer {

class TransferItem : public Item {
public:
    Interaction::IteractionItemType GetIteractionItemType() const override {
        return Interaction::IteractionItemType::Transfer;
    }

    const std::string& ID() const override { return _id; }
    // An id that is not a decimal integer leaves the exit without a direction (0), with a warning.
    void SetID(const std::string& id) override;

    int Direction() const { return _direction; }
    bool IsTop() const { return _direction == 1; }
    bool IsRight() const { return _direction == 2; }
    bool IsBottom() const { return _direction == 3; }
    bool IsLeft() const { return _direction == 4; }

    // The room behind the exit is already passed.
    bool Passed = false;

private:
    int _direction = 0;
    std::string _id;
};

}  // namespace Client::Transfer
