/*
 * Wraps every catalogue access for the spectrum window: the initial scan that fills the shared
 * element index, a rescan when the file's stamp changes, the reads of one element's picture,
 * extent or lines, a read of every element, and the cached levels table. Each per-element read
 * first calls ReloadIfChanged, so the index always matches the file being read. Failures become
 * message boxes and status texts; a system error reported through ReportFileError is followed by
 * Terminate. index_ is a reference to state owned elsewhere, and scannedStamp_, reloaded_ and the
 * levels cache persist between calls.
 */
#include "ui/CatalogueAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <exception>
#include <utility>

#include "catalog/Index.h"
#include "catalog/WholeCatalogue.h"
#include "platform/Application.h"
#include "platform/FileAccess.h"

namespace ui {

const char* const TCatalogueAccess::kReadFailureText =
    "Nie powiodła się jedna z następujących operacji na pliku z danymi: Open, Seek, Read, Close.";
const char* const TCatalogueAccess::kPictureFailureText =
    "Nie powiodła się jedna z następujących operacji na pliku z danymi: Open, Seek, Close.";

namespace {

const char* const kTooLargeText =
    "Plik z danymi jest za duży: ma 4 GiB lub więcej, a program potrafi odczytać tylko plik "
    "mniejszy niż 4 GiB.  Program zostanie zakończony.";
const char* const kReloadedText = "Plik z danymi zmienił się — wczytano go ponownie.";

}  // namespace

// status receives every text meant for the window's status line.
TCatalogueAccess::TCatalogueAccess(state::ElementIndexArray& index, QWidget* boxParent,
                                   std::function<void(const QString&)> status)
    : index_(index), boxParent_(boxParent), status_(std::move(status)) {}

// Returns false only on the paths that call Terminate; an exception during the scan still returns
// true with a partial index.
bool TCatalogueAccess::Scan(const std::function<void()>& stepProgress) {
    catalog::CatalogReader reader;
    std::uint32_t size = 0;
    try {
        const catalog::ReadStatus status =
            catalog::ScanCatalogue(reader, index_, size, stepProgress, &scannedStamp_);
        if (status == catalog::ReadStatus::TooLarge) {
            platform::MessageBox(QStringLiteral("File Error"), QString::fromUtf8(kTooLargeText),
                                 platform::Buttons::Ok, platform::Icon::Warning, boxParent_);
            platform::Terminate(1);
            return false;
        }
        if (status != catalog::ReadStatus::Ok) {
            ReportFileError();
            platform::Terminate(1);
            return false;
        }
    } catch (const std::exception&) {
        reader.Close();
        platform::MessageBox(QStringLiteral("File Error"), QString::fromUtf8(kReadFailureText),
                             platform::Buttons::Ok, platform::Icon::Information, boxParent_);
        // The record count comes from the bytes scanned before the exception; the integer division
        // drops any trailing partial record.
        index_[100] = static_cast<std::int32_t>(size / catalog::TCatalogRecord::kSize);
    }
    return true;
}

bool TCatalogueAccess::ReloadIfChanged() {
    // The stamp saved by the last scan is compared with the current one; an unchanged file costs
    // no rescan.
    if (!catalog::CatalogueChanged(scannedStamp_, catalog::CatalogReader().PathStamp())) {
        return true;
    }
    // Nothing of the old file's index may survive into the new one.
    index_ = {};
    // The rescan runs without a progress callback.
    if (!Scan({})) return false;
    // The message is shown now, and reloaded_ lets NoteReload show it once more later.
    reloaded_ = true;
    status_(QString::fromUtf8(kReloadedText));
    return true;
}

// Shows the reload message again at most once per reload, clearing the flag.
void TCatalogueAccess::NoteReload() {
    if (!reloaded_) return;
    reloaded_ = false;
    status_(QString::fromUtf8(kReloadedText));
}

void TCatalogueAccess::ReportFileError() {
    const int error = platform::GetLastError();
    const QString text = QString::fromStdString(platform::SystemErrorText(error));
    const auto absolute = [](const std::string& place) {
        return QFileInfo(QFile::decodeName(place.c_str())).absoluteFilePath();
    };
    QString boxText = text;
    if (error == ENOENT && !catalog::CatalogueFound()) {
        // Nothing was found at start-up: every place looked in, so that the user knows where to
        // put a catalogue.
        QStringList places;
        for (const std::string& place : catalog::CataloguePlaces()) places << absolute(place);
        boxText +=
            QString::fromUtf8("\nSzukano pliku z danymi: ") + places.join(QStringLiteral(", "));
    } else if (error == ENOENT) {
        // The catalogue of the run has gone; the other places were never tried.
        boxText +=
            QString::fromUtf8("\nSzukano pliku z danymi: ") + absolute(catalog::CataloguePath());
    } else if (error != 0) {
        boxText += QString::fromUtf8("\nPlik z danymi: ") + absolute(catalog::CataloguePath());
    }
    // The box has no parent window and carries the paths; the status line gets only the system's
    // text.
    platform::MessageBox(QStringLiteral("GetLastError"), boxText, platform::Buttons::Ok,
                         platform::Icon::Information, nullptr);
    status_(text);
}

// OsError reports the system error and ends the program, Failed shows failureText with the given
// buttons and icon, and every other outcome shows nothing.
void TCatalogueAccess::ReportReadFailure(catalog::ReadOutcome outcome, const char* failureText,
                                         platform::Buttons buttons, platform::Icon icon) {
    if (outcome == catalog::ReadOutcome::OsError) {
        ReportFileError();
        platform::Terminate(1);
    } else if (outcome == catalog::ReadOutcome::Failed) {
        platform::MessageBox(QStringLiteral("File Error"), QString::fromUtf8(failureText), buttons,
                             icon, boxParent_);
    }
}

bool TCatalogueAccess::ReadElementPicture(const render::TPictureSettings& settings,
                                          render::ColumnTable& columns,
                                          render::TElementPass& pass) {
    if (!ReloadIfChanged()) return false;
    // The element pass fills columns and returns its outcome in pass.Read.
    pass = render::ComputeElementPicture(settings, catalog::CatalogueRecords(index_), columns);
    if (pass.Read == catalog::ReadOutcome::Done) return true;
    ReportReadFailure(pass.Read, kPictureFailureText, platform::Buttons::OkCancel,
                      platform::Icon::None);
    // The system's error has ended the program already; any other failure ends it here.
    if (pass.Read == catalog::ReadOutcome::Failed) platform::Terminate(1);
    return false;
}

// Gives no extent when the rescan fails or the system reports an error.
std::optional<render::TExtent> TCatalogueAccess::ReadElementExtent(int elementNo, bool angstroms) {
    if (!ReloadIfChanged()) return std::nullopt;
    render::TExtentAccumulator extent;
    const catalog::ReadOutcome read = catalog::ReadElementRecords(
        index_, elementNo, [&extent](const catalog::TCatalogRecord& r) { extent.Add(r); });
    ReportReadFailure(read, kReadFailureText, platform::Buttons::Ok, platform::Icon::Information);
    // After any other failure inside the reading the extent goes on with what was found so far.
    if (read == catalog::ReadOutcome::OsError) return std::nullopt;
    return extent.Finish(angstroms);
}

// True only when every record of the element was read; the records reach take as they are read, so
// take may have seen some before a failure.
bool TCatalogueAccess::ReadElementLines(int elementNo, const catalog::TRecordSink& take) {
    if (!ReloadIfChanged()) return false;
    const catalog::ReadOutcome read = catalog::ReadElementRecords(index_, elementNo, take);
    if (read == catalog::ReadOutcome::Done) return true;
    ReportReadFailure(read, kReadFailureText, platform::Buttons::Ok, platform::Icon::Information);
    return false;
}

// No ReloadIfChanged here: the read uses the index as it stands. An exception gives Failed after a
// box, a bad status gives Ended after Terminate.
TCatalogueAccess::TWholeRead TCatalogueAccess::ReadEveryElement(
    const std::function<void(int, const catalog::TCatalogRecord&)>& take, QWidget* boxParent) {
    catalog::CatalogReader reader;
    catalog::ReadStatus status = catalog::ReadStatus::Ok;
    try {
        status = catalog::ReadEveryElement(reader, index_, take);
    } catch (const std::exception&) {
        reader.Close();
        platform::MessageBox(QStringLiteral("File Error"), QString::fromUtf8(kReadFailureText),
                             platform::Buttons::Ok, platform::Icon::Information, boxParent);
        return TWholeRead::Failed;
    }
    if (status != catalog::ReadStatus::Ok) {
        ReportFileError();
        platform::Terminate(1);
        return TWholeRead::Ended;
    }
    return TWholeRead::Done;
}

// The levels table beside the catalogue is loaded on the first call and again whenever that file's
// stamp changes; otherwise the cached result is returned.
const catalog::TLevelTable* TCatalogueAccess::Levels() {
    const std::string path = catalog::LevelsPathBeside(catalog::CataloguePath());
    const catalog::FileStamp now = platform::GetFileStatus(path);
    if (!levelsRead_ || now != levelsStamp_) {
        std::string problem;
        levels_ = catalog::LoadLevelTable(path, problem);
        levelsStamp_ = now;
        levelsRead_ = true;
        // On success the note is cleared; an empty problem text selects the first note, any other
        // text is appended to the second.
        if (levels_)
            levelsNote_.clear();
        else if (problem.empty())
            levelsNote_ = QString::fromUtf8("brak pliku levels.dat obok katalogu");
        else
            levelsNote_ = QString::fromUtf8("plik levels.dat nieczytelny: ") +
                          QString::fromStdString(problem);
    }
    // The pointer stays valid only until a later call loads the table again.
    return levels_ ? &*levels_ : nullptr;
}

}  // namespace ui
