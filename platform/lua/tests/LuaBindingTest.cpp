/*
 * Checks the C++ to Lua binding through whole scripts: types are registered with a Registrar, a
 * chunk runs in a LuaState, and the results come back as globals or return values. The fixture
 * gives its tests a fresh state with the same registered types and collects log lines in vectors,
 * while the scene, statics and callbacks suites build their own state. Registration goes in nested
 * scopes and is closed with Finish before scripts use the new names. Several tests close the state
 * or drop the last owner midway, to pin down what the handles, delegates and userdata left behind
 * do then.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/lua/LuaLog.h"
#include "platform/lua/LuaState.h"

using namespace Platform::Lua;

namespace {

int g_baseDestroyed = 0;

class Base {
public:
    virtual ~Base() { ++g_baseDestroyed; }
    std::string Hello() const { return "hello from " + name; }
    std::string name = "base";
};

class Foo : public Base {
public:
    Foo() = default;
    explicit Foo(int v) : value_(v) {}
    // Stores the sum as well as returning it, so later calls on the same object see it: an object
    // made with 5 holds 7 after Add(2).
    int Add(int a) { return value_ += a; }
    std::string Add(const std::string& s) { return std::to_string(value_) + s; }
    // Reads value_ but leaves it unchanged, unlike the int overload.
    double Add(double a, double b) const { return a + b + value_; }
    int GetValue() const { return value_; }
    void SetValue(int v) { value_ = v; }
    void Throw(const std::string& why) { throw Platform::ArgumentException(why); }
    std::string Describe() const { return "Foo(" + std::to_string(value_) + ")"; }
    std::int64_t Echo64(std::int64_t v) const { return v; }
    std::uint64_t EchoU64(std::uint64_t v) const { return v; }
    std::size_t Len(const ByteString& b) const { return b.bytes.size(); }
    // The explicit length 3 keeps the NUL and the b; built from the literal alone, the string
    // would end after the a.
    ByteString Bytes() const { return ByteString{std::string("a\0b", 3)}; }
    float count = 1.5f;

private:
    int value_ = 0;
};

// Bound only by the callback given to LazyClass, so lazyRuns tells when and how often that
// registration took place.
struct Lazy {
    int Twice(int x) const { return 2 * x; }
};

enum class Camp { Red = 1, Blue = 2 };

// A destructor that counts, to see that locals unwound before the error crossed into Lua.
struct Sentinel {
    // Counts the instances alive now. Zero after a failed call means that the destructors ran, and
    // that no jump passed over the C++ frame.
    static int alive;
    Sentinel() { ++alive; }
    ~Sentinel() { --alive; }
};
int Sentinel::alive = 0;

class BindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        LuaLog::ResetForTests();
        LuaLog::info = [this](const std::string& s) { infos.push_back(s); };
        LuaLog::warning = [this](const std::string& s) { warnings.push_back(s); };
        LuaLog::error = [this](const std::string& s) { errors.push_back(s); };
        state = std::make_unique<LuaState>();
        Registrar r(state->L());
        // Hello and name are bound here alone; Foo, which names Base as its base class, reaches
        // them by inheritance.
        r.Class<Base>("Base").Method("Hello", &Base::Hello).Field("name", &Base::name).End();
        r.BeginModule("Client");
        // Repeated Constructor and Method calls under one name add overloads. The casts are needed
        // because &Foo::Add alone is ambiguous. Value goes through the getter and setter, while
        // count is bound to the member itself.
        r.Class<Foo, Base>("Foo")
            .Constructor<>()
            .Constructor<int>()
            .Method("Add", static_cast<int (Foo::*)(int)>(&Foo::Add))
            .Method("Add", static_cast<std::string (Foo::*)(const std::string&)>(&Foo::Add))
            .Method("Add", static_cast<double (Foo::*)(double, double) const>(&Foo::Add))
            .Method("Throw", &Foo::Throw)
            .Method("ThrowWithLocals", [](Foo&, int) {
                // Both locals own something their destructors must give back. Were the error
                // raised by a jump out of this frame, alive would stay at 1 and the vector's
                // memory would be lost.
                Sentinel s;
                std::vector<int> big(1000, 7);
                throw Platform::InvalidOperationException("locals are gone");
            })
            .Method("Echo64", &Foo::Echo64)
            .Method("EchoU64", &Foo::EchoU64)
            .Method("Len", &Foo::Len)
            .Method("Bytes", &Foo::Bytes)
            .Property("Value", &Foo::GetValue, &Foo::SetValue)
            .Field("count", &Foo::count)
            .Constant("Max", 10)
            .StaticMethod("Sum", [](int a, int b) { return a + b; })
            .ToString(&Foo::Describe)
            .End();
        r.Enum<Camp>("Camp").Value("Red", Camp::Red).Value("Blue", Camp::Blue).End();
        r.StaticLib("Tools").Function("Twice", [](int x) { return x * 2; }).End();
        // The callback is kept for later and does not run here. It gets its own Registrar and
        // names the class without a module, yet scripts find it as Client.Lazy.
        r.LazyClass<Lazy>("Lazy", [this](Registrar& lr) {
            ++lazyRuns;
            lr.Class<Lazy>("Lazy").Constructor<>().Method("Twice", &Lazy::Twice).End();
        });
        r.EndModule();
        // EndModule has to come first, since Finish throws while a module is still open.
        r.Finish();
    }
    // The hooks capture this fixture but belong to LuaLog, so they must not outlast it. Members
    // are destroyed in reverse order, the vectors before state, so a line logged while the state
    // goes down would otherwise reach a dead vector.
    void TearDown() override { LuaLog::ResetForTests(); }

    std::unique_ptr<LuaState> state;
    std::vector<std::string> infos, warnings, errors;
    int lazyRuns = 0;
};

// The chunk uses one object throughout, so its order matters: each step reads what the earlier
// ones left in value_, and the assignment of 40 is what tostring shows at the end.
TEST_F(BindingTest, ClassWithBaseSeenFromScript) {
    state->DoString(R"(
        local f = Client.Foo.New(5)
        r_hello = f:Hello()              -- inherited
        r_int = f:Add(2)                 -- int overload
        r_text = f:Add("x")              -- string overload
        r_two = f:Add(1.5, 2)            -- two-argument overload
        f.Value = 40                     -- property assignment
        r_value = f.Value
        f.name = "renamed"               -- inherited field
        r_name = f.name
        r_str = tostring(f)
        r_max = Client.Foo.Max
        r_sum = Client.Foo.Sum(2, 3)
        r_camp = Client.Camp.Blue
        r_twice = Client.Tools.Twice(21)
        f.count = 2.25
        r_count = f.count
        r_type = Binding.TypeOf(f)
    )");
    EXPECT_EQ(state->Get<std::string>("r_hello"), "hello from base");
    EXPECT_EQ(state->Get<int>("r_int"), 7);
    EXPECT_EQ(state->Get<std::string>("r_text"), "7x");
    // 1.5 + 2 + 7, where 7 is the value the int overload left behind.
    EXPECT_DOUBLE_EQ(state->Get<double>("r_two"), 10.5);
    EXPECT_EQ(state->Get<int>("r_value"), 40);
    EXPECT_EQ(state->Get<std::string>("r_name"), "renamed");
    EXPECT_EQ(state->Get<std::string>("r_str"), "Foo(40)");
    EXPECT_EQ(state->Get<int>("r_max"), 10);
    EXPECT_EQ(state->Get<int>("r_sum"), 5);
    EXPECT_EQ(state->Get<int>("r_camp"), 2);
    EXPECT_EQ(state->Get<int>("r_twice"), 42);
    EXPECT_FLOAT_EQ(state->Get<float>("r_count"), 2.25f);
    EXPECT_EQ(state->Get<std::string>("r_type"), "Client.Foo");
}

TEST_F(BindingTest, ScriptErrorsOfBadCalls) {
    struct Case {
        const char* chunk;
        const char* expected;
    };
    // The expected texts are parts of the messages, and types appear in them with their module. In
    // the last case an instance method is not found through the class table, so Lua itself reports
    // the call of nil and no overload is tried.
    const Case cases[] = {
        {"Client.Foo.New(1):Add({})", "no overload of Client.Foo.Add takes the arguments (Client.Foo, table)"},
        {"Client.Foo.New(1):Add(1, 2, 3)", "no overload of Client.Foo.Add"},
        {"local f = Client.Foo.New(1); f.Missing = 3", "Missing of Client.Foo does not exist"},
        {"return Client.Foo.New(1).Nothing", "field or property Nothing does not exist in Client.Foo"},
        {"Client.Foo.Add(3, 1)", "attempt to call a nil value"},
    };
    for (const auto& c : cases) {
        try {
            state->DoString(c.chunk);
            // ADD_FAILURE does not leave the function, so the remaining chunks still run.
            ADD_FAILURE() << c.chunk << " did not fail";
        } catch (const LuaException& e) {
            EXPECT_NE(e.LuaMessage().find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST_F(BindingTest, CppExceptionIsCaughtByPcallAfterLocalsUnwound) {
    state->DoString(R"(
        local f = Client.Foo.New(1)
        ok1, msg1 = pcall(f.Throw, f, "bad input")
        ok2, msg2 = pcall(function() f:ThrowWithLocals(3) end)
    )");
    EXPECT_FALSE(state->Get<bool>("ok1"));
    // Here pcall calls the bound function directly and the message is exactly the exception's
    // text. The second call goes through a Lua function and is only searched for its text.
    EXPECT_EQ(state->Get<std::string>("msg1"), "bad input");
    EXPECT_FALSE(state->Get<bool>("ok2"));
    EXPECT_NE(state->Get<std::string>("msg2").find("locals are gone"), std::string::npos);
    EXPECT_EQ(Sentinel::alive, 0);
}

// Exceptions that are no std::exception: the script still gets a clear error, and a C++ body
// of a protected run sees its own exception again.
TEST_F(BindingTest, NonStandardExceptionsAreCaughtToo) {
    {
        Registrar r(state->L());
        r.Function("ThrowInt", []() {
            Sentinel s;
            throw 42;
        });
        r.Finish();
    }
    // The select call after the failed pcall shows that the state still passes arguments properly:
    // it must count 2.
    state->DoString("ok, msg = pcall(ThrowInt); after = select('#', 1, 2)");
    EXPECT_FALSE(state->Get<bool>("ok"));
    EXPECT_EQ(state->Get<std::string>("msg"), "unknown C++ exception");
    EXPECT_EQ(state->Get<int>("after"), 2);
    EXPECT_EQ(Sentinel::alive, 0);
    // The height is compared because a function or error value left behind by the failed run would
    // shift the top-relative indexes of whoever uses the stack next.
    int top = lua_gettop(state->L());
    EXPECT_THROW(ProtectedRun(state->L(), [](lua_State*) { throw 7; }), int);
    EXPECT_EQ(lua_gettop(state->L()), top);
    EXPECT_EQ(state->DoString<int>("return 1 + 1"), 2);
}

TEST_F(BindingTest, ScriptErrorRaisesLuaExceptionWithTraceback) {
    state->DoString("function Fails(x) local y = nil; return y.field + x end");
    try {
        state->Call("Fails", 1);
        FAIL() << "no exception";
    } catch (const LuaException& e) {
        // The text of what() holds both the message and the traceback, while Traceback() is asked
        // separately for the name of the failing global function.
        std::string text = e.what();
        EXPECT_NE(text.find("attempt to index a nil value"), std::string::npos) << text;
        EXPECT_NE(text.find("stack traceback"), std::string::npos) << text;
        EXPECT_NE(e.Traceback().find("Fails"), std::string::npos) << e.Traceback();
    }
}

TEST_F(BindingTest, HandlesBehaveAsNoneAfterClose) {
    state->DoString("T = { x = 3 }; function F() return 9 end");
    LuaTable t = state->GetTable("T");
    LuaFunction f = state->GetFunction("F");
    ASSERT_FALSE(t.IsNone());
    EXPECT_EQ(t.Get<int>("x"), 3);
    EXPECT_EQ(f.Invoke<int>(), 9);
    // The number is shared by a state and its handles and differs for the next state, which is how
    // a handle from the closed one can stay none while another state is open.
    std::uint64_t gen = state->Generation();
    EXPECT_EQ(t.Generation(), gen);
    // The handles remain usable C++ objects after this: comparisons and lookups answer none, while
    // a call throws.
    state->Close();
    EXPECT_TRUE(t.IsNone());
    EXPECT_TRUE(f == nullptr);
    EXPECT_TRUE(t.GetLuaFunction("x").IsNone());
    EXPECT_THROW(f.Invoke<int>(), Platform::InvalidOperationException);
    // A new state does not revive old handles.
    LuaState other;
    EXPECT_NE(other.Generation(), gen);
    EXPECT_TRUE(t.IsNone());
}

TEST_F(BindingTest, DottedPathsAndMissesAreNone) {
    state->DoString("A = { B = { C = function() return 'deep' end, T = {} } }");
    EXPECT_EQ(state->Call<std::string>("A.B.C"), "deep");
    EXPECT_FALSE(state->GetTable("A.B.T").IsNone());
    EXPECT_TRUE(state->GetFunction("A.B.Missing").IsNone());
    EXPECT_TRUE(state->GetTable("A.Nope.T").IsNone());
    // One warning for each of the two misses, whether the last name is absent or, as with Nope,
    // one in the middle; the lookups that succeed add none. ASSERT is used because the next line
    // indexes the vector.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("A.B.Missing"), std::string::npos);
    // Set follows a dotted path as well and puts v into the existing table B.
    state->Set("A.B.v", 12);
    EXPECT_EQ(state->Get<int>("A.B.v"), 12);
}

TEST_F(BindingTest, SixtyFourBitIntegersRoundTripExactly) {
    state->Set("big", std::int64_t{9007199254740993});  // 2^53 + 1: lost in a double
    // Larger than 2^63 - 1, the greatest value of a Lua integer, yet it must come back unchanged.
    state->Set("ubig", std::uint64_t{18446744073709551615u});
    state->DoString(R"(
        local f = Client.Foo.New()
        back = f:Echo64(big)
        uback = f:EchoU64(ubig)
        minv = f:Echo64(math.mininteger)
    )");
    EXPECT_EQ(state->Get<std::int64_t>("back"), 9007199254740993);
    EXPECT_EQ(state->Get<std::uint64_t>("uback"), 18446744073709551615u);
    EXPECT_EQ(state->Get<std::int64_t>("minv"), INT64_MIN);
    // 1.5 has no integer form, so the call is refused and not rounded to 1 or 2.
    EXPECT_THROW(state->DoString("Client.Foo.New():Echo64(1.5)"), LuaException);
}

TEST_F(BindingTest, ByteStringsKeepEmbeddedNuls) {
    // C++ turns each double backslash into one, and Lua then reads \0 as a NUL: x, NUL, y, NUL, z
    // are 5 bytes. A length taken up to the first NUL would be 1.
    state->DoString("local f = Client.Foo.New(); n = f:Len('x\\0y\\0z'); b = f:Bytes()");
    EXPECT_EQ(state->Get<int>("n"), 5);
    EXPECT_EQ(state->Get<ByteString>("b").bytes, std::string("a\0b", 3));
}

// SetUp alone must not run the callback. The first mention of Client.Lazy does, and the second
// finds the class in place, so the count stays at 1.
TEST_F(BindingTest, LazyClassRegistersOnFirstUse) {
    EXPECT_EQ(lazyRuns, 0);
    EXPECT_EQ(state->DoString<int>("return Client.Lazy.New():Twice(4)"), 8);
    EXPECT_EQ(state->DoString<int>("return Client.Lazy.New():Twice(5)"), 10);
    EXPECT_EQ(lazyRuns, 1);
}

TEST_F(BindingTest, LazyClassRegistersWhenCppPushesOne) {
    Lazy lazy;
    // Pushing the object already needs its class, so Set runs the callback although no script has
    // named Client.Lazy yet.
    state->Set("l", &lazy);
    EXPECT_EQ(lazyRuns, 1);
    EXPECT_EQ(state->DoString<int>("return l:Twice(6)"), 12);
}

TEST_F(BindingTest, OneUserdataPerObjectAndReleaseAfterFullGc) {
    state->SetLogGC(true);
    auto foo = std::make_shared<Foo>(3);
    std::weak_ptr<Foo> watch = foo;
    state->Set("a", foo);
    state->Set("b", foo);
    // rawequal passes over any __eq metamethod, so this holds only if both globals carry the very
    // same userdata.
    EXPECT_TRUE(state->DoString<bool>("return rawequal(a, b)"));
    foo.reset();
    EXPECT_FALSE(watch.expired());  // scripts still hold it
    state->DoString("a = nil; b = nil");
    // Setting the globals to nil only makes the userdata unreachable. The shared_ptr it holds is
    // let go when a full collection finalizes it.
    state->CollectGarbage();
    EXPECT_TRUE(watch.expired());
    // Two globals but one userdata, hence a single line.
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0], "[Lua] release object Client.Foo");
}

TEST_F(BindingTest, NoReleaseLogWhenSwitchIsOff) {
    state->Set("a", std::make_shared<Foo>(1));
    state->DoString("a = nil");
    state->CollectGarbage();
    // SetLogGC was not called here, so the object is released without a line.
    EXPECT_TRUE(infos.empty());
}

TEST_F(BindingTest, DestroyedObjectThroughCheckedHandleReadsAsNull) {
    auto foo = std::make_shared<Foo>(3);
    // The userdata made from a weak_ptr does not own the object, so the reset of foo below
    // destroys it while w is still set.
    state->Set("w", std::weak_ptr<Foo>(foo));
    EXPECT_FALSE(state->DoString<bool>("return Binding.IsNull(w)"));
    EXPECT_EQ(state->DoString<int>("return w.Value"), 3);
    foo.reset();
    EXPECT_TRUE(state->DoString<bool>("return Binding.IsNull(w)"));
    try {
        // IsNull can be asked about a destroyed object, but calling a method on it is a script
        // error.
        state->DoString("return w:Add(1)");
        FAIL();
    } catch (const LuaException& e) {
        EXPECT_NE(e.LuaMessage().find("destroyed"), std::string::npos) << e.what();
    }
}

TEST_F(BindingTest, DelegateFromFunctionAndSelf) {
    using Action = Platform::Delegate<void(Foo*)>;
    {
        Registrar r(state->L());
        r.BeginModule("System");
        r.DelegateType<void(Foo*)>("Action_Client_Foo");
        r.EndModule();
        r.Finish();
    }
    // The optional second argument is a self that goes in front of the event's own arguments, so
    // OnFoo receives Listener and then foo. d1 and d2 agree in function and self and are equal; d3
    // has no self and differs.
    state->DoString(R"(
        Listener = { seen = nil }
        function Listener.OnFoo(self, foo) self.seen = foo.Value; self.isSelf = (self == Listener) end
        d1 = System.Action_Client_Foo(Listener.OnFoo, Listener)
        d2 = System.Action_Client_Foo(Listener.OnFoo, Listener)
        d3 = System.Action_Client_Foo(Listener.OnFoo)
        same = (d1 == d2)
        different = (d1 == d3)
    )");
    EXPECT_TRUE(state->Get<bool>("same"));
    EXPECT_FALSE(state->Get<bool>("different"));
    Action a = state->Get<Action>("d1");
    Action b = state->Get<Action>("d2");
    EXPECT_TRUE(a == b);
    Foo foo(17);
    a(&foo);
    EXPECT_EQ(state->Get<int>("Listener.seen"), 17);
    EXPECT_TRUE(state->Get<bool>("Listener.isSelf"));
    // Unregistering with a newly made delegate of the same function removes the listener.
    Platform::Event<Foo*> ev;
    ev += a;
    ev -= state->Get<Action>("d2");
    EXPECT_TRUE(ev.Empty());
    // A plain function passed where a delegate is expected.
    Action plain = state->DoString<Action>("return function(f) Listener.seen = -f.Value end");
    plain(&foo);
    EXPECT_EQ(state->Get<int>("Listener.seen"), -17);
    // A script error inside the delegate reaches the caller; after close it throws, never crashes.
    Action bad = state->DoString<Action>("return function(f) error2() end");
    // No global error2 is defined, so the listener fails by calling nil.
    EXPECT_THROW(bad(&foo), LuaException);
    // Self values without an address (numbers, booleans) keep apart from each other and from none.
    state->DoString(R"(
        seenSelf = {}
        local function f(s, foo) seenSelf[#seenSelf + 1] = tostring(s) end
        s5 = System.Action_Client_Foo(f, 5)
        sNone = System.Action_Client_Foo(f)
        s7 = System.Action_Client_Foo(f, 7)
        sHalf = System.Action_Client_Foo(f, 0.5)
        sFalse = System.Action_Client_Foo(f, false)
        sameNumber = (s5 == System.Action_Client_Foo(f, 5))
        apart = (s5 == s7) or (s5 == sNone) or (sFalse == sNone)
    )");
    // Each call appends its first argument. With a self that is the self; sNone has none, so foo
    // itself arrives there and prints as Foo(17).
    for (const char* d : {"s5", "sNone", "s7", "sHalf", "sFalse"}) state->Get<Action>(d)(&foo);
    EXPECT_EQ(state->DoString<std::string>("return table.concat(seenSelf, ' ')"), "5 Foo(17) 7 0.5 false");
    EXPECT_TRUE(state->Get<bool>("sameNumber"));
    EXPECT_FALSE(state->Get<bool>("apart"));
    {
        // A nil self given from C++ is no self.
        lua_State* L = state->L();
        state->DoString("fSelf = function(s, foo) nilSelf = tostring(s) end");
        lua_getglobal(L, "fSelf");
        lua_pushnil(L);
        // -2 is the function and -1 the nil self. Both are popped afterwards, so Make has to leave
        // the stack at the height it found.
        Action viaNil = DelegateMaker<void(Foo*)>::Make(L, -2, -1);
        lua_pop(L, 2);
        viaNil(&foo);
        EXPECT_EQ(state->Get<std::string>("nilSelf"), "Foo(17)");
        EXPECT_TRUE(viaNil == state->DoString<Action>("return System.Action_Client_Foo(fSelf)"));
    }
    // Close comes last because the delegates above need a living state; the one kept in C++ then
    // throws when called.
    state->Close();
    EXPECT_THROW(a(&foo), Platform::InvalidOperationException);
}

TEST_F(BindingTest, RegistrationNestingIsStrict) {
    Registrar r(state->L());
    EXPECT_THROW(r.EndModule(), Platform::InvalidOperationException);
    r.BeginModule("X");
    // The refused calls must not change the nesting. X is still open after this one, and L2,
    // opened next, blocks EndModule until EndClass; only then do the closing calls match and
    // Finish succeeds.
    EXPECT_THROW(r.Finish(), Platform::InvalidOperationException);
    r.Class<Lazy>("L2");
    EXPECT_THROW(r.EndModule(), Platform::InvalidOperationException);
    r.EndClass();
    r.EndModule();
    EXPECT_NO_THROW(r.Finish());
}

// Dots become underscores and the arguments follow the generic name in order, which gives a plain
// Lua identifier that scripts can write without brackets.
TEST(GenericNames, FollowTheNamingRule) {
    EXPECT_EQ(GenericName("Singleton", {"Client.GameSetting"}), "Singleton_Client_GameSetting");
    EXPECT_EQ(GenericName("FiniteStateMachine", {"Client.Character.Character"}),
              "FiniteStateMachine_Client_Character_Character");
    EXPECT_EQ(GenericName("Action", {"Client.Character.Character", "System.Boolean"}),
              "Action_Client_Character_Character_System_Boolean");
}

}  // namespace

#include "platform/scene/GameObject.h"

namespace {

TEST(BindingScene, DestroyedSceneObjectReadsAsNullInScripts) {
    LuaState state;
    {
        Registrar r(state.L());
        r.Class<Platform::GameObject>("GameObject")
            .Property("name", [](Platform::GameObject& g) { return g.name(); })
            .End();
        r.Finish();
    }
    Platform::GameObject* go = Platform::GameObject::Create("Hero");
    state.Set("go", go);
    // The handle and the raw pointer lead to the same object and so to one userdata, as rawequal
    // confirms below.
    state.Set("h", Platform::Handle<Platform::GameObject>(go));
    EXPECT_EQ(state.DoString<std::string>("return go.name"), "Hero");
    EXPECT_TRUE(state.DoString<bool>("return rawequal(go, h)"));
    // The object is gone at once, while go and h still hold their userdata. Scripts must see null
    // there, and Get must return nullptr and no stale address.
    Platform::Object::DestroyImmediate(go);
    EXPECT_TRUE(state.DoString<bool>("return Binding.IsNull(go) and Binding.IsNull(h)"));
    EXPECT_EQ(state.Get<Platform::GameObject*>("go"), nullptr);
    EXPECT_FALSE(state.Get<Platform::Handle<Platform::GameObject>>("h").IsAlive());
    EXPECT_THROW(state.DoString("return go.name"), LuaException);
}

}  // namespace

namespace {

struct Settings {
    static Settings& Instance() {
        static Settings s;
        return s;
    }
    int level = 2;
};
// An empty tag type: it gives the class table a C++ type of its own, and its static property hands
// out the Settings object.
struct SettingsSingleton {};

TEST(BindingStatics, SingletonInstanceAndStaticProperties) {
    LuaState state;
    // Static, so that the lambdas below can use it without a capture.
    static int volume = 5;
    {
        Registrar r(state.L());
        r.BeginModule("Client");
        r.Class<Settings>("GameSetting").Field("level", &Settings::level).End();
        r.EndModule();
        r.Class<SettingsSingleton>(GenericName("Singleton", {"Client.GameSetting"}))
            .StaticProperty("Instance", [] { return &Settings::Instance(); })
            .End();
        r.StaticLib("Audio")
            .Property("volume", [] { return volume; }, [](int v) { volume = v; })
            .Function("Fail", [] { throw std::runtime_error("plain std failure"); })
            .End();
        r.Finish();
    }
    state.DoString(R"(
        local s = Singleton_Client_GameSetting.Instance
        s.level = 7
        same = rawequal(s, Singleton_Client_GameSetting.Instance)
        Audio.volume = 9
        v = Audio.volume
        ok, msg = pcall(Audio.Fail)
    )");
    // The script wrote to the one real object and not to a copy. The getter ran twice, and
    // rawequal shows that both results were the same userdata.
    EXPECT_EQ(Settings::Instance().level, 7);
    EXPECT_TRUE(state.Get<bool>("same"));
    EXPECT_EQ(volume, 9);
    EXPECT_EQ(state.Get<int>("v"), 9);
    EXPECT_FALSE(state.Get<bool>("ok"));
    EXPECT_EQ(state.Get<std::string>("msg"), "plain std failure");
}

}  // namespace

namespace {

TEST(BindingCallbacks, StdFunctionParametersAndCoroutines) {
    LuaState state;
    // Declared after state and so destroyed before it.
    std::function<int(int)> kept;
    {
        Registrar r(state.L());
        r.Function("Keep", [&kept](std::function<int(int)> f) { kept = std::move(f); });
        r.Function("Twice", [](int x) { return 2 * x; });
        r.Finish();
    }
    state.DoString("Keep(function(x) return x + 100 end)");
    ASSERT_TRUE(kept);
    // The script stored its function in no global, so it is reachable only through kept.
    EXPECT_EQ(kept(1), 101);
    // Bound functions work inside coroutines, and the coroutine can yield around them.
    state.DoString(R"(
        local co = coroutine.wrap(function(a)
            local b = coroutine.yield(Twice(a))
            return Twice(b)
        end)
        first = co(3)
        second = co(10)
    )");
    // co(3) runs up to the yield and hands out Twice(3) = 6; co(10) resumes with b = 10 and
    // returns 20.
    EXPECT_EQ(state.Get<int>("first"), 6);
    EXPECT_EQ(state.Get<int>("second"), 20);
    state.Close();
    // The std::function still exists after Close, but calling it throws.
    EXPECT_THROW(kept(1), Platform::InvalidOperationException);
}

}  // namespace
