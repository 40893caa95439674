/*
 * Shows a long list with only as many cells as the view needs. Init sizes the content for all
 * lines and binds the first cells; while _isSliding is set, Update turns the content's position
 * into a range of lines, and SyncFiniteDataIndex moves cells from lines that left the range to
 * lines that entered it. _items maps a data index to its bound cell, _params keeps each cell's
 * data across reuse, and the refresh callback fills a cell whenever it is bound. _headIndex and
 * _tailIndex are the first and last bound lines.
 */
#include "presentation/ui/CacheListControl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/EngineConsole.h"
#include "platform/Time.h"
#include "platform/scene/GameObject.h"
#include "presentation/ui/UiMessages.h"

using Platform::GameObject;
using Platform::RectTransform;
using Platform::Transform;
using Platform::Vector2;
using Platform::Vector3;
namespace M = VantorEngine::UiMessages;

namespace {

const Vector2 kCentre(0.5f, 0.5f);

void Centre(RectTransform* r) {
    r->SetAnchorMin(kCentre);
    r->SetAnchorMax(kCentre);
    r->SetPivot(kCentre);
}

}  // namespace

CacheListControl::CacheListControl() { horizontal = false; }

// Copies the layout settings but not the count, the callback or the bound cells, so a copy shows
// nothing until its own Init.
CacheListControl::CacheListControl(const CacheListControl& other)
    : ScrollRect(other), cellTemplate(other.cellTemplate), size(other.size), cellPerLine(other.cellPerLine) {}

void CacheListControl::RemapReferences(const Platform::CloneMap& map) {
    ScrollRect::RemapReferences(map);
    cellTemplate.Remap(map);
}

int CacheListControl::DataLines() const {
    // No cells per line shows nothing (and never divides by zero).
    if (cellPerLine < 1 || _num <= 0) return 0;
    // Rounds up, so a part-filled last line counts: 10 cells at 3 per line make 4 lines.
    return (_num + cellPerLine - 1) / cellPerLine;
}

void CacheListControl::Init(int count, RefreshCallback onRefresh, RectTransform* tem, int cacheNum) {
    Clear();
    _num = _previousNum = count;
    _onRefresh = std::move(onRefresh);
    // Recording the layout here keeps the next Update from taking it for a change and building
    // everything again.
    _previousNumberPerLine = cellPerLine;
    _previousHorizontal = horizontal;
    _cacheNum = cacheNum;
    // Without a template argument the one already set is used.
    if (tem) cellTemplate.Set(tem);
    Init();
}

void CacheListControl::Init() {
    _isInited = true;
    RectTransform* tpl = cellTemplate.Get(this);
    RectTransform* content = Content();
    if (!tpl || !content) return;
    const Platform::Rect cell = tpl->rect();
    _cellWidth = cell.width;
    _cellHeight = cell.height;
    const int lines = DataLines();
    int n = 0;
    const float cellSize = horizontal ? _cellWidth : _cellHeight;
    // A zero cell size would make the visible line count infinite: no cells then.
    if (lines > 0 && cellSize > 0) {
        // The extra line covers one cut off at the edge: a view of 250 with cells of 100 gives 2 +
        // 1 = 3 lines. The cap of 1e6 keeps the conversion to int in range when cells are tiny.
        const float visible = std::floor((horizontal ? size.x : size.y) / cellSize);
        n = std::min(static_cast<int>(std::min(visible, 1e6f)) + 1, lines);
    }
    _pool.SetActive = true;
    _pool.Template = tpl->gameObject();
    _pool.Reset();
    _pool.SetMaxSize(_cacheNum);
    // The template is hidden and lives under the content, which is why Clear and _Resize step over
    // it when they go through the children.
    tpl->gameObject()->SetActive(false);
    tpl->transform()->SetParent(content->transform(), false);
    const float lineLength = static_cast<float>(lines) * (horizontal ? _cellWidth : _cellHeight);
    // The content is never smaller than the view: 4 lines of 100 give 400 in a view of 250, while
    // 2 lines give 250.
    content->SetSizeDelta(horizontal ? Vector2(std::max(size.x, lineLength), size.y)
                                     : Vector2(size.x, std::max(size.y, lineLength)));
    // Must come after the content is sized and before cells are made: it computes the scroll
    // origin from that size and centres the template the cells are made from, which the arithmetic
    // in _Attach counts on.
    _Restrict();
    for (int line = 0; line < n; ++line)
        for (int col = 0; col < cellPerLine; ++col) {
            const int index = line * cellPerLine + col;
            if (index < _num) _Attach(index, _Use());
        }
    _headIndex = 0;
    _tailIndex = std::min(n - 1, lines - 1);
    _temp.clear();
    _previousNum = _num;
}

void CacheListControl::_Restrict() {
    vertical = !horizontal;
    RectTransform* content = Content();
    RectTransform* view = viewRect();
    if (!content) return;
    Centre(content);
    content->transform()->SetLocalRotation(Platform::Quaternion::identity());
    content->transform()->SetLocalScale(Vector3::one());
    const Vector2 c = content->sizeDelta();
    if (horizontal) {
        // Half of what the content has beyond the view. As everything is anchored at its centre,
        // shifting by this amount brings the first line to the edge: content of 400 in a view of
        // 250 gives 75.
        _initValue = (c.x - size.x) / 2;
        content->SetAnchoredPosition3D(Vector3(_initValue, 0, 0));
    } else {
        _initValue = (c.y - size.y) / 2;
        content->SetAnchoredPosition3D(Vector3(0, -_initValue, 0));
    }
    if (view && view != content) {
        Centre(view);
        view->SetAnchoredPosition(Vector2::zero());
        view->SetSizeDelta(size);
    }
    if (RectTransform* tpl = cellTemplate.Get(this)) Centre(tpl);
    for (Transform* child : content->transform()->children())
        if (auto* r = child->gameObject()->GetComponent<RectTransform>()) Centre(r);
}

GameObject* CacheListControl::_Use() {
    GameObject* go = _pool.Use().get();
    if (!go) return nullptr;
    // Keyed by instance id, so a cell that returns from the pool finds the same ParamData again.
    if (!_params.count(go->GetInstanceID())) _params[go->GetInstanceID()] = Param{go, std::make_shared<ParamData>()};
    if (RectTransform* content = Content()) go->transform()->SetParent(content->transform(), true);
    // Parked far outside the view until it is placed.
    go->transform()->SetPosition(Vector3(10000, 10000, 0));
    if (RectTransform* tpl = cellTemplate.Get(this)) {
        // Set after the reparenting, because local scale and rotation are relative to the parent.
        go->transform()->SetLocalScale(tpl->transform()->localScale());
        go->transform()->SetLocalRotation(tpl->transform()->localRotation());
    }
    return go;
}

void CacheListControl::_Recycle(GameObject* cell) {
    if (cell) _pool.Recycle(cell);
}

CacheListControl::ParamPtr CacheListControl::_ParamOf(GameObject* cell) const {
    auto it = cell ? _params.find(cell->GetInstanceID()) : _params.end();
    return it == _params.end() ? nullptr : it->second.data;
}

// Binds a cell to a data index, places it and has the callback fill it. Callers loop over the
// columns of a line, so cellPerLine is at least 1 here and the division is defined.
void CacheListControl::_Attach(int index, GameObject* cell) {
    if (!cell) return;
    const int line = index / cellPerLine;
    const int col = index % cellPerLine;
    if (line < 0 || line >= DataLines()) {
        _Recycle(cell);
        return;
    }
    _items[index] = cell->transform();
    ParamPtr param = _ParamOf(cell);
    if (param) _display[cell->GetInstanceID()] = param->Display;
    RectTransform* content = Content();
    const Vector2 c = content ? content->sizeDelta() : Vector2::zero();
    float w, h, x, y;
    if (!horizontal) {
        // Cells spread over the content's width but never get less than the template's.
        w = std::max(c.x / cellPerLine, _cellWidth);
        h = _cellHeight;
        x = col * w;
        y = -line * h;
    } else {
        w = _cellWidth;
        h = std::max(c.y / cellPerLine, _cellHeight);
        x = line * w;
        y = -col * h;
    }
    if (auto* r = cell->GetComponent<RectTransform>()) r->SetAnchoredPosition(Vector2(x + w / 2 - c.x / 2, y - h / 2 + c.y / 2));
    cell->SetName(std::to_string(index));
    if (!_onRefresh) return;
    if (!param) {
        Platform::EngineConsole::Log(std::string(M::DisplayNotCorrect) + cell->name() + " (Transform)");
        return;
    }
    param->Index = index;
    param->Trans = cell->transform();
    _onRefresh(param);
    // The callback may have stored the cell's view.
    _display[cell->GetInstanceID()] = param->Display;
}

// Returns null for an index that is not bound. A binding whose cell was destroyed elsewhere is
// logged and dropped, so it is reported once.
GameObject* CacheListControl::_BoundCell(int index) {
    auto it = _items.find(index);
    if (it == _items.end()) return nullptr;
    Transform* t = it->second.get();
    if (!t) {
        Platform::EngineConsole::LogError(std::string(M::BoundCellGone) + std::to_string(index));
        _items.erase(it);
        return nullptr;
    }
    return t->gameObject();
}

void CacheListControl::SyncFiniteDataIndex(int fromLine, int toLine) {
    const int lines = DataLines();
    fromLine = std::max(fromLine - 1, 0);
    toLine = toLine + 1 < lines ? toLine + 1 : lines - 1;
    if (fromLine == _headIndex && toLine == _tailIndex) return;
    // The lines already bound that stay bound.
    int keepFrom = 0, keepTo = -1;
    // This case is a move toward the start: with 5 to 9 bound and 3 to 7 wanted, 5 to 7 stay. The
    // other one moves toward the end: with 2 to 6 bound and 4 to 9 wanted, 4 to 6 stay. Without
    // overlap the initial 0 and -1 keep nothing.
    if (_headIndex >= fromLine && toLine >= _headIndex) {
        keepFrom = _headIndex;
        keepTo = std::min(_tailIndex, toLine);
    } else if (!(_tailIndex < fromLine || toLine < _tailIndex)) {
        keepFrom = std::max(_headIndex, fromLine);
        keepTo = _tailIndex;
    }
    auto kept = [&](int line) { return line >= keepFrom && line <= keepTo; };
    // Indices leaving the range are gathered first, so that the loop after this can reuse their
    // cells before asking the pool.
    for (int line = _headIndex; line <= _tailIndex; ++line) {
        if (kept(line)) continue;
        for (int col = 0; col < cellPerLine; ++col) {
            const int index = line * cellPerLine + col;
            if (index < _num && index >= 0) _temp.push_back(index);
        }
    }
    for (int line = fromLine; line <= toLine; ++line) {
        if (kept(line)) continue;
        for (int col = 0; col < cellPerLine; ++col) {
            const int index = line * cellPerLine + col;
            if (index >= _num) continue;
            GameObject* cell = nullptr;
            while (!cell && !_temp.empty()) {
                const int released = _temp.back();
                _temp.pop_back();
                cell = _BoundCell(released);
                // The old index must let go of the cell before _Attach binds it to the new one, or
                // two indices would share it.
                _items.erase(released);
            }
            if (!cell) cell = _Use();
            else if (RectTransform* content = Content(); content && cell->transform()->parent() != content->transform())
                cell->transform()->SetParent(content->transform(), true);
            _Attach(index, cell);
        }
    }
    // What no new line needed goes back to the pool.
    for (int released : _temp) {
        GameObject* cell = _BoundCell(released);
        _items.erase(released);
        if (cell) {
            _display.erase(cell->GetInstanceID());
            _Recycle(cell);
        }
    }
    _temp.clear();
    _headIndex = fromLine;
    _tailIndex = toLine;
}

void CacheListControl::_KeepChanging() {
    RectTransform* content = Content();
    const float cellSize = horizontal ? _cellWidth : _cellHeight;
    // Written as a negated comparison so that a NaN size is refused along with zero and negative
    // ones.
    if (!content || !(cellSize > 0)) return;
    const Vector2 p = content->anchoredPosition();
    float first, end;
    if (!horizontal) {
        first = (p.y + _initValue) / _cellHeight;
        end = (size.y + p.y + _initValue) / _cellHeight;
    } else {
        first = (_initValue - p.x) / _cellWidth;
        end = (size.x + _initValue - p.x) / _cellWidth;
    }
    auto toInt = [](float v) { return static_cast<int>(std::clamp(v, -1e9f, 1e9f)); };
    const int fromLine = first <= 0 ? 0 : toInt(first);
    const int toLine = toInt(end);
    SyncFiniteDataIndex(fromLine, toLine);
    if (fromLine == _originFrom && toLine == _originTo) {
        // Polling stops once the range has stayed the same for 100 calls in a row and the timer
        // has reached 3 seconds. Dragging, focusing, refreshing or resizing starts it again.
        if (++_slidingTimes >= 100 && _timer >= 3) {
            _timer = 0;
            _isSliding = false;
            _slidingTimes = 0;
        }
    } else {
        _slidingTimes = 0;
        _originFrom = fromLine;
        _originTo = toLine;
    }
}

void CacheListControl::Update() {
    if (!_isInited) return;
    // Catches cellPerLine or horizontal being changed from outside. The new values are recorded
    // before the rebuild so that it happens once.
    if (_num != _previousNum || cellPerLine != _previousNumberPerLine || horizontal != _previousHorizontal) {
        _previousNum = _num;
        _previousNumberPerLine = cellPerLine;
        _previousHorizontal = horizontal;
        _Resize();
    }
    if (!_isSliding) return;
    _timer += Platform::Time::deltaTime();
    if (_timer >= 3 && _slidingTimes >= 100) {
        _timer = 0;
        _isSliding = false;
        _slidingTimes = 0;
        return;
    }
    _KeepChanging();
}

void CacheListControl::_Reset() {
    _headIndex = _tailIndex = -1;
    _initValue = -300;
    // No real range starts at -1, so the first poll after a reset counts as a change.
    _originFrom = -1;
    _originTo = -2;
    _items.clear();
    _display.clear();
    _temp.clear();
    _timer = 0;
    _isSliding = false;
    _slidingTimes = 0;
    // Cells that are gone will never come back.
    for (auto it = _params.begin(); it != _params.end();)
        it = it->second.cell.get() ? std::next(it) : _params.erase(it);
}

// Rebuilds the list for a new count or layout while keeping its cells for reuse. Init places the
// content anew, so the list is back at its first line afterwards.
void CacheListControl::_Resize() {
    _Reset();
    RectTransform* content = Content();
    GameObject* tpl = cellTemplate.Get(this) ? cellTemplate.Get(this)->gameObject() : nullptr;
    if (content) {
        // _Reset has emptied _items, so cells are found through the content's children. They are
        // collected first because recycling may alter the child list during the walk.
        std::vector<Platform::GameObjectHandle> children;
        for (Transform* child : content->transform()->children())
            if (child->gameObject() != tpl) children.emplace_back(child->gameObject());
        for (const auto& h : children)
            if (GameObject* go = h.get(); go && go->activeSelf() && !go->isDestroying()) _Recycle(go);
    }
    Init();
    _isSliding = true;
}

void CacheListControl::Clear() {
    _Reset();
    // Update does nothing from here until Init runs again.
    _isInited = false;
    RectTransform* content = Content();
    GameObject* tpl = cellTemplate.Get(this) ? cellTemplate.Get(this)->gameObject() : nullptr;
    if (content) {
        std::vector<GameObject*> children;
        for (Transform* child : content->transform()->children())
            if (child->gameObject() != tpl) children.push_back(child->gameObject());
        // Unlike _Resize, this destroys the cells instead of recycling them.
        for (GameObject* go : children) Platform::Object::Destroy(go);
    }
    _pool.Destroy();
    _isSliding = true;
}

void CacheListControl::Resize(int num) {
    _num = num;
    _Resize();
}

void CacheListControl::Resize(int num, RefreshCallback onRefresh) {
    if (!_isInited) {
        Init(num, std::move(onRefresh), nullptr, 20);
        return;
    }
    _num = num;
    _Resize();
    if (onRefresh) _onRefresh = std::move(onRefresh);
}

// Binds the cells on show again to their own indices, which runs the callback for each. After a
// reset the head is -1 and the loop does not start.
void CacheListControl::Refresh() {
    for (int line = _headIndex; line <= _tailIndex && line >= 0; ++line)
        for (int col = 0; col < cellPerLine; ++col) {
            const int index = line * cellPerLine + col;
            if (GameObject* cell = _BoundCell(index)) _Attach(index, cell);
        }
    _isSliding = true;
}

void CacheListControl::Focus(int index) { _Focus(std::clamp(index, 0, std::max(_num, 0))); }

void CacheListControl::_Focus(int index) {
    RectTransform* content = Content();
    if (!content || cellPerLine < 1) return;
    const int line = index / cellPerLine;
    Vector3 p = content->anchoredPosition3D();
    if (!horizontal) p.y = line * _cellHeight - _initValue;
    else p.x = _initValue - line * _cellWidth;
    content->SetAnchoredPosition3D(p);
    _isSliding = true;
}

void CacheListControl::OnDrag(Platform::PointerEventData& eventData) {
    ScrollRect::OnDrag(eventData);
    _isSliding = true;
}

std::vector<Transform*> CacheListControl::Items() const {
    std::vector<Transform*> out;
    for (const auto& [index, h] : _items)
        if (Transform* t = h.get()) out.push_back(t);
    return out;
}

// Walks _items in the same way as Items, so entries of the two lists match by position as long as
// the bindings don't change between the calls. A cell without a stored view gives an empty LuaRef,
// which keeps the positions aligned.
std::vector<Platform::Lua::LuaRef> CacheListControl::ParamDatas() const {
    std::vector<Platform::Lua::LuaRef> out;
    for (const auto& [index, h] : _items)
        if (Transform* t = h.get()) {
            auto it = _display.find(t->gameObject()->GetInstanceID());
            out.push_back(it == _display.end() ? Platform::Lua::LuaRef() : it->second);
        }
    return out;
}
