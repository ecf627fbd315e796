#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/RecordFormat.h"

// The import format of line lists: comma-separated text, one emission line a row, under the
// header
//   element,stage,wavelength_A,medium,intensity,codes,source
// element: chemical symbol (H .. Es, case as usual); stage: 1..5 (1 neutral); wavelength_A:
// angstroms, plain decimal; medium: air or vacuum; intensity: non-negative decimal, an exponent
// allowed; codes: letters from "bcdhlprsw" and 'P', at most two besides 'P'; source: "handbook"
// (written "NIST handbook"), "asd" ("NIST ASD") or any other text of at most 22 bytes.
// Fields may be enclosed in double quotes ("" for a quote inside); blanks around a field, a
// UTF-8 byte-order mark, CR-LF line ends and empty rows are accepted.
namespace catalog_builder {

inline constexpr std::string_view kCsvHeader =
    "element,stage,wavelength_A,medium,intensity,codes,source";
inline constexpr std::size_t kCsvColumns = 7;

// The first problem found in an import: which line (from 1, the header being line 1), which
// field (empty when the problem is the row as a whole) and what is wrong.
struct ImportError {
    std::size_t line = 0;
    std::string field;
    std::string message;

    // "line 17, field stage: ..." or "line 17: ...".
    std::string Text() const;
};

// Messages quote at most this many characters of a field.
inline constexpr std::size_t kQuotedCharacters = 60;

// A field as messages show it: in double quotes, with a quote and a backslash escaped by a
// backslash, control bytes and bytes that are not UTF-8 as \xNN, and at most kQuotedCharacters
// characters of it; a longer field is followed by "... (N bytes)".
std::string QuoteField(std::string_view text);

// A path or an argument as messages show it: whole and unquoted, with control bytes and bytes
// that are not UTF-8 as \xNN and a backslash doubled, so that nothing in a name reaches the
// terminal raw.
std::string ShownPath(std::string_view path);

// Reads a whole line list. Appends its lines to `lines` in the order of the text and returns
// true; or returns false at the first bad row, with `error` telling where and why (`lines` then
// holds the rows before it).
bool ParseLineList(std::string_view text, std::vector<CatalogLine>& lines, ImportError& error);

// Splits one comma-separated row into `fields` (the first `count` of them hold the row), undoing
// quotes; false for a quote that is not closed or is followed by anything but the field's end.
bool SplitCsvRow(std::string_view row, std::vector<std::string>& fields, std::size_t& count);

// Appends one row of the import format (fields containing a comma or a quote are quoted).
void AppendCsvRow(std::string& csv, std::string_view element, int stage,
                  std::string_view wavelength, std::string_view medium, std::string_view intensity,
                  std::string_view codes, std::string_view source);

}  // namespace catalog_builder
