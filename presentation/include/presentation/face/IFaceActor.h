#pragma once
// The owner of a face manager: who says which face shows when no expression runs.

class IFaceActor {
public:
    virtual ~IFaceActor() = default;
    // 0 for none.
    virtual int GetDefaultFaceID() = 0;
};
