// Draws the program's pictures into resources/, and its icons for the desktop into data/icons/.
// Run by hand after changing a drawing:
//   tarnevik-art <resources folder> <icons folder> <application id>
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
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: tarnevik-art <resources folder> <icons folder> <application id>\n");
        return 2;
    }
    const QDir resources(QString::fromLocal8Bit(argv[1]));
    const QDir icons(QString::fromLocal8Bit(argv[2]));
    const bool drawn = art::DrawAll(resources);
    return art::DrawIcons(icons, QString::fromLocal8Bit(argv[3])) && drawn ? 0 : 1;
}
