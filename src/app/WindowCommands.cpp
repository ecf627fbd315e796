#include "app/WindowCommands.h"

#include <QKeySequence>

#include "ui/compare/PorownanieForm.h"
#include "ui/find/ZnajdzLinieForm.h"
#include "ui/lesson/BarwaSwiatlaForm.h"
#include "ui/lesson/CwiczenieBalmeraForm.h"
#include "ui/lesson/SiatkaDyfrakcyjnaForm.h"
#include "ui/levels/PoziomyForm.h"
#include "ui/main/GlownaForma.h"
#include "ui/main/SystemMenu.h"
#include "ui/measure/CharakterystykaForm.h"
#include "ui/measure/IdentificationPanel.h"
#include "ui/measure/NaZywoForm.h"
#include "ui/measure/WidmoZmierzoneForm.h"

namespace app {
namespace {

using ui::TWindowContext;

void ShowLiveWithMeasuredWindow(const TWindowContext& c);

// The measured-spectrum window sends its spectrum, and the elements its identification names, to
// the comparison window, and opens its response window and the live window; wired once, when the
// window is first made.
void WireMeasuredWindow(const TWindowContext& c, TWidmoZmierzoneForm* measured) {
    QObject::connect(measured, &TWidmoZmierzoneForm::characteristicRequested, measured,
                     [measured] { ShowCharacteristicWindow(measured); });
    QObject::connect(measured, &TWidmoZmierzoneForm::liveRequested, measured,
                     [c] { ShowLiveWithMeasuredWindow(c); });
    QObject::connect(measured, &TWidmoZmierzoneForm::showInComparison, measured,
                     [c](const QString& fileName, const measure::Spectrum& nanometres) {
                         ShowComparisonWindow(c);
                         PorownanieForm->SetMeasuredStrip(fileName, nanometres);
                     });
    QObject::connect(measured->RozpoznaniePanel, &ui::TIdentificationPanel::addToComparison,
                     measured, [c](int elementNo, std::array<bool, 5> stages) {
                         ShowComparisonWindow(c);
                         PorownanieForm->AddElementStrip(elementNo,
                                                         render::TStageSelection{stages});
                     });
}

void ShowAndWireMeasuredWindow(const TWindowContext& c) {
    const bool first = WidmoZmierzoneForm == nullptr;
    ShowMeasuredWindow(c);
    if (first && WidmoZmierzoneForm) WireMeasuredWindow(c, WidmoZmierzoneForm);
}

// The live window feeds the measured-spectrum window, made (and wired) first.
void ShowLiveWithMeasuredWindow(const TWindowContext& c) {
    if (!WidmoZmierzoneForm) ShowAndWireMeasuredWindow(c);
    ShowLiveWindow(c);
}

// The calibrated spectrum of the measured-spectrum window, when it has one: what the Balmer and
// the colour exercises take from it.
std::optional<measure::Spectrum> MeasuredSpectrum() {
    if (!WidmoZmierzoneForm) return std::nullopt;
    return WidmoZmierzoneForm->Calibrated();
}

void ShowAndWireBalmerWindow(const TWindowContext& c) {
    const bool first = CwiczenieBalmeraForm == nullptr;
    ShowBalmerWindow(c);
    if (first && CwiczenieBalmeraForm) CwiczenieBalmeraForm->SetMeasuredSource(MeasuredSpectrum);
}

// The grating exercise sends its wavelengths (in air) to the Balmer exercise.
void ShowAndWireGratingWindow(const TWindowContext& c) {
    const bool first = SiatkaDyfrakcyjnaForm == nullptr;
    ShowGratingWindow(c);
    if (!first || !SiatkaDyfrakcyjnaForm) return;
    QObject::connect(SiatkaDyfrakcyjnaForm, &TSiatkaDyfrakcyjnaForm::sendToBalmer,
                     SiatkaDyfrakcyjnaForm, [c](const std::vector<double>& nm) {
                         ShowAndWireBalmerWindow(c);
                         CwiczenieBalmeraForm->SetWavelengths(nm, true);
                     });
}

void ShowAndWireColourWindow(const TWindowContext& c) {
    const bool first = BarwaSwiatlaForm == nullptr;
    ShowColourWindow(c);
    if (first && BarwaSwiatlaForm) BarwaSwiatlaForm->SetMeasuredSource(MeasuredSpectrum);
}

// A window of the window menu: its command's object name, its text, its key (one no focused
// control uses) and how it is shown.
struct TWindowEntry {
    const char* name;
    const char* text;
    QKeyCombination key;
    void (*show)(const TWindowContext&);
};

// The program's windows, in the menu's order: one line a window.
constexpr TWindowEntry kWindows[] = {
    {"FindLineCommand", "Znajdź linię…", Qt::CTRL | Qt::Key_F, ShowFindLineWindow},
    {"CompareCommand", "Porównanie widm", Qt::CTRL | Qt::SHIFT | Qt::Key_P, ShowComparisonWindow},
    {"MeasuredCommand", "Widmo zmierzone", Qt::CTRL | Qt::SHIFT | Qt::Key_O,
     ShowAndWireMeasuredWindow},
    {"LiveCommand", "Widmo na żywo", Qt::CTRL | Qt::SHIFT | Qt::Key_N, ShowLiveWithMeasuredWindow},
    {"BalmerExerciseCommand", "Ćwiczenie: seria Balmera", Qt::CTRL | Qt::SHIFT | Qt::Key_B,
     ShowAndWireBalmerWindow},
    {"GratingExerciseCommand", "Ćwiczenie: siatka dyfrakcyjna", Qt::CTRL | Qt::SHIFT | Qt::Key_G,
     ShowAndWireGratingWindow},
    {"ColourExerciseCommand", "Ćwiczenie: barwa światła", Qt::CTRL | Qt::SHIFT | Qt::Key_K,
     ShowAndWireColourWindow},
    {"LevelsCommand", "Poziomy energetyczne", Qt::CTRL | Qt::SHIFT | Qt::Key_E, ShowLevelsWindow},
};

}  // namespace

void AddWindowCommands(TGlownaForma& main) {
    const TWindowContext context = main.WindowContext();
    for (const TWindowEntry& window : kWindows) {
        main.AddWindowCommand({QString::fromLatin1(window.name),
                               QString::fromUtf8(window.text),
                               {QKeySequence(window.key)},
                               [context, show = window.show] { show(context); }});
    }
    // The element picture in a file or on paper, greyed as the copy commands are.
    TGlownaForma* m = &main;
    const auto pictureShown = [m] { return m->CopyCommandsEnabled(); };
    main.AddWindowCommand({QStringLiteral("SavePictureCommand"),
                           QString::fromUtf8("Zapisz obraz…"),
                           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
                           [m] { m->SaveSpectrumPicture(); },
                           pictureShown});
    main.AddWindowCommand({QStringLiteral("PrintCommand"),
                           QString::fromUtf8("Drukuj…"),
                           {QKeySequence(Qt::CTRL | Qt::Key_P)},
                           [m] { m->PrintSpectrumPicture(); },
                           pictureShown});
}

}  // namespace app
