/*
 * Turns the text of expressions, method calls, task prototypes and task calls into bound objects
 * that can later be evaluated against an agent. The entry points at the end of the file build a
 * Lexer over the text, parse by recursive descent and refuse trailing text. ParseOperand,
 * ParseArgs and BindCall call one another for nested calls, resolving names through the Scope and
 * the Registry as they go. Bad text is thrown as a BindError holding a message and the whole text,
 * so names, argument counts and argument types are settled before evaluation. The finished nodes
 * keep pointers to property and method records and indexes into the locals, and take the agent and
 * the local values from the Context.
 */
#include "Parser.h"

#include "Messages.h"
#include "platform/Format.h"

#include <algorithm>
#include <array>
#include <new>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>

namespace Platform::BehaviorTree::internal {

namespace {

// ---- expressions -------------------------------------------------------------------------

class ConstExpr : public Expr {
public:
    // The base is initialised before value_, so v.Type() is read before v is moved from. constant_
    // points into this same object, which is how callers tell a literal from an operand that must
    // be evaluated.
    explicit ConstExpr(Value v) : Expr(v.Type()), value_(std::move(v)) { constant_ = &value_; }
    Value Eval(Context&) const override { return value_; }

private:
    Value value_;
};

// Reads and writes a property of the context's agent through the get and set of its PropertyInfo.
// The record is not owned and must outlive the expression.
class PropertyExpr : public Expr {
public:
    explicit PropertyExpr(const PropertyInfo* p) : Expr({p->type, nullptr}), prop_(p) {}
    Value Eval(Context& ctx) const override { return prop_->get(*ctx.agent); }
    bool Writable() const override { return true; }
    void Assign(Context& ctx, const Value& v) const override {
        // Only an int stored in a float needs a converted copy.
        if (type.type == ValueType::Float && v.type == ValueType::Int) prop_->set(*ctx.agent, v.ConvertTo(type));
        else prop_->set(*ctx.agent, v);
    }

private:
    const PropertyInfo* prop_;
};

// A local is found by position, not by name. The index was taken from scope.locals at parse time,
// so the locals in the Context must have the same order as that list.
class LocalExpr : public Expr {
public:
    LocalExpr(size_t index, TypeRef t) : Expr(t), index_(index) {}
    Value Eval(Context& ctx) const override { return (*ctx.locals)[index_]; }
    bool Writable() const override { return true; }
    // Converts to the declared type first, so the slot keeps its type: an int assigned to a float
    // local is stored as a float.
    void Assign(Context& ctx, const Value& v) const override { (*ctx.locals)[index_] = v.ConvertTo(type); }

private:
    size_t index_;
};

// Uninitialised room for a call's arguments; holds the ones built so far.
class Args {
public:
    Args() = default;
    // The destructor destroys values inside raw storage, so a bytewise copy would destroy the same
    // values twice.
    Args(const Args&) = delete;
    ~Args() {
        for (size_t i = 0; i < count_; ++i) Data()[i].~Value();
    }
    // Does no bounds check. It relies on BindCall, which refuses methods with more than
    // kMaxCallArgs parameters and calls whose argument count differs from the parameter count.
    void Emplace(const Value& v, const TypeRef& param) {
        new (&storage_[count_ * sizeof(Value)]) Value(v.ConvertTo(param));
        // Counted only after construction succeeds, so if the conversion throws, the destructor
        // does not touch a value that was never built.
        ++count_;
    }
    // The storage is declared as bytes; launder is what makes the pointer valid for the Value
    // objects built there.
    Value* Data() { return std::launder(reinterpret_cast<Value*>(storage_)); }

private:
    alignas(Value) unsigned char storage_[kMaxCallArgs * sizeof(Value)];
    size_t count_ = 0;
};

class MethodExpr : public Expr {
public:
    MethodExpr(const MethodInfo* m, TypeRef result, std::vector<TypeRef> params, std::vector<ExprPtr> args)
        : Expr(result), method_(m), params_(std::move(params)), args_(std::move(args)) {
        // Literal arguments, the usual kind, are converted once here and handed over in place.
        allConstant_ = std::all_of(args_.begin(), args_.end(), [](const ExprPtr& a) { return a->Constant(); });
        // A call without arguments also takes this path, since all_of is true for an empty list.
        // constants_ then stays empty and invoke gets a pointer it must not read through.
        if (allConstant_)
            for (size_t i = 0; i < args_.size(); ++i) constants_.push_back(args_[i]->Constant()->ConvertTo(params_[i]));
    }
    // Arguments are evaluated left to right, each converted to its parameter type before the next
    // one starts. On an early return the destructor of Args destroys just the ones built so far.
    Value Eval(Context& ctx) const override {
        if (allConstant_) return Call(ctx, constants_.data());
        // Only as many argument values as the call takes are built: trees make these calls on
        // every step of every agent.
        Args values;
        for (size_t i = 0; i < args_.size(); ++i) {
            // The slot lives for one pass of the loop, long enough for Emplace to build its own
            // converted value from what EvalRef returned.
            ValueSlot slot;
            values.Emplace(args_[i]->EvalRef(ctx, slot), params_[i]);
            // An argument's own call may have taken the agent away: call nothing on it then.
            if (ctx.Cut()) return Value::Default(type);
        }
        return Call(ctx, values.Data());
    }

private:
    // One named result, so it is built in the caller's place rather than moved there.
    Value Call(Context& ctx, const Value* args) const {
        Value r = method_->invoke(*ctx.agent, args);
        // The enum of the result comes from the type resolved when the call was bound, replacing
        // whatever invoke left there.
        r.enumInfo = type.enumInfo;
        return r;
    }

    const MethodInfo* method_;
    std::vector<TypeRef> params_;
    std::vector<ExprPtr> args_;
    bool allConstant_ = false;
    // Filled only when allConstant_ is true, already converted to the types in params_, and reused
    // by later evaluations.
    std::vector<Value> constants_;
};

// ---- tokens ------------------------------------------------------------------------------

enum class Tok { End, Ident, Number, String, LParen, RParen, Comma, Dot, Scope, Minus };

struct Token {
    Tok kind = Tok::End;
    std::string text;
};

// Splits the text into tokens with one token of lookahead: current_ is the next token not yet
// consumed. Once the text runs out it stays at End, so taking further tokens is harmless.
class Lexer {
public:
    explicit Lexer(const std::string& text) : text_(text) { Advance(); }
    const Token& Peek() const { return current_; }
    Token Take() {
        Token t = current_;
        Advance();
        return t;
    }
    bool Accept(Tok k) {
        if (current_.kind != k) return false;
        Advance();
        return true;
    }
    void Expect(Tok k, const char* what) {
        if (!Accept(k)) throw BindError{Format(Messages::kExpected, what), text_};
    }
    const std::string& text() const { return text_; }
    // Calls open inside calls; bounded so a hostile text cannot exhaust the stack.
    int callDepth = 0;

private:
    void Advance() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        // Reset to End first, so the return below leaves the right token when only spaces
        // remained.
        current_ = Token{};
        if (pos_ >= text_.size()) return;
        char c = text_[pos_];
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t start = pos_;
            while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_')) ++pos_;
            current_ = {Tok::Ident, text_.substr(start, pos_ - start)};
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            size_t start = pos_;
            // Letters are swallowed too, so "12ab" becomes one token that ParseNumber rejects, not
            // a number followed by a name. A sign belongs to the number only right after an e:
            // "1e-5" is one token, while "1-5" gives 1, a minus and 5. Looking back one character
            // is valid because the first one is a digit.
            while (pos_ < text_.size() &&
                   (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.' ||
                    ((text_[pos_] == '-' || text_[pos_] == '+') && (text_[pos_ - 1] == 'e' || text_[pos_ - 1] == 'E'))))
                ++pos_;
            current_ = {Tok::Number, text_.substr(start, pos_ - start)};
        } else if (c == '"') {
            std::string s;
            ++pos_;
            for (;;) {
                if (pos_ >= text_.size()) throw BindError{Messages::kUnterminatedString, text_};
                char d = text_[pos_++];
                if (d == '"') break;
                if (d == '\\') {
                    if (pos_ >= text_.size()) throw BindError{Messages::kUnterminatedString, text_};
                    d = text_[pos_++];
                }
                s.push_back(d);
            }
            current_ = {Tok::String, s};
        } else if (c == ':' && pos_ + 1 < text_.size() && text_[pos_ + 1] == ':') {
            // A single colon does not get here; it falls to the switch below and is refused as an
            // unexpected character.
            pos_ += 2;
            current_ = {Tok::Scope, "::"};
        } else {
            ++pos_;
            switch (c) {
                case '(': current_ = {Tok::LParen, "("}; break;
                case ')': current_ = {Tok::RParen, ")"}; break;
                case ',': current_ = {Tok::Comma, ","}; break;
                case '.': current_ = {Tok::Dot, "."}; break;
                case '-': current_ = {Tok::Minus, "-"}; break;
                default: throw BindError{Format(Messages::kUnexpectedCharacter, c), text_};
            }
        }
    }

    // A reference, not a copy: the string must outlive the lexer.
    const std::string& text_;
    size_t pos_ = 0;
    Token current_;
};

// ---- parsing -----------------------------------------------------------------------------

Value ParseNumber(const std::string& number, bool negative, const std::string& whole) {
    // The sign is joined on before conversion so that the lowest int can be written: 2147483648
    // alone is out of range, but "-2147483648" fits.
    std::string t = (negative ? "-" : "") + number;
    bool isFloat = t.find_first_of(".eE") != std::string::npos || t.back() == 'f' || t.back() == 'F';
    if (!isFloat) {
        int32_t v = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec == std::errc::result_out_of_range) throw BindError{Messages::kIntegerRange, whole};
        // from_chars stops at the first character it cannot use, so the whole text was a number
        // only if end reached its last character.
        if (ec != std::errc() || end != t.data() + t.size()) throw BindError{Messages::kMalformedNumber, whole};
        return Value::Int(v);
    }
    // from_chars does not accept the suffix, so "1.5f" is converted as "1.5". By now isFloat is
    // settled, which is why "2f" still gives a float.
    if (t.back() == 'f' || t.back() == 'F') t.pop_back();
    float v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // A value out of range for a float, such as 1e99, is also reported as malformed.
    if (ec != std::errc() || end != t.data() + t.size()) throw BindError{Messages::kMalformedNumber, whole};
    return Value::Float(v);
}

// separators has one entry fewer than segments, and separators[i] stands between segments i and i
// + 1. "Self.Base::Hp" gives Self, Base, Hp with Dot, Scope.
struct Path {
    std::vector<std::string> segments;
    std::vector<Tok> separators;  // between segments
};

// The caller has already taken the first name from the lexer. Parsing stops at the first token
// that is neither a dot nor "::", which stays unread.
Path ParsePath(Lexer& lx, Token first) {
    Path p;
    p.segments.push_back(first.text);
    while (lx.Peek().kind == Tok::Dot || lx.Peek().kind == Tok::Scope) {
        p.separators.push_back(lx.Take().kind);
        if (lx.Peek().kind != Tok::Ident) throw BindError{Messages::kExpectedName, lx.text()};
        p.segments.push_back(lx.Take().text);
    }
    return p;
}

// Splits "Self.Class::Name", "Class::Name", "Self.Name" or "Name" into the class named (null when
// none) and the member name.
const ClassInfo* MemberClass(const Path& path, const Scope& scope, const std::string& text, std::string& member) {
    std::vector<std::string> segs = path.segments;
    std::vector<Tok> seps = path.separators;
    // Drops a leading "Self.", so "Self.Base::Hp" goes on as Base, Hp with one Scope between them.
    // "Self" alone is kept as an ordinary member name, and "Self::Hp" looks for a class called
    // Self.
    if (segs.size() >= 2 && segs[0] == "Self" && seps[0] == Tok::Dot) {
        segs.erase(segs.begin());
        seps.erase(seps.begin());
    }
    if (segs.size() == 1) {
        member = segs[0];
        // Without a class in the path, the member is looked up in the scope's own class.
        return scope.cls;
    }
    if (segs.size() == 2 && seps[0] == Tok::Scope) {
        const ClassInfo* cls = Registry::Instance().FindClass(segs[0]);
        if (!cls) throw BindError{Format(Messages::kUnknownClass, segs[0]), text};
        // A named class must be one that the scope's class IsA, because the member will be used on
        // an agent of the scope's class.
        if (!scope.cls->IsA(cls))
            throw BindError{Format(Messages::kNotABase, segs[0], scope.cls->Name()), text};
        member = segs[1];
        return cls;
    }
    // Reached by paths such as "Target.Hp" or "A::B::c": a dot is accepted only after Self, and
    // only one class may be named.
    throw BindError{Messages::kMalformedName, text};
}

// Declared early because ParseArgs and ParseOperand are mutually recursive.
ExprPtr ParseOperand(Lexer& lx, const Scope& scope);

std::vector<ExprPtr> ParseArgs(Lexer& lx, const Scope& scope) {
    std::vector<ExprPtr> args;
    lx.Expect(Tok::LParen, "'('");
    if (lx.Accept(Tok::RParen)) return args;
    for (;;) {
        // After a comma another operand is required, so "(1,)" fails here on the closing
        // parenthesis.
        args.push_back(ParseOperand(lx, scope));
        if (lx.Accept(Tok::RParen)) return args;
        lx.Expect(Tok::Comma, "',' or ')'");
    }
}

void CheckArgs(const std::vector<TypeRef>& params, const std::vector<ExprPtr>& args, const std::string& what,
               const std::string& text) {
    // Counts are compared first, so the loop below can index both lists with i. Messages number
    // arguments from one.
    if (params.size() != args.size())
        throw BindError{Format(Messages::kArgumentCount, what, params.size(), args.size()), text};
    for (size_t i = 0; i < params.size(); ++i) {
        if (!params[i].Accepts(args[i]->type))
            throw BindError{Format(Messages::kArgumentType, i + 1, what, args[i]->type.Name(), params[i].Name()), text};
    }
}

// Expects the lexer to be at the opening parenthesis. The method is found before its arguments are
// parsed, so an unknown method is reported ahead of errors inside the parentheses.
ExprPtr BindCall(Lexer& lx, const Path& path, const Scope& scope) {
    const std::string& text = lx.text();
    std::string name;
    const ClassInfo* cls = MemberClass(path, scope, text, name);
    const MethodInfo* m = cls->FindMethod(name);
    if (!m) throw BindError{Format(Messages::kUnknownMethod, name, cls->Name()), text};
    // A call's arguments are gathered in a fixed array.
    if (m->params.size() > kMaxCallArgs)
        throw BindError{Format(Messages::kTooManyParams, name, m->params.size(), kMaxCallArgs), text};
    // The count goes back down only on success; a BindError abandons the whole parse and its
    // lexer, so nothing needs restoring.
    if (++lx.callDepth > kMaxTreeDepth) throw BindError{Messages::kCallsTooDeep, text};
    std::vector<ExprPtr> args = ParseArgs(lx, scope);
    --lx.callDepth;
    std::vector<TypeRef> params;
    for (const auto& p : m->params) {
        TypeRef t = p.Resolve();
        // An enum parameter whose enum cannot be resolved is refused, since there would be no
        // EnumInfo to check an argument against.
        if (t.type == ValueType::Enum && !t.enumInfo)
            throw BindError{Format(Messages::kUnregisteredParamEnum, name), text};
        params.push_back(t);
    }
    CheckArgs(params, args, Format("'{0}'", name), text);
    TypeRef result = m->result.Resolve();
    return std::make_unique<MethodExpr>(m, result, std::move(params), std::move(args));
}

// The order of the cases decides what a name means: a call, then true or false, a local, an enum
// value, and last a property. A local therefore hides a property of the same name, which can still
// be reached as "Self.Name" because that path has two segments.
ExprPtr ParseOperand(Lexer& lx, const Scope& scope) {
    const std::string& text = lx.text();
    Token t = lx.Take();
    switch (t.kind) {
        case Tok::String: return std::make_unique<ConstExpr>(Value::String(t.text));
        case Tok::Number: return std::make_unique<ConstExpr>(ParseNumber(t.text, false, text));
        // Minus is part of a literal, not an operator: "-5" is accepted, "-Speed" is not.
        case Tok::Minus: {
            Token n = lx.Take();
            if (n.kind != Tok::Number) throw BindError{Messages::kExpectedNumber, text};
            return std::make_unique<ConstExpr>(ParseNumber(n.text, true, text));
        }
        case Tok::Ident: break;
        default: throw BindError{Messages::kExpectedOperand, text};
    }
    Path path = ParsePath(lx, t);
    if (lx.Peek().kind == Tok::LParen) return BindCall(lx, path, scope);
    if (path.segments.size() == 1) {
        const std::string& n = path.segments[0];
        if (n == "true") return std::make_unique<ConstExpr>(Value::Bool(true));
        if (n == "false") return std::make_unique<ConstExpr>(Value::Bool(false));
        if (scope.locals) {
            for (size_t i = 0; i < scope.locals->size(); ++i)
                if ((*scope.locals)[i].first == n) return std::make_unique<LocalExpr>(i, (*scope.locals)[i].second);
        }
    }
    if (path.segments.size() == 2 && path.separators[0] == Tok::Scope) {
        // An enum wins over a class of the same name. Once the enum is found, an unknown value is
        // an error and the class lookup is not tried.
        if (const EnumInfo* e = Registry::Instance().FindEnum(path.segments[0])) {
            int32_t v = 0;
            if (!e->Find(path.segments[1], v))
                throw BindError{Format(Messages::kNotAnEnumValue, path.segments[1], e->Name()), text};
            return std::make_unique<ConstExpr>(Value::Enum(e, v));
        }
    }
    std::string name;
    const ClassInfo* cls = MemberClass(path, scope, text, name);
    const PropertyInfo* p = cls->FindProperty(name);
    if (!p) throw BindError{Format(Messages::kUnknownProperty, name, cls->Name()), text};
    return std::make_unique<PropertyExpr>(p);
}

// Without this check "Speed 5" would bind as Speed and the rest would be silently ignored.
void ExpectEnd(Lexer& lx) {
    if (lx.Peek().kind != Tok::End) throw BindError{Messages::kTrailingText, lx.text()};
}

// Built-in names are tested first, so a registered enum called "int" could not be named here. text
// serves only the error message.
TypeRef ParseTypeName(const std::string& name, const std::string& text) {
    if (name == "int") return {ValueType::Int, nullptr};
    if (name == "float") return {ValueType::Float, nullptr};
    if (name == "bool") return {ValueType::Bool, nullptr};
    if (name == "string") return {ValueType::String, nullptr};
    if (const EnumInfo* e = Registry::Instance().FindEnum(name)) return {ValueType::Enum, e};
    throw BindError{Format(Messages::kUnknownParamType, name), text};
}

std::string TaskName(const Path& path, const Scope& scope, const std::string& text) {
    std::string name;
    // Called for its checks and for the bare name; the class is dropped. "Self.Base::Patrol" gives
    // "Patrol", while an unknown class still throws.
    MemberClass(path, scope, text, name);
    return name;
}

}  // namespace

ExprPtr ParseExpression(const std::string& text, const Scope& scope) {
    Lexer lx(text);
    ExprPtr e = ParseOperand(lx, scope);
    ExpectEnd(lx);
    return e;
}

// Accepts only a call: a literal or a plain property is refused, even though ParseExpression would
// take it.
ExprPtr ParseCall(const std::string& text, const Scope& scope) {
    Lexer lx(text);
    Token t = lx.Take();
    if (t.kind != Tok::Ident) throw BindError{Messages::kExpectedCall, text};
    Path path = ParsePath(lx, t);
    if (lx.Peek().kind != Tok::LParen) throw BindError{Messages::kExpectedCall, text};
    ExprPtr e = BindCall(lx, path, scope);
    ExpectEnd(lx);
    return e;
}

// Reads text of the form "Name(int a, float b)". An empty parameter list is allowed, and the
// parameters keep their written order.
Prototype ParsePrototype(const std::string& text, const Scope& scope) {
    Lexer lx(text);
    Token t = lx.Take();
    if (t.kind != Tok::Ident) throw BindError{Messages::kExpectedTaskName, text};
    Prototype proto;
    proto.name = TaskName(ParsePath(lx, t), scope, text);
    lx.Expect(Tok::LParen, "'('");
    if (!lx.Accept(Tok::RParen)) {
        for (;;) {
            // Both tokens are taken before either is checked, which is fine at the end of the
            // text, where Take returns End.
            Token type = lx.Take();
            Token name = lx.Take();
            if (type.kind != Tok::Ident || name.kind != Tok::Ident) throw BindError{Messages::kExpectedParam, text};
            for (const auto& p : proto.params)
                if (p.first == name.text) throw BindError{Format(Messages::kParamTwice, name.text), text};
            proto.params.emplace_back(name.text, ParseTypeName(type.text, text));
            if (lx.Accept(Tok::RParen)) break;
            lx.Expect(Tok::Comma, "',' or ')'");
        }
    }
    ExpectEnd(lx);
    return proto;
}

// Binds the arguments in the caller's scope but does not look the task up or compare them with its
// parameters. CheckTaskArgs does that comparison once the parameter types are known.
TaskCall ParseTaskCall(const std::string& text, const Scope& scope) {
    Lexer lx(text);
    Token t = lx.Take();
    if (t.kind != Tok::Ident) throw BindError{Messages::kExpectedTaskCall, text};
    TaskCall call;
    call.name = TaskName(ParsePath(lx, t), scope, text);
    call.args = ParseArgs(lx, scope);
    ExpectEnd(lx);
    return call;
}

void CheckTaskArgs(const std::vector<TypeRef>& params, const std::vector<ExprPtr>& args, const std::string& task,
                   const std::string& text) {
    // Applies the same count and type rules as a method call; only the wording that names the
    // callee differs.
    CheckArgs(params, args, Format(Messages::kTaskWhat, task), text);
}

}  // namespace Platform::BehaviorTree::internal
