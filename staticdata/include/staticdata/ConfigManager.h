/*
 * Two singletons hand out shared records, each pairing a store that remembers records with a
 * loader that fetches them from binary.raw. A config is found by a string key alone, a template by
 * a string key plus an ID. Each store sits behind an interface with a weak and an owning form, so
 * the managers work the same way with either. Loaders know nothing of the stores: they are given
 * an `add` callback for the record. The typed getters pass through the ClassInfo overloads and
 * then cast, so they follow the same path as untyped requests.
 */
#pragma once
// The config and template caches: records read lazily from binary.raw, one read cycle per miss,
// held weakly by default so a record nobody holds is read again on its next request.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Singleton.h"
#include "staticdata/DataClasses.h"

namespace StaticData {

using ConfigPtr = std::shared_ptr<Config>;
using TemplatePtr = std::shared_ptr<Template>;

class IConfigLoader {
public:
    // The manager owns its loader through a pointer to this base, so deleting it needs a virtual
    // destructor.
    virtual ~IConfigLoader() = default;
    // The record comes back as the return value besides being offered to `add`. This matters with
    // a weak store, which keeps nothing alive: the returned pointer is then what holds the fresh
    // record.
    virtual ConfigPtr LoadConfig(const std::string& key, const std::function<bool(ConfigPtr)>& add, bool checkError) = 0;
};

class ITemplateLoader {
public:
    virtual ~ITemplateLoader() = default;
    virtual TemplatePtr LoadTemplate(const std::string& key, int32_t id, const std::function<bool(TemplatePtr)>& add,
                                     bool checkError) = 0;
};

class BinaryConfigLoader final : public IConfigLoader {
public:
    ConfigPtr LoadConfig(const std::string& key, const std::function<bool(ConfigPtr)>& add, bool checkError) override;
};

class BinaryTemplateLoader final : public ITemplateLoader {
public:
    TemplatePtr LoadTemplate(const std::string& key, int32_t id, const std::function<bool(TemplatePtr)>& add,
                             bool checkError) override;
};

// No method is const, so a store may change its map while it answers a lookup.
class IReferenceConfigDatas {
public:
    virtual ~IReferenceConfigDatas() = default;
    virtual bool Contains(const std::string& key) = 0;
    virtual bool Add(const std::string& key, ConfigPtr val) = 0;
    virtual bool Remove(const std::string& key) = 0;
    virtual void Clear() = 0;
    virtual ConfigPtr GetConfig(const std::string& key) = 0;
};

class IReferenceTemplateDatas {
public:
    virtual ~IReferenceTemplateDatas() = default;
    virtual bool Contains(const std::string& key, int32_t id) = 0;
    // Here and in Remove, the key alone addresses a whole template type, while key and ID together
    // address one record.
    virtual bool Contains(const std::string& key) = 0;
    virtual bool Add(const std::string& key, int32_t id, TemplatePtr val, bool canCoverData) = 0;
    virtual bool Remove(const std::string& key, int32_t id) = 0;
    virtual bool Remove(const std::string& key) = 0;
    virtual void Clear() = 0;
    virtual TemplatePtr GetTemplate(const std::string& key, int32_t id) = 0;
};

class WeakReferenceConfigDatas final : public IReferenceConfigDatas {
public:
    bool Contains(const std::string& key) override;
    bool Add(const std::string& key, ConfigPtr val) override;
    bool Remove(const std::string& key) override;
    void Clear() override { _configs.clear(); }
    ConfigPtr GetConfig(const std::string& key) override;

private:
    // An entry does not keep its record alive. Once the last outside holder lets go, the key stays
    // in the map with an expired pointer until it is erased, so finding a key does not prove that
    // a record can be had.
    std::map<std::string, std::weak_ptr<Config>> _configs;
};

class ReferenceConfigDatas final : public IReferenceConfigDatas {
public:
    // Counting keys is enough here, since an entry shares ownership and cannot expire as a weak
    // one does.
    bool Contains(const std::string& key) override { return _configs.count(key) != 0; }
    bool Add(const std::string& key, ConfigPtr val) override;
    bool Remove(const std::string& key) override { return _configs.erase(key) != 0; }
    // Drops the store's references only; a record still held elsewhere lives on with its holder.
    void Clear() override { _configs.clear(); }
    ConfigPtr GetConfig(const std::string& key) override;

private:
    // Each entry is a holder itself, so a record stays in memory at least until its entry is
    // removed or replaced.
    std::map<std::string, ConfigPtr> _configs;
};

class WeakReferenceTemplateDatas final : public IReferenceTemplateDatas {
public:
    bool Contains(const std::string& key, int32_t id) override;
    // Looks at the outer map only: a type whose inner map is absent, empty or full of expired
    // entries still counts as present. Ask with an ID to learn about one record.
    bool Contains(const std::string& key) override { return _templates.count(key) != 0; }
    bool Add(const std::string& key, int32_t id, TemplatePtr val, bool canCoverData) override;
    bool Remove(const std::string& key, int32_t id) override;
    // Erasing the outer entry frees the inner map with it, whatever number of IDs it holds. The
    // result tells whether the type had an entry, not whether a record was still alive.
    bool Remove(const std::string& key) override { return _templates.erase(key) != 0; }
    void Clear() override { _templates.clear(); }
    TemplatePtr GetTemplate(const std::string& key, int32_t id) override;

private:
    // An inner map can be absent for a key (as the interface allows), hence the pointer.
    std::map<std::string, std::unique_ptr<std::map<int32_t, std::weak_ptr<Template>>>> _templates;
};

class ReferenceTemplateDatas final : public IReferenceTemplateDatas {
public:
    bool Contains(const std::string& key, int32_t id) override;
    bool Contains(const std::string& key) override { return _templates.count(key) != 0; }
    bool Add(const std::string& key, int32_t id, TemplatePtr val, bool canCoverData) override;
    bool Remove(const std::string& key, int32_t id) override;
    bool Remove(const std::string& key) override { return _templates.erase(key) != 0; }
    void Clear() override { _templates.clear(); }
    TemplatePtr GetTemplate(const std::string& key, int32_t id) override;

private:
    // Outer key is the type, inner key the ID: records 3 and 7 of one type make one outer entry
    // with two inner ones. The inner pointer may be null, so it needs a check before use even when
    // the type is found.
    std::map<std::string, std::unique_ptr<std::map<int32_t, TemplatePtr>>> _templates;
};

class ConfigManager : public VantorEngine::Singleton<ConfigManager> {
public:
    ConfigPtr GetConfig(const ClassInfo* type, bool checkError = true);
    // A string literal selects this overload, as it converts to string_view and not to a ClassInfo
    // pointer.
    ConfigPtr GetConfig(std::string_view key, bool checkError = true);
    template <class T>
    std::shared_ptr<T> GetConfig(bool checkError = true) {
        // T must offer a static Class() whose result has a lasting address. Keep the returned
        // pointer for as long as the record is used: under a weak store it may be the only thing
        // that holds it.
        return As<T>(std::static_pointer_cast<IStaticData>(GetConfig(&T::Class(), checkError)));
    }
    bool Has(const std::string& key);
    bool Add(ConfigPtr value);
    bool Remove(const ClassInfo* type);
    void Clear();

    void ResetForTests();

private:
    // The constructor is private, so the base needs this access to make the one instance.
    friend class VantorEngine::Singleton<ConfigManager>;
    ConfigManager();
    // Constant::IsCacheWeakReference has to be set before the store is made, as it is meant to
    // choose between the weak and the owning form.
    IReferenceConfigDatas& Store();
    // The public Add takes no key, so the key has to be worked out from the record before this
    // step.
    bool _Add(const std::string& key, ConfigPtr value);
    bool _Remove(const std::string& key);
    ConfigPtr _LoadConfig(const ClassInfo* type, bool checkError);

    std::unique_ptr<IReferenceConfigDatas> _configs;
    std::unique_ptr<IConfigLoader> _binaryLoader;
};

class TemplateManager : public VantorEngine::Singleton<TemplateManager> {
public:
    TemplatePtr GetTemplate(const ClassInfo* type, int32_t id, bool checkError = true);
    TemplatePtr GetTemplate(std::string_view typeString, int32_t id, bool checkError = true);
    template <class T>
    std::shared_ptr<T> GetTemplate(int32_t id, bool checkError = true) {
        return As<T>(std::static_pointer_cast<IStaticData>(GetTemplate(&T::Class(), id, checkError)));
    }
    bool Add(TemplatePtr value);
    // Three ways to name what goes: a record, a type with an ID, or a type with all its IDs.
    bool Remove(const TemplatePtr& value);
    bool Remove(const ClassInfo* type, int32_t id);
    bool Remove(const ClassInfo* type);
    void Clear();

    void ResetForTests();

private:
    friend class VantorEngine::Singleton<TemplateManager>;
    TemplateManager();
    IReferenceTemplateDatas& Store();
    bool _Add(const std::string& key, TemplatePtr value);
    bool _Remove(const std::string& key, int32_t id);
    TemplatePtr _LoadTemplate(const ClassInfo* type, int32_t id, bool checkError);

    std::unique_ptr<ITemplateLoader> _templateLoader;
    std::unique_ptr<IReferenceTemplateDatas> _templates;
};

}  // namespace StaticData
