#pragma once
// The scene decoration's parts in templates and bundles: the template codecs of the scene
// module manifest and the cloud spawner, and the light-map data asset. The entry object's
// start-up registers them before any template is read.
//
// A manifest names its parts by paths below its own object:
//   {"type": "SceneModuleManifest",
//    "crossGround": {"None": "ground/none", "Up": "ground/up", ...},
//    "rhythmGroups": [{"IsEnabled": true, "Key": "lamps", "Animations": ["lamp"],
//                      "ParticleSystems": ["lamp/sparks"], "RendererRoot": "lamp"}]}
//   {"type": "SceneCloudSpawner", "StartXPos": 20, "EndXPos": -20, "Speed": 5,
//    "Transforms": ["clouds/a", "clouds/b"]}
namespace Client {

void RegisterSceneCodecs();

}  // namespace Client
