#pragma once
// A scene node that shows one clone of an object template: Load(path) loads the template node
// and clones it as the node's child, then tells the subclass; Unload tells it again and
// destroys the clone.
#include <string>

#include "assets/ResourceTools.h"
#include "assets/scene/Node.h"

namespace VantorEngine {

class ResourceObject : public Node {
public:
    ResourceObject();
    ~ResourceObject() override;

    // False (after the line "ResourceObject.Load Error With Path : {0}") when the node is
    // gone, a clone is present, a load was started already, or the path is empty.
    bool Load(const std::string& path);
    bool Unload();
    bool IsLoaded() const;
    bool IsLoading() const { return _resourceNode != nullptr; }
    const std::string& ResoucePath() const { return _resourcePath; }
    const IResourceNodePtr& ResourceNode() const { return _resourceNode; }
    Platform::GameObject* Resource() const { return _resource.get(); }
    void Dispose() override;

protected:
    virtual void OnResourceLoaded(Platform::GameObject* go) {}
    virtual void OnResourceUnloaded(Platform::GameObject* go) {}

private:
    void OnComplete(const ResourcePrefabPtr& node);
    std::string _resourcePath;
    IResourceNodePtr _resourceNode;
    Platform::GameObjectHandle _resource;
    // Completions check it, so a node freed while loading ignores its template.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace VantorEngine
