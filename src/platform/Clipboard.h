#pragma once

#include <QImage>
#include <QString>

// The system clipboard, the one way pictures and numbers leave the program. Every window that
// copies something goes through here, so all copies carry the same formats. (On the offscreen
// platform the clipboard lives inside the process, so window tests read it back as it is.)
namespace platform {

// The MIME type of the comma-separated form of a copied table.
inline constexpr const char* kCsvMimeType = "text/csv";

// Puts a picture on the clipboard for paint programs and office suites: PNG under "image/png",
// and the image itself, which the platform offers in its own bitmap type as well (a device
// independent bitmap on Windows; PNG, BMP and the other image types on X11 and Wayland).
void CopyImage(const QImage& image);

// Puts a line of text on the clipboard, as plain text.
void CopyText(const QString& text);

// Puts a table on the clipboard: `text` as plain text, and `csv` under "text/csv" for programs
// that prefer comma-separated values.
void CopyTable(const QString& text, const QString& csv);

}  // namespace platform
