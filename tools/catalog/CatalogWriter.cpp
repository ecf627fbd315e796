#include "catalog/CatalogWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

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

std::string WriteFileReplacing(const std::string& path, std::string_view bytes) {
    static std::atomic<unsigned> serial{0};
    const std::string temporary =
        path + ".new-" + std::to_string(::getpid()) + '-' + std::to_string(serial++);
    // Created like any new file (the umask decides its permissions), and never an existing one.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return "cannot write " + path + ": " + std::strerror(errno);

    std::string problem;
    for (std::size_t done = 0; done < bytes.size() && problem.empty();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = "cannot write " + path + ": " + std::strerror(errno);
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    if (::close(fd) != 0 && problem.empty()) {
        problem = "cannot write " + path + ": " + std::strerror(errno);
    }
    if (problem.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) {
        problem = "cannot replace " + path + ": " + std::strerror(errno);
    }
    if (!problem.empty()) ::unlink(temporary.c_str());
    return problem;
}

}  // namespace catalog_builder
