/*
 * Holds the wording of a converter between XML records and binary.raw as compile-time constants,
 * so the code that reports a problem supplies only the values. Placeholders are numbered, so a
 * text may use its arguments in any order, and renumbering one changes what the callers must pass.
 * A text that opens with "{0}" and no colon expects a place that already ends in ": ", while "{0}:
 * " takes a bare name.
 */
#pragma once
// The texts of the static-data content tool. Places are "file:line: ".
namespace StaticData::Tools::Messages {

// The second line starts with seven spaces, the width of "usage: ", so both commands line up.
inline constexpr const char* Usage =
    "usage: vantor_sdxml xml2bin <folder or files...> <binary.raw> [--strict]\n"
    "       vantor_sdxml bin2xml <binary.raw> <folder>";
inline constexpr const char* NoInput = "{0}: no such file or folder";
inline constexpr const char* NoXmlFiles = "no XML files to read";
inline constexpr const char* FolderUnreadable = "{0}: the folder cannot be read: {1}";
inline constexpr const char* EntryUnreadable = "{0}: cannot be read: {1}";
// Has no placeholder: a bare phrase that reads as a reason after a colon, not as a full message.
inline constexpr const char* DanglingLink = "a link to nothing";
inline constexpr const char* Unreadable = "{0}: cannot be read";
inline constexpr const char* RootNotRecords = "{0}the root element is <{1}>, not <Records>";
inline constexpr const char* NotARecord = "{0}text outside the record elements";
inline constexpr const char* NoType = "{0}a record element without Type";
inline constexpr const char* UnknownType = "{0}Type \"{1}\" names no data class";
inline constexpr const char* NotTopLevel = "{0}{1} is neither a config nor a template: binary.raw has no title for it";
inline constexpr const char* Duplicate = "{0}a second record {1}; the first is at {2}";
// The count in {3} is the actual one: 999 items still fit, 1000 do not.
inline constexpr const char* TooManyItems =
    "{0}{1}.{2} holds {3} items; binary.raw takes at most 999, so the record would be lost";
inline constexpr const char* UnknownElement = "{0}warning: element <{1}> names no field of {2}";
inline constexpr const char* Refused = "{0} not written: {1} error(s)";
// Counts messages, not errors as Refused does, because under --strict a warning is enough to stop
// the writing.
inline constexpr const char* RefusedStrict = "{0} not written: {1} message(s) and --strict";
inline constexpr const char* WriteFailed = "{0}: cannot be written: {1}";
inline constexpr const char* UnknownTitleType = "{0}: a title of category {1}, which names no data class";
// Arguments appear out of order: {1}, the thing held twice, is printed after the two titles {2}
// and {3}.
inline constexpr const char* DuplicateTitle =
    "{0}: titles {2} and {3} both hold {1}; the game reads only the first, so the second cannot be written";
inline constexpr const char* OtherXml =
    "{0}: an XML file of no class of the binary; a later xml2bin would read it with the files written here, so "
    "nothing is written";
// The one file bin2xml writes for a binary without records.
inline constexpr const char* EmptyFileName = "Records.xml";
// {3} follows "read" with no separator, so a detail passed there must bring its own, and an empty
// string ends the sentence cleanly.
inline constexpr const char* RecordUnreadable = "{0}: the record {1} {2} cannot be read{3}";

}  // namespace StaticData::Tools::Messages
