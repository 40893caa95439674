/*
 * Stores preferences per role by putting a role prefix before the key and passing the call on to
 * PlayerPrefs. SetRoleID sets the prefix that the getters and setters share, so it must run before
 * them; until then keys are stored without a prefix.
 */
#include "app/RolePrefs.h"

#include "app/AppMessages.h"
#include "platform/PlayerPrefs.h"

namespace Client {

namespace {

std::string& RoleKeyStore() {
    static auto* key = new std::string();
    return *key;
}

std::string Key(const std::string& key) { return RoleKeyStore() + key; }

}  // namespace

// The closing underscore keeps ids apart: without it, role 4 with key "2x" and role 42 with key
// "x" would share an entry.
void RolePrefs::SetRoleID(long long roleID) { RoleKeyStore() = AppMessages::RoleKeyPrefix + std::to_string(roleID) + "_"; }
void RolePrefs::SetFloat(const std::string& key, float value) { Platform::PlayerPrefs::SetFloat(Key(key), value); }
void RolePrefs::SetInt(const std::string& key, int value) { Platform::PlayerPrefs::SetInt(Key(key), value); }
void RolePrefs::SetString(const std::string& key, const std::string& value) {
    Platform::PlayerPrefs::SetString(Key(key), value);
}
void RolePrefs::SetBool(const std::string& key, bool value) { Platform::PlayerPrefs::SetInt(Key(key), value ? 1 : 0); }
float RolePrefs::GetFloat(const std::string& key, float defaultValue) {
    return Platform::PlayerPrefs::GetFloat(Key(key), defaultValue);
}
int RolePrefs::GetInt(const std::string& key, int defaultValue) {
    return Platform::PlayerPrefs::GetInt(Key(key), defaultValue);
}
std::string RolePrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Platform::PlayerPrefs::GetString(Key(key), defaultValue);
}
bool RolePrefs::GetBool(const std::string& key, bool defaultValue) {
    if (!Platform::PlayerPrefs::HasKey(Key(key))) return defaultValue;
    // Bools are kept as 1 and 0; another number, including the fallback 2, gives defaultValue.
    int stored = Platform::PlayerPrefs::GetInt(Key(key), 2);
    return stored == 1 ? true : stored == 0 ? false : defaultValue;
}

const std::string& RolePrefs::RoleKey() { return RoleKeyStore(); }
void RolePrefs::ResetForTests() { RoleKeyStore().clear(); }

}  // namespace Client
