#pragma once
// Stored preferences: a persistent store of ints, floats and texts by key, kept in a file in
// the persistent folder. Every change is written at once, atomically (a temporary sibling
// replaces the file), so a crash never leaves a half-written store.
#include <string>

namespace Platform {

class PlayerPrefs {
public:
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    // A value stored as another kind reads as the default.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();

    // The store's file: persistent folder + "/playerprefs.json".
    static std::string FilePath();
    // Forgets the loaded store, so the next use reads the file again.
    static void ResetForTests();
};

}  // namespace Platform
