#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "measure/Spectrum.h"
#include "view/LessonPlots.h"

class QKeyEvent;
class QLabel;
class QPainter;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

// The pieces the physics exercises' windows share: the window itself, its table as text, numbers
// with a decimal comma, and the exercise's picture.
namespace ui {

// What every exercise window is: a window of its own over the main window, with its caption, the
// main window's icon and the program's font; F1 opens its help topic, Esc closes it. Not modal;
// it lives as long as the main window.
class TExerciseWindow : public QWidget {
    Q_OBJECT

public:
    TExerciseWindow(QWidget* mainWindow, const char* objectName, const char* caption,
                    int helpTopic);
    // Shows the window, brings it to the front and gives `first` the focus.
    void Present(QWidget* first);

    // Where the window takes a measured spectrum from: the calibrated spectrum in nm of the
    // measured-spectrum window, nothing when there is none (set where the windows are wired).
    using TMeasuredSource = std::function<std::optional<measure::Spectrum>()>;
    void SetMeasuredSource(TMeasuredSource source) { measured_ = std::move(source); }

protected:
    std::optional<measure::Spectrum> MeasuredSpectrum() const {
        return measured_ ? measured_() : std::nullopt;
    }

private:
    TMeasuredSource measured_;
};

// What an exercise window says when the measured-spectrum window has no calibrated spectrum.
inline constexpr const char* kNoMeasuredSpectrum =
    "W oknie „Widmo zmierzone” nie ma skalibrowanego widma: otwórz plik i skalibruj go "
    "(Ctrl+Shift+O).";

// A table of a window as text: the header and the rows, cells separated by tabs.
QString TableWidgetText(const QTableWidget& table);

// A number the core wrote with a point, as the windows show it: with a decimal comma.
QString WithDecimalComma(const std::string& number);

// The picture of a physics exercise (the Balmer plot, the chromaticity diagram): drawn by the
// window's callback into an image of the widget's size, light on black as the program's spectra
// are, and copied, saved (PNG, SVG, PDF) and printed (on a light background) through
// ui/PictureExport as the other windows' pictures are.
class TLessonPicture : public QWidget {
    Q_OBJECT

public:
    using TDraw = std::function<void(QPainter& painter, int width, int height)>;
    explicit TLessonPicture(QWidget* parent);

    void SetDraw(TDraw draw);
    // The picture drawn again at the widget's size and shown.
    void Redraw();
    // The picture as shown (drawn first when it is not yet).
    const QImage& Image();

    // "Kopiuj obraz", "Zapisz obraz…", "Drukuj…" with the caption under the picture; the status
    // text to show (empty when nothing was done).
    QString Copy();
    QString Save(const QString& caption);
    void Print(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TDraw draw_;
    QImage image_;
};

// The picture of an exercise window and what goes with it: its three buttons, "Kopiuj obraz",
// "Zapisz obraz…" and "Drukuj…", and the status line that says how they went. The Ui structs of
// the windows with a picture start with it.
struct TLessonPictureUi {
    TLessonPicture* WykresPicture = nullptr;   // the plot, drawn by the window's Draw
    QPushButton* KopiujObrazButton = nullptr;  // "Kopiuj obraz" → TLessonPicture::Copy
    QPushButton* ZapiszObrazButton = nullptr;  // "Zapisz obraz…" → TLessonPicture::Save
    QPushButton* DrukujButton = nullptr;       // "Drukuj…" → TLessonPicture::Print
    QLabel* StatusLine = nullptr;              // what the window and its commands say
};
// Makes the three buttons of the picture, named for the tests.
void MakePictureButtons(QWidget* window, TLessonPictureUi& ui);
// The picture under the window's other controls, taking the room left; under it a row of the
// window's own copy button (`copyText`) and the picture's three buttons; the status line last.
void LayOutPicture(QVBoxLayout* layout, const TLessonPictureUi& ui, QPushButton* copyText);
// Gives the picture the window's drawing and wires the three buttons to it, their outcome said in
// the status line; `caption` gives the saved and printed picture's caption at the moment of the
// click.
void WirePicture(QWidget* window, const TLessonPictureUi& ui, TLessonPicture::TDraw draw,
                 std::function<QString()> caption);

// The ticks of a plot's two axes with their labels: the x ticks down from `xAxisBottom`, the y
// ticks left of `yAxisLeft`, in the painter's pen.
void DrawPlotTicks(QPainter& painter, const std::vector<view::TPlotTick>& xTicks,
                   double xAxisBottom, const std::vector<view::TPlotTick>& yTicks,
                   double yAxisLeft);

}  // namespace ui
