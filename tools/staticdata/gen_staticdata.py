#!/usr/bin/env python3
"""Generates the static-data C++ types from the schema file.

Outputs (into --out):
  include/staticdata/Enums.h        the enumerations and their name tables
  include/staticdata/DataClasses.h  one struct per class, with its constructor defaults
  src/Registry.cpp                  class descriptors, field descriptors and the registry table

Standard library only; CMake runs it at build time, nothing it writes is committed.
"""

import argparse
import os
import re
import sys

SCALARS = {
    # schema kind: (C++ storage type, descriptor Kind, zero literal)
    "bool": ("bool", "Bool", "false"),
    "byte": ("uint8_t", "Byte", "0"),
    "sbyte": ("int8_t", "SByte", "0"),
    "int16": ("int16_t", "Int16", "0"),
    "uint16": ("uint16_t", "UInt16", "0"),
    "int32": ("int32_t", "Int32", "0"),
    "uint32": ("uint32_t", "UInt32", "0"),
    "int64": ("int64_t", "Int64", "0"),
    "uint64": ("uint64_t", "UInt64", "0"),
    "float": ("float", "Float", "0.0f"),
    "double": ("double", "Double", "0.0"),
    "char": ("char16_t", "Char", "u'\\0'"),
    "decimal": ("::StaticData::Decimal", "Decimal", None),
    "string": ("::StaticData::NullableString", "String", None),
}
VALUE_KINDS = ["Vector2", "Vector3", "Vector4", "Quaternion", "Color", "InternationalText"]
# The platform's names of the scalar kinds, which name array items in the XML form.
PLATFORM_NAMES = {
    "bool": "System.Boolean", "byte": "System.Byte", "sbyte": "System.SByte", "int16": "System.Int16",
    "uint16": "System.UInt16", "int32": "System.Int32", "uint32": "System.UInt32", "int64": "System.Int64",
    "uint64": "System.UInt64", "float": "System.Single", "double": "System.Double", "char": "System.Char",
    "decimal": "System.Decimal", "string": "System.String",
}

CPP_KEYWORDS = set("""
alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
char32_t class compl concept const consteval constexpr constinit const_cast continue co_await
co_return co_yield decltype default delete do double dynamic_cast else enum explicit export
extern false float for friend goto if inline int long mutable namespace new noexcept not not_eq
nullptr operator or or_eq private protected public register reinterpret_cast requires return
short signed sizeof static static_assert static_cast struct switch template this thread_local
throw true try typedef typeid typename union unsigned using virtual void volatile wchar_t while
xor xor_eq
""".split())

IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
MAX_ARRAY_DEPTH = 2


class SchemaError(Exception):
    pass


class Enum:
    def __init__(self, full_name, line):
        self.full_name = full_name
        parts = full_name.split(".")
        self.name = parts[-1]
        self.namespace = parts[:-1]
        self.flags = False
        self.external = None
        self.include = None
        self.members = []
        self.line = line

    @property
    def cpp(self):
        if self.external:
            return "::" + self.external
        return "::" + "::".join(self.namespace + [self.name])


class Field:
    def __init__(self, name, kind, default, quiet, line):
        self.name = name
        self.kind = kind
        self.default = default
        self.quiet = quiet
        self.line = line
        self.owner = None


class Klass:
    def __init__(self, full_name, base, registered, root, line):
        parts = full_name.split(".")
        self.name = parts[-1]
        self.namespace = parts[:-1] or ["StaticData"]
        self.base_name = base
        self.base = None
        self.registered = registered
        self.root = root
        self.fields = []
        self.line = line
        self.index = -1

    @property
    def full_name(self):
        return ".".join(self.namespace + [self.name])

    @property
    def cpp(self):
        return "::" + "::".join(self.namespace + [self.name])

    def chain(self):
        c = self
        while c is not None:
            yield c
            c = c.base

    def is_a(self, name):
        return any(c.name == name for c in self.chain())

    def family(self):
        if self.is_a("Template"):
            return "Template"
        if self.is_a("Config"):
            return "Config"
        return "Other"

    def record_fields(self):
        """ID first for templates, then own fields, then each base's upwards."""
        ordered = []
        for c in self.chain():
            ordered.extend(c.fields)
        ids = [f for f in ordered if f.owner.name == "Template"]
        rest = [f for f in ordered if f.owner.name != "Template"]
        return ids + rest


class Schema:
    def __init__(self):
        self.enums = {}
        self.enum_order = []
        self.classes = {}
        self.class_order = []


def fail(path, line, message):
    raise SchemaError("%s:%d: %s" % (path, line, message))


def parse(path):
    schema = Schema()
    current = None
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for number, raw in enumerate(lines, 1):
        text = raw.split("#", 1)[0].rstrip()
        if not text.strip():
            continue
        indented = text[0] in " \t"
        words = text.split()
        if not indented:
            current = None
            head = words[0]
            if head == "enum":
                if len(words) < 2:
                    fail(path, number, "enum needs a name")
                e = Enum(words[1], number)
                for opt in words[2:]:
                    if opt == "flags":
                        e.flags = True
                    elif opt.startswith("external="):
                        e.external = opt[len("external="):]
                    elif opt.startswith("include="):
                        e.include = opt[len("include="):]
                    else:
                        fail(path, number, "unknown enum option '%s'" % opt)
                if e.name in schema.enums:
                    fail(path, number, "enum %s declared twice" % e.name)
                schema.enums[e.name] = e
                schema.enum_order.append(e)
                current = e
            elif head in ("class", "base", "root"):
                if head == "root":
                    if len(words) != 2:
                        fail(path, number, "root takes a name only")
                    k = Klass(words[1], None, False, True, number)
                else:
                    if len(words) != 4 or words[2] != ":":
                        fail(path, number, "expected '%s Name : Base'" % head)
                    k = Klass(words[1], words[3], head == "class", False, number)
                if k.name in schema.classes or k.name in schema.enums:
                    fail(path, number, "name %s declared twice" % k.name)
                schema.classes[k.name] = k
                schema.class_order.append(k)
                current = k
            else:
                fail(path, number, "unknown declaration '%s'" % head)
            continue
        if current is None:
            fail(path, number, "indented line outside a declaration")
        if isinstance(current, Enum):
            if len(words) != 2:
                fail(path, number, "expected 'Name value'")
            name, value = words
            if not IDENT.match(name):
                fail(path, number, "bad member name '%s'" % name)
            try:
                v = int(value, 10)
            except ValueError:
                fail(path, number, "bad member value '%s'" % value)
            if not -2**31 <= v < 2**31:
                fail(path, number, "member value out of int32 range")
            if any(m[0] == name for m in current.members):
                fail(path, number, "member %s listed twice" % name)
            current.members.append((name, v))
        else:
            if current.root:
                fail(path, number, "the root class has no fields")
            m = re.match(r"^\s+(\S+)\s+(\S+)(?:\s*=\s*(\S+))?(\s+quiet)?\s*$", text)
            if not m:
                fail(path, number, "expected 'name kind [= default] [quiet]'")
            name, kind, default, quiet = m.group(1), m.group(2), m.group(3), bool(m.group(4))
            if not IDENT.match(name) or name in CPP_KEYWORDS:
                fail(path, number, "field name '%s' is not usable" % name)
            fld = Field(name, kind, default, quiet, number)
            fld.owner = current
            current.fields.append(fld)
    resolve(schema, path)
    return schema


def split_kind(kind):
    depth = 0
    while kind.endswith("[]"):
        kind = kind[:-2]
        depth += 1
    return kind, depth


def resolve(schema, path):
    roots = [k for k in schema.class_order if k.root]
    if len(roots) != 1:
        raise SchemaError("%s: exactly one root class is needed" % path)
    for k in schema.class_order:
        if k.base_name is not None:
            if k.base_name not in schema.classes:
                fail(path, k.line, "unknown base class %s" % k.base_name)
            k.base = schema.classes[k.base_name]
    for k in schema.class_order:
        seen = set()
        c = k
        while c is not None:
            if c.name in seen:
                fail(path, k.line, "base classes of %s form a cycle" % k.name)
            seen.add(c.name)
            c = c.base
        names = {}
        for c in k.chain():
            for f in c.fields:
                if f.name in names:
                    fail(path, f.line, "field %s of %s hides a field of %s" % (f.name, k.name, names[f.name]))
                names[f.name] = c.name
    for k in schema.class_order:
        for f in k.fields:
            base, depth = split_kind(f.kind)
            if depth > MAX_ARRAY_DEPTH:
                fail(path, f.line, "arrays nest at most %d deep" % MAX_ARRAY_DEPTH)
            if base not in SCALARS and base not in VALUE_KINDS and base not in schema.enums \
                    and base not in schema.classes:
                fail(path, f.line, "unknown kind %s" % base)
            if base in schema.classes and schema.classes[base].root:
                pass
            if base == "bool" and depth:
                fail(path, f.line, "arrays of bool are not supported")
            if f.default is not None and depth:
                fail(path, f.line, "array fields have no default")
            if f.default is not None and (base in schema.classes or base in VALUE_KINDS):
                fail(path, f.line, "record and value fields have no default")
            if f.default is not None and base in schema.enums:
                if not any(m[0] == f.default for m in schema.enums[base].members):
                    fail(path, f.line, "%s is no member of %s" % (f.default, base))
    registered = [k for k in schema.class_order if k.registered]
    for i, k in enumerate(registered):
        k.index = i


# ---- C++ emission --------------------------------------------------------------------------

def cpp_storage(schema, kind):
    base, depth = split_kind(kind)
    if base in SCALARS:
        t = SCALARS[base][0]
    elif base in VALUE_KINDS:
        t = "::StaticData::" + base
    elif base in schema.enums:
        t = schema.enums[base].cpp
    else:
        t = "std::shared_ptr<%s>" % schema.classes[base].cpp
    for _ in range(depth):
        t = "::StaticData::Array<%s>" % t
    return t


def cpp_string(s):
    out = []
    for ch in s:
        if ch in "\\\"":
            out.append("\\" + ch)
        elif ord(ch) < 0x20:
            out.append("\\x%02x" % ord(ch))
        else:
            out.append(ch)
    return '"' + "".join(out) + '"'


def cpp_default(schema, f):
    base, depth = split_kind(f.kind)
    if depth:
        return None
    if base in VALUE_KINDS:
        if base == "InternationalText":
            return None
        return "::StaticData::ZeroValue<::StaticData::%s>()" % base
    if base in schema.enums:
        e = schema.enums[base]
        if f.default is None:
            return "%s{}" % e.cpp
        return "%s::%s" % (e.cpp, f.default)
    if base in schema.classes:
        return None
    if base == "string":
        if f.default is None:
            return None
        if f.default.startswith('"') and f.default.endswith('"') and len(f.default) >= 2:
            return "::StaticData::NullableString(%s)" % cpp_string(f.default[1:-1])
        raise SchemaError("line %d: a string default is a quoted text" % f.line)
    if base == "decimal":
        if f.default is not None:
            raise SchemaError("line %d: decimal fields have no default" % f.line)
        return None
    if f.default is None:
        return SCALARS[base][2]
    d = f.default
    if base == "bool":
        if d not in ("true", "false"):
            raise SchemaError("line %d: bool default is true or false" % f.line)
        return d
    if base in ("float", "double"):
        float(d)
        if "." not in d and "e" not in d.lower():
            d += ".0"
        return d + ("f" if base == "float" else "")
    if base == "char":
        raise SchemaError("line %d: char fields have no default" % f.line)
    int(d, 10)
    return d


def xml_item_name(schema, kind):
    """The element name of a value of this kind as an array item: the platform name of a
    scalar, the full name of an enumeration, "StaticData." and the class of a record; an inner
    array is its element's name followed by "__"."""
    base, depth = split_kind(kind)
    if depth:
        return xml_item_name(schema, base + "[]" * (depth - 1)) + "__"
    if base in SCALARS:
        return PLATFORM_NAMES[base]
    if base in VALUE_KINDS:
        return ("StaticData." if base == "InternationalText" else "Platform.") + base
    if base in schema.enums:
        return schema.enums[base].full_name
    return "StaticData." + schema.classes[base].name


def type_key(schema, kind):
    base, depth = split_kind(kind)
    return "kType_" + base + "_Arr" * depth


def emit_enums(schema):
    out = ["#pragma once",
           "// Generated from staticdata/schema/staticdata.schema. Do not edit.",
           "#include <cstdint>",
           ""]
    for e in schema.enum_order:
        if e.include:
            out.append('#include "%s"' % e.include)
    out += ['#include "staticdata/TypeInfo.h"',
            "",
            "namespace StaticData {",
            "template <class E> struct EnumTraits;",
            "}",
            ""]
    for e in schema.enum_order:
        if e.external:
            continue
        out.append("namespace %s {" % "::".join(e.namespace))
        out.append("enum class %s : int32_t {" % e.name)
        for name, value in e.members:
            out.append("    %s = %d," % (name, value))
        out.append("};")
        out.append("}  // namespace %s" % "::".join(e.namespace))
        out.append("")
    out.append("namespace StaticData {")
    for e in schema.enum_order:
        out.append("extern const EnumInfo kEnum_%s;" % e.name)
        out.append("template <> struct EnumTraits<%s> {" % e.cpp)
        out.append("    static const EnumInfo& Info() { return kEnum_%s; }" % e.name)
        out.append("};")
        out.append("static_assert(sizeof(%s) == 4, \"enumerations are stored as int32\");" % e.cpp)
    out.append("}  // namespace StaticData")
    out.append("")
    return "\n".join(out)


def struct_order(schema):
    done, order = set(), []

    def visit(k):
        if k.name in done:
            return
        if k.base:
            visit(k.base)
        done.add(k.name)
        order.append(k)

    for k in schema.class_order:
        visit(k)
    return order


def emit_classes(schema):
    out = ["#pragma once",
           "// Generated from staticdata/schema/staticdata.schema. Do not edit.",
           "#include <cstdint>",
           "#include <memory>",
           "",
           '#include "staticdata/Enums.h"',
           '#include "staticdata/TypeInfo.h"',
           '#include "staticdata/ValueTypes.h"',
           ""]
    for k in schema.class_order:
        if k.root:
            continue
        out.append("namespace %s { struct %s; }" % ("::".join(k.namespace), k.name))
    out.append("")
    for k in struct_order(schema):
        if k.root:
            continue
        ns = "::".join(k.namespace)
        out.append("namespace %s {" % ns)
        out.append("struct %s : %s {" % (k.name, k.base.cpp))
        for f in k.fields:
            t = cpp_storage(schema, f.kind)
            d = cpp_default(schema, f)
            out.append("    %s %s%s;" % (t, f.name, (" = " + d) if d else ""))
        if k.fields:
            out.append("")
        out.append("    const ::StaticData::ClassInfo& GetClass() const override;")
        out.append("    static const ::StaticData::ClassInfo& Class();")
        out.append("};")
        out.append("}  // namespace %s" % ns)
        out.append("")
    return "\n".join(out)


def emit_registry(schema):
    out = ["// Generated from staticdata/schema/staticdata.schema. Do not edit.",
           '#include "staticdata/DataClasses.h"',
           '#include "staticdata/StaticDataSummary.h"',
           "",
           "namespace StaticData {",
           "namespace {",
           ""]
    # enumerations
    for e in schema.enum_order:
        out.append("constexpr EnumMember kMembers_%s[] = {" % e.name)
        for name, value in e.members:
            out.append("    {%s, %d}," % (cpp_string(name), value))
        out.append("};")
    out.append("}  // namespace")
    out.append("")
    for e in schema.enum_order:
        out.append("constexpr EnumInfo kEnum_%s{%s, %s, %s, kMembers_%s};" % (
            e.name, cpp_string(e.name), cpp_string(e.full_name), "true" if e.flags else "false", e.name))
    out.append("")
    out.append("namespace {")
    out.append("")
    # field types, each distinct kind once, elements before arrays
    kinds = []
    for k in schema.class_order:
        for f in k.fields:
            base, depth = split_kind(f.kind)
            for d in range(depth + 1):
                key = base + "[]" * d
                if key not in kinds:
                    kinds.append(key)
    for kind in kinds:
        base, depth = split_kind(kind)
        key = type_key(schema, kind)
        enum_info = record_class = element = record_ops = array_ops = "nullptr"
        if depth:
            inner = base + "[]" * (depth - 1)
            tag = "Array"
            element = "&" + type_key(schema, inner)
            array_ops = "&Detail::kArrayOps<%s>" % cpp_storage(schema, inner)
        elif base in SCALARS:
            tag = SCALARS[base][1]
        elif base in VALUE_KINDS:
            tag = base
        elif base in schema.enums:
            tag = "Enum"
            enum_info = "&kEnum_" + base
        else:
            c = schema.classes[base]
            tag = "Record"
            record_class = "&%s::Class" % c.cpp
            record_ops = "&Detail::kRecordOps<%s>" % c.cpp
        out.append("constexpr FieldType %s{Kind::%s, %s, %s, %s, %s, %s, %s};" % (
            key, tag, enum_info, record_class, element, record_ops, array_ops,
            cpp_string(xml_item_name(schema, kind))))
    out.append("")
    # own fields per class
    for k in schema.class_order:
        if not k.fields:
            continue
        out.append("constexpr FieldInfo kFields_%s[] = {" % k.name)
        for f in k.fields:
            flags = "FieldFlagQuietEmpty" if f.quiet else "FieldFlagNone"
            out.append("    {%s, &%s, &%s::Class, %s, &Detail::FieldAddress<%s, &%s::%s>},"
                       % (cpp_string(f.name), type_key(schema, f.kind), k.cpp, flags, k.cpp, k.cpp, f.name))
        out.append("};")
    out.append("")
    for k in schema.class_order:
        rf = k.record_fields()
        if not rf:
            continue
        out.append("constexpr const FieldInfo* kRecordFields_%s[] = {" % k.name)
        for f in rf:
            idx = f.owner.fields.index(f)
            out.append("    &kFields_%s[%d]," % (f.owner.name, idx))
        out.append("};")
    out.append("")
    out.append("}  // namespace")
    out.append("")
    # class descriptors
    for k in schema.class_order:
        base = "&%s::Class" % k.base.cpp if k.base else "nullptr"
        create = "nullptr" if k.root else "&Detail::CreateRecord<%s>" % k.cpp
        own = "kFields_%s" % k.name if k.fields else "{}"
        rec = "kRecordFields_%s" % k.name if k.record_fields() else "{}"
        out.append("constexpr ClassInfo kClass_%s{%s, %s, %s, %d, Family::%s, %s, %s, %s};" % (
            k.name, cpp_string(k.name), cpp_string(k.full_name), base, k.index, k.family(),
            create, own, rec))
    out.append("")
    out.append("const ClassInfo* const kRegistry[] = {")
    for k in schema.class_order:
        if k.registered:
            out.append("    &kClass_%s," % k.name)
    out.append("};")
    out.append("const ClassInfo* const kAllClasses[] = {")
    for k in schema.class_order:
        out.append("    &kClass_%s," % k.name)
    out.append("};")
    out.append("const EnumInfo* const kAllEnums[] = {")
    for e in schema.enum_order:
        out.append("    &kEnum_%s," % e.name)
    out.append("};")
    out.append("")
    out.append("std::span<const ClassInfo* const> StaticDataSummary::Registry() { return kRegistry; }")
    out.append("std::span<const ClassInfo* const> StaticDataSummary::AllClasses() { return kAllClasses; }")
    out.append("std::span<const EnumInfo* const> StaticDataSummary::AllEnums() { return kAllEnums; }")
    out.append("")
    out.append("}  // namespace StaticData")
    out.append("")
    for k in schema.class_order:
        ns = "::".join(k.namespace)
        if k.root:
            out.append("const ::StaticData::ClassInfo& ::StaticData::IStaticData::Class() { return ::StaticData::kClass_%s; }" % k.name)
            out.append("const ::StaticData::ClassInfo& ::StaticData::IStaticData::GetClass() const { return ::StaticData::kClass_%s; }" % k.name)
            continue
        out.append("const ::StaticData::ClassInfo& %s::Class() { return ::StaticData::kClass_%s; }" % (k.cpp, k.name))
        out.append("const ::StaticData::ClassInfo& %s::GetClass() const { return ::StaticData::kClass_%s; }" % (k.cpp, k.name))
    out.append("")
    return "\n".join(out)


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    os.replace(tmp, path)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--schema", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--stats", action="store_true", help="print the class and field counts")
    args = ap.parse_args()
    try:
        schema = parse(args.schema)
        enums_h = emit_enums(schema)
        classes_h = emit_classes(schema)
        registry = emit_registry(schema)
    except SchemaError as e:
        print("gen_staticdata: %s" % e, file=sys.stderr)
        return 1
    write_if_changed(os.path.join(args.out, "include", "staticdata", "Enums.h"), enums_h)
    write_if_changed(os.path.join(args.out, "include", "staticdata", "DataClasses.h"), classes_h)
    write_if_changed(os.path.join(args.out, "src", "Registry.cpp"), registry)
    if args.stats:
        reg = [k for k in schema.class_order if k.registered]
        fields = sum(len(k.fields) for k in schema.class_order)
        print("classes: %d registered, %d in all; fields: %d; enumerations: %d"
              % (len(reg), len(schema.class_order), fields, len(schema.enum_order)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
