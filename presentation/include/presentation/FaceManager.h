#pragma once
// The expressions of one character model. Until faces land no expression is shown: ChangeFace
// answers -1 and the calls are only counted.
namespace Client {

class IFaceActor {
public:
    virtual ~IFaceActor() = default;
    // The face shown when no expression is active.
    virtual int GetDefaultFaceID() = 0;
};

class FaceManager {
public:
    enum class FaceLevel : int { Fever = 0, AI = 1, ACTION = 2 };

    explicit FaceManager(IFaceActor* owner) : _owner(owner) {}

    int ChangeFace(int faceID, float lastTime, FaceLevel level, bool isOverride) { return -1; }
    void RemoveFace(int uniqueID) {}
    void Reset() { ++resets; }
    void onModelLoaded() { ++modelLoadedNotices; }
    void Tick(float delta) {}
    void Destory() { ++destroys; }

    int resets = 0;
    int modelLoadedNotices = 0;
    int destroys = 0;

private:
    IFaceActor* _owner;
};

}  // namespace Client
