#pragma once
// A virtualised list or grid: a scroll view that keeps cell objects only for the lines near
// the visible part and rebinds them through the refresh callback as the content moves. Cells
// are clones of the template, recycled through a pool.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/GameObjectPool.h"
#include "platform/lua/LuaRef.h"
#include "platform/ui/ScrollRect.h"

class CacheListControl : public Platform::ScrollRect {
public:
    class ParamData {
    public:
        // The data index bound now.
        int Index = 0;
        // Whatever the refresh callback keeps for the cell (its view).
        Platform::Lua::LuaRef Display;
        Platform::TransformHandle Trans;
    };
    using ParamPtr = std::shared_ptr<ParamData>;
    using RefreshCallback = Platform::Delegate<void(ParamPtr)>;

    CacheListControl();
    // Settings are copied; cells, callback and state are not.
    CacheListControl(const CacheListControl& other);

    // The cell template ("template" to scripts and templates).
    Platform::SceneRef<Platform::RectTransform> cellTemplate;
    // The viewport's size in interface units.
    Platform::Vector2 size = Platform::Vector2(100, 100);
    // Cells per line; below 1 no cell is shown.
    int cellPerLine = 1;

    float CellWidth() const { return _cellWidth; }
    void SetCellWidth(float w) { _cellWidth = w; }
    float CellHeight() const { return _cellHeight; }
    void SetCellHeight(float h) { _cellHeight = h; }

    void Init(int count, RefreshCallback onRefresh, Platform::RectTransform* tem = nullptr, int cacheNum = 20);
    void Init();
    void Resize(int num);
    void Resize(int num, RefreshCallback onRefresh);
    void Clear();
    void Refresh();
    void Focus(int index);
    void MoveToHead() { _Focus(0); }
    void MoveToTail() { _Focus(_num); }
    void SyncFiniteDataIndex(int fromLine, int toLine);
    void OnDrag(Platform::PointerEventData& eventData) override;

    // The bound cells' transforms, by data index.
    std::vector<Platform::Transform*> Items() const;
    // The Display values of the bound cells, by data index.
    std::vector<Platform::Lua::LuaRef> ParamDatas() const;
    bool isInited() const { return _isInited; }
    bool isSliding() const { return _isSliding; }

    void Update() override;
    void RemapReferences(const Platform::CloneMap& map) override;

private:
    int DataLines() const;
    void _Restrict();
    void _Attach(int index, Platform::GameObject* cell);
    Platform::GameObject* _Use();
    void _KeepChanging();
    void _Resize();
    void _Reset();
    void _Focus(int index);
    void _Recycle(Platform::GameObject* cell);
    // The cell bound to an index; a destroyed one is logged, forgotten and gives null.
    Platform::GameObject* _BoundCell(int index);
    ParamPtr _ParamOf(Platform::GameObject* cell) const;
    Platform::RectTransform* Content() const { return contentRect(); }

    RefreshCallback _onRefresh;
    int _num = 0;
    int _cacheNum = 20;
    float _cellWidth = 0;
    float _cellHeight = 0;
    std::map<int, Platform::TransformHandle> _items;
    std::map<int, Platform::Lua::LuaRef> _display;  // by the cell object's instance id
    struct Param {
        Platform::GameObjectHandle cell;
        ParamPtr data;
    };
    std::map<int, Param> _params;  // by the cell object's instance id
    std::vector<int> _temp;
    VantorEngine::GameObjectPool _pool{12};
    int _headIndex = -1;
    int _tailIndex = -1;
    float _initValue = 0;
    bool _isSliding = false;
    int _slidingTimes = 0;
    float _timer = 0;
    int _originFrom = -1;
    int _originTo = -2;
    int _previousNum = 0;
    int _previousNumberPerLine = 1;
    bool _previousHorizontal = false;
    bool _isInited = false;
};
