#include "ui/about/OProgramie.h"

#include "platform/Application.h"

TOProgramie* OProgramie = nullptr;

TOProgramie::TOProgramie(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("OProgramie"));
    setFont(platform::ProgramFont());
    setWindowTitle(QStringLiteral("O programie"));
    setFixedSize(320, 200);
}

TOProgramie::~TOProgramie() {
    if (OProgramie == this) OProgramie = nullptr;
}
