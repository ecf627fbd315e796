/*
 * Turns text from outside into a form a terminal can print, and errno values into short Polish
 * reasons. EscapedText walks the input one character at a time. It keeps printable ASCII and whole
 * UTF-8 sequences, which Utf8Length recognises, and writes every other byte as \xNN. ShownName is
 * EscapedText with no effective length limit and with backslashes doubled. SystemReason answers
 * the common codes itself and leaves the rest to SystemErrorText.
 */
#include "platform/Messages.h"

#include <cerrno>

#include "platform/FileAccess.h"

namespace platform {
namespace {

// The length of the UTF-8 sequence starting at `text[i]`, 0 when it is not a whole one.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    std::size_t length = 0;
    // Only lead bytes C2..DF, E0..EF and F0..F4 start a sequence, so C0, C1 and F5..FF always come
    // back as 0.
    if (c >= 0xC2 && c <= 0xDF)
        length = 2;
    else if (c >= 0xE0 && c <= 0xEF)
        length = 3;
    else if (c >= 0xF0 && c <= 0xF4)
        length = 4;
    else
        return 0;
    // A sequence cut off by the end of the text is not whole, so its bytes are escaped one by one.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}

}  // namespace

std::string EscapedText(std::string_view text, std::size_t characters, bool backslash) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string escaped;
    std::size_t shown = 0;
    std::size_t i = 0;
    // `characters` counts what is shown, not bytes: a \xNN escape, a doubled backslash or a whole
    // multi-byte sequence each counts as one. For example, "ab\x01cd" with a limit of 3 gives
    // "ab\x01…".
    while (i < text.size() && shown < characters) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Tested before the printable range because the backslash is itself printable ASCII.
        if (c == '\\' && backslash) {
            escaped += "\\\\";
            ++i;
        } else if (c >= 0x20 && c < 0x7F) {
            escaped += static_cast<char>(c);
            ++i;
        } else if (const std::size_t length = c >= 0x80 ? Utf8Length(text, i) : 0; length > 0) {
            escaped.append(text.substr(i, length));
            i += length;
        } else {
            escaped += "\\x";
            escaped += kHex[c >> 4];
            escaped += kHex[c & 15];
            ++i;
        }
        ++shown;
    }
    // The ellipsis appears only when input is left over. Text that fits exactly gets none, and a
    // limit of 0 on non-empty text gives the ellipsis alone.
    if (i < text.size()) escaped += "\xE2\x80\xA6";  // …
    return escaped;
}

// Each step consumes at least one byte, so a limit of name.size() never cuts the name and never
// adds the ellipsis.
std::string ShownName(std::string_view name) { return EscapedText(name, name.size(), true); }

std::string SystemReason(int code) {
    switch (code) {
        case ENOENT:
            return "nie ma takiego pliku ani katalogu";
        case EACCES:
        case EPERM:
            return "brak uprawnień";
        case EISDIR:
            return "to jest katalog";
        case ENOTDIR:
            return "część ścieżki nie jest katalogiem";
        case ENAMETOOLONG:
            return "za długa nazwa pliku";
        case ELOOP:
            return "za dużo dowiązań symbolicznych";
        case ENOSPC:
            return "brak miejsca na urządzeniu";
        case EDQUOT:
            return "przekroczony przydział miejsca na dysku";
        case EFBIG:
            return "plik byłby za duży";
        case EROFS:
            return "system plików jest tylko do odczytu";
        case EIO:
            return "błąd wejścia-wyjścia";
        case EPIPE:
            return "odbiorca zamknął potok";
        case EBADF:
            return "wyjście jest zamknięte";
        case ENXIO:
        case ENODEV:
            return "brak urządzenia";
        case EMFILE:
        case ENFILE:
            return "za dużo otwartych plików";
        case ENOMEM:
            return "za mało pamięci";
        case EAGAIN:
            return "zasób chwilowo niedostępny";
        case ETXTBSY:
            return "plik jest zajęty";
        default:
            return SystemErrorText(code);
    }
}

}  // namespace platform
