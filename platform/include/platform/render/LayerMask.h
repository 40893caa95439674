#pragma once
// Named layers: one fixed table of the layers the game uses, and masks of them.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct LayerMask {
    int value = 0;

    // Layer numbers of the table: "Default" 0, "UI" 5, "Player" 8, "NPC" 9, "Monster" 10.
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    static constexpr int Player = 8;
    static constexpr int NPC = 9;
    static constexpr int Monster = 10;

    // The layer of a name, or -1 for a name not in the table.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" for one without a name.
    static std::string LayerToName(int layer);
    // The bits of the named layers; names not in the table add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);
};

}  // namespace Platform
