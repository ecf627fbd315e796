#include "catalog/CatalogWriter.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "catalog/CsvImport.h"
#include "state/Elements.h"

namespace catalog_builder {

std::size_t CatalogueSummary::Lines() const {
    std::size_t lines = 0;
    for (const std::size_t count : linesPerStage) lines += count;
    return lines;
}

std::string CatalogueSummary::Text() const {
    std::string text =
        std::to_string(records) + " records, " + std::to_string(Lines()) + " lines (";
    for (int stage = 1; stage <= 5; ++stage) {
        if (stage > 1) text += ", ";
        text += std::string(RomanStage(stage)) + ' ' +
                std::to_string(linesPerStage[static_cast<std::size_t>(stage)]);
    }
    text += "), elements without lines: ";
    if (elementsWithoutLines.empty()) return text + "none";
    text += std::to_string(elementsWithoutLines.size()) + " (";
    for (std::size_t i = 0; i < elementsWithoutLines.size(); ++i) {
        if (i > 0) text += ' ';
        text += ElementSymbol(elementsWithoutLines[i]);
    }
    return text + ')';
}

std::string BuildCatalogue(std::vector<CatalogLine> lines, CatalogueSummary* summary,
                           Placeholders placeholders) {
    std::stable_sort(lines.begin(), lines.end(), [](const CatalogLine& a, const CatalogLine& b) {
        if (a.atomicNumber != b.atomicNumber) return a.atomicNumber < b.atomicNumber;
        return a.wavelengthValue < b.wavelengthValue;
    });

    CatalogueSummary counts;
    std::string bytes;
    bytes.reserve((lines.size() + state::kElementCount) * catalog::TCatalogRecord::kSize);
    const auto append = [&bytes](const catalog::TCatalogRecord& record) {
        bytes.append(record.bytes.data(), record.bytes.size());
    };
    auto next = lines.cbegin();
    for (int z = 1; z <= state::kElementCount; ++z) {
        if (next == lines.cend() || next->atomicNumber != z) {
            counts.elementsWithoutLines.push_back(z);
            if (placeholders == Placeholders::Write) append(PlaceholderRecord(z));
            continue;
        }
        for (; next != lines.cend() && next->atomicNumber == z; ++next) {
            append(FormatRecord(*next));
            ++counts.linesPerStage[static_cast<std::size_t>(next->stage)];
        }
    }
    counts.records = bytes.size() / catalog::TCatalogRecord::kSize;
    if (summary) *summary = std::move(counts);
    return bytes;
}

std::string TemporaryFileName(const std::string& name) { return name + ".tarnevik-new"; }

namespace {

std::string Problem(const char* what, const std::string& path, int error) {
    return std::string(what) + ' ' + ShownPath(path) + ": " + std::strerror(error);
}

// The folder part of a path, with its final '/', or "" for a name in the current folder.
std::string FolderPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Follows symbolic links from `path` to the path they finally name, which need not exist.
int ResolveLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(st.st_mode)) return 0;
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0) + 256, '\0');
        const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n < 0) return errno;
        link.resize(static_cast<std::size_t>(n));
        target = !link.empty() && link[0] == '/' ? link : FolderPart(target) + link;
    }
    return ELOOP;
}

bool WriteAll(int fd, std::string_view bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Gives the unnamed file `fd` a name in the folder `dir`.
bool LinkUnnamed(int fd, int dir, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), dir, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    // Without /proc the file can still be linked by its descriptor where that is allowed.
    const int error = errno;
    if (::linkat(fd, "", dir, name.c_str(), AT_EMPTY_PATH) == 0) return true;
    errno = error;
    return false;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    void Reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closes now, reporting the result.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_ = -1;
};

}  // namespace

std::string WriteFileReplacing(const std::string& path, std::string_view bytes,
                               const ReplaceOptions& options) {
    std::string target;
    if (const int error = ResolveLinks(path, target)) return Problem("cannot write", path, error);
    const std::string folderPart = FolderPart(target);
    const std::string name = target.substr(folderPart.size());
    const std::string temporary = TemporaryFileName(name);

    const FileDescriptor dir(
        ::open(folderPart.empty() ? "." : folderPart.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return Problem("cannot write", path, errno);
    // Held until the descriptor closes. Where the file system has no locks the builder goes on
    // without one.
    while (::flock(dir.get(), LOCK_EX) != 0 && errno == EINTR) {
    }
    // Under the lock a file of the fixed name can only be what a killed run left.
    ::unlinkat(dir.get(), temporary.c_str(), 0);

    // The permission bits of the file being replaced; a new file gets those of any new file.
    struct stat old {};
    const bool exists = ::fstatat(dir.get(), name.c_str(), &old, 0) == 0;
    // Only a regular file is replaced: a device, a FIFO or a socket stays what it is.
    if (exists && !S_ISREG(old.st_mode) && !S_ISDIR(old.st_mode)) {
        return "cannot write " + ShownPath(path) + ": not a regular file";
    }
    const bool replacing = exists && S_ISREG(old.st_mode);

    bool named = false;
    FileDescriptor file(options.unnamedTemporary
                            ? ::openat(dir.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666)
                            : -1);
    if (file.get() < 0) {
        // No unnamed files here (or not asked for): the fixed name from the start.
        file.Reset(
            ::openat(dir.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        named = true;
    }
    if (file.get() < 0) return Problem("cannot write", path, errno);

    std::string problem;
    const auto fail = [&problem, &path](const char* what) {
        if (problem.empty()) problem = Problem(what, path, errno);
    };
    if (replacing && ::fchmod(file.get(), old.st_mode & 07777) != 0) fail("cannot write");
    if (problem.empty() && !WriteAll(file.get(), bytes)) fail("cannot write");
    if (problem.empty() && ::fsync(file.get()) != 0) fail("cannot write");
    if (problem.empty() && options.atStep) options.atStep(ReplaceStep::Written);
    // A new catalogue, where there is no file to replace, gets its own name at once: no moment
    // in which a kill could leave the temporary name behind.
    bool placed = false;
    if (problem.empty() && !named && !exists) {
        placed = LinkUnnamed(file.get(), dir.get(), name);
        if (!placed && errno != EEXIST) fail("cannot write");
    }
    if (problem.empty() && !named && !placed) {
        if (LinkUnnamed(file.get(), dir.get(), temporary)) {
            named = true;
        } else {
            fail("cannot write");
        }
    }
    if (problem.empty() && options.atStep) options.atStep(ReplaceStep::Linked);
    if (!file.Close()) fail("cannot write");
    if (problem.empty() && !placed &&
        ::renameat(dir.get(), temporary.c_str(), dir.get(), name.c_str()) != 0) {
        fail("cannot replace");
    }
    if (!problem.empty()) {
        if (named) ::unlinkat(dir.get(), temporary.c_str(), 0);
        return problem;
    }
    // The rename itself is on the disk only once the folder is.
    if (::fsync(dir.get()) != 0 && errno != EINVAL) fail("cannot write");
    return problem;
}

}  // namespace catalog_builder
