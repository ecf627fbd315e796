#pragma once

#include <QString>
#include <QWidget>
#include <optional>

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

// "Charakterystyka przyrządu": what the instrument adds to every recording, and its removal.
// The dark and flat frames of the sensor (taken out of photos and frames before the band is
// summed), and the instrument's spectral response: made from a recording of a halogen or
// tungsten lamp of known colour temperature, or opened from a saved curve, shown with the parts
// too weak to use in grey, saved where the user names, and applied to the measured window's
// spectrum. The measured window holds the corrections; this window chooses them.
class TCharakterystykaForm : public QWidget {
    Q_OBJECT

public:
    explicit TCharakterystykaForm(TWidmoZmierzoneForm* measured);

    // The plot: the response over its top, the corrected spectrum under it, the scale below.
    static constexpr int kWidth = 632;
    static constexpr int kHeight = 250;

    QLabel* CiemnaLabel = nullptr;               // the dark frame's file, or none
    QPushButton* CiemnaButton = nullptr;         // "Ciemna klatka…"
    QPushButton* CiemnaUsunButton = nullptr;     // "Bez ciemnej"
    QLabel* PlaskaLabel = nullptr;               // the flat frame's file, or none
    QPushButton* PlaskaButton = nullptr;         // "Płaska klatka…"
    QPushButton* PlaskaUsunButton = nullptr;     // "Bez płaskiej"
    QSpinBox* TemperaturaBox = nullptr;          // the lamp's colour temperature, K
    QPushButton* LampaButton = nullptr;          // "Z nagrania lampy…"
    QPushButton* OtworzButton = nullptr;         // "Otwórz charakterystykę…"
    QPushButton* ZapiszButton = nullptr;         // "Zapisz charakterystykę…"
    QCheckBox* StosujBox = nullptr;              // "Stosuj do widma"
    QLabel* OpisLabel = nullptr;                 // what the response is and how sure
    ui::TSpectrumView* WykresPicture = nullptr;  // the response and the corrected spectrum
    QLabel* StatusLine = nullptr;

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

protected:
    // Esc closes the window, F1 opens its help topic.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Opens a file as a dark or flat frame: a picture or a two-dimensional FITS.
    std::optional<measure::Frame> OpenFrame(const QString& path, QString& name);
    void ChooseFile(bool (TCharakterystykaForm::*open)(const QString&), const char* caption,
                    const char* filter);
    void MakeFromLamp();
    void Apply();
    void Refuse(const QString& message);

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
