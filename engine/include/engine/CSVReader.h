#pragma once
// Comma-separated rows, one per line: a field holding a comma or a quote character is quoted,
// with its quote characters doubled. The reader takes the encoding from a byte-order mark
// (UTF-8, UTF-16 or UTF-32; the mark is skipped), UTF-8 without one; lines end at CR LF, LF or
// CR. An empty line ends the data.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Stream.h"
#include "platform/Disposable.h"

namespace VantorEngine {

class CSVReader : public Platform::IDisposable {
public:
    // Reads from the stream, which Dispose closes.
    explicit CSVReader(Stream& stream);
    ~CSVReader() override = default;

    // Appends the next row's fields (after clearing `items` when asked); false at the end of
    // the data or at an empty line.
    bool ReadRow(std::vector<std::string>& items, bool autoClearItems);
    void Dispose() override;

private:
    std::optional<std::string> ReadLine();
    Stream* _stream;
    std::optional<std::string> _text;  // decoded on first read
    size_t _pos = 0;
};

// Writes rows that CSVReader reads back unchanged: an empty field is written as "" so that a
// row of one empty field is not an empty line and a trailing empty field is kept; a field
// holding a line break cannot be written in this dialect and is refused.
class CSVWriter : public Platform::IDisposable {
public:
    // Creates or truncates the file; UTF-8 without byte-order mark, "\n" line ends.
    explicit CSVWriter(const std::string& path);
    ~CSVWriter() override;

    // Nothing at all for an empty row. A field with CR or LF throws ArgumentException and
    // nothing of the row is written.
    void WriteRow(std::vector<std::string>& items, bool autoClearItems);
    void Dispose() override;

private:
    void _WriteItem(std::string& line, const std::string& item) const;
    std::unique_ptr<FileStream> _writer;
};

}  // namespace VantorEngine
