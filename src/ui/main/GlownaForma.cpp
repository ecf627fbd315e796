/*
 * Shows the program's main window and fills its element index from the catalogue file at start-up.
 * The constructor builds a disabled window of fixed size with the status line along its bottom
 * edge. ScanCatalogue runs the catalogue scan with a local reader. A failed read status goes
 * through ReportFileError and ends the program. An exception instead keeps the window and stores
 * the count of records read so far. The global GlownaForma is cleared only by the window it points
 * at.
 */
#include "ui/main/GlownaForma.h"

#include <QLabel>

#include "catalog/Index.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FileAccess.h"

// Set and read outside this file; the destructor resets it so it never refers to a destroyed
// window.
TGlownaForma* GlownaForma = nullptr;

namespace {

const char* const kScanFailureText =
    "Nie powiodła się jedna z następujących operacji na pliku z danymi: Open, Seek, Read, Close.";

}  // namespace

// The client area is 632 × 423 and the status line fills its last 25 rows, 398 to 422, so it ends
// exactly at the window's lower edge.
TGlownaForma::TGlownaForma(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GlownaForma"));
    setFont(platform::ProgramFont());
    setWindowTitle(QStringLiteral("Tarnevik 1.0"));
    setFixedSize(632, 423);
    // The window starts disabled, so its controls take no input until something enables it.
    setEnabled(false);

    StatusLine = new QLabel(this);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    StatusLine->setGeometry(0, 398, 632, 25);
}

TGlownaForma::~TGlownaForma() {
    // Only the window the global names clears it, so destroying any other instance leaves the
    // global as it is.
    if (GlownaForma == this) GlownaForma = nullptr;
}

bool TGlownaForma::ScanCatalogue(const std::function<void()>& stepProgress) {
    catalog::CatalogReader reader;
    std::uint32_t size = 0;
    try {
        // `size` is passed by reference so the scan can report how many bytes it covered, even
        // when it throws part way through.
        if (catalog::ScanCatalogue(reader, State.ElementIndex, size, stepProgress) !=
            catalog::ReadStatus::Ok) {
            ReportFileError();
            // A non-Ok status ends the program with exit code 1, and the caller gets false.
            platform::Terminate(1);
            return false;
        }
    } catch (const std::exception&) {
        // The reader is closed explicitly on the exception path before the message box is shown.
        reader.Close();
        platform::MessageBox(QStringLiteral("File Error"), QString::fromUtf8(kScanFailureText),
                             platform::Buttons::Ok, platform::Icon::Information, this);
        // Entry 100 gets the number of whole records in the bytes scanned; integer division drops
        // a trailing partial record, and the function still returns true.
        State.ElementIndex[100] = static_cast<std::int32_t>(size / catalog::TCatalogRecord::kSize);
    }
    return true;
}

void TGlownaForma::ReportFileError() {
    // The last system error is read before anything else runs. The box has no parent, and the same
    // text also goes to the status line.
    const QString text = QString::fromStdString(platform::SystemErrorText(platform::GetLastError()));
    platform::MessageBox(QStringLiteral("GetLastError"), text, platform::Buttons::Ok,
                         platform::Icon::Information, nullptr);
    SetStatusText(text);
}

QString TGlownaForma::StatusText() const { return StatusLine->text(); }

void TGlownaForma::SetStatusText(const QString& text) { StatusLine->setText(text); }
