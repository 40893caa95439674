#pragma once
// The numbers of a fighting character. An attribute value is a base part scaled by a ratio plus
// a flat addition, clamped to its bounds and cached until a part changes; a range holds a
// current value between two such values; a random value draws between two on every read.
// Bound objects are shared, so whoever holds one (scripts included) sees and makes changes in
// the owner's value.
#include <cstdint>
#include <limits>
#include <memory>

#include "platform/Random.h"

namespace Client {

class AttributeVariable {
public:
    AttributeVariable(float baseValue, float addValue, float ratioValue);

    void Redefine(float baseValue, float addValue, float ratioValue);
    // Leaves a cached value as it is: the new bounds apply from the next change of a part.
    void SetRange(float minValue, float maxValue);

    float Base() const { return _base; }
    void SetBase(float v);
    float Addition() const { return _addition; }
    void SetAddition(float v);
    float Ratio() const { return _ratio; }
    void SetRatio(float v);

    float Value();

private:
    float _base;
    float _addition;
    float _ratio;
    float _computeValue = 0.0f;
    float _minValue = std::numeric_limits<float>::lowest();
    float _maxValue = std::numeric_limits<float>::max();
    bool _isDirty = true;
};

using AttributeVariablePtr = std::shared_ptr<AttributeVariable>;

class AttributeVariableRange {
public:
    AttributeVariableRange(float minBase, float maxBase, float value);
    AttributeVariableRange(float minBase, float minPlus, float minRatio, float maxBase, float maxPlus, float maxRatio,
                           float value);

    void Redefine(float minBase, float minAdd, float minRatio, float maxBase, float maxAdd, float maxRatio, float value);

    const AttributeVariablePtr& Min() const { return _min; }
    // A null bound is refused (ArgumentNullException): every read goes through both bounds.
    void SetMin(AttributeVariablePtr v);
    const AttributeVariablePtr& Max() const { return _max; }
    void SetMax(AttributeVariablePtr v);

    float Value() const { return _value; }
    // Clamps at the moment of the write only, the maximum tested first.
    void SetValue(float v);

private:
    AttributeVariablePtr _min;
    AttributeVariablePtr _max;
    float _value = 0.0f;
};

class AttributeVariableRandom {
public:
    AttributeVariableRandom(float minBase, float maxBase);
    AttributeVariableRandom(float minBase, float minPlus, float minRatio, float maxBase, float maxPlus, float maxRatio);

    void Redefine(float minBase, float maxBase);
    void Redefine(float minBase, float minPlus, float minRatio, float maxBase, float maxPlus, float maxRatio);

    const AttributeVariablePtr& Min() const { return _min; }
    void SetMin(AttributeVariablePtr v);
    const AttributeVariablePtr& Max() const { return _max; }
    void SetMax(AttributeVariablePtr v);

    // Min.Value + (Max.Value - Min.Value) * r, r the next double in [0, 1) of the shared
    // generator taken as float; a new draw on every read.
    float Value();

    // The one generator every random attribute draws from, seeded with the run seed.
    static Platform::RandomSource& Generator();
    static void Seed(int seed);
    // Back to the default run seed.
    static void ResetForTests();

private:
    AttributeVariablePtr _min;
    AttributeVariablePtr _max;
};

}  // namespace Client
