#pragma once
// Ids of every actor skills can act on: the object type in bits 56 to 62, below it a counter per
// type that runs from 1 to 16777215 and then starts again at 1. -1 stands for no id.
#include <cstdint>
#include <functional>

namespace Client {

class ObjectIDGenerator {
public:
    enum class ObjectType : int {
        ObjectType_Invalid = -1,
        Character = 0,
        SubCaster = 1,
        BuffDummyActor = 2,
        ObjectType_Max = 3,
    };

    static constexpr int BIT_NUM_TYPE = 7;
    static constexpr int BIT_NUM_ID = 56;
    static constexpr std::int64_t TYPE_MAX = 127;
    static constexpr std::int64_t ID_MAX = 16777215;

    // A new id of the type, or -1 (with a log line) for a type outside the table.
    static std::int64_t GenerateID(ObjectType type);
    // A new id that isRegistered does not know. Before a counter wraps every id is new, so this
    // draws once; after a wrap it skips the ids of actors still alive. -1 for an invalid type or
    // when every id of the type is taken.
    static std::int64_t GenerateUnusedID(ObjectType type, const std::function<bool(std::int64_t)>& isRegistered);
    // ObjectType_Invalid for ids of 0 or less, else the top byte, whether or not it names a type.
    static ObjectType GetTypeByID(std::int64_t objectID);

    // The counters live for the whole process; only tests start them again.
    static void ResetForTests();
};

}  // namespace Client
