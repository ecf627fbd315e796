#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <utility>

#include "measure/Response.h"
#include "measure/Spectrum.h"

class QCheckBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QSpinBox;
class TWidmoZmierzoneForm;

namespace ui {
class TSpectrumView;
}

// The characteristic window's controls, each with what it is for the person and the handler of
// TCharakterystykaForm it runs (→); named (objectName) as the tests find them.
// BuildCharacteristicForm makes them.
struct TCharakterystykaFormUi {
    // --- "Ciemna i płaska klatka" ---
    QLabel* CiemnaLabel = nullptr;            // the dark frame's file, or none
    QPushButton* CiemnaButton = nullptr;      // "Ciemna klatka…" → OpenDark
    QPushButton* CiemnaUsunButton = nullptr;  // "Bez ciemnej": the measured window's SetDark
    QLabel* PlaskaLabel = nullptr;            // the flat frame's file, or none
    QPushButton* PlaskaButton = nullptr;      // "Płaska klatka…" → OpenFlat
    QPushButton* PlaskaUsunButton = nullptr;  // "Bez płaskiej": the measured window's SetFlat
    // --- "Czułość widmowa z lampy o znanej temperaturze" ---
    QSpinBox* TemperaturaBox = nullptr;   // the lamp's colour temperature, K → MakeFromLamp
    QPushButton* LampaButton = nullptr;   // "Z nagrania lampy…" → OpenLamp
    QPushButton* OtworzButton = nullptr;  // "Otwórz charakterystykę…" → OpenResponse
    QPushButton* ZapiszButton = nullptr;  // "Zapisz charakterystykę…" → SaveResponse
    QCheckBox* StosujBox = nullptr;       // "Stosuj do widma" → Apply
    QLabel* OpisLabel = nullptr;          // what the response is and how sure
    // The response and the corrected spectrum → DrawPlot
    ui::TSpectrumView* WykresPicture = nullptr;
    QLabel* StatusLine = nullptr;  // what the last step did, or why it was refused
};

// "Charakterystyka przyrządu": what the instrument adds to every recording, and its removal.
// The dark and flat frames of the sensor (taken out of photos and frames before the band is
// summed), and the instrument's spectral response: made from a recording of a halogen or
// tungsten lamp of known colour temperature, or opened from a saved curve, shown with the parts
// too weak to use in grey, saved where the user names, and applied to the measured window's
// spectrum. The measured window holds the corrections; this window chooses them. The controls are
// TCharakterystykaFormUi's, public as the tests find them.
class TCharakterystykaForm : public QWidget, public TCharakterystykaFormUi {
    Q_OBJECT

public:
    explicit TCharakterystykaForm(TWidmoZmierzoneForm* measured);

    // The plot: the response over its top, the corrected spectrum under it, the scale below.
    static constexpr int kWidth = 632;
    static constexpr int kHeight = 250;

    // The steps, as the buttons take them; each refusal shows its message and changes nothing.
    bool OpenDark(const QString& path);
    bool OpenFlat(const QString& path);
    bool OpenLamp(const QString& path);
    bool OpenResponse(const QString& path);
    bool SaveResponse();
    // The response shown (made or opened), whether applied or not.
    const std::optional<measure::Response>& Response() const { return response_; }
    // The window's texts and plot again, after the measured window changed.
    void Refresh();
    void DrawPlot();

private:
    // Opens a file as a dark or flat frame: a picture or a two-dimensional FITS.
    std::optional<measure::Frame> OpenFrame(const QString& path, QString& name);
    // Opens a frame and hands it to the measured window as its dark (`dark`) or flat frame; the
    // status line names it.
    bool OpenFrameAs(const QString& path, bool dark);
    void ChooseFile(bool (TCharakterystykaForm::*open)(const QString&), const char* caption,
                    const char* filter);
    void MakeFromLamp();
    void Apply();
    void Refuse(const QString& message);
    // Connects the controls to what they run.
    void ConnectControls();
    // The plot's curves: the response, flagged where it is under the floor, and the measured
    // window's spectrum divided by it, flagged where it is left out (as it is, without one).
    std::pair<measure::Spectrum, measure::Spectrum> PlotCurves() const;

    TWidmoZmierzoneForm* measured_ = nullptr;
    std::optional<measure::Response> response_;
    QString responseName_;
    // The lamp's calibrated spectrum the response was made from, kept for another temperature.
    std::optional<measure::Spectrum> lamp_;
    QString lampPath_;
    QString responsePath_;
};

// The help topic of the instrument's characteristic.
constexpr int CharacteristicHelpTopic = 17;

// The measured window's "Charakterystyka przyrządu" window, made on first use (beside it, inside
// the screen), brought up to date and to the front.
void ShowCharacteristicWindow(TWidmoZmierzoneForm* measured);
// That window, once made; null before.
TCharakterystykaForm* CharacteristicWindowOf(const TWidmoZmierzoneForm* measured);
