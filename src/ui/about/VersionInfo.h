#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The version information a program file carries, and the reading of it: translation entries
// and string tables reached by query paths, as "\VarFileInfo\Translation" and
// "\StringFileInfo\041504e2\FileVersion".
namespace version_info {

// The fields of one string table, in the order they were written.
struct StringTable {
    // Language and code page as eight lower-case hexadecimal digits, language first: "041504e2".
    std::string key;
    std::vector<std::pair<std::string, std::u16string>> fields;
};

struct VersionBlock {
    // Each entry holds the language in its low 16 bits and the code page in its high 16 bits.
    std::vector<std::uint32_t> translations;
    std::vector<StringTable> stringTables;

    // The translation entries for "\VarFileInfo\Translation"; nothing for any other path.
    const std::vector<std::uint32_t>* QueryTranslations(std::string_view path) const;
    // The value for "\StringFileInfo\<key>\<field>", or nothing when the table or the field is
    // missing. Names are matched exactly.
    const std::u16string* QueryString(std::string_view path) const;
};

// The string-table key of a translation entry: the two halves exchanged (language high, code
// page low) and written as eight lower-case hexadecimal digits. 0x04E20415 gives "041504e2".
std::string StringTableKey(std::uint32_t translation);

// The query path of one field of a string table: "\StringFileInfo\<key>\<field>".
std::string StringFieldPath(std::uint32_t translation, std::string_view field);

// The version information this program carries: one translation entry (Polish, code page
// Windows-1250) and its string table. The texts are held in UTF-16, so the code page only names
// the table.
const VersionBlock& ProgramVersionInfo();

// The path of the running program's own executable file.
QString ProgramFilePath();

// The version information of the named file, or nothing when it has none. Only the program's own
// executable carries ours; any other file has none.
std::optional<VersionBlock> VersionInfoOf(const QString& fileName);

// Test hook: answers VersionInfoOf instead of the files (an empty function restores them).
void SetVersionInfoHook(std::function<std::optional<VersionBlock>(const QString&)> hook);

}  // namespace version_info
