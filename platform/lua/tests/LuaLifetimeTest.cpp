// What the binding layer keeps and releases: callback targets, host objects made while a state
// closes, and the failures that cross between script and C++.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/lua/LuaState.h"
#include "platform/scene/GameObject.h"

using namespace Platform::Lua;

namespace {

// Counts its live instances. The copy constructor counts too, so each destructor call is matched
// and zero means that everything made was released.
struct Token {
    static int alive;
    Token() { ++alive; }
    Token(const Token&) { ++alive; }
    ~Token() { --alive; }
};
int Token::alive = 0;

// Has no content of its own; it only gives the lazy class registration below a type that no other
// test uses.
struct Dispenser {};

// Moves on by one character after each hit, so overlapping matches count as well: "aa" occurs
// twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Gives scripts two ways to hand over a function: Call uses it at once and drops it, while Keep
// stores it in kept. Members are destroyed in reverse order, so the stored delegates go before the
// state they point into.
class CallbackLifetime : public ::testing::Test {
protected:
    void SetUp() override {
        Registrar r(state.L());
        r.Function("Call", [](std::function<int(int)> f) { return f(1); });
        r.Function("Keep", [this](std::function<int(int)> f) { kept.push_back(std::move(f)); });
        r.DelegateType<int(int)>("Func");
        r.Finish();
    }
    // Two full collections are needed, since an object with a finalizer is only finalized in the
    // first and its memory is freed in the next.
    double LuaKilobytes() { return state.DoString<double>("collectgarbage() collectgarbage() return collectgarbage('count')"); }

    LuaState state;
    std::vector<std::function<int(int)>> kept;
};

TEST_F(CallbackLifetime, FreshClosuresPassedAndDroppedLeaveNothingBehind) {
    // The count is shared by all states in the process, so the tests compare with a starting value
    // instead of zero.
    size_t targetsBefore = CallbackTarget::LiveCount();
    double before = LuaKilobytes();
    state.DoString("for i = 1, 200000 do assert(Call(function(x) return x + i end) == 1 + i) end");
    EXPECT_EQ(CallbackTarget::LiveCount(), targetsBefore);
    EXPECT_TRUE(state.Core().callbacks.empty());
    // The tenth on top leaves room for ordinary growth; 200000 retained closures would go far
    // beyond it.
    EXPECT_LT(LuaKilobytes(), before * 1.1);
}

TEST_F(CallbackLifetime, KeptCallbacksLiveUntilTheirLastDelegateGoes) {
    size_t targetsBefore = CallbackTarget::LiveCount();
    // The weak table does not keep its values alive, so the number of entries left after a
    // collection shows which functions are still held through kept.
    state.DoString(R"(
        weak = setmetatable({}, { __mode = "v" })
        for i = 1, 1000 do
            local f = function(x) return x * i end
            weak[i] = f
            Keep(f)
            Keep(f)  -- the same function twice: one target
        end
    )");
    EXPECT_EQ(CallbackTarget::LiveCount(), targetsBefore + 1000);
    EXPECT_EQ(state.DoString<int>("collectgarbage() local n = 0 for _ in pairs(weak) do n = n + 1 end return n"), 1000);
    // Each function is stored twice in a row, so index 1999 is the second delegate of function
    // 1000, and 3 * 1000 = 3000.
    EXPECT_EQ(kept[1999](3), 3000);
    kept.resize(1000);  // the second half: the first 500 functions' second delegates and all of the rest
    // Function i sits at indices 2i - 2 and 2i - 1, so the 1000 entries that remain belong to
    // functions 1 to 500.
    EXPECT_EQ(CallbackTarget::LiveCount(), targetsBefore + 500);
    kept.clear();
    EXPECT_EQ(CallbackTarget::LiveCount(), targetsBefore);
    EXPECT_EQ(state.DoString<int>("collectgarbage() local n = 0 for _ in pairs(weak) do n = n + 1 end return n"), 0);
}

TEST_F(CallbackLifetime, EqualityHoldsWhileEitherDelegateLives) {
    using D = Platform::Delegate<int(int)>;
    state.DoString("function F(x) return x end; T = {}; function T.M(self, x) return x + 1 end");
    // Both delegates are made separately from the same function, so equality has to come from the
    // function they wrap and not from a shared C++ object.
    D a = state.DoString<D>("return Func(F)");
    D b = state.DoString<D>("return Func(F)");
    EXPECT_TRUE(a == b);
    // The second argument is bound as self, so withSelf(1) runs T.M(T, 1) and returns 2. Together
    // with the different function it makes this delegate unequal to a.
    D withSelf = state.DoString<D>("return Func(T.M, T)");
    EXPECT_FALSE(a == withSelf);
    EXPECT_EQ(withSelf(1), 2);
    // A delegate kept only by a script value still compares equal to one made anew.
    state.DoString("kept = Func(T.M, T)");
    // Assigning an empty delegate drops the C++ copy before the collection; otherwise that copy
    // could be what keeps the equality below true.
    withSelf = D();
    state.CollectGarbage();
    EXPECT_TRUE(state.Get<D>("kept") == state.DoString<D>("return Func(T.M, T)"));
}

TEST_F(CallbackLifetime, TargetsOutlivingTheirStateThrowAndFreeLater) {
    size_t targetsBefore = CallbackTarget::LiveCount();
    state.DoString("Keep(function(x) return x end)");
    // Closing does not destroy delegates that C++ still holds. Calling one must throw instead of
    // entering a closed interpreter, and its target is freed only when kept is cleared.
    state.Close();
    EXPECT_THROW(kept[0](1), Platform::InvalidOperationException);
    kept.clear();
    EXPECT_EQ(CallbackTarget::LiveCount(), targetsBefore);
}

// Finalizers that run while the state closes and hand new host objects to scripts: those
// objects are released once the close is over.
TEST(CloseRelease, ObjectsMadeByFinalizersDuringCloseAreReleased) {
    Token::alive = 0;
    // Created before the state and destroyed after it, so the pointer that the finalizers receive
    // through Held stays valid during the whole close.
    Platform::GameObject* go = Platform::GameObject::Create("Held");
    {
        LuaState state;
        Registrar r(state.L());
        r.Function("MakeToken", [] { return std::make_shared<Token>(); });
        r.Function("Held", [go] { return go; });
        r.Function("MakeFunc", [](lua_State* L) {
            // A bound function with state of its own, made during the close.
            auto payload = std::make_shared<Token>();
            // The capture by value ties a Token to the closure, so the count can reach zero only
            // if the bound function is released too.
            PushFunction(L, [payload](lua_State*) { return 0; });
            return 1;
        });
        // The script first meets a Dispenser inside the finalizers, so a class that is set up on
        // demand gets that setup while the state is closing.
        r.LazyClass<Dispenser>("Dispenser", [](Registrar& lr) {
            lr.Class<Dispenser>("Dispenser").Method("Ping", [](Dispenser&) { return 1; }).End();
        });
        r.Function("MakeDispenser", [] { return std::make_shared<Dispenser>(); });
        r.Finish();
        state.Set("go", go);
        // The globals made and holders keep everything reachable, so no finalizer runs before the
        // close. Each of the 200 finalizers then creates two Tokens, one directly and one inside
        // the bound function, which makes 400 on top of keepAlive.
        state.DoString(R"(
            made, holders = {}, {}
            for i = 1, 200 do
                holders[i] = setmetatable({}, { __gc = function()
                    made[#made + 1] = MakeToken()
                    made[#made + 1] = Held()
                    made[#made + 1] = MakeFunc()
                    made[#made + 1] = MakeDispenser()
                end })
            end
            keepAlive = MakeToken()
        )");
        // Only keepAlive exists at this point, which proves that the finalizers have not run yet.
        // The state closes at the end of this scope.
        EXPECT_EQ(Token::alive, 1);
    }
    EXPECT_EQ(Token::alive, 0);
    Platform::Object::DestroyImmediate(go);
}

// Through calls a script function by name on the same state, so a script error passes from Lua
// into C++ and back into Lua. Twice adds one more such passage, since it calls Through itself.
class FailureCrossing : public ::testing::Test {
protected:
    void SetUp() override {
        Registrar r(state.L());
        r.Function("Through", [this](const std::string& fn) { state.Call(fn); });
        r.Function("ThrowPointer", [] {
            // Static, so the thrown address still points at a living object after this function
            // has been left.
            static int payload = 0;
            throw &payload;
        });
        r.Function("ThrowText", [] { throw "text"; });
        r.Finish();
        state.DoString(R"(
            function Fails() local t = nil; return t.x end
            function Twice() Through("Fails") end
        )");
    }
    LuaState state;
};

TEST_F(FailureCrossing, OneTracebackPerFailure) {
    // Caught by a script after one and after two crossings into C++.
    for (const char* chunk : {"local ok, m = pcall(Through, 'Fails') return m",
                              "local ok, m = pcall(Through, 'Twice') return m"}) {
        std::string m = state.DoString<std::string>(chunk);
        EXPECT_NE(m.find("attempt to index a nil value"), std::string::npos) << m;
        // A second header would mean that a crossing had added a traceback of its own to one
        // already present.
        EXPECT_EQ(Count(m, "stack traceback:"), 1u) << m;
        EXPECT_NE(m.find("Fails"), std::string::npos) << m;
    }
    // Reaching C++ through two crossings.
    try {
        state.Call("Twice");
        FAIL() << "no exception";
    } catch (const LuaException& e) {
        // The exception keeps two texts: what() includes the traceback, while LuaMessage() has the
        // error message without it.
        EXPECT_EQ(Count(e.what(), "stack traceback:"), 1u) << e.what();
        EXPECT_NE(e.LuaMessage().find("attempt to index a nil value"), std::string::npos);
        EXPECT_EQ(e.LuaMessage().find("stack traceback:"), std::string::npos);
    }
    // An error without a C++ crossing still gets its traceback.
    try {
        state.Call("Fails");
        FAIL() << "no exception";
    } catch (const LuaException& e) {
        EXPECT_EQ(Count(e.what(), "stack traceback:"), 1u) << e.what();
    }
}

TEST_F(FailureCrossing, AnyNonStandardThrowIsAnUnknownCppException) {
    // One throws an int pointer and the other a character pointer. Neither derives from
    // std::exception, so there is no what() to pass on and the script gets a fixed text.
    for (const char* fn : {"ThrowPointer", "ThrowText"}) {
        state.DoString(std::string("ok, msg = pcall(") + fn + ")");
        EXPECT_FALSE(state.Get<bool>("ok")) << fn;
        EXPECT_EQ(state.Get<std::string>("msg"), "unknown C++ exception") << fn;
    }
    // The body of a protected run sees its own throw again, whatever its type.
    static int payload = 0;
    // Here the original exception has to arrive with its type intact, unlike a throw from a
    // registered function, which a script sees as an error message. The next line checks that the
    // state can still run code.
    EXPECT_THROW(ProtectedRun(state.L(), [](lua_State*) { throw &payload; }), int*);
    EXPECT_EQ(state.DoString<int>("return 1 + 1"), 2);
}

}  // namespace

namespace {

// The failure handler's traceback is the interpreter's own text, frame for frame.
TEST(Traceback, SameTextAsTheInterpreters) {
    LuaState state;
    {
        Registrar r(state.L());
        // Both texts are pushed and compared as Lua strings, then popped in pairs to keep the
        // stack balanced. Level 1 with a message starts at the caller of Compare; level 0 without
        // one also includes Compare itself.
        r.RawFunction("Compare", [](lua_State* L) {
            luaL_traceback(L, L, "msg", 1);
            PushTracebackText(L, "msg", 1);
            bool same = lua_rawequal(L, -1, -2);
            if (!same) ADD_FAILURE() << lua_tostring(L, -2) << "\n----\n" << lua_tostring(L, -1);
            lua_pop(L, 2);
            luaL_traceback(L, L, nullptr, 0);
            PushTracebackText(L, nullptr, 0);
            if (!lua_rawequal(L, -1, -2)) ADD_FAILURE() << lua_tostring(L, -2) << "\n----\n" << lua_tostring(L, -1);
            lua_pop(L, 2);
            lua_pushboolean(L, same);
            return 1;
        });
        r.Finish();
    }
    // Parentheses around a call prevent a tail call, so (Compare()) keeps its caller's frame while
    // a plain return Compare() replaces it. Recurse(40) is deep enough for the interpreter to
    // leave out the middle frames, and the package.loaded entry lets it name Method through the
    // module.
    state.DoString(R"(
        Mod = { Deep = {} }
        package.loaded.mymod = Mod
        function Mod.Method(self, n) return Compare() end
        function Mod.Deep.Inner() return Compare() end
        local function localFn() return (Compare()) end
        function Recurse(n) if n == 0 then return (Compare()) end return (Recurse(n - 1)) end
        function Tail(n) return Compare() end
        results = {
            (Mod:Method(1)), (Mod.Deep.Inner()), localFn(), Recurse(3), Recurse(40), (Tail(1)),
            select(2, pcall(Compare)), (coroutine.wrap(function() return Compare() end)()),
            (Compare()),
        }
    )");
    // The table has nine entries, one for each way of reaching Compare, and each must be true.
    EXPECT_EQ(state.DoString<int>("local n = 0 for _, v in ipairs(results) do if v then n = n + 1 end end return n"), 9);
}

}  // namespace

namespace {

// Base of a three-level chain. Puppy registers no methods of its own, so whatever it answers is
// inherited.
struct Animal {
    virtual ~Animal() = default;
    int legs = 4;
};
struct Dog : Animal {};
struct Puppy : Dog {};

// Methods reach instances through a table of the class's own and inherited methods; names
// registered later, on a base or after a property appears, are seen the same way.
TEST(MemberLookup, InheritedAndLaterRegisteredNames) {
    LuaState state;
    Registrar r(state.L());
    r.Class<Animal>("Animal").Method("Speak", [](Animal&) { return std::string("..."); }).End();
    r.Class<Dog, Animal>("Dog").Method("Speak", [](Dog&) { return std::string("woof"); }).End();
    r.Class<Puppy, Dog>("Puppy").End();
    r.Finish();
    state.Set("a", std::make_shared<Animal>());
    state.Set("d", std::make_shared<Dog>());
    state.Set("p", std::make_shared<Puppy>());
    // The puppy says woof because the nearest base that has the method wins: Dog's Speak hides
    // Animal's.
    EXPECT_EQ(state.DoString<std::string>("return a:Speak() .. d:Speak() .. p:Speak()"), "...woofwoof");
    struct Case {
        const char* chunk;
        const char* error;
    };
    // The message names the class of the instance, even though the search also went through its
    // bases. An integer key such as 1 is reported like a name.
    const Case misses[] = {
        {"return p.Nothing", "field or property Nothing does not exist in Puppy"},
        {"return d:Sleep()", "field or property Sleep does not exist in Dog"},
        {"return a[1]", "field or property 1 does not exist in Animal"},
    };
    for (const auto& c : misses) {
        try {
            state.DoString(c.chunk);
            ADD_FAILURE() << c.chunk << " did not fail";
        } catch (const LuaException& e) {
            EXPECT_NE(e.LuaMessage().find(c.error), std::string::npos) << e.LuaMessage();
        }
    }
    // A method added to the base later reaches every derived class that has none of its own.
    {
        Registrar more(state.L());
        // Registering the class again extends it. Speak gains a form that takes a count, so
        // a:Speak(2) gives "..", while p:Speak() still finds Dog's. Sleep failed on d just above,
        // so a remembered miss would show up here.
        more.Class<Animal>("Animal")
            .Method("Sleep", [](Animal&) { return std::string("zzz"); })
            .Method("Speak", [](Animal&, int n) { return std::string(n, '.'); })
            .End();
        more.Finish();
    }
    EXPECT_EQ(state.DoString<std::string>("return p:Sleep() .. a:Speak(2) .. p:Speak()"), "zzz..woof");
    // A property added to the base: instances of every class read it, and methods still work.
    {
        Registrar more(state.L());
        more.Class<Animal>("Animal").Field("legs", &Animal::legs).End();
        more.Finish();
    }
    // Writing through p changes that instance alone: 3 for the puppy plus the default 4 of the dog
    // gives 7.
    EXPECT_EQ(state.DoString<int>("p.legs = 3 return p.legs + d.legs"), 7);
    EXPECT_EQ(state.DoString<std::string>("return p:Speak() .. d:Sleep()"), "woofzzz");
    // A class with properties must still reject unknown names instead of returning nil.
    EXPECT_THROW(state.DoString("return p.Nothing"), LuaException);
}

}  // namespace
