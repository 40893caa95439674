#pragma once
// The one write call of the log writer and of the whole-file replace. Tests put a full disk in
// its place: a real one needs mount rights that a test machine may not give.
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>

namespace VantorEngine::FileWrites {

// As ::write: the bytes written, or -1 with errno set.
using WriteCall = std::function<ssize_t(int fd, const void* data, size_t size)>;

ssize_t Write(int fd, const void* data, size_t size);

// Writes all of `size` bytes (a short write is continued); 0 when done, else the errno of the
// failure, with `written` holding what reached the file.
int WriteAll(int fd, const void* data, size_t size, size_t& written);

// An empty call puts ::write back.
void SetForTests(WriteCall call);

// A disk that takes `bytes` more bytes in all, then answers "no space left on device"; a write
// that crosses the limit is cut short at it.
WriteCall DiskWithRoom(size_t bytes);

// The text of an errno as a sentence part: "no space left on device".
std::string Reason(int error);

}  // namespace VantorEngine::FileWrites
