/*
 * Describes the engine's types to the script side: each chain names a C++ type or a group of
 * functions, lists what scripts may reach on it and closes with End. Three entry points work on
 * the caller's Registrar and none calls another: one registers the bulk of the engine at once, one
 * hands over callbacks that describe a few component classes on demand, and one adds the logging
 * functions. The file keeps no state of its own between calls. At run time arguments and results
 * follow the rules of Stack<T>, so whether a lambda takes a pointer, a reference or a value
 * decides how nil and destroyed objects are treated.
 */
#include "platform/lua/EngineModule.h"

#include "platform/Application.h"
#include "platform/Behaviour.h"
#include "platform/EngineConsole.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/PlayerPrefs.h"
#include "platform/RenderSettings.h"
#include "platform/render/Graphics.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/SystemInfo.h"
#include "platform/Time.h"
#include "platform/lua/AnimationStateRef.h"
#include "platform/lua/LuaLog.h"
#include "platform/physics/Physics.h"
#include "platform/render/LayerMask.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Platform::Lua {

namespace {

// Gives the ToString registrations a plain function whose address can be taken, one instance per
// type. V needs a ToString that can be called on a const object and whose result converts to
// std::string. Inside this namespace the name hides Platform::Text, so the UI widget has to be
// written with its full name further down.
template <class V>
std::string Text(const V& v) {
    return v.ToString();
}

// Registers the value types. None of them names a base class, so a script object of one never
// passes for another: a Vector2 given where a const Vector3& is expected raises a script error,
// and so does nil. A reference parameter binds to the object held by the script's userdata,
// without a copy.
void RegisterMath(Registrar& r) {
    // Stack pushes a class value as a copy owned by its userdata, so a script that changes a
    // vector it got from zero or one changes its own copy and not the shared constant. Set, in
    // contrast, is a member called on the script's object itself.
    r.Class<Vector2>("Vector2")
        .Constructor<>()
        .Constructor<float, float>()
        .Field("x", &Vector2::x)
        .Field("y", &Vector2::y)
        .StaticProperty("zero", &Vector2::zero)
        .StaticProperty("one", &Vector2::one)
        .StaticProperty("up", &Vector2::up)
        .StaticProperty("right", &Vector2::right)
        .Property("magnitude", &Vector2::magnitude)
        .Property("sqrMagnitude", &Vector2::sqrMagnitude)
        .Property("normalized", &Vector2::normalized)
        .Method("Set", &Vector2::Set)
        .StaticMethod("Dot", &Vector2::Dot)
        .StaticMethod("Distance", &Vector2::Distance)
        .StaticMethod("Lerp", &Vector2::Lerp)
        .StaticMethod("Angle", &Vector2::Angle)
        .ToString(&Text<Vector2>)
        .End();

    // Add, Sub and Mul stand in as named methods for the C++ operators. They take const references
    // and return a new value, so neither operand changes: for a vector (1, 2, 3), v:Mul(2) yields
    // (2, 4, 6) and v stays as it was. A script has to keep the result. The two-number constructor
    // leaves z to Vector3 itself.
    r.Class<Vector3>("Vector3")
        .Constructor<>()
        .Constructor<float, float>()
        .Constructor<float, float, float>()
        .Field("x", &Vector3::x)
        .Field("y", &Vector3::y)
        .Field("z", &Vector3::z)
        .StaticProperty("zero", &Vector3::zero)
        .StaticProperty("one", &Vector3::one)
        .StaticProperty("up", &Vector3::up)
        .StaticProperty("down", &Vector3::down)
        .StaticProperty("right", &Vector3::right)
        .StaticProperty("left", &Vector3::left)
        .StaticProperty("forward", &Vector3::forward)
        .StaticProperty("back", &Vector3::back)
        .Property("magnitude", &Vector3::magnitude)
        .Property("sqrMagnitude", &Vector3::sqrMagnitude)
        .Property("normalized", &Vector3::normalized)
        .Method("Set", &Vector3::Set)
        .Method("Add", [](const Vector3& a, const Vector3& b) { return a + b; })
        .Method("Sub", [](const Vector3& a, const Vector3& b) { return a - b; })
        .Method("Mul", [](const Vector3& a, float d) { return a * d; })
        .StaticMethod("Dot", &Vector3::Dot)
        .StaticMethod("Cross", &Vector3::Cross)
        .StaticMethod("Distance", &Vector3::Distance)
        .StaticMethod("Lerp", &Vector3::Lerp)
        .StaticMethod("MoveTowards", &Vector3::MoveTowards)
        .StaticMethod("Angle", &Vector3::Angle)
        .StaticMethod("Project", &Vector3::Project)
        .StaticMethod("ProjectOnPlane", &Vector3::ProjectOnPlane)
        .ToString(&Text<Vector3>)
        .End();

    // Carries data only: there are four fields and two constructors here, with no methods and no
    // ToString registration, so a script formats the components itself.
    r.Class<Vector4>("Vector4")
        .Constructor<>()
        .Constructor<float, float, float, float>()
        .Field("x", &Vector4::x)
        .Field("y", &Vector4::y)
        .Field("z", &Vector4::z)
        .Field("w", &Vector4::w)
        .End();

    // Multiplication is split under two names because the results differ in type: MulVec3 applies
    // the rotation to a vector and yields a vector, Mul combines two rotations. Euler and
    // LookRotation are overloaded in C++, so a bare &Quaternion::Euler would not say which one is
    // meant; each lambda picks one. Euler(0, 90, 0) fits the three-number form, and a single
    // Vector3 userdata fits the other.
    r.Class<Quaternion>("Quaternion")
        .Constructor<>()
        .Constructor<float, float, float, float>()
        .Field("x", &Quaternion::x)
        .Field("y", &Quaternion::y)
        .Field("z", &Quaternion::z)
        .Field("w", &Quaternion::w)
        .StaticProperty("identity", &Quaternion::identity)
        .Property("eulerAngles", &Quaternion::eulerAngles, &Quaternion::SetEulerAngles)
        .Property("normalized", &Quaternion::normalized)
        .Method("MulVec3", [](const Quaternion& q, const Vector3& v) { return q * v; })
        .Method("Mul", [](const Quaternion& a, const Quaternion& b) { return a * b; })
        .StaticMethod("Euler", [](float x, float y, float z) { return Quaternion::Euler(x, y, z); })
        .StaticMethod("Euler", [](const Vector3& e) { return Quaternion::Euler(e); })
        .StaticMethod("AngleAxis", &Quaternion::AngleAxis)
        .StaticMethod("LookRotation", [](const Vector3& f) { return Quaternion::LookRotation(f); })
        .StaticMethod("LookRotation", [](const Vector3& f, const Vector3& up) { return Quaternion::LookRotation(f, up); })
        .StaticMethod("FromToRotation", &Quaternion::FromToRotation)
        .StaticMethod("Inverse", &Quaternion::Inverse)
        .StaticMethod("Slerp", &Quaternion::Slerp)
        .StaticMethod("Lerp", &Quaternion::Lerp)
        .StaticMethod("Angle", &Quaternion::Angle)
        .ToString(&Text<Quaternion>)
        .End();

    // The three-number constructor leaves alpha to Color's own constructor; a script that cares
    // about transparency passes four numbers.
    r.Class<Color>("Color")
        .Constructor<>()
        .Constructor<float, float, float>()
        .Constructor<float, float, float, float>()
        .Field("r", &Color::r)
        .Field("g", &Color::g)
        .Field("b", &Color::b)
        .Field("a", &Color::a)
        .StaticProperty("white", &Color::white)
        .StaticProperty("black", &Color::black)
        .StaticProperty("red", &Color::red)
        .StaticProperty("green", &Color::green)
        .StaticProperty("blue", &Color::blue)
        .StaticProperty("clear", &Color::clear)
        .StaticMethod("Lerp", &Color::Lerp)
        .ToString(&Text<Color>)
        .End();

    // The edges and the centre have getters and no setters. A script moves or resizes a Rect
    // through the four fields, and the edge properties are asked of the Rect again on the next
    // read.
    r.Class<Rect>("Rect")
        .Constructor<>()
        .Constructor<float, float, float, float>()
        .Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height)
        .Property("xMin", &Rect::xMin)
        .Property("yMin", &Rect::yMin)
        .Property("xMax", &Rect::xMax)
        .Property("yMax", &Rect::yMax)
        .Property("center", &Rect::center)
        .Method("Contains", &Rect::Contains)
        .Method("Overlaps", &Rect::Overlaps)
        .ToString(&Text<Rect>)
        .End();

    // The origin and direction getters return by value, since a lambda with a deduced return type
    // drops any reference. Writing ray.origin.x in a script therefore changes a temporary copy; to
    // move the ray, a script assigns a whole Vector3, which goes through SetOrigin or
    // SetDirection.
    r.Class<Ray>("Ray")
        .Constructor<>()
        .Constructor<const Vector3&, const Vector3&>()
        .Property("origin", [](const Ray& ray) { return ray.origin(); }, &Ray::SetOrigin)
        .Property("direction", [](const Ray& ray) { return ray.direction(); }, &Ray::SetDirection)
        .Method("GetPoint", &Ray::GetPoint)
        .ToString(&Text<Ray>)
        .End();

    // The lambdas pin the float form of each function. They also fix the argument count, and
    // Stack<float> accepts any Lua number, so integers such as Clamp(5, 0, 3) work and are
    // converted to float on the way in.
    r.StaticLib("Mathf")
        .Constant("PI", Mathf::PI)
        .Constant("Deg2Rad", Mathf::Deg2Rad)
        .Constant("Rad2Deg", Mathf::Rad2Deg)
        .Function("Clamp", [](float v, float lo, float hi) { return Mathf::Clamp(v, lo, hi); })
        .Function("Clamp01", [](float v) { return Mathf::Clamp01(v); })
        .Function("Lerp", [](float a, float b, float t) { return Mathf::Lerp(a, b, t); })
        .Function("Approximately", [](float a, float b) { return Mathf::Approximately(a, b); })
        .End();
}

// Registers the scene graph, cameras, animation and lights. The order matters to readers and
// editors alike: Object, Component and Behaviour come above the classes that name them as a base,
// and IsA follows those links when it decides whether a Transform may be passed where a Component
// or an Object is expected.
void RegisterScene(Registrar& r) {
    // The root of the scene classes. The three static functions take Object pointers, so nil and
    // an already destroyed object both arrive as null, while a userdata of an unrelated class
    // raises a script error. The name getter and ToString take a reference instead, for which a
    // destroyed object is an error. Both copy the name, so the string a script holds does not
    // depend on the object's lifetime.
    r.Class<Object>("Object")
        .Method("GetInstanceID", &Object::GetInstanceID)
        .Property("name", [](const Object& o) { return o.name(); }, [](Object& o, const std::string& n) { o.SetName(n); })
        .StaticMethod("Destroy", [](Object* o) { Object::Destroy(o); })
        .StaticMethod("DestroyImmediate", [](Object* o) { Object::DestroyImmediate(o); })
        .StaticMethod("DontDestroyOnLoad", [](Object* o) { Object::DontDestroyOnLoad(o); })
        .ToString([](const Object& o) { return o.name(); })
        .End();

    // The constructors are factory lambdas around Create, not C++ constructors, so the engine's
    // own creation path is used. Instantiate has three forms told apart by argument count. A
    // parent of nil passes the Transform test and arrives as null, so Instantiate(original, nil)
    // is still the two-argument form.
    r.Class<GameObject, Object>("GameObject")
        .Constructor([]() { return GameObject::Create(); })
        .Constructor([](const std::string& name) { return GameObject::Create(name); })
        .StaticMethod("Find", [](const std::string& name) { return GameObject::Find(name); })
        .StaticMethod("Instantiate", [](const GameObject* original) { return GameObject::Instantiate(original); })
        .StaticMethod("Instantiate", [](const GameObject* original, Transform* parent) {
            return GameObject::Instantiate(original, parent);
        })
        .StaticMethod("Instantiate", [](const GameObject* original, Transform* parent, bool worldPositionStays) {
            // The flag has to be a real boolean: Stack<bool>::Is turns down numbers, so passing 1
            // or 0 here does not match this overload.
            return GameObject::Instantiate(original, parent, worldPositionStays);
        })
        .Property("transform", &GameObject::transform)
        .Property("activeSelf", &GameObject::activeSelf)
        .Property("activeInHierarchy", &GameObject::activeInHierarchy)
        .Property("layer", &GameObject::layer, &GameObject::SetLayer)
        .Method("SetActive", &GameObject::SetActive)
        .Method("GetComponent", [](const GameObject& go, const std::string& type) { return go.GetComponent(type); })
        .End();

    // Members placed here are inherited by every component class below, which is why those do not
    // repeat gameObject, transform or enabled. A component returned by GetComponent is pushed
    // through PushSceneObject, which types it by its dynamic class when that class is known. A
    // script asking for "Light" thus gets intensity and range, not just the members of Component.
    r.Class<Component, Object>("Component")
        .Property("gameObject", &Component::gameObject)
        .Property("transform", &Component::transform)
        .Property("enabled", &Component::enabled, &Component::SetEnabled)
        .Property("isActiveAndEnabled", &Component::isActiveAndEnabled)
        .Method("GetComponent", [](const Component& c, const std::string& type) { return c.GetComponent(type); })
        .End();
    // Adds no members but supplies a link in the base chain. Animation, Toggle and ScrollRect name
    // Behaviour as their base and reach Component and Object through it.
    r.Class<Behaviour, Component>("Behaviour").End();

    // Overloads here are chosen by argument type as well as count. LookAt(nil) fits the Transform
    // form, as a pointer accepts nil, and not the Vector3 form, which needs a userdata of that
    // class. The parent setter discards what SetParent returns, while the SetParent methods pass
    // it back. Assigning nil to parent hands SetParent a null pointer. Vectors such as position
    // are set as a whole, so that the setter runs.
    r.Class<Transform, Component>("Transform")
        .Property("position", &Transform::position, &Transform::SetPosition)
        .Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
        .Property("rotation", &Transform::rotation, &Transform::SetRotation)
        .Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation)
        .Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles)
        .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("localScale", &Transform::localScale, &Transform::SetLocalScale)
        .Property("lossyScale", &Transform::lossyScale)
        .Property("right", &Transform::right, &Transform::SetRight)
        .Property("up", &Transform::up, &Transform::SetUp)
        .Property("forward", &Transform::forward, &Transform::SetForward)
        .Property("parent", &Transform::parent, [](Transform& t, Transform* p) { t.SetParent(p); })
        .Property("root", &Transform::root)
        .Property("childCount", &Transform::childCount)
        .Method("SetParent", [](Transform& t, Transform* p) { return t.SetParent(p); })
        .Method("SetParent", [](Transform& t, Transform* p, bool stays) { return t.SetParent(p, stays); })
        .Method("GetChild", &Transform::GetChild)
        .Method("Find", [](const Transform& t, const std::string& path) { return t.Find(path); })
        .Method("GetSiblingIndex", &Transform::GetSiblingIndex)
        .Method("SetSiblingIndex", &Transform::SetSiblingIndex)
        .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
        .Method("SetAsLastSibling", &Transform::SetAsLastSibling)
        .Method("IsChildOf", &Transform::IsChildOf)
        .Method("DetachChildren", &Transform::DetachChildren)
        .Method("TransformPoint", &Transform::TransformPoint)
        .Method("InverseTransformPoint", &Transform::InverseTransformPoint)
        .Method("TransformDirection", &Transform::TransformDirection)
        .Method("InverseTransformDirection", &Transform::InverseTransformDirection)
        .Method("Translate", [](Transform& t, const Vector3& d) { t.Translate(d); })
        .Method("Rotate", [](Transform& t, const Vector3& e) { t.Rotate(e); })
        .Method("RotateAround", &Transform::RotateAround)
        .Method("LookAt", [](Transform& t, const Vector3& p) { t.LookAt(p); })
        .Method("LookAt", [](Transform& t, const Transform* target) { t.LookAt(target); })
        .Method("SetPositionAndRotation", &Transform::SetPositionAndRotation)
        .End();

    // The members listed as Field are bound straight to data members, with no setter function in
    // between, while aspect and the pixel values are computed by getters and cannot be assigned
    // here. Code that must react to a change of a field has to look at the field, since nothing is
    // called on assignment.
    r.Class<Camera, Component>("Camera")
        .StaticProperty("main", &Camera::main)
        .Field("rect", &Camera::rect)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("allowMSAA", &Camera::allowMSAA)
        .Field("allowHDR", &Camera::allowHDR)
        .Field("useOcclusionCulling", &Camera::useOcclusionCulling)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("targetTexture", &Camera::targetTexture)
        .Property("aspect", &Camera::aspect)
        .Property("pixelRect", &Camera::pixelRect)
        .Property("pixelWidth", &Camera::pixelWidth)
        .Property("pixelHeight", &Camera::pixelHeight)
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
        .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
        .Method("ScreenPointToRay", &Camera::ScreenPointToRay)
        .Method("ViewportPointToRay", &Camera::ViewportPointToRay)
        .End();
    // Scripts see these as named integers. Reading an enum argument back checks the number against
    // the range of the underlying type and then casts, so it does not check that the number is one
    // of the names listed. An enumerator added in C++ has no script name until it gets a Value
    // line here.
    r.Enum<CameraClearFlags>("CameraClearFlags")
        .Value("Skybox", CameraClearFlags::Skybox)
        .Value("SolidColor", CameraClearFlags::SolidColor)
        .Value("Depth", CameraClearFlags::Depth)
        .Value("Nothing", CameraClearFlags::Nothing)
        .End();
    r.Enum<RenderTextureFormat>("RenderTextureFormat")
        .Value("ARGB32", RenderTextureFormat::ARGB32)
        .Value("Depth", RenderTextureFormat::Depth)
        .Value("ARGBHalf", RenderTextureFormat::ARGBHalf)
        .Value("RGB565", RenderTextureFormat::RGB565)
        .Value("ARGB4444", RenderTextureFormat::ARGB4444)
        .Value("Default", RenderTextureFormat::Default)
        .Value("R8", RenderTextureFormat::R8)
        .End();
    // No constructor is registered, so scripts work with textures handed to them by the engine.
    // Size, depth and format have getters only; the fields can be written.
    r.Class<RenderTexture>("RenderTexture")
        .Property("width", &RenderTexture::width)
        .Property("height", &RenderTexture::height)
        .Property("depth", &RenderTexture::depth)
        .Property("format", &RenderTexture::format)
        .Field("name", &RenderTexture::name)
        .Field("useMipMap", &RenderTexture::useMipMap)
        .Field("wrapMode", &RenderTexture::wrapMode)
        .Field("filterMode", &RenderTexture::filterMode)
        .Method("IsCreated", &RenderTexture::IsCreated)
        .End();
    // GetMask reads a Lua array into a vector: elements 1 to the raw length are converted to
    // strings in order, and nil yields an empty vector. The names go in one table, as in
    // GetMask({"A", "B"}), not as separate arguments.
    r.StaticLib("LayerMask")
        .Function("NameToLayer", [](const std::string& name) { return LayerMask::NameToLayer(name); })
        .Function("LayerToName", &LayerMask::LayerToName)
        .Function("GetMask", [](const std::vector<std::string>& names) { return LayerMask::GetMask(names); })
        .End();

    // States reach the scripts through their component (or AnimationHelp), never on their own.
    r.Class<AnimationState>("AnimationState")
        .ReadOnlyField("name", &AnimationState::name)
        .Field("length", &AnimationState::length)
        .Field("layer", &AnimationState::layer)
        .Field("time", &AnimationState::time)
        .Field("speed", &AnimationState::speed)
        .Field("wrapMode", &AnimationState::wrapMode)
        .Field("weight", &AnimationState::weight)
        .Field("enabled", &AnimationState::enabled)
        .Property("normalizedTime", &AnimationState::normalizedTime, &AnimationState::SetNormalizedTime)
        .End();
    // State and PlayQueued do not push the AnimationState alone. RefOf receives the component
    // together with the state, so the result a script holds is tied to the Animation it came from;
    // returning a bare state would lose that link. Play and Stop each have a form without a name,
    // which leaves the choice of clip to the component.
    r.Class<Animation, Behaviour>("Animation")
        .Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Property("isPlaying", &Animation::isPlaying)
        .Method("GetClipCount", &Animation::GetClipCount)
        .Method("State", [](Animation& a, const std::string& name) { return RefOf(&a, a.State(name)); })
        .Method("Play", [](Animation& a) { return a.Play(); })
        .Method("Play", [](Animation& a, const std::string& name) { return a.Play(name); })
        .Method("PlayQueued", [](Animation& a, const std::string& name) { return RefOf(&a, a.PlayQueued(name)); })
        .Method("CrossFade", [](Animation& a, const std::string& name, float fade) { return a.CrossFade(name, fade); })
        .Method("Stop", [](Animation& a) { a.Stop(); })
        .Method("Stop", [](Animation& a, const std::string& name) { a.Stop(name); })
        .Method("IsPlaying", [](const Animation& a, const std::string& name) { return a.IsPlaying(name); })
        .Method("Sample", &Animation::Sample)
        .End();

    r.Enum<LightType>("LightType")
        .Value("Spot", LightType::Spot)
        .Value("Directional", LightType::Directional)
        .Value("Point", LightType::Point)
        .Value("Area", LightType::Area)
        .End();
    // The type field takes the integers of the LightType table registered just above, and
    // cullingMask is a plain field like the one on Camera.
    r.Class<Light, Component>("Light")
        .Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("cullingMask", &Light::cullingMask)
        .End();
}

// Registers collisions and queries. Collider has to be in place here because the lazily registered
// box and sphere colliders name it as their base.
void RegisterPhysics(Registrar& r) {
    r.Class<Collider, Component>("Collider").Field("isTrigger", &Collider::isTrigger).End();
    // A hit is a plain value, but the collider and transform it leads to are scene objects, which
    // scripts receive as checked handles. A script may therefore keep a hit after the collider is
    // gone: the point and distance still read, while using the destroyed collider raises an error.
    r.Class<RaycastHit>("RaycastHit")
        .Field("point", &RaycastHit::point)
        .Field("normal", &RaycastHit::normal)
        .Field("distance", &RaycastHit::distance)
        .Property("collider", &RaycastHit::collider)
        .Property("transform", &RaycastHit::transform)
        .End();
    // Layer masks arrive as int, and Stack<int>::Get refuses numbers outside its range. With a
    // 32-bit int, 1 << 31 is 2147483648 in a 64-bit Lua integer and is rejected as out of range,
    // whereas -1 is accepted and sets every bit. The two Raycast forms differ by argument count;
    // RaycastAll exists only with an explicit mask.
    r.StaticLib("Physics")
        .Constant("IgnoreRaycastLayer", Physics::IgnoreRaycastLayer)
        .Constant("DefaultRaycastLayers", Physics::DefaultRaycastLayers)
        .Constant("AllLayers", Physics::AllLayers)
        .Property("queriesHitTriggers", &Physics::queriesHitTriggers, &Physics::SetQueriesHitTriggers)
        // The hit, or nil when nothing was hit.
        .Function("Raycast", [](const Ray& ray, float maxDistance, int layerMask) -> std::shared_ptr<RaycastHit> {
            // The hit is allocated before the query because Physics::Raycast fills it in through a
            // reference. Each call makes its own, so results kept from earlier casts are not
            // overwritten by later ones.
            auto hit = std::make_shared<RaycastHit>();
            // On a hit the userdata shares ownership of this object, which lives until the script
            // side and the local pointer have both let go. On a miss the allocation is dropped
            // with the local pointer.
            return Physics::Raycast(ray, *hit, maxDistance, layerMask) ? hit : nullptr;
        })
        .Function("Raycast", [](const Ray& ray, float maxDistance) -> std::shared_ptr<RaycastHit> {
            // The same steps without a mask, leaving the choice of layers to Physics::Raycast. It
            // is a separate lambda because a default argument is not visible through a bound
            // function.
            auto hit = std::make_shared<RaycastHit>();
            return Physics::Raycast(ray, *hit, maxDistance) ? hit : nullptr;
        })
        .Function("RaycastAll", [](const Ray& ray, float maxDistance, int layerMask) {
            return Physics::RaycastAll(ray, maxDistance, layerMask);
        })
        .End();
}

// Registers time, platform, input, screen, settings, saved preferences and random numbers. Apart
// from a few value classes and enums these are static libraries: scripts call them on a table, and
// there is no object whose lifetime matters.
void RegisterDevice(Registrar& r) {
    // Only the time scale and the two delta limits at the end have setters. The clocks and the
    // frame count have getters alone, so scripts can read them but not move them.
    r.StaticLib("Time")
        .Property("realtimeSinceStartup", &Time::realtimeSinceStartup)
        .Property("frameCount", &Time::frameCount)
        .Property("deltaTime", &Time::deltaTime)
        .Property("unscaledDeltaTime", &Time::unscaledDeltaTime)
        .Property("time", &Time::time)
        .Property("unscaledTime", &Time::unscaledTime)
        .Property("timeScale", &Time::timeScale, &Time::SetTimeScale)
        .Property("fixedDeltaTime", &Time::fixedDeltaTime, &Time::SetFixedDeltaTime)
        .Property("maximumDeltaTime", &Time::maximumDeltaTime, &Time::SetMaximumDeltaTime)
        .End();

    // These names are what Application.platform is compared with. The property yields an integer,
    // so a script tests Application.platform == RuntimePlatform.Android and does not compare with
    // a string.
    r.Enum<RuntimePlatform>("RuntimePlatform")
        .Value("OSXEditor", RuntimePlatform::OSXEditor)
        .Value("OSXPlayer", RuntimePlatform::OSXPlayer)
        .Value("WindowsPlayer", RuntimePlatform::WindowsPlayer)
        .Value("WindowsEditor", RuntimePlatform::WindowsEditor)
        .Value("IPhonePlayer", RuntimePlatform::IPhonePlayer)
        .Value("Android", RuntimePlatform::Android)
        .Value("LinuxPlayer", RuntimePlatform::LinuxPlayer)
        .Value("LinuxEditor", RuntimePlatform::LinuxEditor)
        .Value("WebGLPlayer", RuntimePlatform::WebGLPlayer)
        .End();
    r.Enum<LogType>("LogType")
        .Value("Error", LogType::Error)
        .Value("Assert", LogType::Assert)
        .Value("Warning", LogType::Warning)
        .Value("Log", LogType::Log)
        .Value("Exception", LogType::Exception)
        .End();
    r.StaticLib("Application")
        .Property("dataPath", &Application::dataPath)
        .Property("streamingAssetsPath", &Application::streamingAssetsPath)
        .Property("persistentDataPath", &Application::persistentDataPath)
        .Property("temporaryCachePath", &Application::temporaryCachePath)
        .Property("platform", &Application::platform)
        .Property("isEditor", &Application::isEditor)
        .Property("isMobilePlatform", &Application::isMobilePlatform)
        .Property("targetFrameRate", &Application::targetFrameRate, &Application::SetTargetFrameRate)
        .Function("Quit", &Application::Quit)
        .End();

    // Gives names to the keys listed and no others. GetKey, GetKeyDown and GetKeyUp take the
    // integer value, so a key has to be added here before scripts can refer to it by name.
    r.Enum<KeyCode>("KeyCode")
        .Value("None", KeyCode::None)
        .Value("Backspace", KeyCode::Backspace)
        .Value("Tab", KeyCode::Tab)
        .Value("Return", KeyCode::Return)
        .Value("Escape", KeyCode::Escape)
        .Value("Space", KeyCode::Space)
        .Value("BackQuote", KeyCode::BackQuote)
        .Value("UpArrow", KeyCode::UpArrow)
        .Value("DownArrow", KeyCode::DownArrow)
        .Value("RightArrow", KeyCode::RightArrow)
        .Value("LeftArrow", KeyCode::LeftArrow)
        .Value("F1", KeyCode::F1)
        .Value("Mouse0", KeyCode::Mouse0)
        .Value("Mouse1", KeyCode::Mouse1)
        .End();
    r.Enum<TouchPhase>("TouchPhase")
        .Value("Began", TouchPhase::Began)
        .Value("Moved", TouchPhase::Moved)
        .Value("Stationary", TouchPhase::Stationary)
        .Value("Ended", TouchPhase::Ended)
        .Value("Canceled", TouchPhase::Canceled)
        .End();
    // Has no base class and no constructor here. When a Touch is pushed by value the script owns a
    // copy, so one kept across frames is a snapshot and does not follow the finger; ask GetTouch
    // again for current data.
    r.Class<Touch>("Touch")
        .Field("fingerId", &Touch::fingerId)
        .Field("position", &Touch::position)
        .Field("deltaPosition", &Touch::deltaPosition)
        .Field("deltaTime", &Touch::deltaTime)
        .Field("tapCount", &Touch::tapCount)
        .Field("phase", &Touch::phase)
        .End();
    // The axis functions are wrapped in lambdas that take a std::string, so the text is held for
    // the length of the call. The other functions are bound by address, which works as long as
    // each name has a single overload in C++. Adding an overload of GetKey there would make
    // &Input::GetKey ambiguous and call for a lambda.
    r.StaticLib("Input")
        .Function("GetAxis", [](const std::string& name) { return Input::GetAxis(name); })
        .Function("GetAxisRaw", [](const std::string& name) { return Input::GetAxisRaw(name); })
        .Function("GetKey", &Input::GetKey)
        .Function("GetKeyDown", &Input::GetKeyDown)
        .Function("GetKeyUp", &Input::GetKeyUp)
        .Function("GetMouseButton", &Input::GetMouseButton)
        .Function("GetMouseButtonDown", &Input::GetMouseButtonDown)
        .Function("GetMouseButtonUp", &Input::GetMouseButtonUp)
        .Function("GetTouch", &Input::GetTouch)
        .Property("anyKey", &Input::anyKey)
        .Property("anyKeyDown", &Input::anyKeyDown)
        .Property("mousePosition", &Input::mousePosition)
        .Property("touchCount", &Input::touchCount)
        .Property("touchSupported", &Input::touchSupported)
        .Property("multiTouchEnabled", &Input::multiTouchEnabled, &Input::SetMultiTouchEnabled)
        .End();

    // SetResolution is bound by address, and a function's type carries no default arguments, so
    // scripts have to pass every parameter it declares.
    r.StaticLib("Screen")
        .Constant("NeverSleep", Screen::NeverSleep)
        .Property("width", &Screen::width)
        .Property("height", &Screen::height)
        .Property("fullScreen", &Screen::fullScreen)
        .Property("safeArea", &Screen::safeArea)
        .Property("sleepTimeout", &Screen::sleepTimeout, &Screen::SetSleepTimeout)
        .Function("SetResolution", &Screen::SetResolution)
        .End();

    r.StaticLib("SystemInfo")
        .Property("systemMemorySize", &SystemInfo::systemMemorySize)
        .Property("graphicsMemorySize", &SystemInfo::graphicsMemorySize)
        .Property("processorFrequency", &SystemInfo::processorFrequency)
        .Property("deviceModel", &SystemInfo::deviceModel)
        .Property("deviceName", &SystemInfo::deviceName)
        .Property("graphicsDeviceName", &SystemInfo::graphicsDeviceName)
        .Property("deviceUniqueIdentifier", &SystemInfo::deviceUniqueIdentifier)
        .End();
    r.StaticLib("QualitySettings")
        .Property("antiAliasing", &QualitySettings::antiAliasing, &QualitySettings::SetAntiAliasing)
        .Property("vSyncCount", &QualitySettings::vSyncCount, &QualitySettings::SetVSyncCount)
        .End();

    // The accessors return references, so each setter assigns through the call, as in fog() = on.
    // Getter lambdas return copies: changing fogColor.r in a script alters only the copy, and the
    // whole Color has to be assigned to take effect. The fog mode crosses as an int with explicit
    // casts both ways, and the cast back accepts any int without matching it to a FogMode name.
    r.StaticLib("RenderSettings")
        .Property("fog", [] { return RenderSettings::fog(); }, [](bool on) { RenderSettings::fog() = on; })
        .Property("fogColor", [] { return RenderSettings::fogColor(); }, [](const Color& c) { RenderSettings::fogColor() = c; })
        .Property("fogMode", [] { return static_cast<int>(RenderSettings::fogMode()); },
                  [](int mode) { RenderSettings::fogMode() = static_cast<FogMode>(mode); })
        .Property("fogStartDistance", [] { return RenderSettings::fogStartDistance(); },
                  [](float v) { RenderSettings::fogStartDistance() = v; })
        .Property("fogEndDistance", [] { return RenderSettings::fogEndDistance(); },
                  [](float v) { RenderSettings::fogEndDistance() = v; })
        .Property("fogDensity", [] { return RenderSettings::fogDensity(); }, [](float v) { RenderSettings::fogDensity() = v; })
        .End();
    // What the last rendered frame asked of the image effects.
    r.StaticLib("Graphics")
        .Property("blitCount", [] { return static_cast<int>(Graphics::blitLog().size()); })
        .End();

    // Each getter appears twice. The address binds the full signature, where the script supplies
    // the fallback value, and the lambda makes the call with a key alone, where PlayerPrefs
    // supplies its own default. One binding could not serve both, because the default argument is
    // lost once the address is taken.
    r.StaticLib("PlayerPrefs")
        .Function("SetInt", &PlayerPrefs::SetInt)
        .Function("SetFloat", &PlayerPrefs::SetFloat)
        .Function("SetString", &PlayerPrefs::SetString)
        .Function("GetInt", [](const std::string& k) { return PlayerPrefs::GetInt(k); })
        .Function("GetInt", &PlayerPrefs::GetInt)
        .Function("GetFloat", [](const std::string& k) { return PlayerPrefs::GetFloat(k); })
        .Function("GetFloat", &PlayerPrefs::GetFloat)
        .Function("GetString", [](const std::string& k) { return PlayerPrefs::GetString(k); })
        .Function("GetString", &PlayerPrefs::GetString)
        .Function("HasKey", &PlayerPrefs::HasKey)
        .Function("DeleteKey", &PlayerPrefs::DeleteKey)
        .Function("DeleteAll", &PlayerPrefs::DeleteAll)
        .Function("Save", &PlayerPrefs::Save)
        .End();

    // The two Range forms are told apart by the numbers passed. Range(0.5, 2) fits only the float
    // form, since 0.5 has no integer value. Range(1, 5) fits both tests, as Stack<float>::Is
    // accepts every number. Even 1.0 passes the integer test, because it asks whether the value
    // converts exactly and not how it was written.
    r.StaticLib("Random")
        .Property("value", &Random::value)
        .Function("InitState", &Random::InitState)
        .Function("Range", [](int lo, int hi) { return Random::Range(lo, hi); })
        .Function("Range", [](float lo, float hi) { return Random::Range(lo, hi); })
        .End();
    // A stream of the scripts' own, so their draws do not shift the fight's global stream. Its
    // seed takes 64 bits, so a seed mixed from the run seed and more stays whole.
    r.Class<RandomSource>("RandomSource")
        .Constructor<int64_t>()
        .Method("Next", [](RandomSource& s, int n) { return s.Next(n); })
        .Method("Next", [](RandomSource& s, int lo, int hi) { return s.Next(lo, hi); })
        .Method("Range", [](RandomSource& s, int lo, int hi) { return s.Range(lo, hi); })
        .Method("Range", [](RandomSource& s, float lo, float hi) { return s.Range(lo, hi); })
        .Method("NextDouble", &RandomSource::NextDouble)
        .End();
}

// A widget's listener list, under the name scripts know it by.
template <class E>
void RegisterUIEvent(Registrar& r, const char* name) {
    using L = typename E::Listener;
    // The script class belongs to the C++ type E, so every widget whose event has the same
    // signature shares it, and each E should be registered once under one name. AddListener takes
    // its listener by value and moves it into the event, while RemoveListener only needs to look
    // at one and takes it by reference.
    r.Class<E>(name)
        .Method("AddListener", [](E& e, L l) { e.AddListener(std::move(l)); })
        .Method("RemoveListener", [](E& e, const L& l) { e.RemoveListener(l); })
        .Method("RemoveAllListeners", &E::RemoveAllListeners)
        .End();
}

// Registers widgets and their events. Event classes come before the widgets that hand them out,
// and Graphic comes before the classes derived from it.
void RegisterUi(Registrar& r) {
    r.Enum<EventTriggerType>("EventTriggerType")
        .Value("PointerEnter", EventTriggerType::PointerEnter)
        .Value("PointerExit", EventTriggerType::PointerExit)
        .Value("PointerDown", EventTriggerType::PointerDown)
        .Value("PointerUp", EventTriggerType::PointerUp)
        .Value("PointerClick", EventTriggerType::PointerClick)
        .Value("Drag", EventTriggerType::Drag)
        .Value("Drop", EventTriggerType::Drop)
        .Value("Scroll", EventTriggerType::Scroll)
        .Value("UpdateSelected", EventTriggerType::UpdateSelected)
        .Value("Select", EventTriggerType::Select)
        .Value("Deselect", EventTriggerType::Deselect)
        .Value("Move", EventTriggerType::Move)
        .Value("InitializePotentialDrag", EventTriggerType::InitializePotentialDrag)
        .Value("BeginDrag", EventTriggerType::BeginDrag)
        .Value("EndDrag", EventTriggerType::EndDrag)
        .Value("Submit", EventTriggerType::Submit)
        .Value("Cancel", EventTriggerType::Cancel)
        .End();
    // pressEventCamera goes through a getter alone, unlike the fields around it, so scripts can
    // read which camera the press came from but cannot replace it.
    r.Class<PointerEventData>("PointerEventData")
        .Field("position", &PointerEventData::position)
        .Field("delta", &PointerEventData::delta)
        .Field("pressPosition", &PointerEventData::pressPosition)
        .Field("dragging", &PointerEventData::dragging)
        .Property("pressEventCamera", [](const PointerEventData& d) { return d.pressEventCamera; })
        .Method("Use", &PointerEventData::Use)
        .End();
    // The names follow the signature, not the widget: any property that returns a UIEvent<> gives
    // scripts a ButtonClickedEvent. The bool and Vector2 versions pass the new value to the
    // listener, and the last one passes the event data by reference.
    RegisterUIEvent<UIEvent<>>(r, "ButtonClickedEvent");
    RegisterUIEvent<UIEvent<bool>>(r, "ToggleEvent");
    RegisterUIEvent<UIEvent<Vector2>>(r, "ScrollRectEvent");
    RegisterUIEvent<UIEvent<PointerEventData&>>(r, "TriggerEvent");

    // The base named here is Component, so the members of Transform are not inherited by this
    // class and IsA does not treat the two as related. A script reaches position or SetParent
    // through the transform property. ForceUpdateRectTransforms is the script name of ForceUpdate.
    r.Class<RectTransform, Component>("RectTransform")
        .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property("anchoredPosition3D", &RectTransform::anchoredPosition3D, &RectTransform::SetAnchoredPosition3D)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .Property("offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin)
        .Property("offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax)
        .Property("rect", &RectTransform::rect)
        .Method("ForceUpdateRectTransforms", &RectTransform::ForceUpdate)
        .End();
    r.Enum<RenderMode>("RenderMode")
        .Value("ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay)
        .Value("ScreenSpaceCamera", RenderMode::ScreenSpaceCamera)
        .Value("WorldSpace", RenderMode::WorldSpace)
        .End();
    r.Class<Canvas, Component>("Canvas")
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("renderMode", &Canvas::renderMode)
        .Property("worldCamera", &Canvas::worldCamera, &Canvas::SetWorldCamera)
        .StaticMethod("ForceUpdateCanvases", &Canvas::ForceUpdateCanvases)
        .End();
    // Holds what the visible widgets share: color and raycastTarget are registered once here and
    // reach Image, RawImage and the text widget through the base link.
    r.Class<Graphic, Component>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .End();
    r.Class<Image, Graphic>("Image")
        .Field("sprite", &Image::sprite)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .End();
    r.Class<RawImage, Graphic>("RawImage").Field("texture", &RawImage::texture).End();
    // The full name is needed because plain Text means the formatting template at the top of this
    // namespace. Assigning text goes through SetText and not to a data member, so whatever the
    // widget does on a change of text still happens.
    r.Class<Platform::Text, Graphic>("Text")
        .Property("text", [](const Platform::Text& t) { return t.text(); }, [](Platform::Text& t, const std::string& v) { t.SetText(v); })
        .Field("fontSize", &Platform::Text::fontSize)
        .End();
    // The getter returns the address of the event, not the event. By value, Stack would push a
    // copy, and a listener added to the copy would never hear a click on the button. The pointer
    // is borrowed and has no owner, so scripts should fetch onClick from a live button and not
    // store it beyond the button's life.
    r.Class<Button, Component>("Button")
        .Property("onClick", [](Button& b) { return &b.onClick(); })
        .Field("interactable", &Button::interactable)
        .End();
    // Like the button, it hands out its event by address so that listeners land on the widget's
    // own list. Assigning isOn calls SetIsOn; SetIsOnWithoutNotify is offered as a separate method
    // and not as a property.
    r.Class<Toggle, Behaviour>("Toggle")
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOn)
        .Property("onValueChanged", [](Toggle& t) { return &t.onValueChanged(); })
        .Field("interactable", &Toggle::interactable)
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify)
        .End();
    // Registered without members of its own, yet needed so that a trigger component has a script
    // class and carries the members of Component and Object.
    r.Class<EventTrigger, Component>("EventTrigger").End();
    // The getters and setters of content and viewport take different routes: reading calls
    // contentRect or viewRect, writing calls Set on the member. The setters take pointers, so
    // assigning nil hands Set a null. The normalized positions go through setter functions, and
    // onValueChanged is returned by address for the reason given at the button.
    r.Class<ScrollRect, Behaviour>("ScrollRect")
        .Property("content", [](const ScrollRect& s) { return s.contentRect(); },
                  [](ScrollRect& s, RectTransform* c) { s.content.Set(c); })
        .Property("viewport", [](const ScrollRect& s) { return s.viewRect(); },
                  [](ScrollRect& s, RectTransform* v) { s.viewport.Set(v); })
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Property("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition,
                  &ScrollRect::SetHorizontalNormalizedPosition)
        .Property("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition,
                  &ScrollRect::SetVerticalNormalizedPosition)
        .Property("onValueChanged", [](ScrollRect& s) { return &s.onValueChanged(); })
        .End();
}

}  // namespace

// Keep the scene step ahead of physics and UI: both register classes that name Component or
// Behaviour as a base. The math types come first, as later signatures use Vector3, Color, Rect and
// Ray throughout.
void RegisterEngineModule(Registrar& r) {
    RegisterMath(r);
    RegisterScene(r);
    RegisterPhysics(r);
    RegisterDevice(r);
    RegisterUi(r);
}

// Hands over a callback per class instead of registering its members now. When such a component is
// pushed as a base type, PushSceneObject finds its entry, sees no link to that base yet and runs
// the callback. A BoxCollider returned as a Collider goes this way: the first IsA fails, the
// registration runs, the second IsA succeeds and the script gets center and size.
void RegisterEngineLazyClasses(Registrar& r) {
    r.LazyClass<ParticleSystem>("ParticleSystem", [](Registrar& reg) {
        // The callback names Component as the base, and that link is what the check after lazy
        // registration looks for. Without it a particle system pushed as a Component would keep
        // the plain Component type and lack Play and Stop. The forms without arguments leave
        // withChildren to ParticleSystem.
        reg.Class<ParticleSystem, Component>("ParticleSystem")
            .Property("isPlaying", &ParticleSystem::isPlaying)
            .Property("isPaused", &ParticleSystem::isPaused)
            .Property("isStopped", &ParticleSystem::isStopped)
            .Property("isEmitting", &ParticleSystem::isEmitting)
            .Property("time", &ParticleSystem::time, &ParticleSystem::SetTime)
            .Property("duration", &ParticleSystem::duration)
            .Field("loop", &ParticleSystem::loop)
            .Field("playOnAwake", &ParticleSystem::playOnAwake)
            .Method("Play", [](ParticleSystem& p) { p.Play(); })
            .Method("Play", [](ParticleSystem& p, bool withChildren) { p.Play(withChildren); })
            .Method("Pause", [](ParticleSystem& p) { p.Pause(); })
            .Method("Stop", [](ParticleSystem& p) { p.Stop(); })
            .Method("Stop", [](ParticleSystem& p, bool withChildren) { p.Stop(withChildren); })
            .Method("Clear", [](ParticleSystem& p) { p.Clear(); })
            .Method("Simulate", [](ParticleSystem& p, float t) { p.Simulate(t); })
            .Method("Simulate", [](ParticleSystem& p, float t, bool withChildren, bool restart) {
                // Simulate takes either the time alone or all three arguments; no form with two is
                // registered, so a script that sets withChildren also has to say whether to
                // restart.
                p.Simulate(t, withChildren, restart);
            })
            .Method("IsAlive", [](ParticleSystem& p) { return p.IsAlive(); })
            .End();
    });
    // The lambda captures nothing, so it can run at any later time without depending on the
    // Registrar passed to this function; it uses the one it is given.
    r.LazyClass<BoxCollider>("BoxCollider", [](Registrar& reg) {
        reg.Class<BoxCollider, Collider>("BoxCollider")
            .Field("center", &BoxCollider::center)
            .Field("size", &BoxCollider::size)
            .End();
    });
    // Follows the same pattern as the box. The base class Collider is registered by the physics
    // step, so that step has to have run before the first collider triggers this callback.
    r.LazyClass<SphereCollider>("SphereCollider", [](Registrar& reg) {
        reg.Class<SphereCollider, Collider>("SphereCollider")
            .Field("center", &SphereCollider::center)
            .Field("radius", &SphereCollider::radius)
            .End();
    });
}

// Adds the logging table by itself, so that a caller can install it apart from the engine classes.
void RegisterBindingGlobals(Registrar& r) {
    // The text parameter follows the lenient string rule: Log(42) writes "42" and Log(nil) writes
    // an empty text, while a table or a boolean raises a script error. Scripts convert such values
    // with tostring first.
    r.StaticLib("LuaLog")
        .Function("Log", [](const std::string& text) { LuaLog::Info(text); })
        .Function("LogWarning", [](const std::string& text) { LuaLog::Warning(text); })
        .Function("LogError", [](const std::string& text) { LuaLog::Error(text); })
        .End();
}

}  // namespace Platform::Lua
