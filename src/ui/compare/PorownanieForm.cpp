/*
 * Builds and runs the spectrum comparison window: a column of element strips, each with its own
 * element lists and stage boxes, drawn one above another over a shared wavelength scale in a
 * single TSpectrumView. An optional measured-spectrum strip from a file can sit on top. The
 * constructor makes the controls, lays them out, wires them, and copies the main window's view
 * through StartFromMainWindow. Later changes go through StripsChanged, which reloads the full
 * range into navigator_, or through Repaint. The picture's draw callback, DrawStack, repaints
 * every strip from the catalogue. The measured strip always takes stack row 0, so pointer rows
 * subtract MeasuredRows() to find an element strip.
 */
#include "ui/compare/PorownanieForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>
#include <optional>

#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/Font.h"
#include "platform/widgets/FlatButton.h"
#include "state/Elements.h"
#include "state/Numbers.h"
#include "state/SpectrumState.h"
#include "ui/CatalogueAccess.h"
#include "ui/Controls.h"
#include "ui/Help.h"
#include "ui/NavigatedView.h"
#include "ui/PictureExport.h"
#include "ui/SpectrumView.h"
#include "ui/levels/PoziomyForm.h"
#include "view/CopyTexts.h"
#include "view/Inspector.h"
#include "view/LightSources.h"
#include "view/LineLevels.h"
#include "view/LineSearch.h"
#include "view/NamedLines.h"
#include "view/ScrollState.h"

// The one comparison window, made by the first ShowComparisonWindow call. The destructor sets it
// back to null, so the next call builds a new one.
TPorownanieForm* PorownanieForm = nullptr;

namespace {

using Stack = view::TStackLayout;

// The scale's labels stop where the main window's stop: 50 pixels before its outer width.
constexpr int kScaleOuterWidth = 640;
// Where a strip's label starts in its row.
constexpr int kLabelIndent = 3;

// Shown by AddElementStrip when the stack, measured strip included, already holds
// view::kMostStrips strips.
const char* const kTooManyStripsText =
    "Można porównać najwyżej 8 pierwiastków naraz. Usuń jeden z pasków, żeby dodać inny.";
// The last GazCombo item. Its item data is -1, which AbsorptionNote reads as the photosphere case.
const char* const kPhotosphereText = "gorąca fotosfera (linie najsilniejsze)";
const char* const kInvitationText = "Najedź na linię jednego z pasków, żeby przeczytać jej opis.";
const char* const kNoRoomForMeasuredText =
    "Można porównać najwyżej 8 widm naraz. Usuń jeden z pasków, żeby pokazać swoje widmo.";

// Maps between an element's index (atomic number minus one) and its position in the name or symbol
// list. The combo boxes are filled in list order, so a list position goes through these tables
// both ways.
const state::LookupTable kNameToElement = state::ListToElement(state::kElementNames);
const state::LookupTable kElementToName = state::ElementToList(state::kElementNames);
const state::LookupTable kSymbolToElement = state::ListToElement(state::kElementSymbols);
const state::LookupTable kElementToSymbol = state::ElementToList(state::kElementSymbols);

// A row of controls side by side: the widgets, nullptr for a gap of `gap` pixels.
QHBoxLayout* Row(int spacing, std::initializer_list<QWidget*> controls, int gap = 10) {
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    for (QWidget* control : controls) {
        if (control) {
            row->addWidget(control);
        } else {
            row->addSpacing(gap);
        }
    }
    return row;
}

}  // namespace

// A top-level window owned by the main window, with title, system menu, minimise and close buttons
// but no maximise button. LayOut later fixes its size to its contents.
TPorownanieForm::TPorownanieForm(const ui::TWindowContext& context)
    : QWidget(context.MainWindow, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                      Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      context_(context) {
    ui::SetUpWindow(this, "PorownanieForm", "Porównanie widm", ComparisonHelpTopic);
    setWindowIcon(context.MainWindow->windowIcon());

    // Made in the order Tab visits them.
    MakeViewRow();
    MakePictureRow();
    MakeChoiceRow();
    MakeStack();
    LayOut();
    Wire();
    AddViewShortcuts();

    // Comes last: it puts strips into stripRows_, which LayOut creates, and draws through the
    // navigation that Wire sets up.
    StartFromMainWindow();
}

// --- Building the window ---

void TPorownanieForm::MakeViewRow() {
    WidzialneButton = ui::TextButton(this, "WidzialneButton", "Widmo widzialne",
                                     "Pokazanie widzialnej części widma, 380–780 nm");
    PelneButton =
        ui::TextButton(this, "PelneButton", "Pełny zakres",
                       "Pokazanie całego zakresu, w którym leżą linie porównywanych pierwiastków");
    // Auto-exclusive buttons act like radio buttons within their parent. UpdateViewButtons must
    // lift this for a moment so that both can be left unchecked.
    for (QPushButton* button : {WidzialneButton, PelneButton}) {
        button->setCheckable(true);
        button->setAutoExclusive(true);
    }
    WidzialneButton->setChecked(true);
    // The step bar supplies the zoom and scroll buttons that WireView later binds to the
    // navigator.
    const ui::TStepButtonBar steps = ui::MakeStepButtonBar(this, "po widmie");
    PowiekszButton = steps.ZoomIn;
    ZmniejszButton = steps.ZoomOut;
    LewoButton = steps.Left;
    PrawoButton = steps.Right;
    KopiujButton =
        ui::TextButton(this, "KopiujButton", "Kopiuj obraz",
                       "Skopiowanie obrazu wszystkich pasków z podpisami i skalą do schowka");
    ZapiszButton = ui::TextButton(this, "ZapiszButton", "Zapisz obraz…",
                                  "Zapisanie obrazu wszystkich pasków do pliku PNG, SVG lub PDF");
    DrukujButton =
        ui::TextButton(this, "DrukujButton", "Drukuj…", "Wydrukowanie obrazu wszystkich pasków");
}

void TPorownanieForm::MakePictureRow() {
    EmisjaButton = new QRadioButton(QStringLiteral("Emisja"), this);
    EmisjaButton->setObjectName(QStringLiteral("EmisjaButton"));
    EmisjaButton->setToolTip(QString::fromUtf8("Jasne linie na czarnym tle"));
    AbsorpcjaButton = new QRadioButton(QStringLiteral("Absorpcja"), this);
    AbsorpcjaButton->setObjectName(QStringLiteral("AbsorpcjaButton"));
    AbsorpcjaButton->setToolTip(QString::fromUtf8(
        "Ciemne linie na tle tęczy: światło gorętszego źródła po przejściu przez chłodniejszy gaz "
        "pierwiastka. Gaz pochłania tylko linie zaczynające się na poziomie, na którym są jego "
        "atomy: zimny — na poziomie podstawowym (wybór obok)"));
    // Each gas choice carries, as its item data, the highest lower-level energy in eV it absorbs
    // from. LineChoice reads that value back through currentData.
    GazCombo = new QComboBox(this);
    GazCombo->setObjectName(QStringLiteral("GazCombo"));
    for (const view::TGasChoice& gas : view::kGasChoices)
        GazCombo->addItem(QString::fromUtf8(gas.Text), gas.LowerLevelUpToEv);
    GazCombo->addItem(QString::fromUtf8(kPhotosphereText), -1.0);
    GazCombo->setToolTip(QString::fromUtf8(
        "Które linie pochłania gaz: zimny tylko te, których dolny poziom jest poziomem "
        "podstawowym atomu; ciepły także te z poziomów wzbudzonych do podanej energii; gorąca "
        "fotosfera gwiazdy — jej najsilniejsze linie (przybliżenie)"));
    // Enabled only in absorption with WszystkieBox unticked, by the gasEnabled lambda in
    // WireLines.
    GazCombo->setEnabled(false);
    auto* modes = new QButtonGroup(this);
    modes->addButton(EmisjaButton);
    modes->addButton(AbsorpcjaButton);
    EmisjaButton->setChecked(true);
    KolorBox = new QCheckBox(QStringLiteral("Kolory"), this);
    KolorBox->setObjectName(QStringLiteral("KolorBox"));
    KolorBox->setToolTip(
        QString::fromUtf8("Włączanie/wyłączanie wyświetlania widma w kolorze dla światła "
                          "widzialnego"));
    KrawedzieBox = new QCheckBox(QString::fromUtf8("Ciemniejsze brzegi"), this);
    KrawedzieBox->setObjectName(QStringLiteral("KrawedzieBox"));
    KrawedzieBox->setToolTip(QString::fromUtf8("Ciemniejsze kolory na granicach widzialności"));
    NaswietlenieLabel = new QLabel(QString::fromUtf8("Naświetlenie:"), this);
    NaswietlenieSlider = new QSlider(Qt::Horizontal, this);
    NaswietlenieSlider->setObjectName(QStringLiteral("NaswietlenieSlider"));
    // From 0 to 100 in steps of 5, with a tick at each step. The value goes straight into
    // TPictureSettings::Exposure for every strip.
    NaswietlenieSlider->setRange(0, 100);
    NaswietlenieSlider->setSingleStep(5);
    NaswietlenieSlider->setPageStep(5);
    NaswietlenieSlider->setTickPosition(QSlider::TicksBelow);
    NaswietlenieSlider->setTickInterval(5);
    NaswietlenieSlider->setFixedWidth(145);
    NaswietlenieSlider->setToolTip(
        QString::fromUtf8("Względne natężenie widma wszystkich pasków (naświetlenie kliszy)"));
    NaswietlenieLabel->setBuddy(NaswietlenieSlider);
}

void TPorownanieForm::MakeChoiceRow() {
    WszystkieBox =
        new QCheckBox(QString::fromUtf8("wszystkie linie, jak negatyw widma emisyjnego"), this);
    WszystkieBox->setObjectName(QStringLiteral("WszystkieBox"));
    WszystkieBox->setToolTip(QString::fromUtf8(
        "W absorpcji: każda linia emisyjna przyciemnia tęczę według swojej jasności w emisji "
        "(tak gaz nie pochłania — to tylko negatyw widma emisyjnego)"));
    // Starts disabled because the window starts in emission. AbsorpcjaButton's toggled signal
    // switches it on and off.
    WszystkieBox->setEnabled(false);
    SilniejszeBox = new QCheckBox(QString::fromUtf8("tylko linie silniejsze niż"), this);
    SilniejszeBox->setObjectName(QStringLiteral("SilniejszeBox"));
    SilniejszeBox->setToolTip(QString::fromUtf8(
        "Tylko linie, których natężenie jest co najmniej taką częścią najsilniejszej linii "
        "tego pierwiastka i stopnia jonizacji w katalogu — jak w spektroskopie ręcznym"));
    ProcentSpin = new QSpinBox(this);
    ProcentSpin->setObjectName(QStringLiteral("ProcentSpin"));
    // From 1 to 100 percent, 10 by default. LineChoice reads it only while SilniejszeBox is
    // ticked.
    ProcentSpin->setRange(1, 100);
    ProcentSpin->setValue(10);
    ProcentSpin->setSuffix(QStringLiteral(" %"));
    ProcentSpin->setToolTip(SilniejszeBox->toolTip());
    NajsilniejszejLabel = new QLabel(QString::fromUtf8("najsilniejszej"), this);
    ZrodlaButton = ui::TextButton(this, "ZrodlaButton", "Źródła światła",
                                  "Paski źródeł światła, jakie widać przez spektroskop");
    ZrodlaMenu = new QMenu(ZrodlaButton);
    ZrodlaMenu->setObjectName(QStringLiteral("ZrodlaMenu"));
    // One action per light source, in LightSources order. WireView connects action i to
    // ApplyLightSource(i), so both lists must stay in the same order.
    for (const view::TLightSource& source : view::LightSources()) {
        QAction* action = ZrodlaMenu->addAction(QString::fromUtf8(source.Name));
        action->setObjectName(QLatin1String(source.ObjectName));
    }
    ZrodlaButton->setMenu(ZrodlaMenu);
}

void TPorownanieForm::MakeStack() {
    DodajButton = ui::TextButton(this, "DodajButton", "Dodaj pierwiastek",
                                 "Dodanie jeszcze jednego paska (najwyżej 8)");
    // Starts at the height of a default Stack. ResizeCanvas sets the real height whenever the
    // number of strips changes.
    Picture = new ui::TSpectrumView(this, Stack::kWidth, Stack{}.Height());
    Picture->setObjectName(QStringLiteral("StackPicture"));
    Picture->setCursor(Qt::CrossCursor);

    OpisGroup = new QGroupBox(QStringLiteral("Opis linii spektralnych"), this);
    OpisGroup->setObjectName(QStringLiteral("OpisGroup"));
    OpisLabel = new QLabel(OpisGroup);
    OpisLabel->setObjectName(QStringLiteral("OpisLabel"));
    OpisLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The box is as wide as the stack, so a description's lines stand as they are written; the
    // label paints its own ground, so a new text repaints the label alone, not the frame behind.
    OpisLabel->setAutoFillBackground(true);
    // Fixed at six lines of the label's font, so the window's fixed size does not change as
    // descriptions grow or shrink.
    OpisLabel->setFixedHeight(6 * OpisLabel->fontMetrics().lineSpacing());

    StatusLine = new QLabel(this);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    StatusLine->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusLine->setMinimumHeight(19);
    StatusLine->setIndent(2);
    StatusLine->setAutoFillBackground(true);

    // "Wyczyść", at the end of the view's row.
    WyczyscButton =
        ui::TextButton(this, "WyczyscButton", "Wyczyść",
                       "Porównanie od nowa: jeden pasek z pierwiastkiem, stopniami i widokiem "
                       "okna głównego");
    // Tab reaches it where it stands, after "Drukuj…".
    QWidget::setTabOrder(DrukujButton, WyczyscButton);
}

void TPorownanieForm::LayOut() {
    // The null entry leaves a 10-pixel gap between the two range buttons and the step buttons. The
    // stretch pushes the picture commands to the row's right end.
    QHBoxLayout* viewRow = Row(4, {WidzialneButton, PelneButton, nullptr, PowiekszButton,
                                   ZmniejszButton, LewoButton, PrawoButton});
    viewRow->addStretch(1);
    for (QWidget* control : {KopiujButton, ZapiszButton, DrukujButton, WyczyscButton})
        viewRow->addWidget(control);

    QHBoxLayout* pictureRow =
        Row(10, {EmisjaButton, AbsorpcjaButton, GazCombo, nullptr, KolorBox, KrawedzieBox});
    pictureRow->addStretch(1);
    pictureRow->addWidget(NaswietlenieLabel);
    pictureRow->addWidget(NaswietlenieSlider);

    QHBoxLayout* choiceRow =
        Row(4, {WszystkieBox, nullptr, SilniejszeBox, ProcentSpin, NajsilniejszejLabel});
    choiceRow->addStretch(1);
    choiceRow->addWidget(ZrodlaButton);

    // The strips: their controls at the left, the stack's picture at the right, each strip's row
    // of controls as high as its part of the picture.
    stripRows_ = new QVBoxLayout;
    stripRows_->setContentsMargins(0, 0, 0, 0);
    stripRows_->setSpacing(0);
    auto* stripColumn = new QVBoxLayout;
    stripColumn->setContentsMargins(0, 0, 0, 0);
    stripColumn->setSpacing(4);
    stripColumn->addLayout(stripRows_);
    stripColumn->addWidget(DodajButton, 0, Qt::AlignLeft);
    stripColumn->addStretch(1);
    auto* stack = new QHBoxLayout;
    stack->setSpacing(8);
    stack->addLayout(stripColumn);
    stack->addWidget(Picture, 0, Qt::AlignTop);

    auto* opis = new QVBoxLayout(OpisGroup);
    opis->setContentsMargins(8, 4, 8, 4);
    opis->addWidget(OpisLabel);

    auto* layout = new QVBoxLayout(this);
    // SetFixedSize makes the window exactly as big as its layout. Adding or removing strips
    // therefore resizes the window, and the user cannot drag its size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(8, 8, 8, 4);
    layout->setSpacing(6);
    for (QLayout* row : std::initializer_list<QLayout*>{viewRow, pictureRow, choiceRow, stack})
        layout->addLayout(row);
    layout->addWidget(OpisGroup);
    layout->addWidget(StatusLine);
}

void TPorownanieForm::Wire() {
    WireView();
    WireLines();
    WirePicture();
}

void TPorownanieForm::WireView() {
    connect(WidzialneButton, &QPushButton::clicked, this, &TPorownanieForm::ShowVisibleBand);
    connect(PelneButton, &QPushButton::clicked, this, &TPorownanieForm::ShowFullRange);
    // The navigated view zooms and scrolls navigator_ over Picture. It asks for fresh settings at
    // every step through the first lambda and redraws through Repaint.
    navigation_ = new ui::TNavigatedView(
        this, Picture, navigator_, [this] { return std::optional(NavigatorSettings()); },
        [this] { Repaint(); });
    navigation_->Bind({PowiekszButton, ZmniejszButton, LewoButton, PrawoButton});
    // After a step the shown range may match the visible band or the full range exactly, so the
    // two range buttons are checked to match.
    connect(navigation_, &ui::TNavigatedView::stepped, this, &TPorownanieForm::UpdateViewButtons);
    connect(context_.Options, &state::TOptions::changed, this, &TPorownanieForm::FollowOptions);
    connect(KopiujButton, &QPushButton::clicked, this, &TPorownanieForm::CopyImage);
    connect(ZapiszButton, &QPushButton::clicked, this, &TPorownanieForm::SavePicture);
    connect(DrukujButton, &QPushButton::clicked, this, &TPorownanieForm::PrintPicture);
    connect(WyczyscButton, &QPushButton::clicked, this, &TPorownanieForm::Clear);
    connect(DodajButton, &QPushButton::clicked, this, &TPorownanieForm::AddStrip);
    const QList<QAction*> sources = ZrodlaMenu->actions();
    // i is captured by value, so each action keeps its own index into LightSources.
    for (int i = 0; i < sources.size(); ++i)
        connect(sources[i], &QAction::triggered, this, [this, i] { ApplyLightSource(i); });
}

void TPorownanieForm::WireLines() {
    // WszystkieBox means something only in absorption. The toggled state is passed straight to
    // setEnabled.
    connect(AbsorpcjaButton, &QRadioButton::toggled, WszystkieBox, &QCheckBox::setEnabled);
    connect(WszystkieBox, &QCheckBox::toggled, this, &TPorownanieForm::Repaint);
    // Connected to both toggles: the gas choice matters only when absorption shows the lines a gas
    // absorbs, not the emission negative.
    const auto gasEnabled = [this] {
        GazCombo->setEnabled(Absorption() && !WszystkieBox->isChecked());
    };
    connect(AbsorpcjaButton, &QRadioButton::toggled, this, gasEnabled);
    connect(WszystkieBox, &QCheckBox::toggled, this, gasEnabled);
    connect(GazCombo, &QComboBox::currentIndexChanged, this, &TPorownanieForm::Repaint);
    connect(SilniejszeBox, &QCheckBox::toggled, this, &TPorownanieForm::Repaint);
    // A new percentage redraws only while the percentage is in use.
    connect(ProcentSpin, &QSpinBox::valueChanged, this, [this] {
        if (SilniejszeBox->isChecked()) Repaint();
    });
    // Only EmisjaButton triggers the repaint. Both radio buttons toggle on every mode switch, so
    // one connection paints once per switch.
    connect(EmisjaButton, &QRadioButton::toggled, this, &TPorownanieForm::Repaint);
    connect(KolorBox, &QCheckBox::toggled, this, [this](bool on) {
        // Darker edges mean nothing without colours, as in the options dialog.
        KrawedzieBox->setEnabled(on);
        Repaint();
    });
    connect(KrawedzieBox, &QCheckBox::toggled, this, &TPorownanieForm::Repaint);
    connect(NaswietlenieSlider, &QSlider::valueChanged, this, &TPorownanieForm::Repaint);
}

void TPorownanieForm::WirePicture() {
    // A paint the window system asks for draws the stack again from the catalogue.
    Picture->SetDraw([this] { DrawStack(); });
    // Only the left button starts and ends a selection or a line click. Moves are followed whether
    // or not a button is held.
    connect(Picture, &ui::TSpectrumView::pointerPressed, this,
            [this](int x, int y, Qt::MouseButton button) {
                if (button == Qt::LeftButton) StackMouseDown(x, y);
            });
    connect(Picture, &ui::TSpectrumView::pointerReleased, this,
            [this](int x, int y, Qt::MouseButton button) {
                if (button == Qt::LeftButton) StackMouseUp(x, y);
            });
    connect(Picture, &ui::TSpectrumView::pointerMoved, this,
            [this](int x, int y) { StackMouseMove(x, y); });
}

TPorownanieForm::~TPorownanieForm() {
    // Clears the global only when it points at this window.
    if (PorownanieForm == this) PorownanieForm = nullptr;
}

void TPorownanieForm::StartFromMainWindow() {
    // Resets the comparison to one strip copied from the main window's picture: element and
    // stages, unit, view, exposure, colours and edges. Emission is restored and both line filters
    // are cleared.
    const render::TPictureSettings from = context_.MainPicture->PictureSettings();
    // Deleting each row widget also deletes its controls and takes it out of stripRows_. The
    // strips that point at those rows are dropped next.
    for (const auto& strip : strips_) delete strip->Controls;
    strips_.clear();
    if (measured_) delete measured_->Controls;
    measured_.reset();
    // described_ may point into a strip dropped just above, so it is cleared directly rather than
    // compared by ForgetDescription.
    described_ = nullptr;
    OpisLabel->setText(QString::fromUtf8(kInvitationText));

    angstroms_ = from.Angstroms;
    navigator_.SetView({from.View.ViewLo, from.View.ViewHi});
    navigator_.ClearSelection();
    // A selection drag may leave another pen mode on the canvas, and the strips are drawn with the
    // copying pen.
    Picture->Canvas().Pen.Mode = render::pmCopy;
    NaswietlenieSlider->setValue(from.Exposure);
    KolorBox->setChecked(from.ColourOn);
    KrawedzieBox->setChecked(from.DarkerEdges);
    KrawedzieBox->setEnabled(from.ColourOn);
    EmisjaButton->setChecked(true);
    WszystkieBox->setChecked(false);
    SilniejszeBox->setChecked(false);
    (context_.MainPicture->ShowsFullRange() ? PelneButton : WidzialneButton)->setChecked(true);

    // The order matters. UpdateStripControls disables Usuń because one strip remains. ResizeCanvas
    // fits the canvas to one row. LoadFullRange gives the navigator a full range, which
    // UpdateViewButtons needs to compare against.
    NewStrip(from.ElementNo, from.Stages);
    UpdateStripControls();
    ResizeCanvas();
    LoadFullRange();
    UpdateViewButtons();
    // Set again once the strip exists. Clearing drawnStatus_ makes the next paint write its status
    // even if it is the same text as before.
    OpisLabel->setText(QString::fromUtf8(kInvitationText));
    StatusLine->clear();
    drawnStatus_.clear();
}

// Appends the row below the others and the strip at the end of strips_, so row order and strips_
// order stay the same. The measured row is inserted at the top instead.
TComparisonStrip& TPorownanieForm::NewStrip(int elementNo, const render::TStageSelection& stages) {
    auto strip = std::make_unique<TComparisonStrip>();
    strip->ElementNo = elementNo;
    QWidget* row = NewStripRow(*strip, stages);
    WireStripRow(*strip);
    stripRows_->addWidget(row);
    // A row added to the window on the screen is shown at once, not at the next turn of events.
    row->show();
    // Held by unique_ptr, so the returned reference stays valid when strips_ later grows.
    strips_.push_back(std::move(strip));
    return *strips_.back();
}

QWidget* TPorownanieForm::NewStripRow(TComparisonStrip& strip,
                                      const render::TStageSelection& stages) {
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("StripControls"));
    // Exactly one stack pitch high, so each row of controls lines up with its strip in the
    // picture.
    row->setFixedHeight(Stack::kPitch);
    strip.Controls = row;

    strip.NameList = new QComboBox(row);
    strip.NameList->setObjectName(QStringLiteral("NameList"));
    for (const auto& entry : state::kElementNames)
        strip.NameList->addItem(QString::fromUtf8(entry.text));
    strip.NameList->setMaxVisibleItems(10);
    strip.NameList->setToolTip(QString::fromUtf8("Pierwiastek tego paska, według nazwy"));
    strip.SymbolList = new QComboBox(row);
    strip.SymbolList->setObjectName(QStringLiteral("SymbolList"));
    for (const auto& entry : state::kElementSymbols)
        strip.SymbolList->addItem(QString::fromUtf8(entry.text));
    strip.SymbolList->setMaxVisibleItems(10);
    strip.SymbolList->setToolTip(QString::fromUtf8("Pierwiastek tego paska, według symbolu"));
    // ElementNo counts from 1 and the lookup tables from 0. For example, element 1 reads entry 0
    // of each table.
    const auto element = static_cast<std::size_t>(strip.ElementNo - 1);
    strip.NameList->setCurrentIndex(kElementToName[element]);
    strip.SymbolList->setCurrentIndex(kElementToSymbol[element]);
    strip.RemoveButton = new QPushButton(QString::fromUtf8("Usuń"), row);
    strip.RemoveButton->setObjectName(QStringLiteral("RemoveButton"));
    strip.RemoveButton->setToolTip(QString::fromUtf8("Usunięcie tego paska"));

    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    grid->addWidget(strip.NameList, 0, 0);
    grid->addWidget(strip.SymbolList, 0, 1);
    grid->addWidget(strip.RemoveButton, 0, 2);
    auto* stageRow = new QHBoxLayout;
    stageRow->setSpacing(2);
    for (std::size_t i = 0; i < strip.StageBoxes.size(); ++i) {
        // Box i is labelled by the character '1' + i: box 0 gives '1' and box 2 gives '3'.
        const char stage = static_cast<char>('1' + i);
        auto* box = new QCheckBox(view::StageNumeral(stage), row);
        box->setObjectName(QStringLiteral("StageBox%1").arg(i + 1));
        box->setToolTip(QString::fromUtf8("Linie pierwiastka ") +
                        QString::fromUtf8(view::StageWord(stage)));
        box->setChecked(stages.Ticked[i]);
        stageRow->addWidget(box);
        strip.StageBoxes[i] = box;
    }
    stageRow->addStretch(1);
    grid->addLayout(stageRow, 1, 0, 1, 3);
    return row;
}

void TPorownanieForm::WireStripRow(const TComparisonStrip& strip) {
    QWidget* row = strip.Controls;
    for (QCheckBox* box : strip.StageBoxes)
        connect(box, &QCheckBox::clicked, this, &TPorownanieForm::Repaint);
    // activated fires only on a user's choice. The strip is looked up by its row when the choice
    // is made, because a strip's index shifts when an earlier strip is removed.
    connect(strip.NameList, &QComboBox::activated, this, [this, row](int position) {
        StripElementPicked(IndexOf(row), kNameToElement[static_cast<std::size_t>(position)] + 1);
    });
    connect(strip.SymbolList, &QComboBox::activated, this, [this, row](int position) {
        StripElementPicked(IndexOf(row), kSymbolToElement[static_cast<std::size_t>(position)] + 1);
    });
    connect(strip.RemoveButton, &QPushButton::clicked, this,
            [this, row] { RemoveStrip(IndexOf(row)); });
}

// A linear search of the element strips by their row widget. It gives -1 for the measured row or
// for a row no longer held, and every caller returns early on -1.
int TPorownanieForm::IndexOf(const QObject* control) const {
    for (std::size_t i = 0; i < strips_.size(); ++i) {
        if (strips_[i]->Controls == control) return static_cast<int>(i);
    }
    return -1;
}

void TPorownanieForm::UpdateStripControls() {
    // The last strip in the stack, measured or not, cannot be removed. Every Usuń button is
    // disabled while only one strip remains.
    const bool removable = StackStripCount() > 1;
    for (const auto& strip : strips_) strip->RemoveButton->setEnabled(removable);
    if (measured_) measured_->RemoveButton->setEnabled(removable);
}

void TPorownanieForm::ResizeCanvas() {
    // The canvas grows or shrinks with the number of strips. A visible window is pushed back
    // inside the screen if it now reaches past it.
    Picture->ResizeCanvas(Stack::kWidth, Layout().Height());
    if (isVisible()) KeepOnScreen(false);
}

void TPorownanieForm::KeepOnScreen(bool centre) {
    const QScreen* screen = this->screen();
    if (!screen) return;
    // The fixed size follows the strips once the layout has been worked out.
    layout()->activate();
    const QRect room = screen->availableGeometry();
    QRect frame = frameGeometry();
    // Centring happens only on the first show, through showEvent. Later resizes keep the window's
    // place and only push it inside the available area.
    if (centre) frame.moveCenter(room.center());
    // Bottom and right are checked before top and left. A window taller or wider than the screen
    // therefore ends with its top-left corner visible.
    if (frame.bottom() > room.bottom()) frame.moveBottom(room.bottom());
    if (frame.top() < room.top()) frame.moveTop(room.top());
    if (frame.right() > room.right()) frame.moveRight(room.right());
    if (frame.left() < room.left()) frame.moveLeft(room.left());
    if (frame.topLeft() != frameGeometry().topLeft()) move(frame.topLeft());
}

void TPorownanieForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // placed_ makes the centring happen once. Showing the window again after hiding it keeps the
    // place it had.
    if (!placed_) {
        placed_ = true;
        KeepOnScreen(true);
    }
}

render::TStageSelection TPorownanieForm::Stages(const TComparisonStrip& strip) const {
    render::TStageSelection stages;
    for (std::size_t i = 0; i < strip.StageBoxes.size(); ++i)
        stages.Ticked[i] = strip.StageBoxes[i]->isChecked();
    return stages;
}

void TPorownanieForm::AddStrip() {
    // strips_ can be empty only while the measured strip stands alone, since the last strip of the
    // stack cannot be removed.
    if (strips_.empty()) {
        // Only the measured strip is left: the new one starts from the main window.
        const render::TPictureSettings from = context_.MainPicture->PictureSettings();
        AddElementStrip(from.ElementNo, from.Stages);
    } else {
        // Otherwise the new strip copies the last strip's element and ticked stages.
        const TComparisonStrip& last = *strips_.back();
        AddElementStrip(last.ElementNo, Stages(last));
    }
}

bool TPorownanieForm::AddElementStrip(int elementNo, const render::TStageSelection& stages) {
    // An out-of-range atomic number is refused without a message. A full stack is refused with
    // one. Returns whether a strip was added.
    if (elementNo < 1 || elementNo > static_cast<int>(state::kElementNames.size())) return false;
    if (StackStripCount() >= view::kMostStrips) {
        platform::MessageBox(QStringLiteral("Uwaga"), QString::fromUtf8(kTooManyStripsText),
                             platform::Buttons::Ok, platform::Icon::Information, this);
        return false;
    }
    TComparisonStrip& strip = NewStrip(elementNo, stages);
    UpdateStripControls();
    ResizeCanvas();
    strip.NameList->setFocus();
    StripsChanged();
    return true;
}

void TPorownanieForm::RemoveStrip(int i) {
    // Does nothing for an unknown index, or when this strip is the only one left in the stack.
    if (i < 0 || i >= StripCount() || StackStripCount() == 1) return;
    const auto at = strips_.begin() + i;
    // Cleared before the erase, while the pointer still identifies the strip being described.
    ForgetDescription(at->get());
    (*at)->Controls->deleteLater();
    (*at)->Controls->hide();
    // The row was hidden and marked for deleteLater just above rather than deleted, because the
    // click that led here came from a button inside it. removeWidget takes it out of the column
    // now, so the layout's size follows at once.
    stripRows_->removeWidget((*at)->Controls);
    strips_.erase(at);
    UpdateStripControls();
    ResizeCanvas();
    StripsChanged();
}

void TPorownanieForm::PickElement(int i, int atomicNumber) {
    // For callers outside the row. Out-of-range arguments do nothing. Setting the name list from
    // code does not emit activated, so StripElementPicked is called here directly.
    if (i < 0 || i >= StripCount() || atomicNumber < 1 || atomicNumber > state::kElementCount)
        return;
    strips_[static_cast<std::size_t>(i)]->NameList->setCurrentIndex(
        kElementToName[static_cast<std::size_t>(atomicNumber - 1)]);
    StripElementPicked(i, atomicNumber);
}

void TPorownanieForm::StripElementPicked(int i, int atomicNumber) {
    // -1 comes from IndexOf when the row no longer belongs to an element strip.
    if (i < 0) return;
    TComparisonStrip& strip = *strips_[static_cast<std::size_t>(i)];
    // Picking the element shown already changes nothing.
    if (strip.ElementNo == atomicNumber) return;
    ForgetDescription(&strip);
    strip.ElementNo = atomicNumber;
    // A light source's note belongs to the element it was made for, so it is dropped with a new
    // element.
    strip.Note.clear();
    // Both lists are set, since the user picked in only one of them, or in neither when called
    // through PickElement.
    strip.NameList->setCurrentIndex(kElementToName[static_cast<std::size_t>(atomicNumber - 1)]);
    strip.SymbolList->setCurrentIndex(kElementToSymbol[static_cast<std::size_t>(atomicNumber - 1)]);
    StripsChanged();
}

// Collects the catalogue's wavelength extent for each strip's element, in the view's unit, plus
// the span of the measured profile, and sets their union as the navigator's full range. If any
// extent cannot be read, it returns false and leaves the old full range.
bool TPorownanieForm::LoadFullRange() {
    std::vector<render::TExtent> extents;
    for (const auto& strip : strips_) {
        const std::optional<render::TExtent> extent =
            context_.Catalogue->ReadElementExtent(strip->ElementNo, angstroms_);
        if (!extent) return false;
        extents.push_back(*extent);
    }
    if (measured_ && !measured_->Profile.x.empty()) {
        // The measured spectrum's own range, in the unit the view is held in.
        const double unit = angstroms_ ? 10.0 : 1.0;
        extents.push_back(
            {measured_->Profile.x.front() * unit, measured_->Profile.x.back() * unit});
    }
    navigator_.SetFullRange(view::UnionOfExtents(extents));
    return true;
}

void TPorownanieForm::StripsChanged() {
    // A failed read of the extents stops before repainting and leaves the picture as it was drawn.
    if (!LoadFullRange()) return;
    // With the full range selected, the view follows the new full range. Otherwise the shown range
    // stays where it was.
    if (PelneButton->isChecked()) navigator_.ShowFullRange();
    Repaint();
}

void TPorownanieForm::FollowOptions(const state::TOptionValues& now,
                                    const state::TOptionValues& before) {
    // Multiplying by 10 going to Ångströms and by 0.1 coming back keeps the same span on screen:
    // 400 nm becomes 4000 Å.
    if (now.Angstroms != angstroms_) {
        navigator_.ConvertUnits(now.Angstroms ? 10.0 : 0.1);
        angstroms_ = now.Angstroms;
    }
    // The unit, the axis and the scale's colour are the settings this picture takes; its colours
    // and edges are the window's own boxes.
    if (now.Angstroms != before.Angstroms || now.LogAxis != before.LogAxis ||
        now.NaturalLog != before.NaturalLog || now.ScaleColor != before.ScaleColor)
        Repaint();
}

std::string TPorownanieForm::UnitSuffix() const {
    return angstroms_ ? state::kUnitAngstroms : state::kUnitNanometres;
}

bool TPorownanieForm::Absorption() const { return AbsorpcjaButton->isChecked(); }

// Holds the settings shared by every strip and the scale: the view range from range_, the fixed
// stack width, the axis and scale colour from the options, and this window's unit, exposure,
// colour and edge controls.
render::TPictureSettings TPorownanieForm::ViewSettings() const {
    render::TPictureSettings settings;
    settings.View.ViewLo = range_.ViewLo;
    settings.View.ViewHi = range_.ViewHi;
    settings.View.Width = Stack::kWidth;
    const state::TOptionValues& options = context_.Options->Values();
    settings.View.LogScale = options.LogAxis;
    settings.View.LogKind = options.LogKind();
    settings.ScaleColor = render::FromQColor(options.ScaleColor);
    settings.Angstroms = angstroms_;
    settings.UnitSuffix = QString::fromStdString(UnitSuffix());
    settings.Exposure = NaswietlenieSlider->value();
    settings.ColourOn = KolorBox->isChecked();
    settings.DarkerEdges = KrawedzieBox->isChecked();
    return settings;
}

// Adds strip i's element, its ticked stages and the window's line choice to the shared settings. i
// must be a valid element-strip index.
render::TPictureSettings TPorownanieForm::StripSettings(int i) const {
    const TComparisonStrip& strip = Strip(i);
    render::TPictureSettings settings = ViewSettings();
    settings.ElementNo = strip.ElementNo;
    settings.Stages = Stages(strip);
    settings.Choice = LineChoice();
    return settings;
}

const render::TCanvas& TPorownanieForm::Canvas() const { return Picture->Canvas(); }

state::TPictureRange TPorownanieForm::ElementPictureRange() {
    state::TPictureRange range;
    range.SpectrumMode = true;
    return range;
}

// Paints the whole stack onto the canvas. The measured strip comes first. Each element strip then
// gets a black label row, its caption and letters, and its columns read from the catalogue. The
// scale comes last, followed by the status text.
void TPorownanieForm::DrawStack() {
    const Stack stack = Layout();
    render::TCanvas& canvas = Picture->Canvas();
    // The strips are drawn with the copying pen whatever a selection drag left on the canvas.
    canvas.Pen.Mode = render::pmCopy;
    if (measured_) DrawMeasuredStrip(stack);
    std::vector<view::TStripOutcome> outcomes;
    // Totals, over all strips, the lines the catalogue could not place on a level. AbsorptionNote
    // reports the total.
    std::int32_t withoutLevels = 0;
    for (int i = 0; i < StripCount(); ++i) {
        TComparisonStrip& strip = *strips_[static_cast<std::size_t>(i)];
        const render::TPictureSettings settings = StripSettings(i);
        const int labelTop = stack.LabelTop(StackRow(i));
        canvas.Brush.Color = render::clBlack;
        canvas.Pen.Color = render::clBlack;
        canvas.Rectangle(0, labelTop, Stack::kWidth, labelTop + Stack::kLabelHeight);
        canvas.Font.Color = settings.ScaleColor;
        DrawStripLabel(i, settings, labelTop);

        render::TElementPass pass;
        // A failed catalogue read ends the paint there. Later strips, the scale and the status
        // keep what was last drawn.
        if (!context_.Catalogue->ReadElementPicture(settings, strip.Columns, pass)) return;
        withoutLevels += pass.WithoutLevels;
        // In absorption the rainbow with dark lines is built from the strip's columns. In emission
        // the colours come straight from the pass.
        render::PaintColumns(
            canvas,
            Absorption() ? render::AbsorptionColours(settings, strip.Columns) : pass.Colours,
            stack.StripBand(StackRow(i)));
        const auto& ticked = settings.Stages.Ticked;
        // Each outcome records the element, whether any stage is ticked and whether any line was
        // drawn, for StackStatusText.
        outcomes.push_back({strip.ElementNo,
                            std::find(ticked.begin(), ticked.end(), true) != ticked.end(),
                            pass.Summary.AnyLines()});
    }
    const render::TPictureSettings scale = ScaleSettings();
    render::PaintScale(canvas, scale, stack.ScaleBand(), kScaleOuterWidth);
    // The view as drawn is kept so that pointer columns map to the wavelengths on screen, even if
    // the range changes before the next paint.
    drawnView_ = scale.View;

    navigation_->UpdateScrollButtons(angstroms_);
    // A command's picture says how it went; a paint the window system asks for (the window
    // uncovered or moved) leaves the pointer's wavelength unless the news is different.
    QString status = view::StackStatusText(outcomes);
    const QString note = AbsorptionNote(withoutLevels);
    if (!note.isEmpty()) status += QStringLiteral(" ") + note;
    // announce_ is true only during a paint started by Repaint.
    if (announce_ || status != drawnStatus_) StatusLine->setText(status);
    drawnStatus_ = status;

    if (range_.Selecting) {
        // The mark went with the scale; the next step of the drag draws it again from its start.
        Picture->ResumeMark(state::TruncToInt32(range_.SelStartX), SelectionMarkRow());
    }
}

QString TPorownanieForm::StripCaption(int i) const {
    const TComparisonStrip& strip = Strip(i);
    // A light source's note describes the mode it was made for.
    const bool noted = !strip.Note.isEmpty() && strip.NoteInAbsorption == Absorption();
    // For example, a note made for an absorption source shows only while absorption is on.
    return view::StripLabel(strip.ElementNo, StripSettings(i).Stages) +
           (noted ? QString::fromUtf8(" — ") + strip.Note : QString());
}

void TPorownanieForm::DrawStripLabel(int i, const render::TPictureSettings& settings,
                                     int labelTop) {
    render::TCanvas& canvas = Picture->Canvas();
    const QString label = StripCaption(i);
    const int width = canvas.TextWidth(label);
    // In absorption the Fraunhofer letters stand over their lines in the label row; the label
    // goes to the row's right end when it would hide fewer letters there.
    const std::vector<view::TLetterMark> marks =
        Absorption() ? view::FraunhoferMarks(Strip(i).ElementNo, settings.Stages.Ticked,
                                             settings.View, angstroms_)
                     : std::vector<view::TLetterMark>{};
    // Counts the letters whose span, widened by half the letter's width plus the indent on each
    // side, overlaps from..to. A letter 8 pixels wide at column 50 reaches 43..57, so it counts
    // against a label at 3..103.
    const auto hidden = [&](int from, int to) {
        return std::count_if(marks.begin(), marks.end(), [&](const view::TLetterMark& mark) {
            const int half = canvas.TextWidth(mark.Letter) / 2 + kLabelIndent;
            return mark.Column + half > from && mark.Column - half < to;
        });
    };
    const int left = kLabelIndent;
    // Never left of the indent. A label wider than the row gets the same count in both places, and
    // the tie keeps it at the left.
    const int right = std::max(left, Stack::kWidth - kLabelIndent - width);
    // The right end is chosen only when it hides strictly fewer letters. Ties stay at the left.
    const int at = hidden(right, right + width) < hidden(left, left + width) ? right : left;
    canvas.TextOut(at, labelTop + 1, label);
    int free = 0;  // the first column a letter may take
    for (const view::TLetterMark& mark : marks) {
        const int letterWidth = canvas.TextWidth(mark.Letter);
        const int from = mark.Column - letterWidth / 2;
        const int to = from + letterWidth;
        // A letter is skipped when it would overlap the previous letter, run past the row, or come
        // within the indent of the label. A drawn letter moves the first free column to two pixels
        // past its end.
        if (from < free || to > Stack::kWidth ||
            (to + kLabelIndent > at && from - kLabelIndent < at + width))
            continue;
        canvas.TextOut(from, labelTop + 1, mark.Letter);
        free = to + 2;
    }
}

// Does nothing while the window is hidden. repaint() paints before it returns, so announce_ is set
// for this one paint and tells DrawStack to write its status even when it is unchanged.
void TPorownanieForm::Repaint() {
    if (!isVisible()) return;
    announce_ = true;
    Picture->repaint();
    announce_ = false;
}

// The zoom factor and scroll step come from the main window's state, so both windows step alike.
view::TNavigatorSettings TPorownanieForm::NavigatorSettings() const {
    view::TNavigatorSettings settings;
    settings.Angstroms = angstroms_;
    settings.Width = Stack::kWidth;
    settings.LogScale = context_.Options->Values().LogAxis;
    settings.LogKind = context_.Options->Values().LogKind();
    settings.ZoomFactor = context_.MainPicture->SpectrumState().ZoomFactor;
    settings.ScrollStep = context_.MainPicture->SpectrumState().ScrollStep;
    return settings;
}

// LoadFullRange's result is ignored: the visible band does not depend on it, and a successful
// reload still updates the full range used by UpdateViewButtons.
void TPorownanieForm::ShowVisibleBand() {
    LoadFullRange();
    navigator_.ShowVisibleBand(angstroms_);
    WidzialneButton->setChecked(true);
    Repaint();
}

void TPorownanieForm::ShowFullRange() {
    if (!LoadFullRange()) return;
    navigator_.ShowFullRange();
    PelneButton->setChecked(true);
    Repaint();
}

void TPorownanieForm::CopyImage() {
    platform::CopyImage(CopiedPicture());
    StatusLine->setText(QString::fromUtf8("Obraz porównania skopiowano do schowka."));
}

QImage TPorownanieForm::CopiedPicture() {
    // Drawn afresh, so that no selection mark goes with it.
    const bool selecting = range_.Selecting;
    range_.Selecting = false;
    DrawStack();
    range_.Selecting = selecting;
    Picture->Present();
    return Picture->Canvas().Image();
}

render::TPicturePage TPorownanieForm::PicturePage() {
    render::TPicturePage page;
    page.Picture = CopiedPicture();
    // One stroke band per element strip, in their stack rows.
    for (int i = 0; i < StripCount(); ++i)
        page.StrokeBands.push_back(Layout().StripBand(StackRow(i)));
    // The measured strip's curve crosses its columns: it goes out as the window drew it.
    if (measured_) page.ImageBands.push_back(Layout().StripBand(0));
    // Strip 0's settings give the range, unit and axis, which all strips share. The caption reads
    // as the title, then "(absorpcja, gas)" in absorption (without the gas for the negative), then
    // a dash, the range with its unit, a comma and the axis words.
    const render::TPictureSettings settings = StripSettings(0);
    page.Caption =
        QString::fromUtf8("Porównanie widm") +
        (Absorption()
             ? QString::fromUtf8(" (absorpcja") +
                   (WszystkieBox->isChecked() ? QString()
                                              : QStringLiteral(", ") + GazCombo->currentText()) +
                   QStringLiteral(")")
             : QString()) +
        QString::fromUtf8(" — ") + view::ViewRangeText(settings.View.ViewLo, settings.View.ViewHi) +
        settings.UnitSuffix + QStringLiteral(", ") + view::AxisWords(settings.View);
    page.ShortName = QStringLiteral("porownanie-widm");
    page.CaptionFont = Picture->Canvas().Font.Face;
    page.CaptionColor = settings.ScaleColor;
    return page;
}

void TPorownanieForm::SavePicture() {
    const QImage copied = CopiedPicture();
    // An empty status from ui::SavePicture leaves the status line as it was.
    const QString status = ui::SavePicture(this, copied, PicturePage());
    if (!status.isEmpty()) StatusLine->setText(status);
}

void TPorownanieForm::PrintPicture() { ui::PrintPicture(this, PicturePage()); }

// The percentage filter applies in either mode. Absorbing-only applies in absorption unless
// WszystkieBox asks for the emission negative, and only then are the levels and the gas's energy
// limit read.
render::TLineChoice TPorownanieForm::LineChoice() const {
    render::TLineChoice choice;
    if (SilniejszeBox->isChecked()) choice.StrongerThanPercent = ProcentSpin->value();
    choice.AbsorbingOnly = Absorption() && !WszystkieBox->isChecked();
    if (choice.AbsorbingOnly) {
        choice.Levels = context_.Catalogue->Levels();
        choice.LowerLevelUpToEv = GazCombo->currentData().toDouble();
    }
    return choice;
}

// Gives nothing in emission or for the negative. A negative gas limit means the photosphere item.
// Missing levels are described through the catalogue's own note. Otherwise it counts the lines
// without levels, and gives nothing when there are none.
QString TPorownanieForm::AbsorptionNote(std::int32_t withoutLevels) const {
    const render::TLineChoice choice = LineChoice();
    if (!choice.AbsorbingOnly) return {};
    if (choice.LowerLevelUpToEv < 0.0)
        return QString::fromUtf8(
            "(fotosfera gwiazdy to gorący gaz: pochłania także z poziomów "
            "wzbudzonych — pokazano jej najsilniejsze linie)");
    if (!choice.Levels)
        return QStringLiteral("(") + context_.Catalogue->LevelsNote() +
               QString::fromUtf8(
                   ": nie wiadomo, które linie pochłania gaz — pokazano linie "
                   "najsilniejsze)");
    const QString left = view::WithoutLevelsText(withoutLevels);
    return left.isEmpty() ? QString() : QStringLiteral("(") + left + QStringLiteral(")");
}

// Replaces every element strip with the source's strips and their notes, and keeps the measured
// strip. It then sets the stronger-lines filter and the mode, and refreshes sizes, range and
// picture. An unknown index does nothing.
void TPorownanieForm::ApplyLightSource(int i) {
    const std::vector<view::TLightSource>& sources = view::LightSources();
    if (i < 0 || i >= static_cast<int>(sources.size())) return;
    const view::TLightSource& source = sources[static_cast<std::size_t>(i)];
    for (const auto& strip : strips_) {
        ForgetDescription(strip.get());
        delete strip->Controls;
    }
    strips_.clear();
    for (const view::TSourceStrip& from : source.Strips) {
        render::TStageSelection stages;
        stages.Ticked = from.Stages;
        TComparisonStrip& strip = NewStrip(from.Element, stages);
        strip.Note = QString::fromUtf8(from.Note);
        strip.NoteInAbsorption = source.Absorption;
    }
    navigator_.ClearSelection();
    // Only what the source shows: its strong lines where a weak multitude would tint it wrongly.
    {
        // Signals are blocked so that these two settings do not each start a paint. StripsChanged
        // paints once at the end.
        const QSignalBlocker blockBox(SilniejszeBox);
        const QSignalBlocker blockSpin(ProcentSpin);
        SilniejszeBox->setChecked(source.StrongerThanPercent > 0);
        // A source without a threshold unticks the box but leaves the percentage as it was.
        if (source.StrongerThanPercent > 0) ProcentSpin->setValue(source.StrongerThanPercent);
    }
    if (source.Absorption) {
        // The Sun's photosphere is a hot gas: its Fraunhofer lines come from excited levels too.
        WszystkieBox->setChecked(false);
        // The last item is the photosphere entry added after kGasChoices. The mode button is then
        // set to match the source, which also enables or disables the gas list.
        GazCombo->setCurrentIndex(GazCombo->count() - 1);
    }
    (source.Absorption ? AbsorpcjaButton : EmisjaButton)->setChecked(true);
    UpdateStripControls();
    ResizeCanvas();
    StripsChanged();
}

// The selection mark is drawn on the top row of the scale.
int TPorownanieForm::SelectionMarkRow() const { return Layout().ScaleBand().Top; }

// Columns hold wavelengths in the view's unit, and the level catalogue is asked in Ångströms:
// 656.3 nm becomes 6563.
double TPorownanieForm::LineAngstroms(const state::TLinia& column) const {
    return angstroms_ ? column.Wavelength : column.Wavelength * 10.0;
}

void TPorownanieForm::StackMouseDown(int x, int) {
    // Kept so that the release can tell a click, with no movement, from a drag.
    pressX_ = x;
    // The old mark goes with the scale it lies on.
    if (range_.SelectionReady) {
        render::PaintScale(Picture->Canvas(), ScaleSettings(), Layout().ScaleBand(),
                           kScaleOuterWidth);
    }
    navigation_->BeginSelection(x, SelectionMarkRow());
}

void TPorownanieForm::StackMouseUp(int x, int y) {
    if (!range_.Selecting) return;
    // A click on a strip's single line shows its transition on the level diagram, if open.
    const int strip = Layout().StripAt(y) - MeasuredRows();
    // A click is a press and release at the same column. Column 0 and the stack width and beyond
    // are refused, as in StackMouseMove.
    if (x == pressX_ && strip >= 0 && strip < StripCount() && x > 0 && x < Stack::kWidth) {
        const TComparisonStrip& over = Strip(strip);
        const state::TLinia& column = over.Columns[static_cast<std::size_t>(x)];
        // Only a column holding exactly one line names a single transition.
        if (view::HoldsLines(column) && column.Count == 1)
            ShowLineOnLevelDiagram(over.ElementNo, column.Stage, LineAngstroms(column),
                                   Absorption());
    }
    // The selection ends whether or not the release was a line click.
    navigation_->EndSelection(x, SelectionMarkRow());
}

void TPorownanieForm::StackMouseMove(int x, int y) {
    // Column 0 and the stack width and beyond are ignored, so x indexes a column of the stack.
    if (x <= 0 || x >= Stack::kWidth) return;
    const QString unit = QString::fromStdString(UnitSuffix());
    StatusLine->setText(view::PointerText(render::PointerWavelength(drawnView_, x), unit));

    // The strip under the pointer describes its own column; a column without lines, a label row
    // and the scale describe nothing, so no line is described that is not under the pointer. The
    // measured strip reads its value wherever it reaches.
    const int row = Layout().StripAt(y);
    const int strip = row < 0 ? -1 : row - MeasuredRows();
    if (measured_ && row == 0) {
        OpisLabel->setText(
            view::MeasuredPointerText(render::PointerWavelength(drawnView_, x), unit,
                                      measured_->Columns[static_cast<std::size_t>(x)]));
        described_ = measured_.get();
    } else if (strip >= 0 && view::HoldsLines(Strip(strip).Columns[static_cast<std::size_t>(x)])) {
        const TComparisonStrip& over = Strip(strip);
        const state::TLinia& column = over.Columns[static_cast<std::size_t>(x)];
        QString text = view::ElementText(over.ElementNo) +
                       view::NameSuffix(over.ElementNo, column, angstroms_) + QStringLiteral(": ") +
                       view::PolishLineDescription(column, unit);
        // A single line also gets its transition from the level catalogue, on a line of its own.
        if (column.Count == 1) {
            if (!text.endsWith(QLatin1Char('\n'))) text += QLatin1Char('\n');
            text += view::TransitionLine(context_.Catalogue->Levels(), over.ElementNo, column.Stage,
                                         LineAngstroms(column));
        }
        OpisLabel->setText(text);
        described_ = &over;
    } else {
        // Passing described_ itself clears whatever description is shown.
        ForgetDescription(described_);
    }
    navigation_->FollowSelection(x, Stack::kWidth, SelectionMarkRow());
}

// Creates the window once and afterwards only brings it to the front. The context passed to later
// calls is not used.
void ShowComparisonWindow(const ui::TWindowContext& context) {
    if (!PorownanieForm) PorownanieForm = new TPorownanieForm(context);
    PorownanieForm->show();
    PorownanieForm->raise();
    PorownanieForm->activateWindow();
}

// --- The measured strip ---

void TPorownanieForm::SetMeasuredStrip(const QString& fileName,
                                       const measure::Spectrum& nanometres) {
    // Replacing an existing measured spectrum needs no room. Adding one needs a free place among
    // view::kMostStrips.
    if (!measured_ && StackStripCount() >= view::kMostStrips) {
        platform::MessageBox(QStringLiteral("Uwaga"), QString::fromUtf8(kNoRoomForMeasuredText),
                             platform::Buttons::Ok, platform::Icon::Information, this);
        return;
    }
    if (!measured_) NewMeasuredStrip();
    ForgetDescription(measured_.get());
    measured_->FileName = fileName;
    measured_->Profile = nanometres;
    // Emptied here. DrawMeasuredStrip fills the columns again on the next paint, from the new
    // profile.
    measured_->Columns = {};
    measured_->NameLabel->setText(fileName);
    // The label may be cut at the row's end, so the tooltip holds the full label.
    measured_->NameLabel->setToolTip(view::MeasuredStripLabel(fileName));
    UpdateStripControls();
    ResizeCanvas();
    StripsChanged();
}

void TPorownanieForm::RemoveMeasuredStrip() {
    if (!measured_ || StackStripCount() == 1) return;
    ForgetDescription(measured_.get());
    // deleteLater rather than delete, because this runs from a click on a button inside the row.
    measured_->Controls->deleteLater();
    measured_->Controls->hide();
    stripRows_->removeWidget(measured_->Controls);
    measured_.reset();
    UpdateStripControls();
    ResizeCanvas();
    StripsChanged();
}

void TPorownanieForm::NewMeasuredStrip() {
    // The strip's controls are made here, but its profile and file name come from
    // SetMeasuredStrip, the only caller.
    measured_ = std::make_unique<TMeasuredStrip>();
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("MeasuredControls"));
    row->setFixedHeight(Stack::kPitch);
    measured_->Controls = row;
    auto* caption = new QLabel(QStringLiteral("Twoje widmo:"), row);
    measured_->NameLabel = new QLabel(row);
    measured_->NameLabel->setObjectName(QStringLiteral("MeasuredNameLabel"));
    // A long file name is cut at the row's end, not widening the window.
    measured_->NameLabel->setMinimumWidth(1);
    measured_->NameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    measured_->RemoveButton = new QPushButton(QString::fromUtf8("Usuń"), row);
    measured_->RemoveButton->setObjectName(QStringLiteral("MeasuredRemoveButton"));
    measured_->RemoveButton->setToolTip(QString::fromUtf8("Usunięcie paska z Twoim widmem"));

    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    grid->addWidget(caption, 0, 0);
    grid->addWidget(measured_->RemoveButton, 0, 1, Qt::AlignRight);
    grid->addWidget(measured_->NameLabel, 1, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    connect(measured_->RemoveButton, &QPushButton::clicked, this,
            &TPorownanieForm::RemoveMeasuredStrip);

    // Inserted at the top of the column, to match the measured strip's place at stack row 0.
    stripRows_->insertWidget(0, row);
    row->show();
}

void TPorownanieForm::DrawMeasuredStrip(const Stack& stack) {
    render::TCanvas& canvas = Picture->Canvas();
    const render::TPictureSettings settings = ScaleSettings();
    const int labelTop = stack.LabelTop(0);
    canvas.Brush.Color = render::clBlack;
    canvas.Pen.Color = render::clBlack;
    canvas.Rectangle(0, labelTop, Stack::kWidth, labelTop + Stack::kLabelHeight);
    canvas.Font.Color = settings.ScaleColor;
    canvas.TextOut(kLabelIndent, labelTop + 1, view::MeasuredStripLabel(measured_->FileName));

    // Its light is its own: drawn as emission in either mode.
    measured_->Columns = view::MeasuredColumns(measured_->Profile, settings.View, angstroms_);
    const render::TBand band = stack.StripBand(0);
    render::PaintColumns(canvas, view::MeasuredColumnColours(settings, measured_->Columns), band);

    // The profile's curve over the columns it reaches, in the scale's colour.
    canvas.Pen.Color = settings.ScaleColor;
    bool drawing = false;
    // An uncovered column breaks the curve. The first covered column after a gap starts with
    // MoveTo, so separate stretches are never joined.
    for (int x = 0; x < Stack::kWidth; ++x) {
        const view::TMeasuredColumn& column = measured_->Columns[static_cast<std::size_t>(x)];
        if (!column.Covered) {
            drawing = false;
            continue;
        }
        const int row = view::MeasuredCurveRow(column, band);
        if (drawing) {
            canvas.LineTo(x, row);
        } else {
            canvas.MoveTo(x, row);
        }
        // The column's own point: a line stops short of its end.
        canvas.LineTo(x + 1, row);
        canvas.MoveTo(x, row);
        drawing = true;
    }
}

// The shared view settings plus strip 0's element and stages when an element strip exists. With
// only the measured strip left, those fields keep their defaults.
render::TPictureSettings TPorownanieForm::ScaleSettings() const {
    render::TPictureSettings settings = ViewSettings();
    if (StripCount() > 0) {
        settings.ElementNo = Strip(0).ElementNo;
        settings.Stages = Stages(Strip(0));
    }
    return settings;
}

// --- Starting afresh, the keyboard, the view buttons, the description ---

void TPorownanieForm::Clear() {
    StartFromMainWindow();
    Repaint();
}

void TPorownanieForm::AddViewShortcuts() {
    // Each shortcut is Ctrl with a key. Ctrl+= also zooms in, because on many keyboards + shares
    // its key with = and needs Shift.
    const auto ctrl = [](int key) { return QKeySequence(Qt::CTRL | key); };
    const struct {
        QKeySequence keys;
        QPushButton* button;
    } shortcuts[] = {
        {ctrl(Qt::Key_1), WidzialneButton},    {ctrl(Qt::Key_2), PelneButton},
        {ctrl(Qt::Key_Plus), PowiekszButton},  {ctrl(Qt::Key_Equal), PowiekszButton},
        {ctrl(Qt::Key_Minus), ZmniejszButton}, {ctrl(Qt::Key_Left), LewoButton},
        {ctrl(Qt::Key_Right), PrawoButton},
    };
    // The shortcuts belong to this window, so they act only while it is the active window.
    for (const auto& shortcut : shortcuts) {
        auto* key = new QShortcut(shortcut.keys, this);
        QPushButton* button = shortcut.button;
        // As the button's click: nothing while it is disabled.
        connect(key, &QShortcut::activated, this, [button] {
            if (button->isEnabled()) button->click();
        });
    }
}

void TPorownanieForm::UpdateViewButtons() {
    // Compares exactly. The visible band wins if it equals the full range too. A view matching
    // neither leaves both buttons unchecked.
    const view::TRange shown = navigator_.View();
    const view::TRange visible = view::VisibleBand(angstroms_);
    const view::TRange full = navigator_.FullRange();
    QPushButton* pressed = nullptr;
    if (shown.Lo == visible.Lo && shown.Hi == visible.Hi) {
        pressed = WidzialneButton;
    } else if (shown.Lo == full.Lo && shown.Hi == full.Hi) {
        pressed = PelneButton;
    }
    for (QPushButton* button : {WidzialneButton, PelneButton}) {
        // An exclusive button lets go only outside its group.
        button->setAutoExclusive(false);
        button->setChecked(button == pressed);
        button->setAutoExclusive(true);
    }
}

// Takes a void pointer so that either an element strip or the measured strip can be passed. A null
// pointer does nothing, and the description is cleared only when it shows that strip.
void TPorownanieForm::ForgetDescription(const void* strip) {
    if (!strip || described_ != strip) return;
    described_ = nullptr;
    OpisLabel->setText(QString::fromUtf8(kInvitationText));
}
