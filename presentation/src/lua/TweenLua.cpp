/*
 * Registers the tween components with their switchers, and the cached list with its data
 * providers, as two independent functions. RegisterTweenLua works in the module open at the call
 * and goes from enumerations to TweenBase to the concrete tweens, so what the tweens share is
 * listed once on the base. RegisterCacheListLua instead closes the caller's module and ends with
 * the CacheListControl module open. In both, lambdas spell out overloads or supply the owner with
 * which a stored object reference is resolved.
 */
#include "presentation/lua/PresentationLua.h"
#include "presentation/tween/TweenSwitches.h"
#include "presentation/tween/Tweens.h"
#include "presentation/ui/CacheListControl.h"
#include "presentation/ui/CacheListData.h"

namespace Client {

using Platform::GameObject;
using Platform::Vector3;


// The order follows inheritance: the tweens below name TweenBase or, for TweenAxisPosition,
// AxisCurveTween, and those come first. Opens no module of its own.
void RegisterTweenLua(Platform::Lua::Registrar& r) {
    using namespace Tween;
    r.Enum<Method>("Method")
        .Value("Linear", Method::Linear)
        .Value("EaseIn", Method::EaseIn)
        .Value("EaseOut", Method::EaseOut)
        .Value("EaseInOut", Method::EaseInOut)
        .Value("BounceIn", Method::BounceIn)
        .Value("BounceOut", Method::BounceOut)
        .End();
    r.Enum<Style>("Style").Value("Once", Style::Once).Value("Loop", Style::Loop).Value("PingPong", Style::PingPong).End();
    // One name serves twice in Lua: this enumeration, and the TriggerEvent methods of
    // TweenSwitcher and EventTransfer that take one of its values.
    r.Enum<Tween::TriggerEvent>("TriggerEvent")
        .Value("None", Tween::TriggerEvent::None)
        .Value("PointerClick", Tween::TriggerEvent::PointerClick)
        .Value("Start", Tween::TriggerEvent::Start)
        .Value("Enable", Tween::TriggerEvent::Enable)
        .Value("PointerDown", Tween::TriggerEvent::PointerDown)
        .Value("PointerUp", Tween::TriggerEvent::PointerUp)
        .Value("PointerEnter", Tween::TriggerEvent::PointerEnter)
        .Value("PointerExit", Tween::TriggerEvent::PointerExit)
        .Value("TextChange", Tween::TriggerEvent::TextChange)
        .Value("Disable", Tween::TriggerEvent::Disable)
        .Value("Destroy", Tween::TriggerEvent::Destroy)
        .End();

    // Timing, playback and finish callbacks are listed here, so the derived classes below list
    // just what they add. tweenFactor is written through SetTweenFactor, not into a field.
    r.Class<TweenBase, Platform::Behaviour>("TweenBase")
        .Field("method", &TweenBase::method)
        .Field("style", &TweenBase::style)
        .Field("ignoreTimeScale", &TweenBase::ignoreTimeScale)
        .Field("delay", &TweenBase::delay)
        .Field("duration", &TweenBase::duration)
        .Field("steeperCurves", &TweenBase::steeperCurves)
        .Field("tweenGroup", &TweenBase::tweenGroup)
        .Property("tweenFactor", &TweenBase::tweenFactor, &TweenBase::SetTweenFactor)
        .Method("Sample", &TweenBase::Sample)
        .Method("Play", [](TweenBase& t, bool forward) { t.Play(forward); })
        .Method("PlayForward", &TweenBase::PlayForward)
        .Method("PlayReverse", &TweenBase::PlayReverse)
        .Method("ResetToBeginning", &TweenBase::ResetToBeginning)
        .Method("SetStartToCurrentValue", &TweenBase::SetStartToCurrentValue)
        .Method("SetEndToCurrentValue", &TweenBase::SetEndToCurrentValue)
        .Method("AddOnFinished", &TweenBase::AddOnFinished)
        .Method("RemoveOnFinished", &TweenBase::RemoveOnFinished)
        .Method("SetOnFinished", &TweenBase::SetOnFinished)
        .End();

    // value and active are two names for one getter and setter, so writing either changes both.
    // target is a stored reference: reading resolves it with the component itself as owner,
    // writing needs no owner. Begin comes with three or four arguments; the short form leaves the
    // last one to the C++ side.
    r.Class<TweenActive, TweenBase>("TweenActive")
        .Field("from", &TweenActive::from)
        .Field("to", &TweenActive::to)
        .Field("worldSpace", &TweenActive::worldSpace)
        .Property("target", [](const TweenActive& t) { return t.target.Get(&t); }, [](TweenActive& t, GameObject* g) { t.target.Set(g); })
        .Property("value", &TweenActive::value, &TweenActive::SetValue)
        .Property("active", &TweenActive::value, &TweenActive::SetValue)
        .Method("SetCurrentValueToStart", &TweenActive::SetCurrentValueToStart)
        .Method("SetCurrentValueToEnd", &TweenActive::SetCurrentValueToEnd)
        .StaticMethod("Begin", [](GameObject* go, float d, bool a) { return TweenActive::Begin(go, d, a); })
        .StaticMethod("Begin", [](GameObject* go, float d, bool a, bool w) { return TweenActive::Begin(go, d, a, w); })
        .End();
    // Built like TweenActive but without from, to and the two SetCurrentValue methods, so scripts
    // have no range to set here.
    r.Class<TweenDestroy, TweenBase>("TweenDestroy")
        .Field("worldSpace", &TweenDestroy::worldSpace)
        .Property("target", [](const TweenDestroy& t) { return t.target.Get(&t); }, [](TweenDestroy& t, GameObject* g) { t.target.Set(g); })
        .Property("value", &TweenDestroy::value, &TweenDestroy::SetValue)
        .Property("active", &TweenDestroy::value, &TweenDestroy::SetValue)
        .StaticMethod("Begin", [](GameObject* go, float d, bool a) { return TweenDestroy::Begin(go, d, a); })
        .StaticMethod("Begin", [](GameObject* go, float d, bool a, bool w) { return TweenDestroy::Begin(go, d, a, w); })
        .End();
    // fillAmount is a second name for value. Begin has one form with four arguments, the last
    // being the delay, so a script that wants none passes 0.
    r.Class<TweenFillAmount, TweenBase>("TweenFillAmount")
        .Field("from", &TweenFillAmount::from)
        .Field("to", &TweenFillAmount::to)
        .Property("value", &TweenFillAmount::value, &TweenFillAmount::SetValue)
        .Property("fillAmount", &TweenFillAmount::value, &TweenFillAmount::SetValue)
        .Method("SetCurrentValueToStart", &TweenFillAmount::SetCurrentValueToStart)
        .Method("SetCurrentValueToEnd", &TweenFillAmount::SetCurrentValueToEnd)
        .StaticMethod("Begin", [](GameObject* go, float d, float f, float delay) { return TweenFillAmount::Begin(go, d, f, delay); })
        .End();
    // The third argument of Begin is an integer here, where TweenFillAmount takes a float.
    r.Class<TweenNumberText, TweenBase>("TweenNumberText")
        .Field("from", &TweenNumberText::from)
        .Field("to", &TweenNumberText::to)
        .Property("value", &TweenNumberText::value, &TweenNumberText::SetValue)
        .Method("SetCurrentValueToStart", &TweenNumberText::SetCurrentValueToStart)
        .Method("SetCurrentValueToEnd", &TweenNumberText::SetCurrentValueToEnd)
        .StaticMethod("Begin", [](GameObject* go, float d, int n, float delay) { return TweenNumberText::Begin(go, d, n, delay); })
        .End();
    // No Begin is registered for this class, so scripts set from, to and the shared TweenBase
    // fields on an existing component, then play it.
    r.Class<TweenPosition, TweenBase>("TweenPosition")
        .Field("from", &TweenPosition::from)
        .Field("to", &TweenPosition::to)
        .Field("worldSpace", &TweenPosition::worldSpace)
        .Property("value", &TweenPosition::value, &TweenPosition::SetValue)
        .End();
    // Unlike TweenPosition, this class also offers position as a second name for value, the two
    // SetCurrentValue methods and Begin, with or without the closing boolean.
    r.Class<TweenCurrentPosition, TweenBase>("TweenCurrentPosition")
        .Field("from", &TweenCurrentPosition::from)
        .Field("to", &TweenCurrentPosition::to)
        .Field("worldSpace", &TweenCurrentPosition::worldSpace)
        .Property("value", &TweenCurrentPosition::value, &TweenCurrentPosition::SetValue)
        .Property("position", &TweenCurrentPosition::value, &TweenCurrentPosition::SetValue)
        .Method("SetCurrentValueToStart", &TweenCurrentPosition::SetCurrentValueToStart)
        .Method("SetCurrentValueToEnd", &TweenCurrentPosition::SetCurrentValueToEnd)
        .StaticMethod("Begin", [](GameObject* go, float d, const Vector3& p) { return TweenCurrentPosition::Begin(go, d, p); })
        .StaticMethod("Begin", [](GameObject* go, float d, const Vector3& p, bool w) {
            return TweenCurrentPosition::Begin(go, d, p, w);
        })
        .End();
    // Adds nothing for scripts itself. It is registered as the link between TweenAxisPosition and
    // TweenBase, through which that class gets the shared fields and methods.
    r.Class<AxisCurveTween, TweenBase>("AxisCurveTween").End();
    r.Class<TweenAxisPosition, AxisCurveTween>("TweenAxisPosition")
        .Field("from", &TweenAxisPosition::from)
        .Field("to", &TweenAxisPosition::to)
        .Field("worldSpace", &TweenAxisPosition::worldSpace)
        .Property("value", &TweenAxisPosition::value, &TweenAxisPosition::SetValue)
        .Method("SetCurrentValueToStart", &TweenAxisPosition::SetCurrentValueToStart)
        .Method("SetCurrentValueToEnd", &TweenAxisPosition::SetCurrentValueToEnd)
        .StaticMethod("Begin", [](GameObject* go, float d, const Vector3& p) { return TweenAxisPosition::Begin(go, d, p); })
        .StaticMethod("Begin", [](GameObject* go, float d, const Vector3& p, bool w) {
            return TweenAxisPosition::Begin(go, d, p, w);
        })
        .End();

    // Root is resolved against the switcher itself, as the tweens do with target. TriggerEvent
    // without an argument and with an event are separate calls, so each has its own lambda.
    r.Class<TweenSwitcher, Platform::Behaviour>("TweenSwitcher")
        .Property("Root", [](const TweenSwitcher& s) { return s.Root.Get(&s); }, [](TweenSwitcher& s, GameObject* g) { s.Root.Set(g); })
        .Field("Trigger", &TweenSwitcher::Trigger)
        .Field("IsTrigger", &TweenSwitcher::IsTrigger)
        .Field("IsForward", &TweenSwitcher::IsForward)
        .Field("OnPlayForwardFinished", &TweenSwitcher::OnPlayForwardFinished)
        .Field("OnPlayReverseFinished", &TweenSwitcher::OnPlayReverseFinished)
        .Method("Play", &TweenSwitcher::Play)
        .Method("Stop", &TweenSwitcher::Stop)
        .Method("TriggerEvent", [](TweenSwitcher& s) { s.TriggerEvent(); })
        .Method("TriggerEvent", [](TweenSwitcher& s, Tween::TriggerEvent t) { s.TriggerEvent(t); })
        .End();
    r.Class<GroupSwitcher, TweenSwitcher>("GroupSwitcher").Field("GroupID", &GroupSwitcher::GroupID).End();
    // Derives from Component and not from TweenSwitcher, so its Trigger and TriggerEvent are
    // registered afresh.
    r.Class<EventTransfer, Platform::Component>("EventTransfer")
        .Field("Trigger", &EventTransfer::Trigger)
        .Method("TriggerEvent", [](EventTransfer& e) { e.TriggerEvent(); })
        .Method("TriggerEvent", [](EventTransfer& e, Tween::TriggerEvent t) { e.TriggerEvent(t); })
        .End();
    // Both properties are stored references, resolved with this component as owner: After to a
    // tween, Trigger to a TweenSwitcher. Trigger is therefore an object here, whereas
    // TweenSwitcher and EventTransfer bind a plain field under that name.
    r.Class<TweenFinishTrigger, Platform::Behaviour>("TweenFinishTrigger")
        .Property("After", [](const TweenFinishTrigger& t) { return t.After.Get(&t); },
                  [](TweenFinishTrigger& t, TweenBase* a) { t.After.Set(a); })
        .Property("Trigger", [](const TweenFinishTrigger& t) { return t.Trigger.Get(&t); },
                  [](TweenFinishTrigger& t, TweenSwitcher* s) { t.Trigger.Set(s); })
        .Method("OnFinish", &TweenFinishTrigger::OnFinish)
        .End();
    r.Class<TextEx, Platform::Text>("TextEx").End();
}

// Must be called with a module open, since the first step closes it. The CacheListControl module
// is left open on return, so the depth matches that at entry.
void RegisterCacheListLua(Platform::Lua::Registrar& r) {
    using C = CacheListControl;
    // The list sits at global scope and its nested type in the table of the same name.
    r.EndModule();
    // The script name template is a C++ keyword, hence the member cellTemplate. Init takes two to
    // four arguments and Resize one or two, each count with its own lambda. Callbacks arrive by
    // value and are moved on, which avoids a second copy.
    r.Class<C, Platform::ScrollRect>("CacheListControl")
        .Property("template", [](const C& c) { return c.cellTemplate.Get(&c); },
                  [](C& c, Platform::RectTransform* t) { c.cellTemplate.Set(t); })
        .Field("size", &C::size)
        .Field("cellPerLine", &C::cellPerLine)
        .Property("CellWidth", &C::CellWidth, &C::SetCellWidth)
        .Property("CellHeight", &C::CellHeight, &C::SetCellHeight)
        .Property("Items", &C::Items)
        .Property("ParamDatas", &C::ParamDatas)
        .Method("Init", [](C& c, int count, C::RefreshCallback cb) { c.Init(count, std::move(cb)); })
        .Method("Init", [](C& c, int count, C::RefreshCallback cb, Platform::RectTransform* tem) { c.Init(count, std::move(cb), tem); })
        .Method("Init", [](C& c, int count, C::RefreshCallback cb, Platform::RectTransform* tem, int cacheNum) {
            c.Init(count, std::move(cb), tem, cacheNum);
        })
        .Method("Resize", [](C& c, int num) { c.Resize(num); })
        .Method("Resize", [](C& c, int num, C::RefreshCallback cb) { c.Resize(num, std::move(cb)); })
        .Method("Clear", &C::Clear)
        .Method("Refresh", &C::Refresh)
        .Method("Focus", &C::Focus)
        .Method("MoveToHead", &C::MoveToHead)
        .Method("MoveToTail", &C::MoveToTail)
        .Method("SyncFiniteDataIndex", &C::SyncFiniteDataIndex)
        .Method("Update", &C::Update)
        .End();
    using Platform::Lua::LuaRef;
    // The two provider classes below name this as their base, so scripts read either one through
    // ProvideData and ProvideDataNum. No constructor is registered: scripts create the concrete
    // ones.
    r.Class<ICacheListDataProvider>("ICacheListDataProvider")
        .Method("ProvideData", &ICacheListDataProvider::ProvideData)
        .Method("ProvideDataNum", &ICacheListDataProvider::ProvideDataNum)
        .End();
    // Built from a Lua table, where the next class takes an integer and a function.
    r.Class<CacheListArrayDataProvider, ICacheListDataProvider>("CacheListArrayDataProvider")
        .Constructor<Platform::Lua::LuaTable>()
        .End();
    r.Class<CacheListReflactionDataProvider, ICacheListDataProvider>("CacheListReflactionDataProvider")
        .Constructor<int, CacheListReflactionDataProvider::Func>()
        .End();
    r.Class<ICacheListDataAdapter>("ICacheListDataAdapter").Method("Bind", &ICacheListDataAdapter::Bind).End();
    // The element's first base is the component, so it names Bind itself.
    r.Class<CacheListElement, Platform::Behaviour>("CacheListElement")
        .Method("Bind", [](CacheListElement& e, const LuaRef& data) { e.Bind(data); })
        .End();
    // Opened after the class of the same name and left open, so ParamData becomes
    // CacheListControl.ParamData.
    r.BeginModule("CacheListControl");
    // Index and Display are fields, while Trans is given as the raw pointer out of its holder and
    // has no setter, so scripts cannot swap it.
    r.Class<C::ParamData>("ParamData")
        .Field("Index", &C::ParamData::Index)
        .Field("Display", &C::ParamData::Display)
        .Property("Trans", [](const C::ParamData& p) { return p.Trans.get(); })
        .End();
}

}  // namespace Client
