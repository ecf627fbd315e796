#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Plain file access for the catalogue readers, with a last-error code in the manner the readers
// expect: every step that fails sets the code (an errno value), and nothing clears it but
// SetLastError(0).
namespace platform {

// Returned by SetFilePointer when the seek fails.
constexpr std::uint32_t kInvalidSetFilePointer = 0xFFFFFFFFu;

using FileHandle = int;
constexpr FileHandle kInvalidHandle = -1;

void SetLastError(int code);
int GetLastError();

// Opens an existing file for reading. Never waits: a path that is not a regular file fails with
// EISDIR (a directory) or ESPIPE (a FIFO, socket or device). No lock is taken and none is asked
// for: a lock that anyone who can read the file may hold would let any user stop every reader,
// and the catalogue builder never writes in place but renames a whole new file over the old one.
// A file changed behind a reader is caught by comparing stamps (GetFileStatus).
FileHandle CreateFileRead(const std::string& path);

// Low 32 bits of the file's size in bytes.
std::uint32_t GetFileSize(FileHandle file);

// Moves to byte `offset` from the start; returns the new position or kInvalidSetFilePointer.
std::uint32_t SetFilePointer(FileHandle file, std::uint32_t offset);

// Reads up to `size` bytes; at the end of the file fewer (or none) arrive and the buffer keeps
// what it held. Returns the number of bytes read.
std::size_t ReadFile(FileHandle file, void* buffer, std::size_t size);

void CloseHandle(FileHandle file);

// Size, modification time, change time and identity of a file, as the system reports them;
// `known` is false when the file could not be examined. Neither call touches the last-error code.
// The change time (of the data or of the file's attributes) is set by the system alone: a
// program can put the modification time back after a rewrite, but not the change time.
struct FileStatus {
    bool known = false;
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(const FileStatus& other) const;
    bool operator!=(const FileStatus& other) const { return !(*this == other); }
};
FileStatus GetFileStatus(FileHandle file);
FileStatus GetFileStatus(const std::string& path);

// The system's message text for an error code, in the user's language.
std::string SystemErrorText(int code);

// Test hook: called before every ReadFile; it may throw to simulate a failure that is not an
// operating-system error (an empty function removes the hook).
void SetReadFaultHook(std::function<void()> hook);

}  // namespace platform
