/*
 * Builds every control of the measured-spectrum window into the shared TWidmoZmierzoneFormUi and
 * lays them out, one helper per group. BuildMeasuredForm calls the helpers in turn: the button row
 * with the source label, the photo group, the profile group, the calibration group (points table,
 * choices grid, automatic row), then the identification group. Each helper writes its controls
 * straight into `ui`, and the later layout steps read the pointers the earlier ones filled. The
 * spectrum's column and the identification share one box layout inside a scroll area. A
 * TColumnsReflow filter on the area's viewport flips that layout between side by side and stacked
 * as the viewport is resized.
 */
#include "ui/measure/WidmoZmierzoneFormUi.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/Controls.h"
#include "ui/NavigatedView.h"
#include "ui/SpectrumView.h"
#include "ui/measure/AutoCalibrationRow.h"
#include "ui/measure/BandPicture.h"
#include "ui/measure/IdentificationPanel.h"
#include "ui/measure/MeasureWindow.h"
#include "ui/measure/WidmoZmierzoneForm.h"

namespace {

// One width for the photo, the profile view and the source label, taken from the form so the
// column's pieces and the form agree.
constexpr int kWidth = TWidmoZmierzoneForm::kWidth;

// Decodes the UTF-8 captions, which carry Polish letters, into a QString.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

// The spectrum's column and the identification side by side where the scrolled area is wide
// enough for both, else one under the other: nothing needs a sideways scroll on a narrow screen
// (1024 pixels).
class TColumnsReflow : public QObject {
public:
    // Keeps both pointers without owning them; the filter itself is a child of `parent` and is
    // deleted with it.
    TColumnsReflow(QBoxLayout* columns, QWidget* side, QObject* parent)
        : QObject(parent), columns_(columns), side_(side) {}

    // Reads only resize events of the watched widget, the scroll area's viewport. The width needed
    // is item 0's minimum width (the spectrum column) plus the spacing plus the side's minimum
    // width. For example, a 700-pixel column, 6 of spacing and a 590-pixel side need 1296: a
    // 1200-pixel viewport stacks them, while a 1300-pixel one puts them side by side.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            const int width = static_cast<QResizeEvent*>(event)->size().width();
            const int needed = columns_->itemAt(0)->minimumSize().width() + columns_->spacing() +
                               side_->minimumWidth();
            const auto direction =
                width >= needed ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
            // The direction is set only when it differs from the current one.
            if (columns_->direction() != direction) columns_->setDirection(direction);
        }
        // The event is always passed on and never consumed, so the viewport still handles its own
        // resize.
        return QObject::eventFilter(watched, event);
    }

private:
    // The layout whose direction flips; item 0 must be the spectrum column, because the width
    // check reads it.
    QBoxLayout* columns_;
    // The widget whose minimum width, added to the column's, decides the switch.
    QWidget* side_;
};

// The buttons at the top: opening on the left, the calibrated spectrum's way out on the right.
QHBoxLayout* BuildFileRow(QWidget* w, TWidmoZmierzoneFormUi& ui) {
    // Creates each button into the struct field its pointer names, with object name, caption and
    // tip. The row's left-to-right order is set by the addWidget calls below, not by this list.
    ui::MakeTextButtons(
        w, {
               {&ui.OtworzButton, "OtworzButton", "Otwórz…",
                "Otwarcie pliku z widmem: tekst lub CSV, eksport spektrometru, FITS, "
                "zdjęcie widma"},
               {&ui.WklejButton, "WklejButton", "Wklej",
                "Wklejenie widma ze schowka: obrazu lub tekstu z dwiema kolumnami (Ctrl+V)"},
               {&ui.NaZywoButton, "NaZywoButton", "Na żywo…",
                "Widmo na żywo z kamery spektroskopu albo z nagrania wideo"},
               {&ui.KopiujButton, "KopiujButton", "Kopiuj widmo",
                "Skopiowanie skalibrowanego widma do schowka (długość fali "
                "w nm, natężenie)"},
               {&ui.ZapiszButton, "ZapiszButton", "Zapisz widmo…",
                "Zapisanie skalibrowanego widma do pliku CSV o wybranej nazwie"},
               {&ui.ZapiszFitsButton, "ZapiszFitsButton", "Zapisz jako FITS…",
                "Zapisanie widma jako jednowymiarowego pliku FITS z liniową osią "
                "długości fali, dla baz widm miłośników astronomii"},
               {&ui.CharakterystykaButton, "CharakterystykaButton", "Charakterystyka przyrządu…",
                "Ciemna i płaska klatka oraz czułość widmowa przyrządu z lampy o znanej "
                "temperaturze"},
               {&ui.PokazButton, "PokazButton", "Pokaż w porównaniu",
                "Pokazanie skalibrowanego widma nad paskami pierwiastków w "
                "oknie „Porównanie widm”"},
           });
    // Input buttons go left of the stretch and the export and comparison buttons right of it; the
    // stretch takes all spare width.
    auto* fileRow = new QHBoxLayout;
    fileRow->setSpacing(4);
    fileRow->addWidget(ui.OtworzButton);
    fileRow->addWidget(ui.WklejButton);
    fileRow->addWidget(ui.CharakterystykaButton);
    fileRow->addWidget(ui.NaZywoButton);
    fileRow->addStretch(1);
    fileRow->addWidget(ui.KopiujButton);
    fileRow->addWidget(ui.ZapiszButton);
    fileRow->addWidget(ui.ZapiszFitsButton);
    fileRow->addWidget(ui.PokazButton);

    // The label goes back through `ui`, not the row; BuildMeasuredForm puts it under the row. Its
    // fixed width with word wrap makes a long source description wrap instead of widening the
    // window.
    ui.ZrodloLabel = new QLabel(Utf8("Otwórz plik z widmem, upuść go na to okno albo wklej "
                                     "widmo ze schowka."),
                                w);
    ui.ZrodloLabel->setObjectName(QStringLiteral("ZrodloLabel"));
    ui.ZrodloLabel->setWordWrap(true);
    ui.ZrodloLabel->setFixedWidth(kWidth);
    return fileRow;
}

// The source: a photo or frame with its band, the band's width and what of it is saturated.
void BuildPhotoGroup(QWidget* w, TWidmoZmierzoneFormUi& ui) {
    // The band picture spans the column's width and is 160 pixels tall.
    ui.ZdjeciePicture = new ui::TBandPicture(w, kWidth, 160);
    ui.ZdjeciePicture->setObjectName(QStringLiteral("ZdjeciePicture"));
    ui.ZdjeciePicture->setToolTip(
        Utf8("Przeciągnij prostokąt wzdłuż widma na zdjęciu; końce pasma "
             "można potem przeciągać, żeby je pochylić"));
    auto* widthLabel = new QLabel(Utf8("Szerokość pasma [px]:"), w);
    ui.SzerokoscBox = new QSpinBox(w);
    ui.SzerokoscBox->setObjectName(QStringLiteral("SzerokoscBox"));
    // The range starts at 1, so the box can never set a zero-width band.
    ui.SzerokoscBox->setRange(1, 10000);
    ui.SzerokoscBox->setToolTip(
        Utf8("Szerokość pasma w pikselach zdjęcia, z której uśredniany jest "
             "profil"));
    widthLabel->setBuddy(ui.SzerokoscBox);
    ui.NasycenieLabel = new QLabel(w);
    ui.NasycenieLabel->setObjectName(QStringLiteral("NasycenieLabel"));
    auto* bandRow = new QHBoxLayout;
    bandRow->addWidget(widthLabel);
    bandRow->addWidget(ui.SzerokoscBox);
    bandRow->addSpacing(12);
    // Stretch 1 gives the saturation text all of the row's spare width.
    bandRow->addWidget(ui.NasycenieLabel, 1);
    // The group is kept in `ui` rather than returned: BuildMeasuredForm adds it to the column, and
    // the live view hides it through this pointer.
    ui.ZdjecieGroup = new QGroupBox(Utf8("Zdjęcie widma"), w);
    ui.ZdjecieGroup->setObjectName(QStringLiteral("ZdjecieGroup"));
    auto* sourceLayout = new QVBoxLayout(ui.ZdjecieGroup);
    sourceLayout->setContentsMargins(6, 4, 6, 4);
    sourceLayout->addWidget(ui.ZdjeciePicture);
    sourceLayout->addLayout(bandRow);
}

// The profile: the view's buttons over the picture.
QGroupBox* BuildProfileGroup(QWidget* w, TWidmoZmierzoneFormUi& ui) {
    ui.PelneButton = ui::TextButton(w, "PelneButton", "Cały profil", "Pokazanie całego profilu");
    // The step bar makes the four navigation buttons; they are copied into the struct so the form
    // can connect them.
    const ui::TStepButtonBar steps = ui::MakeStepButtonBar(w, "po profilu");
    ui.PowiekszButton = steps.ZoomIn;
    ui.ZmniejszButton = steps.ZoomOut;
    ui.LewoButton = steps.Left;
    ui.PrawoButton = steps.Right;
    auto* viewRow = new QHBoxLayout;
    viewRow->setSpacing(4);
    for (QPushButton* button :
         {ui.PelneButton, ui.PowiekszButton, ui.ZmniejszButton, ui.LewoButton, ui.PrawoButton})
        viewRow->addWidget(button);
    viewRow->addStretch(1);
    // The widget and its canvas both get kWidth × kHeight, so the drawing surface matches the view
    // from the start.
    const int height = TWidmoZmierzoneForm::kHeight;
    ui.ProfilPicture = new ui::TSpectrumView(w, kWidth, height);
    ui.ProfilPicture->setObjectName(QStringLiteral("ProfilPicture"));
    ui.ProfilPicture->ResizeCanvas(kWidth, height);
    ui.ProfilPicture->setCursor(Qt::CrossCursor);
    ui.ProfilPicture->setToolTip(
        Utf8("Kliknij przy szczycie linii, żeby dodać punkt kalibracji; "
             "przeciągnij znacznik punktu, żeby go przesunąć; przeciągnij "
             "w bok, żeby zaznaczyć zakres do powiększenia"));
    // Strong focus lets a click or Tab give the view the keyboard, which its Enter and arrow keys
    // need.
    ui.ProfilPicture->setFocusPolicy(Qt::StrongFocus);
    auto* profileGroup = new QGroupBox(Utf8("Profil widma"), w);
    profileGroup->setObjectName(QStringLiteral("ProfilGroup"));
    auto* profileLayout = new QVBoxLayout(profileGroup);
    profileLayout->setContentsMargins(6, 4, 6, 4);
    profileLayout->addLayout(viewRow);
    profileLayout->addWidget(ui.ProfilPicture);
    return profileGroup;
}

// The points' table: a row for each point, as tall as the most points.
void BuildPointsTable(QWidget* w, TWidmoZmierzoneFormUi& ui) {
    // Starts with no rows and four columns; a row is added for each calibration point.
    QTableWidget* table = ui.PunktyTable = new QTableWidget(0, 4, w);
    table->setObjectName(QStringLiteral("PunktyTable"));
    table->setHorizontalHeaderLabels(
        {Utf8("Nr"), Utf8("Położenie"), Utf8("Długość fali [nm]"), Utf8("Reszta [nm]")});
    // The row numbers are hidden, because the first column already numbers the points.
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be edited; a point's wavelength is set through the list or the typed field
    // beside the table.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    // The height is the header plus kMostPoints default rows plus 4 pixels for the frame, so all
    // points fit without a scroll bar and the table never grows. For example, a 25-pixel header, 6
    // rows of 30 and 4 give 209.
    table->setFixedHeight(
        table->horizontalHeader()->sizeHint().height() +
        TWidmoZmierzoneForm::kMostPoints * table->verticalHeader()->defaultSectionSize() + 4);
    table->setMinimumWidth(330);
}

// The chosen point's wavelength (a reference line or a typed one), the axis correction, the
// point's removal and the fit's description, in a grid beside the table.
QGridLayout* BuildPointChoices(QWidget* w, TWidmoZmierzoneFormUi& ui) {
    auto* lineLabel = new QLabel(Utf8("Linia wzorcowa:"), w);
    ui.LinieList = new QComboBox(w);
    ui.LinieList->setObjectName(QStringLiteral("LinieList"));
    ui.LinieList->setMaxVisibleItems(16);
    // As wide as a line's label, not as the longest heading of the list, whose pop-up still shows
    // every entry whole.
    ui.LinieList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Sixteen characters are the combo's minimum width under the adjust policy above.
    ui.LinieList->setMinimumContentsLength(16);
    ui.LinieList->setToolTip(
        Utf8("Długość fali wybranego punktu: linia lampy z katalogu albo pasmo "
             "luminoforu świetlówki"));
    lineLabel->setBuddy(ui.LinieList);
    auto* typedLabel = new QLabel(Utf8("albo wpisana:"), w);
    ui.DlugoscEdit = new QLineEdit(w);
    ui.DlugoscEdit->setObjectName(QStringLiteral("DlugoscEdit"));
    ui.DlugoscEdit->setToolTip(Utf8("Długość fali wybranego punktu, np. 546,07 lub 5460,7 Å"));
    typedLabel->setBuddy(ui.DlugoscEdit);
    ui.UstawButton =
        ui::TextButton(w, "UstawButton", "Ustaw", "Nadanie wpisanej długości fali punktowi");
    ui.UsunButton =
        ui::TextButton(w, "UsunButton", "Usuń punkt", "Usunięcie wybranego punktu (Delete)");
    auto* korektaLabel = new QLabel(Utf8("Poprawka osi:"), w);
    ui.KorektaList = new QComboBox(w);
    ui.KorektaList->setObjectName(QStringLiteral("KorektaList"));
    ui.KorektaList->addItem(Utf8("przesunięcie"));
    ui.KorektaList->addItem(Utf8("przesunięcie i rozciągnięcie"));
    ui.KorektaList->setToolTip(Utf8("Jak punkty poprawiają oś długości fali, którą widmo już ma"));
    korektaLabel->setBuddy(ui.KorektaList);
    ui.DopasowanieLabel = new QLabel(w);
    ui.DopasowanieLabel->setObjectName(QStringLiteral("DopasowanieLabel"));
    ui.DopasowanieLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui.DopasowanieLabel->setWordWrap(true);
    // Reserves eight text lines for the fit's description, so the grid keeps its height while that
    // text changes, up to eight lines.
    ui.DopasowanieLabel->setMinimumHeight(8 * ui.DopasowanieLabel->fontMetrics().lineSpacing());
    // The text can be selected, so the fit's numbers can be copied.
    ui.DopasowanieLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Rows: 0 holds the reference list over columns 1–2; 1 the typed wavelength and Ustaw; 2 the
    // axis correction; 3 Usuń alone in column 2; 4 the fit's text across all three columns.
    auto* choose = new QGridLayout;
    choose->setHorizontalSpacing(4);
    choose->addWidget(lineLabel, 0, 0);
    choose->addWidget(ui.LinieList, 0, 1, 1, 2);
    choose->addWidget(typedLabel, 1, 0);
    choose->addWidget(ui.DlugoscEdit, 1, 1);
    choose->addWidget(ui.UstawButton, 1, 2);
    choose->addWidget(korektaLabel, 2, 0);
    choose->addWidget(ui.KorektaList, 2, 1, 1, 2);
    choose->addWidget(ui.UsunButton, 3, 2);
    choose->addWidget(ui.DopasowanieLabel, 4, 0, 1, 3);
    return choose;
}

// The calibration: the points and their choices, the automatic calibration's row under them.
QGroupBox* BuildCalibrationGroup(QWidget* w, TWidmoZmierzoneFormUi& ui,
                                 ui::TCatalogueAccess& catalogue) {
    // The table and the grid are built first, because the layouts below read ui.PunktyTable and
    // the returned grid.
    BuildPointsTable(w, ui);
    QGridLayout* choose = BuildPointChoices(w, ui);
    ui.AutoKalibracja = new ui::TAutoCalibrationRow(catalogue, w);
    // Row 5 is empty; stretching it pushes rows 0–4 to the top, so any extra height collects under
    // the fit's text.
    choose->setRowStretch(5, 1);
    auto* calibrationGroup = new QGroupBox(Utf8("Kalibracja (2–6 punktów)"), w);
    calibrationGroup->setObjectName(QStringLiteral("KalibracjaGroup"));
    // The automatic calibration's row under the points and their choices, the group's whole
    // width: the group stays as narrow as the profile.
    auto* calibration = new QVBoxLayout(calibrationGroup);
    calibration->setContentsMargins(6, 4, 6, 4);
    auto* pointsRow = new QHBoxLayout;
    // Stretch 1 on both the table and the grid splits the row's spare width between them equally.
    pointsRow->addWidget(ui.PunktyTable, 1);
    pointsRow->addLayout(choose, 1);
    // The points' row takes the group's extra height, and the automatic row below keeps its own
    // height.
    calibration->addLayout(pointsRow, 1);
    calibration->addWidget(ui.AutoKalibracja);
    return calibrationGroup;
}

// Which elements the calibrated spectrum shows, beside the spectrum and its calibration.
QGroupBox* BuildIdentificationGroup(QWidget* w, TWidmoZmierzoneFormUi& ui,
                                    ui::TCatalogueAccess& catalogue) {
    auto* identificationGroup = new QGroupBox(Utf8("Rozpoznawanie pierwiastków"), w);
    identificationGroup->setObjectName(QStringLiteral("RozpoznawanieGroup"));
    // Wide enough for the ranking's columns beside the peaks.
    identificationGroup->setMinimumWidth(590);
    ui.RozpoznaniePanel = new ui::TIdentificationPanel(catalogue, identificationGroup);
    ui.RozpoznaniePanel->setObjectName(QStringLiteral("RozpoznaniePanel"));
    auto* identification = new QVBoxLayout(identificationGroup);
    identification->setContentsMargins(6, 4, 6, 4);
    identification->addWidget(ui.RozpoznaniePanel);
    return identificationGroup;
}

}  // namespace

TMeasuredFormFrame BuildMeasuredForm(QWidget* window, TWidmoZmierzoneFormUi& ui,
                                     ui::TCatalogueAccess& catalogue) {
    // Every helper fills `ui` before the layouts below use its pointers, so the helper calls must
    // stay ahead of them.
    TMeasuredFormFrame frame;
    frame.FileRow = BuildFileRow(window, ui);
    BuildPhotoGroup(window, ui);
    QGroupBox* profileGroup = BuildProfileGroup(window, ui);
    QGroupBox* calibrationGroup = BuildCalibrationGroup(window, ui, catalogue);

    ui.StatusLine = ui::MakeStatusLine(window);

    // The outer layout is installed on the window. It holds only the parts that never scroll, plus
    // the scroll area between them.
    frame.Layout = new QVBoxLayout(window);
    frame.Layout->setContentsMargins(8, 8, 8, 4);
    frame.Layout->setSpacing(6);
    QGroupBox* identificationGroup = BuildIdentificationGroup(window, ui, catalogue);

    // The photo, the profile and the calibration go one under another in this column, which
    // becomes item 0 of `columns`, the item TColumnsReflow measures.
    auto* spectrumColumn = new QVBoxLayout;
    spectrumColumn->setSpacing(6);
    spectrumColumn->addWidget(ui.ZdjecieGroup);
    spectrumColumn->addWidget(profileGroup);
    spectrumColumn->addWidget(calibrationGroup);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(6);
    columns->addLayout(spectrumColumn);
    // Stretch 1 gives spare width to the identification, and the spectrum column keeps its
    // minimum.
    columns->addWidget(identificationGroup, 1);

    // The spectrum, its calibration and the identification scroll on a screen too small for
    // them (1366 × 768), up and down only (TColumnsReflow); the buttons above and the status line
    // below stay in view.
    frame.Content = new QWidget;
    // Content has no parent until setWidget, which hands it to the scroll area.
    frame.Content->setObjectName(QStringLiteral("Content"));
    frame.Content->setLayout(columns);
    // Zero margins line the scrolled content up with the fixed row above and the status line
    // below.
    columns->setContentsMargins(0, 0, 0, 0);
    frame.Scroll = new QScrollArea(window);
    frame.Scroll->setObjectName(QStringLiteral("ContentScroll"));
    frame.Scroll->setFrameShape(QFrame::NoFrame);
    // A resizable widget follows the viewport's width, so the reflow can narrow it. Only its
    // height beyond the viewport scrolls.
    frame.Scroll->setWidgetResizable(true);
    frame.Scroll->setWidget(frame.Content);
    // The filter watches the viewport, not the window, because the viewport's width is what the
    // content can use. The window owns the filter.
    frame.Scroll->viewport()->installEventFilter(
        new TColumnsReflow(columns, identificationGroup, window));

    frame.Layout->addLayout(frame.FileRow);
    frame.Layout->addWidget(ui.ZrodloLabel);
    // Only the scroll area has stretch, so the button row, the source label and the status line
    // keep their heights.
    frame.Layout->addWidget(frame.Scroll, 1);
    frame.Layout->addWidget(ui.StatusLine);
    return frame;
}
