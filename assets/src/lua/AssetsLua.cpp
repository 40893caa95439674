#include "assets/lua/AssetsLua.h"

#include "app/lua/LuaBinder.h"
#include "assets/ResourceTools.h"
#include "assets/resource/ResourcePools.h"
#include "assets/scene/Model.h"
#include "engine/CoroutineManager.h"
#include "platform/lua/EngineModule.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace VantorEngine {

using Platform::Lua::LuaFunction;
using Platform::Lua::Registrar;

namespace {

// A script function as a one-argument handler; none stays none.
template <class T>
std::function<void(const T&)> Handler(const LuaFunction& f) {
    if (!f) return nullptr;
    return [f](const T& value) { f.Call(value); };
}

std::function<void(Platform::GameObject*)> ObjectHandler(const LuaFunction& f) {
    if (!f) return nullptr;
    return [f](Platform::GameObject* go) { f.Call(go); };
}

std::string ErrorOf(const IResourceNode& n) {
    auto e = n.error();
    return e ? *e : std::string();
}

// A routine started for a script, which polls isDone or is called back once it has ended.
class RoutineHandle {
public:
    bool isDone = false;
};

Routine _CoForScript(Routine inner, std::shared_ptr<RoutineHandle> handle, LuaFunction onDone) {
    while (inner.MoveNext()) co_yield inner.Current();
    handle->isDone = true;
    if (onDone) onDone.Call(handle);
}

std::shared_ptr<RoutineHandle> StartForScript(Routine inner, LuaFunction onDone) {
    auto handle = std::make_shared<RoutineHandle>();
    CoroutineManager::StartCoroutine(_CoForScript(std::move(inner), handle, std::move(onDone)));
    return handle;
}

// Nodes go to the scripts as their own classes, so an item read from a group is an item.
void PushNode(lua_State* L, const IResourceNodePtr& n) {
    using Platform::Lua::Stack;
    if (auto item = std::dynamic_pointer_cast<ResourceItem>(n)) return Stack<ResourceItemPtr>::Push(L, item);
    if (auto prefab = std::dynamic_pointer_cast<ResourcePrefab>(n)) return Stack<ResourcePrefabPtr>::Push(L, prefab);
    if (auto group = std::dynamic_pointer_cast<ResourceGroup>(n)) return Stack<ResourceGroupPtr>::Push(L, group);
    if (auto empty = std::dynamic_pointer_cast<EmptyResourceNode>(n)) return Stack<std::shared_ptr<EmptyResourceNode>>::Push(L, empty);
    lua_pushnil(L);
}

// One entry of a script's node array: an item, a template node, a group or the empty node.
IResourceNodePtr NodeAt(lua_State* L, int i) {
    using Platform::Lua::Stack;
    if (lua_isnil(L, i)) return nullptr;
    if (Stack<ResourceItemPtr>::Is(L, i)) return Stack<ResourceItemPtr>::Get(L, i);
    if (Stack<ResourcePrefabPtr>::Is(L, i)) return Stack<ResourcePrefabPtr>::Get(L, i);
    if (Stack<ResourceGroupPtr>::Is(L, i)) return Stack<ResourceGroupPtr>::Get(L, i);
    if (Stack<std::shared_ptr<EmptyResourceNode>>::Is(L, i)) return Stack<std::shared_ptr<EmptyResourceNode>>::Get(L, i);
    luaL_error(L, "a resource node list holds only resource nodes");
    return nullptr;
}

bool IsNode(lua_State* L, int i) {
    using Platform::Lua::Stack;
    return lua_isnoneornil(L, i) || Stack<ResourceItemPtr>::Is(L, i) || Stack<ResourcePrefabPtr>::Is(L, i) ||
           Stack<ResourceGroupPtr>::Is(L, i) || Stack<std::shared_ptr<EmptyResourceNode>>::Is(L, i);
}

// ---- the node list of a group or preloader ----
//
// Scripts get the list itself, not a copy: n[i] (from 1) reads an entry (nil for a null one)
// and writes one (at #n + 1 it appends), #n is the length, n:Add(node) appends, n:Clear()
// empties it. A group made from such a list waits on that same list.

Platform::Lua::ClassInfo& NodeListClass() {
    Platform::Lua::ClassInfo& cls = Platform::Lua::ClassOf<NodeList>();
    if (cls.name != "NodeList") {
        cls.name = "NodeList";
        cls.fullName = "VantorEngine.NodeList";
    }
    return cls;
}

// The shared list of the view at i, or null when the value is no view.
NodeListPtr ViewAt(lua_State* L, int i) {
    Platform::Lua::ObjectBox* box = Platform::Lua::ToBox(L, i);
    if (!box || box->cls != &NodeListClass() || !box->owner) return nullptr;
    return std::static_pointer_cast<NodeList>(box->owner);
}

NodeList& ListAt(lua_State* L, int i) {
    NodeListPtr list = ViewAt(L, i);
    if (!list) Platform::Lua::ArgError(L, i, "VantorEngine.NodeList");
    return *list;
}

// The 0-based entry of a script index; -1 when it is no integer.
lua_Integer EntryIndex(lua_State* L, int i) {
    int ok = 0;
    lua_Integer k = lua_type(L, i) == LUA_TNUMBER ? lua_tointegerx(L, i, &ok) : 0;
    return ok ? k - 1 : -1;
}

int NodeListIndex(lua_State* L) {
    NodeList& list = ListAt(L, 1);
    if (lua_type(L, 2) == LUA_TSTRING) {
        const std::string name = lua_tostring(L, 2);
        if (name == "Count") {
            lua_pushinteger(L, static_cast<lua_Integer>(list.size()));
        } else if (name == "Add") {
            Platform::Lua::PushFunction(L, [](lua_State* S) {
                ListAt(S, 1).push_back(NodeAt(S, 2));
                return 0;
            });
        } else if (name == "Clear") {
            Platform::Lua::PushFunction(L, [](lua_State* S) {
                ListAt(S, 1).clear();
                return 0;
            });
        } else {
            return luaL_error(L, "field or property %s does not exist in VantorEngine.NodeList", name.c_str());
        }
        return 1;
    }
    const lua_Integer k = EntryIndex(L, 2);
    if (k < 0 || k >= static_cast<lua_Integer>(list.size()) || !list[static_cast<size_t>(k)]) {
        lua_pushnil(L);
        return 1;
    }
    PushNode(L, list[static_cast<size_t>(k)]);
    return 1;
}

int NodeListNewIndex(lua_State* L) {
    NodeList& list = ListAt(L, 1);
    const lua_Integer k = EntryIndex(L, 2);
    if (k < 0 || k > static_cast<lua_Integer>(list.size())) {
        return luaL_error(L, "a node list is written at 1 to #list + 1, not at %s", luaL_tolstring(L, 2, nullptr));
    }
    IResourceNodePtr node = NodeAt(L, 3);
    if (k == static_cast<lua_Integer>(list.size())) {
        list.push_back(std::move(node));
    } else {
        list[static_cast<size_t>(k)] = std::move(node);
    }
    return 0;
}

void EnsureNodeListMeta(lua_State* L) {
    Platform::Lua::PushMetatable(L, NodeListClass());
    if (lua_getfield(L, -1, "__len") == LUA_TNIL) {
        lua_pop(L, 1);
        Platform::Lua::PushFunction(L, [](lua_State* S) {
            lua_pushinteger(S, static_cast<lua_Integer>(ListAt(S, 1).size()));
            return 1;
        });
        lua_setfield(L, -2, "__len");
        Platform::Lua::PushFunction(L, &NodeListIndex);
        lua_setfield(L, -2, "__index");
        Platform::Lua::PushFunction(L, &NodeListNewIndex);
        lua_setfield(L, -2, "__newindex");
    } else {
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

// The list itself; nil for no list.
void PushNodeList(lua_State* L, const NodeListPtr& list) {
    if (!list) {
        lua_pushnil(L);
        return;
    }
    EnsureNodeListMeta(L);
    Platform::Lua::PushObject(L, NodeListClass(), list.get(), list);
}

// A script's node array (a copy) or a node list view (the list itself).
NodeListPtr NodesAt(lua_State* L, int i) {
    if (NodeListPtr view = ViewAt(L, i)) return view;
    if (lua_type(L, i) != LUA_TTABLE) Platform::Lua::ArgError(L, i, "table or VantorEngine.NodeList");
    auto nodes = std::make_shared<NodeList>();
    const lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, i));
    for (lua_Integer k = 1; k <= n; ++k) {
        lua_rawgeti(L, i, k);
        nodes->push_back(NodeAt(L, -1));
        lua_pop(L, 1);
    }
    return nodes;
}

bool IsNodes(lua_State* L, int i) { return lua_type(L, i) == LUA_TTABLE || ViewAt(L, i) != nullptr; }

// LoadResourceGroup(nodes, handler): an array becomes the group's list; a list view is it.
Platform::Lua::Overload GroupOfNodesOverload() {
    using Platform::Lua::Stack;
    Platform::Lua::Overload o;
    o.arity = 2;
    o.match = [](lua_State* L) { return IsNodes(L, 1) && Stack<LuaFunction>::Is(L, 2); };
    o.call = [](lua_State* L) {
        NodeListPtr nodes = NodesAt(L, 1);
        LuaFunction handler = Stack<LuaFunction>::Get(L, 2);
        Stack<ResourceGroupPtr>::Push(L, ResourceTools::LoadResourceGroup(nodes, Handler<ResourceGroupPtr>(handler)));
        return 1;
    };
    return o;
}

// preloader:Add(node[, localPath]) for every kind of node (the empty node records the path).
Platform::Lua::Overload PreloaderAddOverload(int arity) {
    using Platform::Lua::Stack;
    Platform::Lua::Overload o;
    o.arity = arity;
    o.match = [arity](lua_State* L) {
        return Stack<ResourcePreloader>::Is(L, 1) && IsNode(L, 2) && (arity < 3 || Stack<std::string>::Is(L, 3) || lua_isnil(L, 3));
    };
    o.call = [arity](lua_State* L) {
        ResourcePreloader& p = Stack<ResourcePreloader>::Get(L, 1);
        IResourceNodePtr node = NodeAt(L, 2);
        p.Add(node, arity < 3 ? std::string() : Stack<std::string>::Get(L, 3));
        return 0;
    };
    return o;
}

// preloader:AddEx(nodes): every node of an array or a list view.
Platform::Lua::Overload PreloaderAddExOverload() {
    using Platform::Lua::Stack;
    Platform::Lua::Overload o;
    o.arity = 2;
    o.match = [](lua_State* L) { return Stack<ResourcePreloader>::Is(L, 1) && IsNodes(L, 2); };
    o.call = [](lua_State* L) {
        ResourcePreloader& p = Stack<ResourcePreloader>::Get(L, 1);
        NodeListPtr nodes = NodesAt(L, 2);
        ResourcePreloaderExtension::AddEx(&p, nodes.get());
        return 0;
    };
    return o;
}

// A read of an object whose result `push` puts on the stack.
template <class T, class F, class P>
Platform::Lua::Overload PushedRead(F read, P push) {
    using Platform::Lua::Stack;
    Platform::Lua::Overload o;
    o.arity = 1;
    o.match = [](lua_State* L) { return Stack<T>::Is(L, 1); };
    o.call = [read, push](lua_State* L) {
        push(L, read(Stack<T>::Get(L, 1)));
        return 1;
    };
    return o;
}

}  // namespace

void RegisterAssetClassesLua(Registrar& r) {
    using namespace Platform;
    r.Class<Asset>("Asset")
        .Property("name", [](const Asset& a) { return a.name(); })
        .ToString([](const Asset& a) { return a.name(); })
        .End();
    r.Class<TextAsset, Asset>("TextAsset")
        .Property("text", [](const TextAsset& a) { return a.text(); })
        .Property("bytes", [](const TextAsset& a) { return a.bytes(); })
        .End();
    r.Class<Texture2D, Asset>("Texture2D").Field("width", &Texture2D::width).Field("height", &Texture2D::height).End();
    r.Class<Sprite, Asset>("Sprite").Field("texture", &Sprite::texture).Field("rect", &Sprite::rect).End();
    r.Class<Shader, Asset>("Shader").StaticMethod("Find", [](const std::string& name) { return Shader::Find(name); }).End();
    r.Class<Material, Asset>("Material")
        .Field("shader", &Material::shader)
        .Method("HasProperty", [](const Material& m, const std::string& n) { return m.HasProperty(n); })
        .Method("GetColor", [](const Material& m, const std::string& n) { return m.GetColor(n); })
        .Method("SetColor", [](Material& m, const std::string& n, const Color& c) { m.SetColor(n, c); })
        .Method("GetFloat", [](const Material& m, const std::string& n) { return m.GetFloat(n); })
        .Method("SetFloat", [](Material& m, const std::string& n, float v) { m.SetFloat(n, v); })
        .End();
    r.Class<AudioClip, Asset>("AudioClip").Field("length", &AudioClip::length).End();
    r.Class<TemplateAsset, Asset>("TemplateAsset").Property("gameObject", &TemplateAsset::gameObject).End();
    r.Class<AssetBundle>("AssetBundle")
        .Property("name", [](const AssetBundle& b) { return b.name(); })
        .Method("GetAllAssetNames", &AssetBundle::GetAllAssetNames)
        .Method("LoadAsset", [](AssetBundle& b, const std::string& n) { return b.LoadAsset(n); })
        .End();
}

void RegisterResourceLua(Registrar& r) {
    r.Class<ResourceArgument>("ResourceArgument")
        .Constructor<>()
        .Field("localPath", &ResourceArgument::localPath)
        .End();
    r.Class<AsyncOperation>("AsyncOperation").Field("isDone", &AsyncOperation::isDone).End();
    r.Class<RoutineHandle>("RoutineHandle").Property("isDone", [](const RoutineHandle& h) { return h.isDone; }).End();

    r.Class<ResourceItem>("ResourceItem")
        .Method("LoadAsset", &ResourceItem::LoadAsset)
        .Method("LoadAssetAsync", [](ResourceItem& i) { return StartForScript(i.LoadAssetAsync(), {}); })
        .Method("LoadAssetAsync", [](ResourceItem& i, const LuaFunction& onDone) { return StartForScript(i.LoadAssetAsync(), onDone); })
        .Method("Kill", &ResourceItem::Kill)
        .Method("ToString", &ResourceItem::ToString)
        .Property("asset", &ResourceItem::asset)
        .Property("assetBundle", &ResourceItem::assetBundle)
        .Property("texture", &ResourceItem::texture)
        .Property("sprite", &ResourceItem::sprite)
        .Property("audioClip", &ResourceItem::audioClip)
        .Property("text", &ResourceItem::text)
        .Property("localPath", &ResourceItem::localPath)
        .Property("isKilled", &ResourceItem::isKilled)
        .Property("isLoaded", &ResourceItem::isLoaded)
        .Property("isUseless", &ResourceItem::isUseless)
        .Property("progress", &ResourceItem::progress)
        .Property("size", &ResourceItem::size)
        .Property("error", [](const ResourceItem& i) { return ErrorOf(i); })
        .Property("argument", [](const ResourceItem& i) { return i.argument; })
        .ToString(&ResourceItem::ToString)
        .End();

    r.Class<ResourcePrefab>("ResourcePrefab")
        .Method("Kill", &ResourcePrefab::Kill)
        .Method("CloneGameObject", [](ResourcePrefab& p) { return p.CloneGameObject(nullptr); })
        .Method("CloneGameObject", [](ResourcePrefab& p, Platform::Transform* parent) { return p.CloneGameObject(parent); })
        .Method("ToString", &ResourcePrefab::ToString)
        .Property("localPath", &ResourcePrefab::localPath)
        .Property("isKilled", &ResourcePrefab::isKilled)
        .Property("isLoaded", &ResourcePrefab::isLoaded)
        .Property("isUseless", &ResourcePrefab::isUseless)
        .Property("progress", &ResourcePrefab::progress)
        .Property("size", &ResourcePrefab::size)
        .Property("error", [](const ResourcePrefab& p) { return ErrorOf(p); })
        .Property("argument", [](const ResourcePrefab& p) { return p.argument; })
        .ToString(&ResourcePrefab::ToString)
        .End();

    auto group = r.Class<ResourceGroup>("ResourceGroup");
    group.Method("Kill", &ResourceGroup::Kill)
        .Method("ToString", &ResourceGroup::ToString)
        .Property("isKilled", &ResourceGroup::isKilled)
        .Property("isLoaded", &ResourceGroup::isLoaded)
        .Property("isUseless", &ResourceGroup::isUseless)
        .Property("progress", &ResourceGroup::progress)
        .Property("size", &ResourceGroup::size)
        .Property("error", [](const ResourceGroup& g) { return ErrorOf(g); })
        .ToString(&ResourceGroup::ToString);
    r.AddOverload(Registrar::Slot::Getter, "nodes",
                  PushedRead<ResourceGroup>([](const ResourceGroup& g) -> const NodeListPtr& { return g.nodes(); }, &PushNodeList));
    group.End();

    r.Class<EmptyResourceNode>("EmptyResourceNode")
        .StaticProperty("Instance", [] { return EmptyResourceNode::Instance(); })
        .Method("Dispose", &EmptyResourceNode::Dispose)
        .Method("Kill", &EmptyResourceNode::Kill)
        .Property("isKilled", &EmptyResourceNode::isKilled)
        .Property("isLoaded", &EmptyResourceNode::isLoaded)
        .Property("isUseless", &EmptyResourceNode::isUseless)
        .Property("progress", &EmptyResourceNode::progress)
        .Property("size", &EmptyResourceNode::size)
        .Property("error", [](const EmptyResourceNode& n) { return ErrorOf(n); })
        .End();

    r.Class<ResourceTools>("ResourceTools")
        .StaticMethod("LoadResourceItem", [](const std::string& p) { return ResourceTools::LoadResourceItem(p); })
        .StaticMethod("LoadResourceItem", [](const std::string& p, const LuaFunction& h) {
            return ResourceTools::LoadResourceItem(p, Handler<ResourceItemPtr>(h));
        })
        .StaticMethod("LoadResourceItem", [](const ResourceArgument& a, const LuaFunction& h) {
            return ResourceTools::LoadResourceItem(a, Handler<ResourceItemPtr>(h));
        })
        .StaticMethod("LoadResourcePrefab", [](const std::string& p) { return ResourceTools::LoadResourcePrefab(p); })
        .StaticMethod("LoadResourcePrefab", [](const std::string& p, const LuaFunction& h) {
            return ResourceTools::LoadResourcePrefab(p, Handler<ResourcePrefabPtr>(h));
        })
        .StaticMethod("LoadResourcePrefab", [](const ResourceArgument& a, const LuaFunction& h) {
            return ResourceTools::LoadResourcePrefab(a, Handler<ResourcePrefabPtr>(h));
        })
        .StaticMethod("LoadResourceGameObject", [](const std::string& p, const LuaFunction& h, bool addParent) {
            return ResourceTools::LoadResourceGameObject(p, ObjectHandler(h), addParent);
        })
        .StaticMethod("LoadResourceGameObjectByPool", [](const std::string& p, const LuaFunction& h, bool addParent) {
            return ResourceTools::LoadResourceGameObjectByPool(p, ObjectHandler(h), addParent);
        })
        .StaticMethod("RecycleGameObjectByPool", &ResourceTools::RecycleGameObjectByPool)
        .StaticMethod("LoadResourceGroup", [](const std::shared_ptr<ResourcePreloader>& p, const LuaFunction& h) {
            return ResourceTools::LoadResourceGroup(p, Handler<ResourceGroupPtr>(h));
        })
        .StaticMethod("LoadAllShaders", &ResourceTools::LoadAllShaders)
        .StaticMethod("IsAllShadersLoaded", &ResourceTools::IsAllShadersLoaded)
        .StaticMethod("GetShader", &ResourceTools::GetShader)
        .StaticMethod("UnloadUnusedAssets", &ResourceTools::UnloadUnusedAssets);
    r.AddOverload(Registrar::Slot::Static, "LoadResourceGroup", GroupOfNodesOverload());
    r.EndClass();
}

void RegisterSceneNodesLua(Registrar& r) {
    using Platform::Space;
    using Platform::Vector3;
    auto space = [](int s) { return s == 0 ? Space::World : Space::Self; };
    r.Class<Node>("Node")
        .Constructor<>()
        .Constructor([](Platform::GameObject* go, bool needDestroy) { return std::make_shared<Node>(go, needDestroy); })
        .Property("GameObject", &Node::GameObject)
        .Property("Transform", &Node::Transform)
        .Method("IsNotDestroyed", &Node::IsNotDestroyed)
        .Method("IsDestroyed", &Node::IsDestroyed)
        .Method("Dispose", &Node::Dispose)
        .Method("Recycle", &Node::Recycle)
        .Method("GetInstanceID", &Node::GetInstanceID)
        .Method("SetActive", &Node::SetActive)
        .Method("IsActive", &Node::IsActive)
        .Method("GetPosition", [](const Node& n) { return n.GetPosition(); })
        .Method("GetPosition", [space](const Node& n, int s) { return n.GetPosition(space(s)); })
        .Method("SetPosition", [](Node& n, const Vector3& p) { n.SetPosition(p); })
        .Method("SetPosition", [space](Node& n, const Vector3& p, int s) { n.SetPosition(p, space(s)); })
        .Method("GetRotation", [](const Node& n) { return n.GetRotation(); })
        .Method("GetRotation", [space](const Node& n, int s) { return n.GetRotation(space(s)); })
        .Method("SetRotation", [](Node& n, const Platform::Quaternion& q) { n.SetRotation(q); })
        .Method("SetRotation", [space](Node& n, const Platform::Quaternion& q, int s) { n.SetRotation(q, space(s)); })
        .Method("SetRotation", [](Node& n, const Vector3& dir, const Vector3& up) { n.SetRotation(dir, up); })
        .Method("GetEulerAngles", [space](const Node& n, int s) { return n.GetEulerAngles(space(s)); })
        .Method("SetEulerAngles", [](Node& n, const Vector3& e) { n.SetEulerAngles(e); })
        .Method("SetEulerAngles", [space](Node& n, const Vector3& e, int s) { n.SetEulerAngles(e, space(s)); })
        .Method("GetScale", [](const Node& n) { return n.GetScale(); })
        .Method("GetScale", [space](const Node& n, int s) { return n.GetScale(space(s)); })
        .Method("SetScale", [](Node& n, float v) { n.SetScale(v); })
        .Method("SetScale", [](Node& n, const Vector3& v) { n.SetScale(v); })
        .Method("SetScale", [space](Node& n, const Vector3& v, int s) { n.SetScale(v, space(s)); })
        .Method("LookAt", &Node::LookAt)
        .Method("GetRight", &Node::GetRight)
        .Method("GetForward", &Node::GetForward)
        .Method("GetUp", &Node::GetUp)
        .Method("GetParent", &Node::GetParent)
        .Method("GetChildCount", &Node::GetChildCount)
        .Method("SetParent", [](Node& n, Platform::Transform* p) { n.SetParent(p); })
        .Method("SetParent", [](Node& n, Platform::Transform* p, bool stays) { n.SetParent(p, stays); })
        .Method("AttachChild", [](Node& n, Platform::Transform* c) { n.AttachChild(c); })
        .Method("AttachChild", [](Node& n, Platform::Transform* c, const Vector3& p) { n.AttachChild(c, p); })
        .Method("AttachChild", [](Node& n, Platform::Transform* c, const Vector3& p, const Platform::Quaternion& q) {
            n.AttachChild(c, p, q);
        })
        .Method("DetachChild", [](Node& n, Platform::Transform* c) { n.DetachChild(c); })
        .End();

    auto object = r.Class<ResourceObject, Node>("ResourceObject");
    object.Constructor<>()
        .Method("Dispose", &ResourceObject::Dispose)
        .Method("IsLoaded", &ResourceObject::IsLoaded)
        .Method("IsLoading", &ResourceObject::IsLoading)
        .Method("Load", &ResourceObject::Load)
        .Method("Unload", &ResourceObject::Unload)
        .Property("ResoucePath", &ResourceObject::ResoucePath)
        .Property("Resource", &ResourceObject::Resource);
    r.AddOverload(Registrar::Slot::Getter, "ResourceNode",
                  PushedRead<ResourceObject>([](const ResourceObject& o) { return o.ResourceNode(); }, &PushNode));
    object.End();

    r.Class<Model, ResourceObject>("Model")
        .Constructor<>()
        .Property("ModelPath", &Model::ModelPath)
        .Method("HasBone", &Model::HasBone)
        .Method("GetBone", &Model::GetBone)
        .Method("BoneCount", &Model::BoneCount)
        .Method("AttachChildToBone", &Model::AttachChildToBone)
        .Method("HasAction", &Model::HasAction)
        .Method("PlayAction", [](Model& m, const std::string& a) { return m.PlayAction(a); })
        .Method("PlayAction", [](Model& m, const std::string& a, int mode) { return m.PlayAction(a, static_cast<Platform::PlayMode>(mode)); })
        .Method("PlayActionQueued", [](Model& m, const std::string& a) { return m.PlayActionQueued(a); })
        .Method("SetMaterialProperty", [](Model& m, const std::string& k, float v) { m.SetMaterialProperty(k, v); })
        .Method("SetMaterialProperty", [](Model& m, const std::string& k, const Platform::Color& v) { m.SetMaterialProperty(k, v); })
        .Method("SetMaterialProperty", [](Model& m, const std::string& k, const Platform::Vector4& v) { m.SetMaterialProperty(k, v); })
        .End();

    r.Class<ResourceNodePool>("ResourceNodePool")
        // The pool is static; an object of it holds nothing.
        .Constructor<>()
        .StaticMethod("GetResourceItem", &ResourceNodePool::GetResourceItem)
        .StaticMethod("GetResourcePrefab", &ResourceNodePool::GetResourcePrefab)
        .StaticMethod("LoadResourceItem", [](const std::string& p, const LuaFunction& h) {
            return ResourceNodePool::LoadResourceItem(p, Handler<ResourceItemPtr>(h));
        })
        .StaticMethod("LoadResourcePrefab", [](const std::string& p, const LuaFunction& h) {
            return ResourceNodePool::LoadResourcePrefab(p, Handler<ResourcePrefabPtr>(h));
        })
        .StaticMethod("RemoveResourceItem", &ResourceNodePool::RemoveResourceItem)
        .StaticMethod("RemoveResourcePrefab", &ResourceNodePool::RemoveResourcePrefab)
        .StaticMethod("Clear", &ResourceNodePool::Clear)
        .StaticMethod("ClearResourceItems", &ResourceNodePool::ClearResourceItems)
        .StaticMethod("ClearResourcePrefabs", &ResourceNodePool::ClearResourcePrefabs)
        .StaticMethod("PrintAllResourcePaths", &ResourceNodePool::PrintAllResourcePaths)
        // Copies of the paths in their order; the pool changes through its Remove and Clear calls.
        .StaticMethod("GetResourceItemKeys", &ResourceNodePool::GetResourceItemKeys)
        .StaticMethod("GetResourcePrefabKeys", &ResourceNodePool::GetResourcePrefabKeys)
        .End();

    r.Class<ResourcePreloader>("ResourcePreloader")
        .Constructor<>()
        .Method("PreloadByGameObjectPool", &ResourcePreloader::PreloadByGameObjectPool)
        .Method("PreloadResourceItemByResourceNodePool", &ResourcePreloader::PreloadResourceItemByResourceNodePool)
        .Method("PreloadResourcePrefabByResourceNodePool", &ResourcePreloader::PreloadResourcePrefabByResourceNodePool)
        .Method("Clear", &ResourcePreloader::Clear)
        .Method("Contains", &ResourcePreloader::Contains)
        .Method("AddEx", [](ResourcePreloader& p, ResourcePreloader* other) { ResourcePreloaderExtension::AddEx(&p, other); });
    r.AddOverload(Registrar::Slot::Member, "Add", PreloaderAddOverload(2));
    r.AddOverload(Registrar::Slot::Member, "Add", PreloaderAddOverload(3));
    r.AddOverload(Registrar::Slot::Member, "AddEx", PreloaderAddExOverload());
    r.AddOverload(Registrar::Slot::Member, "GetNodes",
                  PushedRead<ResourcePreloader>([](const ResourcePreloader& p) -> const NodeListPtr& { return p.GetNodes(); },
                                            &PushNodeList));
    r.EndClass();
}

void InstallAssetsLua() {
    using Step = Client::LuaBinder::Step;
    Client::LuaBinder::AddRegistration(Step::Engine, Platform::Lua::kEngineModule, &RegisterAssetClassesLua, "assets");
    Client::LuaBinder::AddRegistration(Step::Modules, "VantorEngine", &RegisterResourceLua, "assets");
    Client::LuaBinder::AddRegistration(Step::Modules, "VantorEngine", &RegisterSceneNodesLua, "assets.scene");
    Client::LuaBinder::AddRegistration(Step::Modules, "Client", &RegisterPreloadLua, "assets.preload");
}

}  // namespace VantorEngine
