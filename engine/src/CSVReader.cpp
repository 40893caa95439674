#include "engine/CSVReader.h"

#include "TextEncoding.h"
#include "platform/Exception.h"

namespace VantorEngine {

namespace {
constexpr char Q = '"';
// A field that starts with this character is quoted: at the start of a file it would otherwise
// read back as the byte-order mark and be lost.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
}

CSVReader::CSVReader(Stream& stream) : _stream(&stream) {}

std::optional<std::string> CSVReader::ReadLine() {
    if (!_text) {
        std::vector<std::uint8_t> bytes = _stream->ReadToEnd();
        _text = TextEncoding::DecodeWithBom(bytes);
    }
    const std::string& t = *_text;
    if (_pos >= t.size()) return std::nullopt;
    size_t end = t.find_first_of("\r\n", _pos);
    std::string line = t.substr(_pos, end == std::string::npos ? std::string::npos : end - _pos);
    if (end == std::string::npos) {
        _pos = t.size();
    } else {
        _pos = end + ((t[end] == '\r' && end + 1 < t.size() && t[end + 1] == '\n') ? 2 : 1);
    }
    return line;
}

bool CSVReader::ReadRow(std::vector<std::string>& items, bool autoClearItems) {
    std::optional<std::string> line = ReadLine();
    if (!line || line->empty()) return false;
    if (autoClearItems) items.clear();
    const std::string& s = *line;
    size_t pos = 0;
    while (pos < s.size()) {
        size_t fieldEnd;
        if (s[pos] == Q) {
            std::string field;
            size_t i = pos + 1;
            while (i < s.size()) {
                if (s[i] == Q) {
                    if (i + 1 < s.size() && s[i + 1] == Q) {
                        field += Q;
                        i += 2;
                        continue;
                    }
                    break;  // the closing quote
                }
                field += s[i++];
            }
            items.push_back(std::move(field));
            fieldEnd = i;
        } else {
            size_t comma = s.find(',', pos);
            fieldEnd = comma == std::string::npos ? s.size() : comma;
            items.push_back(s.substr(pos, fieldEnd - pos));
        }
        // Whatever stands between a closing quote and the next comma is dropped.
        size_t comma = s.find(',', fieldEnd);
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    return true;
}

void CSVReader::Dispose() {
    if (_stream) _stream->Close();
}

CSVWriter::CSVWriter(const std::string& path)
    : _writer(std::make_unique<FileStream>(path, FileMode::Create, FileAccess::Write)) {}

CSVWriter::~CSVWriter() { Dispose(); }

void CSVWriter::_WriteItem(std::string& line, const std::string& item) const {
    if (item.empty()) {
        line += "\"\"";
    } else if (item.find_first_of("\",") == std::string::npos && !item.starts_with(ByteOrderMark)) {
        line += item;
    } else {
        line += Q;
        for (char c : item) {
            if (c == Q) line += Q;
            line += c;
        }
        line += Q;
    }
}

void CSVWriter::WriteRow(std::vector<std::string>& items, bool autoClearItems) {
    if (items.empty()) return;
    if (!_writer) throw Platform::InvalidOperationException("Cannot write to a closed CSVWriter.");
    for (const auto& item : items) {
        if (item.find_first_of("\r\n") != std::string::npos) {
            throw Platform::ArgumentException("A CSV field cannot hold a line break: " + item);
        }
    }
    std::string line;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) line += ',';
        _WriteItem(line, items[i]);
    }
    line += '\n';
    _writer->Write(reinterpret_cast<const std::uint8_t*>(line.data()), line.size());
    if (autoClearItems) items.clear();
}

void CSVWriter::Dispose() {
    if (_writer) {
        _writer->Flush();
        _writer->Close();
        _writer.reset();
    }
}

}  // namespace VantorEngine
