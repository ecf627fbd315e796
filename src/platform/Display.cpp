#include "platform/Display.h"

#include <QApplication>
#include <QScreen>
#include <QStyleFactory>
#include <cstdio>

namespace platform {

bool WindowsCanBeDrawn(const QString& platformName, int depth) {
    return platformName != QLatin1String("xcb") || depth > 8;
}

bool DisplayCanBeDrawn() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return !screen || WindowsCanBeDrawn(QGuiApplication::platformName(), screen->depth());
}

void PrepareForBlankWindows(const QString& warning, bool withCancel) {
    const QString keys =
        withCancel ? QString::fromUtf8("Enter: OK, Esc: Anuluj.") : QString::fromUtf8("Enter: OK.");
    std::fprintf(stderr, "Tarnevik: %s\n%s\n", warning.toUtf8().constData(),
                 keys.toUtf8().constData());
    std::fflush(stderr);
    // The plain style draws frames with lines, not with pictures that need a painter.
    if (QStyle* plain = QStyleFactory::create(QStringLiteral("Windows"))) {
        QApplication::setStyle(plain);
    }
}

}  // namespace platform
