#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "catalog/Index.h"
#include "catalog/Reader.h"

// What the fuzz targets share: a failed check that libFuzzer keeps as a crash, and a scratch
// catalogue file for the readers, which only read files.
namespace fuzz_support {

// Says what went wrong and aborts, so that libFuzzer saves the input as a reproducer.
[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "\nFAILED CHECK: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

// A check with a fixed message; one that needs numbers in it calls Fail itself, so that no text
// is made while all is well.
inline void Check(bool condition, const char* what) {
    if (!condition) Fail(what);
}

// A refusal of a measured spectrum: a short message, never empty, without control bytes.
inline void CheckMessage(const std::string& message) {
    Check(!message.empty(), "a refusal without a message");
    Check(message.size() < 400, "a message longer than 400 bytes");
    for (const char c : message)
        Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "a control byte in a message");
}

// catalog.dat in a folder of this process's own (on /dev/shm when there is one, so that the
// writes stay in memory), removed when the process ends normally.
class ScratchCatalogue {
public:
    ScratchCatalogue() {
        const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::getenv("TMPDIR");
        folder_ = std::string(base ? base : "/tmp") + "/tarnevik-fuzz-XXXXXX";
        if (!::mkdtemp(folder_.data())) Fail("cannot make a scratch folder in " + folder_);
        path_ = folder_ + "/catalog.dat";
    }
    ~ScratchCatalogue() {
        ::unlink(path_.c_str());
        ::rmdir(folder_.c_str());
    }
    ScratchCatalogue(const ScratchCatalogue&) = delete;
    ScratchCatalogue& operator=(const ScratchCatalogue&) = delete;

    const std::string& Path() const { return path_; }

    void Write(const void* data, std::size_t size) const {
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) Fail("cannot write " + path_);
        const auto* bytes = static_cast<const char*>(data);
        for (std::size_t done = 0; done < size;) {
            const ssize_t n = ::write(fd, bytes + done, size - done);
            if (n <= 0) Fail("cannot write " + path_);
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
    }

private:
    std::string folder_;
    std::string path_;
};

inline const ScratchCatalogue& Scratch() {
    static const ScratchCatalogue scratch;
    return scratch;
}

// The scan of `size` bytes as catalog.dat, as the program makes it at start-up.
struct Scan {
    catalog::ReadStatus status = catalog::ReadStatus::OsError;
    state::ElementIndexArray index{};
    std::uint32_t fileSize = 0;
    int progressSteps = 0;
    catalog::FileStamp stamp;
};

inline Scan ScanBytes(const void* data, std::size_t size) {
    Scratch().Write(data, size);
    Scan scan;
    catalog::CatalogReader reader(Scratch().Path());
    scan.status = catalog::ScanCatalogue(
        reader, scan.index, scan.fileSize, [&scan] { ++scan.progressSteps; }, &scan.stamp);
    return scan;
}

// The records of element z as the element readers read them: through the index, from the file.
template <typename Take>
void ReadElement(const state::ElementIndexArray& index, int z, Take take) {
    const catalog::RecordRange range = catalog::ElementRecordRange(index, z);
    if (range.Count() == 0) return;
    catalog::CatalogReader reader(Scratch().Path());
    Check(reader.Open() == catalog::ReadStatus::Ok, "the catalogue cannot be opened again");
    if (!(reader.SeekToRecord(range.first) == catalog::ReadStatus::Ok))
        fuzz_support::Fail("cannot seek to record " + std::to_string(range.first));
    catalog::TCatalogRecord record;
    for (std::int32_t r = range.first; r < range.end; ++r) {
        std::size_t got = 0;
        Check(reader.Read(record, &got) == catalog::ReadStatus::Ok, "a read failed");
        if (!(got == catalog::TCatalogRecord::kSize))
            fuzz_support::Fail("record " + std::to_string(r) + " of element " + std::to_string(z) +
                               " lies beyond the file's whole records");
        take(r, record);
    }
}

}  // namespace fuzz_support
