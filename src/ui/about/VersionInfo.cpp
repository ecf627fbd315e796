/*
 * Holds this program's version block as a static table, built on first use, and answers the query
 * paths a version-resource reader would pass to it. StringTableKey and StringFieldPath build paths
 * from the same two prefixes that QueryTranslations and QueryString take apart. VersionInfoOf
 * answers through the test hook when one is set. Otherwise it compares the canonical path of the
 * named file with that of the running executable, and returns a copy of ProgramVersionInfo only
 * when they match.
 */
#include "ui/about/VersionInfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace version_info {
namespace {

constexpr std::string_view kTranslationPath = "\\VarFileInfo\\Translation";
constexpr std::string_view kStringFileInfo = "\\StringFileInfo\\";

constexpr std::uint32_t kPolish = 0x0415;
constexpr std::uint32_t kWindows1250 = 0x04E2;

// A function-local static exists on first call, whatever order other files' statics start in. An
// empty function means no hook is set.
std::function<std::optional<VersionBlock>(const QString&)>& Hook() {
    static std::function<std::optional<VersionBlock>(const QString&)> hook;
    return hook;
}

}  // namespace

const std::vector<std::uint32_t>* VersionBlock::QueryTranslations(std::string_view path) const {
    return path == kTranslationPath ? &translations : nullptr;
}

const std::u16string* VersionBlock::QueryString(std::string_view path) const {
    // A path shorter than the prefix gives a shorter substring that cannot compare equal, so no
    // length check is needed before remove_prefix.
    if (path.substr(0, kStringFileInfo.size()) != kStringFileInfo) return nullptr;
    path.remove_prefix(kStringFileInfo.size());
    // Only the first backslash after the prefix splits key from field. A path that names a table
    // but no field therefore gives nothing.
    const std::size_t separator = path.find('\\');
    if (separator == std::string_view::npos) return nullptr;
    const std::string_view key = path.substr(0, separator);
    const std::string_view field = path.substr(separator + 1);
    // Tables and fields are searched in order. The first field with the name, in any table with
    // the matching key, wins.
    for (const StringTable& table : stringTables) {
        if (table.key != key) continue;
        for (const auto& [name, value] : table.fields) {
            if (name == field) return &value;
        }
    }
    return nullptr;
}

std::string StringTableKey(std::uint32_t translation) {
    // The two 16-bit halves change places: 0x04E20415 becomes 0x041504E2, which %08lx writes as
    // "041504e2". Eight digits and the terminator fill the buffer exactly.
    const std::uint32_t exchanged = (translation << 16) | (translation >> 16);
    char key[9];
    std::snprintf(key, sizeof key, "%08lx", static_cast<unsigned long>(exchanged));
    return key;
}

std::string StringFieldPath(std::uint32_t translation, std::string_view field) {
    std::string path(kStringFileInfo);
    path += StringTableKey(translation);
    path += '\\';
    path += field;
    return path;
}

const VersionBlock& ProgramVersionInfo() {
    // Language in the low half and code page in the high half, so StringTableKey turns this one
    // value into the key of the single string table.
    const std::uint32_t translation = kPolish | (kWindows1250 << 16);
    static const VersionBlock block{
        {translation},
        {{StringTableKey(translation),
          {
              {"FileVersion", u"" TARNEVIK_FILE_VERSION},
              {"ProductVersion", u"1.0.0.0"},
              {"ProductName", u"Tarnevik"},
              {"InternalName", u"tarnevik"},
              // The name the program is installed under.
              {"OriginalFilename", u"tarnevik"},
              {"FileDescription", u"Tarnevik - widma emisyjne pierwiastków chemicznych"},
              {"CompanyName", u"Zespół Tarnevik"},
              {"LegalCopyright", u"© Zespół Tarnevik. Wszelkie prawa zastrzeżone."},
              {"LegalTrademarks", u""},
              {"Comments", u""},
          }}},
    };
    return block;
}

QString ProgramFilePath() {
    // Without a QCoreApplication the path comes from resolving the /proc/self/exe link, which
    // exists on Linux.
    if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

std::optional<VersionBlock> VersionInfoOf(const QString& fileName) {
    if (Hook()) return Hook()(fileName);
    const QString file = QFileInfo(fileName).canonicalFilePath();
    // Canonical paths resolve links and relative names. A missing file gives an empty path, and
    // that is refused before it is compared.
    if (file.isEmpty() || file != QFileInfo(ProgramFilePath()).canonicalFilePath()) {
        return std::nullopt;
    }
    return ProgramVersionInfo();
}

void SetVersionInfoHook(std::function<std::optional<VersionBlock>(const QString&)> hook) {
    Hook() = std::move(hook);
}

}  // namespace version_info
