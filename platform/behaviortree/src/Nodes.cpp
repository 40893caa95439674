// The node kinds: how each binds its properties and how it runs, one step at a time.
#include <cmath>
#include <map>

#include "Binder.h"
#include "Messages.h"
#include "platform/EngineConsole.h"
#include "platform/Exception.h"
#include "platform/Format.h"
#include "platform/behaviortree/Workspace.h"

namespace Platform::BehaviorTree::internal {

namespace {

// Invalid counts as finished, and Succeeded treats it as no success, so parents handle it much
// like a failure.
bool Finished(Status s) { return s != Status::Running; }
bool Succeeded(Status s) { return s == Status::Success; }

// The match is exact, including case. The BindError thrown for other text gets the node's id and
// class in BindNode.
Status StatusFromName(const std::string& text) {
    if (text == "BT_SUCCESS") return Status::Success;
    if (text == "BT_FAILURE") return Status::Failure;
    if (text == "BT_INVALID") return Status::Invalid;
    if (text == "BT_RUNNING") return Status::Running;
    throw BindError{Messages::kExpectedStatus, text};
}

// Parses an operand and checks its type while the tree is being bound, so Tick can read the
// matching field of the value without a check. The caller's `what` opens the error text, as in
// 'the weight must be ...'.
ExprPtr TypedOperand(const std::string& text, BindContext& ctx, TypeRef want, const char* what) {
    ExprPtr e = ParseExpression(text, ctx.scope());
    if (!want.Accepts(e->type)) throw BindError{Format(Messages::kOperandType, what, want.Name(), e->type.Name()), text};
    return e;
}

// Runs a leaf's work; a failure raised by a member becomes the node's failure and one error line.
template <class F>
Status Guarded(Context& ctx, const Node& node, F&& work) {
    // Only exceptions derived from std::exception are turned into a Failure; the tree then goes on
    // as after an ordinary failed leaf.
    try {
        return work();
    } catch (const std::exception& e) {
        EngineConsole::LogError(Format(Messages::kNodeFailed, *ctx.treeName, node.id, node.className, ExceptionMessage(e)));
        return Status::Failure;
    }
}

// ---- composites --------------------------------------------------------------------------

class SequenceNode : public Node {
public:
    // The node is the constant description and can serve many tasks; what changes during a run,
    // here the current child, lives in the task.
    struct T : Task {
        explicit T(bool sequence) : sequence(sequence) {}
        Status Tick(Context& ctx) override {
            // A sequence goes on while children succeed; a selector while they fail.
            for (; index < children.size(); ++index) {
                Status s = children[index]->Tick(ctx);
                // The index is kept, so the next step resumes at this child. If child 0 succeeded
                // and child 1 is Running, the next step ticks child 1 and leaves child 0 alone.
                if (ctx.Interrupted() || s == Status::Running) return s;
                // One test serves both kinds. A success stops a selector (true != false) and a
                // failure stops a sequence (false != true); otherwise the loop moves on to the
                // next child in the same step.
                if (Succeeded(s) != sequence) {
                    Reset();
                    // Only a sequence can stop on Invalid, and it reports that as Failure; a
                    // selector passes over an Invalid child as over a failed one.
                    return s == Status::Invalid ? Status::Failure : s;
                }
            }
            // No child decided the result. With no children at all this is reached at once: an
            // empty sequence succeeds and an empty selector fails.
            Reset();
            return sequence ? Status::Success : Status::Failure;
        }
        void Reset() override {
            Task::Reset();
            index = 0;
        }
        bool sequence;
        uint32_t index = 0;
    };
    explicit SequenceNode(bool sequence) : sequence_(sequence) {}
    TaskPtr CreateTask(TaskArena& arena) const override { return Make<T>(arena, sequence_); }

private:
    bool sequence_;
};

// Children are bound in file order, and tasks address them by that index. This happens inside the
// factory, before BindNode calls Finish, so an error in a child is reported ahead of an unknown
// property on the parent.
std::unique_ptr<Node> BindComposite(const NodeDesc& d, BindContext& ctx, std::unique_ptr<Node> node) {
    for (const auto& c : d.children) node->children.push_back(ctx.BindNode(c));
    return node;
}

std::unique_ptr<Node> MakeSequence(const NodeDesc& d, NodeProps&, BindContext& ctx) {
    return BindComposite(d, ctx, std::make_unique<SequenceNode>(true));
}
std::unique_ptr<Node> MakeSelector(const NodeDesc& d, NodeProps&, BindContext& ctx) {
    return BindComposite(d, ctx, std::make_unique<SequenceNode>(false));
}

class ParallelNode : public Node {
public:
    // These defaults hold when the policy properties are absent: one failure fails the node, and
    // success needs all children.
    bool failOnOne = true;
    bool succeedOnAll = true;
    struct T : Task {
        explicit T(const ParallelNode& n) : node(n) {}
        Status Tick(Context& ctx) override {
            // The list is empty on first use and after Reset, so a new run starts with no child
            // finished.
            if (done.size() != children.size()) done.assign(children.size(), Status::Running);
            for (size_t i = 0; i < children.size(); ++i) {
                // A finished child keeps its result and is not ticked again until the whole node
                // is reset.
                if (Finished(done[i])) continue;
                Status s = children[i]->Tick(ctx);
                // The status of the interrupted child is not stored, so that child is ticked again
                // when the node resumes.
                if (ctx.Interrupted()) return s;
                done[i] = s;
            }
            // The policies are weighed only after the unfinished children have had their tick, so
            // a failure in the first child does not keep the later ones from running in this step.
            size_t ok = 0, failed = 0, running = 0;
            for (Status s : done) {
                if (s == Status::Running) ++running;
                else if (Succeeded(s)) ++ok;
                else ++failed;
            }
            // Failure is tested before success, so it wins when both policies are met. With one
            // success, one failure and one child running, FAIL_ON_ONE fails now. FAIL_ON_ALL with
            // SUCCEED_ON_ALL stays Running until the third child ends, and then fails through the
            // last rule, as neither policy can be met. Without children the node succeeds under
            // SUCCEED_ON_ALL and fails under SUCCEED_ON_ONE.
            Status result = Status::Running;
            if (node.failOnOne ? failed > 0 : (failed == children.size() && !children.empty())) result = Status::Failure;
            else if (node.succeedOnAll ? ok == children.size() : ok > 0) result = Status::Success;
            else if (running == 0) result = Status::Failure;
            // Clears the stored results, so that the next tick starts a new run with all children.
            if (Finished(result)) Reset();
            return result;
        }
        void Reset() override {
            Task::Reset();
            done.clear();
        }
        const ParallelNode& node;
        std::vector<Status> done;
    };
    TaskPtr CreateTask(TaskArena& arena) const override { return Make<T>(arena, *this); }
};

std::unique_ptr<Node> MakeParallel(const NodeDesc& d, NodeProps& props, BindContext& ctx) {
    auto n = std::make_unique<ParallelNode>();
    if (const std::string* f = props.Find("FailurePolicy")) {
        if (*f == "FAIL_ON_ONE") n->failOnOne = true;
        else if (*f == "FAIL_ON_ALL") n->failOnOne = false;
        else throw BindError{Messages::kFailurePolicy, *f};
    }
    if (const std::string* s = props.Find("SuccessPolicy")) {
        if (*s == "SUCCEED_ON_ALL") n->succeedOnAll = true;
        else if (*s == "SUCCEED_ON_ONE") n->succeedOnAll = false;
        else throw BindError{Messages::kSuccessPolicy, *s};
    }
    return BindComposite(d, ctx, std::move(n));
}

class IfElseNode : public Node {
public:
    struct T : Task {
        Status Tick(Context& ctx) override {
            // The branch value is both state and child index: 0 means the condition is still open,
            // 1 and 2 name the chosen child. While a branch is running the condition is not asked
            // again.
            if (branch == 0) {
                Status c = children[0]->Tick(ctx);
                if (ctx.Interrupted() || c == Status::Running) return c;
                // Anything but Success, Invalid included, leads to the second branch.
                branch = Succeeded(c) ? 1 : 2;
            }
            // Runs in the same step that decided the condition, so choosing a branch costs no
            // extra step.
            Status s = children[branch]->Tick(ctx);
            if (ctx.Interrupted()) return s;
            if (Finished(s)) Reset();
            return s;
        }
        void Reset() override {
            Task::Reset();
            branch = 0;
        }
        size_t branch = 0;
    };
    TaskPtr CreateTask(TaskArena& arena) const override { return Make<T>(arena); }
};

std::unique_ptr<Node> MakeIfElse(const NodeDesc& d, NodeProps& props, BindContext& ctx) {
    // Tick uses children 0, 1 and 2 without a bounds check and relies on this count.
    props.ChildCount(3, 3);
    return BindComposite(d, ctx, std::make_unique<IfElseNode>());
}

// Passes its child's status through unchanged. The weight is read by a probability selector above
// it; under another parent it has no effect.
class WeightNode : public Node {
public:
    ExprPtr weight;
    struct T : Task {
        Status Tick(Context& ctx) override { return children[0]->Tick(ctx); }
    };
    TaskPtr CreateTask(TaskArena& arena) const override { return Make<T>(arena); }
};

// Picks one child at random by weight and stays with it until it finishes; the next run evaluates
// the weights and draws again.
class ProbabilityNode : public Node {
public:
    struct T : Task {
        explicit T(const ProbabilityNode& n) : node(n) {}
        Status Tick(Context& ctx) override {
            if (!chosen) {
                // Summed in 64 bits, because several large 32-bit weights could overflow an
                // int32_t.
                int64_t total = 0;
                std::vector<int32_t> weights;
                for (const auto& c : node.children) {
                    // The cast is valid because MakeProbability admits only DecoratorWeight
                    // children, which FindNodeKind maps to MakeWeight.
                    int32_t w = static_cast<const WeightNode&>(*c).weight->Eval(ctx).i;
                    // Nothing has been chosen yet, so the next tick starts over with all the
                    // weights.
                    if (ctx.Interrupted()) return Status::Running;
                    // A negative weight counts as 0; it must not lower the total or disturb the
                    // walk below.
                    weights.push_back(w > 0 ? w : 0);
                    total += weights.back();
                }
                // Covers a node without children as well as one whose weights are all 0 or less,
                // so the pick below has a child to index.
                if (total <= 0) return Status::Failure;
                // Range takes 32-bit bounds, so the 64-bit total is capped before the cast.
                int32_t r = Workspace::Instance().GetRandom().Range(0, static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
                size_t pick = 0;
                // Walks the weights, taking each passed one off r. With weights 2, 3 and 5 and r =
                // 4: 4 >= 2 leaves r = 2 and moves to child 1, and 2 < 3 stops there. The bound on
                // pick stops the walk at the last child, whatever is left in r.
                for (; pick + 1 < weights.size() && r >= weights[pick]; ++pick) r -= weights[pick];
                chosen = children[pick].get();
            }
            Status s = chosen->Tick(ctx);
            if (ctx.Interrupted()) return s;
            // Dropping the choice here is what makes the next run draw anew.
            if (Finished(s)) Reset();
            return s;
        }
        void Reset() override {
            Task::Reset();
            chosen = nullptr;
        }
        const ProbabilityNode& node;
        Task* chosen = nullptr;
    };
    TaskPtr CreateTask(TaskArena& arena) const override { return Make<T>(arena, *this); }
};

std::unique_ptr<Node> MakeProbability(const NodeDesc& d, NodeProps&, BindContext& ctx) {
    auto n = std::make_unique<ProbabilityNode>();
    // Checked before binding, since Tick casts the children to WeightNode. The reported text is
    // the class of the child that does not belong.
    for (const auto& c : d.children)
        if (c.className != "DecoratorWeight") throw BindError{Messages::kWeightChildren, c.className};
    return BindComposite(d, ctx, std::move(n));
}

std::unique_ptr<Node> MakeWeight(const NodeDesc& d, NodeProps& props, BindContext& ctx) {
    auto n = std::make_unique<WeightNode>();
    // The Int type is required because ProbabilityNode reads the integer field of the value
    // directly.
    n->weight = TypedOperand(props.Require("Weight"), ctx, {ValueType::Int, nullptr}, "the weight");
    props.ChildCount(1, 1);
    return BindComposite(d, ctx, std::move(n));
}

// ---- decorators --------------------------------------------------------------------------

class ResultDecorator : public Node {
public:
    enum class Kind { Not, AlwaysSuccess, AlwaysFailure };
    explicit ResultDecorator(Kind k) : kind(k) {}
    Kind kind;
    struct T : Task {
        explicit T(Kind k) : kind(k) {}
        Status Tick(Context& ctx) override {
            Status s = children[0]->Tick(ctx);
            if (ctx.Interrupted() || s == Status::Running) return s;
            // A child that keeps state is reset once it has finished, so a later tick of this
            // decorator starts it afresh.
            if (children[0]->keepsState) children[0]->Reset();
            switch (kind) {
                // Invalid is not a success, so Not turns it into Success just like Failure.
                case Kind::Not: return Succeeded(s) ? Status::Failure : Status::Success;
                case Kind::AlwaysSuccess: return Status::Success;
                case Kind::AlwaysFailure: return Status::Failure;
            }
            return s;
        }
        Kind kind;
    };
    TaskPtr CreateTask(TaskArena& arena) const override { return Make<T>(arena, kind); }
};

// The kind is a template argument because NodeFactory is a plain function pointer and cannot carry
// extra data.
template <ResultDecorator::Kind K>
std::unique_ptr<Node> MakeResultDecorator(const NodeDesc& d, NodeProps& props, BindContext& ctx) {
    props.ChildCount(1, 1);
    return BindComposite(d, ctx, std::make_unique<ResultDecorator>(K));
}

// Loops run one iteration per step and yield Running between iterations, so a forever loop
// never spins inside one frame.
class LoopNode : public Node {
public:
    ExprPtr count;  // negative: forever
    ExprPtr until;  // loop-until only: stop when the child's success equals this
    struct T : Task {
        explicit T(const LoopNode& n) : node(n) {}
        Status Tick(Context& ctx) override {
            // The count is evaluated once per run; changes to it while the loop is going have no
            // effect until the loop is entered again.
            if (!entered) {
                limit = node.count->Eval(ctx).i;
                // The loop is not marked as entered yet, so the count is evaluated again on the
                // next tick.
                if (ctx.Interrupted()) return Status::Running;
                entered = true;
                // With a count of 0 the child is never ticked. A plain loop has then done its
                // work, while a loop-until has not seen its condition met and fails.
                if (limit == 0) {
                    Reset();
                    return node.until ? Status::Failure : Status::Success;
                }
            }
            Status s = children[0]->Tick(ctx);
            if (ctx.Interrupted() || s == Status::Running) return s;
            // Lets the next iteration start with a fresh child instead of one that remembers the
            // last.
            if (children[0]->keepsState) children[0]->Reset();
            // Evaluated after the child has finished, so the child's own effects can change the
            // wanted result. It comes before the count check, so a match on the last permitted
            // iteration is still a Success.
            if (node.until) {
                bool want = node.until->Eval(ctx).b;
                if (ctx.Interrupted()) return Status::Running;
                // With Until true the loop stops on the child's first success; with false it stops
                // on the first Failure or Invalid.
                if (Succeeded(s) == want) {
                    Reset();
                    return Status::Success;
                }
            }
            ++done;
            // With a limit of 3 the first two finished iterations return Running and the third
            // ends the loop. A negative limit fails the first test, so the loop goes on. The
            // child's own result does not matter to a plain loop.
            if (limit > 0 && done >= limit) {
                Reset();
                // A loop-until that uses up its iterations without a match fails.
                return node.until ? Status::Failure : Status::Success;
            }
            return Status::Running;
        }
        // Limit needs no reset, because it is read again before use once entered is false.
        void Reset() override {
            Task::Reset();
            entered = false;
            done = 0;
        }
        const LoopNode& node;
        bool entered = false;
        int32_t limit = 0;
        int32_t done = 0;
    };
    TaskPtr CreateTask(TaskArena& arena) const override { return Make<T>(arena, *this); }
};

std::unique_ptr<Node> MakeLoop(const NodeDesc& d, NodeProps& props, BindContext& ctx) {
    auto n = std::make_unique<LoopNode>();
    n->count = TypedOperand(props.Require("Count"), ctx, {ValueType::Int, nullptr}, "the count");
    props.ChildCount(1, 1);
    return BindComposite(d, ctx, std::move(n));
}

std::unique_ptr<Node> MakeLoopUntil(const NodeDesc& d, NodeProps& props, BindContext& ctx) {
    auto n = std::make_unique<LoopNode>();
    const std::string* count = props.Find("Count");
    // Count is optional here, and the default of -1 makes the loop run until the condition is met.
    n->count = TypedOperand(count ? *count : "-1", ctx, {ValueType::Int, nullptr}, "the count");
    n->until = TypedOperand(props.Require("Until"), ctx, {ValueType::Bool, nullptr}, "until");
    props.ChildCount(1, 1);
    return BindComposite(d, ctx, std::move(n));
}

// ---- leaves ------------------------------------------------------------------------------

std::unique_ptr<Node> Leaf(NodeProps& props, std::unique_ptr<Node> n) {
    // Leaf tasks do not look at children, so a child in the file is refused instead of being
    // silently ignored.
    props.ChildCount(0, 0);
    return n;
}

class ConstantNode : public Node {
public:
    explicit ConstantNode(Status s) : status(s) {}
    Status status;
    struct T : Task {
        explicit T(Status s) : s(s) {}
        Status Tick(Context&) override { return s; }
        Status s;
    };
    TaskPtr CreateTask(TaskArena& arena) const override { return Make<T>(arena, status); }
};

// The status is a template argument for the same reason as the decorator's kind: the factory table
// holds plain function pointers.
template <Status S>
std::unique_ptr<Node> MakeConstant(const NodeDesc&, NodeProps& props, BindContext&) {
    return Leaf(props, std::make_unique<ConstantNode>(S));
}

class EndNode : public Node {
public:
    Status status = Status::Success;
    struct T : Task {
        explicit T(Status s) : s(s) {}
        // Besides returning its status, this marks the whole context as ended and leaves the final
        // status there, so the end does not depend on how the parents would combine the result.
        Status Tick(Context& ctx) override {
            ctx.ended = true;
            ctx.endStatus = s;
            return s;
        }
        Status s;
    };
    TaskPtr CreateTask(TaskArena& arena) const override { return Make<T>(arena, status); }
};

std::unique_ptr<Node> MakeEnd(const NodeDesc&, NodeProps& props, BindContext&) {
    auto n = std::make_unique<EndNode>();
    if (const std::string* s = props.Find("EndStatus")) {
        n->status = StatusFromName(*s);
        // StatusFromName also accepts BT_RUNNING and BT_INVALID, which make no sense as a final
        // result, so they are refused while binding.
        if (n->status != Status::Success && n->status != Status::Failure)
            throw BindError{Messages::kEndStatus, *s};
    }
    return Leaf(props, std::move(n));
}

// Waits for a time or a number of frames, depending on `frames`; both use the same task and differ
// in the clock they read.
class WaitNode : public Node {
public:
    bool frames = false;
    ExprPtr amount;
    struct T : Task {
        explicit T(const WaitNode& n) : node(n) {}
        Status Tick(Context& ctx) override {
            Workspace& ws = Workspace::Instance();
            if (!entered) {
                // The amount and the starting point are taken once per wait, so a changing
                // expression does not stretch a wait under way.
                Value v = node.amount->Eval(ctx);
                if (ctx.Interrupted()) return Status::Running;
                entered = true;
                length = v.AsFloat();
                startTime = ws.Now();
                startFrame = ws.Frame();
            }
            // The comparison is >=, so a wait of 0 or less succeeds in the step that enters it. A
            // wait of 3 frames entered in frame 10 is over in frame 13.
            bool over = node.frames ? static_cast<double>(ws.Frame() - startFrame) >= length
                                    : ws.Now() - startTime >= length;
            if (!over) return Status::Running;
            // Lets the same task wait its full length again when it is next ticked.
            entered = false;
            return Status::Success;
        }
        void Reset() override { entered = false; }
        const WaitNode& node;
        bool entered = false;
        double length = 0;
        double startTime = 0;
        int64_t startFrame = 0;
    };
    TaskPtr CreateTask(TaskArena& arena) const override { return Make<T>(arena, *this); }
};

std::unique_ptr<Node> MakeWait(const NodeDesc&, NodeProps& props, BindContext& ctx) {
    auto n = std::make_unique<WaitNode>();
    // The time is bound as Float and the frame count below as Int, but both end up in `length`
    // through AsFloat.
    n->amount = TypedOperand(props.Require("Time"), ctx, {ValueType::Float, nullptr}, "the time");
    return Leaf(props, std::move(n));
}

std::unique_ptr<Node> MakeWaitFrames(const NodeDesc&, NodeProps& props, BindContext& ctx) {
    auto n = std::make_unique<WaitNode>();
    n->frames = true;
    n->amount = TypedOperand(props.Require("Frames"), ctx, {ValueType::Int, nullptr}, "the frame count");
    return Leaf(props, std::move(n));
}

enum class CompareOp { Equal, NotEqual, Greater, GreaterEqual, Less, LessEqual };

// The names are case-sensitive, and symbols such as '<' are not accepted.
CompareOp CompareOpFromName(const std::string& s) {
    static const std::map<std::string, CompareOp> ops = {
        {"Equal", CompareOp::Equal},         {"NotEqual", CompareOp::NotEqual}, {"Greater", CompareOp::Greater},
        {"GreaterEqual", CompareOp::GreaterEqual}, {"Less", CompareOp::Less},  {"LessEqual", CompareOp::LessEqual}};
    auto it = ops.find(s);
    if (it == ops.end()) throw BindError{Messages::kUnknownComparison, s};
    return it->second;
}

// For floats the plain operators apply, so a NaN operand satisfies NotEqual and none of the other
// comparisons.
template <class V>
bool Compare(CompareOp op, const V& a, const V& b) {
    switch (op) {
        case CompareOp::Equal: return a == b;
        case CompareOp::NotEqual: return a != b;
        case CompareOp::Greater: return a > b;
        case CompareOp::GreaterEqual: return a >= b;
        case CompareOp::Less: return a < b;
        case CompareOp::LessEqual: return a <= b;
    }
    return false;
}

class ConditionNode : public Node {
public:
    ExprPtr left, right;
    CompareOp op = CompareOp::Equal;
    struct T : Task {
        explicit T(const ConditionNode& n) : node(n) {}
        Status Tick(Context& ctx) override {
            return Guarded(ctx, node, [&] {
                // Declared ahead of the references because EvalRef may return a reference into the
                // slot it is given, so the slots must last through the comparison.
                ValueSlot ls, rs;
                // Reading a literal cannot interrupt the step.
                const Value& l = node.left->EvalRef(ctx, ls);
                if (!node.left->Constant() && ctx.Interrupted()) return Status::Running;
                const Value& r = node.right->EvalRef(ctx, rs);
                // The right side is not evaluated if the left one interrupted the step, and no
                // comparison is made on a value from an interrupted read.
                if (!node.right->Constant() && ctx.Interrupted()) return Status::Running;
                bool holds;
                // One Float operand is enough to compare both as floats, so Int 3 against Float
                // 3.5 compares 3.0 with 3.5. For the other types MakeCondition has made sure that
                // both sides match, so the left type alone selects the field; Int and Enum share
                // the integer one.
                if (l.type == ValueType::Float || r.type == ValueType::Float) holds = Compare(node.op, l.AsFloat(), r.AsFloat());
                else if (l.type == ValueType::String) holds = Compare(node.op, l.s, r.s);
                else if (l.type == ValueType::Bool) holds = Compare(node.op, l.b, r.b);
                else holds = Compare(node.op, l.i, r.i);
                return holds ? Status::Success : Status::Failure;
            });
        }
        const ConditionNode& node;
    };
    TaskPtr CreateTask(TaskArena& arena) const override { return Make<T>(arena, *this); }
};

std::unique_ptr<Node> MakeCondition(const NodeDesc&, NodeProps& props, BindContext& ctx) {
    auto n = std::make_unique<ConditionNode>();
    const std::string& lt = props.Require("Operl");
    const std::string& opText = props.Require("Operator");
    const std::string& rt = props.Require("Operr");
    // Operands are parsed before the operator name is looked up, so a bad operand is the error
    // reported when both are wrong.
    n->left = ParseExpression(lt, ctx.scope());
    n->right = ParseExpression(rt, ctx.scope());
    n->op = CompareOpFromName(opText);
    TypeRef a = n->left->type, b = n->right->type;
    // Two numeric types may be mixed, but enums must be the same enum. Both cases allow all six
    // operators.
    bool ok = (a.IsNumeric() && b.IsNumeric()) || (a.type == ValueType::Enum && a == b);
    bool equality = n->op == CompareOp::Equal || n->op == CompareOp::NotEqual;
    // Bool and String must match in type and can only be tested for being equal or not; Less on
    // two strings is refused at load.
    if ((a.type == ValueType::Bool || a.type == ValueType::String) && a == b) ok = equality;
    if (!ok) throw BindError{Format(Messages::kCannotCompare, a.Name(), b.Name(), opText), lt + " " + opText + " " + rt};
    return Leaf(props, std::move(n));
}

// Calls a method and turns its return value into a status. It keeps no state between steps, so a
// method that returns Running is simply called again on the next tick.
class ActionNode : public Node {
public:
    ExprPtr call;
    // Used only when the method returns neither a Status nor a Bool, for example nothing or a
    // number.
    Status resultOption = Status::Success;
    struct T : Task {
        explicit T(const ActionNode& n) : node(n) {}
        Status Tick(Context& ctx) override {
            return Guarded(ctx, node, [&] {
                Value r = node.call->Eval(ctx);
                // A returned Status is passed on as it is, Running and Invalid included, and
                // ResultOption is ignored.
                if (r.type == ValueType::Status) return static_cast<Status>(r.i);
                if (r.type == ValueType::Bool) return r.b ? Status::Success : Status::Failure;
                return node.resultOption;
            });
        }
        const ActionNode& node;
    };
    TaskPtr CreateTask(TaskArena& arena) const override { return Make<T>(arena, *this); }
};

std::unique_ptr<Node> MakeAction(const NodeDesc&, NodeProps& props, BindContext& ctx) {
    auto n = std::make_unique<ActionNode>();
    n->call = ParseCall(props.Require("Method"), ctx.scope());
    if (const std::string* r = props.Find("ResultOption")) n->resultOption = StatusFromName(*r);
    return Leaf(props, std::move(n));
}

// Parses the left side of an assignment or computation. Checking Writable here means a tree that
// writes to something unwritable fails to load instead of failing in a run.
ExprPtr Target(const std::string& text, BindContext& ctx) {
    ExprPtr e = ParseExpression(text, ctx.scope());
    if (!e->Writable()) throw BindError{Messages::kNotWritable, text};
    return e;
}

class AssignmentNode : public Node {
public:
    ExprPtr target, source;
    struct T : Task {
        explicit T(const AssignmentNode& n) : node(n) {}
        Status Tick(Context& ctx) override {
            return Guarded(ctx, node, [&] {
                // The source is read completely before anything is written, so an interrupted step
                // leaves the target unchanged and the node is evaluated again when it resumes.
                Value v = node.source->Eval(ctx);
                if (ctx.Interrupted()) return Status::Running;
                node.target->Assign(ctx, v);
                return Status::Success;
            });
        }
        const AssignmentNode& node;
    };
    TaskPtr CreateTask(TaskArena& arena) const override { return Make<T>(arena, *this); }
};

std::unique_ptr<Node> MakeAssignment(const NodeDesc&, NodeProps& props, BindContext& ctx) {
    auto n = std::make_unique<AssignmentNode>();
    const std::string& lt = props.Require("Opl");
    const std::string& rt = props.Require("Opr");
    n->target = Target(lt, ctx);
    n->source = ParseExpression(rt, ctx.scope());
    // The target decides what it takes, so the check has a direction: the source must fit the
    // target, not the other way round.
    if (!n->target->type.Accepts(n->source->type))
        throw BindError{Format(Messages::kCannotAssign, n->source->type.Name(), n->target->type.Name()), lt + " = " + rt};
    return Leaf(props, std::move(n));
}

enum class ComputeOp { Add, Sub, Mul, Div };

// Stores a op b in the target. The target's type selects the arithmetic, not the operands': 7 Div
// 2 gives 3 for an Int target and 3.5 for a Float one.
class ComputeNode : public Node {
public:
    ExprPtr target, a, b;
    ComputeOp op = ComputeOp::Add;
    struct T : Task {
        explicit T(const ComputeNode& n) : node(n) {}
        Status Tick(Context& ctx) override {
            return Guarded(ctx, node, [&] {
                ValueSlot xs, ys;
                const Value& x = node.a->EvalRef(ctx, xs);
                if (!node.a->Constant() && ctx.Interrupted()) return Status::Running;
                const Value& y = node.b->EvalRef(ctx, ys);
                if (!node.b->Constant() && ctx.Interrupted()) return Status::Running;
                if (node.target->type.type == ValueType::Int) {
                    // Wrapping arithmetic: overflow in a tree is not undefined behaviour here.
                    uint32_t ux = static_cast<uint32_t>(x.i), uy = static_cast<uint32_t>(y.i);
                    // Add, Sub and Mul work on the unsigned copies, so 2147483647 + 1 becomes
                    // -2147483648.
                    int32_t r = 0;
                    switch (node.op) {
                        case ComputeOp::Add: r = static_cast<int32_t>(ux + uy); break;
                        case ComputeOp::Sub: r = static_cast<int32_t>(ux - uy); break;
                        case ComputeOp::Mul: r = static_cast<int32_t>(ux * uy); break;
                        case ComputeOp::Div:
                            // Guarded catches this, logs the text and fails the node; the target
                            // keeps its old value because Assign is not reached.
                            if (y.i == 0) throw ArgumentException(Messages::kDivideByZero);
                            // INT32_MIN / -1 does not fit in an int32_t and can trap on some
                            // processors, so the wrapped result is given directly. Other quotients
                            // truncate toward zero, as in -7 / 2 = -3.
                            r = (x.i == INT32_MIN && y.i == -1) ? INT32_MIN : x.i / y.i;
                            break;
                    }
                    node.target->Assign(ctx, Value::Int(r));
                } else {
                    // Division by zero raises nothing here; with IEEE floats it stores an infinity
                    // or NaN in the target.
                    float fx = x.AsFloat(), fy = y.AsFloat(), r = 0;
                    switch (node.op) {
                        case ComputeOp::Add: r = fx + fy; break;
                        case ComputeOp::Sub: r = fx - fy; break;
                        case ComputeOp::Mul: r = fx * fy; break;
                        case ComputeOp::Div: r = fx / fy; break;
                    }
                    node.target->Assign(ctx, Value::Float(r));
                }
                return Status::Success;
            });
        }
        const ComputeNode& node;
    };
    TaskPtr CreateTask(TaskArena& arena) const override { return Make<T>(arena, *this); }
};

std::unique_ptr<Node> MakeCompute(const NodeDesc&, NodeProps& props, BindContext& ctx) {
    auto n = std::make_unique<ComputeNode>();
    const std::string& lt = props.Require("Opl");
    const std::string& at = props.Require("Opr1");
    const std::string& opText = props.Require("Operator");
    const std::string& bt = props.Require("Opr2");
    n->target = Target(lt, ctx);
    n->a = ParseExpression(at, ctx.scope());
    n->b = ParseExpression(bt, ctx.scope());
    static const std::map<std::string, ComputeOp> ops = {
        {"Add", ComputeOp::Add}, {"Sub", ComputeOp::Sub}, {"Mul", ComputeOp::Mul}, {"Div", ComputeOp::Div}};
    auto it = ops.find(opText);
    if (it == ops.end()) throw BindError{Messages::kUnknownOperator, opText};
    n->op = it->second;
    // The whole formula is put together for the error text, so the load line shows which
    // computation is meant.
    std::string whole = lt + " = " + at + " " + opText + " " + bt;
    if (!n->target->type.IsNumeric()) throw BindError{Messages::kComputeTarget, whole};
    // Each operand is checked against the target's type, because Tick converts both to the
    // arithmetic of the target.
    if (!n->target->type.Accepts(n->a->type) || !n->target->type.Accepts(n->b->type))
        throw BindError{Format(Messages::kComputeOperands, n->target->type.Name()), whole};
    return Leaf(props, std::move(n));
}

// Runs another tree in place of a leaf. The bound tree is shared and constant, while each task has
// its own arena, task tree and locals, so two references to one tree do not disturb each other.
class ReferenceNode : public Node {
public:
    std::shared_ptr<const BoundTree> tree;
    std::vector<ExprPtr> args;
    struct T : Task {
        explicit T(const ReferenceNode& n) : node(n) {}
        Status Tick(Context& ctx) override {
            if (!root) {
                // Made on first use: trees may be large.
                arena = std::make_unique<TaskArena>();
                root = node.tree->root->CreateTask(*arena);
            }
            if (!entered) {
                // The task's arguments are read in the caller's frame, once per entry.
                locals = DefaultLocals(node.tree->locals);
                // Guarded reports a failing argument as this node's failure. The caller's locals
                // and tree name are still in place here, so the arguments and the error line refer
                // to the calling tree.
                Status bound = Guarded(ctx, node, [&] {
                    for (size_t i = 0; i < node.args.size(); ++i) {
                        Value v = node.args[i]->Eval(ctx);
                        // Entered stays false, so the next tick starts again from default locals
                        // and evaluates all the arguments once more.
                        if (ctx.Interrupted()) return Status::Running;
                        // Converted to the parameter's own type, so the referenced tree finds the
                        // type it was bound against even if the argument's type was merely
                        // acceptable.
                        locals[i] = v.ConvertTo(node.tree->locals[i]);
                    }
                    return Status::Success;
                });
                // Running or Failure while reading the arguments ends the step before the
                // referenced tree is touched.
                if (bound != Status::Success) return bound;
                entered = true;
            }
            // The referenced tree's nodes read locals and the tree name from the context, so both
            // are swapped for its tick. They are put back before the interruption check, since the
            // caller needs its own in either case.
            std::vector<Value>* outerLocals = ctx.locals;
            const std::string* outerName = ctx.treeName;
            ctx.locals = &locals;
            ctx.treeName = &node.tree->name;
            Status s = root->Tick(ctx);
            ctx.locals = outerLocals;
            ctx.treeName = outerName;
            if (ctx.Interrupted()) return s;
            // After this the next entry builds the locals and reads the arguments again, but keeps
            // the arena and the tasks.
            if (Finished(s)) Reset();
            return s;
        }
        void Reset() override {
            // The root is null if the reference was never ticked. It is not one of this task's
            // children, so it has to be reset here.
            if (root) root->Reset();
            entered = false;
        }
        const ReferenceNode& node;
        std::unique_ptr<TaskArena> arena;  // outlives root
        // Must stay declared after the arena: members are destroyed in reverse order, so the tasks
        // go before the memory they live in.
        TaskPtr root;
        std::vector<Value> locals;
        bool entered = false;
    };
    TaskPtr CreateTask(TaskArena& arena) const override { return Make<T>(arena, *this); }
};

// Removes one surrounding pair of quotes and nothing else, so "a/b" becomes a/b. A lone quote is
// left alone thanks to the length test.
std::string Unquote(const std::string& s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

std::unique_ptr<Node> MakeReference(const NodeDesc&, NodeProps& props, BindContext& ctx) {
    auto n = std::make_unique<ReferenceNode>();
    std::string name = Unquote(props.Require("ReferenceBehavior"));
    const std::string* task = props.Find("Task");
    // Loads and binds the referenced tree now, so a missing or broken one makes this tree fail to
    // load as well. The result is used without a null check, as RefLoader throws on failure.
    n->tree = ctx.loadRef(name);
    // The agent running this tree will also run the referenced one, so its class must pass IsA for
    // the class that tree was written for.
    if (!ctx.cls->IsA(n->tree->agentClass))
        throw BindError{Format(Messages::kSubtreeClass, name, n->tree->agentClass->Name()), name};
    if (task) {
        TaskCall call = ParseTaskCall(*task, ctx.scope());
        if (call.name != n->tree->taskName)
            throw BindError{Format(Messages::kNoSuchTask, name, call.name), *task};
        // Tick indexes the referenced tree's locals by argument position, so the arguments must
        // match the parameters before they are kept.
        CheckTaskArgs(n->tree->locals, call.args, call.name, *task);
        n->args = std::move(call.args);
    } else if (!n->tree->locals.empty()) {
        throw BindError{Format(Messages::kTaskArgsNeeded, name), name};
    }
    // Records the dependency on the tree being bound. Two nodes that reference the same tree add
    // it twice.
    ctx.tree->refs.push_back(n->tree);
    return Leaf(props, std::move(n));
}

// Listing Task in the table with a factory that throws gives a precise reason instead of 'unknown
// node type'. A root Task does not get here, because BindTree handles it first.
std::unique_ptr<Node> MakeMisplacedTask(const NodeDesc&, NodeProps&, BindContext&) {
    throw BindError{Messages::kMisplacedTask, "Task"};
}

}  // namespace

// Names are matched exactly, and an unknown one gives null, which BindNode reports. Event is
// absent because handlers are attachments that BindTree binds itself. A new node kind needs an
// entry here to be usable in files.
NodeFactory FindNodeKind(const std::string& className) {
    static const std::map<std::string, NodeFactory> kinds = {
        {"Sequence", MakeSequence},
        {"Selector", MakeSelector},
        {"Parallel", MakeParallel},
        {"IfElse", MakeIfElse},
        {"SelectorProbability", MakeProbability},
        {"DecoratorWeight", MakeWeight},
        {"DecoratorNot", MakeResultDecorator<ResultDecorator::Kind::Not>},
        {"DecoratorAlwaysSuccess", MakeResultDecorator<ResultDecorator::Kind::AlwaysSuccess>},
        {"DecoratorAlwaysFailure", MakeResultDecorator<ResultDecorator::Kind::AlwaysFailure>},
        {"DecoratorLoop", MakeLoop},
        {"DecoratorLoopUntil", MakeLoopUntil},
        {"Wait", MakeWait},
        {"WaitFrames", MakeWaitFrames},
        {"Condition", MakeCondition},
        {"Action", MakeAction},
        {"Assignment", MakeAssignment},
        {"Compute", MakeCompute},
        {"True", MakeConstant<Status::Success>},
        {"False", MakeConstant<Status::Failure>},
        {"Noop", MakeConstant<Status::Success>},
        {"End", MakeEnd},
        {"ReferencedBehavior", MakeReference},
        {"Task", MakeMisplacedTask},
    };
    auto it = kinds.find(className);
    return it == kinds.end() ? nullptr : it->second;
}

}  // namespace Platform::BehaviorTree::internal
