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
#include "ui/measure/IdentificationPanel.h"
#include "ui/measure/NaZywoForm.h"
#include "ui/measure/WidmoZmierzoneForm.h"

namespace app {
namespace {

// The measured-spectrum window sends its spectrum, and the elements its identification names, to
// the comparison window; wired once, when the window is first made.
void WireMeasuredWindow(TGlownaForma* m, TWidmoZmierzoneForm* measured) {
    QObject::connect(measured, &TWidmoZmierzoneForm::showInComparison, measured,
                     [m](const QString& fileName, const measure::Spectrum& nanometres) {
                         ShowComparisonWindow(m->WindowContext());
                         PorownanieForm->SetMeasuredStrip(fileName, nanometres);
                     });
    QObject::connect(measured->RozpoznaniePanel, &ui::TIdentificationPanel::addToComparison,
                     measured, [m](int elementNo, std::array<bool, 5> stages) {
                         ShowComparisonWindow(m->WindowContext());
                         PorownanieForm->AddElementStrip(elementNo,
                                                         render::TStageSelection{stages});
                     });
}

void ShowAndWireMeasuredWindow(TGlownaForma* m) {
    const bool first = WidmoZmierzoneForm == nullptr;
    ShowMeasuredWindow(m);
    if (first && WidmoZmierzoneForm) WireMeasuredWindow(m, WidmoZmierzoneForm);
}

// The live window feeds the measured-spectrum window, made (and wired) first.
void ShowLiveWithMeasuredWindow(TGlownaForma* m) {
    if (!WidmoZmierzoneForm) ShowAndWireMeasuredWindow(m);
    ShowLiveWindow(m);
}

// The calibrated spectrum of the measured-spectrum window, when it has one: what the Balmer and
// the colour exercises take from it.
std::optional<measure::Spectrum> MeasuredSpectrum() {
    if (!WidmoZmierzoneForm) return std::nullopt;
    return WidmoZmierzoneForm->Calibrated();
}

void ShowAndWireBalmerWindow(TGlownaForma* m) {
    const bool first = CwiczenieBalmeraForm == nullptr;
    ShowBalmerWindow(m->WindowContext());
    if (first && CwiczenieBalmeraForm) CwiczenieBalmeraForm->SetMeasuredSource(MeasuredSpectrum);
}

// The grating exercise sends its wavelengths (in air) to the Balmer exercise.
void ShowAndWireGratingWindow(TGlownaForma* m) {
    const bool first = SiatkaDyfrakcyjnaForm == nullptr;
    ShowGratingWindow(m->WindowContext());
    if (!first || !SiatkaDyfrakcyjnaForm) return;
    QObject::connect(SiatkaDyfrakcyjnaForm, &TSiatkaDyfrakcyjnaForm::sendToBalmer,
                     SiatkaDyfrakcyjnaForm, [m](const std::vector<double>& nm) {
                         ShowAndWireBalmerWindow(m);
                         CwiczenieBalmeraForm->SetWavelengths(nm, true);
                     });
}

void ShowAndWireColourWindow(TGlownaForma* m) {
    const bool first = BarwaSwiatlaForm == nullptr;
    ShowColourWindow(m->WindowContext());
    if (first && BarwaSwiatlaForm) BarwaSwiatlaForm->SetMeasuredSource(MeasuredSpectrum);
}

}  // namespace

void AddWindowCommands(TGlownaForma& main) {
    TGlownaForma* m = &main;
    main.AddWindowCommand({QStringLiteral("FindLineCommand"),
                           QString::fromUtf8("Znajdź linię…"),
                           {QKeySequence(Qt::CTRL | Qt::Key_F)},
                           [m] { ShowFindLineWindow(m->WindowContext()); }});
    main.AddWindowCommand({QStringLiteral("CompareCommand"),
                           QString::fromUtf8("Porównanie widm"),
                           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
                           [m] { ShowComparisonWindow(m->WindowContext()); }});
    main.AddWindowCommand({QStringLiteral("MeasuredCommand"),
                           QString::fromUtf8("Widmo zmierzone"),
                           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
                           [m] { ShowAndWireMeasuredWindow(m); }});
    main.AddWindowCommand({QStringLiteral("LiveCommand"),
                           QString::fromUtf8("Widmo na żywo"),
                           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)},
                           [m] { ShowLiveWithMeasuredWindow(m); }});
    main.AddWindowCommand({QStringLiteral("BalmerExerciseCommand"),
                           QString::fromUtf8("Ćwiczenie: seria Balmera"),
                           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B)},
                           [m] { ShowAndWireBalmerWindow(m); }});
    main.AddWindowCommand({QStringLiteral("GratingExerciseCommand"),
                           QString::fromUtf8("Ćwiczenie: siatka dyfrakcyjna"),
                           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G)},
                           [m] { ShowAndWireGratingWindow(m); }});
    main.AddWindowCommand({QStringLiteral("ColourExerciseCommand"),
                           QString::fromUtf8("Ćwiczenie: barwa światła"),
                           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K)},
                           [m] { ShowAndWireColourWindow(m); }});
    main.AddWindowCommand({QStringLiteral("LevelsCommand"),
                           QString::fromUtf8("Poziomy energetyczne"),
                           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)},
                           [m] { ShowLevelsWindow(m->WindowContext()); }});
    // The element picture in a file or on paper, greyed as the copy commands are.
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
