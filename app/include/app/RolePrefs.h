#pragma once
// Small settings kept per game role: every stored key carries the current role's prefix.
#include <string>

namespace Client {

class RolePrefs {
public:
    static void SetRoleID(long long roleID);
    static void SetFloat(const std::string& key, float value);
    static void SetInt(const std::string& key, int value);
    static void SetString(const std::string& key, const std::string& value);
    static void SetBool(const std::string& key, bool value);
    static float GetFloat(const std::string& key, float defaultValue);
    static int GetInt(const std::string& key, int defaultValue);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    // 1 reads true, 0 false, any other stored number the default.
    static bool GetBool(const std::string& key, bool defaultValue);

    static const std::string& RoleKey();
    static void ResetForTests();
};

}  // namespace Client
