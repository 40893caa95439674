/*
 * Checks the expression evaluator from text to answer: the lexer cuts the text into tokens, the
 * evaluator works them off by precedence, and a visitor supplies the values of named parameters.
 * Failures do not reach the caller of Eval; they end as an empty token plus designer errors in the
 * log, which the fixture filters out. The lexer's token cache and the pool of evaluators are
 * shared by the whole process, so tests on them compare counters before and after or clear the
 * pool first. The global operator new is replaced here to prove that repeated evaluations do not
 * allocate.
 */
#include "engine/Evaluator.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <new>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Console.h"
#include "engine/DefaultVisitor.h"
#include "engine/Lexer.h"
#include "engine/RecyclableManager.h"
#include "testsupport/EngineTest.h"

// Counts allocations made on this thread while switched on. Left out under the sanitizers,
// which keep their own allocator to check new/delete pairs.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define VANTOR_COUNT_ALLOCATIONS 1
namespace {
// Both are per thread, so allocations made by other threads while counting is on do not disturb
// the result.
thread_local bool countAllocations = false;
thread_local int allocations = 0;
}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Replaces the operator for the whole test program, not just for this file, so it has to behave as
// the standard demands when counting is off too. A request for 0 bytes must give a non-null
// pointer, which malloc(0) does not promise, hence the size of 1.
void* operator new(std::size_t size) {
    if (countAllocations) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Has to be replaced along with operator new, because that memory comes from malloc and must go
// back through free.
void operator delete(void* p) noexcept { std::free(p); }
// The compiler may call this sized form instead of the plain one, so both need the same release.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif

namespace {

using namespace VantorEngine;

class EvaluatorTest : public TestSupport::EngineTest {
protected:
    std::vector<std::string> DesignerErrors() {
        std::vector<std::string> out;
        // The log may hold other errors as well; the tag picks out those meant for designers, in
        // the order they were written.
        for (const auto& m : log().Messages(Platform::LogType::Error))
            if (m.find(Console::DesignerErrorTag) != std::string::npos) out.push_back(m);
        return out;
    }
};

std::string Describe(const EvaluatorToken& t) { return t.ToString(); }

TEST_F(EvaluatorTest, ExpressionTable) {
    struct Case {
        const char* expression;
        std::string result;          // ToString of the answer
        const char* specificError;   // designer error before the evaluator's own, or nullptr
    };
    // Rules worth knowing: equal precedence goes from the left, so 10 - 4 - 3 is 3 and 8 / 2 / 2
    // is 2; the remainder takes the sign of its left side, so -7 % 3 is -1; dividing by zero or
    // taking the remainder by zero gives 0 without an error. With two values and no operator, as
    // in "1 2", the last one is the answer, and a surplus closing bracket at the end is tolerated.
    // A doubled "!" is not accepted.
    const Case cases[] = {
        {"1 + 2 * 3", "<Number, 7>", nullptr},
        {"(1 + 2) * 3", "<Number, 9>", nullptr},
        {"10 - 4 - 3", "<Number, 3>", nullptr},
        {"8 / 2 / 2", "<Number, 2>", nullptr},
        {"2 * -3", "<Number, -6>", nullptr},
        {"-2 * 3", "<Number, -6>", nullptr},
        {"7 % 3", "<Number, 1>", nullptr},
        {"-7 % 3", "<Number, -1>", nullptr},
        {"5 / 0", "<Number, 0>", nullptr},
        {"5 % 0", "<Number, 0>", nullptr},
        {"1.5 + 1e1", "<Number, 11.5>", nullptr},
        {"1 < 2 && 3 >= 3", "<Bool, True>", nullptr},
        {"!True", "<Bool, False>", nullptr},
        {"!(1 > 2)", "<Bool, True>", nullptr},
        {"1 == 1.0", "<Bool, True>", nullptr},
        {"True != False", "<Bool, True>", nullptr},
        {"False || 2 <= 1", "<Bool, False>", nullptr},
        {"1 2", "<Number, 2>", nullptr},
        {"1 + 2)", "<Number, 3>", nullptr},
        {"", "<None, >", nullptr},
        {"   ", "<None, >", nullptr},
        {"!!True", "<None, >", nullptr},
        {"True == 1", "<None, >", "Evaluator：类型不同不能比较 <Operator, ==>"},
        {"1 + True", "<None, >", "Evaluator token类型错误 <Operator, +>, <Bool, True>"},
        {"True + 1", "<None, >", "Evaluator token类型错误 <Operator, +>, <Bool, True>"},
        {"1 +", "<None, >", nullptr},
        {"(1 + 2", "<None, >", "Evaluator：操作符错误 <Operator, (>"},
        {"a > 1", "<None, >", "DefaultVisitor：无法解析的外部变量，变量表为空 <Parameter, a>"},
        {"a = b", "<None, >", "Lexer词法分析：错误的操作符 ="},
    };
    for (const auto& c : cases) {
        log().Clear();
        EvaluatorToken result = Evaluator::Eval(c.expression);
        EXPECT_EQ(Describe(result), c.result) << c.expression;
        auto errors = DesignerErrors();
        // An empty token alone does not mean failure: empty and blank texts give one too, but
        // without an error.
        bool fails = c.result == "<None, >" && std::string(c.expression).find_first_not_of(' ') != std::string::npos;
        if (!fails) {
            EXPECT_TRUE(errors.empty()) << c.expression;
            continue;
        }
        // Stops this test when no error was logged, because back() on an empty vector is
        // undefined.
        ASSERT_FALSE(errors.empty()) << c.expression;
        std::string head = std::string("Evaluator：条件表达式\"") + c.expression + "\"解析错误,返回null, 错误信息:";
        // The evaluator's own message is written last, after any error from the lexer, an operator
        // or the visitor, so the specific one is looked for at index 0.
        EXPECT_NE(errors.back().find(head), std::string::npos) << errors.back();
        if (c.specificError) {
            ASSERT_EQ(errors.size(), 2u) << c.expression;
            EXPECT_NE(errors[0].find(c.specificError), std::string::npos) << errors[0];
        }
    }
}

TEST_F(EvaluatorTest, FailureMessageCarriesTheCause) {
    Evaluator::Eval("(1 + 2");
    auto errors = DesignerErrors();
    ASSERT_EQ(errors.size(), 2u);
    // The first error's text is repeated inside the second, so the final message can be read on
    // its own.
    EXPECT_NE(errors[1].find("解析错误,返回null, 错误信息:Evaluator：操作符错误 <Operator, (>"), std::string::npos)
        << errors[1];
    log().Clear();
    // The plus finds one operand instead of two. That failure is not logged where it occurs, so
    // there is a single error and the cause shows up just in its text.
    Evaluator::Eval("1 +");
    errors = DesignerErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("错误信息:Stack empty."), std::string::npos) << errors[0];
}

struct Lexed {
    // Holds copies of the token data, because the lexer that produced them is gone once Lex
    // returns.
    TokenType type;
    std::string text;
    float value;
};

std::vector<Lexed> Lex(const std::string& expression, bool* failed = nullptr) {
    Lexer lexer;
    if (failed) *failed = false;
    try {
        // When the analysis throws, the tokens read up to that point stay in the lexer and are
        // returned as well. The tables below rely on that: "a = b" fails but still gives a.
        lexer.AnalysisTokens(expression);
    } catch (const std::exception&) {
        if (failed) *failed = true;
    }
    std::vector<Lexed> out;
    for (const auto& t : lexer.GetTokens()) out.push_back({t.type, std::string(t.token), t.floatValue()});
    return out;
}

std::string Kinds(const std::vector<Lexed>& tokens) {
    std::string out;
    for (const auto& t : tokens) {
        if (!out.empty()) out += ' ';
        // The first letter of the type name followed by the text, so "a < b" becomes "P:a O:<
        // P:b".
        out += TokenTypeName(t.type)[0];
        out += ':' + t.text;
    }
    return out;
}

TEST_F(EvaluatorTest, LexerTable) {
    struct Case {
        const char* expression;
        const char* tokens;  // kind initial and text of each token
        const char* error;   // designer error text, or nullptr
    };
    // "@" is the sign of a negative value, as opposed to "-" for subtraction. A minus becomes "@"
    // at the start or after an operator, and stays "-" after a name or a closing bracket: compare
    // "a - -b" with "(a)-1". Only the capitalised True and False are Bool tokens; "true" is an
    // ordinary parameter name. Operators are matched without gaps, so "< =" fails at the "=".
    const Case cases[] = {
        {"a>=-1", "P:a O:>= O:@ N:1", nullptr},
        {"(a)-1", "O:( P:a O:) O:- N:1", nullptr},
        {"a - -b", "P:a O:- O:@ P:b", nullptr},
        {"-(1)", "O:@ O:( N:1 O:)", nullptr},
        {"x*-2", "P:x O:* O:@ N:2", nullptr},
        {"a<b", "P:a O:< P:b", nullptr},
        {"a < b", "P:a O:< P:b", nullptr},
        {"true && My.Hp_2", "P:true O:&& P:My.Hp_2", nullptr},
        {"True\tFalse\r\n", "B:True B:False", nullptr},
        {"a = b", "P:a", "Lexer词法分析：错误的操作符 ="},
        {"a&b", "P:a", "Lexer词法分析：错误的操作符 &"},
        {"a&&&b", "P:a O:&&", "Lexer词法分析：错误的操作符 &"},
        {"a < = b", "P:a O:<", "Lexer词法分析：错误的操作符 ="},
        {".5", "", "Lexer词法分析：错误的符号 .5"},
        {"", "", nullptr},
    };
    for (const auto& c : cases) {
        log().Clear();
        bool failed = false;
        auto tokens = Lex(c.expression, &failed);
        EXPECT_EQ(Kinds(tokens), c.tokens) << c.expression;
        // The exception and the designer error go together: a text with an error entry must do
        // both, the others neither.
        EXPECT_EQ(failed, c.error != nullptr) << c.expression;
        auto errors = DesignerErrors();
        if (c.error) {
            ASSERT_EQ(errors.size(), 1u) << c.expression;
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        } else {
            EXPECT_TRUE(errors.empty()) << c.expression;
        }
    }
}

TEST_F(EvaluatorTest, NumberTexts) {
    auto tokens = Lex("1.5 3abc 1e5 12");
    // Needed before the indexing below, which would run past the end if a text were split
    // differently.
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[0].value, 1.5f);
    EXPECT_EQ(tokens[1].type, TokenType::Number);
    EXPECT_EQ(tokens[1].value, 0.0f) << "3abc reads as 0, silently";
    EXPECT_EQ(tokens[2].value, 100000.0f);
    EXPECT_EQ(tokens[3].value, 12.0f);
    EXPECT_TRUE(DesignerErrors().empty());
    // Tokens built by hand skip the lexer, so this checks the number reading itself: blanks around
    // the number are accepted, while hexadecimal text gives 0.
    EXPECT_EQ(EvaluatorToken(TokenType::Number, " -2.25 ").floatValue(), -2.25f);
    EXPECT_EQ(EvaluatorToken(TokenType::Number, "0x10").floatValue(), 0.0f);
    EXPECT_TRUE(EvaluatorToken(TokenType::Bool, "True").boolValue());
    EXPECT_FALSE(EvaluatorToken(TokenType::Bool, "False").boolValue());
}

TEST_F(EvaluatorTest, EachTextIsScannedOnceAndFailuresAreNotCached) {
    // The counter and the cache outlive a single test, so only the difference counts. The names
    // used here must not appear in the same text in another test, or the first scan would be
    // missing.
    int before = Lexer::ScanCount();
    auto first = Kinds(Lex("q1 + q2 * 3"));
    auto second = Kinds(Lex("q1 + q2 * 3"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(Lexer::ScanCount(), before + 1);
    Lex("q1 & q2");
    Lex("q1 & q2");
    // One scan for the good text, which is then cached, plus two for the bad one: 1 + 2 = 3.
    EXPECT_EQ(Lexer::ScanCount(), before + 3) << "a failed text is scanned again";
}

// Distinct texts over one-letter names, so the store of token texts stays small and only the
// cache could grow.
std::string DistinctExpression(int n) {
    static constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string text = "v";
    // Writes n in base 52 with the lowest digit first and a as digit 0, so different numbers give
    // different texts. For 1 the text is "v+b". For 1,000,000 the digits are 40, 42, 5 and 7,
    // which gives "v+O+Q+f+h".
    for (; n > 0; n /= static_cast<int>(letters.size())) {
        text += '+';
        text += letters[n % letters.size()];
    }
    return text;
}

TEST_F(EvaluatorTest, TheTokenCacheStaysWithinItsBounds) {
    const std::string first = DistinctExpression(1);
    Lex(first);
    const int count = 1'000'000;
    bool within = true;
    Lexer lexer;
    for (int n = 2; n <= count; ++n) {
        lexer.AnalysisTokens(DistinctExpression(n));
        // Looked at after each text, since a cache that overshoots and shrinks later would pass a
        // check at the end. The outcome is gathered in one flag to avoid a million separate
        // assertions.
        within = within && Lexer::CachedTexts() <= Lexer::CacheTextLimit && Lexer::CachedBytes() <= Lexer::CacheByteLimit;
    }
    EXPECT_TRUE(within);
    EXPECT_EQ(Lexer::CachedTexts(), Lexer::CacheTextLimit) << "short texts fill it to its count";

    // The recent text is looked up before the evicted one, so that the hit leaves the counter
    // unchanged and the next scan is seen as exactly one more.
    int before = Lexer::ScanCount();
    auto recent = Kinds(Lex(DistinctExpression(count)));
    EXPECT_EQ(Lexer::ScanCount(), before) << "a recent text is still cached";
    auto evicted = Kinds(Lex(first));
    EXPECT_EQ(Lexer::ScanCount(), before + 1) << "the oldest text was evicted and is scanned again";
    EXPECT_EQ(evicted, "P:v O:+ P:b");
    EXPECT_EQ(recent, "P:v O:+ P:O O:+ P:Q O:+ P:f O:+ P:h");

    // A text past the byte bound is never kept, and still lexes.
    const std::size_t pairs = Lexer::CacheByteLimit / 40;  // its tokens alone cost more than the bound
    std::string huge = "x";
    // Each round adds a plus and a name, so together with the first x there are 2 * pairs + 1
    // tokens.
    for (std::size_t i = 0; i < pairs; ++i) huge += "+x";
    // A new starting point, since the evicted text above was scanned in the meantime.
    before = Lexer::ScanCount();
    lexer.AnalysisTokens(huge);
    EXPECT_EQ(lexer.GetTokens().size(), 2 * pairs + 1);
    lexer.AnalysisTokens(huge);
    // Two analyses cause two scans, which shows that the text was not stored after the first one.
    EXPECT_EQ(Lexer::ScanCount(), before + 2);
    EXPECT_LE(Lexer::CachedBytes(), Lexer::CacheByteLimit);
}

TEST_F(EvaluatorTest, AnExpressionAfterAMalformedOneIsAnalysedAgain) {
    EXPECT_EQ(Evaluator::Eval("2 * (3 + 4)").GetFloat(), 14.0f);
    EXPECT_EQ(Describe(Evaluator::Eval("2 $ 3")), "<None, >");
    // The failure in between must leave nothing behind, neither values nor operators, that could
    // change this result: 2 * (3 + 4) is 14 as before.
    EXPECT_EQ(Evaluator::Eval("2 * (3 + 4)").GetFloat(), 14.0f);
    EXPECT_EQ(Evaluator::Eval("2 * (3 + 4)").GetFloat(), 14.0f);
}

TEST_F(EvaluatorTest, TokenTextsAndAccessors) {
    EXPECT_EQ(EvaluatorToken(2).ToString(), "<Number, 2>");
    EXPECT_EQ(EvaluatorToken(0.1f).ToString(), "<Number, 0.1>");
    EXPECT_EQ(EvaluatorToken::Empty.ToString(), "<None, >");
    EXPECT_EQ(EvaluatorToken(true).ToString(), "<Bool, True>");
    EXPECT_EQ(EvaluatorToken(TokenType::Operator, "+").ToString(), "<Operator, +>");
    EXPECT_EQ(EvaluatorToken(TokenType::Parameter, "hp").ToString(), "<Parameter, hp>");
    // The fraction is cut off towards zero, so -2.9 gives -2 and not -3.
    EXPECT_EQ(EvaluatorToken(-2.9f).GetInt(), -2);

    // Asking a token for the wrong kind of value logs an error and returns false or 0 instead of
    // throwing. A Bool of True therefore reads as 0 here, not as 1.
    EXPECT_FALSE(EvaluatorToken::Empty.GetBool());
    EXPECT_EQ(EvaluatorToken(true).GetFloat(), 0.0f);
    auto errors = DesignerErrors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("EvaluatorToken.GetBool：Token类型错误 <None, >"), std::string::npos);
    EXPECT_NE(errors[1].find("EvaluatorToken.GetFloat：Token类型错误 <Bool, True>"), std::string::npos);
}

// Resolves x to 2 and y to True, counting and recording what it is asked.
class CountingVisitor : public ITokenVisitor {
public:
    std::vector<std::string> seen;
    EvaluatorToken GetToken(const EvaluatorToken& token) override {
        seen.push_back(token.ToString());
        // The evaluator asks about literals and its final answer too, so a visitor has to hand
        // back unchanged what it does not resolve.
        if (token.type != TokenType::Parameter) return token;
        // The name a gives False, b gives True and any other name gives 2.
        if (token.token == "a") return EvaluatorToken(false);
        if (token.token == "b") return EvaluatorToken(true);
        return EvaluatorToken(2);
    }
};

TEST_F(EvaluatorTest, VisitorSeesRightOperandFirstAndBothSidesOfLogic) {
    CountingVisitor visitor;
    EXPECT_TRUE(Evaluator::Eval("x > 1", &visitor).GetBool());
    // Operands come off a stack, so the right one is asked about first: 1, then x. The result of 2
    // > 1 is passed through the visitor once more at the end.
    EXPECT_EQ(visitor.seen, (std::vector<std::string>{"<Number, 1>", "<Parameter, x>", "<Bool, True>"}));
    visitor.seen.clear();
    EXPECT_FALSE(Evaluator::Eval("a && b", &visitor).GetBool());
    // There is no short cut: both sides are resolved, b before a. A visitor with side effects or
    // missing names is affected even when one side already decides the answer.
    EXPECT_EQ(visitor.seen, (std::vector<std::string>{"<Parameter, b>", "<Parameter, a>", "<Bool, False>"}));
}

TEST_F(EvaluatorTest, AClosingBracketWithoutOperatorFailsAfterWhatCameBefore) {
    CountingVisitor visitor;
    EXPECT_EQ(Evaluator::Eval("x + 1 ) ) * y", &visitor).ToString(), "<None, >");
    // The sum in front of the bracket is worked out first, which is why 1 and x were asked about.
    // The failure comes before y is reached.
    EXPECT_EQ(visitor.seen, (std::vector<std::string>{"<Number, 1>", "<Parameter, x>"}));
    auto errors = DesignerErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("错误信息:Stack empty."), std::string::npos) << errors[0];
}

// A default visitor that also records what it is asked: the evaluator must still ask it.
class RecordingDefaultVisitor : public DefaultVisitor {
public:
    using DefaultVisitor::DefaultVisitor;
    std::vector<std::string> seen;
    EvaluatorToken GetToken(const EvaluatorToken& token) override {
        // Recorded before the base class is asked, so a token whose lookup throws would be in the
        // list too.
        seen.push_back(token.ToString());
        return DefaultVisitor::GetToken(token);
    }
};

TEST_F(EvaluatorTest, AVisitorDerivedFromTheDefaultOneSeesEveryOperand) {
    ParameterMap map{{"a", std::any(std::int32_t{5})}, {"b", std::any(2.0f)}};
    RecordingDefaultVisitor visitor(&map);
    EXPECT_TRUE(Evaluator::Eval("a > 3 && b <= 2.5", &visitor).GetBool());
    // The comparisons run first, each with its right side in front: 5 > 3 and 2 <= 2.5 both give
    // True. Of the three Bool entries two are the operands of && and the last is the final answer.
    EXPECT_EQ(visitor.seen, (std::vector<std::string>{"<Number, 3>", "<Parameter, a>", "<Number, 2.5>", "<Parameter, b>",
                                                      "<Bool, True>", "<Bool, True>", "<Bool, True>"}));
}

// Evaluates another expression from inside GetToken.
class NestingVisitor : public ITokenVisitor {
public:
    EvaluatorToken GetToken(const EvaluatorToken& token) override {
        if (token.type != TokenType::Parameter) return token;
        // Runs while the outer expression is still half done, so the inner one must not touch the
        // outer one's stacks. Its value is (10 - 4) * 2 = 12.
        return Evaluator::Eval("(10 - 4) * 2");
    }
};

TEST_F(EvaluatorTest, AVisitorMayEvaluateAnotherExpression) {
    NestingVisitor visitor;
    // With inner as 12 this is 1 + 12 * 2 = 25, and below 12 lies between 3 and 13.
    EXPECT_EQ(Evaluator::Eval("1 + inner * 2", &visitor).GetFloat(), 25.0f);
    EXPECT_EQ(Evaluator::Eval("inner > 3 && inner < 13", &visitor).ToString(), "<Bool, True>");
}

TEST_F(EvaluatorTest, EvaluatorsAreHandedBackToTheirPool) {
    // The pool is shared with the other tests, so it is emptied to make the count below depend on
    // this test alone.
    RecyclableManager::Instance().Clear<Evaluator>();
    Evaluator::Eval("1 + 1");
    Evaluator::Eval("bad $");
    // One and not two: the second call reused the evaluator that the first had returned, and gave
    // it back although the text was malformed.
    EXPECT_EQ(RecyclableManager::Instance().FreeCount<Evaluator>(), 1);
}

// Fails with something that is not a std::exception.
class ThrowingVisitor : public ITokenVisitor {
public:
    EvaluatorToken GetToken(const EvaluatorToken& token) override {
        // An int is not caught by a handler for std::exception, so Eval needs one that takes
        // everything to keep its promise of an empty token.
        if (token.type == TokenType::Parameter) throw 42;
        return token;
    }
};

TEST_F(EvaluatorTest, AnyVisitorFailureEndsEmptyAndReturnsTheEvaluator) {
    RecyclableManager::Instance().Clear<Evaluator>();
    ThrowingVisitor visitor;
    EvaluatorToken result;
    EXPECT_NO_THROW(result = Evaluator::Eval("x > 1", &visitor));
    EXPECT_EQ(result.ToString(), "<None, >");
    auto errors = DesignerErrors();
    // The thrown value carries no text, so only the evaluator's own message is logged and its
    // front part is compared.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Evaluator：条件表达式\"x > 1\"解析错误,返回null, 错误信息:"), std::string::npos)
        << errors[0];
    // The evaluator has to go back to the pool on this path as well, or a failing visitor would
    // drain it.
    EXPECT_EQ(RecyclableManager::Instance().FreeCount<Evaluator>(), 1);
}

TEST_F(EvaluatorTest, DefaultVisitorResolvesNamesFromItsMap) {
    ParameterMap map{{"hp", std::any(std::int32_t{120})}};
    DefaultVisitor visitor(&map);

    EvaluatorToken hp = visitor.GetToken(EvaluatorToken(TokenType::Parameter, "hp"));
    EXPECT_EQ(hp.type, TokenType::Number);
    EXPECT_EQ(hp.floatValue(), 120.0f);
    // A resolved parameter carries just its value; the name it had is not kept as text.
    EXPECT_TRUE(hp.token.empty());
    EXPECT_TRUE(Evaluator::Eval("hp >= 120", &visitor).GetBool());

    // The visitor reads the map through the pointer it was given, so changes are seen by the next
    // lookup. The map has to outlive the visitor for the same reason.
    map["hp"] = true;
    EXPECT_EQ(visitor.GetToken(EvaluatorToken(TokenType::Parameter, "hp")).ToString(), "<Bool, True>");
    map["hp"] = 0.5f;
    EXPECT_EQ(visitor.GetToken(EvaluatorToken(TokenType::Parameter, "hp")).ToString(), "<Number, 0.5>");
    // Of the types tried here, int32, float and bool are understood. A 64-bit integer, a double, a
    // string or an empty value gives a None token with 0, and no error is logged, so a value
    // stored with the wrong type goes unnoticed at this point.
    for (std::any other : {std::any(std::int64_t{5}), std::any(2.5), std::any(std::string("x")), std::any()}) {
        map["hp"] = other;
        EvaluatorToken t = visitor.GetToken(EvaluatorToken(TokenType::Parameter, "hp"));
        EXPECT_EQ(t.type, TokenType::None);
        EXPECT_EQ(t.floatValue(), 0.0f);
    }
    EXPECT_TRUE(DesignerErrors().empty());

    EvaluatorToken three(TokenType::Number, "3");
    // Numbers and operators pass through with their text intact; only parameters are looked up.
    EvaluatorToken passed = visitor.GetToken(three);
    EXPECT_EQ(passed.token, "3");
    EXPECT_EQ(passed.floatValue(), 3.0f);
    EXPECT_EQ(visitor.GetToken(EvaluatorToken(TokenType::Operator, "+")).token, "+");

    // Names are case-sensitive. An unknown one logs an error and throws, unlike a known name with
    // an unsupported value.
    EXPECT_THROW(visitor.GetToken(EvaluatorToken(TokenType::Parameter, "HP")), std::exception);
    auto errors = DesignerErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("DefaultVisitor：无法解析的外部变量 <Parameter, HP>"), std::string::npos) << errors[0];

    log().Clear();
    map.erase("hp");
    // The map is empty now, but it is still a map: the message is the one for an unknown name, not
    // the one for a missing table that the expression table above expects without a visitor.
    EXPECT_EQ(Evaluator::Eval("hp > 1", &visitor).ToString(), "<None, >");
    errors = DesignerErrors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("DefaultVisitor：无法解析的外部变量 <Parameter, hp>"), std::string::npos);
    EXPECT_NE(errors[1].find("\"hp > 1\"解析错误,返回null, 错误信息:"), std::string::npos);
}

TEST_F(EvaluatorTest, WarmEvaluationsAllocateNothing) {
#ifndef VANTOR_COUNT_ALLOCATIONS
    GTEST_SKIP() << "allocation counting is off under the sanitizers";
#else
    ParameterMap map{{"a", std::any(std::int32_t{5})}, {"b", std::any(2.0f)}};
    DefaultVisitor visitor(&map);
    const char* first = "a > 3 && b <= 2.5";
    const char* second = "(a + b) * 2 == 14 || !(a < b)";
    // These runs are the warm-up: they let the token cache, the evaluator pool and the growing
    // containers reach the size they need, so that the counted runs find everything in place.
    Evaluator::Eval(first, &visitor);
    Evaluator::Eval(second, &visitor);
    Evaluator::Eval(first, &visitor);
    // Set to 0 right before counting starts. The loop gathers its outcome in a plain bool, and the
    // test macros wait until counting is off, because they may allocate themselves.
    allocations = 0;
    countAllocations = true;
    bool results = true;
    for (int i = 0; i < 50; ++i) {
        results = results && Evaluator::Eval(first, &visitor).GetBool();
        // With a = 5 and b = 2 the left side is (5 + 2) * 2 = 14, so the whole expression is True.
        results = results && Evaluator::Eval(second, &visitor).GetBool();
    }
    countAllocations = false;
    EXPECT_TRUE(results);
    EXPECT_EQ(allocations, 0);
#endif
}

TEST_F(EvaluatorTest, SetTokenValueOfNothingLeavesTheToken) {
    EvaluatorToken t(TokenType::Number, "7");
    // An empty value is ignored: type, number and text all stay as they were.
    t.SetTokenValue(std::any());
    EXPECT_EQ(t.ToString(), "<Number, 7>");
    EXPECT_EQ(t.token, "7");
    t.SetTokenValue(true);
    // Type and value change but the text does not, so after such a call the text must not be taken
    // for the value.
    EXPECT_EQ(t.type, TokenType::Bool);
    EXPECT_EQ(t.token, "7") << "the text stays";
}

}  // namespace
