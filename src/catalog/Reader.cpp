#include "catalog/Reader.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace catalog {

namespace {

struct CatalogueLocation {
    std::vector<std::string> places{kCatalogFileName};
    std::string path = kCatalogFileName;
    bool found = false;
};

CatalogueLocation& Location() {
    static CatalogueLocation location;
    return location;
}

}  // namespace

void LocateCatalogue(std::vector<std::string> places) {
    CatalogueLocation& location = Location();
    location.places = std::move(places);
    location.path = location.places.empty() ? kCatalogFileName : location.places.front();
    location.found = false;
    // One rule for every kind of entry: whatever bears the name is the catalogue, and one that is
    // not a readable regular file (a folder, a FIFO, a file without read permission) is reported
    // when it is opened, by its own path, rather than passed over for the next place.
    for (const std::string& place : location.places) {
        std::error_code error;
        const auto status = std::filesystem::symlink_status(place, error);
        if (!error && std::filesystem::exists(status)) {
            location.path = place;
            location.found = true;
            break;
        }
    }
}

bool CatalogueFound() { return Location().found; }

const std::string& CataloguePath() { return Location().path; }

const std::vector<std::string>& CataloguePlaces() { return Location().places; }

RecordRange ElementRecordRange(const state::ElementIndexArray& index, int z) {
    if (z < 1 || z > 99) return {};
    return {z == 1 ? 0 : index[z], index[z + 1]};
}

bool CatalogueChanged(const FileStamp& scanned, const FileStamp& now) {
    return scanned.known && scanned != now;
}

ReadStatus CatalogReader::Open() {
    Close();
    platform::SetLastError(0);
    file_ = platform::CreateFileRead(path_);
    return platform::GetLastError() != 0 ? ReadStatus::OsError : ReadStatus::Ok;
}

ReadStatus CatalogReader::SeekToRecord(std::int32_t record) {
    // A record whose offset a 32-bit file position cannot hold is an invalid argument, as the
    // system would call it, rather than a position that wrapped around.
    const std::int64_t offset = std::int64_t{record} * std::int64_t{TCatalogRecord::kSize};
    if (offset < 0 || offset >= std::int64_t{platform::kInvalidSetFilePointer}) {
        platform::SetLastError(EINVAL);
        return ReadStatus::OsError;
    }
    if (platform::SetFilePointer(file_, static_cast<std::uint32_t>(offset)) ==
        platform::kInvalidSetFilePointer) {
        return ReadStatus::OsError;
    }
    return ReadStatus::Ok;
}

ReadStatus CatalogReader::Read(TCatalogRecord& record, std::size_t* bytesRead) {
    const std::size_t got = platform::ReadFile(file_, record.bytes.data(), TCatalogRecord::kSize);
    if (bytesRead) *bytesRead = got;
    return platform::GetLastError() != 0 ? ReadStatus::OsError : ReadStatus::Ok;
}

std::uint32_t CatalogReader::FileSize() const { return platform::GetFileSize(file_); }

FileStamp CatalogReader::OpenFileStamp() const { return platform::GetFileStatus(file_); }

FileStamp CatalogReader::PathStamp() const { return platform::GetFileStatus(path_); }

void CatalogReader::Close() {
    if (file_ != platform::kInvalidHandle) {
        platform::CloseHandle(file_);
        file_ = platform::kInvalidHandle;
    }
}

}  // namespace catalog
