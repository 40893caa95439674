#pragma once
// The expressions of one character model: requests on three priority levels, each a looping
// sequence of textures, the winner put on the face bone's own material every tick. With no
// request the default face shows.
#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "assets/resource/ResourceItem.h"
#include "engine/Timer.h"
#include "platform/Math.h"
#include "platform/scene/GameObject.h"
#include "presentation/face/IFaceActor.h"

namespace Platform {
class Material;
class Texture2D;
class Transform;
}  // namespace Platform

namespace StaticData {
struct FaceFrame;
struct FaceTemplate;
}  // namespace StaticData

namespace Client {
class IGfxActor;
}

class FaceManager {
public:
    // A lower number takes precedence.
    enum class FaceLevel : int { Fever = 0, AI = 1, ACTION = 2, MAX = 3 };
    static constexpr const char* FACE_MESH_NAME = "face_mesh";

    class Frame {
    public:
        // Requests the record's texture through the resource layer.
        explicit Frame(const StaticData::FaceFrame& record);
        // An endless frame of an already loaded texture.
        explicit Frame(std::shared_ptr<Platform::Texture2D> texture);
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;

        // False (and the timer restarted) when the frame's time is up.
        bool Tick(float delta);

        std::string textureName;
        // Carried from the record; never applied to the material.
        Platform::Vector2 textureOffset;
        std::shared_ptr<Platform::Texture2D> faceTexture;
        VantorEngine::Timer _switchTimer;

    private:
        VantorEngine::ResourceItemPtr _item;
        // A load that completes after the frame is gone finds it expired.
        std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    };

    class Face {
    public:
        // None for an id of 0 or less or a missing face template.
        static std::unique_ptr<Face> Create(int faceID, float lastTime);
        static std::unique_ptr<Face> Create(std::shared_ptr<Platform::Texture2D> texture, float lastTime);
        // A negative lastTime is endless, 0 is over at once.
        Face(const StaticData::FaceTemplate& faceTemplate, float lastTime);
        Face(std::shared_ptr<Platform::Texture2D> texture, float lastTime);

        // False once the face is finished.
        bool Tick(float delta);
        // None without frames.
        Frame* GetCurFrame() const;

        std::vector<std::unique_ptr<Frame>> _frames;
        int _curFrame = 0;
        VantorEngine::Timer _finishTimer;
        int uniqueID = 0;
    };

    // The owner answers the default face; `bones` lends the "face_mesh" bone (null: no face
    // texture is ever changed).
    FaceManager(IFaceActor* owner, Client::IGfxActor* bones);
    // For an owner that is both.
    template <class Owner,
              class = std::enable_if_t<std::is_base_of_v<IFaceActor, Owner> && std::is_base_of_v<Client::IGfxActor, Owner>>>
    explicit FaceManager(Owner* owner) : FaceManager(static_cast<IFaceActor*>(owner), static_cast<Client::IGfxActor*>(owner)) {}

    void Reset();
    void onModelLoaded();
    void Destory();
    void Tick(float delta);
    // The request's unique id; -1 for a missing template or a level outside 0 to 2.
    int ChangeFace(int faceID, float lastTime, FaceLevel level, bool isOverride);
    void RemoveFace(int uniqueID);

    // 1, 2, … 2147483646, then 1 again.
    static int GenerateUniqueID();
    static void SetNextUniqueIDForTests(int next) { generateUniqueID = next; }

    // Readers for tests and the debug console.
    const std::vector<std::unique_ptr<Face>>& Expressions(FaceLevel level) const {
        return _expressions[static_cast<size_t>(level)];
    }
    const Face* DefaultFace() const { return _defaultFace.get(); }
    const std::shared_ptr<Platform::Material>& FaceMaterial() const { return _faceMaterial; }
    int DefaultFaceID() const { return _defaultFaceID; }

private:
    void Forget();
    void ApplyWinner();

    IFaceActor* _owner;
    Client::IGfxActor* _bones;
    Platform::TransformHandle _faceRoot;
    std::shared_ptr<Platform::Material> _faceMaterial;
    int _defaultFaceID = 0;
    std::unique_ptr<Face> _defaultFace;
    std::array<std::vector<std::unique_ptr<Face>>, static_cast<size_t>(FaceLevel::MAX)> _expressions;
    std::vector<Face*> _needDeleteList;
    static int generateUniqueID;
};
