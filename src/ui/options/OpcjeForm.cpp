#include "ui/options/OpcjeForm.h"

#include "platform/Application.h"

TOpcjeForm* OpcjeForm = nullptr;

TOpcjeForm::TOpcjeForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("OpcjeForm"));
    setFont(platform::ProgramFont());
    setWindowTitle(QStringLiteral("Opcje"));
}

TOpcjeForm::~TOpcjeForm() {
    if (OpcjeForm == this) OpcjeForm = nullptr;
}
