/*
 * Wraps POSIX open, fstat, lseek, read and close behind handle-based calls that report failure
 * through one shared last-error value holding errno codes. A reader opens with CreateFileRead,
 * positions with SetFilePointer, reads with ReadFile and checks GetLastError after a failing
 * return; CloseHandle ends the sequence. GetFileStatus never writes the error value, so stamps of
 * a path and of an open handle can be compared freely.
 */
#include "platform/FileAccess.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

int g_lastError = 0;
std::function<void()> g_readFaultHook;

}  // namespace

void SetLastError(int code) { g_lastError = code; }

int GetLastError() { return g_lastError; }

FileHandle CreateFileRead(const std::string& path) {
    // Without blocking: a FIFO would otherwise wait here for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        g_lastError = errno;
        return kInvalidHandle;
    }
    // Only a regular file holds records at fixed positions; a directory says so, anything else
    // (a FIFO, a socket, a device) is a stream that cannot be positioned.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        g_lastError = errno;
        ::close(fd);
        return kInvalidHandle;
    }
    if (!S_ISREG(st.st_mode)) {
        g_lastError = S_ISDIR(st.st_mode) ? EISDIR : ESPIPE;
        ::close(fd);
        return kInvalidHandle;
    }
    // The open was non-blocking only to get past a FIFO; clearing O_NONBLOCK gives the regular
    // file ordinary blocking reads.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        g_lastError = errno;
        ::close(fd);
        return kInvalidHandle;
    }
    return fd;
}

std::uint32_t GetFileSize(FileHandle file) {
    struct stat st {};
    if (::fstat(file, &st) != 0) {
        g_lastError = errno;
        return 0xFFFFFFFFu;
    }
    // Sizes of 4 GiB or more wrap: 5 GiB plus 10 bytes (0x14000000A) returns 0x4000000A.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(st.st_size) & 0xFFFFFFFFu);
}

std::uint32_t SetFilePointer(FileHandle file, std::uint32_t offset) {
    const off_t pos = ::lseek(file, static_cast<off_t>(offset), SEEK_SET);
    if (pos < 0) {
        g_lastError = errno;
        return kInvalidSetFilePointer;
    }
    return static_cast<std::uint32_t>(pos);
}

std::size_t ReadFile(FileHandle file, void* buffer, std::size_t size) {
    // The hook runs before any byte is read, so a throwing hook leaves the file position
    // unchanged.
    if (g_readFaultHook) g_readFaultHook();
    auto* out = static_cast<char*>(buffer);
    std::size_t got = 0;
    // Loops because read may return fewer bytes than asked: EINTR is retried, any other error
    // stops with the bytes gathered so far, and 0 means end of file.
    while (got < size) {
        const ssize_t n = ::read(file, out + got, size - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            g_lastError = errno;
            break;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

void CloseHandle(FileHandle file) {
    // Closing kInvalidHandle does nothing, so a failed open can be closed without a check.
    if (file != kInvalidHandle && ::close(file) != 0) g_lastError = errno;
}

namespace {

FileStatus StatusOf(const struct stat& st) {
    FileStatus status;
    status.known = true;
    status.size = static_cast<std::uint64_t>(st.st_size);
    status.modifiedSeconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    status.modifiedNanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    status.changedSeconds = static_cast<std::int64_t>(st.st_ctim.tv_sec);
    status.changedNanoseconds = static_cast<std::int64_t>(st.st_ctim.tv_nsec);
    status.device = static_cast<std::uint64_t>(st.st_dev);
    status.inode = static_cast<std::uint64_t>(st.st_ino);
    return status;
}

}  // namespace

bool FileStatus::operator==(const FileStatus& other) const {
    // Every field must match, `known` included, so two failed lookups compare equal.
    return known == other.known && size == other.size && modifiedSeconds == other.modifiedSeconds &&
           modifiedNanoseconds == other.modifiedNanoseconds &&
           changedSeconds == other.changedSeconds &&
           changedNanoseconds == other.changedNanoseconds && device == other.device &&
           inode == other.inode;
}

FileStatus GetFileStatus(FileHandle file) {
    struct stat st {};
    return ::fstat(file, &st) == 0 ? StatusOf(st) : FileStatus{};
}

FileStatus GetFileStatus(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? StatusOf(st) : FileStatus{};
}

std::string SystemErrorText(int code) {
    std::string text;
    // The user's own locale, whatever the program's current one is.
    if (locale_t user = ::newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr))) {
        // An empty locale name builds the locale from the environment's settings; if that fails,
        // plain strerror is used instead.
        text = ::strerror_l(code, user);
        ::freelocale(user);
    } else {
        text = std::strerror(code);
    }
    return text;
}

void SetReadFaultHook(std::function<void()> hook) { g_readFaultHook = std::move(hook); }

}  // namespace platform
