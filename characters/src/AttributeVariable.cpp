/*
 * Computes attribute numbers as base times ratio plus addition, clamped to limits and cached until
 * one of the three inputs changes. Two such values serve as the bounds of a range, which clamps a
 * third number between them, or of a random variable, which draws a new number between them at
 * each read. The draws come from one generator shared by the whole process, so the order of reads
 * decides which number each read gets.
 */
#include "characters/AttributeVariable.h"

#include "characters/CombatRandom.h"
#include "platform/Exception.h"

namespace Client {

// ---- AttributeVariable ---------------------------------------------------------------------

AttributeVariable::AttributeVariable(float baseValue, float addValue, float ratioValue)
    : _base(baseValue), _addition(addValue), _ratio(ratioValue) {}

// Limits given through SetRange stay in force for the new inputs.
void AttributeVariable::Redefine(float baseValue, float addValue, float ratioValue) {
    _base = baseValue;
    _addition = addValue;
    _ratio = ratioValue;
    _isDirty = true;
}

void AttributeVariable::SetRange(float minValue, float maxValue) {
    _minValue = minValue;
    _maxValue = maxValue;
}

void AttributeVariable::SetBase(float v) {
    _base = v;
    _isDirty = true;
}

void AttributeVariable::SetAddition(float v) {
    _addition = v;
    _isDirty = true;
}

void AttributeVariable::SetRatio(float v) {
    _ratio = v;
    _isDirty = true;
}

// With base 100, ratio 1.5 and addition 20 the sum is 170; under a maximum of 150 the result is
// 150. The ratio scales the base alone, not the addition.
float AttributeVariable::Value() {
    if (_isDirty) {
        const float sum = _base * _ratio + _addition;
        if (sum < _minValue) {
            _computeValue = _minValue;
        } else if (sum > _maxValue) {
            _computeValue = _maxValue;
        } else {
            _computeValue = sum;
        }
        _isDirty = false;
    }
    return _computeValue;
}

namespace {

// Throws before the setter assigns, so a refused null leaves the old bound in place.
AttributeVariablePtr Checked(AttributeVariablePtr v, const char* name) {
    if (!v) throw Platform::ArgumentNullException(std::string(name) + " cannot be null");
    return v;
}

}  // namespace

// ---- AttributeVariableRange ----------------------------------------------------------------

AttributeVariableRange::AttributeVariableRange(float minBase, float maxBase, float value)
    : AttributeVariableRange(minBase, 0.0f, 1.0f, maxBase, 0.0f, 1.0f, value) {}

// The value is set in the body because clamping needs both bounds built: bounds 0 and 100 with a
// value of 120 start at 100.
AttributeVariableRange::AttributeVariableRange(float minBase, float minPlus, float minRatio, float maxBase,
                                               float maxPlus, float maxRatio, float value)
    : _min(std::make_shared<AttributeVariable>(minBase, minPlus, minRatio)),
      _max(std::make_shared<AttributeVariable>(maxBase, maxPlus, maxRatio)) {
    SetValue(value);
}

// Rewrites the bounds in place, so whoever shares the two pointers sees the new numbers. SetValue
// comes last because it clamps against them.
void AttributeVariableRange::Redefine(float minBase, float minAdd, float minRatio, float maxBase, float maxAdd,
                                      float maxRatio, float value) {
    _min->Redefine(minBase, minAdd, minRatio);
    _max->Redefine(maxBase, maxAdd, maxRatio);
    SetValue(value);
}

void AttributeVariableRange::SetMin(AttributeVariablePtr v) { _min = Checked(std::move(v), "Min"); }
void AttributeVariableRange::SetMax(AttributeVariablePtr v) { _max = Checked(std::move(v), "Max"); }

// The upper bound is tested first and wins for a value above it, even if the bounds cross.
void AttributeVariableRange::SetValue(float v) {
    const float max = _max->Value();
    if (v > max) {
        _value = max;
        return;
    }
    const float min = _min->Value();
    _value = v < min ? min : v;
}

// ---- AttributeVariableRandom ---------------------------------------------------------------

AttributeVariableRandom::AttributeVariableRandom(float minBase, float maxBase)
    : AttributeVariableRandom(minBase, 0.0f, 1.0f, maxBase, 0.0f, 1.0f) {}

AttributeVariableRandom::AttributeVariableRandom(float minBase, float minPlus, float minRatio, float maxBase,
                                                 float maxPlus, float maxRatio)
    : _min(std::make_shared<AttributeVariable>(minBase, minPlus, minRatio)),
      _max(std::make_shared<AttributeVariable>(maxBase, maxPlus, maxRatio)) {}

void AttributeVariableRandom::Redefine(float minBase, float maxBase) {
    Redefine(minBase, 0.0f, 1.0f, maxBase, 0.0f, 1.0f);
}

void AttributeVariableRandom::Redefine(float minBase, float minPlus, float minRatio, float maxBase, float maxPlus,
                                       float maxRatio) {
    _min->Redefine(minBase, minPlus, minRatio);
    _max->Redefine(maxBase, maxPlus, maxRatio);
}

void AttributeVariableRandom::SetMin(AttributeVariablePtr v) { _min = Checked(std::move(v), "Min"); }
void AttributeVariableRandom::SetMax(AttributeVariablePtr v) { _max = Checked(std::move(v), "Max"); }

// Bounds 10 and 20 with a draw of 0.25 give 12.5. A draw is taken even when both bounds are equal,
// so the stream advances by one per read.
float AttributeVariableRandom::Value() {
    const float min = _min->Value();
    const float max = _max->Value();
    const float r = static_cast<float>(Generator().NextDouble());
    return min + (max - min) * r;
}

namespace {

// Bit 32 keeps this stream apart from the engine's random, which the same run seed seeds.
std::uint64_t StreamSeed(int seed) {
    // Going through the unsigned 32-bit type stops a negative seed from filling the upper half: -1
    // becomes 0x1FFFFFFFF.
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) | (std::uint64_t{1} << 32);
}

}  // namespace

// Built at first use and never deleted, so it stays usable while other statics are destroyed at
// exit.
Platform::RandomSource& AttributeVariableRandom::Generator() {
    static auto* source = new Platform::RandomSource(StreamSeed(CombatRandom::DefaultSeed));
    return *source;
}

void AttributeVariableRandom::Seed(int seed) { Generator().Seed(StreamSeed(seed)); }

void AttributeVariableRandom::ResetForTests() { Seed(CombatRandom::DefaultSeed); }

}  // namespace Client
