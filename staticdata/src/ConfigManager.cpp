/*
 * Serves configs by class name and templates by class name plus ID, reading from the binary what
 * is not yet cached. A manager asks its store, and on a miss has its loader open a read cycle on
 * StaticDataInterface, read the record and hand the object over through an add callback that files
 * it in the store. The store then answers the request, so callers get the cached object. Stores
 * hold strong or weak references, chosen by Constant::IsCacheWeakReference; with weak ones an
 * object lives only while someone outside holds it and is read again after that.
 */
#include "staticdata/ConfigManager.h"

#include "platform/Format.h"
#include "staticdata/Constant.h"
#include "staticdata/Facade.h"
#include "staticdata/StaticDataInterface.h"
#include "staticdata/StaticDataMessages.h"
#include "staticdata/StaticDataUtility.h"

namespace StaticData {

// ---- loaders --------------------------------------------------------------------------------

ConfigPtr BinaryConfigLoader::LoadConfig(const std::string& key, const std::function<bool(ConfigPtr)>& add,
                                         bool checkError) {
    // From here on each return path has to call EndRead: the shared cycle is now marked open, and
    // a cycle left open makes the next BeginRead report a nested read.
    StaticDataInterface::BeginRead(checkError);
    if (!StaticDataInterface::ReadConfig(key)) {
        StaticDataInterface::EndRead();
        return nullptr;
    }
    std::shared_ptr<IStaticData> obj;
    // An exception during the read does not get here: Read catches it, ends the cycle, logs it and
    // leaves obj null.
    StaticDataInterface::Read(StaticDataInterface::GetReader(), obj, key);
    if (auto config = As<Config>(obj)) {
        // ConfigManager::Add refuses the object when a live config is already cached under its
        // class name; the object just read is then dropped and the load gives null.
        ConfigPtr result = add(config) ? config : nullptr;
        StaticDataInterface::EndRead();
        return result;
    }
    // Logged before EndRead, which clears the prefix set by ReadConfig. The parameter is tested,
    // not the shared flag, because a failed Read has already put that flag back to true.
    if (checkError) StaticDataUtility::LogError(Platform::Format(Messages::ConfigNotInBinary, key));
    StaticDataInterface::EndRead();
    return nullptr;
}

// Runs the same cycle as LoadConfig, but the record is found by class name and ID, and the ID
// stored in the object decides where it is cached.
TemplatePtr BinaryTemplateLoader::LoadTemplate(const std::string& key, int32_t id,
                                               const std::function<bool(TemplatePtr)>& add, bool checkError) {
    StaticDataInterface::BeginRead(checkError);
    if (!StaticDataInterface::ReadTemplate(key, id)) {
        StaticDataInterface::EndRead();
        return nullptr;
    }
    std::shared_ptr<IStaticData> obj;
    StaticDataInterface::Read(StaticDataInterface::GetReader(), obj, key);
    if (auto tmpl = As<Template>(obj)) {
        // Cached under its stored ID, so a request by the title's ID finds nothing; say so
        // once per load rather than failing silently on every request.
        if (tmpl->ID != id)
            StaticDataUtility::LogDesinerError(Platform::Format(Messages::TemplateIdMismatch, key, id, tmpl->ID));
        // Asked for ID 5 with a record that stores 7, add files the object under 7. It is returned
        // here, yet TemplateManager::GetTemplate then looks for 5 in the store and answers null.
        TemplatePtr result = add(tmpl) ? tmpl : nullptr;
        StaticDataInterface::EndRead();
        return result;
    }
    if (checkError) StaticDataUtility::LogError(Messages::TemplateNotInBinary);
    StaticDataInterface::EndRead();
    return nullptr;
}

// ---- stores ---------------------------------------------------------------------------------

bool WeakReferenceConfigDatas::Contains(const std::string& key) {
    auto it = _configs.find(key);
    // An expired reference counts as absent, so the manager loads the config anew. The dead entry
    // stays in the map until it is overwritten or removed.
    return it != _configs.end() && !it->second.expired();
}

bool WeakReferenceConfigDatas::Add(const std::string& key, ConfigPtr val) {
    // Only a weak reference is kept, so the object dies with val unless the caller holds it too.
    // Overwriting is unconditional here; the test for a live entry is made in ConfigManager::_Add.
    _configs[key] = val;
    return true;
}

bool WeakReferenceConfigDatas::Remove(const std::string& key) { return _configs.erase(key) != 0; }

ConfigPtr WeakReferenceConfigDatas::GetConfig(const std::string& key) {
    auto it = _configs.find(key);
    // lock gives null once the object has died, so a caller can get null although the key is in
    // the map.
    return it == _configs.end() ? nullptr : it->second.lock();
}

// Holds the config strongly: it stays alive until it is removed, replaced or cleared, even when no
// caller uses it.
bool ReferenceConfigDatas::Add(const std::string& key, ConfigPtr val) {
    _configs[key] = std::move(val);
    return true;
}

ConfigPtr ReferenceConfigDatas::GetConfig(const std::string& key) {
    auto it = _configs.find(key);
    return it == _configs.end() ? nullptr : it->second;
}

bool WeakReferenceTemplateDatas::Contains(const std::string& key, int32_t id) {
    auto it = _templates.find(key);
    if (it == _templates.end() || !it->second) return false;
    auto in = it->second->find(id);
    return in != it->second->end() && !in->second.expired();
}

// Files the template in the table of its class and creates that table on demand. Without
// canCoverData a live entry blocks the call and gives false, while an expired one is overwritten,
// which is what lets a template be loaded again after its last user let go.
bool WeakReferenceTemplateDatas::Add(const std::string& key, int32_t id, TemplatePtr val, bool canCoverData) {
    auto it = _templates.find(key);
    if (it != _templates.end()) {
        // A key can be present with a null table; it gets an empty one so that the lines below can
        // dereference it.
        if (!it->second) it->second = std::make_unique<std::map<int32_t, std::weak_ptr<Template>>>();
        auto in = it->second->find(id);
        if (!canCoverData && in != it->second->end() && !in->second.expired()) return false;
    } else {
        it = _templates.emplace(key, std::make_unique<std::map<int32_t, std::weak_ptr<Template>>>()).first;
    }
    (*it->second)[id] = val;
    return true;
}

bool WeakReferenceTemplateDatas::Remove(const std::string& key, int32_t id) {
    auto it = _templates.find(key);
    if (it == _templates.end() || !it->second) return false;
    // The result tells that the class has a table, not that the ID was in it: erasing an unknown
    // ID gives true as well.
    it->second->erase(id);
    return true;
}

TemplatePtr WeakReferenceTemplateDatas::GetTemplate(const std::string& key, int32_t id) {
    auto it = _templates.find(key);
    if (it == _templates.end() || !it->second) return nullptr;
    auto in = it->second->find(id);
    return in == it->second->end() ? nullptr : in->second.lock();
}

bool ReferenceTemplateDatas::Contains(const std::string& key, int32_t id) {
    auto it = _templates.find(key);
    return it != _templates.end() && it->second && it->second->count(id) != 0;
}

bool ReferenceTemplateDatas::Add(const std::string& key, int32_t id, TemplatePtr val, bool canCoverData) {
    auto it = _templates.find(key);
    if (it != _templates.end() && it->second) {
        // Strong entries do not expire, so the mere presence of the ID blocks the call.
        if (!canCoverData && it->second->count(id) != 0) return false;
        (*it->second)[id] = std::move(val);
        return true;
    }
    auto inner = std::make_unique<std::map<int32_t, TemplatePtr>>();
    (*inner)[id] = std::move(val);
    // Serves a missing key as well as a key whose table is null; in the second case the assignment
    // replaces the null pointer.
    _templates[key] = std::move(inner);
    return true;
}

bool ReferenceTemplateDatas::Remove(const std::string& key, int32_t id) {
    auto it = _templates.find(key);
    if (it == _templates.end() || !it->second) return false;
    it->second->erase(id);
    return true;
}

TemplatePtr ReferenceTemplateDatas::GetTemplate(const std::string& key, int32_t id) {
    auto it = _templates.find(key);
    if (it == _templates.end() || !it->second) return nullptr;
    auto in = it->second->find(id);
    return in == it->second->end() ? nullptr : in->second;
}

// ---- ConfigManager --------------------------------------------------------------------------

ConfigManager::ConfigManager() : _binaryLoader(std::make_unique<BinaryConfigLoader>()) {}

// The store is built on first use, so the kind of reference is settled then and holds until Clear
// or ResetForTests drops the store.
IReferenceConfigDatas& ConfigManager::Store() {
    if (!_configs) {
        if (Constant::IsCacheWeakReference)
            _configs = std::make_unique<WeakReferenceConfigDatas>();
        else
            _configs = std::make_unique<ReferenceConfigDatas>();
    }
    return *_configs;
}

ConfigPtr ConfigManager::GetConfig(const ClassInfo* type, bool checkError) {
    if (!type) {
        StaticDataUtility::LogError(Messages::ConfigTypeAbsent);
        return nullptr;
    }
    const std::string key = type->name;
    ConfigPtr loaded;  // kept alive until the store has answered
    if (!Has(key)) loaded = _LoadConfig(type, checkError);
    // Asks the store again instead of returning loaded. The config was filed under the name of its
    // own class, so an object of a class other than the requested one is not found and the answer
    // is null.
    return Has(key) ? Store().GetConfig(key) : nullptr;
}

// A name that resolves to no class arrives in the other overload as a null type, which is logged
// and answered with null.
ConfigPtr ConfigManager::GetConfig(std::string_view key, bool checkError) {
    return GetConfig(Facade::Instance().GetType(key), checkError);
}

bool ConfigManager::Has(const std::string& key) { return Store().Contains(key); }

bool ConfigManager::Add(ConfigPtr value) {
    if (!value) return false;
    // The name is taken first because value is empty after the move on the next line.
    const std::string key = value->GetClass().name;
    return _Add(key, std::move(value));
}

bool ConfigManager::_Add(const std::string& key, ConfigPtr value) {
    // The live config wins and the newcomer is rejected, so pointers handed out earlier keep
    // matching the cached object.
    if (Has(key)) return false;
    return Store().Add(key, std::move(value));
}

bool ConfigManager::Remove(const ClassInfo* type) { return type && _Remove(type->name); }
bool ConfigManager::_Remove(const std::string& key) { return Store().Remove(key); }

void ConfigManager::Clear() {
    // Objects that callers still hold outlive this, but the next request builds a new store and
    // reads a second instance.
    if (_configs) _configs->Clear();
    _configs.reset();
}

ConfigPtr ConfigManager::_LoadConfig(const ClassInfo* type, bool checkError) {
    return _binaryLoader->LoadConfig(type->name, [this](ConfigPtr c) { return Add(std::move(c)); }, checkError);
}

void ConfigManager::ResetForTests() {
    _configs.reset();
    _binaryLoader = std::make_unique<BinaryConfigLoader>();
}

// ---- TemplateManager ------------------------------------------------------------------------

TemplateManager::TemplateManager() : _templateLoader(std::make_unique<BinaryTemplateLoader>()) {}

IReferenceTemplateDatas& TemplateManager::Store() {
    if (!_templates) {
        if (Constant::IsCacheWeakReference)
            _templates = std::make_unique<WeakReferenceTemplateDatas>();
        else
            _templates = std::make_unique<ReferenceTemplateDatas>();
    }
    return *_templates;
}

// checkError governs the messages about a missing record or object; a null type and an ID that
// differs from the stored one are logged either way.
TemplatePtr TemplateManager::GetTemplate(const ClassInfo* type, int32_t id, bool checkError) {
    if (!type) {
        StaticDataUtility::LogError(Messages::TemplateTypeAbsent);
        return nullptr;
    }
    const std::string key = type->name;
    TemplatePtr loaded;  // kept alive until the store has answered
    if (!Store().Contains(key, id)) loaded = _LoadTemplate(type, id, checkError);
    return Store().Contains(key, id) ? Store().GetTemplate(key, id) : nullptr;
}

TemplatePtr TemplateManager::GetTemplate(std::string_view typeString, int32_t id, bool checkError) {
    return GetTemplate(Facade::Instance().GetType(typeString), id, checkError);
}

bool TemplateManager::Add(TemplatePtr value) {
    if (!value) return false;
    const std::string key = value->GetClass().name;
    return _Add(key, std::move(value));
}

bool TemplateManager::_Add(const std::string& key, TemplatePtr value) {
    // The ID is read beforehand because value is moved in the argument list below, and the order
    // in which arguments are evaluated is not fixed.
    const int32_t id = value->ID;
    return Store().Add(key, id, std::move(value), false);
}

bool TemplateManager::Remove(const TemplatePtr& value) { return value && _Remove(value->GetClass().name, value->ID); }
bool TemplateManager::Remove(const ClassInfo* type, int32_t id) { return type && _Remove(type->name, id); }
bool TemplateManager::Remove(const ClassInfo* type) { return type && Store().Remove(std::string(type->name)); }
bool TemplateManager::_Remove(const std::string& key, int32_t id) { return Store().Remove(key, id); }

void TemplateManager::Clear() {
    if (_templates) _templates->Clear();
    _templates.reset();
}

// The callback files the template by its own class and ID, not by the arguments given here.
TemplatePtr TemplateManager::_LoadTemplate(const ClassInfo* type, int32_t id, bool checkError) {
    return _templateLoader->LoadTemplate(type->name, id, [this](TemplatePtr t) { return Add(std::move(t)); },
                                         checkError);
}

void TemplateManager::ResetForTests() {
    _templates.reset();
    _templateLoader = std::make_unique<BinaryTemplateLoader>();
}

}  // namespace StaticData
