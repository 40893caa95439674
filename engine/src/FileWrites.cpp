/*
 * Sends file writes through one replaceable function, so a test can stand in for the disk.
 * WriteAll loops over Write, which calls the installed replacement or, when none is set, the
 * system call. The replacement is shared by the whole process and guarded by one mutex.
 */
#include "engine/FileWrites.h"

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <memory>
#include <mutex>
#include <system_error>

namespace VantorEngine::FileWrites {

namespace {

std::mutex callLock;
WriteCall& Call() {
    static WriteCall* call = new WriteCall();
    return *call;
}

}  // namespace

ssize_t Write(int fd, const void* data, size_t size) {
    WriteCall call;
    {
        // The replacement is copied under the lock and called after its release, so a slow one
        // does not hold up other writers.
        std::lock_guard<std::mutex> guard(callLock);
        call = Call();
    }
    return call ? call(fd, data, size) : ::write(fd, data, size);
}

int WriteAll(int fd, const void* data, size_t size, size_t& written) {
    written = 0;
    const auto* bytes = static_cast<const char*>(data);
    while (written < size) {
        const ssize_t n = Write(fd, bytes + written, size - written);
        if (n < 0) {
            // EINTR means a signal came before any byte was taken, so the same range is tried
            // again.
            if (errno == EINTR) continue;
            return errno;
        }
        // A write that takes nothing would loop for ever; a full disk is what it means.
        if (n == 0) return ENOSPC;
        written += static_cast<size_t>(n);
    }
    return 0;
}

void SetForTests(WriteCall call) {
    std::lock_guard<std::mutex> guard(callLock);
    Call() = std::move(call);
}

WriteCall DiskWithRoom(size_t bytes) {
    auto room = std::make_shared<std::atomic<size_t>>(bytes);
    return [room](int fd, const void* data, size_t size) -> ssize_t {
        size_t left = room->load();
        size_t take = 0;
        do {
            // With 10 bytes of room, a write of 8 takes 8 and the next write of 8 takes 2. A
            // failed exchange reloads left, so take must be worked out again inside the loop.
            take = size < left ? size : left;
        } while (!room->compare_exchange_weak(left, left - take));
        if (take == 0 && size > 0) {
            errno = ENOSPC;
            return -1;
        }
        return ::write(fd, data, take);
    };
}

std::string Reason(int error) {
    std::string text = std::error_code(error, std::generic_category()).message();
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace VantorEngine::FileWrites
