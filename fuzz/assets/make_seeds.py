#!/usr/bin/env python3
"""Writes the seed inputs of asset_bundle_fuzz and scene_asset_fuzz into <name>_seeds/.

Each seed is one mode byte (even: a bundle file follows; odd: template JSON text follows).
A bundle file is "VAB1", a u32 asset count, then per asset a u16 name length, the name, a u8
kind, a u32 payload length and the payload, little-endian.
Run it again after changing the list; the files are small and fully described here.
"""
import json
import pathlib
import struct

TEMPLATE = {
    "name": "rig",
    "components": [
        {"type": "Transform", "localPosition": [1, 2, 3], "localRotation": [0, 0, 0, 1]},
        {"type": "Camera", "fieldOfView": 40},
        {"type": "Animation", "clip": "idle", "clips": [{"name": "idle", "length": 1, "wrapMode": "Loop"}]},
        {"type": "MeshRenderer", "materials": ["mat", "other.ab/mat"]},
        {"type": "SkinnedMeshRenderer", "rootBone": "body", "bones": ["body", "body/tip"]},
    ],
    "children": [
        {"name": "body", "active": False, "layer": 3,
         "components": [{"type": "Light", "lightType": 2}, {"type": "BoxCollider", "size": [1, 2, 1]}],
         "children": [{"name": "tip", "components": [{"type": "SphereCollider", "radius": 0.5}]}]},
    ],
}


def bundle(*entries):
    out = b"VAB1" + struct.pack("<I", len(entries))
    for name, kind, payload in entries:
        n = name.encode()
        p = payload if isinstance(payload, bytes) else json.dumps(payload).encode()
        out += struct.pack("<H", len(n)) + n + bytes([kind]) + struct.pack("<I", len(p)) + p
    return out


SEEDS = {
    "template_text": b"\x01" + json.dumps(TEMPLATE).encode(),
    "every_kind": b"\x00" + bundle(
        ("rig", 1, TEMPLATE),
        ("readme", 2, b"hello"),
        ("blob", 3, b"\x00\x01"),
        ("atlas", 4, {"width": 4, "height": 4, "filterMode": 1}),
        ("star", 5, {"texture": "atlas", "rect": [0, 0, 2, 2], "pivot": [0.5, 0.5]}),
        ("hit", 6, {"length": 0.5, "channels": 2, "frequency": 22050}),
        ("glow", 7, {"name": "Vantor/Glow", "properties": [{"name": "_Color", "type": "Color"}]}),
        ("mat", 8, {"shader": "Builtin/Lit", "properties": [
            {"name": "_Color", "type": "Color", "value": [1, 0, 0, 1]},
            {"name": "_MainTex", "type": "Texture", "value": "atlas"}]}),
        ("BundleManifest", 9, {"bundles": [{"name": "a.ab", "dependencies": ["b.ab"]}, {"name": "b.ab"}]}),
        ("lightdata", 10, {"type": "LightMapData", "datas": [
            {"name": "module1", "datas": [{"lightmapIndex": 0, "lightmapScaleOffset": [1, 1, 0, 0]}]}]}),
    ),
    "count_beyond_file": b"\x00VAB1" + struct.pack("<I", 1000) + b"\x00",
}

SCENE_MODULE = {
    "name": "module",
    "components": [
        {"type": "SceneModuleManifest", "crossGround": {"Up": "ground/up"}, "rhythmGroups": [
            {"Key": "lamps", "Animations": ["lamp", None], "ParticleSystems": ["lamp/sparks"], "RendererRoot": "lamp"},
            {"Key": "lamps", "IsEnabled": False}]},
        {"type": "SceneCloudSpawner", "StartXPos": 20, "EndXPos": -20, "Speed": 5, "Transforms": ["cloud", "gone"]},
    ],
    "children": [
        {"name": "ground", "children": [{"name": "up"}]},
        {"name": "lamp", "components": [{"type": "Animation", "clip": "glow",
                                         "clips": [{"name": "glow", "length": 2, "wrapMode": "Loop"}]}],
         "children": [{"name": "sparks", "components": [{"type": "ParticleSystem"}]}]},
        {"name": "cloud", "components": [{"type": "Transform", "localPosition": [-19.8, 3, 7]}]},
    ],
}

SCENE_SEEDS = {
    "scene_module": b"\x01" + json.dumps(SCENE_MODULE).encode(),
    "light_map_data": b"\x00" + bundle(
        ("data", 10, {"type": "LightMapData", "datas": [
            {"name": "module1", "datas": [{"lightmapIndex": 1, "lightmapScaleOffset": [0.5, 0.5, 0, 0]},
                                          {"lightmapIndex": -1, "lightmapScaleOffset": [1, 1, 0, 0]}]}]}),
        ("bad", 10, {"type": "LightMapData", "datas": "x"}),
    ),
}

for folder_name, seeds in (("asset_bundle_fuzz_seeds", SEEDS), ("scene_asset_fuzz_seeds", SCENE_SEEDS)):
    folder = pathlib.Path(__file__).with_name(folder_name)
    folder.mkdir(exist_ok=True)
    for name, data in seeds.items():
        (folder / name).write_bytes(data)
