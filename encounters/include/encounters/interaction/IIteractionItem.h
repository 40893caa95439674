#pragma once
// What the interaction grid knows of an in-room item: its id, kind, place and the cells it holds.
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "platform/Math.h"

namespace Client::Interaction {

// 0 stands for no item where a type is reported.
enum class IteractionItemType : int32_t { Drop = 1, Transfer = 2, Commodity = 3, Npc = 4, Trap = 5 };

class IIteractionItem {
public:
    virtual ~IIteractionItem() = default;
    virtual std::string GetId() const = 0;
    virtual IteractionItemType GetIteractionItemType() const = 0;
    virtual Platform::Vector3 GetPosition() const = 0;
    virtual void SetPosition(const Platform::Vector3& pos) = 0;
    virtual bool IsDisposed() const = 0;
    virtual void SetIsDisposed(bool value) = 0;
    virtual std::set<int>& GridIndices() = 0;
    virtual bool IsInteractive() const = 0;
    virtual void SetIsInteractive(bool value) = 0;
    virtual bool AutoSetPos() const = 0;
    virtual void SetAutoSetPos(bool value) = 0;
};

using InteractionItemPtr = std::shared_ptr<IIteractionItem>;

}  // namespace Client::Interaction
