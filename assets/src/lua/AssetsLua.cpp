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

// LoadResourceGroup(nodes, handler) over a script's array, which becomes the group's list.
Platform::Lua::Overload GroupOfNodesOverload() {
    using Platform::Lua::Stack;
    Platform::Lua::Overload o;
    o.arity = 2;
    o.match = [](lua_State* L) { return lua_type(L, 1) == LUA_TTABLE && Stack<LuaFunction>::Is(L, 2); };
    o.call = [](lua_State* L) {
        auto nodes = std::make_shared<NodeList>();
        const lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, 1));
        for (lua_Integer k = 1; k <= n; ++k) {
            lua_rawgeti(L, 1, k);
            nodes->push_back(NodeAt(L, -1));
            lua_pop(L, 1);
        }
        LuaFunction handler = Stack<LuaFunction>::Get(L, 2);
        Stack<ResourceGroupPtr>::Push(L, ResourceTools::LoadResourceGroup(nodes, Handler<ResourceGroupPtr>(handler)));
        return 1;
    };
    return o;
}

// The array of a node list (a null entry leaves a hole); nil for no list.
void PushNodeList(lua_State* L, const NodeListPtr& list) {
    if (!list) {
        lua_pushnil(L);
        return;
    }
    lua_createtable(L, static_cast<int>(list->size()), 0);
    for (size_t k = 0; k < list->size(); ++k) {
        if (!(*list)[k]) continue;
        PushNode(L, (*list)[k]);
        lua_rawseti(L, -2, static_cast<lua_Integer>(k + 1));
    }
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
        .End();

    r.Class<ResourcePreloader>("ResourcePreloader")
        .Constructor<>()
        .Method("Add", [](ResourcePreloader& p, const ResourceItemPtr& n) { p.Add(n); })
        .Method("Add", [](ResourcePreloader& p, const ResourcePrefabPtr& n) { p.Add(n); })
        .Method("PreloadByGameObjectPool", &ResourcePreloader::PreloadByGameObjectPool)
        .Method("PreloadResourceItemByResourceNodePool", &ResourcePreloader::PreloadResourceItemByResourceNodePool)
        .Method("PreloadResourcePrefabByResourceNodePool", &ResourcePreloader::PreloadResourcePrefabByResourceNodePool)
        .Method("Clear", &ResourcePreloader::Clear)
        .Method("Contains", &ResourcePreloader::Contains)
        .Method("AddEx", [](ResourcePreloader& p, ResourcePreloader* other) { ResourcePreloaderExtension::AddEx(&p, other); });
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
