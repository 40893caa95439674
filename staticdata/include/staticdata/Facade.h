/*
 * A singleton forwards calls to two parts that it owns: one supplies paths and logging, the other
 * creates, reads and writes records and finds their classes by name. Callers depend on this object
 * alone, so either part can change behind its interface. The forwarders add no checks or state of
 * their own, which means both parts must be in place before the first call. A binary read also
 * needs a reader already placed on a record, while the XML calls work on a node or document that
 * the caller supplies.
 */
#pragma once
// The static-data layer's one front object: where binary.raw lies, where log lines go, and the
// record serialiser behind the registry.
#include <memory>
#include <string>
#include <string_view>

#include "engine/Singleton.h"
#include "staticdata/TypeInfo.h"

namespace pugi {
// Declared only, since the signatures below use these types by reference; includers of this header
// need not take in the pugixml header.
class xml_node;
class xml_document;
}  // namespace pugi

namespace StaticData {

class BinaryFileReader;

class DependencyInterface {
public:
    virtual ~DependencyInterface() = default;
    virtual std::string GetBinaryFileFullPath() = 0;
    virtual std::string GetBinaryDebugStaticDataPath() = 0;
    // The view need only be valid during the call, so an implementation that keeps the text must
    // copy it.
    virtual void Log(std::string_view log) = 0;
    virtual void LogWarning(std::string_view log) = 0;
    virtual void LogError(std::string_view log) = 0;
    virtual void LogDesinerError(std::string_view log) = 0;
};

class ConcretDependency final : public DependencyInterface {
public:
    // UseBinary: the mapped file of "copersistence/general/binary/binary.raw"; otherwise the
    // debug copy in the temporary cache folder.
    std::string GetBinaryFileFullPath() override;
    std::string GetBinaryDebugStaticDataPath() override;
    void Log(std::string_view log) override;
    void LogWarning(std::string_view log) override;
    void LogError(std::string_view log) override;
    void LogDesinerError(std::string_view log) override;
};

class SummarySerializeInterface {
public:
    virtual ~SummarySerializeInterface() = default;
    virtual std::shared_ptr<IStaticData> Create(const ClassInfo* type) = 0;
    // The pointer itself is passed by reference, so an implementation can put another object in
    // `obj` as well as fill the one it holds.
    virtual void Read(BinaryFileReader& reader, std::shared_ptr<IStaticData>& obj, std::string_view typeName) = 0;
    virtual void Write(std::vector<uint8_t>& writer, const IStaticData* obj) = 0;
    virtual void Read(const pugi::xml_node& node, std::shared_ptr<IStaticData>& obj, std::string_view typeName) = 0;
    virtual void Write(pugi::xml_document& doc, pugi::xml_node& father, const IStaticData* obj,
                       std::string_view label) = 0;
    virtual const ClassInfo* GetType(std::string_view className) = 0;
};

class SummarySerialize final : public SummarySerializeInterface {
public:
    std::shared_ptr<IStaticData> Create(const ClassInfo* type) override;
    void Read(BinaryFileReader& reader, std::shared_ptr<IStaticData>& obj, std::string_view typeName) override;
    // The game never writes binary.raw: nothing happens.
    void Write(std::vector<uint8_t>& writer, const IStaticData* obj) override {}
    void Read(const pugi::xml_node& node, std::shared_ptr<IStaticData>& obj, std::string_view typeName) override;
    void Write(pugi::xml_document& doc, pugi::xml_node& father, const IStaticData* obj,
               std::string_view label) override;
    const ClassInfo* GetType(std::string_view className) override;
};

class Facade : public VantorEngine::Singleton<Facade> {
public:
    // The path is asked for on each call, but the process's reader keeps the one it was made with.
    // After a change of dependency, StaticDataInterface::ResetForTests must drop that reader
    // before a new path takes effect.
    std::string BinaryFileFullPath() { return _constant->GetBinaryFileFullPath(); }
    std::string BinaryDebugStaticDataPath() { return _constant->GetBinaryDebugStaticDataPath(); }
    void Log(std::string_view log) { _constant->Log(log); }
    void LogWarning(std::string_view log) { _constant->LogWarning(log); }
    void LogError(std::string_view log) { _constant->LogError(log); }
    void LogDesinerError(std::string_view log) { _constant->LogDesinerError(log); }

    std::shared_ptr<IStaticData> Create(const ClassInfo* type) { return _serialize->Create(type); }
    const ClassInfo* GetType(std::string_view className) { return _serialize->GetType(className); }
    // Comes after BeginRead and a successful lookup in the read cycle, since the reader must stand
    // at the start of the record.
    void Read(BinaryFileReader& reader, std::shared_ptr<IStaticData>& obj, std::string_view typeName) {
        _serialize->Read(reader, obj, typeName);
    }
    // With SummarySerialize behind it, this leaves `writer` as it was, so an unchanged buffer is
    // no sign of a failed write.
    void Write(std::vector<uint8_t>& writer, const IStaticData* obj) { _serialize->Write(writer, obj); }
    void Read(const pugi::xml_node& node, std::shared_ptr<IStaticData>& obj, std::string_view typeName) {
        _serialize->Read(node, obj, typeName);
    }
    void Write(pugi::xml_document& doc, pugi::xml_node& father, const IStaticData* obj, std::string_view label) {
        _serialize->Write(doc, father, obj, label);
    }

    // Tests replace the parts; ResetForTests puts the game's parts back.
    void SetDependency(std::unique_ptr<DependencyInterface> dependency) { _constant = std::move(dependency); }
    void ResetForTests();

private:
    friend class VantorEngine::Singleton<Facade>;
    Facade();
    // Dereferenced without a check by the path and log calls, so SetDependency must be given a
    // real object. Replacing the part destroys the old one; no reference to it may be kept across
    // that call.
    std::unique_ptr<DependencyInterface> _constant;
    // SetDependency leaves this part alone, so tests that swap paths and logging still use the
    // same serialiser.
    std::unique_ptr<SummarySerializeInterface> _serialize;
};

}  // namespace StaticData
