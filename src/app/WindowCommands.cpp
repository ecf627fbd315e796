#include "app/WindowCommands.h"

#include <QKeySequence>

#include "ui/compare/PorownanieForm.h"
#include "ui/find/ZnajdzLinieForm.h"
#include "ui/main/GlownaForma.h"
#include "ui/main/SystemMenu.h"
#include "ui/measure/WidmoZmierzoneForm.h"

namespace app {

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
                           [m] { ShowMeasuredWindow(m); }});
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
