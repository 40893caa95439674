#pragma once
// Byte streams of the engine layer: a file stream over a POSIX descriptor and a memory stream.
// Operations on a closed stream throw InvalidOperationException; I/O failures IOException.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Disposable.h"

namespace VantorEngine {

class Stream : public Platform::IDisposable {
public:
    ~Stream() override = default;

    // Reads up to `count` bytes; 0 means the end of the stream.
    virtual size_t Read(std::uint8_t* buffer, size_t count) = 0;
    virtual void Write(const std::uint8_t* buffer, size_t count) = 0;
    void Write(std::span<const std::uint8_t> bytes) { Write(bytes.data(), bytes.size()); }
    virtual std::int64_t Length() const = 0;
    virtual std::int64_t Position() const = 0;
    virtual void Seek(std::int64_t position) = 0;
    virtual void Flush() {}
    virtual bool CanRead() const = 0;
    virtual bool CanWrite() const = 0;
    virtual void Close() = 0;
    virtual bool IsClosed() const = 0;
    void Dispose() override { Close(); }

    // The rest of the stream from its position.
    std::vector<std::uint8_t> ReadToEnd();
};

enum class FileMode { CreateNew, Create, Open, OpenOrCreate, Truncate, Append };
enum class FileAccess { Read, Write, ReadWrite };

class FileStream : public Stream {
public:
    // Throws FileNotFoundException for a missing file opened with Open or Truncate, IOException
    // for an existing file with CreateNew and for any other failure.
    FileStream(const std::string& path, FileMode mode, FileAccess access);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // The path the stream was opened with.
    const std::string& Name() const { return path_; }

    size_t Read(std::uint8_t* buffer, size_t count) override;
    void Write(const std::uint8_t* buffer, size_t count) override;
    using Stream::Write;
    std::int64_t Length() const override;
    std::int64_t Position() const override;
    void Seek(std::int64_t position) override;
    void Flush() override;
    bool CanRead() const override { return fd_ >= 0 && access_ != FileAccess::Write; }
    bool CanWrite() const override { return fd_ >= 0 && access_ != FileAccess::Read; }
    void Close() override;
    bool IsClosed() const override { return fd_ < 0; }

private:
    void CheckOpen() const;
    std::string path_;
    FileAccess access_;
    int fd_ = -1;
};

class MemoryStream : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    size_t Read(std::uint8_t* buffer, size_t count) override;
    void Write(const std::uint8_t* buffer, size_t count) override;
    using Stream::Write;
    std::int64_t Length() const override;
    std::int64_t Position() const override;
    void Seek(std::int64_t position) override;
    bool CanRead() const override { return !closed_; }
    bool CanWrite() const override { return !closed_; }
    void Close() override { closed_ = true; }
    bool IsClosed() const override { return closed_; }

    // The whole content; readable also after Close.
    const std::vector<std::uint8_t>& ToArray() const { return bytes_; }

private:
    void CheckOpen() const;
    std::vector<std::uint8_t> bytes_;
    size_t position_ = 0;
    bool closed_ = false;
};

}  // namespace VantorEngine
