/*
 * Converts static data between XML record files and binary.raw, with both directions built on the
 * game's own readers. XmlToBinary collects the files, checks and reads each record, and builds the
 * binary only after all files have passed; BinaryToXml walks the titles, adds each record to the
 * document of its class and writes the documents at the end. For the length of a run a Session
 * stands in as the static-data layer's dependency, so that messages from deep inside the readers
 * come out as the tool's lines. Errors are counted rather than thrown, so one run can report many
 * of them.
 */
#include "staticdata/tools/SdXml.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <utility>

#include "SdXmlMessages.h"
#include "engine/FileTool.h"
#include "platform/Exception.h"
#include "platform/Format.h"
#include "staticdata/BinaryFileReader.h"
#include "staticdata/DataClasses.h"
#include "staticdata/Facade.h"
#include "staticdata/StaticDataSummary.h"
#include "staticdata/fixtures/BinaryWriter.h"
#include "staticdata/xml/XmlSerializerUtility.h"

namespace fs = std::filesystem;

namespace StaticData::Tools {
namespace {

using Platform::Format;

// Line numbers (from 1) of byte offsets in one text.
class LineIndex {
public:
    explicit LineIndex(std::string_view text) {
        // Holds the offset at which each line starts, in rising order: "ab\ncd" gives 0 and 3.
        starts_.push_back(0);
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') starts_.push_back(i + 1);
    }
    long long Line(ptrdiff_t offset) const {
        const auto at = std::upper_bound(starts_.begin(), starts_.end(), static_cast<size_t>(std::max<ptrdiff_t>(offset, 0)));
        return at - starts_.begin();
    }

private:
    std::vector<size_t> starts_;
};

// While a run lasts, the static-data layer's messages and warnings become the tool's lines,
// each led by the place that the reader names (or the record being written).
class Session final : public DependencyInterface {
public:
    explicit Session(std::ostream& err) : err_(err) {}
    std::string GetBinaryFileFullPath() override { return ""; }
    std::string GetBinaryDebugStaticDataPath() override { return ""; }
    // Plain log lines are neither printed nor counted, so they cannot fail a strict run.
    void Log(std::string_view) override {}
    void LogWarning(std::string_view log) override { Line(log); }
    void LogError(std::string_view log) override { Line(log); }
    void LogDesinerError(std::string_view log) override { Line(log); }

    void Line(std::string_view log) {
        err_ << where << log << "\n";
        // A strict run is refused when this count is above zero.
        ++messages;
    }

    // The prefix of each line, with its separator, such as "a.xml:12: ". It has to be set before
    // the call whose messages it should lead.
    std::string where;
    int messages = 0;

private:
    std::ostream& err_;
};

// Installs a session for one run and puts the game's parts back afterwards.
class SessionScope {
public:
    explicit SessionScope(std::ostream& err) {
        auto s = std::make_unique<Session>(err);
        // The facade takes ownership in the next line, so the plain pointer is kept first.
        session = s.get();
        Facade::Instance().SetDependency(std::move(s));
    }
    ~SessionScope() {
        // The observer refers to locals of XmlToBinary's loop. Clearing it here covers a run that
        // is left by an exception.
        StaticDataSummary::XmlReportObserver = nullptr;
        Facade::Instance().ResetForTests();
    }
    // Borrowed from the facade; not to be used after this scope has ended.
    Session* session;
};

// The bytes go to a file of this run's own in the target's folder, renamed over the target
// when whole, so that a reader never sees half a file and two runs on one target do not meet.
// A failed write leaves nothing behind.
void WriteAtomically(const std::string& path, std::string_view bytes) {
    const fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path());
    static unsigned counter = 0;
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        // For binary.raw, process 4711 and counter 0 this gives ".binary.raw.4711.0.tmp". The
        // ending also keeps a leftover file out of the searches for *.xml.
        temp = (target.parent_path() / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                                        std::to_string(counter++) + ".tmp"))
                   .string();
        // O_EXCL makes the call fail on an existing file instead of opening it. A taken name leads
        // to a new try with the next counter value; other errors throw at once.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt > 100))
            throw Platform::IOException(temp + ": " + std::strerror(errno));
    }
    try {
        // write may take only part of the bytes, so the loop goes on from `done`; a call
        // interrupted by a signal is repeated from the same place.
        for (size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) throw Platform::IOException(temp + ": " + std::strerror(errno));
            done += static_cast<size_t>(n);
        }
        // fd becomes -1 before the result is known, so the handler below does not close the
        // descriptor a second time. Closing comes before the rename because a write error may only
        // show here.
        if (::close(std::exchange(fd, -1)) != 0) throw Platform::IOException(temp + ": " + std::strerror(errno));
        fs::rename(temp, target);
    } catch (...) {
        if (fd >= 0) ::close(fd);
        std::error_code ec;
        // The error_code form does not throw, so the first exception is the one that reaches the
        // caller.
        fs::remove(temp, ec);
        throw;
    }
}

// The *.xml files of the inputs, folders in name order. An entry that cannot be looked at (a
// link in a loop, a link to nothing, a folder that cannot be listed) is one error line; the
// others are still read.
std::vector<std::string> XmlFiles(const std::vector<std::string>& inputs, std::ostream& err, int& errors) {
    std::vector<std::string> files;
    auto refuse = [&](const std::string& what) {
        err << what << "\n";
        ++errors;
    };
    for (const auto& in : inputs) {
        std::error_code ec;
        const fs::file_status st = fs::status(in, ec);
        if (fs::is_directory(st)) {
            std::vector<std::string> found;
            fs::directory_iterator it(in, ec), end;
            if (ec) refuse(Format(Messages::FolderUnreadable, in, ec.message()));
            for (; !ec && it != end; it.increment(ec)) {
                const fs::path& p = it->path();
                // The comparison is case-sensitive, and entries with another extension are passed
                // over before their status is asked for.
                if (p.extension() != ".xml") continue;
                std::error_code entry;
                const fs::file_status est = it->status(entry);
                if (entry || !fs::exists(est)) {
                    // A link to nothing may show as an error or as a status of "not found"; both
                    // lead to the same message.
                    const bool dangling = !entry || entry == std::errc::no_such_file_or_directory;
                    refuse(Format(Messages::EntryUnreadable, p.string(),
                                  dangling ? std::string(Messages::DanglingLink) : entry.message()));
                } else if (fs::is_regular_file(est)) {
                    // Only regular files get here; a folder named "x.xml" is passed over without a
                    // message.
                    found.push_back(p.string());
                }
            }
            if (ec) refuse(Format(Messages::FolderUnreadable, in, ec.message()));
            // Sorted within one folder only: the inputs keep the order of the command line. This
            // order decides the order of the titles in binary.raw.
            std::sort(found.begin(), found.end());
            files.insert(files.end(), found.begin(), found.end());
        } else if (fs::is_regular_file(st)) {
            files.push_back(in);
        } else if (ec && ec != std::errc::no_such_file_or_directory) {
            refuse(Format(Messages::EntryUnreadable, in, ec.message()));
        } else {
            refuse(Format(Messages::NoInput, in));
        }
    }
    return files;
}

// The class a held record's element names, as the readers choose it.
const ClassInfo& HeldClass(pugi::xml_node e, const ClassInfo& declared) {
    // "Type" is preferred, and "type" is looked at only when it gives nothing.
    std::string_view name = e.first_attribute() ? e.attribute("Type").value() : "";
    if (name.empty() && e.first_attribute()) name = e.attribute("type").value();
    if (name.empty()) return declared;
    const ClassInfo* cls = StaticDataSummary::GetType(name);
    // A name that is unknown, or whose class is not derived from the declared one, falls back to
    // the declared class.
    return cls && cls->IsA(declared) ? *cls : declared;
}

// What the readers pass over in silence but binary.raw or an author must hear of: elements
// that name no field (a warning), arrays too long for binary.raw (an error).
class TreeCheck {
public:
    TreeCheck(Session& session, std::ostream& err, std::function<std::string(pugi::xml_node)> place)
        : session_(session), err_(err), place_(std::move(place)) {}

    int errors = 0;

    // `depth` counts the records from the top one (1), as the readers do: they read no deeper
    // than their limit, so neither does the check, however deep a file nests.
    void Record(pugi::xml_node element, const ClassInfo& cls, int depth = 1) {
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            const FieldInfo* f = cls.FindField(child.name());
            if (!f) {
                // Counted as a message and not as an error, so only a strict run fails on it. The
                // unknown element's own children are not visited.
                session_.messages++;
                err_ << Format(Messages::UnknownElement, place_(child), child.name(), cls.name) << "\n";
                continue;
            }
            Value(child, *f->type, cls, *f, depth);
        }
    }

private:
    void Value(pugi::xml_node node, const FieldType& t, const ClassInfo& cls, const FieldInfo& f, int depth) {
        if (t.kind == Kind::Record) {
            // Each held record goes one level deeper, and those at MaxRecordDepth are not entered.
            if (depth < StaticDataSummary::MaxRecordDepth && node.type() == pugi::node_element &&
                !XmlSerializerUtility::IsInnerTextEmpty(node))
                Record(node, HeldClass(node, t.RecordClass()), depth + 1);
        } else if (t.kind == Kind::Array) {
            const int n = XmlSerializerUtility::GetChildrenNum(node);
            // The limit itself is already too many: an array of exactly ArrayCountLimit items is
            // refused.
            if (n >= StaticDataSummary::ArrayCountLimit) {
                err_ << Format(Messages::TooManyItems, place_(node), cls.name, f.name, n) << "\n";
                ++errors;
            }
            // The items are checked even when the array is too long. The depth stays the same,
            // since arrays are not counted as records.
            for (pugi::xml_node item = node.first_child(); item; item = item.next_sibling())
                Value(item, *t.element, cls, f, depth);
        }
    }

    Session& session_;
    std::ostream& err_;
    std::function<std::string(pugi::xml_node)> place_;
};

struct ReadRecord {
    std::shared_ptr<IStaticData> record;
    std::string place;
};

// Templates are told apart by class and ID, as in "Item ID 7"; a config has its class name alone,
// so there can be one per class.
std::string KeyOf(const IStaticData& record) {
    const ClassInfo& cls = record.GetClass();
    if (cls.IsTemplate()) return std::string(cls.name) + " ID " + std::to_string(static_cast<const Template&>(record).ID);
    return cls.name;
}

}  // namespace

int XmlToBinary(const std::vector<std::string>& inputs, const std::string& output, bool strict, std::ostream& err) {
    SessionScope scope(err);
    Session& session = *scope.session;
    int errors = 0;
    const auto files = XmlFiles(inputs, err, errors);
    // When an input has already been refused, its own line explains the empty list.
    if (files.empty() && errors == 0) {
        err << Messages::NoXmlFiles << "\n";
        ++errors;
    }
    std::vector<ReadRecord> records;
    // Lives across all files, so the same key in two different files is found as well.
    std::map<std::string, std::string> firstPlace;
    for (const auto& file : files) {
        // The bytes as they are: the document's own declaration says how they are decoded.
        const auto bytes = VantorEngine::FileTool::ReadAllBytes(file);
        if (!bytes) {
            err << Format(Messages::Unreadable, file) << "\n";
            ++errors;
            continue;
        }
        const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        auto loaded = LoadXmlDocument(text, file);
        if (!loaded) {
            err << loaded.error << "\n";
            ++errors;
            continue;
        }
        // The parser's offsets refer to the text it was given, so the line index must be built on
        // the decoded text when there is one.
        const LineIndex lines(loaded.decoded.empty() ? text : std::string_view(loaded.decoded));
        auto place = [&](pugi::xml_node n) { return file + ":" + std::to_string(lines.Line(n.offset_debug())) + ": "; };
        // Each time the reader names a node, the session's prefix moves there, and the message
        // that follows carries the line of that element.
        StaticDataSummary::XmlReportObserver = [&](const pugi::xml_node& n) { session.where = place(n); };
        const pugi::xml_node root = loaded.document->document_element();
        if (std::string_view(root.name()) != "Records") {
            err << Format(Messages::RootNotRecords, place(root), root.name()) << "\n";
            ++errors;
            continue;
        }
        TreeCheck check(session, err, place);
        for (pugi::xml_node e = root.first_child(); e; e = e.next_sibling()) {
            // Between records only elements are accepted, whereas the check inside a record passes
            // over other nodes.
            if (e.type() != pugi::node_element) {
                err << Format(Messages::NotARecord, place(e)) << "\n";
                ++errors;
                continue;
            }
            // Only the spelling "Type" counts for a top-level record; "type" is accepted for held
            // records alone.
            const std::string_view type = e.attribute("Type").value();
            const ClassInfo* cls = StaticDataSummary::GetType(type);
            if (type.empty() || !cls || !(cls->IsConfig() || cls->IsTemplate())) {
                err << (type.empty() ? Format(Messages::NoType, place(e))
                        : !cls       ? Format(Messages::UnknownType, place(e), type)
                                     : Format(Messages::NotTopLevel, place(e), type))
                    << "\n";
                ++errors;
                continue;
            }
            check.Record(e, *cls);
            // Set before reading, so that a message sent before the reader names a node still
            // points at the record.
            session.where = place(e);
            std::shared_ptr<IStaticData> record;
            StaticDataSummary::Read(e, record, type);
            const std::string key = KeyOf(*record);
            // try_emplace leaves an existing entry alone, so `at` gives the place of the first
            // record with this key. The message drops the last two characters of that place:
            // "a.xml:12: " becomes "a.xml:12".
            const auto [at, fresh] = firstPlace.try_emplace(key, place(e));
            if (!fresh) {
                err << Format(Messages::Duplicate, place(e), key, at->second.substr(0, at->second.size() - 2)) << "\n";
                ++errors;
                continue;
            }
            records.push_back({record, place(e)});
        }
        errors += check.errors;
        // The observer refers to this file's `place`, which ends with the loop body.
        StaticDataSummary::XmlReportObserver = nullptr;
        session.where.clear();
    }
    if (errors > 0) {
        err << Format(Messages::Refused, output, errors) << "\n";
        return SdXmlDataError;
    }
    if (strict && session.messages > 0) {
        err << Format(Messages::RefusedStrict, output, session.messages) << "\n";
        return SdXmlDataError;
    }
    try {
        // The type table in registry order, whatever order the files give the records in.
        std::vector<const ClassInfo*> types;
        for (const auto& r : records) types.push_back(&r.record->GetClass());
        std::sort(types.begin(), types.end(),
                  [](const ClassInfo* a, const ClassInfo* b) { return a->registryIndex < b->registryIndex; });
        // unique removes only neighbours, which the sort has brought together: indexes 7, 3, 7
        // become 3, 7.
        types.erase(std::unique(types.begin(), types.end()), types.end());
        Fixtures::BinaryFileBuilder builder;
        for (const ClassInfo* t : types) builder.AddType(t->name, t->registryIndex);
        // Records keep the order in which they were read; only the type table is sorted.
        for (const auto& r : records) builder.AddRecord(r.record);
        const auto bytes = builder.Build();
        WriteAtomically(output, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const std::exception& e) {
        err << Format(Messages::WriteFailed, output, Platform::ExceptionMessage(e)) << "\n";
        return SdXmlDataError;
    }
    return SdXmlOk;
}

int BinaryToXml(const std::string& binary, const std::string& folder, std::ostream& err) {
    SessionScope scope(err);
    Session& session = *scope.session;
    BinaryFileReader reader(binary);
    bool open = false;
    try {
        // An exception while opening and a plain false end in the same message.
        open = reader.BeginRead();
    } catch (const std::exception&) {
    }
    if (!open) {
        err << Format(Messages::Unreadable, binary) << "\n";
        return SdXmlDataError;
    }
    // A file without titles holds no record, and is as readable as any.
    static const std::vector<BinaryFileTitle> noTitles;
    const auto& titles = reader.Titles() ? *reader.Titles() : noTitles;
    int errors = 0;
    // The map sorts its documents by name, so the order in which classes first appear is kept
    // separately.
    std::vector<std::string> order;
    std::map<std::string, StaticDataSummary::DocumentWriter> docs;
    std::map<std::string, size_t> firstTitle;
    for (size_t i = 0; i < titles.size(); ++i) {
        const BinaryFileTitle& t = titles[i];
        const std::string type = reader.GetTypeName(t.Category);
        const ClassInfo* cls = StaticDataSummary::GetType(type);
        if (!cls) {
            err << Format(Messages::UnknownTitleType, binary, t.Category) << "\n";
            ++errors;
            continue;
        }
        // The reader finds only the first title of a key: a second one would be written as the
        // first record again.
        const std::string key = cls->IsTemplate() ? type + " " + std::to_string(t.ID) : type;
        const auto [first, fresh] = firstTitle.try_emplace(key, i);
        if (!fresh) {
            // Titles are counted from 1 in messages: indexes 0 and 4 are reported as 1 and 5.
            err << Format(Messages::DuplicateTitle, binary, key, first->second + 1, i + 1) << "\n";
            ++errors;
            continue;
        }
        // Lines sent while reading or writing the record name it.
        session.where = type + " " + std::to_string(t.ID) + ": ";
        std::shared_ptr<IStaticData> record;
        std::string why;
        try {
            // A lookup that finds nothing leaves `record` null with no reason in `why`; an
            // exception adds its text there.
            const bool found = cls->IsTemplate() ? reader.ReadTemplate(type, t.ID) : reader.ReadConfig(type);
            if (found) StaticDataSummary::Read(reader, record, type);
        } catch (const std::exception& e) {
            why = ": " + Platform::ExceptionMessage(e);
        }
        if (!record) {
            err << Format(Messages::RecordUnreadable, binary, type, t.ID, why) << "\n";
            ++errors;
            continue;
        }
        // "Records" is the root name that XmlToBinary insists on.
        auto [doc, added] = docs.try_emplace(type, "Records");
        if (added) order.push_back(type);
        // Written while the record is at hand, so the writer's warnings carry its name.
        try {
            doc->second.Add(record.get());
        } catch (const std::exception& e) {
            // Sent through the session, so the line starts with the record's name.
            session.Line(Platform::ExceptionMessage(e));
            ++errors;
        }
    }
    session.where.clear();
    reader.EndRead();
    // Decided only after all titles have been visited, so one run reports every refused record and
    // no file has been written yet.
    if (errors > 0) return SdXmlDataError;
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& type : order) files.emplace_back(type + ".xml", docs.at(type).Finish());
    // Without this file the folder would hold no XML at all, which XmlToBinary refuses.
    if (files.empty()) files.emplace_back(Messages::EmptyFileName, StaticDataSummary::DocumentWriter("Records").Finish());
    // Other XML left in the folder would be read with these files by the next xml2bin.
    std::set<std::string> written;
    for (const auto& f : files) written.insert(f.first);
    std::error_code ec;
    std::vector<std::string> others;
    // A folder that does not exist yet sets ec and ends the loop at once, so it counts as holding
    // no other files. Files with the names about to be written are not listed, as they will be
    // replaced.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".xml" && !written.count(it->path().filename().string()))
            others.push_back(it->path().string());
    std::sort(others.begin(), others.end());
    for (const auto& other : others) err << Format(Messages::OtherXml, other) << "\n";
    if (!others.empty()) return SdXmlDataError;
    try {
        // WriteAtomically creates the folder when it is missing.
        for (const auto& [name, text] : files) WriteAtomically((fs::path(folder) / name).string(), text);
    } catch (const std::exception& e) {
        err << Format(Messages::WriteFailed, folder, Platform::ExceptionMessage(e)) << "\n";
        return SdXmlDataError;
    }
    return SdXmlOk;
}

}  // namespace StaticData::Tools
