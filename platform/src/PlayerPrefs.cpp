/*
 * Keeps typed preferences in memory and mirrors them to a JSON file. The public methods that touch
 * values take the state's mutex; reads and Set load the file on first use, and changes rewrite the
 * whole file at once. A failed write leaves the new value in memory, while text that cannot be
 * encoded is rolled back and thrown to the caller.
 */
#include "platform/PlayerPrefs.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/Application.h"
#include "platform/EngineConsole.h"
#include "platform/Exception.h"
#include "platform/JsonInput.h"

namespace Platform {

namespace {

using Value = std::variant<int, float, std::string>;

// The lock guards the other fields. Load, Write and ReportUnwritable expect it to be held already
// and must not take it, as the mutex is not recursive.
struct PrefsState {
    std::mutex lock;
    bool loaded = false;
    bool reportedUnwritable = false;
    std::map<std::string, Value> values;
};

PrefsState& State() {
    static auto* state = new PrefsState();
    return *state;
}

// A value a float can hold exactly as read; beyond that range it would become infinite,
// which the file cannot hold.
std::optional<float> StoredFloat(const nlohmann::json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    // Written as a negated comparison so that NaN would fail it too. A stored 1e39 is refused here
    // because the largest float is about 3.4e38.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(d);
}

std::optional<Value> StoredValue(const nlohmann::json& entry) {
    if (!entry.is_object()) return std::nullopt;
    auto t = entry.find("t");
    auto v = entry.find("v");
    if (t == entry.end() || v == entry.end() || !t->is_string()) return std::nullopt;
    const auto& type = t->get_ref<const std::string&>();
    if (type == "i" && v->is_number_integer()) {
        if (auto i = JsonInteger<int>(*v)) return *i;
    } else if (type == "f") {
        if (auto f = StoredFloat(*v)) return *f;
    } else if (type == "s" && v->is_string()) {
        return v->get<std::string>();
    }
    return std::nullopt;
}

// A damaged store is set aside rather than lost, and the game starts with defaults; an entry
// that cannot be read is left out with a warning, the others are kept.
void Load(PrefsState& s) {
    if (s.loaded) return;
    // Set before reading, so a missing or damaged file is dealt with once and not tried again on
    // each access.
    s.loaded = true;
    std::ifstream in(PlayerPrefs::FilePath(), std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    std::string error;
    if (!ParseJsonText(text.str(), doc, error) || !doc.is_object()) {
        EngineConsole::LogWarning("Stored preferences are damaged; starting from defaults");
        std::rename(PlayerPrefs::FilePath().c_str(), (PlayerPrefs::FilePath() + ".damaged").c_str());
        return;
    }
    for (auto& [key, entry] : doc.items()) {
        // An entry left out here also disappears from the file at the next Write, which saves just
        // what is in values.
        if (auto value = StoredValue(entry)) s.values[key] = std::move(*value);
        else EngineConsole::LogWarning("Stored preference " + key + " is unreadable; it is left out");
    }
}

// A store that cannot be written is reported once, not on every write: the values stay in
// memory for the run, and the next write that works clears the report.
void ReportUnwritable(PrefsState& s, const std::string& what) {
    if (s.reportedUnwritable) return;
    s.reportedUnwritable = true;
    EngineConsole::LogError(what + "; stored preferences are kept in memory only until a write succeeds");
}

std::string Reason(int error) { return error != 0 ? std::strerror(error) : "the write did not complete"; }

void Write(PrefsState& s) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : s.values) {
        if (auto* i = std::get_if<int>(&value)) doc[key] = {{"t", "i"}, {"v", *i}};
        else if (auto* f = std::get_if<float>(&value)) doc[key] = {{"t", "f"}, {"v", *f}};
        else doc[key] = {{"t", "s"}, {"v", std::get<std::string>(value)}};
    }
    // dump throws on text that is not UTF-8. It runs before any file is opened, so the stored file
    // is untouched when Set rolls back.
    const std::string text = doc.dump(1);
    const std::string path = PlayerPrefs::FilePath();
    // The text goes to a side file that is then renamed over the real one, so a write that fails
    // partway leaves the previous preferences in place.
    const std::string temp = path + ".tmp";
    {
        errno = 0;
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            // Saved first, because building the message can itself change errno.
            const int error = errno;
            ReportUnwritable(s, "Cannot write stored preferences to " + temp + ": " + Reason(error));
            return;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        std::remove(temp.c_str());
        ReportUnwritable(s, "Cannot replace stored preferences at " + path + ": " + Reason(error));
        return;
    }
    s.reportedUnwritable = false;
}

// T has to be one of Value's alternatives. An unwritable file does not throw: Write reports it and
// the value stays set in memory.
template <class T>
void Set(const std::string& key, T value) {
    PrefsState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    Load(s);
    // Copied before the overwrite; empty means the key was new, so the rollback erases it instead
    // of restoring a value.
    std::optional<Value> previous;
    if (auto it = s.values.find(key); it != s.values.end()) previous = it->second;
    s.values[key] = std::move(value);
    try {
        Write(s);
    } catch (const nlohmann::json::exception&) {
        // Text that is not UTF-8 cannot be stored; keeping it would make every later write
        // fail, so the store goes back to what it held.
        if (previous) s.values[key] = std::move(*previous);
        else s.values.erase(key);
        throw ArgumentException("PlayerPrefs: keys and text values must be UTF-8 text; nothing was stored");
    }
}

template <class T>
T Get(const std::string& key, const T& defaultValue) {
    PrefsState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    Load(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    // No conversion between types: after SetInt("a", 5), GetFloat("a", 1) returns 1, although
    // HasKey("a") is true.
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

}  // namespace

std::string PlayerPrefs::FilePath() { return Application::persistentDataPath() + "/playerprefs.json"; }

void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    // The file holds finite numbers only: an infinity or NaN would be written as null and lost.
    if (!std::isfinite(value)) {
        EngineConsole::LogWarning("PlayerPrefs: the value of " + key + " is not a finite number; nothing was stored");
        return;
    }
    Set(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get(key, defaultValue); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get(key, defaultValue); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get(key, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    PrefsState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    Load(s);
    return s.values.count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    PrefsState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    Load(s);
    // Deleting an absent key changes nothing, so the file is not rewritten.
    if (s.values.erase(key) != 0) Write(s);
}

void PlayerPrefs::DeleteAll() {
    PrefsState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    // The old content is about to be discarded, so it is marked as loaded without being read.
    // Otherwise the next access would load from the file again.
    s.loaded = true;
    s.values.clear();
    Write(s);
}

void PlayerPrefs::Save() {
    PrefsState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    // Before the first load values is empty, and writing it would replace the stored preferences
    // with nothing.
    if (s.loaded) Write(s);
}

// Clears memory and leaves the file alone, so the next access reads it again.
void PlayerPrefs::ResetForTests() {
    PrefsState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.loaded = false;
    s.reportedUnwritable = false;
    s.values.clear();
}

}  // namespace Platform
