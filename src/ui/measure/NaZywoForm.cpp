/*
 * Runs the live window: it builds the controls row by row, connects them and the live meter, and
 * starts a camera or a video file as the meter's source. On each meter update the picture is
 * redrawn at most every 66 ms, while the averaged profile goes to the measured-spectrum window
 * every time, with identification asked for at most every 2 s. The meter takes ownership of the
 * source; camera_ only borrows it while a camera runs and is cleared when a video starts, a start
 * fails or the meter fails. Stopping, a file's end, a failure and closing a running window all go
 * through Freeze, which leaves the last average in the measured window.
 */
#include "ui/measure/NaZywoForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "live/Sources.h"
#include "live/VideoLuma.h"
#include "measure/Spectrum.h"
#include "platform/FileDialogs.h"
#include "platform/Font.h"
#include "ui/Controls.h"
#include "ui/Help.h"
#include "ui/measure/BandPicture.h"
#include "ui/measure/MeasureWindow.h"
#include "ui/measure/WidmoZmierzoneForm.h"

// Null until ShowLiveWindow makes the window; the destructor resets it only when it still points
// at the window being destroyed.
TNaZywoForm* NaZywoForm = nullptr;

namespace {

constexpr const char* kCaption = "Widmo na żywo";
// The picture is shown at most this often (ms); the profile follows every frame handled.
constexpr qint64 kPictureEveryMs = 66;
// The live identification at most this often (ms): it reads the whole catalogue.
constexpr qint64 kIdentifyEveryMs = 2000;

// The literals carry Polish letters, so each is decoded as UTF-8 explicitly.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

using ui::Named;

// The source's choice and its buttons; the line shown when there is no camera.
QHBoxLayout* BuildSourceRow(QWidget* w, TNaZywoFormUi& ui) {
    ui.ZrodloList = Named(new QComboBox(w), "ZrodloList");
    ui.ZrodloList->setToolTip(Utf8("Kamera spektroskopu albo nagranie wideo"));
    ui::MakeTextButtons(
        w, {
               {&ui.StartButton, "StartButton", "Start", "Uruchomienie wybranego źródła"},
               {&ui.ZatrzymajButton, "ZatrzymajButton", "Zatrzymaj",
                "Zatrzymanie: bieżąca średnia zostaje w oknie „Widmo zmierzone” do "
                "kalibracji, rozpoznania i zapisu"},
           });
    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(new QLabel(Utf8("Źródło:"), w));
    sourceRow->addWidget(ui.ZrodloList, 1);
    sourceRow->addWidget(ui.StartButton);
    sourceRow->addWidget(ui.ZatrzymajButton);
    // Its visibility is set by ListSources, whenever the list of cameras is refilled.
    ui.BrakKameryLabel = Named(new QLabel(Utf8("Nie znaleziono kamery. Można zmierzyć nagranie: "
                                               "wybierz „plik wideo…” i naciśnij Start."),
                                          w),
                               "BrakKameryLabel");
    ui.BrakKameryLabel->setWordWrap(true);
    return sourceRow;
}

// The band's width, the frames averaged, peak hold and the live identification.
QHBoxLayout* BuildAverageRow(QWidget* w, TNaZywoFormUi& ui) {
    ui.SzerokoscBox = Named(new QSpinBox(w), "SzerokoscBox");
    // The value is overwritten from the band, with its signals blocked, each time a picture of a
    // new size is shown or a band is accepted.
    ui.SzerokoscBox->setRange(1, 2000);
    ui.SzerokoscBox->setSuffix(QStringLiteral(" px"));
    ui.SzerokoscBox->setToolTip(Utf8("Szerokość pasma: ile pikseli w poprzek sumuje profil"));
    ui.KlatkiBox = Named(new QSpinBox(w), "KlatkiBox");
    // The top of the range is the live average's own limit, so the box cannot ask for more frames
    // than the meter keeps; the constructor passes the initial 10 on to the meter.
    ui.KlatkiBox->setRange(1, measure::LiveAverage::kMostFrames);
    ui.KlatkiBox->setValue(10);
    ui.KlatkiBox->setToolTip(
        Utf8("Ile ostatnich klatek uśredniać (1–100): mniej szumu, wolniejsza "
             "reakcja"));
    ui.SzczytyBox = Named(new QCheckBox(Utf8("Trzymaj szczyty"), w), "SzczytyBox");
    ui.SzczytyBox->setToolTip(Utf8("Profil pokazuje najwyższy poziom każdego punktu od włączenia"));
    ui.RozpoznawajBox = Named(new QCheckBox(Utf8("Rozpoznawaj na żywo"), w), "RozpoznawajBox");
    ui.RozpoznawajBox->setToolTip(
        Utf8("Rozpoznawanie pierwiastków co 2 sekundy, gdy widmo jest "
             "skalibrowane"));
    auto* averageRow = new QHBoxLayout;
    averageRow->addWidget(new QLabel(Utf8("Szerokość pasma:"), w));
    averageRow->addWidget(ui.SzerokoscBox);
    averageRow->addSpacing(8);
    averageRow->addWidget(new QLabel(Utf8("Uśredniaj klatek:"), w));
    averageRow->addWidget(ui.KlatkiBox);
    averageRow->addSpacing(8);
    averageRow->addWidget(ui.SzczytyBox);
    averageRow->addWidget(ui.RozpoznawajBox);
    averageRow->addStretch(1);

    return averageRow;
}

// The dark frame's buttons and the saturated pixels.
QHBoxLayout* BuildDarkRow(QWidget* w, TNaZywoFormUi& ui) {
    ui::MakeTextButtons(w, {
                               {&ui.CiemnaButton, "CiemnaButton", "Ciemna klatka",
                                "Zasłoń lampę i naciśnij: tyle klatek, ile się uśrednia, zostaje "
                                "ciemną klatką, odejmowaną od widma"},
                               {&ui.BezCiemnejButton, "BezCiemnejButton", "Bez ciemnej klatki",
                                "Widmo bez odejmowania ciemnej klatki"},
                           });
    // Filled by Updated on every frame with the count of saturated pixels in the band.
    ui.NasycenieLabel = Named(new QLabel(w), "NasycenieLabel");
    auto* darkRow = new QHBoxLayout;
    darkRow->addWidget(ui.CiemnaButton);
    darkRow->addWidget(ui.BezCiemnejButton);
    darkRow->addSpacing(8);
    darkRow->addWidget(ui.NasycenieLabel, 1);
    return darkRow;
}

// The camera's manual settings.
void BuildCameraGroup(QWidget* w, TNaZywoFormUi& ui) {
    ui.KameraGroup = Named(new QGroupBox(Utf8("Kamera: ustawienia ręczne"), w), "KameraGroup");
    // Entered in milliseconds and divided by 1000 in SetManual, so 33.0 ms reaches the camera as
    // 0.033.
    ui.NaswietlenieBox = Named(new QDoubleSpinBox(ui.KameraGroup), "NaswietlenieBox");
    ui.NaswietlenieBox->setRange(0.1, 10000.0);
    ui.NaswietlenieBox->setDecimals(1);
    ui.NaswietlenieBox->setValue(33.0);
    ui.NaswietlenieBox->setSuffix(QStringLiteral(" ms"));
    ui.WzmocnienieBox = Named(new QSpinBox(ui.KameraGroup), "WzmocnienieBox");
    ui.WzmocnienieBox->setRange(25, 25600);
    ui.WzmocnienieBox->setValue(100);
    ui.BalansBox = Named(new QSpinBox(ui.KameraGroup), "BalansBox");
    ui.BalansBox->setRange(0, 15000);
    ui.BalansBox->setSingleStep(100);
    ui.BalansBox->setValue(5500);
    ui.BalansBox->setSuffix(QStringLiteral(" K"));
    // At its minimum the box shows this text instead of "0 K"; SetManual still passes 0.
    ui.BalansBox->setSpecialValueText(Utf8("bieżący"));
    ui::MakeTextButtons(w, {
                               {&ui.RecznieButton, "RecznieButton", "Ustaw ręcznie",
                                "Stałe naświetlenie, wzmocnienie i balans bieli: jasność linii "
                                "przestaje zależeć od automatyki kamery"},
                               {&ui.AutomatycznieButton, "AutomatycznieButton", "Automatycznie",
                                "Automatyka kamery z powrotem"},
                           });
    ui.KameraLabel = Named(new QLabel(ui.KameraGroup), "KameraLabel");
    ui.KameraLabel->setWordWrap(true);
    auto* cameraRow = new QHBoxLayout;
    cameraRow->addWidget(new QLabel(Utf8("Naświetlenie:"), ui.KameraGroup));
    cameraRow->addWidget(ui.NaswietlenieBox);
    cameraRow->addWidget(new QLabel(Utf8("Wzmocnienie (ISO):"), ui.KameraGroup));
    cameraRow->addWidget(ui.WzmocnienieBox);
    cameraRow->addWidget(new QLabel(Utf8("Balans bieli:"), ui.KameraGroup));
    cameraRow->addWidget(ui.BalansBox);
    cameraRow->addStretch(1);
    auto* cameraButtons = new QHBoxLayout;
    cameraButtons->addWidget(ui.RecznieButton);
    cameraButtons->addWidget(ui.AutomatycznieButton);
    cameraButtons->addWidget(ui.KameraLabel, 1);
    // The buttons and the label are made as children of the window but, once added to this layout,
    // belong to the group, so disabling the group in UpdateButtons disables them too.
    auto* cameraLayout = new QVBoxLayout(ui.KameraGroup);
    cameraLayout->setContentsMargins(6, 4, 6, 4);
    cameraLayout->addLayout(cameraRow);
    cameraLayout->addLayout(cameraButtons);
}

// Makes every control of the live window into `ui` as children of `w` and lays them out, one row
// under another.
void BuildLiveForm(QWidget* w, TNaZywoFormUi& ui) {
    QHBoxLayout* sourceRow = BuildSourceRow(w, ui);
    ui.ObrazPicture = new ui::TBandPicture(w, 640, 280);
    ui.ObrazPicture->setObjectName(QStringLiteral("ObrazPicture"));
    ui.ObrazPicture->setToolTip(
        Utf8("Przeciągnij nad widmem, żeby zaznaczyć pasmo; końce pasma "
             "można przeciągać, żeby je pochylić"));
    QHBoxLayout* averageRow = BuildAverageRow(w, ui);
    QHBoxLayout* darkRow = BuildDarkRow(w, ui);
    BuildCameraGroup(w, ui);
    ui.StatusLine = Named(new QLabel(w), "StatusLine");
    ui.StatusLine->setFrameShape(QFrame::Panel);
    ui.StatusLine->setFrameShadow(QFrame::Sunken);

    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(8, 8, 8, 6);
    layout->setSpacing(5);
    layout->addLayout(sourceRow);
    layout->addWidget(ui.BrakKameryLabel);
    // Stretch 0 and centred: the picture keeps the size it was made with, 640 by 280.
    layout->addWidget(ui.ObrazPicture, 0, Qt::AlignHCenter);
    layout->addLayout(averageRow);
    layout->addLayout(darkRow);
    layout->addWidget(ui.KameraGroup);
    layout->addWidget(ui.StatusLine);
}

}  // namespace

// The controls must exist before ConnectControls takes their pointers. The meter is told the
// initial frame count here because valueChanged fires only on a change. UpdateButtons then
// disables "Zatrzymaj" and the camera group, since nothing runs yet.
TNaZywoForm::TNaZywoForm(const ui::TWindowContext& context)
    : QWidget(context.MainWindow, ui::MeasureWindowFlags(true)) {
    ui::SetUpWindow(this, "NaZywoForm", kCaption, LiveHelpTopic);

    BuildLiveForm(this, *this);
    ConnectControls();
    meter_.SetFrames(KlatkiBox->value());
    ListSources();
    UpdateButtons();
}

void TNaZywoForm::ConnectControls() {
    connect(StartButton, &QPushButton::clicked, this, &TNaZywoForm::StartChosen);
    connect(ZatrzymajButton, &QPushButton::clicked, this, &TNaZywoForm::Freeze);
    connect(ObrazPicture, &ui::TBandPicture::bandFinished, this, &TNaZywoForm::BandChanged);
    connect(SzerokoscBox, &QSpinBox::valueChanged, this, &TNaZywoForm::WidthChanged);
    // Every change of the box reaches the meter at once, while it runs too.
    connect(KlatkiBox, &QSpinBox::valueChanged, this,
            [this](int frames) { meter_.SetFrames(frames); });
    connect(SzczytyBox, &QCheckBox::toggled, this, [this](bool on) { meter_.SetPeakHold(on); });
    // The dark frame takes as many frames as are averaged now; the prompt stays on the status line
    // because Updated leaves it alone while the dark frame records, and UpdateButtons disables
    // this button until darkRecorded.
    connect(CiemnaButton, &QPushButton::clicked, this, [this] {
        meter_.RecordDark(KlatkiBox->value());
        StatusLine->setText(Utf8("Nagrywanie ciemnej klatki: lampa powinna być zasłonięta…"));
        UpdateButtons();
    });
    connect(BezCiemnejButton, &QPushButton::clicked, this, [this] {
        meter_.ClearDark();
        UpdateButtons();
    });
    connect(RecznieButton, &QPushButton::clicked, this, &TNaZywoForm::SetManual);
    connect(AutomatycznieButton, &QPushButton::clicked, this, &TNaZywoForm::SetAutomatic);
    connect(&meter_, &live::TLiveMeter::updated, this, &TNaZywoForm::Updated);
    connect(&meter_, &live::TLiveMeter::ended, this, &TNaZywoForm::Ended);
    connect(&meter_, &live::TLiveMeter::failed, this, &TNaZywoForm::Failed);
    connect(&meter_, &live::TLiveMeter::darkRecorded, this, [this] {
        StatusLine->setText(Utf8("Ciemna klatka nagrana; odejmowana od widma."));
        UpdateButtons();
    });
}

// The meter is stopped first, so no further frames or signals arrive while the window is being
// taken apart.
TNaZywoForm::~TNaZywoForm() {
    meter_.Stop();
    if (NaZywoForm == this) NaZywoForm = nullptr;
}

// The video-file entry is always last, after the cameras in the order live::Cameras gives them;
// StartChosen and StartCamera rely on that. With two cameras, indices 0 and 1 are the cameras and
// 2 is the file.
void TNaZywoForm::ListSources() {
    const QList<QCameraDevice> cameras = live::Cameras();
    ZrodloList->clear();
    for (const QCameraDevice& camera : cameras) ZrodloList->addItem(camera.description());
    ZrodloList->addItem(Utf8("plik wideo…"));
    BrakKameryLabel->setVisible(cameras.isEmpty());
}

bool TNaZywoForm::StartChosen() {
    const int chosen = ZrodloList->currentIndex();
    // No current item (-1) is treated like the file entry; a cancelled dialog gives an empty path
    // and nothing starts.
    if (chosen < 0 || chosen == ZrodloList->count() - 1) {
        const QString path = platform::OpenFileName(
            this, Utf8("Otwórz nagranie widma"),
            Utf8("Nagrania wideo (*.avi *.mp4 *.mkv *.mov *.webm *.mjpg *.mjpeg);;"
                 "Wszystkie pliki (*)"));
        if (path.isEmpty()) return false;
        return StartVideo(path);
    }
    return StartCamera(chosen);
}

bool TNaZywoForm::StartVideo(const QString& path) {
    // Cleared before the source changes, so manual settings cannot reach a camera that no longer
    // runs.
    camera_ = nullptr;
    return StartSource(std::make_unique<live::TVideoFileSource>(path));
}

bool TNaZywoForm::StartCamera(int index) {
    // The cameras are listed again, since one may have gone since the list was filled; the index
    // is taken as the same position in this fresh list.
    const QList<QCameraDevice> cameras = live::Cameras();
    if (index < 0 || index >= cameras.size()) {
        // Gone since the list was made.
        ListSources();
        StatusLine->setText(Utf8("Tej kamery już nie ma."));
        return false;
    }
    auto camera = std::make_unique<live::TCameraSource>(cameras[index]);
    // Taken before the move; it stays valid while the meter keeps this source.
    camera_ = camera.get();
    KameraLabel->clear();
    return StartSource(std::move(camera));
}

bool TNaZywoForm::StartSource(std::unique_ptr<live::TFrameSource> source) {
    // The name is read before the source is moved into the meter.
    sourceName_ = source->Name();
    meter_.SetSource(std::move(source));
    // Resetting these makes the first update redraw the picture with the meter's band and run
    // identification at once, if it is ticked.
    pictureShown_ = false;
    shown_.invalidate();
    identified_.invalidate();
    const bool started = meter_.Start();
    if (started)
        StatusLine->setText(Utf8("Uruchomiono: ") + sourceName_);
    else
        camera_ = nullptr;
    UpdateButtons();
    return started;
}

void TNaZywoForm::Updated() {
    // The timer for identification restarts only when identification is asked for, so with the box
    // unticked it resumes as soon as the box is ticked again (if 2 s have passed).
    const measure::Spectrum profile = meter_.Profile();
    // The picture at a modest rate; the profile at every frame handled.
    if (!shown_.isValid() || shown_.elapsed() >= kPictureEveryMs) {
        ShowPicture();
        shown_.start();
    }
    const bool identify = RozpoznawajBox->isChecked() &&
                          (!identified_.isValid() || identified_.elapsed() >= kIdentifyEveryMs);
    if (identify) identified_.start();
    // The same flag goes as both of ShowLive's last arguments; Freeze passes true and false
    // instead.
    if (WidmoZmierzoneForm) WidmoZmierzoneForm->ShowLive(profile, sourceName_, identify, identify);
    const std::size_t saturated = meter_.SaturatedPixels();
    NasycenieLabel->setText(saturated == 0
                                ? Utf8("Bez prześwietleń w paśmie.")
                                : Utf8("Prześwietlone (nasycone): ") +
                                      QString::fromStdString(measure::CountWithNoun(
                                          saturated, "piksel", "piksele", "pikseli")) +
                                      Utf8(" w paśmie — na czerwono. Zmniejsz naświetlenie."));
    // While a dark frame records, the status line keeps the prompt to cover the lamp.
    if (!meter_.RecordingDark())
        StatusLine->setText(
            sourceName_ + Utf8(": uśrednione ") +
            QString::fromStdString(measure::CountWithNoun(
                static_cast<std::size_t>(meter_.Average().Held()), "klatka", "klatki", "klatek")) +
            Utf8(", pominięte: ") + QString::number(meter_.Source()->Dropped()) +
            (meter_.HasDark() ? Utf8(", ciemna klatka odjęta") : QString()));
}

void TNaZywoForm::ShowPicture() {
    // A frame that cannot be mapped is skipped; the next update tries again.
    const live::TMappedLuma luma(meter_.LastFrame());
    if (!luma.Ok()) return;
    const QImage picture = live::LumaPicture(luma.Plane());
    const bool sameSize = pictureShown_ && ObrazPicture->Image().size() == picture.size();
    // A drag of the band goes on over a new picture of the same size.
    if (sameSize && !ObrazPicture->HasBand()) return;
    // With the same size, the band on the picture is kept as the person left it; a new size takes
    // the meter's band and the width box is synced quietly so WidthChanged does not run.
    const measure::Band band = sameSize ? ObrazPicture->Band() : meter_.Band();
    ObrazPicture->SetImage(picture);
    ObrazPicture->SetBand(band);
    if (!sameSize) {
        const QSignalBlocker quiet(SzerokoscBox);
        SzerokoscBox->setValue(static_cast<int>(std::lround(band.width)));
    }
    pictureShown_ = true;
}

// The band is checked against the frame's size; a refused band is replaced on the picture by the
// meter's band and the problem goes to the status line. An accepted one goes to the meter, and its
// width is rounded into the box, so 12.6 px shows as 13, with signals blocked.
void TNaZywoForm::BandChanged() {
    const measure::Band band = ObrazPicture->Band();
    const QSize size = meter_.FrameSize();
    if (auto problem = measure::CheckBand(band, size.width(), size.height())) {
        ObrazPicture->SetBand(meter_.Band());
        StatusLine->setText(QString::fromStdString(problem->message));
        return;
    }
    meter_.SetBand(band);
    const QSignalBlocker quiet(SzerokoscBox);
    SzerokoscBox->setValue(static_cast<int>(std::lround(band.width)));
}

void TNaZywoForm::WidthChanged(int width) {
    // Before any picture there is no band on screen to change.
    if (!pictureShown_) return;
    measure::Band band = meter_.Band();
    band.width = width;
    ObrazPicture->SetBand(band);
    // Built from the meter's band, not the picture's, and passed through BandChanged so the same
    // size check applies.
    BandChanged();
}

void TNaZywoForm::Freeze() {
    // Stopping first makes the profile read next the final average.
    meter_.Stop();
    const measure::Spectrum profile = meter_.Profile();
    // With no profile yet, or no measured window, there is nothing to hand over and only the
    // status line says so.
    if (profile.Size() > 0 && WidmoZmierzoneForm) {
        WidmoZmierzoneForm->ShowLive(profile, sourceName_, true, false);
        StatusLine->setText(
            Utf8("Zatrzymano: średnia z ") +
            QString::fromStdString(measure::CountWithNoun(
                static_cast<std::size_t>(meter_.Average().Held()), "klatki", "klatek", "klatek")) +
            Utf8(" jest w oknie „Widmo zmierzone”."));
    } else {
        StatusLine->setText(Utf8("Zatrzymano; nie ma jeszcze widma."));
    }
    UpdateButtons();
}

void TNaZywoForm::Ended() {
    // A file's end: the average stays, as after "Zatrzymaj".
    Freeze();
    // Freeze's own status, about where the average went, follows the prefix.
    StatusLine->setText(Utf8("Nagranie się skończyło. ") + StatusLine->text());
}

void TNaZywoForm::Failed(const QString& message) {
    // Cleared before Freeze, so its UpdateButtons disables the camera group; the message then
    // replaces Freeze's status, and the list is refilled as the failed camera may be gone.
    camera_ = nullptr;
    Freeze();
    StatusLine->setText(message);
    ListSources();
}

// Start and the source list only while stopped, Stop only while running, the dark frame only while
// running and not already recording, removal only when a dark frame exists, and camera settings
// only while a camera is the running source.
void TNaZywoForm::UpdateButtons() {
    const bool running = meter_.Running();
    StartButton->setEnabled(!running);
    ZrodloList->setEnabled(!running);
    ZatrzymajButton->setEnabled(running);
    CiemnaButton->setEnabled(running && !meter_.RecordingDark());
    BezCiemnejButton->setEnabled(meter_.HasDark());
    KameraGroup->setEnabled(running && camera_ != nullptr);
}

void TNaZywoForm::SetManual() {
    if (!camera_) return;
    // The label shows the text SetManual returns for the values applied.
    KameraLabel->setText(camera_->SetManual(NaswietlenieBox->value() / 1000.0,
                                            WzmocnienieBox->value(), BalansBox->value()));
}

void TNaZywoForm::SetAutomatic() {
    if (!camera_) return;
    camera_->SetAutomatic();
    KameraLabel->setText(Utf8("Automatyka kamery włączona."));
}

void TNaZywoForm::closeEvent(QCloseEvent* event) {
    // Closing stops the camera (its light goes off); the average stays where it went.
    if (meter_.Running()) Freeze();
    QWidget::closeEvent(event);
}

void ShowLiveWindow(const ui::TWindowContext& context) {
    // The measured-spectrum window is made first because Updated and Freeze send the profile to it
    // whenever it exists.
    if (!WidmoZmierzoneForm) ShowMeasuredWindow(context);
    if (!NaZywoForm) NaZywoForm = new TNaZywoForm(context);
    NaZywoForm->show();
    NaZywoForm->raise();
    NaZywoForm->activateWindow();
}
