#pragma once
// The scripts' view of the asset classes and the resource layer.
#include "platform/lua/LuaRegistrar.h"

namespace VantorEngine {

// Engine-module asset classes (Asset, TextAsset, Texture2D, Sprite, Shader, Material,
// AudioClip, TemplateAsset, AssetBundle).
void RegisterAssetClassesLua(Platform::Lua::Registrar& r);
// The resource layer's script-visible classes (VantorEngine module).
void RegisterResourceLua(Platform::Lua::Registrar& r);
// Nodes, resource objects, models, the node pool and preloaders (VantorEngine module).
void RegisterSceneNodesLua(Platform::Lua::Registrar& r);
// The preload collector and the room-switch cleaner (Client module).
void RegisterPreloadLua(Platform::Lua::Registrar& r);
// Adds them all to the binder's slots.
void InstallAssetsLua();

}  // namespace VantorEngine
