/*
 * Implements the diffraction-grating exercise window. The pupil gives the grating as lines per mm
 * or as a period in µm, the order m, the uncertainty of the angle reading, and the line angles in
 * one of three reading modes. Oblicz turns each angle into a wavelength with its uncertainty
 * through measure::GratingWavelength and lists the results in the table. lines_ holds the last
 * calculation's lines: Wavelengths reads it to emit sendToBalmer, and the CSV copy reads it too.
 * ObliczClick clears lines_ first, and the send and copy buttons stay disabled until a calculation
 * has listed rows. There is one window, held in the global SiatkaDyfrakcyjnaForm:
 * ShowGratingWindow creates it on first use, and the destructor clears the global.
 */
#include "ui/lesson/SiatkaDyfrakcyjnaForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "measure/Balmer.h"
#include "measure/Calibration.h"
#include "measure/TextReader.h"
#include "platform/Clipboard.h"
#include "ui/Controls.h"
#include "ui/lesson/LessonPicture.h"

// Null until ShowGratingWindow first runs, and null again once the window is destroyed.
TSiatkaDyfrakcyjnaForm* SiatkaDyfrakcyjnaForm = nullptr;

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Formats the value with `decimals` digits through the core, then swaps the point for a comma.
QString Comma(double value, int decimals) {
    return ui::WithDecimalComma(measure::FormatNumber(value, decimals));
}

// The text is trimmed before parsing. ParseNumber is also told whether the typed text holds a
// comma; an empty optional means the text did not parse.
std::optional<double> TypedNumber(const QLineEdit* edit) {
    const std::string text = edit->text().trimmed().toStdString();
    return measure::ParseNumber(text, text.find(',') != std::string::npos);
}

}  // namespace

TSiatkaDyfrakcyjnaForm::TSiatkaDyfrakcyjnaForm(const ui::TWindowContext& context)
    : ui::TExerciseWindow(context.MainWindow, "SiatkaDyfrakcyjnaForm",
                          "Ćwiczenie: siatka dyfrakcyjna", GratingHelpTopic) {
    resize(640, 460);
    MakeFields();
    MakeResults();
    LayOut();
    Wire();
    // Called by hand because the currentIndexChanged connection fires only on later changes. Here
    // it hides the second field for the default index 0.
    ReadingChanged();
    WyslijButton->setEnabled(false);
    KopiujTabeleButton->setEnabled(false);
    StatusLine->setText(Utf8("Wpisz kąty linii i naciśnij Enter."));
}

// --- Building the window ---

void TSiatkaDyfrakcyjnaForm::MakeFields() {
    using ui::Named;
    SiatkaList = Named(new QComboBox(this), "SiatkaList");
    SiatkaList->addItems({Utf8("rys na 1 mm"), Utf8("stała siatki d [µm]")});
    SiatkaEdit = Named(new QLineEdit(QStringLiteral("600"), this), "SiatkaEdit");
    RzadSpin = Named(new QSpinBox(this), "RzadSpin");
    RzadSpin->setRange(1, 20);
    NiepewnoscEdit = Named(new QLineEdit(QStringLiteral("0,1"), this), "NiepewnoscEdit");
    OdczytList = Named(new QComboBox(this), "OdczytList");
    // The item indices 0, 1 and 2 are cast straight to measure::AngleReading in ObliczClick, where
    // index 0 is compared with Deflection. Their order must match that enum's.
    OdczytList->addItems({Utf8("kąt ugięcia θ"), Utf8("odczyty po obu stronach rzędu zerowego"),
                          Utf8("odczyt linii i odczyt rzędu zerowego")});
    KatyEdit = Named(new QLineEdit(this), "KatyEdit");
    KatyEdit->setPlaceholderText(Utf8("np. 23,2; 16,9"));
    DrugieLabel = Named(new QLabel(this), "DrugieLabel");
    DrugieEdit = Named(new QLineEdit(this), "DrugieEdit");
    ObliczButton = Named(new QPushButton(Utf8("&Oblicz"), this), "ObliczButton");
}

void TSiatkaDyfrakcyjnaForm::MakeResults() {
    using ui::Named;
    // Six columns, matching the six cells that ListLines fills in each row.
    TabelaTable = Named(new QTableWidget(0, 6, this), "TabelaTable");
    TabelaTable->setHorizontalHeaderLabels({Utf8("Linia"), Utf8("θ [°]"), Utf8("u(θ) [°]"),
                                            Utf8("λ [nm]"), Utf8("u(λ) [nm]"), Utf8("Uwagi")});
    TabelaTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TabelaTable->verticalHeader()->hide();
    TabelaTable->horizontalHeader()->setStretchLastSection(true);
    WyslijButton = Named(new QPushButton(Utf8("&Wyślij do serii Balmera"), this), "WyslijButton");
    KopiujTabeleButton = Named(new QPushButton(Utf8("Kopiuj &tabelę"), this), "KopiujTabeleButton");
    StatusLine = Named(new QLabel(this), "StatusLine");
    StatusLine->setWordWrap(true);
}

void TSiatkaDyfrakcyjnaForm::LayOut() {
    const auto label = [this](const char* text, QWidget* buddy) {
        auto* l = new QLabel(Utf8(text), this);
        l->setBuddy(buddy);
        return l;
    };
    auto* fields = new QGridLayout;
    fields->addWidget(label("&Siatka:", SiatkaList), 0, 0);
    fields->addWidget(SiatkaList, 0, 1);
    fields->addWidget(SiatkaEdit, 0, 2);
    fields->addWidget(label("&Rząd widma m:", RzadSpin), 1, 0);
    fields->addWidget(RzadSpin, 1, 1);
    fields->addWidget(label("&Niepewność odczytu kąta [°]:", NiepewnoscEdit), 2, 0);
    fields->addWidget(NiepewnoscEdit, 2, 1);
    fields->addWidget(label("Sposób &odczytu:", OdczytList), 3, 0);
    fields->addWidget(OdczytList, 3, 1, 1, 2);
    fields->addWidget(label("&Kąty linii [°]:", KatyEdit), 4, 0);
    fields->addWidget(KatyEdit, 4, 1, 1, 2);
    // The label's text, with its own & mnemonic, is set in ReadingChanged; only its buddy is set
    // here.
    DrugieLabel->setBuddy(DrugieEdit);
    fields->addWidget(DrugieLabel, 5, 0);
    fields->addWidget(DrugieEdit, 5, 1, 1, 2);
    fields->addWidget(ObliczButton, 6, 2);
    fields->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(WyslijButton);
    buttons->addWidget(KopiujTabeleButton);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(TabelaTable, 1);
    layout->addLayout(buttons);
    layout->addWidget(StatusLine);
}

void TSiatkaDyfrakcyjnaForm::Wire() {
    // Enter in any of the four edits computes, just as Oblicz does.
    for (QLineEdit* edit : {SiatkaEdit, NiepewnoscEdit, KatyEdit, DrugieEdit})
        connect(edit, &QLineEdit::returnPressed, this, &TSiatkaDyfrakcyjnaForm::ObliczClick);
    connect(ObliczButton, &QPushButton::clicked, this, &TSiatkaDyfrakcyjnaForm::ObliczClick);
    connect(OdczytList, &QComboBox::currentIndexChanged, this,
            &TSiatkaDyfrakcyjnaForm::ReadingChanged);
    // Sends only the lines that yielded a wavelength. With none, nothing is emitted and the status
    // line keeps its text.
    connect(WyslijButton, &QPushButton::clicked, this, [this] {
        const std::vector<double> nm = Wavelengths();
        if (nm.empty()) return;
        emit sendToBalmer(nm);
        StatusLine->setText(Utf8("Długości fal wysłano do ćwiczenia „Seria Balmera”."));
    });
    connect(KopiujTabeleButton, &QPushButton::clicked, this, [this] {
        // Puts both forms on the clipboard: the shown table as tab-separated text, and the CSV.
        platform::CopyTable(TableText(false), TableText(true));
        StatusLine->setText(Utf8("Tabelę skopiowano do schowka."));
    });
}

TSiatkaDyfrakcyjnaForm::~TSiatkaDyfrakcyjnaForm() {
    // Clears the global only if it points at this window.
    if (SiatkaDyfrakcyjnaForm == this) SiatkaDyfrakcyjnaForm = nullptr;
}

void TSiatkaDyfrakcyjnaForm::ReadingChanged() {
    const int reading = OdczytList->currentIndex();
    // Index 0, the deflection angle, needs no second reading, so the field is hidden. Index 1 asks
    // for the readings on the other side; index 2 asks for the zero-order reading.
    DrugieLabel->setVisible(reading != 0);
    DrugieEdit->setVisible(reading != 0);
    DrugieLabel->setText(reading == 1 ? Utf8("Odczyty po &drugiej stronie [°]:")
                                      : Utf8("Odczyt rzędu &zerowego [°]:"));
    KatyEdit->setPlaceholderText(reading == 0 ? Utf8("np. 23,2; 16,9") : Utf8("np. 203,2; 196,9"));
}

void TSiatkaDyfrakcyjnaForm::ObliczClick() {
    // State is reset before any check, so refused input leaves an empty table, no lines and both
    // buttons disabled.
    lines_.clear();
    TabelaTable->setRowCount(0);
    WyslijButton->setEnabled(false);
    KopiujTabeleButton->setEnabled(false);
    // `refuse` returns void, so `return refuse(...)` both sets the status text and leaves
    // ObliczClick.
    const auto refuse = [this](const QString& text) {
        StatusLine->setText(text);
        return;
    };
    const auto grating = TypedNumber(SiatkaEdit);
    // Written as !(x > 0) so that NaN is refused along with 0 and negative values.
    if (!grating || !(*grating > 0.0))
        return refuse(SiatkaList->currentIndex() == 0
                          ? Utf8("Podaj liczbę rys na milimetr większą od zera.")
                          : Utf8("Podaj stałą siatki w mikrometrach większą od zera."));
    // Index 0 reads the number as lines per mm. The period is what the status line later prints in
    // nm.
    const double period = SiatkaList->currentIndex() == 0
                              ? measure::PeriodFromLinesPerMm(*grating)
                              : measure::PeriodFromMicrometres(*grating);
    const auto uncertainty = TypedNumber(NiepewnoscEdit);
    // Zero uncertainty is accepted; a negative value or NaN is refused.
    if (!uncertainty || !(*uncertainty >= 0.0))
        return refuse(Utf8("Podaj niepewność odczytu kąta w stopniach (np. 0,1)."));
    std::string problem;
    // On failure, ParseNumberList fills `problem`, which is quoted in the status line.
    const auto first = measure::ParseNumberList(KatyEdit->text().toStdString(), problem);
    if (!first) return refuse(Utf8("Kąty linii: ") + QString::fromStdString(problem) + Utf8("."));
    const auto reading = static_cast<measure::AngleReading>(OdczytList->currentIndex());
    // In deflection mode the second readings stay zeros, one for each angle, so ListLines can
    // still index second[i].
    std::vector<double> second(first->size(), 0.0);
    if (reading != measure::AngleReading::Deflection) {
        const auto other = measure::ParseNumberList(DrugieEdit->text().toStdString(), problem);
        if (!other)
            return refuse(DrugieLabel->text().remove(QLatin1Char('&')) + QLatin1Char(' ') +
                          QString::fromStdString(problem) + Utf8("."));
        // A single second value is used for every line, as one zero-order reading; otherwise the
        // counts must match. With 3 angles, 1 reading gives three copies of it, while 2 readings
        // are refused.
        if (other->size() == 1)
            second.assign(first->size(), other->front());
        else if (other->size() == first->size())
            second = *other;
        else
            return refuse(
                Utf8("Podaj tyle drugich odczytów, ile kątów linii (albo jeden "
                     "odczyt rzędu zerowego)."));
    }

    // Sending is enabled only if some line worked. Copying is enabled even when none did, so the
    // problems in "Uwagi" can still be copied.
    const int good = ListLines(period, reading, *first, second, *uncertainty);
    WyslijButton->setEnabled(good > 0);
    KopiujTabeleButton->setEnabled(true);
    // With 4 angles of which 3 give a wavelength, good = 3 and bad = 1, so the status line reports
    // one impossible angle.
    const int bad = static_cast<int>(first->size()) - good;
    StatusLine->setText(Utf8("Obliczono długości fal: ") + QString::number(good) +
                        (bad > 0 ? Utf8("; niemożliwych kątów: ") + QString::number(bad) +
                                       Utf8(" (opis w kolumnie „Uwagi”)")
                                 : QString()) +
                        Utf8(". Stała siatki d = ") + Comma(period, 1) + Utf8(" nm."));
}

// Keeps the order of lines_ but skips failed lines, so an index here need not match a table row.
std::vector<double> TSiatkaDyfrakcyjnaForm::Wavelengths() const {
    std::vector<double> nm;
    for (const measure::GratingLine& line : lines_)
        if (line.Ok) nm.push_back(line.WavelengthNm);
    return nm;
}

int TSiatkaDyfrakcyjnaForm::ListLines(double period, measure::AngleReading reading,
                                      const std::vector<double>& first,
                                      const std::vector<double>& second, double uncertainty) {
    int good = 0;
    // One row for each angle, failed ones included.
    TabelaTable->setRowCount(static_cast<int>(first.size()));
    for (std::size_t i = 0; i < first.size(); ++i) {
        const measure::GratingLine line = measure::GratingWavelength(
            period, RzadSpin->value(), reading, first[i], second[i], uncertainty);
        lines_.push_back(line);
        // A failed line leaves λ and u(λ) blank and shows its Problem text under "Uwagi".
        const QString cells[] = {
            QString::number(i + 1),
            Comma(line.AngleDegrees, 3),
            Comma(line.AngleUncertainty, 3),
            line.Ok ? Comma(line.WavelengthNm, 1) : QString(),
            line.Ok ? ui::WithDecimalComma(measure::FormatSignificant(line.UncertaintyNm, 2))
                    : QString(),
            QString::fromStdString(line.Problem)};
        for (int column = 0; column < 6; ++column)
            TabelaTable->setItem(static_cast<int>(i), column, new QTableWidgetItem(cells[column]));
        if (line.Ok) ++good;
    }
    return good;
}

QString TSiatkaDyfrakcyjnaForm::TableText(bool csv) const {
    // The CSV keeps points, since FormatNumber's output is not converted, and has no "Uwagi"
    // column. Rows come from lines_, not from the table widget.
    if (csv) {
        QString text = QStringLiteral(
            "line,angle_deg,angle_uncertainty_deg,wavelength_nm,wavelength_uncertainty_nm\n");
        int i = 0;
        for (const measure::GratingLine& line : lines_) {
            text +=
                QString::number(++i) + QLatin1Char(',') +
                QString::fromStdString(measure::FormatNumber(line.AngleDegrees, 4)) +
                QLatin1Char(',') +
                QString::fromStdString(measure::FormatNumber(line.AngleUncertainty, 4)) +
                QLatin1Char(',') +
                (line.Ok ? QString::fromStdString(measure::FormatNumber(line.WavelengthNm, 3)) +
                               QLatin1Char(',') +
                               QString::fromStdString(measure::FormatNumber(line.UncertaintyNm, 3))
                         : QStringLiteral(",")) +
                QLatin1Char('\n');
        }
        return text;
    }
    // The plain-text form copies the table exactly as shown, with decimal commas.
    return ui::TableWidgetText(*TabelaTable);
}

void ShowGratingWindow(const ui::TWindowContext& context) {
    // Only the first call's context is used; later calls reuse the existing window and bring it
    // forward with the focus on the angle field.
    if (!SiatkaDyfrakcyjnaForm) SiatkaDyfrakcyjnaForm = new TSiatkaDyfrakcyjnaForm(context);
    SiatkaDyfrakcyjnaForm->Present(SiatkaDyfrakcyjnaForm->KatyEdit);
}
