// Choosing the element: the number box with its arrows and the name and symbol lists, always
// showing the same element.
#include <QComboBox>
#include <QLineEdit>

#include "catalog/Number.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/UpDown.h"
#include "state/Numbers.h"
#include "ui/main/GlownaForma.h"

void TGlownaForma::Edit1Change() {
    const QByteArray text = Edit1->text().toUtf8();
    int number = state::TruncToInt32(catalog::ParseDecimal(text.constData(), text.size()));
    // Writing the clamped number back changes the text, and the nested run does the rest.
    if (number < 1) {
        Edit1->setText(QStringLiteral("1"));
        return;
    }
    if (number > 99) {
        Edit1->setText(QStringLiteral("99"));
        return;
    }
    State.ElementNo = number;
    UpDown1->SetPosition(number);
    ComboBox1->setCurrentIndex(State.ElementToName[number - 1]);
    ComboBox2->setCurrentIndex(State.ElementToSymbol[number - 1]);

    LoadElementExtent();
    if (RxSpeedButton2->isDown()) {
        navigator_.ShowFullRange();
    } else {
        SetVisibleBand();
    }
    if (State.SpectrumMode && options_.Values().AutoRepaint) Repaint();
}

void TGlownaForma::SelectElementFromList(int atomicNumber) {
    State.ElementNo = atomicNumber;
    // An unchanged text is no change: picking the element shown already does nothing more.
    const QString text = QString::number(atomicNumber);
    if (Edit1->text() != text) Edit1->setText(text);
}

void TGlownaForma::ComboBox1Change() {
    SelectElementFromList(State.NameToElement[ComboBox1->currentIndex()] + 1);
}

void TGlownaForma::ComboBox2Change() {
    SelectElementFromList(State.SymbolToElement[ComboBox2->currentIndex()] + 1);
}
