/*
 * Tests bundles from the bytes on disk to the assets they give out. Helpers encode entries, write
 * them to a temporary directory and load them back through the public calls. The tests cover typed
 * loading, broken files and payloads, references between bundles, unloading, asynchronous
 * completion, sweeping of unused assets and custom data types. Many of them also count log
 * messages, because a failed load has to give null and exactly one error that names its source.
 * Time passes through explicit ends of frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/AssetBundle.h"
#include "platform/assets/AssetBundleManifest.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "testsupport/EngineTest.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// Encodes entries in memory, so that tests can damage the bytes before writing them.
std::string Bytes(const std::vector<BundleEntry>& entries) {
    std::string bytes, error;
    // A non-fatal check, since the fatal form cannot be used in a function that returns a value.
    EXPECT_TRUE(BundleFile::Write(entries, bytes, error)) << error;
    return bytes;
}

// The test framework builds a new fixture for each test, so each one gets a temporary directory of
// its own.
class AssetBundleTest : public TestSupport::EngineTest {
protected:
    std::string WriteFile(const std::string& name, const std::string& bytes) {
        fs::path p = fs::path(dir.path()) / name;
        // Names may contain folders, such as "fx/plain.ab".
        fs::create_directories(p.parent_path());
        // Binary mode keeps the bytes exact, and the temporary stream closes the file at the end
        // of the statement, before any test opens it.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    std::string WriteBundle(const std::string& name, const std::vector<BundleEntry>& entries) {
        return WriteFile(name, Bytes(entries));
    }
    // One of every kind; the sprite and the material refer to the texture by bare name.
    std::vector<BundleEntry> Mixed() {
        return {
            {"hero", AssetKind::Template, R"({"name":"hero","children":[{"name":"arm"}]})"},
            {"readme.txt", AssetKind::Text, "hello"},
            {"blob", AssetKind::Bytes, std::string("\0\1\2", 3)},
            {"atlas", AssetKind::Texture2D, R"({"width":64,"height":32,"filterMode":0})"},
            {"star", AssetKind::Sprite, R"({"texture":"atlas","rect":[0,0,16,16],"pivot":[0.5,0]})"},
            {"hit", AssetKind::AudioClip, R"({"length":0.5,"channels":2,"frequency":22050})"},
            {"glow", AssetKind::Shader, R"({"name":"Vantor/Glow","properties":[{"name":"_Power","type":"Range"}]})"},
            {"mat", AssetKind::Material,
             R"({"shader":"Builtin/Lit","properties":[{"name":"_Color","type":"Color","value":[1,0,0,1]},)"
             R"({"name":"_MainTex","type":"Texture","value":"atlas"},{"name":"_Cutoff","type":"Float","value":0.25}]})"},
        };
    }
    TestSupport::TempDir dir;
};

// Loads one asset of each kind in the mixed bundle and checks what its payload decoded to.
TEST_F(AssetBundleTest, LoadsTypedAssetsInStoredOrder) {
    auto bundle = AssetBundle::LoadFromFile(WriteBundle("mixed.ab", Mixed()));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->GetAllAssetNames(),
              (std::vector<std::string>{"hero", "readme.txt", "blob", "atlas", "star", "hit", "glow", "mat"}));
    EXPECT_EQ(AssetBundle::filesOpened(), 1);
    EXPECT_EQ(AssetBundle::loadedCount(), 1);

    auto hero = bundle->LoadAsset<TemplateAsset>("hero");
    ASSERT_TRUE(hero && hero->gameObject());
    EXPECT_EQ(hero->gameObject()->transform()->GetChild(0)->gameObject()->name(), "arm");
    // Compared without extensions either way.
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("readme")->text(), "hello");
    // The extension in the request is dropped, so this finds "hero" and returns the object already
    // loaded.
    EXPECT_EQ(bundle->LoadAsset("hero.prefab"), hero);
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("blob")->bytes(), std::string("\0\1\2", 3));
    auto atlas = bundle->LoadAsset<Texture2D>("atlas");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->width, 64);
    // The stored filterMode 0 is read as Point.
    EXPECT_EQ(atlas->filterMode, FilterMode::Point);
    // A reference is the bundle name, a slash and the asset name, the same form that materials use
    // in templates.
    EXPECT_EQ(atlas->reference(), bundle->name() + "/atlas");
    auto star = bundle->LoadAsset<Sprite>("star");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->texture, atlas);  // the same object, not a second copy
    EXPECT_FLOAT_EQ(star->pivot.y, 0.0f);
    auto hit = bundle->LoadAsset<AudioClip>("hit");
    ASSERT_TRUE(hit);
    // 0.5 s at 22050 per second gives 11025; the two channels do not double the count.
    EXPECT_EQ(hit->samples(), 11025);
    auto glow = bundle->LoadAsset<Shader>("glow");
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->name(), "Vantor/Glow");
    EXPECT_TRUE(glow->FindProperty("_Power"));
    auto mat = bundle->LoadAsset<Material>("mat");
    ASSERT_TRUE(mat);
    EXPECT_EQ(mat->shader, Shader::Find("Builtin/Lit"));
    EXPECT_EQ(mat->color(), Color(1, 0, 0, 1));
    // The material shares the atlas object too, just as the sprite does.
    EXPECT_EQ(mat->mainTexture(), atlas);
    EXPECT_FLOAT_EQ(mat->GetFloat("_Cutoff"), 0.25f);

    // A missing or empty name is not an error: the result is null and the error count below stays
    // at 0.
    EXPECT_EQ(bundle->LoadAsset("missing"), nullptr);
    EXPECT_EQ(bundle->LoadAsset(""), nullptr);
    EXPECT_EQ(log().Count(LogType::Error), 0u);
}

TEST_F(AssetBundleTest, FileUrlLoads) {
    std::string path = WriteBundle("url.ab", {{"t", AssetKind::Text, "x"}});
    auto bundle = AssetBundle::LoadFromFile("file://" + path);
    ASSERT_TRUE(bundle);
    // The scheme is removed, so the bundle is named by its plain path.
    EXPECT_EQ(bundle->name(), path);
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("t")->text(), "x");
}

// Each case damages one part of a valid file and expects its own reason in the message.
TEST_F(AssetBundleTest, MalformedFilesGiveNullAndOneErrorNamingTheFile) {
    // Two small entries with one-letter names, so the offsets below are easy to follow.
    const std::string good = Bytes({{"a", AssetKind::Text, "abc"}, {"b", AssetKind::Text, "de"}});
    std::string countTooLarge = good;
    // The count follows the four magic bytes. The changed byte makes it far larger than a file
    // this small can hold.
    countTooLarge[4] = '\x7F';
    std::string unknownKind = good;
    // Skips the magic (4), the count (4), the name length (2) and the name "a" (1) to reach the
    // kind at index 11. The value 0x2A is the 42 in the expected message.
    unknownKind[4 + 4 + 2 + 1] = '\x2A';
    std::string lengthPastEnd = good;
    // One byte further on, at index 12, the payload length begins; the new value reaches past the
    // end of the file.
    lengthPastEnd[4 + 4 + 2 + 1 + 1] = '\x40';
    struct Case {
        const char* label;
        std::string bytes;
        const char* reason;
    };
    // Cutting four bytes removes the two payload bytes of the second entry and part of the fields
    // before them. Entries are counted from zero, hence "entry 1". An empty file already fails at
    // the magic.
    const std::vector<Case> cases = {
        {"bad magic", "VAB2" + good.substr(4), "bad magic"},
        {"empty", "", "bad magic"},
        {"truncated header", good.substr(0, 6), "truncated header"},
        {"truncated entry", good.substr(0, good.size() - 4), "truncated entry 1"},
        {"length past the end", lengthPastEnd, "runs past the end"},
        {"count beyond the file", countTooLarge, "exceeds the file"},
        {"unknown kind", unknownKind, "unknown kind 42"},
        {"trailing bytes", good + "x", "after the last entry"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the count of one belongs to this file alone.
        log().Clear();
        std::string path = WriteFile(std::string(c.label) + ".ab", c.bytes);
        EXPECT_EQ(AssetBundle::LoadFromFile(path), nullptr) << c.label;
        auto errors = log().Messages(LogType::Error);
        // Fatal, because the lines below read errors[0].
        ASSERT_EQ(errors.size(), 1u) << c.label;
        EXPECT_NE(errors[0].find(path), std::string::npos) << c.label;
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << c.label << ": " << errors[0];
    }
    log().Clear();
    const std::string missing = dir.path() + "/none.ab";
    EXPECT_EQ(AssetBundle::LoadFromFile(missing), nullptr);
    ASSERT_EQ(log().Messages(LogType::Error).size(), 1u);
    EXPECT_TRUE(log().Contains(missing));
    // None of the failed loads may leave a bundle in the registry.
    EXPECT_EQ(AssetBundle::loadedCount(), 0);
}

// The file itself is sound here, so the bundle loads and the error appears when the asset is asked
// for.
TEST_F(AssetBundleTest, MalformedPayloadGivesNullAndOneErrorNamingBundleAndAsset) {
    // An invalid layer in a child, text that is not JSON, and arrays nested 300 deep, which have
    // to be refused instead of exhausting the stack.
    auto bundle = AssetBundle::LoadFromFile(WriteBundle("bad.ab", {
        {"tree", AssetKind::Template, R"({"name":"x","children":[{"layer":99}]})"},
        {"tex", AssetKind::Texture2D, "{not json"},
        {"deep", AssetKind::Template, std::string(300, '[') + std::string(300, ']')},
    }));
    ASSERT_TRUE(bundle);
    // Taken after the bundle is loaded, so that any difference comes from the failed assets.
    const int objects = Scene::objectCount();
    for (const char* name : {"tree", "tex", "deep"}) {
        log().Clear();
        EXPECT_EQ(bundle->LoadAsset(name), nullptr) << name;
        auto errors = log().Messages(LogType::Error);
        ASSERT_EQ(errors.size(), 1u) << name;
        EXPECT_NE(errors[0].find(std::string("asset ") + name + " of the bundle " + bundle->name()), std::string::npos);
    }
    // A failed template leaves no objects behind.
    EXPECT_EQ(Scene::objectCount(), objects);
}

// A number no integer field can hold is the field's malformed case, named in the one error,
// never a conversion with undefined behaviour.
TEST_F(AssetBundleTest, NumbersAnIntegerFieldCannotHoldAreRefusedNamingTheField) {
    struct Case {
        const char* name;
        AssetKind kind;
        const char* payload;
        const char* field;
    };
    // Several values lie just past the 32-bit range: 2147483648 is one above the maximum and
    // -2147483649 one below the minimum. Others are huge floats, or an integer that needs all 64
    // unsigned bits.
    const Case cases[] = {
        {"camera", AssetKind::Template, R"({"name":"a","components":[{"type":"Camera","cullingMask":1e300}]})",
         "\"cullingMask\" is out of range"},
        {"light", AssetKind::Template, R"({"name":"a","components":[{"type":"Light","cullingMask":-1e300}]})",
         "\"cullingMask\" is out of range"},
        {"order", AssetKind::Template, R"({"name":"a","components":[{"type":"MeshRenderer","sortingOrder":2147483648}]})",
         "\"sortingOrder\" is out of range"},
        {"wide", AssetKind::Texture2D, R"({"width":1e300,"height":2})", "\"width\" is out of range"},
        {"huge", AssetKind::Texture2D, R"({"width":2,"height":18446744073709551615})", "\"height\" is out of range"},
        {"voice", AssetKind::AudioClip, R"({"length":1,"channels":3e9,"frequency":44100})", "\"channels\" is out of range"},
        {"queue", AssetKind::Material, R"({"shader":"x","renderQueue":-2147483649})", "\"renderQueue\" is out of range"},
    };
    std::vector<BundleEntry> entries;
    for (const Case& c : cases) entries.push_back({c.name, c.kind, c.payload});
    // Within range, a float still reads as its whole part.
    entries.push_back({"edge", AssetKind::Texture2D, R"({"width":2147483647.5,"height":-0.5})"});
    // All cases share one bundle, so a bad entry must not stop its neighbours from loading.
    auto bundle = AssetBundle::LoadFromFile(WriteBundle("ranges.ab", entries));
    ASSERT_TRUE(bundle);
    for (const Case& c : cases) {
        log().Clear();
        EXPECT_EQ(bundle->LoadAsset(c.name), nullptr) << c.name;
        auto errors = log().Messages(LogType::Error);
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_NE(errors[0].find(std::string("asset ") + c.name + " of the bundle " + bundle->name()), std::string::npos)
            << errors[0];
        EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0];
    }
    auto edge = bundle->LoadAsset<Texture2D>("edge");
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->width, 2147483647);
    EXPECT_EQ(edge->height, 0);
}

// Unloading without the objects closes the bundle for every holder, while assets already handed
// out stay usable.
TEST_F(AssetBundleTest, UnloadKeepingObjectsLeavesReadAssetsValid) {
    auto bundle = AssetBundle::LoadFromFile(WriteBundle("mixed.ab", Mixed()));
    ASSERT_TRUE(bundle);
    // A second pointer to the same bundle shows that the unloaded state belongs to the object and
    // not to one holder.
    std::shared_ptr<AssetBundle> otherHolder = bundle;
    auto atlas = bundle->LoadAsset<Texture2D>("atlas");
    auto hero = bundle->LoadAsset<TemplateAsset>("hero");
    bundle->Unload(false);
    EXPECT_TRUE(otherHolder->isUnloaded());
    EXPECT_EQ(AssetBundle::loadedCount(), 0);
    EXPECT_FALSE(atlas->isDestroyed());
    EXPECT_EQ(atlas->width, 64);
    EXPECT_TRUE(hero->gameObject());
    EXPECT_EQ(otherHolder->LoadAsset("atlas"), nullptr);
    // The readme was not loaded before, so this also shows that nothing new can be read after
    // unloading.
    EXPECT_EQ(otherHolder->LoadAsset("readme"), nullptr);
    EXPECT_TRUE(otherHolder->GetAllAssetNames().empty());
}

// Unloading with objects ends the template and the texture, but an instance made from the template
// belongs to the scene and lives on.
TEST_F(AssetBundleTest, UnloadWithObjectsDestroysTemplatesButNotClones) {
    auto bundle = AssetBundle::LoadFromFile(WriteBundle("mixed.ab", Mixed()));
    auto hero = bundle->LoadAsset<TemplateAsset>("hero");
    auto atlas = bundle->LoadAsset<Texture2D>("atlas");
    // Handles turn false once their object is destroyed, so they can be tested afterwards where a
    // raw pointer could not.
    GameObjectHandle templateHandle(hero->gameObject());
    GameObjectHandle clone(GameObject::Instantiate(hero->gameObject()));
    ASSERT_TRUE(clone);
    bundle->Unload(true);
    EXPECT_FALSE(templateHandle);
    EXPECT_EQ(hero->gameObject(), nullptr);
    EXPECT_TRUE(atlas->isDestroyed());
    ASSERT_TRUE(clone);
    // The clone still has its own "arm" child.
    EXPECT_EQ(clone->transform()->childCount(), 1);
}

// Completion is tied to ends of frame, not to real time, so each step can be checked exactly.
TEST_F(AssetBundleTest, AsyncLoadCompletesAfterTheNextEndOfFrame) {
    auto bundle = AssetBundle::LoadFromFile(WriteBundle("mixed.ab", Mixed()));
    auto request = bundle->LoadAssetAsync("atlas");
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->asset(), nullptr);
    Scene::EndOfFrame();
    EXPECT_TRUE(request->isDone());
    // The asynchronous result is the same object that a direct load gives.
    EXPECT_EQ(request->asset(), bundle->LoadAsset("atlas"));

    // From here on a request takes two ends of frame: after the first it is still open.
    AssetBundle::SetAsyncLatencyFrames(2);
    auto slow = bundle->LoadAssetAsync("hero");
    Scene::EndOfFrame();
    EXPECT_FALSE(slow->isDone());
    Scene::EndOfFrame();
    EXPECT_TRUE(slow->isDone());
    EXPECT_TRUE(AssetCast<TemplateAsset>(slow->asset()));

    // A bundle unloaded before completion completes with nothing.
    auto orphaned = bundle->LoadAssetAsync("star");
    bundle->Unload(false);
    Scene::EndOfFrame();
    Scene::EndOfFrame();
    // The request still completes, so code waiting on it does not hang; its asset is null.
    EXPECT_TRUE(orphaned->isDone());
    EXPECT_EQ(orphaned->asset(), nullptr);
}

// Loading the same path twice gives two separate bundles, kept in load order.
TEST_F(AssetBundleTest, RegistryKeepsEveryLoadAndUnloadsAll) {
    std::string path = WriteBundle("twice.ab", {{"t", AssetKind::Text, "x"}});
    auto first = AssetBundle::LoadFromFile(path);
    auto second = AssetBundle::LoadFromFile(path);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), (std::vector<std::shared_ptr<AssetBundle>>{first, second}));
    // A bare file name finds the bundle, and the first one loaded wins.
    EXPECT_EQ(AssetBundle::FindLoaded("twice.ab"), first);
    // The whole file name has to match; being the tail of the path is not enough.
    EXPECT_EQ(AssetBundle::FindLoaded("wice.ab"), nullptr);
    AssetBundle::UnloadAllAssetBundles(true);
    EXPECT_TRUE(first->isUnloaded() && second->isUnloaded());
    EXPECT_EQ(AssetBundle::loadedCount(), 0);
}

// A file named with a content digest is found by the logical path it was loaded under; a
// reference that finds nothing leaves its slot empty with a warning naming it.
TEST_F(AssetBundleTest, ReferencesFindOtherBundlesByFileOrReferenceNameAndAMissWarns) {
    // The second argument is the reference name, which stands in for the file name with its
    // digest.
    auto materials = AssetBundle::LoadFromFile(
        WriteBundle("shared/materials.9f3c.ab", {{"steel", AssetKind::Material, R"({"shader":"Builtin/Lit"})"}}),
        "shared/materials.ab");
    auto plain = AssetBundle::LoadFromFile(WriteBundle("fx/plain.ab", {{"glass", AssetKind::Material, R"({"shader":"Builtin/Unlit"})"}}));
    ASSERT_TRUE(materials && plain);
    EXPECT_EQ(AssetBundle::FindLoaded("shared/materials.ab"), materials);
    EXPECT_EQ(AssetBundle::FindLoaded("materials.ab"), nullptr) << "the reference name is matched whole";
    // Loaded without a reference name, so the file name works even though the file lies in a
    // folder.
    EXPECT_EQ(AssetBundle::FindLoaded("plain.ab"), plain);

    // Four slots: one found by reference name, one by file name, one whose bundle is loaded but
    // has no such asset, and one whose bundle is not loaded at all.
    auto user = AssetBundle::LoadFromFile(WriteBundle("armour.ab", {{"armour", AssetKind::Template,
        R"({"name":"armour","components":[{"type":"MeshRenderer","materials":[)"
        R"("shared/materials.ab/steel","plain.ab/glass","shared/materials.ab/gold","nowhere.ab/mat"]}]})"}}));
    auto tpl = user->LoadAsset<TemplateAsset>("armour");
    ASSERT_TRUE(tpl);
    auto* r = tpl->gameObject()->GetComponent<MeshRenderer>();
    ASSERT_TRUE(r);
    // Misses keep their slots, so the materials after them do not move to another index.
    ASSERT_EQ(r->sharedMaterials.size(), 4u);
    EXPECT_EQ(r->sharedMaterials[0], materials->LoadAsset("steel"));
    EXPECT_EQ(r->sharedMaterials[1], plain->LoadAsset("glass"));
    EXPECT_EQ(r->sharedMaterials[2], nullptr);
    EXPECT_EQ(r->sharedMaterials[3], nullptr);
    for (const char* missing : {"shared/materials.ab/gold", "nowhere.ab/mat"})
        EXPECT_TRUE(log().Contains(std::string("[AssetBundle] The reference ") + missing + " in the asset armour of the bundle " +
                                   user->name() + " names no loaded asset; its slot stays empty."))
            << missing;
    // One warning for each of the two misses, and none for the references that were found.
    EXPECT_EQ(log().Count(LogType::Warning), 2u);
}

// The bundles a, b and c form a cycle, and g is reached from d along two paths.
TEST_F(AssetBundleTest, ManifestClosureIsBreadthFirstOnceAndSafeOnCycles) {
    auto bundle = AssetBundle::LoadFromFile(WriteBundle("gab.ab", {{AssetBundleManifest::AssetName, AssetKind::Manifest,
        R"({"bundles":[{"name":"a.ab","dependencies":["b.ab"]},{"name":"b.ab","dependencies":["c.ab"]},)"
        R"({"name":"c.ab","dependencies":["a.ab"]},{"name":"d.ab","dependencies":["e.ab","f.ab"]},)"
        R"({"name":"e.ab","dependencies":["g.ab"]},{"name":"f.ab","dependencies":["g.ab","e.ab"]},{"name":"g.ab"}]})"}}));
    auto manifest = bundle->LoadAsset<AssetBundleManifest>(AssetBundleManifest::AssetName);
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->GetAllAssetBundles(),
              (std::vector<std::string>{"a.ab", "b.ab", "c.ab", "d.ab", "e.ab", "f.ab", "g.ab"}));
    // The walk returns to a through c, yet a is not listed among its own dependencies.
    EXPECT_EQ(manifest->GetAllDependencies("a.ab"), (std::vector<std::string>{"b.ab", "c.ab"}));
    // Direct dependencies come first, then g from the next level. It appears once although e and f
    // both need it, and e is not repeated for f.
    EXPECT_EQ(manifest->GetAllDependencies("d.ab"), (std::vector<std::string>{"e.ab", "f.ab", "g.ab"}));
    EXPECT_TRUE(manifest->GetAllDependencies("g.ab").empty());
    // An unknown name gives an empty list, the same as a bundle without dependencies.
    EXPECT_TRUE(manifest->GetAllDependencies("unknown.ab").empty());
}

// An asset counts as unused when its bundle has let go of it and nobody holds a pointer to it.
TEST_F(AssetBundleTest, SweepWaitsWhileHeldAndFreesOnlyUnheldOrphans) {
    auto bundle = AssetBundle::LoadFromFile(WriteBundle("mixed.ab", Mixed()));
    auto kept = bundle->LoadAsset<Texture2D>("atlas");
    // The returned pointers are dropped at once, so the bundle alone keeps these assets until it
    // is unloaded.
    bundle->LoadAsset("hit");
    bundle->LoadAsset("readme");
    // A handle to the object inside the template does not hold the template asset, so the sweep
    // may still free it.
    GameObjectHandle heroObject(bundle->LoadAsset<TemplateAsset>("hero")->gameObject());
    bundle->Unload(false);
    // Compared by difference, so assets from elsewhere do not affect the check.
    const int alive = Asset::aliveCount();

    Resources::SetSweepHeldForTests(true);
    auto sweep = Resources::UnloadUnusedAssets();
    // Three ends of frame are more than a sweep normally needs, so it is the hold that keeps it
    // open.
    for (int i = 0; i < 3; ++i) Scene::EndOfFrame();
    EXPECT_FALSE(sweep->isDone());
    EXPECT_EQ(Asset::aliveCount(), alive);

    Resources::SetSweepHeldForTests(false);
    // Releasing the hold completes the waiting sweep at once, with no further frame.
    EXPECT_TRUE(sweep->isDone());
    // Clip, text and template went; the held texture stays whole.
    EXPECT_EQ(Asset::aliveCount(), alive - 3);
    EXPECT_FALSE(heroObject);
    EXPECT_FALSE(kept->isDestroyed());

    // Without a hold a sweep takes two ends of frame.
    auto fresh = Resources::UnloadUnusedAssets();
    Scene::EndOfFrame();
    EXPECT_FALSE(fresh->isDone());
    Scene::EndOfFrame();
    EXPECT_TRUE(fresh->isDone());
}

// Unloading one asset makes the bundle forget it, so the next load decodes the payload again into
// a new object.
TEST_F(AssetBundleTest, UnloadOneAssetReadsItAfresh) {
    auto bundle = AssetBundle::LoadFromFile(WriteBundle("mixed.ab", Mixed()));
    auto atlas = bundle->LoadAsset<Texture2D>("atlas");
    Resources::UnloadAsset(atlas);
    EXPECT_TRUE(atlas->isDestroyed());
    auto again = bundle->LoadAsset<Texture2D>("atlas");
    ASSERT_TRUE(again);
    EXPECT_NE(again, atlas);
    auto hero = bundle->LoadAsset<TemplateAsset>("hero");
    // A template is refused here: it stays alive, and the refusal logs the one error counted
    // below.
    Resources::UnloadAsset(hero);
    EXPECT_TRUE(hero->gameObject());
    EXPECT_EQ(log().Count(LogType::Error), 1u);
}

// A typed data record of a module of its own.
struct Waypoints final : DataAsset {
    using DataAsset::DataAsset;
    // Filled by the registered decoder in the order of the JSON array.
    std::vector<int> steps;
};

TEST_F(AssetBundleTest, DataAssetsDecodeByTheirTypeOrStayPlain) {
    // The decoder builds the typed object. Its at() and get<int>() calls throw on missing or
    // mistyped fields, which the load turns into a null result and one error.
    DataAssetCodec::Register("Waypoints", [](const std::string& type, const nlohmann::json& fields) {
        auto w = std::make_shared<Waypoints>(type, fields);
        for (const auto& s : fields.at("steps")) w->steps.push_back(s.get<int>());
        return w;
    });
    auto bundle = AssetBundle::LoadFromFile(WriteBundle("data.ab", {
        {"route", AssetKind::Data, R"({"type":"Waypoints","steps":[3,1,2]})"},
        {"other", AssetKind::Data, R"({"type":"Unknown","a":1})"},
        {"untyped", AssetKind::Data, R"({"a":1})"},
        {"badfields", AssetKind::Data, R"({"type":"Waypoints","steps":"x"})"},
    }));
    ASSERT_TRUE(bundle);
    // The cast yields the registered type; the name and kind checked below are not set by the
    // decoder.
    auto route = AssetCast<Waypoints>(bundle->LoadAsset("route"));
    ASSERT_TRUE(route);
    EXPECT_EQ(route->steps, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(route->name(), "route");
    EXPECT_EQ(route->kind(), AssetKind::Data);
    auto other = AssetCast<DataAsset>(bundle->LoadAsset("other"));
    ASSERT_TRUE(other) << "a type nobody registered is kept as plain data";
    EXPECT_EQ(other->typeName(), "Unknown");
    // The type entry is taken out of the fields, so just the record's own data remains.
    EXPECT_EQ(other->fields(), nlohmann::json({{"a", 1}}));
    // Casting to a type the object does not have gives null.
    EXPECT_FALSE(AssetCast<Waypoints>(other));
    // One record lacks its type, the other has a string where the decoder expects numbers.
    for (const char* name : {"untyped", "badfields"}) {
        log().Clear();
        EXPECT_EQ(bundle->LoadAsset(name), nullptr) << name;
        EXPECT_EQ(log().Messages(LogType::Error).size(), 1u) << name;
    }
    std::string kind = "data";
    AssetKind parsed;
    // Parsing reports success by its return value and writes the kind to the second argument,
    // which is read after the check.
    ASSERT_TRUE(ParseAssetKind(kind, parsed));
    EXPECT_EQ(parsed, AssetKind::Data);
}

}  // namespace
