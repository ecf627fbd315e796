#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include "live/LiveMeter.h"
#include "ui/WindowContext.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace live {
class TCameraSource;
}

namespace ui {
class TBandPicture;
}

// The live window's controls, each with what it is for the person and the handler of TNaZywoForm
// it runs (→); named (objectName) as the tests find them. BuildLiveForm makes them.
struct TNaZywoFormUi {
    QComboBox* ZrodloList = nullptr;         // the cameras, then "plik wideo…"
    QPushButton* StartButton = nullptr;      // "Start": the chosen source runs → StartChosen
    QPushButton* ZatrzymajButton = nullptr;  // "Zatrzymaj": stops, the average stays → Freeze
    QLabel* BrakKameryLabel = nullptr;       // shown when there is no camera
    // The live picture with its band, which the pointer draws and tilts → BandChanged
    ui::TBandPicture* ObrazPicture = nullptr;
    QSpinBox* SzerokoscBox = nullptr;     // the band's width in pixels → WidthChanged
    QSpinBox* KlatkiBox = nullptr;        // frames averaged, 1–100 → the meter's SetFrames
    QCheckBox* SzczytyBox = nullptr;      // "Trzymaj szczyty" → the meter's SetPeakHold
    QCheckBox* RozpoznawajBox = nullptr;  // "Rozpoznawaj na żywo", read as each profile comes
    // "Ciemna klatka": records one (lamp covered) → the meter's RecordDark
    QPushButton* CiemnaButton = nullptr;
    QPushButton* BezCiemnejButton = nullptr;     // "Bez ciemnej klatki" → the meter's ClearDark
    QLabel* NasycenieLabel = nullptr;            // saturated pixels in the band
    QGroupBox* KameraGroup = nullptr;            // the camera's manual settings
    QDoubleSpinBox* NaswietlenieBox = nullptr;   // exposure, ms
    QSpinBox* WzmocnienieBox = nullptr;          // gain (ISO)
    QSpinBox* BalansBox = nullptr;               // white balance, K
    QPushButton* RecznieButton = nullptr;        // "Ustaw ręcznie" → SetManual
    QPushButton* AutomatycznieButton = nullptr;  // "Automatycznie" → SetAutomatic
    QLabel* KameraLabel = nullptr;               // what the camera allowed
    QLabel* StatusLine = nullptr;                // what the source and the meter did
};

// "Widmo na żywo": the measured-spectrum window as a live instrument. The frames of a camera (or
// of a recorded video) are shown with the band the profile is summed across, as on a photo; the
// profile, averaged over the last frames, less a dark frame, with peaks held when asked, goes to
// the "Widmo zmierzone" window as it runs, where a calibration made once stays applied, so its
// wavelength axis is live too. "Zatrzymaj" stops and leaves the last average there, to be
// calibrated, identified, compared and saved as an opened file is. The controls are
// TNaZywoFormUi's, public as the tests find them.
class TNaZywoForm : public QWidget, public TNaZywoFormUi {
    Q_OBJECT

public:
    explicit TNaZywoForm(const ui::TWindowContext& context);
    ~TNaZywoForm() override;

    // Starts the source chosen in the list ("plik wideo…" asks for the file); false when it
    // could not start.
    bool StartChosen();
    // Starts a video file, or the camera of the list's position.
    bool StartVideo(const QString& path);
    bool StartCamera(int index);
    // "Zatrzymaj".
    void Freeze();
    // Fills the list of sources again (cameras come and go).
    void ListSources();

    live::TLiveMeter& Meter() { return meter_; }
    bool Running() const { return meter_.Running(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool StartSource(std::unique_ptr<live::TFrameSource> source);
    void Updated();
    void ShowPicture();
    void BandChanged();
    void WidthChanged(int width);
    void Ended();
    void Failed(const QString& message);
    void UpdateButtons();
    void SetManual();
    void SetAutomatic();
    // Connects the controls and the meter to what they run.
    void ConnectControls();

    live::TLiveMeter meter_;
    live::TCameraSource* camera_ = nullptr;  // the meter's source when it is a camera
    QString sourceName_;
    QElapsedTimer shown_;       // since the picture was last shown
    QElapsedTimer identified_;  // since the live identification last ran
    bool pictureShown_ = false;
};

// The live window, once it has been opened; null before and after the main window's life.
extern TNaZywoForm* NaZywoForm;

// Makes the live window on first use (and the measured-spectrum window it feeds), shows it and
// brings it to the front.
void ShowLiveWindow(const ui::TWindowContext& context);

// The help topic of the live window.
constexpr int LiveHelpTopic = 18;
