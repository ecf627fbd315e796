#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "catalog/ElementRecords.h"
#include "catalog/Levels.h"
#include "catalog/Reader.h"
#include "platform/Dialogs.h"
#include "render/Picture.h"
#include "state/SpectrumState.h"

class QWidget;

namespace ui {

// The one way into catalog.dat for every window: it knows the index of the catalogue and the
// stamp of the file the index was built from, scans again when the file on disk changed, reads
// an element's picture, extent or records, and reports what went wrong in the program's boxes,
// ending the program where the failure is one the program cannot go on from.
//
// The index is the main window's ElementIndex; the access only holds a reference to it. Status
// texts go to the main window's status line through `status`; boxes stand over `boxParent`.
//
//     TCatalogueAccess& catalogue = ...;
//     render::TElementPass pass;
//     if (!catalogue.ReadElementPicture(settings, columns, pass)) return;  // reported already
class TCatalogueAccess {
public:
    // A reading that did not finish: the texts of the "File Error" box.
    static const char* const kReadFailureText;     // Open, Seek, Read, Close
    static const char* const kPictureFailureText;  // Open, Seek, Close

    TCatalogueAccess(state::ElementIndexArray& index, QWidget* boxParent,
                     std::function<void(const QString&)> status);

    const state::ElementIndexArray& Index() const { return index_; }

    // Builds the index from catalog.dat, stepping the progress once per twentieth of the file.
    // Returns false when a system error (or a file too large to address) ended the program.
    bool Scan(const std::function<void()>& stepProgress);

    // Before an element is read: when catalog.dat is no longer the file the index was built from,
    // scans it again as at start-up (same boxes, same ends) and says so in the status line.
    // Returns false when the scan ended the program.
    bool ReloadIfChanged();
    // After an element picture: when it is the first from a catalogue scanned again, the status
    // line says so instead of "OK.".
    void NoteReload();

    // Shows the system's text for the last error in a "GetLastError" box and in the status line.
    void ReportFileError();
    // A reading that did not finish: after the system's error its text, in a "GetLastError"
    // box, and the end of the program; after any other failure a "File Error" box.
    void ReportReadFailure(catalog::ReadOutcome outcome, const char* failureText,
                           platform::Buttons buttons, platform::Icon icon);

    // The reading behind an element picture: after making sure the index belongs to the catalogue
    // on disk, computes `settings`' element into `columns` (render::ComputeElementPicture). A
    // reading that did not finish is reported and ends the program; false then, and when a
    // changed catalogue could not be scanned again.
    bool ReadElementPicture(const render::TPictureSettings& settings, render::ColumnTable& columns,
                            render::TElementPass& pass);
    // The full range of element `elementNo` in nanometres or ångströms, with the extent's boxes;
    // nothing when a system error ended the program or a changed catalogue could not be scanned
    // again. After any other failure inside the reading the extent is what was found so far.
    std::optional<render::TExtent> ReadElementExtent(int elementNo, bool angstroms);
    // Every record of element `elementNo`, each handed to `take`. True when all were read; a
    // reading that did not finish has been reported (and may have ended the program).
    bool ReadElementLines(int elementNo, const catalog::TRecordSink& take);

    enum class TWholeRead {
        Done,
        Failed,  // a failure inside the reading, reported in a box over the caller's window
        Ended,   // a system error, reported; the program has been ended
    };
    // Every record of every element, in order of atomic number, for a search of the whole
    // catalogue. A failure inside the reading shows its box over `boxParent`.
    TWholeRead ReadEveryElement(
        const std::function<void(int, const catalog::TCatalogRecord&)>& take, QWidget* boxParent);

    // The levels behind the lines: levels.dat beside catalog.dat, read on first use and again
    // whenever the file changed; null when there is none or it cannot be read (LevelsNote says
    // why). The program works without it; what needs it says what it cannot show.
    const catalog::TLevelTable* Levels();
    // Why there are no levels: "brak pliku levels.dat obok katalogu", or the file's fault; empty
    // when they were read.
    QString LevelsNote() const { return levelsNote_; }

private:
    state::ElementIndexArray& index_;
    QWidget* boxParent_ = nullptr;
    std::function<void(const QString&)> status_;
    catalog::FileStamp scannedStamp_;
    bool reloaded_ = false;
    std::optional<catalog::TLevelTable> levels_;
    catalog::FileStamp levelsStamp_;
    bool levelsRead_ = false;
    QString levelsNote_;
};

}  // namespace ui
