/*
 * Reads string fields of the program's version information and splits its file version.
 * GetFileVersionField looks a field up in the string table of the first translation entry and
 * copies it with a terminating zero. Each TExeVersion getter reads afresh through ReadField, which
 * trims the text. The version-part getters cut GetFileVersion's text with the exever helpers.
 */
#include "ui/about/ExeVersion.h"

#include <algorithm>
#include <array>

#include "ui/about/VersionInfo.h"

int GetFileVersionField(const QString& fileName, const char* field, char16_t* buffer, int length) {
    const std::optional<version_info::VersionBlock> block = version_info::VersionInfoOf(fileName);
    if (!block) return 0;
    const std::vector<std::uint32_t>* translations =
        block->QueryTranslations("\\VarFileInfo\\Translation");
    if (!translations || translations->empty()) return 0;
    const std::u16string* value =
        block->QueryString(version_info::StringFieldPath(translations->front(), field));
    if (!value) return 0;

    // The value may hold a zero of its own; its text ends there.
    const std::size_t n = std::char_traits<char16_t>::length(value->c_str());
    if (buffer && length > 0) {
        // One more than the text, so the zero comes along when it fits; the last place is zeroed
        // anyway. With n = 5 and length 4, three characters are copied and buffer[3] is the zero.
        // With length 10, five characters and their zero are copied.
        const std::size_t count = std::min(n + 1, static_cast<std::size_t>(length) - 1);
        std::copy_n(value->c_str(), count, buffer);
        buffer[length - 1] = u'\0';
    }
    // The full length, even when the copy was cut short. An empty field also gives 0, like a
    // missing one.
    return static_cast<int>(n);
}

namespace exever {

QString TrimField(QStringView text) {
    // Spaces and every control character count as blank.
    const auto blank = [](QChar c) { return c.unicode() <= 0x20; };
    while (!text.isEmpty() && blank(text.front())) text = text.mid(1);
    while (!text.isEmpty() && blank(text.back())) text.chop(1);
    return text.toString();
}

QString MajorPart(const QString& version) {
    const qsizetype dot = version.indexOf(u'.');
    // "5.2.1" gives "5"; "5" gives empty.
    return dot < 0 ? QString() : version.left(dot);
}

QString SplitPart(const QString& version, int index) {
    // "1..2.3" splits to "1", "2" and "3", so index 2 gives "2"; the 27-character cut comes before
    // the split.
    const QStringList parts = version.left(MaxSplitLength).split(u'.', Qt::SkipEmptyParts);
    return index >= 1 && index <= parts.size() ? parts[index - 1] : QString();
}

}  // namespace exever

TExeVersion::TExeVersion(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("ExeVersion1"));
}

QString TExeVersion::ReadField(const char* field) {
    // Zero-filled, 260 places: at most 259 characters plus the zero.
    std::array<char16_t, exever::MaxFieldLength + 1> buffer{};
    if (GetFileVersionField(version_info::ProgramFilePath(), field, buffer.data(),
                            static_cast<int>(buffer.size())) == 0) {
        return QString();
    }
    // The view runs up to the terminating zero that GetFileVersionField always leaves.
    return exever::TrimField(QStringView(buffer.data()));
}

QString TExeVersion::GetCompanyName() const { return ReadField("CompanyName"); }
QString TExeVersion::GetFileDescription() const { return ReadField("FileDescription"); }
QString TExeVersion::GetFileVersion() const { return ReadField("FileVersion"); }
QString TExeVersion::GetInternalName() const { return ReadField("InternalName"); }
QString TExeVersion::GetLegalCopyright() const { return ReadField("LegalCopyright"); }
QString TExeVersion::GetLegalTrademarks() const { return ReadField("LegalTrademarks"); }
QString TExeVersion::GetOriginalFilename() const { return ReadField("OriginalFilename"); }
QString TExeVersion::GetProductName() const { return ReadField("ProductName"); }
QString TExeVersion::GetProductVersion() const { return ReadField("ProductVersion"); }
QString TExeVersion::GetComments() const { return ReadField("Comments"); }

QString TExeVersion::GetMajorVersion() const { return exever::MajorPart(GetFileVersion()); }
QString TExeVersion::GetMinorVersion() const { return exever::SplitPart(GetFileVersion(), 2); }
QString TExeVersion::GetRelease() const { return exever::SplitPart(GetFileVersion(), 3); }
QString TExeVersion::GetBuild() const { return exever::SplitPart(GetFileVersion(), 4); }
