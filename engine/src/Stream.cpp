#include "engine/Stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/Exception.h"

namespace VantorEngine {

namespace {

[[noreturn]] void ThrowIo(const std::string& what, const std::string& path, int err) {
    std::string message = what + " '" + path + "': " + std::strerror(err);
    if (err == ENOENT) throw Platform::FileNotFoundException(message);
    throw Platform::IOException(message);
}

}  // namespace

std::vector<std::uint8_t> Stream::ReadToEnd() {
    std::vector<std::uint8_t> out;
    std::uint8_t chunk[8192];
    while (size_t n = Read(chunk, sizeof chunk)) out.insert(out.end(), chunk, chunk + n);
    return out;
}

FileStream::FileStream(const std::string& path, FileMode mode, FileAccess access) : path_(path), access_(access) {
    if (path.empty()) throw Platform::ArgumentException("Empty path name is not legal.");
    int flags = O_CLOEXEC;
    flags |= access == FileAccess::Read ? O_RDONLY : access == FileAccess::Write ? O_WRONLY : O_RDWR;
    switch (mode) {
        case FileMode::CreateNew: flags |= O_CREAT | O_EXCL; break;
        case FileMode::Create: flags |= O_CREAT | O_TRUNC; break;
        case FileMode::Open: break;
        case FileMode::OpenOrCreate: flags |= O_CREAT; break;
        case FileMode::Truncate: flags |= O_TRUNC; break;
        case FileMode::Append: flags |= O_CREAT | O_APPEND; break;
    }
    fd_ = ::open(path.c_str(), flags, 0644);
    if (fd_ < 0) ThrowIo("Could not open file", path, errno);
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        throw Platform::IOException("'" + path + "' is a directory");
    }
}

FileStream::~FileStream() { Close(); }

void FileStream::CheckOpen() const {
    if (fd_ < 0) throw Platform::InvalidOperationException("Cannot access a closed file: " + path_);
}

size_t FileStream::Read(std::uint8_t* buffer, size_t count) {
    CheckOpen();
    while (true) {
        ssize_t n = ::read(fd_, buffer, count);
        if (n >= 0) return static_cast<size_t>(n);
        if (errno != EINTR) ThrowIo("Could not read file", path_, errno);
    }
}

void FileStream::Write(const std::uint8_t* buffer, size_t count) {
    CheckOpen();
    while (count > 0) {
        ssize_t n = ::write(fd_, buffer, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowIo("Could not write file", path_, errno);
        }
        buffer += n;
        count -= static_cast<size_t>(n);
    }
}

std::int64_t FileStream::Length() const {
    CheckOpen();
    struct stat st {};
    if (::fstat(fd_, &st) != 0) ThrowIo("Could not stat file", path_, errno);
    return st.st_size;
}

std::int64_t FileStream::Position() const {
    CheckOpen();
    off_t p = ::lseek(fd_, 0, SEEK_CUR);
    if (p < 0) ThrowIo("Could not seek file", path_, errno);
    return p;
}

void FileStream::Seek(std::int64_t position) {
    CheckOpen();
    if (::lseek(fd_, position, SEEK_SET) < 0) ThrowIo("Could not seek file", path_, errno);
}

void FileStream::Flush() { CheckOpen(); }

void FileStream::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

void MemoryStream::CheckOpen() const {
    if (closed_) throw Platform::InvalidOperationException("Cannot access a closed Stream.");
}

size_t MemoryStream::Read(std::uint8_t* buffer, size_t count) {
    CheckOpen();
    if (position_ >= bytes_.size()) return 0;
    size_t n = std::min(count, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
}

void MemoryStream::Write(const std::uint8_t* buffer, size_t count) {
    CheckOpen();
    if (position_ + count > bytes_.size()) bytes_.resize(position_ + count);
    if (count) std::memcpy(bytes_.data() + position_, buffer, count);
    position_ += count;
}

std::int64_t MemoryStream::Length() const {
    CheckOpen();
    return static_cast<std::int64_t>(bytes_.size());
}

std::int64_t MemoryStream::Position() const {
    CheckOpen();
    return static_cast<std::int64_t>(position_);
}

void MemoryStream::Seek(std::int64_t position) {
    CheckOpen();
    if (position < 0) throw Platform::IOException("An attempt was made to move the position before the beginning.");
    position_ = static_cast<size_t>(position);
}

}  // namespace VantorEngine
