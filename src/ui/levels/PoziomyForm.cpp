/*
 * Shows one element's energy levels in one ionisation stage, with the lines of a chosen wavelength
 * range drawn as arrows between them. The element and stage combos, the two range spins and
 * highlightA_ feed Redraw, which lays out the diagram from the catalogue's level table, keeps it
 * in diagram_ and paints it on the view's canvas. The pointer handlers hit-test that stored
 * diagram_, so they see whatever the last Redraw laid out. ShowLine lets other windows set all of
 * these at once, and the copy and save commands redraw before taking the canvas.
 */
#include "ui/levels/PoziomyForm.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/Clipboard.h"
#include "render/PicturePage.h"
#include "ui/CatalogueAccess.h"
#include "ui/Controls.h"
#include "ui/PictureExport.h"
#include "ui/SpectrumView.h"
#include "view/LineSearch.h"

// Made by ShowLevelsWindow the first time it is needed, and reset by the destructor.
TPoziomyForm* PoziomyForm = nullptr;

namespace {

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 400;
// The stage combo stores s + 1 as each item's data, so "III" carries 3, and Redraw turns that into
// the character '3'.
const char* const kStageNames[] = {"I", "II", "III", "IV", "V"};

// Turning keyboard tracking off makes valueChanged fire only when the edit is finished, not on
// every digit, so typing "780" redraws once.
QDoubleSpinBox* RangeSpin(QWidget* parent, const char* name, double value) {
    auto* spin = new QDoubleSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(1.0, 100000.0);
    spin->setDecimals(1);
    spin->setSuffix(QStringLiteral(" nm"));
    spin->setValue(value);
    spin->setKeyboardTracking(false);
    return spin;
}

}  // namespace

// The order is needed because LayOut and Wire use the controls that MakeControls creates.
TPoziomyForm::TPoziomyForm(const ui::TWindowContext& context)
    : ui::TExerciseWindow(context.MainWindow, "PoziomyForm", "Poziomy energetyczne",
                          LevelsHelpTopic),
      context_(context) {
    MakeControls();
    LayOut();
    Wire();
}

// --- Building the window ---

void TPoziomyForm::MakeControls() {
    using ui::Named;
    PierwiastekCombo = Named(new QComboBox(this), "PierwiastekCombo");
    // The item data is the atomic number z. Redraw reads it back with currentData, and ShowLine
    // finds it with findData.
    for (int z = 1; z <= state::kElementCount; ++z)
        PierwiastekCombo->addItem(QString::number(z) + QStringLiteral(". ") + view::ElementText(z),
                                  z);
    // Index 10 holds z = 11, because the items start at z = 1.
    PierwiastekCombo->setCurrentIndex(10);  // sodium: the textbook's absorbing gas
    StopienCombo = Named(new QComboBox(this), "StopienCombo");
    for (int s = 0; s < 5; ++s) StopienCombo->addItem(QLatin1String(kStageNames[s]), s + 1);
    OdSpin = RangeSpin(this, "OdSpin", 380.0);
    DoSpin = RangeSpin(this, "DoSpin", 780.0);

    Picture = Named(new ui::TSpectrumView(this, kPictureWidth, kPictureHeight), "LevelPicture");
    Picture->ResizeCanvas(kPictureWidth, kPictureHeight);

    OpisLabel = Named(new QLabel(this), "OpisLabel");
    OpisLabel->setWordWrap(true);
    // Two text lines of height are reserved so that a wrapped description fits without the
    // fixed-size window growing.
    OpisLabel->setMinimumHeight(2 * OpisLabel->fontMetrics().lineSpacing());
    OpisLabel->setText(
        QString::fromUtf8("Najedź na strzałkę, żeby przeczytać, jaką linię oznacza."));
    StatusLine = Named(new QLabel(this), "StatusLine");
    StatusLine->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusLine->setWordWrap(true);
    KopiujButton = Named(new QPushButton(QStringLiteral("Kopiuj obraz"), this), "KopiujButton");
    ZapiszButton = Named(new QPushButton(QString::fromUtf8("Zapisz obraz…"), this), "ZapiszButton");
}

void TPoziomyForm::LayOut() {
    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("Pierwiastek:"), this));
    choice->addWidget(PierwiastekCombo);
    choice->addWidget(new QLabel(QString::fromUtf8("stopień:"), this));
    choice->addWidget(StopienCombo);
    choice->addSpacing(10);
    choice->addWidget(new QLabel(QString::fromUtf8("linie od"), this));
    choice->addWidget(OdSpin);
    choice->addWidget(new QLabel(QStringLiteral("do"), this));
    choice->addWidget(DoSpin);
    choice->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OpisLabel, 1);
    buttons->addWidget(KopiujButton, 0, Qt::AlignTop);
    buttons->addWidget(ZapiszButton, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    // With SetFixedSize the window takes its contents' size hint and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(choice);
    layout->addWidget(Picture);
    layout->addLayout(buttons);
    layout->addWidget(StatusLine);
}

void TPoziomyForm::Wire() {
    // The view draws through Redraw, so update() and repaint() below lay out the diagram again
    // before painting.
    Picture->SetDraw([this] { Redraw(); });
    connect(Picture, &ui::TSpectrumView::pointerMoved, this,
            [this](int x, int y) { PointerMoved(x, y); });
    connect(Picture, &ui::TSpectrumView::pointerPressed, this,
            [this](int x, int y, Qt::MouseButton button) {
                if (button == Qt::LeftButton) PointerPressed(x, y);
            });
    // A new element or stage drops the highlighted wavelength, which belonged to the old spectrum.
    // A new range keeps it.
    const auto changed = [this] {
        highlightA_ = 0.0;
        Picture->update();
    };
    connect(PierwiastekCombo, &QComboBox::currentIndexChanged, this, changed);
    connect(StopienCombo, &QComboBox::currentIndexChanged, this, changed);
    connect(OdSpin, &QDoubleSpinBox::valueChanged, this, [this] { Picture->update(); });
    connect(DoSpin, &QDoubleSpinBox::valueChanged, this, [this] { Picture->update(); });
    connect(KopiujButton, &QPushButton::clicked, this, [this] {
        // The canvas is redrawn first so the copy holds the diagram the controls describe now.
        Redraw();
        platform::CopyImage(Picture->Canvas().Image());
        StatusLine->setText(QString::fromUtf8("Obraz poziomów skopiowano do schowka."));
    });
    connect(ZapiszButton, &QPushButton::clicked, this, [this] {
        Redraw();
        const QString status = ui::SavePicture(this, Picture->Canvas().Image(), PicturePage());
        // An empty status leaves the previous text in the status line.
        if (!status.isEmpty()) StatusLine->setText(status);
    });
}

TPoziomyForm::~TPoziomyForm() {
    // The global is cleared only if it still points here, so that ShowLevelsWindow builds a new
    // window next time.
    if (PoziomyForm == this) PoziomyForm = nullptr;
}

QString TPoziomyForm::Caption() const {
    return QString::fromUtf8("Poziomy energetyczne: ") +
           view::ElementText(PierwiastekCombo->currentData().toInt()) + QStringLiteral(" ") +
           StopienCombo->currentText();
}

render::TPicturePage TPoziomyForm::PicturePage() {
    render::TPicturePage page;
    page.Picture = Picture->Canvas().Image();
    // The range is taken from the spins' texts, so it keeps their " nm" suffix and one decimal.
    page.Caption = Caption() + QString::fromUtf8(", linie ") + OdSpin->text() +
                   QString::fromUtf8(" – ") + DoSpin->text();
    page.CaptionFont = Picture->Canvas().Font.Face;
    page.CaptionColor = render::clYellow;
    return page;
}

void TPoziomyForm::Redraw() {
    const int elementNo = PierwiastekCombo->currentData().toInt();
    // Stage data 1..5 becomes the characters '1'..'5' that the level table expects.
    const char stage = static_cast<char>('0' + StopienCombo->currentData().toInt());
    const catalog::TLevelTable* table = context_.Catalogue->Levels();
    std::vector<const catalog::TLevelEntry*> lines;
    std::optional<double> limit;
    // Without a level table, lines stays empty and limit unset. An empty diagram is still laid
    // out, so the hit tests find no arrow.
    if (table) {
        lines = table->LinesOf(elementNo, stage);
        limit = table->IonisationLimitCm1(elementNo, stage);
    }
    // This result is kept for PointerMoved, PointerPressed and Diagram() until the next Redraw.
    diagram_ =
        render::LayOutLevelDiagram(lines, limit, OdSpin->value(), DoSpin->value(), {}, highlightA_);
    render::PaintLevelDiagram(Picture->Canvas(), diagram_, absorption_, render::clYellow);

    QString status;
    // There are three cases: no level file, no lines with level data for this spectrum, or a count
    // of levels and arrows.
    if (!table) {
        status = context_.Catalogue->LevelsNote() +
                 QString::fromUtf8(": bez niego poziomy energetyczne nie są znane.");
    } else if (lines.empty()) {
        status =
            Caption() + QString::fromUtf8(": żadna linia tego widma nie ma danych o poziomach.");
    } else {
        // CountWithNoun picks one of the three noun forms given to it by the count. The text then
        // says whether the axis reaches the ionisation limit.
        status = QString::fromStdString(measure::CountWithNoun(diagram_.Levels.size(), "poziom",
                                                               "poziomy", "poziomów")) +
                 QString::fromUtf8(", w zakresie ") +
                 QString::fromStdString(
                     measure::CountWithNoun(diagram_.Arrows.size(), "linia", "linie", "linii")) +
                 (diagram_.LimitKnown
                      ? QString::fromUtf8("; oś do granicy jonizacji.")
                      : QString::fromUtf8("; granica jonizacji nieznana — oś do najwyższego "
                                          "poziomu."));
    }
    StatusLine->setText(status);
    // Only a highlighted arrow rewrites the description. Otherwise the label keeps its hint or the
    // last hovered line.
    if (diagram_.Highlighted >= 0)
        OpisLabel->setText(
            view::ElementText(elementNo) + QStringLiteral(" ") + StopienCombo->currentText() +
            QStringLiteral(", ") +
            render::ArrowText(diagram_.Arrows[static_cast<std::size_t>(diagram_.Highlighted)]));
}

void TPoziomyForm::PointerMoved(int x, int y) {
    // A negative index means the pointer is over no arrow, and the label keeps its text.
    const int arrow = render::ArrowAt(diagram_, x, y);
    if (arrow < 0) return;
    OpisLabel->setText(view::ElementText(PierwiastekCombo->currentData().toInt()) +
                       QStringLiteral(" ") + StopienCombo->currentText() + QStringLiteral(", ") +
                       render::ArrowText(diagram_.Arrows[static_cast<std::size_t>(arrow)]));
}

void TPoziomyForm::PointerPressed(int x, int y) {
    const int arrow = render::ArrowAt(diagram_, x, y);
    if (arrow < 0) return;
    // The highlight is kept as a wavelength in Å and handed to the next layout. repaint() draws at
    // once instead of waiting for the event loop.
    highlightA_ = diagram_.Arrows[static_cast<std::size_t>(arrow)].WavelengthA;
    Picture->repaint();
}

void TPoziomyForm::ShowLine(int elementNo, char stage, double wavelengthA, bool absorption) {
    absorption_ = absorption;
    // The blockers keep the `changed` handler from clearing the highlight that is about to be set,
    // and they stop a redraw per control. The single repaint at the end draws everything.
    const QSignalBlocker element(PierwiastekCombo), stages(StopienCombo);
    const QSignalBlocker from(OdSpin), to(DoSpin);
    const int i = PierwiastekCombo->findData(elementNo);
    if (i >= 0) PierwiastekCombo->setCurrentIndex(i);
    // The stage character '2' becomes 2 to match the combo's item data.
    const int s = StopienCombo->findData(stage - '0');
    if (s >= 0) StopienCombo->setCurrentIndex(s);
    // The value is in Å, so 5890 Å becomes 589.0 nm.
    const double nm = wavelengthA / 10.0;
    // A non-finite wavelength leaves the range unchanged. A line outside the range is centred in a
    // window of the same width, with a half-width of at least 10 nm. For example, 380–780 nm and a
    // line at 1000 nm give 800–1200 nm, and a line at 5 nm gives 1–205 nm because the lower edge
    // is clamped to the spin's minimum.
    if (std::isfinite(nm) && (nm < OdSpin->value() || nm > DoSpin->value())) {
        const double half = std::max(10.0, (DoSpin->value() - OdSpin->value()) / 2.0);
        OdSpin->setValue(std::max(OdSpin->minimum(), nm - half));
        DoSpin->setValue(nm + half);
    }
    highlightA_ = wavelengthA;
    Picture->repaint();
}

void ShowLevelsWindow(const ui::TWindowContext& context) {
    // The window is built once and then reused.
    if (!PoziomyForm) PoziomyForm = new TPoziomyForm(context);
    PoziomyForm->Present(PoziomyForm->PierwiastekCombo);
}

void ShowLineOnLevelDiagram(int elementNo, char stage, double wavelengthA, bool absorption) {
    // When the window is closed or hidden, the call does nothing.
    if (PoziomyForm && PoziomyForm->isVisible())
        PoziomyForm->ShowLine(elementNo, stage, wavelengthA, absorption);
}
