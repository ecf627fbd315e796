#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <memory>
#include <string>

#include "support/CatalogFixture.h"
#include "support/Driver.h"
#include "support/Hooks.h"
#include "support/Windows.h"

class QAbstractButton;
class QWidget;
class TGlownaForma;
class TPorownanieForm;

namespace testing_support {

// What the comparison window's tests share: the program started on a catalogue of the test's
// own making with its main window on the screen, the comparison window opened from the main
// window's menu, and the person's hand on its strips. A test class derives from it, makes
// `catalogue_` in initTestCase and calls EndProgram() in cleanup.
class ComparisonFixture : public QObject {
protected:
    // Starts the program on the catalogue in `folder` and shows its main window.
    void StartProgram(const std::string& folder);
    // "Porównanie widm" from the main window's menu; false when the window did not show.
    [[nodiscard]] bool OpenComparison();
    // Ends the program; the comparison window goes with the main window.
    void EndProgram();

    // Picks an element in strip i's name list, as from the list's pop-up.
    void Pick(int strip, const QString& name);
    void Click(QAbstractButton* button);
    // "Dodaj pierwiastek", `count` times.
    void AddStrips(int count);

    std::unique_ptr<CatalogueFile> catalogue_;
    std::unique_ptr<ProgramOnCatalogue> program_;
    std::unique_ptr<MainWindowDriver> main_;
    PlatformHooks* hooks_ = nullptr;
    TGlownaForma* form_ = nullptr;
    TPorownanieForm* compare_ = nullptr;
};

// A row in the middle of strip i's band, in the comparison stack's picture.
int StripRow(const TPorownanieForm& compare, int strip);
// The column of a wavelength (nm) in the 380..780 nm view, as the element picture takes it.
int VisibleColumn(double nanometres);
// The pointer moved over a picture to `at`, with no button held. (Sent to the picture itself: on
// the offscreen platform a move through the cursor can reach the main window when the two
// windows overlap.)
void PointAt(QWidget* picture, QPoint at);

}  // namespace testing_support
