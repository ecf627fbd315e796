/*
 * The measured-spectrum window: it reads a spectrum from a file, a drop or the clipboard, as
 * numbers or as a picture, takes a profile along a band of a picture, lets the user put
 * calibration points on that profile, fits a scale through them and gives out the calibrated
 * spectrum (clipboard, CSV, FITS, the comparison window). Opening runs OpenFile or Paste into
 * Take, which builds the whole profile first and only then replaces the window's state and resets
 * the points and fit. Every edit of the points builds a copy of calibration_ and passes it to
 * ApplyPoints, which fits through FitThrough and commits only when the fit is accepted. Calibrated
 * derives the spectrum from profile_, fit_ and wavelengthAxis_, and OutputSpectrum adds the
 * instrument response to it. Only one window exists at a time, kept in the global pointer below,
 * which ShowMeasuredWindow fills and the destructor clears.
 */
#include "ui/measure/WidmoZmierzoneForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QResizeEvent>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "measure/DarkFlat.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/Font.h"
#include "platform/Messages.h"
#include "state/Numbers.h"
#include "ui/CatalogueAccess.h"
#include "ui/Controls.h"
#include "ui/Help.h"
#include "ui/NavigatedView.h"
#include "ui/lesson/LessonPicture.h"
#include "ui/measure/AutoCalibrationRow.h"
#include "ui/measure/BandPicture.h"
#include "ui/measure/IdentificationPanel.h"
#include "ui/measure/MeasureWindow.h"
#include "view/LineSearch.h"
#include "view/NamedLines.h"

// The one open window: ShowMeasuredWindow creates it on first use, and the destructor sets it back
// to null, so the next call builds a fresh window.
TWidmoZmierzoneForm* WidmoZmierzoneForm = nullptr;

namespace {

// Used both as the window's title and as the caption of every message box the window shows.
const char* const kCaption = "Widmo zmierzone";
// The name a pasted spectrum goes by.
const char* const kClipboardName = "schowek";
// How near (columns) a press must come to a point's mark to take it.
constexpr int kPointReach = 3;
// A press and a release this near (columns) are a click, not a range.
constexpr int kClickSlack = 2;

// The window's Polish texts are UTF-8 literals, so each goes through fromUtf8 rather than an
// implicit conversion.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Used for the facts written into saved files, which the core takes as std::string.
std::string Plain(const QString& text) { return text.toStdString(); }
// The core formats the number, then the decimal point becomes a comma, matching how the other
// numbers in the window look.
QString Number(double value, int decimals) {
    return ui::WithDecimalComma(measure::FormatNumber(value, decimals));
}

// Keys pressed on a widget, handled by the window that owns it; `handle` says whether it took
// the key.
class TKeyFilter : public QObject {
public:
    // The callback is stored and consulted for each key press on the watched widget.
    TKeyFilter(QObject* parent, std::function<bool(const QKeyEvent&)> handle)
        : QObject(parent), handle_(std::move(handle)) {}

    // Returning true swallows the key so the widget's own handling never sees it; any other event,
    // or a key the callback declines, goes on to the default filter.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && handle_(*static_cast<QKeyEvent*>(event)))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(const QKeyEvent&)> handle_;
};

// The band a photo starts with: along its middle row, across its whole width, a tenth of its
// height wide.
measure::Band FirstBand(const QSize& size) {
    // Adapts the picture's QSize to the core's width-and-height form.
    return measure::FirstBand(size.width(), size.height());
}

}  // namespace

// A point whose line is not yet known holds NaN (AddPointAt puts it there), so finiteness tells a
// given wavelength from a pending one; an infinite value also counts as not given.
bool TWidmoZmierzoneForm::TPoint::HasWavelength() const { return std::isfinite(Wavelength); }

// The parent is the main window, so the measure window stays with it; the order below matters,
// since the controls built by BuildMeasuredForm are used by every later step.
TWidmoZmierzoneForm::TWidmoZmierzoneForm(const ui::TWindowContext& context)
    : QWidget(context.MainWindow, ui::MeasureWindowFlags(true)), context_(context) {
    ui::SetUpWindow(this, "WidmoZmierzoneForm", kCaption, MeasuredHelpTopic);
    setWindowIcon(context.MainWindow->windowIcon());
    setAcceptDrops(true);

    // ProfilPicture and the other controls touched from here on are only used after this call.
    const TMeasuredFormFrame frame = BuildMeasuredForm(this, *this, *context_.Catalogue);
    ProfilPicture->SetDraw([this] { DrawProfile(); });
    // The filter is parented to the window, so it is deleted with it; it routes Enter and the
    // arrow keys on the profile to ProfileKey.
    ProfilPicture->installEventFilter(
        new TKeyFilter(this, [this](const QKeyEvent& key) { return ProfileKey(key); }));
    SizeToContent(frame);
    // Signals are connected only after the controls exist and the size is set.
    ConnectControls();

    range_.SpectrumMode = true;
    // The lists and labels are filled before any file is open so the window shows its empty state.
    LoadReferences();
    UpdatePointsTable();
    UpdateFitLabel();
    UpdateButtons();
}

// Sums the heights of the four stacked rows (file row, source label, content, status line) with
// the three gaps between them and the layout's margins; the width is the wider of the file row and
// the content.
void TWidmoZmierzoneForm::SizeToContent(const TMeasuredFormFrame& frame) {
    const QMargins margins = frame.Layout->contentsMargins();
    const QSize inside = frame.Content->sizeHint().expandedTo(frame.Content->minimumSizeHint());
    QSize whole(std::max(frame.FileRow->sizeHint().width(), inside.width()) + margins.left() +
                    margins.right(),
                frame.FileRow->sizeHint().height() + ZrodloLabel->sizeHint().height() +
                    inside.height() + StatusLine->sizeHint().height() +
                    3 * frame.Layout->spacing() + margins.top() + margins.bottom());
    // Without a main window the primary screen is used; with no screen at all the whole size is
    // kept.
    const QScreen* screen =
        context_.MainWindow ? context_.MainWindow->screen() : QGuiApplication::primaryScreen();
    QSize size = whole;
    if (screen) {
        // Room for the window manager's frame and caption.
        const QSize room = screen->availableGeometry().size() - QSize(16, 48);
        // A scroll bar beside the content when it is cut short.
        if (whole.height() > room.height())
            whole.rwidth() += frame.Scroll->verticalScrollBar()->sizeHint().width();
        // boundedTo clamps width and height separately, e.g. a whole size of 900 × 1200 in a room
        // of 1904 × 992 gives 900 × 992 (after the scroll-bar width is added to 900).
        size = whole.boundedTo(room);
    }
    resize(size);
}

void TWidmoZmierzoneForm::ConnectControls() {
    connect(ProfilPicture, &ui::TSpectrumView::pointerPressed, this,
            &TWidmoZmierzoneForm::ProfilePressed);
    connect(ProfilPicture, &ui::TSpectrumView::pointerMoved, this,
            &TWidmoZmierzoneForm::ProfileMoved);
    connect(ProfilPicture, &ui::TSpectrumView::pointerReleased, this,
            &TWidmoZmierzoneForm::ProfileReleased);
    // Qt gives -1 when no row is current; any row past the points also clears the selection, so
    // Selected is always -1 or a valid index.
    connect(PunktyTable, &QTableWidget::currentCellChanged, this, [this](int row) {
        calibration_.Selected = row < static_cast<int>(calibration_.Points.size()) ? row : -1;
        Repaint();
    });
    connect(OtworzButton, &QPushButton::clicked, this, &TWidmoZmierzoneForm::OpenWithDialog);
    // The lines chosen in the identification panel are kept only to draw their marks on the
    // profile.
    connect(RozpoznaniePanel, &ui::TIdentificationPanel::selectedLinesChanged, this,
            [this](const std::vector<measure::PeakMatch>& lines) {
                selectedLines_ = lines;
                Repaint();
            });
    connect(WklejButton, &QPushButton::clicked, this, &TWidmoZmierzoneForm::Paste);
    // The live-view request is forwarded as this window's own signal; the window itself does
    // nothing with it.
    connect(NaZywoButton, &QPushButton::clicked, this, &TWidmoZmierzoneForm::liveRequested);
    connect(KopiujButton, &QPushButton::clicked, this, &TWidmoZmierzoneForm::CopySpectrum);
    connect(ZapiszButton, &QPushButton::clicked, this, &TWidmoZmierzoneForm::SaveSpectrum);
    connect(PokazButton, &QPushButton::clicked, this, &TWidmoZmierzoneForm::ShowInComparison);
    connect(ZapiszFitsButton, &QPushButton::clicked, this, &TWidmoZmierzoneForm::SaveFits);
    connect(CharakterystykaButton, &QPushButton::clicked, this,
            &TWidmoZmierzoneForm::characteristicRequested);
    connect(PelneButton, &QPushButton::clicked, this, &TWidmoZmierzoneForm::ShowFullRange);
    // Without data the settings callback returns nothing, so the zoom and scroll buttons have
    // nothing to act on; every change of view repaints the profile.
    navigation_ = new ui::TNavigatedView(
        this, ProfilPicture, navigator_,
        [this]() -> std::optional<view::TNavigatorSettings> {
            if (!hasData_) return std::nullopt;
            return NavigatorSettings();
        },
        [this] { Repaint(); });
    navigation_->Bind({PowiekszButton, ZmniejszButton, LewoButton, PrawoButton});
    // bandChanged comes while the band is being dragged and bandFinished when it is let go;
    // BandChanged treats a failure differently in the two cases.
    connect(ZdjeciePicture, &ui::TBandPicture::bandChanged, this, [this] { BandChanged(false); });
    connect(ZdjeciePicture, &ui::TBandPicture::bandFinished, this, [this] { BandChanged(true); });
    connect(SzerokoscBox, &QSpinBox::valueChanged, this, &TWidmoZmierzoneForm::WidthChanged);
    // activated fires only on the user's choice, not on setCurrentIndex, so AddPointAt's
    // suggestion does not set a wavelength by itself.
    connect(LinieList, &QComboBox::activated, this, &TWidmoZmierzoneForm::ReferenceChosen);
    connect(DlugoscEdit, &QLineEdit::returnPressed, this, &TWidmoZmierzoneForm::TypedWavelength);
    connect(UstawButton, &QPushButton::clicked, this, &TWidmoZmierzoneForm::TypedWavelength);
    connect(UsunButton, &QPushButton::clicked, this,
            [this] { RemovePoint(calibration_.Selected); });
    connect(AutoKalibracja->KalibrujButton, &QPushButton::clicked, this,
            &TWidmoZmierzoneForm::CalibrateAutomatically);
    // Index 1 asks for shift and stretch, any other index for shift alone; the choice only matters
    // for a file with its own wavelength axis.
    connect(KorektaList, &QComboBox::activated, this, [this](int index) {
        TCalibrationPoints next = calibration_;
        next.Stretch = index == 1;
        // Refused: back to the kind that fitted.
        if (!ApplyPoints(std::move(next))) ShowCorrection();
    });
}

// Without a mouse: Enter adds a point at the peak nearest the middle of the view, the arrow keys
// move the selected point a column (ten with Shift).
bool TWidmoZmierzoneForm::ProfileKey(const QKeyEvent& key) {
    // Enter adds a point even with nothing selected, and the key is always taken.
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        AddPointAt(PositionAtColumn(kWidth / 2));
        return true;
    }
    // Any other key goes back to the profile widget unhandled.
    if (key.key() != Qt::Key_Left && key.key() != Qt::Key_Right) return false;
    const int selected = calibration_.Selected;
    // With no valid selection the arrows are still taken, doing nothing.
    if (selected < 0 || selected >= static_cast<int>(calibration_.Points.size())) return true;
    const int column = ColumnOf(calibration_.Points[static_cast<std::size_t>(selected)].Position);
    // A negative column means the point is not in the current view, so it is not moved.
    if (column < 0) return true;
    // Shift multiplies the step by ten and Left makes it negative: Shift+Left gives -10.
    const int step =
        (key.modifiers() & Qt::ShiftModifier ? 10 : 1) * (key.key() == Qt::Key_Left ? -1 : 1);
    // Clamped to the view's columns, e.g. column 3 with Shift+Left becomes -7 and then 0; unlike a
    // mouse drag, the new position is not snapped to a peak.
    MovePoint(selected, PositionAtColumn(std::clamp(column + step, 0, kWidth - 1)));
    return true;
}

TWidmoZmierzoneForm::~TWidmoZmierzoneForm() {
    // Another window may already have replaced the global pointer, so it is cleared only when it
    // still points here.
    if (WidmoZmierzoneForm == this) WidmoZmierzoneForm = nullptr;
}

// Fills the reference-line list: entry 0 is a prompt with no data, then one entry per references_
// line in the same order, then a disabled heading and the phosphor bands; AddPointAt relies on
// reference i being entry i + 1.
void TWidmoZmierzoneForm::LoadReferences() {
    ui::TCatalogueAccess& catalogue = *context_.Catalogue;
    // Reads one element's lines from the catalogue; a failed read is reported to the core as
    // Failed.
    const catalog::TRecordSource source = [&catalogue](int element,
                                                       const catalog::TRecordSink& take) {
        return catalogue.ReadElementLines(element, take) ? catalog::ReadOutcome::Done
                                                         : catalog::ReadOutcome::Failed;
    };
    references_ = measure::ReferenceLines(source);
    const std::vector<measure::ReferenceLine> bands = measure::PhosphorBands();
    LinieList->clear();
    // An invalid QVariant marks an entry that is no choice; ReferenceChosen ignores it.
    LinieList->addItem(Utf8("— wybierz linię —"), QVariant());
    for (const measure::ReferenceLine& line : references_) {
        QString label = ui::WithDecimalComma(line.label);
        // The textbook's name where the line has one: "H I 656,282 (Hα)".
        if (const view::TNamedLine* named = view::FindNamedLine(line.element, '1', line.wavelength))
            label += QStringLiteral(" (") + QString::fromUtf8(named->Name) + QLatin1Char(')');
        // The item's data is the wavelength in nm, which ReferenceChosen hands to the selected
        // point.
        LinieList->addItem(label, line.wavelength);
    }
    // The bands come after the element lines so the index mapping of references_ stays intact.
    if (!bands.empty()) {
        // A separator is an item of its own in a QComboBox, so the heading's index is taken from
        // count() after it.
        LinieList->insertSeparator(LinieList->count());
        LinieList->addItem(Utf8("Pasma luminoforu świetlówki (nie linie pierwiastków):"),
                           QVariant());
        // The heading is no choice.
        if (auto* model = qobject_cast<QStandardItemModel*>(LinieList->model()))
            model->item(LinieList->count() - 1)->setEnabled(false);
        for (const measure::ReferenceLine& band : bands)
            LinieList->addItem(QString::fromStdString(band.label), band.wavelength);
    }
    // The popup is made at least as wide as its widest entry plus some room, so long line names
    // are not cut.
    LinieList->view()->setMinimumWidth(LinieList->view()->sizeHintForColumn(0) + 24);
}

// Every refusal in the window is a modal warning with the window's caption.
void TWidmoZmierzoneForm::Refuse(const QString& message) {
    platform::MessageBox(Utf8(kCaption), message, platform::Buttons::Ok, platform::Icon::Warning,
                         this);
}

// --- Opening ---------------------------------------------------------------------------------

void TWidmoZmierzoneForm::OpenWithDialog() {
    // The filter lists the readable table, FITS and image suffixes; a cancelled dialog gives an
    // empty path and nothing happens.
    const QString path = platform::OpenFileName(
        this, Utf8("Otwórz widmo"),
        Utf8("Widma i zdjęcia (*.csv *.txt *.dat *.tsv *.fit *.fits *.fts *.fz *.png *.jpg *.jpeg "
             "*.tif *.tiff *.bmp *.gif *.webp);;Wszystkie pliki (*)"));
    if (path.isEmpty()) return;
    OpenFile(path);
}

// Returns whether the window took the file; a read error is shown and the previous spectrum stays.
bool TWidmoZmierzoneForm::OpenFile(const QString& path) {
    measure::Result<measure::Measurement> read = measure::OpenMeasurement(path);
    if (!read) {
        Refuse(QString::fromStdString(read.Message()));
        return false;
    }
    // The file name is shown and used for output names, the full path guards the file against
    // being overwritten.
    return Take(std::move(read).Value(), QFileInfo(path).fileName(), path);
}

bool TWidmoZmierzoneForm::Paste() {
    // When the clipboard holds both, the image is taken rather than the text.
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    std::optional<measure::Result<measure::Measurement>> read;
    if (mime && mime->hasImage()) {
        read = measure::MeasurementFromImage(qvariant_cast<QImage>(mime->imageData()));
    } else if (mime && mime->hasText()) {
        read = measure::MeasurementFromText(mime->text().toStdString());
    }
    // No value means the clipboard had neither an image nor text; a failed Result below means it
    // had one that could not be read.
    if (!read) {
        Refuse(Utf8("Schowek nie zawiera ani obrazu, ani tekstu z widmem."));
        return false;
    }
    if (!*read) {
        Refuse(QString::fromStdString(read->Message()));
        return false;
    }
    // An empty path means save dialogs start in the home folder and no file is protected from
    // overwriting.
    return Take(std::move(*read).Value(), Utf8(kClipboardName), QString());
}

// Corrects the frame with the window's current dark and flat, then takes the profile along the
// first band; the corrected frame goes out through the parameter so Take can keep it with the
// measurement.
std::optional<measure::Spectrum> TWidmoZmierzoneForm::ProfileOfPhoto(
    const measure::Measurement& measurement, const QImage& picture,
    std::optional<measure::Frame>& corrected) {
    measure::Result<std::optional<measure::Frame>> frame = CorrectFrame(measurement, dark_, flat_);
    if (!frame) {
        Refuse(QString::fromStdString(frame.Message()));
        return std::nullopt;
    }
    // Set before the profile is taken; on a later failure Take discards it together with the
    // profile.
    corrected = std::move(frame).Value();
    measure::Result<measure::Spectrum> taken =
        ProfileOf(measurement, corrected, FirstBand(picture.size()));
    if (!taken) {
        Refuse(QString::fromStdString(taken.Message()));
        return std::nullopt;
    }
    return std::move(taken).Value();
}

// A table without a unit for its first column asks the user; a cancelled choice returns nothing,
// and Take then stops without a message.
std::optional<measure::Spectrum> TWidmoZmierzoneForm::ProfileOfNumbers(
    const measure::Measurement& measurement) {
    measure::Spectrum profile = measurement.spectrum;
    if (profile.unit == measure::AxisUnit::Unknown) {
        const measure::AxisUnit units[] = {measure::AxisUnit::Nanometre,
                                           measure::AxisUnit::Angstrom,
                                           measure::AxisUnit::Micrometre, measure::AxisUnit::Pixel};
        const QStringList items{Utf8("nm (nanometry)"), Utf8("Å (ångströmy)"),
                                Utf8("µm (mikrometry)"), Utf8("px (piksele, do kalibracji)")};
        // When the file's suggestion is none of the four units, the choice starts on nanometres.
        int suggested = 0;
        for (int i = 0; i < 4; ++i) {
            if (units[i] == measurement.suggested) suggested = i;
        }
        const std::optional<int> chosen = platform::ChooseItem(
            this, Utf8(kCaption),
            Utf8("Plik nie podaje jednostki pierwszej kolumny. W jakiej jednostce jest?"), items,
            suggested);
        if (!chosen) return std::nullopt;
        profile.unit = units[*chosen];
    }
    // Every wavelength unit is converted to nm, e.g. 5460.7 Å becomes 546.07 nm, so a wavelength
    // axis later always reads as nm; a pixel axis is left as it is.
    if (measure::IsWavelengthUnit(profile.unit)) {
        for (double& x : profile.x) x = measure::ToNanometres(x, profile.unit);
        profile.unit = measure::AxisUnit::Nanometre;
    }
    return profile;
}

// Reads profile_, so it must run after Take has stored the new profile; a picture is described by
// its size, a table by its number of samples and unit, then any notes the reader left.
QString TWidmoZmierzoneForm::SourceText(const QSize& picture) const {
    QString source = name_ + QStringLiteral(" — ") + QString::fromStdString(measurement_.format);
    if (measurement_.IsTwoDimensional()) {
        source += QStringLiteral(", %1 × %2 px").arg(picture.width()).arg(picture.height());
    } else {
        source += QStringLiteral(", ") +
                  QString::fromStdString(
                      measure::CountWithNoun(profile_.Size(), "punkt", "punkty", "punktów")) +
                  QStringLiteral(", ") + QString::fromUtf8(measure::UnitName(profile_.unit));
    }
    for (const std::string& note : measurement_.notes)
        source += QStringLiteral("; ") + QString::fromStdString(note);
    return source;
}

// Everything is read and the profile taken before any member changes, so a failed open leaves the
// previous spectrum, points and fit in place.
bool TWidmoZmierzoneForm::Take(measure::Measurement measurement, const QString& name,
                               const QString& path) {
    QImage picture;
    std::optional<measure::Frame> corrected;
    std::optional<measure::Spectrum> profile;
    if (measurement.IsTwoDimensional()) {
        // A photo is shown as it is; any other two-dimensional kind is rendered from its frame.
        picture = measurement.kind == measure::SourceKind::Photo
                      ? measurement.photo
                      : measure::FrameImage(measurement.frame);
        profile = ProfileOfPhoto(measurement, picture, corrected);
    } else {
        profile = ProfileOfNumbers(measurement);
    }
    if (!profile) return false;

    // Everything read: the window takes it.
    measurement_ = std::move(measurement);
    corrected_ = std::move(corrected);
    hasData_ = true;
    name_ = name;
    path_ = path;
    profile_ = std::move(*profile);
    // Since ProfileOfNumbers turns every wavelength unit into nm, this tells a file with its own
    // wavelength axis from a pixel profile.
    wavelengthAxis_ = profile_.unit == measure::AxisUnit::Nanometre;
    // The old points and fit were placed on the old profile, so they are dropped rather than
    // refitted.
    calibration_.Points.clear();
    calibration_.Selected = -1;
    fit_.reset();
    fitProblem_.clear();
    // Peaks, ranking and marks belong to the old spectrum, even when the new one reads the same.
    identified_.reset();
    // An empty spectrum clears the identification panel.
    RozpoznaniePanel->SetSpectrum(measure::Spectrum{}, 0.0);
    ShowSource(picture);
    UpdatePointsTable();
    UpdateFitLabel();
    UpdateButtons();
    // Runs identification on the new profile when it already has a scale, and tells listeners that
    // the output may have changed.
    SpectrumChanged();
    StatusLine->setText(wavelengthAxis_
                            ? Utf8("Widmo ma oś długości fali; punkty mogą ją poprawić.")
                            : Utf8("Kliknij przy szczytach znanych linii, żeby dodać punkty "
                                   "kalibracji (2–6)."));
    Repaint();
    return true;
}

// Resets the band to the first band of the new picture; a table gets a default band it never uses.
void TWidmoZmierzoneForm::ShowSource(const QImage& picture) {
    const measure::Band band =
        measurement_.IsTwoDimensional() ? FirstBand(picture.size()) : measure::Band{};
    lastBand_ = band;
    if (measurement_.IsTwoDimensional()) {
        ZdjeciePicture->SetImage(picture);
        ZdjeciePicture->SetBand(band);
        // Blocked so that setting the width does not fire WidthChanged and take the profile a
        // second time.
        const QSignalBlocker quiet(SzerokoscBox);
        SzerokoscBox->setValue(static_cast<int>(band.width));
    } else {
        ZdjeciePicture->Clear();
    }
    // A spectrum read as numbers has no picture to show.
    ZdjecieGroup->setVisible(measurement_.IsTwoDimensional());
    // The view spans the profile's first to last position; the profile must have samples here.
    navigator_.SetFullRange({profile_.x.front(), profile_.x.back()});
    navigator_.ShowFullRange();
    navigator_.ClearSelection();
    ZrodloLabel->setText(SourceText(picture.size()));
}

// --- The band of a photo ----------------------------------------------------------------------

void TWidmoZmierzoneForm::BandChanged(bool finished) {
    if (!hasData_ || !measurement_.IsTwoDimensional()) return;
    const measure::Band band = ZdjeciePicture->Band();
    measure::Result<measure::Spectrum> taken = ProfileOf(measurement_, corrected_, band);
    if (!taken) {
        if (finished) {
            ZdjeciePicture->SetBand(lastBand_);
            StatusLine->setText(QString::fromStdString(taken.Message()));
        }
        return;
    }
    {
        // The spin box follows the band's rounded width, blocked so it does not call WidthChanged
        // back.
        const QSignalBlocker quiet(SzerokoscBox);
        SzerokoscBox->setValue(static_cast<int>(std::lround(band.width)));
    }
    lastBand_ = band;
    // A profile of the same length keeps the current zoom while dragging; a new length resets the
    // view to the full range, and a finished band always updates the full range.
    const bool sameLength = taken->Size() == profile_.Size();
    profile_ = std::move(taken).Value();
    if (!sameLength || finished) {
        navigator_.SetFullRange({profile_.x.front(), profile_.x.back()});
        if (!sameLength) navigator_.ShowFullRange();
    }
    RefitAfterBandChange();
    Repaint();
}

// A width typed in the spin box is applied to the last accepted band and handled as a finished
// change, so a refused width puts the band back.
void TWidmoZmierzoneForm::WidthChanged(int width) {
    if (!hasData_ || !measurement_.IsTwoDimensional()) return;
    measure::Band band = lastBand_;
    band.width = width;
    ZdjeciePicture->SetBand(band);
    BandChanged(true);
}

// Unlike ApplyPoints, a fit that fails here shows no message box: the scale is dropped and the
// reason stays in the fit label until the points or band change.
void TWidmoZmierzoneForm::RefitAfterBandChange() {
    // The points stay where they are on the band; the scale follows the new profile where it
    // can.
    measure::Result<std::optional<measure::Calibration>> fit = FitThrough(calibration_);
    fit_ = fit ? fit.Value() : std::nullopt;
    fitProblem_ = fit ? QString() : QString::fromStdString(fit.Message());
    UpdatePointsTable();
    UpdateFitLabel();
    UpdateButtons();
    SpectrumChanged();
}

// --- The calibration --------------------------------------------------------------------------

measure::Result<std::optional<measure::Calibration>> TWidmoZmierzoneForm::FitThrough(
    const TCalibrationPoints& calibration) const {
    std::vector<measure::ReferencePoint> given;
    for (const TPoint& point : calibration.Points) {
        if (point.HasWavelength()) given.push_back({point.Position, point.Wavelength});
    }
    // A profile of fewer than two samples has no range to fit over.
    if (profile_.Size() < 2) return std::optional<measure::Calibration>();
    const double low = profile_.x.front();
    const double high = profile_.x.back();
    // A file's own wavelength axis needs one point for a shift; a stretch is used only when chosen
    // and at least two points are given, so one point with stretch chosen is fitted as a shift.
    if (wavelengthAxis_) {
        if (given.empty()) return std::optional<measure::Calibration>();
        const measure::Correction kind = calibration.Stretch && given.size() >= 2
                                             ? measure::Correction::ShiftStretch
                                             : measure::Correction::Shift;
        measure::Result<measure::Calibration> fit = measure::FitCorrection(given, kind, low, high);
        if (!fit) return measure::Problem{fit.Message()};
        return std::optional<measure::Calibration>(std::move(fit).Value());
    }
    // A pixel axis needs at least two points with wavelengths before a scale exists.
    if (given.size() < 2) return std::optional<measure::Calibration>();
    measure::Result<measure::Calibration> fit = measure::FitCalibration(given, low, high);
    if (!fit) return measure::Problem{fit.Message()};
    return std::optional<measure::Calibration>(std::move(fit).Value());
}

// The one place where points are committed: the fit is tried on the proposed points first, and on
// failure calibration_ and fit_ stay as they were, with a message box and the reason in the status
// line.
bool TWidmoZmierzoneForm::ApplyPoints(TCalibrationPoints calibration) {
    measure::Result<std::optional<measure::Calibration>> fit = FitThrough(calibration);
    if (!fit) {
        Refuse(QString::fromStdString(fit.Message()));
        StatusLine->setText(QString::fromStdString(fit.Message()));
        // The repaint puts back marks that a drag moved before the refused fit.
        Repaint();
        return false;
    }
    // A selection past the last point becomes none.
    if (calibration.Selected >= static_cast<int>(calibration.Points.size()))
        calibration.Selected = -1;
    calibration_ = std::move(calibration);
    fit_ = std::move(fit).Value();
    fitProblem_.clear();
    ShowCorrection();
    UpdatePointsTable();
    UpdateFitLabel();
    UpdateButtons();
    SpectrumChanged();
    Repaint();
    return true;
}

void TWidmoZmierzoneForm::ShowCorrection() {
    KorektaList->setCurrentIndex(calibration_.Stretch ? 1 : 0);
}

// Replaces all points with those found automatically, at most kMostPoints of them.
bool TWidmoZmierzoneForm::CalibrateAutomatically() {
    if (!hasData_) return false;
    const measure::AutoCalibrationResult found =
        AutoKalibracja->Calibrate(profile_, wavelengthAxis_);
    StatusLine->setText(QString::fromStdString(found.message));
    if (!found.calibrated) return false;
    TCalibrationPoints next = calibration_;
    next.Points.clear();
    next.Selected = -1;
    for (const measure::ReferencePoint& p : measure::AutoCalibrationPoints(found, kMostPoints))
        next.Points.push_back({p.position, p.wavelength});
    // A wavelength axis of the file's own is shifted and stretched by the points.
    if (wavelengthAxis_) {
        // Stretch is written into calibration_ as well as the proposal, so the list shows it even
        // when the fit is refused.
        calibration_.Stretch = next.Stretch = true;
        ShowCorrection();
    }
    if (!ApplyPoints(std::move(next))) return false;
    StatusLine->setText(QString::fromStdString(found.message));
    return true;
}

// Adds a point with no wavelength yet, snapped to a nearby peak when the core finds one, otherwise
// at the exact position, and selects it.
bool TWidmoZmierzoneForm::AddPointAt(double position) {
    if (!hasData_ || !std::isfinite(position)) return false;
    // The limit is kMostPoints; the message states it as six.
    if (static_cast<int>(calibration_.Points.size()) >= kMostPoints) {
        StatusLine->setText(Utf8("Najwyżej 6 punktów kalibracji. Usuń jeden, żeby dodać inny."));
        platform::Beep();
        return false;
    }
    const double snapped = measure::SnapToPeak(profile_, position).value_or(position);
    TCalibrationPoints next = calibration_;
    // NaN marks the wavelength as not given, so FitThrough ignores the point until a line is
    // chosen.
    next.Points.push_back({snapped, std::numeric_limits<double>::quiet_NaN()});
    // The new point's index is the old number of points.
    next.Selected = static_cast<int>(calibration_.Points.size());
    if (!ApplyPoints(std::move(next))) return false;
    StatusLine->setText(
        QStringLiteral("Punkt %1 w położeniu %2 %3. Wybierz jego linię wzorcową z listy albo "
                       "wpisz długość fali.")
            .arg(calibration_.Points.size())
            .arg(Number(snapped, 2), QString::fromUtf8(measure::UnitName(profile_.unit))));
    // Back to the prompt, so an earlier line is not offered for the new point.
    LinieList->setCurrentIndex(0);
    // With a scale from the other points, the line expected there is offered first (the list's
    // first entry is the prompt).
    if (fit_) {
        // The fit's wavelength at the new position is looked up among the reference lines within 5
        // nm; the nearest is only preselected, and its wavelength is set when the user activates
        // it.
        constexpr double kSuggestWithinNm = 5.0;
        if (const auto nearest = measure::NearestReference(references_, fit_->Wavelength(snapped),
                                                           kSuggestWithinNm)) {
            LinieList->setCurrentIndex(static_cast<int>(*nearest) + 1);
            StatusLine->setText(StatusLine->text() +
                                Utf8(" Skala z pozostałych punktów wskazuje na ") +
                                LinieList->currentText() +
                                Utf8(" — potwierdź ją na liście albo wpisz inną długość fali."));
        }
    }
    return true;
}

// Needs a selected point; the wavelength is taken as nanometres and the fit is tried with it
// before it is kept.
bool TWidmoZmierzoneForm::SetPointWavelength(int index, double nanometres) {
    if (index < 0 || index >= static_cast<int>(calibration_.Points.size())) {
        StatusLine->setText(
            Utf8("Najpierw wybierz punkt: kliknij przy szczycie linii na "
                 "profilu albo wiersz tabeli."));
        return false;
    }
    TCalibrationPoints next = calibration_;
    next.Points[static_cast<std::size_t>(index)].Wavelength = nanometres;
    next.Selected = index;
    if (!ApplyPoints(std::move(next))) return false;
    StatusLine->setText(
        QStringLiteral("Punkt %1: %2 nm.").arg(index + 1).arg(Number(nanometres, 4)));
    return true;
}

// Moves a point to an exact position with no snapping; the callers snap first when they want to.
bool TWidmoZmierzoneForm::MovePoint(int index, double position) {
    if (index < 0 || index >= static_cast<int>(calibration_.Points.size()) ||
        !std::isfinite(position))
        return false;
    TCalibrationPoints next = calibration_;
    next.Points[static_cast<std::size_t>(index)].Position = position;
    next.Selected = index;
    return ApplyPoints(std::move(next));
}

// The selection stays at the same index, or moves to the new last point, e.g. removing index 2 of
// three points selects index 1.
bool TWidmoZmierzoneForm::RemovePoint(int index) {
    if (index < 0 || index >= static_cast<int>(calibration_.Points.size())) return false;
    TCalibrationPoints next = calibration_;
    next.Points.erase(next.Points.begin() + index);
    next.Selected =
        next.Points.empty() ? -1 : std::min(index, static_cast<int>(next.Points.size()) - 1);
    if (!ApplyPoints(std::move(next))) return false;
    StatusLine->setText(QStringLiteral("Usunięto punkt %1.").arg(index + 1));
    return true;
}

// setCurrentCell is not blocked here, so the table's own handler also sets the selection and
// repaints.
void TWidmoZmierzoneForm::SelectPoint(int index) {
    if (index < 0 || index >= static_cast<int>(calibration_.Points.size())) return;
    PunktyTable->setCurrentCell(index, 0);
    calibration_.Selected = index;
    Repaint();
}

void TWidmoZmierzoneForm::ReferenceChosen(int index) {
    const QVariant wavelength = LinieList->itemData(index);
    // The prompt and the band heading carry no data and do nothing.
    if (!wavelength.isValid()) return;
    SetPointWavelength(calibration_.Selected, wavelength.toDouble());
}

// A field that does not read as a number beeps and leaves the point unchanged.
void TWidmoZmierzoneForm::TypedWavelength() {
    const view::TFieldNumber number = view::ReadFieldNumber(DlugoscEdit->text(), false, false);
    if (number.Problem != view::TFieldProblem::None) {
        StatusLine->setText(Utf8("To nie jest długość fali: „") + DlugoscEdit->text() +
                            Utf8("”. Wpisz liczbę, np. 546,07 albo 5460,7 Å."));
        platform::Beep();
        return;
    }
    SetPointWavelength(calibration_.Selected, number.Value);
}

void TWidmoZmierzoneForm::UpdatePointsTable() {
    // Blocked so that rebuilding the rows does not fire currentCellChanged and change the
    // selection.
    const QSignalBlocker quiet(PunktyTable);
    // The position column names the profile's unit once data is open.
    PunktyTable->setHorizontalHeaderItem(
        1, new QTableWidgetItem(hasData_ ? Utf8("Położenie [") +
                                               QString::fromUtf8(measure::UnitName(profile_.unit)) +
                                               QLatin1Char(']')
                                         : Utf8("Położenie")));
    PunktyTable->setRowCount(static_cast<int>(calibration_.Points.size()));
    // Residuals are numbered among the points with wavelengths only: with points A (no line), B
    // and C, B shows residual 0 and C residual 1.
    std::size_t given = 0;
    for (std::size_t i = 0; i < calibration_.Points.size(); ++i) {
        const TPoint& point = calibration_.Points[i];
        QString residual = QStringLiteral("—");
        if (point.HasWavelength()) {
            if (fit_ && given < fit_->residuals.size())
                residual = Number(fit_->residuals[given], 4);
            ++given;
        }
        const QString texts[] = {
            QString::number(i + 1), Number(point.Position, 2),
            point.HasWavelength() ? Number(point.Wavelength, 4) : QStringLiteral("—"), residual};
        for (int column = 0; column < 4; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            PunktyTable->setItem(static_cast<int>(i), column, item);
        }
    }
    if (calibration_.Selected >= 0) PunktyTable->setCurrentCell(calibration_.Selected, 0);
}

// Shows, in order of priority: nothing without data, a fit's failure, the lack of a scale, or the
// fit's description followed by any warnings about it.
void TWidmoZmierzoneForm::UpdateFitLabel() {
    if (!hasData_) {
        DopasowanieLabel->clear();
        return;
    }
    if (!fitProblem_.isEmpty()) {
        DopasowanieLabel->setText(fitProblem_);
        return;
    }
    if (!fit_) {
        DopasowanieLabel->setText(
            wavelengthAxis_ ? Utf8("Skala z pliku, bez poprawki.")
                            : Utf8("Brak skali: potrzebne są co najmniej 2 punkty z długością "
                                   "fali."));
        return;
    }
    // The same given points, in the same order, as FitThrough fitted.
    std::vector<measure::ReferencePoint> given;
    for (const TPoint& point : calibration_.Points) {
        if (point.HasWavelength()) given.push_back({point.Position, point.Wavelength});
    }
    DopasowanieLabel->setText(QString::fromStdString(
        measure::DescribeFit(*fit_, given, wavelengthAxis_ ? "nm" : "piksel") +
        measure::FitWarnings(*fit_, given, profile_, wavelengthAxis_ ? "nm" : "px")));
}

// Turns a wavelength into a position on the profile's axis: through the fit when there is one,
// unchanged on a file's own nm axis, and none on a pixel axis without a scale.
std::optional<double> TWidmoZmierzoneForm::PositionOf(double nanometres) const {
    if (!hasData_ || profile_.x.empty()) return std::nullopt;
    if (fit_) return fit_->Position(nanometres, profile_.x.front(), profile_.x.back());
    if (wavelengthAxis_) return nanometres;
    return std::nullopt;
}

// No scale clears the panel; otherwise the panel gets the calibrated spectrum and the fit's rms (0
// without a fit).
void TWidmoZmierzoneForm::UpdateIdentification(std::optional<measure::Spectrum> calibrated) {
    if (!calibrated) {
        // No scale any more: nothing found on the old one stays on screen.
        if (identified_) RozpoznaniePanel->SetSpectrum(measure::Spectrum{}, 0.0);
        identified_.reset();
        return;
    }
    // While liveQuiet_ is set the panel keeps its current results.
    if (liveQuiet_) return;
    // Only a new scale or profile finds the peaks again: the results of a typed list or of the
    // peaks edited by hand stay through the window's other changes.
    if (identified_ && identified_->x == calibrated->x && identified_->y == calibrated->y) return;
    RozpoznaniePanel->SetSpectrum(*calibrated, fit_ ? fit_->rms : 0.0);
    identified_ = std::move(calibrated);
}

void TWidmoZmierzoneForm::SpectrumChanged() {
    UpdateIdentification(Calibrated());
    // Listeners are told after every change of profile or scale, because the spectrum given out
    // depends on both.
    emit correctionsChanged();
}

void TWidmoZmierzoneForm::UpdateButtons() {
    // All outputs need a scale, from the fit or from the file's own axis.
    const bool scaled = Calibrated().has_value();
    KopiujButton->setEnabled(scaled);
    ZapiszButton->setEnabled(scaled);
    ZapiszFitsButton->setEnabled(scaled);
    PokazButton->setEnabled(scaled);
    UsunButton->setEnabled(!calibration_.Points.empty());
    AutoKalibracja->KalibrujButton->setEnabled(hasData_);
    KorektaList->setEnabled(hasData_ && wavelengthAxis_);
    SzerokoscBox->setEnabled(hasData_ && measurement_.IsTwoDimensional());
    const std::size_t saturated = profile_.SaturatedCount();
    // A table shows a saturation line only when it has saturated samples; a picture always shows
    // one.
    if (!hasData_ || (!measurement_.IsTwoDimensional() && saturated == 0)) {
        NasycenieLabel->clear();
    } else if (saturated == 0) {
        NasycenieLabel->setText(Utf8("Bez prześwietleń w paśmie."));
    } else {
        NasycenieLabel->setText(Utf8("Prześwietlone (nasycone): ") +
                                QString::fromStdString(measure::CountWithNoun(saturated, "próbka",
                                                                              "próbki", "próbek")) +
                                Utf8(" profilu — na czerwono."));
    }
}

// A fit wins over the file's own axis; a pixel profile without a fit has no calibrated spectrum.
std::optional<measure::Spectrum> TWidmoZmierzoneForm::Calibrated() const {
    if (!hasData_) return std::nullopt;
    if (fit_) return measure::CalibratedSpectrum(profile_, &*fit_);
    if (wavelengthAxis_) return measure::CalibratedSpectrum(profile_, nullptr);
    return std::nullopt;
}

// --- Out ----------------------------------------------------------------------------------------

void TWidmoZmierzoneForm::CopySpectrum() {
    // The spectrum goes to the clipboard both tab-separated and comma-separated.
    const std::optional<measure::Spectrum> spectrum = OutputSpectrum();
    if (!spectrum) return;
    platform::CopyTable(QString::fromStdString(measure::SpectrumTable(*spectrum, '\t')),
                        QString::fromStdString(measure::SpectrumTable(*spectrum, ',')));
    StatusLine->setText(Utf8("Widmo skopiowano do schowka: ") +
                        QString::fromStdString(measure::CountWithNoun(spectrum->Size(), "punkt",
                                                                      "punkty", "punktów")) +
                        QLatin1Char('.'));
}

void TWidmoZmierzoneForm::SaveSpectrum() {
    const std::optional<measure::Spectrum> spectrum = OutputSpectrum();
    if (!spectrum) return;
    // The facts come first as comments, then the table, both in one write.
    SaveOutput(Utf8("Zapisz widmo"), OutputBaseName() + QStringLiteral("-nm.csv"),
               Utf8("Pliki CSV (*.csv);;Wszystkie pliki (*)"),
               measure::FactsComments(FactsForSaving()) + measure::SpectrumTable(*spectrum, ','));
}

// A pasted spectrum is named "widmo"; otherwise only the last suffix is removed, e.g. "lampa.fits"
// gives "lampa" and the file "lampa-nm.csv".
QString TWidmoZmierzoneForm::OutputBaseName() const {
    return name_ == Utf8(kClipboardName) ? QStringLiteral("widmo")
                                         : QFileInfo(name_).completeBaseName();
}

bool TWidmoZmierzoneForm::SaveOutput(const QString& caption, const QString& suggested,
                                     const QString& filter, const std::string& bytes) {
    // The dialog starts in the folder of the opened file, else in the home folder.
    const QDir folder(path_.isEmpty() ? QDir::homePath() : QFileInfo(path_).absolutePath());
    const QString target =
        platform::SaveFileName(this, caption, folder.filePath(suggested), filter);
    if (target.isEmpty()) return false;
    // The opened file is never written to.
    if (!path_.isEmpty()) {
        // Only an existing target is compared; canonical paths catch links to the opened file,
        // absolute paths catch the rest.
        const QFileInfo opened(path_);
        const QFileInfo chosen(target);
        if (chosen.exists() && (chosen.canonicalFilePath() == opened.canonicalFilePath() ||
                                chosen.absoluteFilePath() == opened.absoluteFilePath())) {
            Refuse(
                Utf8("To plik, z którego wczytano widmo; program go nie zmienia. Wybierz "
                     "inną nazwę."));
            return false;
        }
    }
    // QSaveFile writes elsewhere and replaces the target only on commit, so a failed write leaves
    // the target as it was.
    QSaveFile file(target);
    // Cleared so that a nonzero errno after the write belongs to this save; a failure without one
    // shows a general write error.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !file.commit()) {
        // The system's reason in Polish, as the program gives it everywhere.
        const int error = errno;
        Refuse(Utf8("Nie można zapisać pliku ") +
               QString::fromStdString(platform::ShownName(target.toStdString())) +
               QStringLiteral(": ") +
               (error != 0 ? QString::fromStdString(platform::SystemReason(error))
                           : Utf8("błąd zapisu")) +
               QLatin1Char('.'));
        return false;
    }
    StatusLine->setText(Utf8("Zapisano widmo do pliku ") + QFileInfo(target).fileName() +
                        QLatin1Char('.'));
    return true;
}

// No picture, or neither frame, gives an empty optional, meaning the raw measurement is used; a
// correction the core refuses points the user to the instrument window.
measure::Result<std::optional<measure::Frame>> TWidmoZmierzoneForm::CorrectFrame(
    const measure::Measurement& measurement, const std::optional<TFrameFile>& dark,
    const std::optional<TFrameFile>& flat) const {
    if (!measurement.IsTwoDimensional() || (!dark && !flat)) return std::optional<measure::Frame>();
    measure::Result<measure::CorrectedFrame> corrected =
        measure::ApplyDarkFlat(measure::MeasurementFrame(measurement),
                               dark ? &dark->Frame : nullptr, flat ? &flat->Frame : nullptr);
    if (!corrected)
        return measure::Problem{corrected.Message() +
                                " Zmień klatki w oknie „Charakterystyka przyrządu”."};
    return std::optional<measure::Frame>(std::move(corrected.Value().frame));
}

// Takes the band from the corrected frame when there is one, otherwise from the measurement
// itself.
measure::Result<measure::Spectrum> TWidmoZmierzoneForm::ProfileOf(
    const measure::Measurement& measurement, const std::optional<measure::Frame>& corrected,
    const measure::Band& band) const {
    if (corrected) return measure::CorrectedProfile(*corrected, measurement, band);
    return measure::MeasurementProfile(measurement, band);
}

// Without a response the calibrated spectrum goes out as it is; with one, only the samples the
// core keeps after dividing.
std::optional<measure::Spectrum> TWidmoZmierzoneForm::OutputSpectrum() const {
    std::optional<measure::Spectrum> spectrum = Calibrated();
    if (!spectrum || !response_) return spectrum;
    measure::Spectrum kept = measure::ApplyResponse(*spectrum, *response_).Kept();
    // A response that covers nothing of the spectrum leaves nothing to give out.
    if (kept.Size() < measure::kMinPoints) return std::nullopt;
    return kept;
}

// Collects what saved files record about the spectrum: its source, the calibration with the number
// of given points, dark and flat for a picture, and the response.
measure::SpectrumFacts TWidmoZmierzoneForm::FactsForSaving() const {
    measure::SpectrumFacts facts = measure::FactsOf(measurement_, Plain(OutputBaseName()));
    std::size_t points = 0;
    for (const TPoint& point : calibration_.Points) points += point.HasWavelength() ? 1 : 0;
    measure::NoteCalibration(facts, fit_ ? &*fit_ : nullptr, points, wavelengthAxis_);
    if (measurement_.IsTwoDimensional()) {
        // Dark and flat are recorded only for pictures, since CorrectFrame never corrects a table.
        if (dark_) facts.history.push_back("Dark frame subtracted: " + Plain(dark_->Name));
        if (flat_)
            facts.history.push_back("Divided by the normalised flat frame: " + Plain(flat_->Name));
    }
    // Divided by a response, the values are relative, and the history names the response and, when
    // known, its lamp's temperature.
    if (response_) {
        facts.unit = "relative";
        std::string step = "Divided by the instrument response";
        if (!responseName_.isEmpty()) step += ": " + Plain(responseName_);
        if (response_->kelvin > 0.0)
            step += " (lamp " + measure::FormatNumber(response_->kelvin, 0) + " K)";
        facts.history.push_back(step);
        facts.history.push_back("Samples where the response is under 5% of its peak left out");
    }
    return facts;
}

void TWidmoZmierzoneForm::SaveFits() {
    const std::optional<measure::Spectrum> spectrum = OutputSpectrum();
    if (!spectrum) return;
    // The FITS bytes are built before the dialog, so a spectrum the core cannot write is refused
    // without asking for a name.
    const measure::Result<std::string> bytes =
        measure::FitsSpectrumBytes(*spectrum, FactsForSaving());
    if (!bytes) {
        Refuse(QString::fromStdString(bytes.Message()));
        return;
    }
    SaveOutput(Utf8("Zapisz jako FITS"), OutputBaseName() + QStringLiteral("-nm.fits"),
               Utf8("Pliki FITS (*.fits *.fit *.fts);;Wszystkie pliki (*)"), bytes.Value());
}

void TWidmoZmierzoneForm::ShowInComparison() {
    const std::optional<measure::Spectrum> spectrum = OutputSpectrum();
    if (!spectrum) return;
    // The window only emits the spectrum; its receiver shows it.
    emit showInComparison(name_, *spectrum);
    StatusLine->setText(Utf8("Widmo wysłano do okna „Porównanie widm”."));
}

// --- The profile's picture --------------------------------------------------------------------

view::TPlotAxis TWidmoZmierzoneForm::PlotAxis() const {
    // The current view's range spread over the picture's kWidth columns.
    return {range_.ViewLo, range_.ViewHi, kWidth};
}

int TWidmoZmierzoneForm::ColumnOf(double position) const {
    return view::ColumnIndex(PlotAxis(), position);
}

// The middle of a column, so a column maps to the position at its centre.
double TWidmoZmierzoneForm::PositionAtColumn(int x) const { return PlotAxis().PositionAt(x + 0.5); }

const render::TCanvas& TWidmoZmierzoneForm::Canvas() const { return ProfilPicture->Canvas(); }

render::TPlotScale TWidmoZmierzoneForm::PlotScale(const view::TPlotAxis& axis) const {
    render::TPlotScale scale;
    scale.Format = [](double value) { return Number(value, 3); };
    // With a fit the axis is labelled in nm: each tick's column comes from the fit's inverse, and
    // a wavelength the fit cannot place gives NaN.
    if (fit_) {
        // The scale in nm through the fit: its values at the view's ends, each tick where the fit
        // puts it.
        scale.Lo = fit_->Wavelength(axis.Lo);
        scale.Hi = fit_->Wavelength(axis.Hi);
        scale.Column = [fit = *fit_, axis](double nm) {
            const std::optional<double> at = fit.Position(nm, axis.Lo, axis.Hi);
            return at ? axis.ColumnOf(*at) : std::nan("");
        };
        scale.Unit = QStringLiteral("nm");
    } else {
        scale.Lo = axis.Lo;
        scale.Hi = axis.Hi;
        scale.Column = [axis](double value) { return axis.ColumnOf(value); };
        scale.Unit = QString::fromUtf8(measure::UnitName(profile_.unit));
    }
    return scale;
}

render::TMeasuredPlot TWidmoZmierzoneForm::PlotPicture() const {
    render::TMeasuredPlot plot;
    plot.Width = kWidth;
    plot.PlotTop = kPlotTop;
    plot.PlotBottom = kPlotBottom;
    plot.ScaleTop = kScaleTop;
    plot.Height = kHeight;
    plot.HasData = hasData_;
    // Without data the plot carries only its geometry.
    if (!hasData_) return plot;
    const view::TPlotAxis axis = PlotAxis();
    plot.Columns = view::ProfileColumns(profile_, axis);
    plot.Top = view::ProfileTop(profile_);
    const std::vector<TPoint>& points = calibration_.Points;
    for (std::size_t i = 0; i < points.size(); ++i)
        plot.Points.push_back(
            {ColumnOf(points[i].Position), static_cast<int>(i) == calibration_.Selected});
    for (const measure::PeakMatch& match : selectedLines_) {
        const std::optional<double> position = PositionOf(match.line);
        // A chosen line that has no position on this axis gets column -1.
        plot.MatchColumns.push_back(position ? ColumnOf(*position) : -1);
    }
    plot.Scale = PlotScale(axis);
    return plot;
}

void TWidmoZmierzoneForm::DrawProfile() {
    render::PaintMeasuredPlot(ProfilPicture->Canvas(), PlotPicture());
    if (!hasData_) return;
    // After the picture is painted, the scroll buttons follow the view and a selection in progress
    // has its mark resumed from its starting column.
    navigation_->UpdateScrollButtons(false);
    if (range_.Selecting)
        ProfilPicture->ResumeMark(state::TruncToInt32(range_.SelStartX), kScaleTop);
}

void TWidmoZmierzoneForm::Repaint() {
    // A hidden window is not painted; ShowMeasuredWindow repaints after showing it.
    if (!isVisible()) return;
    ProfilPicture->repaint();
}

// --- The view -----------------------------------------------------------------------------------

view::TNavigatorSettings TWidmoZmierzoneForm::NavigatorSettings() const {
    view::TNavigatorSettings settings;
    settings.Width = kWidth;
    // Zoom factor and scroll step are the main picture's, so both windows zoom and scroll alike.
    settings.ZoomFactor = context_.MainPicture->SpectrumState().ZoomFactor;
    settings.ScrollStep = context_.MainPicture->SpectrumState().ScrollStep;
    return settings;
}

void TWidmoZmierzoneForm::ShowFullRange() {
    if (!hasData_) return;
    navigator_.ShowFullRange();
    navigator_.ClearSelection();
    Repaint();
}

// --- The pointer on the profile ---------------------------------------------------------------

int TWidmoZmierzoneForm::PointNear(int x) const {
    int nearest = -1;
    int distance = kPointReach + 1;
    for (std::size_t i = 0; i < calibration_.Points.size(); ++i) {
        const int at = ColumnOf(calibration_.Points[i].Position);
        if (at < 0) continue;
        if (std::abs(at - x) < distance) {
            distance = std::abs(at - x);
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

void TWidmoZmierzoneForm::ProfilePressed(int x, int, Qt::MouseButton button) {
    if (!hasData_) return;
    // A right press removes the point under it; a left press on a point starts dragging it,
    // anywhere else starts a range.
    const int near = PointNear(x);
    if (button == Qt::RightButton) {
        if (near >= 0) RemovePoint(near);
        return;
    }
    if (button != Qt::LeftButton) return;
    if (near >= 0) {
        moving_ = near;
        // The point as it was is kept so the release can put it back before moving it as one
        // change.
        movingFrom_ = calibration_.Points[static_cast<std::size_t>(near)];
        SelectPoint(near);
        return;
    }
    pressX_ = x;
    // A finished range from before is cleared first.
    if (range_.SelectionReady) {
        navigator_.ClearSelection();
        Repaint();
    }
    navigation_->BeginSelection(x, kScaleTop);
}

void TWidmoZmierzoneForm::ShowPointer(int x) {
    // Shows the position under the pointer, its wavelength through the fit, and the profile's
    // value there.
    if (!hasData_ || x < 0 || x >= kWidth) return;
    const double position = PositionAtColumn(x);
    QString text = QString::fromUtf8(wavelengthAxis_ ? "λ w pliku = " : "piksel ") +
                   Number(position, 2) + (wavelengthAxis_ ? QStringLiteral(" nm") : QString());
    if (fit_) text += QString::fromUtf8("   λ = ") + Number(fit_->Wavelength(position), 3) + " nm";
    // Interpolates between the two samples around the position, e.g. x = 10 and 12 with y = 100
    // and 140 give 120 at 11; at or before the first sample or past the last, no value is shown.
    const auto after = std::lower_bound(profile_.x.begin(), profile_.x.end(), position);
    if (after != profile_.x.end() && after != profile_.x.begin()) {
        const std::size_t right = static_cast<std::size_t>(after - profile_.x.begin());
        const double x0 = profile_.x[right - 1];
        const double x1 = profile_.x[right];
        const double t = x1 > x0 ? (position - x0) / (x1 - x0) : 0.0;
        const double value =
            profile_.y[right - 1] + t * (profile_.y[right] - profile_.y[right - 1]);
        text += QString::fromUtf8("   wartość ") + Number(value, 2);
    }
    StatusLine->setText(text);
}

void TWidmoZmierzoneForm::ProfileMoved(int x, int, Qt::MouseButtons) {
    ShowPointer(x);
    // The mark follows the pointer directly in calibration_, without a fit.
    if (moving_ >= 0 && movingFrom_) {
        // The mark follows the pointer; the fit waits for the release.
        calibration_.Points[static_cast<std::size_t>(moving_)].Position =
            PositionAtColumn(std::clamp(x, 0, kWidth - 1));
        Repaint();
        return;
    }
    navigation_->FollowSelection(x, kWidth, kScaleTop);
}

void TWidmoZmierzoneForm::ProfileReleased(int x, int, Qt::MouseButton button) {
    if (button != Qt::LeftButton || !hasData_) return;
    // A release within kClickSlack columns of the point's old column is a click: the point just
    // stays selected.
    if (moving_ >= 0 && movingFrom_) {
        const int index = moving_;
        const TPoint from = *movingFrom_;
        moving_ = -1;
        movingFrom_.reset();
        const double position = PositionAtColumn(std::clamp(x, 0, kWidth - 1));
        const double snapped = measure::SnapToPeak(profile_, position).value_or(position);
        // Back where it was, then moved as one change, which the fit may refuse.
        calibration_.Points[static_cast<std::size_t>(index)] = from;
        if (std::abs(ColumnOf(from.Position) - x) <= kClickSlack && ColumnOf(from.Position) >= 0) {
            Repaint();
            return;
        }
        MovePoint(index, snapped);
        return;
    }
    if (!range_.Selecting) return;
    // A press and release within two columns add a point at the pressed column instead of
    // selecting a range.
    if (std::abs(x - pressX_) <= kClickSlack) {
        // A click: a new point where it snaps to.
        navigator_.ClearSelection();
        // The pen goes back to copy mode before the repaint.
        ProfilPicture->Canvas().Pen.Mode = render::pmCopy;
        Repaint();
        AddPointAt(PositionAtColumn(pressX_));
        return;
    }
    navigation_->EndSelection(x, kScaleTop);
}

// --- Keys and drops -----------------------------------------------------------------------------

void TWidmoZmierzoneForm::keyPressEvent(QKeyEvent* event) {
    // The paste shortcut works anywhere in the window, not only on the profile.
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        return;
    }
    // Delete removes the selected point; without a selection the key goes on.
    if (event->key() == Qt::Key_Delete && calibration_.Selected >= 0) {
        RemovePoint(calibration_.Selected);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TWidmoZmierzoneForm::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* mime = event->mimeData();
    // Only a drag whose first URL is a local file is accepted.
    if (mime && mime->hasUrls() && !mime->urls().isEmpty() && mime->urls().front().isLocalFile())
        event->acceptProposedAction();
}

void TWidmoZmierzoneForm::dropEvent(QDropEvent* event) {
    const QMimeData* mime = event->mimeData();
    // Only the first dropped file is opened.
    if (!mime || !mime->hasUrls() || mime->urls().isEmpty()) return;
    const QUrl url = mime->urls().front();
    if (!url.isLocalFile()) return;
    event->acceptProposedAction();
    OpenFile(url.toLocalFile());
}

void ShowMeasuredWindow(const ui::TWindowContext& context) {
    // Created on first use; later calls show, raise and repaint the same window.
    if (!WidmoZmierzoneForm) WidmoZmierzoneForm = new TWidmoZmierzoneForm(context);
    WidmoZmierzoneForm->show();
    WidmoZmierzoneForm->raise();
    WidmoZmierzoneForm->activateWindow();
    WidmoZmierzoneForm->Repaint();
}
