#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Pieces of the program's Polish messages that every tool and window shares: names and text from
// outside made safe for a terminal, and the system's reasons in Polish.
namespace platform {

// At most `characters` characters of `text`, with control bytes and bytes that are not UTF-8
// written as \xNN (and a backslash doubled when `backslash` is set), "…" where it was cut. Text
// from a file or a user reaches no terminal raw: an escape sequence in it cannot retitle or
// clear the terminal.
std::string EscapedText(std::string_view text, std::size_t characters, bool backslash = false);

// A file name or path as messages show it: whole, control bytes and bytes that are not UTF-8 as
// \xNN, a backslash doubled ("a\x1B[2J.csv").
std::string ShownName(std::string_view name);

// The reason of a system error (an errno value) in Polish for the common ones ("nie ma takiego
// pliku ani katalogu", "brak miejsca na urządzeniu", …); the system's own text for the rest.
std::string SystemReason(int code);

}  // namespace platform
