/*
 * Builds a row with a lamp list, a button and a result label, and turns the chosen row into
 * settings for measure::AutoCalibrate. The constructor fills lamps_ in step with the list's rows
 * after the first one: first the usual lamps, then the light sources that do not absorb. Calibrate
 * reads every element's catalogue records into a LineTable bounded by the range the settings
 * allow, sorts it, runs the calibration and shows the result's message in PewnoscLabel.
 */
#include "ui/measure/AutoCalibrationRow.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "ui/CatalogueAccess.h"
#include "view/LightSources.h"

namespace ui {

TAutoCalibrationRow::TAutoCalibrationRow(TCatalogueAccess& catalogue, QWidget* parent)
    : QWidget(parent), catalogue_(catalogue) {
    setObjectName(QStringLiteral("AutoKalibracja"));
    auto* lampLabel = new QLabel(QStringLiteral("Lampa:"), this);
    LampaList = new QComboBox(this);
    LampaList->setObjectName(QStringLiteral("LampaList"));
    LampaList->setMaxVisibleItems(20);
    LampaList->setToolTip(
        QStringLiteral("Lampa, której widmo zmierzono; „nie wiem”: próbowane są zwykłe lampy"));
    lampLabel->setBuddy(LampaList);
    // "nie wiem" is row 0 and has no entry in lamps_, so ChosenLamp subtracts one from the list
    // index; an item added before the loops would shift every lamp by a row.
    LampaList->addItem(QStringLiteral("nie wiem"));
    for (const measure::Lamp& lamp : measure::UsualLamps()) {
        QString text = QString::fromStdString(lamp.name);
        // A phosphor lamp is listed under a fixed text in place of its name, a single-element lamp
        // gets its element's name in brackets, and any other lamp keeps its bare name.
        if (lamp.phosphor)
            text = QStringLiteral("świetlówka (rtęć; pasma luminoforu pominięte)");
        else if (lamp.elements.size() == 1)
            text += QStringLiteral(" (%1)").arg(
                QString::fromStdString(measure::ElementNameLower(lamp.elements.front())));
        LampaList->addItem(text);
        // Pushed in the same order as addItem, so list row i + 1 always matches lamps_[i].
        lamps_.push_back(lamp);
    }
    // The light sources of the comparison window that are lamps (not the Sun's absorption).
    for (const view::TLightSource& source : view::LightSources()) {
        // Absorbing sources get neither a list row nor a lamps_ entry, which keeps the two in
        // step.
        if (source.Absorption) continue;
        measure::Lamp lamp;
        lamp.name = source.Name;
        if (QString::fromUtf8(source.ObjectName) == QStringLiteral("ZrodloSwietlowka")) {
            // This source takes a whole copy of the last usual lamp, elements and phosphor flag
            // included, and only its name is replaced.
            lamp = measure::UsualLamps().back();
            lamp.name = source.Name;
        } else {
            // One element per strip, so an element that has two strips is listed twice.
            for (const view::TSourceStrip& strip : source.Strips)
                lamp.elements.push_back(strip.Element);
        }
        LampaList->addItem(QString::fromUtf8(source.Name));
        lamps_.push_back(lamp);
    }
    KalibrujButton = new QPushButton(QStringLiteral("Kalibruj automatycznie"), this);
    KalibrujButton->setObjectName(QStringLiteral("KalibrujButton"));
    KalibrujButton->setToolTip(
        QStringLiteral("Skala z układu linii lampy, bez znajomości żadnej długości fali"));
    PewnoscLabel = new QLabel(this);
    PewnoscLabel->setObjectName(QStringLiteral("PewnoscLabel"));
    PewnoscLabel->setWordWrap(true);
    PewnoscLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(4);
    layout->addWidget(lampLabel, 0, 0);
    layout->addWidget(LampaList, 0, 1);
    layout->addWidget(KalibrujButton, 0, 2);
    // The label spans all three columns under the row, and column 1's stretch gives any spare
    // width to the list.
    layout->addWidget(PewnoscLabel, 1, 0, 1, 3);
    layout->setColumnStretch(1, 1);
}

measure::Lamp TAutoCalibrationRow::ChosenLamp() const {
    // Example: row 0 gives -1 and a default Lamp with no elements; row 3 gives lamps_[2].
    const int row = LampaList->currentIndex() - 1;
    if (row < 0 || row >= static_cast<int>(lamps_.size())) return {};
    return lamps_[static_cast<std::size_t>(row)];
}

measure::AutoCalibrationResult TAutoCalibrationRow::Calibrate(const measure::Spectrum& profile,
                                                              bool ownAxis) {
    measure::AutoCalibrationResult result;
    // A profile shorter than kMinPoints returns a default result without reading the catalogue or
    // touching the label.
    if (profile.Size() < measure::kMinPoints) return result;
    measure::AutoCalibrationSettings settings;
    settings.lamp = ChosenLamp();
    settings.ownAxis = ownAxis;
    // The range depends on the chosen lamp, on ownAxis and on the profile's first and last x.
    const auto [low, high] =
        measure::AutoCalibrationRange(settings, profile.x.front(), profile.x.back());
    measure::LineTable table;
    table.low = low;
    table.high = high;
    // Set before the read and restored at the end on both branches, since no return lies between
    // the two calls.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool read = catalogue_.ReadEveryElement(
                          [&table](int element, const catalog::TCatalogRecord& record) {
                              measure::TakeLine(table, element, record);
                          },
                          window()) == TCatalogueAccess::TWholeRead::Done;
    if (read) {
        // Lines arrive element by element, so the table is sorted once, after all of them.
        measure::SortLineTable(table);
        result = measure::AutoCalibrate(profile, table, settings);
    } else {
        result.message = "Nie udało się odczytać katalogu linii.";
    }
    QApplication::restoreOverrideCursor();
    // The label shows the message of a success and of a failure alike.
    PewnoscLabel->setText(QString::fromStdString(result.message));
    return result;
}

}  // namespace ui
