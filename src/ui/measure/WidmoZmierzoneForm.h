#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "measure/Calibration.h"
#include "measure/FitsWriter.h"
#include "measure/Identify.h"
#include "measure/ReferenceLines.h"
#include "measure/Response.h"
#include "measure/Source.h"
#include "render/MeasuredPlot.h"
#include "state/SpectrumState.h"
#include "ui/SpectrumView.h"
#include "ui/WindowContext.h"
#include "ui/measure/WidmoZmierzoneFormUi.h"
#include "view/MeasuredPlot.h"
#include "view/Navigator.h"

namespace ui {
class TNavigatedView;
}  // namespace ui

// "Widmo zmierzone": a spectrum the user measured, opened from a file, dropped on the window or
// pasted, calibrated with two to six known lines and sent beside the elements' lines. A photo or
// a two-dimensional frame is shown with the band its profile is taken along; the profile is drawn
// in the program's spectrum view, zoomed and scrolled as the other windows' pictures are. The
// measured data is kept while the program runs; the only file written is one the user names. The
// controls are TWidmoZmierzoneFormUi's, public as the tests find them.
class TWidmoZmierzoneForm : public QWidget, public TWidmoZmierzoneFormUi {
    Q_OBJECT

public:
    explicit TWidmoZmierzoneForm(const ui::TWindowContext& context);
    ~TWidmoZmierzoneForm() override;

    // A point of the calibration: where on the profile's axis, and the wavelength given to it
    // (NaN until one is chosen or typed).
    struct TPoint {
        double Position = 0.0;
        double Wavelength = 0.0;
        bool HasWavelength() const;
    };

    // The calibration as the window holds it: the points, the chosen one (-1 for none), and for
    // a wavelength axis of the file's own whether the points shift it only or shift and stretch
    // it. The points' table and the correction's list show it; the fit reads it.
    struct TCalibrationPoints {
        std::vector<TPoint> Points;
        int Selected = -1;
        bool Stretch = false;
    };

    // The most calibration points.
    static constexpr int kMostPoints = 6;
    // The profile's picture: its columns, the rows of the plot, the scale band under it.
    static constexpr int kWidth = 632;
    static constexpr int kPlotTop = 4;
    static constexpr int kPlotBottom = 216;
    static constexpr int kScaleTop = 220;
    static constexpr int kHeight = 256;

    // Opening. Each refusal shows the reader's message and leaves the window as it was.
    void OpenWithDialog();
    bool OpenFile(const QString& path);
    bool Paste();

    // A profile of the live spectrometer (pixel axis) as the window's spectrum: each new one
    // keeps the points, which stay where they are on the band, so the scale applies to it at
    // once. `peaks`: the identification is given the calibrated spectrum (its peaks found);
    // `identify`: and identifies it. Without either the identification keeps what it had.
    void ShowLive(const measure::Spectrum& profile, const QString& name, bool peaks, bool identify);

    // The calibrated spectrum out.
    void CopySpectrum();
    void SaveSpectrum();
    void ShowInComparison();
    // "Zapisz jako FITS…": the spectrum as given out, on a linear axis, for the databases.
    void SaveFits();
    // The spectrum as copied, saved and shown: calibrated, divided by the response when one is
    // applied (the parts where it is too weak left out).
    std::optional<measure::Spectrum> OutputSpectrum() const;
    // What is known of the spectrum given out: the file's observation, the scale, every
    // correction.
    measure::SpectrumFacts FactsForSaving() const;

    // The instrument's corrections (the "Charakterystyka przyrządu" window sets them). A dark or
    // flat frame applies to photos and frames, before the band is summed; each change is
    // refused (with the message, everything as it was) when the frame does not fit the opened
    // picture. A frame and its file's name.
    struct TFrameFile {
        measure::Frame Frame;
        QString Name;
    };
    bool SetDark(std::optional<TFrameFile> dark);
    bool SetFlat(std::optional<TFrameFile> flat);
    const std::optional<TFrameFile>& Dark() const { return dark_; }
    const std::optional<TFrameFile>& Flat() const { return flat_; }
    // The response the output is divided by; none: the spectrum as measured.
    void SetResponse(std::optional<measure::Response> response, const QString& name);
    const std::optional<measure::Response>& AppliedResponse() const { return response_; }
    // Another recording of the same instrument (a halogen lamp, say) taken as the window takes
    // its own: a photo or frame along the same band with the same dark and flat, a spectrum
    // with a pixel axis through the same scale; in nm. A problem when it cannot be.
    measure::Result<measure::Spectrum> CalibratedLike(const measure::Measurement& other) const;

    // The calibration points. A point is added where a click on the profile snaps to; each
    // change is refused (with the fit's message) when the fit through the points would not be
    // monotonic, and the points stay as they were.
    bool AddPointAt(double position);
    bool SetPointWavelength(int index, double nanometres);
    bool MovePoint(int index, double position);
    bool RemovePoint(int index);
    void SelectPoint(int index);
    // "Kalibruj automatycznie": up to kMostPoints of the lines the lamp's pattern gives, spread
    // over the profile, as the points; false (the points as they were) when nothing is sure.
    bool CalibrateAutomatically();
    int SelectedPoint() const { return calibration_.Selected; }
    const std::vector<TPoint>& Points() const { return calibration_.Points; }

    // What the window holds.
    bool HasData() const { return hasData_; }
    const measure::Spectrum& Profile() const { return profile_; }
    // The profile's axis is a wavelength in nm (corrected by the points) rather than pixels.
    bool WavelengthAxis() const { return wavelengthAxis_; }
    const std::optional<measure::Calibration>& Fit() const { return fit_; }
    // The spectrum in nm, when there is a scale for it.
    std::optional<measure::Spectrum> Calibrated() const;
    QString SourceName() const { return name_; }
    const std::vector<measure::ReferenceLine>& References() const { return references_; }

    // The profile's picture.
    view::TPlotAxis PlotAxis() const;
    int ColumnOf(double position) const;
    void DrawProfile();
    void Repaint();
    const render::TCanvas& Canvas() const;
    view::TRange View() const { return navigator_.View(); }

    // The whole profile ("Cały profil"); the zoom and the scroll are the navigation's
    // (ui::TNavigatedView), as in the other windows.
    void ShowFullRange();

signals:
    // "Pokaż w porównaniu": the calibrated spectrum in nanometres and the file's name ("schowek"
    // for data pasted).
    void showInComparison(const QString& fileName, const measure::Spectrum& nanometres);
    // "Charakterystyka przyrządu…" and "Na żywo…" pressed: the windows they open are the
    // program's to show (app/WindowCommands), so that this window calls none of them.
    void characteristicRequested();
    void liveRequested();
    // The corrections (dark, flat, response) changed.
    void correctionsChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Takes what was read, asking for the unit where the file gave none. False (and the window
    // as it was) when the user cancelled or the profile could not be taken.
    bool Take(measure::Measurement measurement, const QString& name, const QString& path);
    // The profile of a photo or frame along its first band, the dark and flat taken out
    // (`corrected`: the frame without them); none (after the box) when it cannot be taken.
    std::optional<measure::Spectrum> ProfileOfPhoto(const measure::Measurement& measurement,
                                                    const QImage& picture,
                                                    std::optional<measure::Frame>& corrected);
    // The profile of a spectrum read as numbers, its axis in nm when it is a wavelength, the unit
    // asked for where the file gave none; none when the user cancelled.
    std::optional<measure::Spectrum> ProfileOfNumbers(const measure::Measurement& measurement);
    // The taken measurement's picture and band (for a photo or frame), the view over the whole
    // profile, and the source's line.
    void ShowSource(const QImage& picture);
    // What was opened and what its reader noted.
    QString SourceText(const QSize& picture) const;
    void Refuse(const QString& message);
    // The fit through the points of `calibration`; nothing with too few points; a problem when
    // refused.
    measure::Result<std::optional<measure::Calibration>> FitThrough(
        const TCalibrationPoints& calibration) const;
    // Makes `calibration` the window's when it fits; false (after the box) when not.
    bool ApplyPoints(TCalibrationPoints calibration);
    // The correction's list shows the calibration's kind.
    void ShowCorrection();
    void RefitAfterBandChange();
    void UpdatePointsTable();
    void UpdateFitLabel();
    // Enables the buttons that have something to act on, and says what of the profile is
    // saturated.
    void UpdateButtons();
    // Every change of the data or the scale ends here: the identification and the characteristic
    // window follow it.
    void SpectrumChanged();
    // Gives the identification the calibrated spectrum when it changed.
    void UpdateIdentification(std::optional<measure::Spectrum> calibrated);
    // Where on the profile's axis a wavelength lies, when the window has a scale there.
    std::optional<double> PositionOf(double nanometres) const;
    void BandChanged(bool finished);
    void WidthChanged(int width);
    void LoadReferences();
    void ReferenceChosen(int index);
    void TypedWavelength();
    view::TNavigatorSettings NavigatorSettings() const;
    // The point whose mark is within reach of column x, or -1.
    int PointNear(int x) const;
    double PositionAtColumn(int x) const;
    void ProfilePressed(int x, int y, Qt::MouseButton button);
    void ProfileMoved(int x, int y, Qt::MouseButtons buttons);
    void ProfileReleased(int x, int y, Qt::MouseButton button);
    void ShowPointer(int x);
    // Enter and the arrow keys on the profile, for a point without a mouse.
    bool ProfileKey(const QKeyEvent& key);
    // Connects the controls to what they run.
    void ConnectControls();
    // As large as everything in `frame` needs, within the screen the main window is on.
    void SizeToContent(const TMeasuredFormFrame& frame);
    // What the profile's picture shows, and its scale: pixels or the file's unit, or nm through
    // the fit.
    render::TMeasuredPlot PlotPicture() const;
    render::TPlotScale PlotScale(const view::TPlotAxis& axis) const;
    // The profile of a photo or frame along a band, the dark and flat taken out when set.
    measure::Result<measure::Spectrum> ProfileOf(const measure::Measurement& measurement,
                                                 const std::optional<measure::Frame>& corrected,
                                                 const measure::Band& band) const;
    // The frame of a measurement with the dark and flat taken out; none when neither is set or
    // the measurement is one-dimensional; a problem when a frame does not fit.
    measure::Result<std::optional<measure::Frame>> CorrectFrame(
        const measure::Measurement& measurement, const std::optional<TFrameFile>& dark,
        const std::optional<TFrameFile>& flat) const;
    // The name saved files are suggested from: the opened file's without its extension.
    QString OutputBaseName() const;
    // Asks for a file (suggesting `suggested`) and writes `bytes` there, never into the opened
    // file; false when cancelled or refused (after the box).
    bool SaveOutput(const QString& caption, const QString& suggested, const QString& filter,
                    const std::string& bytes);
    // Takes the profile again after a change of the frames.
    bool ApplyFrames(std::optional<TFrameFile> dark, std::optional<TFrameFile> flat);
    // Tells the characteristic window, when open, that the spectrum or a correction changed.
    void CorrectionsChanged();

    ui::TWindowContext context_;
    measure::Measurement measurement_;
    bool hasData_ = false;
    QString name_;
    QString path_;
    measure::Spectrum profile_;
    bool wavelengthAxis_ = false;
    TCalibrationPoints calibration_;
    std::optional<measure::Calibration> fit_;
    QString fitProblem_;
    std::vector<measure::ReferenceLine> references_;
    measure::Band lastBand_;
    // A live profile is being shown without the identification following it.
    bool liveQuiet_ = false;
    // The calibrated spectrum the identification was last given.
    std::optional<measure::Spectrum> identified_;
    // The lines of the candidate chosen in the identification, as the panel last told them.
    std::vector<measure::PeakMatch> selectedLines_;
    // The instrument's corrections, and the measurement's frame with the dark and flat out.
    std::optional<TFrameFile> dark_;
    std::optional<TFrameFile> flat_;
    std::optional<measure::Frame> corrected_;
    std::vector<std::string> frameNotes_;
    std::optional<measure::Response> response_;
    QString responseName_;

    state::TPictureRange range_;
    view::TNavigator navigator_{range_};
    // The zoom and scroll buttons and the selection over the scale, on navigator_.
    ui::TNavigatedView* navigation_ = nullptr;
    // The pointer on the profile: the point being moved, the column a press began at.
    int moving_ = -1;
    std::optional<TPoint> movingFrom_;
    int pressX_ = -1;
};

// The measured-spectrum window, once it has been opened; null before and after the main window's
// life.
extern TWidmoZmierzoneForm* WidmoZmierzoneForm;

// The "Widmo zmierzone" command (Ctrl+Shift+O): makes the window on first use, shows it and
// brings it to the front. What it holds stays while the program runs.
void ShowMeasuredWindow(const ui::TWindowContext& context);

// The help topic of the measured-spectrum window.
constexpr int MeasuredHelpTopic = 15;
