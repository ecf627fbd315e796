// Draws the program's pictures into resources/. Run by hand after changing a drawing:
//   tarnevik-art <resources folder>
// The pictures are committed, so building the program does not need this tool.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

#include "art/Drawings.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarnevik-art <resources folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    return art::DrawAll(out) ? 0 : 1;
}
