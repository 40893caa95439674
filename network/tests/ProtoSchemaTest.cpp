// The compiled descriptors against the schema manifest checked in beside the proto files.
#include <gtest/gtest.h>
#include <google/protobuf/descriptor.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "network/messages/ProtocolSchema.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;

// One field line of the manifest: number, name, type, label and, optionally, a default, as in "2
// age int32 optional default=18".
struct ManifestField {
    int number = 0;
    std::string name;
    std::string type;
    std::string label;
    std::string defaultText;  // empty: no default column
    // Kept apart from the text because "default=" with nothing after it is a declared default that
    // is empty.
    bool hasDefaultColumn = false;
};

struct ManifestMessage {
    std::string name;
    std::vector<ManifestField> fields;
};

// Reads line by line: a message line opens a new entry, and the field lines below it belong to
// that entry until the next one. Problems are recorded with EXPECT, since the ASSERT macros cannot
// be used in a function that returns a value, so reading goes on after a failure.
std::vector<ManifestMessage> ReadManifest() {
    const std::filesystem::path path = VANTOR_PROTOCOL_MANIFEST;
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path;
    std::vector<ManifestMessage> messages;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "message") {
            messages.emplace_back();
            words >> messages.back().name;
            continue;
        }
        ManifestField f;
        // Throws when the line starts with neither "message" nor a number, which fails the test.
        f.number = std::stoi(first);
        words >> f.name >> f.type >> f.label;
        std::string extra;
        // Reads a single word, so a default in the manifest cannot contain a space.
        if (words >> extra) {
            // rfind with position 0 tests for the prefix. Its 8 characters are then cut off:
            // "default=18" leaves "18".
            EXPECT_EQ(extra.rfind("default=", 0), 0u) << line;
            f.hasDefaultColumn = true;
            f.defaultText = extra.substr(8);
        }
        EXPECT_FALSE(messages.empty()) << line;
        // A field line ahead of the first message has been reported just above; calling back() on
        // the empty list would be undefined.
        if (!messages.empty()) {
            messages.back().fields.push_back(f);
        }
    }
    return messages;
}

// Names a type the way the manifest writes it, records by their full message name. Types the
// schema does not use come out as "unexpected:...", so they fail the comparison instead of
// slipping through.
std::string TypeText(const FieldDescriptor* f) {
    switch (f->type()) {
        case FieldDescriptor::TYPE_INT32: return "int32";
        case FieldDescriptor::TYPE_INT64: return "int64";
        case FieldDescriptor::TYPE_FLOAT: return "float";
        case FieldDescriptor::TYPE_BOOL: return "bool";
        case FieldDescriptor::TYPE_STRING: return "string";
        case FieldDescriptor::TYPE_MESSAGE: return f->message_type()->full_name();
        default: return std::string("unexpected:") + f->type_name();
    }
}

std::string LabelText(const FieldDescriptor* f) {
    if (f->is_required()) return "required";
    if (f->is_repeated()) return "repeated";
    return "optional";
}

// Every message the schema's files define, by name.
std::map<std::string, const Descriptor*> SchemaMessages() {
    std::map<std::string, const Descriptor*> all;
    for (const auto* file : VantorEngine::Network::ProtocolFiles()) {
        for (int i = 0; i < file->message_type_count(); ++i) {
            const Descriptor* d = file->message_type(i);
            // emplace reports false when the name is already there, which catches one message name
            // coming from two files.
            EXPECT_TRUE(all.emplace(d->full_name(), d).second) << d->full_name();
        }
    }
    return all;
}

TEST(ProtoSchemaTest, DescriptorsMatchTheManifestFieldForField) {
    const auto manifest = ReadManifest();
    const auto schema = SchemaMessages();
    const auto& pool = VantorEngine::Network::ProtocolPool();

    // The counts complete the lookup by name: each listed message must exist, and with 124 on both
    // sides there is no room for one that the manifest leaves out.
    ASSERT_EQ(manifest.size(), 124u);
    EXPECT_EQ(schema.size(), 124u);
    size_t fields = 0;
    std::set<std::string> seen;
    for (const auto& m : manifest) {
        SCOPED_TRACE(m.name);
        EXPECT_TRUE(seen.insert(m.name).second) << "listed twice";
        const Descriptor* d = pool.FindMessageTypeByName(m.name);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(schema.count(m.name), 1u);
        EXPECT_EQ(d->nested_type_count(), 0);
        EXPECT_EQ(d->enum_type_count(), 0);
        EXPECT_EQ(d->extension_range_count(), 0);
        EXPECT_EQ(d->oneof_decl_count(), 0);
        // Stops here on a mismatch, because the loop below uses the manifest's positions to index
        // the descriptor's fields.
        ASSERT_EQ(d->field_count(), static_cast<int>(m.fields.size()));
        for (size_t i = 0; i < m.fields.size(); ++i) {
            const ManifestField& want = m.fields[i];
            SCOPED_TRACE(want.name);
            const FieldDescriptor* f = d->FindFieldByNumber(want.number);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->name(), want.name);
            EXPECT_EQ(TypeText(f), want.type);
            EXPECT_EQ(LabelText(f), want.label);
            // Declared in ascending field number, so they are written in that order.
            EXPECT_EQ(d->field(static_cast<int>(i)), f);
            // Repeated numbers must be declared unpacked, since that decides the bytes written.
            EXPECT_FALSE(f->is_packed());
            if (want.hasDefaultColumn) {
                ASSERT_TRUE(f->has_default_value());
                // Defaults other than text are read as int32, so an int32 field is the only other
                // kind that may carry a default column.
                if (f->type() == FieldDescriptor::TYPE_STRING) {
                    EXPECT_EQ(f->default_value_string(), want.defaultText);
                } else {
                    EXPECT_EQ(std::to_string(f->default_value_int32()), want.defaultText);
                }
            } else if (want.label == "optional" && want.type == "string") {
                // An optional string without a column still has a declared default, the empty
                // text. It reads like having none, but the descriptor tells the two apart.
                EXPECT_TRUE(f->has_default_value());
                EXPECT_EQ(f->default_value_string(), "");
            } else {
                EXPECT_FALSE(f->has_default_value());
            }
            ++fields;
        }
    }
    EXPECT_EQ(fields, 281u);
}

// Counts each field under one form. Required is tested first, so such a field is not counted under
// its type as well. Repeated records and strings are lists, repeated numbers are arrays by element
// type. The expected counts sum to 281, the field total of the test above.
TEST(ProtoSchemaTest, FieldFormsAddUpOverTheWholeSchema) {
    std::map<std::string, int> forms;
    for (const auto& [name, d] : SchemaMessages()) {
        for (int i = 0; i < d->field_count(); ++i) {
            const FieldDescriptor* f = d->field(i);
            const bool record = f->type() == FieldDescriptor::TYPE_MESSAGE;
            if (f->is_required()) {
                ++forms["required"];
            } else if (f->is_repeated()) {
                ++forms[record || f->type() == FieldDescriptor::TYPE_STRING ? "list" : "array " + TypeText(f)];
            } else {
                ++forms[record ? "record" : TypeText(f)];
            }
        }
    }
    const std::map<std::string, int> expected = {
        {"int32", 132}, {"string", 37}, {"bool", 28}, {"float", 10},       {"int64", 9},
        {"record", 16}, {"list", 34},   {"array int32", 11}, {"array float", 1}, {"required", 3},
    };
    // Comparing whole maps also fails on a form that is not listed, such as an array of bool.
    EXPECT_EQ(forms, expected);
}

TEST(ProtoSchemaTest, SchemaIsProto2InTheGlobalNamespace) {
    for (const auto* file : VantorEngine::Network::ProtocolFiles()) {
        SCOPED_TRACE(file->name());
        // Under proto2, optional scalars keep track of whether they were set, which the has_
        // checks on these messages depend on.
        EXPECT_EQ(file->syntax(), google::protobuf::FileDescriptor::SYNTAX_PROTO2);
        EXPECT_EQ(file->package(), "");
        EXPECT_EQ(file->extension_count(), 0);
        EXPECT_EQ(file->enum_type_count(), 0);
    }
    // The test record keeps its lower-case schema name.
    const auto& pool = VantorEngine::Network::ProtocolPool();
    EXPECT_NE(pool.FindMessageTypeByName("tt"), nullptr);
    EXPECT_EQ(pool.FindMessageTypeByName("Tt"), nullptr);
}

}  // namespace
