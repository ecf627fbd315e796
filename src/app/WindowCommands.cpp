#include "app/WindowCommands.h"

#include <QKeySequence>

#include "ui/compare/PorownanieForm.h"
#include "ui/find/ZnajdzLinieForm.h"
#include "ui/main/GlownaForma.h"
#include "ui/main/SystemMenu.h"
#include "ui/measure/IdentificationPanel.h"
#include "ui/measure/WidmoZmierzoneForm.h"

namespace app {
namespace {

// The measured-spectrum window sends its spectrum, and the elements its identification names, to
// the comparison window; wired once, when the window is first made.
void WireMeasuredWindow(TGlownaForma* m, TWidmoZmierzoneForm* measured) {
    QObject::connect(measured, &TWidmoZmierzoneForm::showInComparison, measured,
                     [m](const QString& fileName, const measure::Spectrum& nanometres) {
                         ShowComparisonWindow(m);
                         PorownanieForm->SetMeasuredStrip(fileName, nanometres);
                     });
    QObject::connect(measured->RozpoznaniePanel, &ui::TIdentificationPanel::addToComparison,
                     measured, [m](int elementNo, std::array<bool, 5> stages) {
                         ShowComparisonWindow(m);
                         PorownanieForm->AddElementStrip(elementNo,
                                                         render::TStageSelection{stages});
                     });
}

void ShowAndWireMeasuredWindow(TGlownaForma* m) {
    const bool first = WidmoZmierzoneForm == nullptr;
    ShowMeasuredWindow(m);
    if (first && WidmoZmierzoneForm) WireMeasuredWindow(m, WidmoZmierzoneForm);
}

}  // namespace

void AddWindowCommands(TGlownaForma& main) {
    TGlownaForma* m = &main;
    main.AddWindowCommand({QStringLiteral("FindLineCommand"),
                           QString::fromUtf8("Znajdź linię…"),
                           {QKeySequence(Qt::CTRL | Qt::Key_F)},
                           [m] { ShowFindLineWindow(m); }});
    main.AddWindowCommand({QStringLiteral("CompareCommand"),
                           QString::fromUtf8("Porównanie widm"),
                           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
                           [m] { ShowComparisonWindow(m); }});
    main.AddWindowCommand({QStringLiteral("MeasuredCommand"),
                           QString::fromUtf8("Widmo zmierzone"),
                           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
                           [m] { ShowAndWireMeasuredWindow(m); }});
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
