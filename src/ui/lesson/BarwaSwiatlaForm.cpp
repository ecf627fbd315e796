/*
 * Computes and shows the colour of one chosen light source. The constructor builds the controls,
 * picks the halogen preset and runs SourceChanged, which enables the temperature field only for
 * the black body and then calls ObliczClick. ObliczClick turns the chosen source into a
 * measure::Spectrum: the measured one, D65, or a Planck spectrum at a preset or typed temperature.
 * It passes measure::ColourOfSpectrum's result to Show, or passes an empty SourceColour carrying a
 * Problem when no spectrum can be had. Show keeps that result and its name in colour_ and name_,
 * which the result text, the swatch, the copy button and Draw all read afterwards; Draw paints the
 * chromaticity diagram from colour_ whenever the shared picture is redrawn.
 */
#include "ui/lesson/BarwaSwiatlaForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "measure/Calibration.h"
#include "measure/TextReader.h"
#include "platform/Clipboard.h"
#include "ui/Controls.h"
#include "ui/lesson/LessonPicture.h"
#include "view/LessonPlots.h"

// The single window, made on first use by ShowColourWindow and set back to null by its destructor.
TBarwaSwiatlaForm* BarwaSwiatlaForm = nullptr;

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Fixed-point text with the given number of decimals, its decimal point turned into a comma, as
// every number in this window is shown.
QString Comma(double value, int decimals) {
    return ui::WithDecimalComma(measure::FixedNumber(value, decimals));
}

// The sources of the list, in its order.
enum Source { Measured, BlackBody, Bulb, Halogen, IlluminantA, Daylight };

// Entries follow the Source enum's order. ZrodloList is filled from this array in order, and
// ObliczClick indexes it with the list's current index, so the enum, this array and the list must
// stay aligned.
struct Preset {
    const char* name;
    double kelvin;  // 0: not a black body
};
// Measured, BlackBody and Daylight carry 0 here: their spectra come from elsewhere, and the black
// body's temperature comes from TemperaturaEdit.
const Preset kPresets[] = {
    {"Widmo zmierzone (z okna „Widmo zmierzone”)", 0.0},
    {"Ciało doskonale czarne o temperaturze:", 0.0},
    {"Żarówka (ciało czarne, 2700 K)", 2700.0},
    {"Lampa halogenowa (ciało czarne, 2900 K)", 2900.0},
    {"Iluminant A CIE (2856 K)", 2856.0},
    {"Światło dzienne, iluminant D65 CIE", 0.0},
};

}  // namespace

TBarwaSwiatlaForm::TBarwaSwiatlaForm(const ui::TWindowContext& context)
    : ui::TExerciseWindow(context.MainWindow, "BarwaSwiatlaForm", "Ćwiczenie: barwa światła",
                          ColourHelpTopic) {
    resize(640, 680);
    MakeControls();
    LayOut();
    Wire();
    // QComboBox does not emit activated for a change made in code, so SourceChanged is called by
    // hand to give the window a result as soon as it opens.
    ZrodloList->setCurrentIndex(Halogen);
    SourceChanged();
}

// --- Building the window ---

void TBarwaSwiatlaForm::MakeControls() {
    using ui::Named;
    ZrodloList = Named(new QComboBox(this), "ZrodloList");
    for (const Preset& preset : kPresets) ZrodloList->addItem(Utf8(preset.name));
    TemperaturaEdit = Named(new QLineEdit(QStringLiteral("3000"), this), "TemperaturaEdit");
    ObliczButton = Named(new QPushButton(Utf8("&Oblicz"), this), "ObliczButton");
    WynikLabel = Named(new QLabel(this), "WynikLabel");
    WynikLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    UwagaLabel = Named(new QLabel(this), "UwagaLabel");
    UwagaLabel->setWordWrap(true);
    ProbkaLabel = Named(new QLabel(this), "ProbkaLabel");
    ProbkaLabel->setFixedSize(96, 64);
    ProbkaLabel->setFrameShape(QFrame::Box);
    // Autofill makes the label paint its palette's Window colour, which is how Show sets the
    // swatch.
    ProbkaLabel->setAutoFillBackground(true);
    ProbkaLabel->setToolTip(Utf8("Barwa światła na ekranie (sRGB), w najjaśniejszej postaci"));
    WykresPicture = Named(new ui::TLessonPicture(this), "WykresPicture");
    KopiujWynikButton = Named(new QPushButton(Utf8("Kopiuj &wynik"), this), "KopiujWynikButton");
    StatusLine = Named(new QLabel(this), "StatusLine");
    StatusLine->setWordWrap(true);
    // Makes the shared picture's buttons that Show enables and disables together with
    // KopiujWynikButton.
    ui::MakePictureButtons(this, *this);

    // The & in each label's text gives an Alt shortcut that moves the focus to its buddy control.
    ZrodloLabel = new QLabel(Utf8("Ź&ródło światła:"), this);
    ZrodloLabel->setBuddy(ZrodloList);
    TemperaturaLabel = new QLabel(Utf8("&Temperatura [K]:"), this);
    TemperaturaLabel->setBuddy(TemperaturaEdit);
}

void TBarwaSwiatlaForm::LayOut() {
    auto* fields = new QGridLayout;
    fields->addWidget(ZrodloLabel, 0, 0);
    // The list spans columns 1 and 2 so it lines up with the temperature field and the Oblicz
    // button below; column 1 takes any extra width.
    fields->addWidget(ZrodloList, 0, 1, 1, 2);
    fields->addWidget(TemperaturaLabel, 1, 0);
    fields->addWidget(TemperaturaEdit, 1, 1);
    fields->addWidget(ObliczButton, 1, 2);
    fields->setColumnStretch(1, 1);
    auto* result = new QHBoxLayout;
    result->addWidget(ProbkaLabel);
    result->addWidget(WynikLabel, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(result);
    layout->addWidget(UwagaLabel);
    // The rest of the layout, including KopiujWynikButton, is handed to the shared picture helper.
    ui::LayOutPicture(layout, *this, KopiujWynikButton);
}

void TBarwaSwiatlaForm::Wire() {
    // Draw paints the picture. The title lambda reads name_ each time it is asked for, so the
    // title follows the last shown result.
    ui::WirePicture(
        this, *this, [this](QPainter& painter, int w, int h) { Draw(painter, w, h); },
        [this] { return Utf8("Wykres chromatyczności CIE 1931: ") + name_; });
    connect(ObliczButton, &QPushButton::clicked, this, &TBarwaSwiatlaForm::ObliczClick);
    connect(TemperaturaEdit, &QLineEdit::returnPressed, this, &TBarwaSwiatlaForm::ObliczClick);
    // activated fires only on the person's choice, including picking the current entry again,
    // which recomputes.
    connect(ZrodloList, &QComboBox::activated, this, &TBarwaSwiatlaForm::SourceChanged);
    // Copies the name and the summary of colour_, the last shown result; Show enables this button
    // only while that result is Ok.
    connect(KopiujWynikButton, &QPushButton::clicked, this, [this] {
        platform::CopyText(name_ + QLatin1Char('\n') +
                           QString::fromStdString(measure::ColourSummaryText(colour_)));
        StatusLine->setText(Utf8("Wynik skopiowano do schowka."));
    });
}

TBarwaSwiatlaForm::~TBarwaSwiatlaForm() {
    // The check leaves the global alone if it already points at another window.
    if (BarwaSwiatlaForm == this) BarwaSwiatlaForm = nullptr;
}

void TBarwaSwiatlaForm::SourceChanged() {
    // Only the black body takes a typed temperature; the field is disabled for every other entry.
    TemperaturaEdit->setEnabled(ZrodloList->currentIndex() == BlackBody);
    ObliczClick();
}

void TBarwaSwiatlaForm::ObliczClick() {
    // name starts as the list's text and is replaced by a shorter one for the measured spectrum
    // and the black body; for example, 3000 typed with the black body chosen yields "ciało
    // doskonale czarne, 3000 K".
    const int source = ZrodloList->currentIndex();
    measure::Spectrum spectrum;
    QString name = ZrodloList->currentText();
    if (source == Measured) {
        const std::optional<measure::Spectrum> measured = MeasuredSpectrum();
        // With no measured spectrum, Show receives an empty SourceColour carrying only the shared
        // message as its Problem.
        if (!measured) {
            measure::SourceColour none;
            none.Problem = ui::kNoMeasuredSpectrum;
            Show(none, name);
            return;
        }
        spectrum = *measured;
        name = Utf8("widmo zmierzone");
    } else if (source == Daylight) {
        spectrum = measure::DaylightD65();
    } else {
        double kelvin = kPresets[source].kelvin;
        if (source == BlackBody) {
            const std::string text = TemperaturaEdit->text().trimmed().toStdString();
            // The second argument tells the parser whether the typed text contains a comma.
            const auto typed = measure::ParseNumber(text, text.find(',') != std::string::npos);
            // Written as a negated range check so that a NaN, which fails both comparisons, is
            // refused too; 499 or 100001 get the same message.
            if (!typed || !(*typed >= 500.0 && *typed <= 100000.0)) {
                measure::SourceColour none;
                none.Problem = "Podaj temperaturę od 500 do 100000 K.";
                Show(none, name);
                return;
            }
            kelvin = *typed;
            name = Utf8("ciało doskonale czarne, ") + Comma(kelvin, 0) + Utf8(" K");
        }
        // Bulb, halogen and illuminant A take their temperature from kPresets; for example,
        // halogen gives a 2900 K Planck spectrum.
        spectrum = measure::PlanckSpectrum(kelvin);
    }
    Show(measure::ColourOfSpectrum(spectrum), name);
}

void TBarwaSwiatlaForm::Show(const measure::SourceColour& colour, const QString& name) {
    // Stored first so that Draw, the copy handler and the picture title all see this result,
    // whether or not it is Ok.
    colour_ = colour;
    name_ = name;
    for (QPushButton* b : {KopiujWynikButton, KopiujObrazButton, ZapiszObrazButton, DrukujButton})
        b->setEnabled(colour.Ok);
    QPalette palette = ProbkaLabel->palette();
    if (!colour.Ok) {
        WynikLabel->clear();
        UwagaLabel->setText(QString::fromStdString(colour.Problem));
        // With no colour, the swatch takes the palette's Button colour, so it looks blank instead
        // of keeping the previous colour.
        palette.setColor(QPalette::Window, palette.color(QPalette::Button));
        ProbkaLabel->setPalette(palette);
        StatusLine->setText(Utf8("Barwy nie wyznaczono."));
        WykresPicture->Redraw();
        return;
    }
    const measure::Chromaticity& c = colour.Colour;
    QString text = Utf8("x = ") + Comma(c.x, 4) + Utf8(", y = ") + Comma(c.y, 4) + Utf8("\n");
    // Three cases: a temperature found near the locus shows CCT and Duv to four places; a
    // temperature far from the locus shows only Duv, to three places; no temperature means outside
    // 1000–100000 K.
    if (colour.Temperature.Ok && colour.NearLocus)
        text += Utf8("Najbliższa temperatura barwowa: ") + Comma(colour.Temperature.Kelvin, 0) +
                Utf8(" K, Duv = ") + Comma(colour.Temperature.Duv, 4);
    else if (colour.Temperature.Ok)
        text += Utf8("Nie leży blisko krzywej Plancka (Duv = ") + Comma(colour.Temperature.Duv, 3) +
                Utf8("): temperatura barwowa nic tu nie mówi.");
    else
        text += Utf8("Poza zakresem temperatur barwowych 1000–100000 K.");
    WynikLabel->setText(text);

    QStringList notes;
    // The result's own note comes first, then the swatch note; they are joined with a space into
    // one wrapped paragraph.
    if (!colour.Note.empty()) notes << QString::fromStdString(colour.Note);
    const measure::Swatch swatch = measure::SwatchOf(c);
    // Outside means the screen cannot show this chromaticity exactly; the swatch still gets the
    // colour SwatchOf returns.
    if (swatch.Outside)
        notes << Utf8(
            "Tej barwy ekran nie pokaże dokładnie: próbka jest najbliższą, jaką "
            "potrafi.");
    UwagaLabel->setText(notes.join(QLatin1Char(' ')));
    palette.setColor(QPalette::Window, QColor(swatch.Red, swatch.Green, swatch.Blue));
    ProbkaLabel->setPalette(palette);
    StatusLine->setText(Utf8("Barwa: ") + name + Utf8("."));
    // Redrawn in both branches, so the diagram's cross appears or disappears with the result.
    WykresPicture->Redraw();
}

void TBarwaSwiatlaForm::Draw(QPainter& painter, int width, int height) const {
    // A point is passed only for an Ok result; otherwise only the diagram's frame, ticks and loci
    // are drawn.
    const std::optional<QPointF> point =
        colour_.Ok ? std::optional<QPointF>(QPointF(colour_.Colour.x, colour_.Colour.y))
                   : std::nullopt;
    // The diagram comes back in pixels for this width and height: the frame, ticks, both loci,
    // their marks and the point.
    const view::TChromaticityDiagram d = view::ChromaticityDiagram(point, width, height);
    const QFontMetricsF metrics(painter.font());
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(d.Frame);
    ui::DrawPlotTicks(painter, d.XTicks, d.Frame.bottom(), d.YTicks, d.Frame.left());
    painter.drawText(QPointF(d.Frame.right() - 12, d.Frame.bottom() - 4), QStringLiteral("x"));
    painter.drawText(QPointF(d.Frame.left() + 4, d.Frame.top() + metrics.ascent()),
                     QStringLiteral("y"));

    painter.setPen(QPen(QColor(0xE0, 0xE0, 0xE0), 1.5));
    painter.drawPolyline(d.SpectralLocus);
    for (const view::TLabelledPoint& mark : d.WavelengthMarks) {
        painter.drawEllipse(mark.At, 1.5, 1.5);
        painter.drawText(mark.At + QPointF(4, -2), mark.Label);
    }
    painter.setPen(QPen(QColor(0xFF, 0xA0, 0x40), 1.5));
    painter.drawPolyline(d.PlanckianLocus);
    for (const view::TLabelledPoint& mark : d.TemperatureMarks) {
        painter.drawLine(mark.At + QPointF(0, -3), mark.At + QPointF(0, 3));
        // Each temperature label is centred under its tick by shifting it left by half its text
        // width.
        painter.drawText(
            mark.At + QPointF(-metrics.horizontalAdvance(mark.Label) / 2, metrics.ascent() + 4),
            mark.Label);
    }
    // d.Point is the point in pixels as the diagram returns it; when it is empty, no cross is
    // drawn.
    if (d.Point) {
        painter.setPen(QPen(QColor(0xFF, 0xFF, 0xFF), 2.0));
        painter.drawLine(*d.Point + QPointF(-7, 0), *d.Point + QPointF(7, 0));
        painter.drawLine(*d.Point + QPointF(0, -7), *d.Point + QPointF(0, 7));
        painter.drawEllipse(*d.Point, 4.0, 4.0);
    }
}

void ShowColourWindow(const ui::TWindowContext& context) {
    // Made once and kept; later calls only present it again, with ZrodloList as the control to
    // start at.
    if (!BarwaSwiatlaForm) BarwaSwiatlaForm = new TBarwaSwiatlaForm(context);
    BarwaSwiatlaForm->Present(BarwaSwiatlaForm->ZrodloList);
}
