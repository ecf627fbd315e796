/*
 * A tool window tied to a TWidmoZmierzoneForm that sets its dark and flat frames, makes or opens
 * an instrument response, and plots the response over the measured spectrum corrected by it. The
 * frames are stored on the measured window through SetDark and SetFlat, and its correctionsChanged
 * signal calls Refresh here. The response lives here in response_, together with either the lamp
 * recording it came from (lamp_, lampPath_) or the file it was opened from (responsePath_). Apply
 * hands it to the measured window only when StosujBox is checked, then refreshes; DrawPlot, the
 * canvas's draw callback, takes its two curves from PlotCurves. ShowCharacteristicWindow keeps one
 * such window per measured window.
 */
#include "ui/measure/CharakterystykaForm.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "measure/Calibration.h"
#include "measure/DarkFlat.h"
#include "measure/Source.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/Font.h"
#include "platform/WindowPlacement.h"
#include "render/MeasuredPlot.h"
#include "ui/Controls.h"
#include "ui/Help.h"
#include "ui/SpectrumView.h"
#include "ui/lesson/LessonPicture.h"
#include "ui/measure/MeasureWindow.h"
#include "ui/measure/WidmoZmierzoneForm.h"
#include "view/MeasuredPlot.h"

namespace {

const char* const kCaption = "Charakterystyka przyrządu";
const char* const kFrameFilter =
    "Zdjęcia i obrazy FITS (*.png *.jpg *.jpeg *.tif *.tiff *.bmp *.fit *.fits *.fts);;"
    "Wszystkie pliki (*)";
const char* const kTableFilter =
    "Widma i tabele (*.csv *.txt *.dat *.tsv *.fit *.fits *.fts *.png *.jpg *.jpeg *.tif "
    "*.tiff);;Wszystkie pliki (*)";

// The plot's rows: the response over the top, the corrected spectrum under it, the scale.
constexpr int kResponseTop = 18;
// Canvas rows; the gap between kResponseBottom and kSpectrumTop holds the second curve's caption,
// and the scale runs from kScaleTop to the canvas bottom.
constexpr int kResponseBottom = 112;
constexpr int kSpectrumTop = 132;
constexpr int kSpectrumBottom = 212;
constexpr int kScaleTop = 216;

constexpr render::TColor kResponseColour = render::RGB(255, 200, 60);
constexpr render::TColor kSpectrumColour = render::RGB(120, 230, 120);
// The parts left out: the response under its floor, the samples it does not cover.
constexpr render::TColor kLeftOutColour = render::RGB(110, 110, 110);
constexpr render::TColor kTextColour = render::RGB(220, 220, 220);
constexpr render::TColor kScaleColour = render::clYellow;

QString Utf8(const char* text) { return QString::fromUtf8(text); }
QString Text(const std::string& text) { return QString::fromStdString(text); }
// Formats with the given number of decimals, then swaps the point for a comma.
QString Number(double value, int decimals) {
    return ui::WithDecimalComma(measure::FormatNumber(value, decimals));
}

// A curve between two rows; the columns whose samples are flagged (the plot carries the flag in
// the spectrum's `saturated`) drawn in the grey of what is left out.
void DrawCurve(render::TCanvas& canvas, const measure::Spectrum& curve, const view::TPlotAxis& axis,
               int rowTop, int rowBottom, render::TColor colour) {
    // Both curves go through the same axis, so their columns line up by nm.
    render::PaintCurve(canvas, view::ProfileColumns(curve, axis), view::ProfileTop(curve), rowTop,
                       rowBottom, colour, kLeftOutColour);
}

// The sensor's frames: each with its file's name and its removal.
QGroupBox* BuildFramesGroup(QWidget* w, TCharakterystykaFormUi& ui) {
    // Fills the four button pointers of ui, each named and with its tooltip, before the grid below
    // places them.
    ui::MakeTextButtons(
        w, {
               {&ui.CiemnaButton, "CiemnaButton", "Ciemna klatka…",
                "Zdjęcie lub obraz FITS zrobiony przy zasłoniętym wejściu, z tym samym "
                "naświetleniem: odejmowany od obrazu widma"},
               {&ui.CiemnaUsunButton, "CiemnaUsunButton", "Bez ciemnej",
                "Rezygnacja z ciemnej klatki"},
               {&ui.PlaskaButton, "PlaskaButton", "Płaska klatka…",
                "Zdjęcie równomiernie oświetlonego pola: obraz widma jest przez nie "
                "dzielony, żeby wyrównać czułość pikseli"},
               {&ui.PlaskaUsunButton, "PlaskaUsunButton", "Bez płaskiej",
                "Rezygnacja z płaskiej klatki"},
           });
    ui.CiemnaLabel = new QLabel(w);
    ui.CiemnaLabel->setObjectName(QStringLiteral("CiemnaLabel"));
    ui.PlaskaLabel = new QLabel(w);
    ui.PlaskaLabel->setObjectName(QStringLiteral("PlaskaLabel"));
    auto* frames = new QGridLayout;
    frames->addWidget(ui.CiemnaButton, 0, 0);
    frames->addWidget(ui.CiemnaLabel, 0, 1);
    frames->addWidget(ui.CiemnaUsunButton, 0, 2);
    frames->addWidget(ui.PlaskaButton, 1, 0);
    frames->addWidget(ui.PlaskaLabel, 1, 1);
    frames->addWidget(ui.PlaskaUsunButton, 1, 2);
    // The file name column takes the spare width, keeping the buttons at their own size.
    frames->setColumnStretch(1, 1);
    auto* framesGroup = new QGroupBox(Utf8("Ciemna i płaska klatka (zdjęcia i obrazy FITS)"), w);
    framesGroup->setObjectName(QStringLiteral("KlatkiGroup"));
    framesGroup->setLayout(frames);
    return framesGroup;
}

// The response: the lamp's temperature and recording, the saved curve's opening and saving,
// its application, what it is, and the plot.
QGroupBox* BuildResponseGroup(QWidget* w, TCharakterystykaFormUi& ui) {
    constexpr int kWidth = TCharakterystykaForm::kWidth;
    constexpr int kHeight = TCharakterystykaForm::kHeight;
    auto* temperatureLabel = new QLabel(Utf8("Temperatura barwowa lampy:"), w);
    ui.TemperaturaBox = new QSpinBox(w);
    ui.TemperaturaBox->setObjectName(QStringLiteral("TemperaturaBox"));
    // The spin box takes whole kelvins, so the constants are cast to int and any fraction is
    // dropped.
    ui.TemperaturaBox->setRange(static_cast<int>(measure::kLowestKelvin),
                                static_cast<int>(measure::kHighestKelvin));
    ui.TemperaturaBox->setSingleStep(100);
    ui.TemperaturaBox->setValue(static_cast<int>(measure::kHalogenKelvin));
    ui.TemperaturaBox->setSuffix(QStringLiteral(" K"));
    ui.TemperaturaBox->setToolTip(
        Utf8("Halogen ok. 2900–3200 K, zwykła żarówka ok. 2700 K (z opakowania lub "
             "danych lampy)"));
    temperatureLabel->setBuddy(ui.TemperaturaBox);
    ui::MakeTextButtons(
        w, {
               {&ui.LampaButton, "LampaButton", "Z nagrania lampy…",
                "Nagranie lampy halogenowej lub żarówki tym samym przyrządem: zdjęcie "
                "(wzdłuż pasma i skalą okna „Widmo zmierzone”) albo skalibrowane widmo"},
               {&ui.OtworzButton, "OtworzButton", "Otwórz charakterystykę…",
                "Charakterystyka zapisana wcześniej (CSV: długość fali w nm, czułość)"},
               {&ui.ZapiszButton, "ZapiszButton", "Zapisz charakterystykę…",
                "Zapisanie charakterystyki do pliku CSV o wybranej nazwie"},
           });
    ui.StosujBox = new QCheckBox(Utf8("Stosuj do widma"), w);
    ui.StosujBox->setObjectName(QStringLiteral("StosujBox"));
    ui.StosujBox->setToolTip(
        Utf8("Widmo okna „Widmo zmierzone” kopiowane, zapisywane i pokazywane w porównaniu "
             "jest dzielone przez charakterystykę; części, gdzie czułość jest poniżej 5 % "
             "szczytu, są pomijane"));
    auto* responseRow = new QHBoxLayout;
    responseRow->addWidget(temperatureLabel);
    responseRow->addWidget(ui.TemperaturaBox);
    responseRow->addWidget(ui.LampaButton);
    responseRow->addStretch(1);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(ui.OtworzButton);
    fileRow->addWidget(ui.ZapiszButton);
    fileRow->addStretch(1);
    fileRow->addWidget(ui.StosujBox);
    ui.OpisLabel = new QLabel(w);
    ui.OpisLabel->setObjectName(QStringLiteral("OpisLabel"));
    ui.OpisLabel->setWordWrap(true);
    ui.OpisLabel->setFixedWidth(kWidth);
    // Three lines of height from the start, so the plot below does not jump as the text grows.
    ui.OpisLabel->setMinimumHeight(3 * ui.OpisLabel->fontMetrics().lineSpacing());
    ui.OpisLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui.WykresPicture = new ui::TSpectrumView(w, kWidth, kHeight);
    ui.WykresPicture->setObjectName(QStringLiteral("WykresPicture"));
    // The canvas matches the widget's fixed size, so the drawing code can use kWidth and kHeight
    // as its bounds.
    ui.WykresPicture->ResizeCanvas(kWidth, kHeight);
    auto* responseGroup = new QGroupBox(Utf8("Czułość widmowa z lampy o znanej temperaturze"), w);
    responseGroup->setObjectName(QStringLiteral("CzuloscGroup"));
    auto* responseLayout = new QVBoxLayout(responseGroup);
    responseLayout->addLayout(responseRow);
    responseLayout->addLayout(fileRow);
    responseLayout->addWidget(ui.OpisLabel);
    responseLayout->addWidget(ui.WykresPicture);
    return responseGroup;
}

// Makes every control of the characteristic window into `ui` as children of `w` and lays them
// out: the frames over the response, the status line under them.
void BuildCharacteristicForm(QWidget* w, TCharakterystykaFormUi& ui) {
    QGroupBox* framesGroup = BuildFramesGroup(w, ui);
    QGroupBox* responseGroup = BuildResponseGroup(w, ui);
    ui.StatusLine = ui::MakeStatusLine(w);

    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(8, 8, 8, 4);
    layout->addWidget(framesGroup);
    layout->addWidget(responseGroup);
    layout->addWidget(ui.StatusLine);
}

// The scale in nm under the plot.
void DrawNanometreScale(render::TCanvas& canvas, const view::TPlotAxis& axis) {
    constexpr int kWidth = TCharakterystykaForm::kWidth;
    constexpr int kHeight = TCharakterystykaForm::kHeight;
    const double lo = axis.Lo;
    const double hi = axis.Hi;
    canvas.Pen.Color = kScaleColour;
    canvas.MoveTo(0, kScaleTop);
    canvas.LineTo(kWidth, kScaleTop);
    canvas.Font.Color = kScaleColour;
    for (const render::TAxisTick& tick :
         render::AxisTicks(lo, hi, kWidth, 60, [&](double nm) { return axis.ColumnOf(nm); })) {
        canvas.MoveTo(tick.Column, kScaleTop);
        // Labelled ticks are 6 pixels long, the others 3.
        canvas.LineTo(tick.Column, kScaleTop + (tick.Labelled ? 6 : 3));
        if (!tick.Labelled) continue;
        const QString label = Number(tick.Value, 1);
        // The label is centred on its tick, then shifted so it lies wholly inside the canvas at
        // either edge.
        canvas.TextOut(std::clamp(tick.Column - canvas.TextWidth(label) / 2, 0,
                                  kWidth - canvas.TextWidth(label)),
                       kScaleTop + 8, label);
    }
    const QString unit = QStringLiteral("nm");
    canvas.TextOut(kWidth - canvas.TextWidth(unit) - 2, kHeight - 16, unit);
}

}  // namespace

TCharakterystykaForm::TCharakterystykaForm(TWidmoZmierzoneForm* measured)
    : QWidget(measured, ui::MeasureWindowFlags(false)), measured_(measured) {
    ui::SetUpWindow(this, "CharakterystykaForm", kCaption, CharacteristicHelpTopic);

    // The form is its own TCharakterystykaFormUi, so the builders fill this object's control
    // pointers.
    BuildCharacteristicForm(this, *this);
    // Must follow the build, since WykresPicture is created there.
    WykresPicture->SetDraw([this] { DrawPlot(); });
    ConnectControls();
    // Frames set or removed on the measured window update the labels and buttons here.
    connect(measured, &TWidmoZmierzoneForm::correctionsChanged, this,
            &TCharakterystykaForm::Refresh);
    Refresh();
}

void TCharakterystykaForm::ConnectControls() {
    connect(CiemnaButton, &QPushButton::clicked, this,
            [this] { ChooseFile(&TCharakterystykaForm::OpenDark, "Ciemna klatka", kFrameFilter); });
    connect(PlaskaButton, &QPushButton::clicked, this,
            [this] { ChooseFile(&TCharakterystykaForm::OpenFlat, "Płaska klatka", kFrameFilter); });
    // An empty value removes the frame; no Refresh is called here.
    connect(CiemnaUsunButton, &QPushButton::clicked, this, [this] { measured_->SetDark({}); });
    connect(PlaskaUsunButton, &QPushButton::clicked, this, [this] { measured_->SetFlat({}); });
    connect(LampaButton, &QPushButton::clicked, this, [this] {
        ChooseFile(&TCharakterystykaForm::OpenLamp, "Nagranie lampy", kTableFilter);
    });
    connect(OtworzButton, &QPushButton::clicked, this, [this] {
        ChooseFile(&TCharakterystykaForm::OpenResponse, "Otwórz charakterystykę", kTableFilter);
    });
    connect(ZapiszButton, &QPushButton::clicked, this, &TCharakterystykaForm::SaveResponse);
    connect(StosujBox, &QCheckBox::toggled, this, &TCharakterystykaForm::Apply);
    // Only a response made from a lamp recording is remade for a new temperature; an opened
    // response file keeps its values.
    connect(TemperaturaBox, &QSpinBox::valueChanged, this, [this] {
        if (lamp_) MakeFromLamp();
    });
}

void TCharakterystykaForm::Refuse(const QString& message) {
    platform::MessageBox(Utf8(kCaption), message, platform::Buttons::Ok, platform::Icon::Warning,
                         this);
}

void TCharakterystykaForm::ChooseFile(bool (TCharakterystykaForm::*open)(const QString&),
                                      const char* caption, const char* filter) {
    const QString path = platform::OpenFileName(this, Utf8(caption), Utf8(filter));
    // An empty path means the dialog was cancelled; the opener's result is not used.
    if (!path.isEmpty()) (this->*open)(path);
}

std::optional<measure::Frame> TCharakterystykaForm::OpenFrame(const QString& path, QString& name) {
    const measure::Result<measure::Measurement> read = measure::OpenMeasurement(path);
    if (!read) {
        Refuse(Text(read.Message()));
        return std::nullopt;
    }
    // Frames must be pictures, so a one-dimensional file is refused.
    if (!read->IsTwoDimensional()) {
        Refuse(
            Utf8("To widmo jednowymiarowe; ciemna i płaska klatka to zdjęcia lub obrazy "
                 "FITS tego samego rozmiaru co zdjęcie widma."));
        return std::nullopt;
    }
    // The name is set only when a frame is returned.
    name = QFileInfo(path).fileName();
    return measure::MeasurementFrame(read.Value());
}

bool TCharakterystykaForm::OpenDark(const QString& path) { return OpenFrameAs(path, true); }

bool TCharakterystykaForm::OpenFlat(const QString& path) { return OpenFrameAs(path, false); }

bool TCharakterystykaForm::OpenFrameAs(const QString& path, bool dark) {
    QString name;
    std::optional<measure::Frame> frame = OpenFrame(path, name);
    if (!frame) return false;
    TWidmoZmierzoneForm::TFrameFile file{std::move(*frame), name};
    // If the measured window refuses the frame, false is returned and the status line keeps its
    // old text.
    if (!(dark ? measured_->SetDark(std::move(file)) : measured_->SetFlat(std::move(file))))
        return false;
    StatusLine->setText(Utf8(dark ? "Ciemna klatka: " : "Płaska klatka: ") + name +
                        QLatin1Char('.'));
    return true;
}

bool TCharakterystykaForm::OpenLamp(const QString& path) {
    const measure::Result<measure::Measurement> read = measure::OpenMeasurement(path);
    if (!read) {
        Refuse(Text(read.Message()));
        return false;
    }
    // The recording goes through the measured window's CalibratedLike, so it is turned into a
    // calibrated spectrum in the same way as that window's own measurement.
    measure::Result<measure::Spectrum> lamp = measured_->CalibratedLike(read.Value());
    if (!lamp) {
        Refuse(Text(lamp.Message()));
        return false;
    }
    // All three steps are checked before any member changes, so a failed opening leaves the
    // previous response, lamp and paths as they were.
    const measure::Result<measure::Response> made =
        measure::MakeResponse(lamp.Value(), TemperaturaBox->value());
    if (!made) {
        Refuse(Text(made.Message()));
        return false;
    }
    // The lamp spectrum is kept so a new temperature can remake the response; responsePath_ is
    // cleared since the response no longer comes from a file.
    lamp_ = std::move(lamp).Value();
    lampPath_ = path;
    responsePath_.clear();
    response_ = made.Value();
    responseName_ = QFileInfo(path).fileName();
    StatusLine->setText(Utf8("Charakterystykę wyznaczono z nagrania ") + responseName_ +
                        QLatin1Char('.'));
    Apply();
    return true;
}

void TCharakterystykaForm::MakeFromLamp() {
    // Runs only while lamp_ is set; a failure goes to the status line rather than a message box,
    // since it runs on each spin step, and the previous response_ stays.
    const measure::Result<measure::Response> made =
        measure::MakeResponse(*lamp_, TemperaturaBox->value());
    if (!made) {
        StatusLine->setText(Text(made.Message()));
        return;
    }
    response_ = made.Value();
    Apply();
}

bool TCharakterystykaForm::OpenResponse(const QString& path) {
    const measure::Result<measure::Measurement> read = measure::OpenMeasurement(path);
    if (!read) {
        Refuse(Text(read.Message()));
        return false;
    }
    // A response is a table of nm and values, so a picture is refused.
    if (read->IsTwoDimensional()) {
        Refuse(Utf8("Charakterystyka to tabela: długość fali w nm i czułość, nie obraz."));
        return false;
    }
    const measure::Result<measure::Response> response = measure::ResponseFromTable(read->spectrum);
    if (!response) {
        Refuse(Text(response.Message()));
        return false;
    }
    response_ = response.Value();
    responseName_ = QFileInfo(path).fileName();
    responsePath_ = path;
    // Dropping the lamp stops temperature changes from replacing this response and keeps the
    // certainty sentence out of the description.
    lamp_.reset();
    lampPath_.clear();
    StatusLine->setText(Utf8("Otwarto charakterystykę ") + responseName_ + QLatin1Char('.'));
    Apply();
    return true;
}

bool TCharakterystykaForm::SaveResponse() {
    // The button is disabled without a response, and a direct call is stopped here too.
    if (!response_) return false;
    const QString target = platform::SaveFileName(this, Utf8("Zapisz charakterystykę"),
                                                  QStringLiteral("charakterystyka.csv"),
                                                  Utf8("Pliki CSV (*.csv);;Wszystkie pliki (*)"));
    if (target.isEmpty()) return false;
    // The files read are never written to.
    const QFileInfo chosen(target);
    for (const QString& read : {lampPath_, responsePath_}) {
        // Only an existing target is compared, since a file not there yet cannot be one that was
        // read; canonical paths catch the same file reached under another name or link.
        if (read.isEmpty() || !chosen.exists()) continue;
        const QFileInfo opened(read);
        if (chosen.canonicalFilePath() == opened.canonicalFilePath()) {
            Refuse(
                Utf8("To plik, z którego wczytano dane; program go nie zmienia. Wybierz "
                     "inną nazwę."));
            return false;
        }
    }
    const std::string csv = measure::ResponseTable(*response_);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing file untouched.
    QSaveFile file(target);
    // A short write counts as a failure as much as a failed open or commit.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(csv.data(), static_cast<qint64>(csv.size())) !=
            static_cast<qint64>(csv.size()) ||
        !file.commit()) {
        Refuse(Utf8("Nie można zapisać pliku ") + target + QStringLiteral(": ") +
               file.errorString());
        return false;
    }
    StatusLine->setText(Utf8("Zapisano charakterystykę do pliku ") + chosen.fileName() +
                        QLatin1Char('.'));
    return true;
}

void TCharakterystykaForm::Apply() {
    // Unchecked sends no response, so the measured window uses none; the name is sent either way.
    measured_->SetResponse(StosujBox->isChecked() ? response_ : std::nullopt, responseName_);
    Refresh();
}

void TCharakterystykaForm::Refresh() {
    const auto& dark = measured_->Dark();
    const auto& flat = measured_->Flat();
    // Each label shows the frame's file name, or "brak" when there is none.
    CiemnaLabel->setText(dark ? dark->Name : Utf8("brak"));
    PlaskaLabel->setText(flat ? flat->Name : Utf8("brak"));
    CiemnaUsunButton->setEnabled(dark.has_value());
    PlaskaUsunButton->setEnabled(flat.has_value());
    ZapiszButton->setEnabled(response_.has_value());
    StosujBox->setEnabled(response_.has_value());
    if (!response_) {
        OpisLabel->setText(
            Utf8("Nagraj lampę halogenową lub żarówkę tym samym przyrządem, podaj jej "
                 "temperaturę barwową i wybierz „Z nagrania lampy…”, albo otwórz zapisaną "
                 "charakterystykę."));
    } else {
        const measure::Response& r = *response_;
        // Index of the first largest value, used to look up the nm of the peak.
        const auto peak = std::max_element(r.value.begin(), r.value.end()) - r.value.begin();
        QString text = Utf8("Charakterystyka ") + responseName_;
        // The temperature appears only when the response carries a positive kelvin value.
        if (r.kelvin > 0.0) text += Utf8(" (lampa ") + Number(r.kelvin, 0) + Utf8(" K)");
        text += Utf8(": ") + Number(r.nm.front(), 1) + Utf8("–") + Number(r.nm.back(), 1) +
                Utf8(" nm, szczyt przy ") + Number(r.nm[static_cast<std::size_t>(peak)], 1) +
                Utf8(" nm; poniżej 5 % szczytu (na szaro) widmo jest pomijane.");
        // The certainty sentence is added only for a response made from a lamp recording.
        if (lamp_)
            text += QLatin1Char(' ') + Text(measure::DescribeCertainty(r)) + QLatin1Char('.');
        for (const std::string& note : r.notes) text += Utf8(" ") + Text(note) + QLatin1Char('.');
        OpisLabel->setText(text);
    }
    WykresPicture->update();
}

void TCharakterystykaForm::DrawPlot() {
    render::TCanvas& canvas = WykresPicture->Canvas();
    canvas.Pen.Mode = render::pmCopy;
    canvas.Pen.Width = 1;
    canvas.Brush.Color = render::clBlack;
    canvas.Pen.Color = render::clBlack;
    // The canvas is cleared to black on every draw before anything is painted.
    canvas.Rectangle(0, 0, kWidth, kHeight);

    const auto [response, corrected] = PlotCurves();
    // The bounds start at infinities so the first curve sets them; a curve with fewer than two
    // samples does not count, and with none left the axis is invalid.
    double lo = HUGE_VAL;
    double hi = -HUGE_VAL;
    for (const measure::Spectrum* curve : {&response, &corrected})
        if (curve->Size() > 1) {
            // Takes the first and last x as the curve's ends.
            lo = std::min(lo, curve->x.front());
            hi = std::max(hi, curve->x.back());
        }
    const render::TTextRun texts(canvas);
    canvas.Font.Color = kTextColour;
    canvas.Brush.Color = render::clBlack;
    canvas.TextOut(4, 1, Utf8("Czułość przyrządu (1 w szczycie)"));
    // The caption follows whether a response exists, not whether StosujBox is checked, matching
    // PlotCurves.
    canvas.TextOut(4, kResponseBottom + 4,
                   response_ ? Utf8("Widmo po korekcie (okno „Widmo zmierzone”)")
                             : Utf8("Widmo okna „Widmo zmierzone”, bez korekty"));
    const view::TPlotAxis axis{lo, hi, kWidth};
    // The captions are already drawn, so an empty plot still shows what belongs where.
    if (!axis.Valid()) return;
    if (response.Size() > 1) {
        // The floor, dotted.
        const int floorRow = kResponseBottom - 1 -
                             static_cast<int>(std::lround(measure::kResponseFloor *
                                                          (kResponseBottom - kResponseTop - 1)));
        canvas.Pen.Color = kLeftOutColour;
        // A one-pixel dash every fourth column gives the dotted line.
        for (int x = 0; x < kWidth; x += 4) {
            canvas.MoveTo(x, floorRow);
            canvas.LineTo(x + 1, floorRow);
        }
        DrawCurve(canvas, response, axis, kResponseTop, kResponseBottom, kResponseColour);
    }
    if (corrected.Size() > 1)
        DrawCurve(canvas, corrected, axis, kSpectrumTop, kSpectrumBottom, kSpectrumColour);
    DrawNanometreScale(canvas, axis);
}

std::pair<measure::Spectrum, measure::Spectrum> TCharakterystykaForm::PlotCurves() const {
    // The response, flagged where it is under the floor.
    measure::Spectrum response;
    if (response_) {
        response.x = response_->nm;
        response.y = response_->value;
        // A 1 flags a sample under the floor, which DrawCurve paints grey.
        for (const double value : response_->value)
            response.saturated.push_back(value < measure::kResponseFloor ? 1 : 0);
    }
    // The measured window's spectrum divided by the response, flagged where it is left out.
    measure::Spectrum corrected;
    // Without a calibrated spectrum the corrected curve stays empty and is not drawn.
    if (std::optional<measure::Spectrum> spectrum = measured_->Calibrated()) {
        if (response_) {
            // The division is done whenever a response exists, whether StosujBox is checked or
            // not.
            measure::CorrectedSpectrum divided = measure::ApplyResponse(*spectrum, *response_);
            corrected = std::move(divided.spectrum);
            // The left-out samples become the flags, so DrawCurve greys exactly the parts the
            // correction skips.
            corrected.saturated = std::move(divided.leftOut);
        } else {
            corrected = std::move(*spectrum);
            // Flags are cleared so the uncorrected spectrum is drawn wholly in its colour,
            // whatever flags it carried.
            corrected.saturated.clear();
        }
    }
    return {std::move(response), std::move(corrected)};
}

TCharakterystykaForm* CharacteristicWindowOf(const TWidmoZmierzoneForm* measured) {
    // Direct children only, so only a window made for this measured window is found.
    return measured->findChild<TCharakterystykaForm*>(QString(), Qt::FindDirectChildrenOnly);
}

void ShowCharacteristicWindow(TWidmoZmierzoneForm* measured) {
    TCharakterystykaForm* window = CharacteristicWindowOf(measured);
    if (!window) {
        window = new TCharakterystykaForm(measured);
        // Beside the measured window, inside the screen, the window manager's frame counted.
        window->adjustSize();
        if (const QScreen* shown = measured->screen())
            window->move(platform::BesideWindow(measured->frameGeometry(),
                                                window->size() + QSize(16, 48),
                                                shown->availableGeometry()));
    }
    // An existing window is refreshed too, so it shows the measured window's current state when
    // raised.
    window->Refresh();
    window->show();
    window->raise();
    window->activateWindow();
}
