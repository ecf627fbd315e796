#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>

#include "render/Canvas.h"
#include "state/SpectrumState.h"

class TGlownaForma;

namespace testing_support {

// Where things lie in the main window's drawing area (client coordinates, which are also the
// coordinates of the picture).
namespace area {
constexpr int kWidth = 632;        // pixel columns of the spectrum
constexpr int kSpectrumTop = 66;   // first row of the spectrum band, under the tool bar
constexpr int kScaleTop = 166;     // first row of the scale band, which is also the axis row
constexpr int kSpectrumRow = 100;  // a row of the spectrum band, where the pointer goes
}  // namespace area

// A wavelength range in the display unit.
struct Range {
    double lo = 0.0;
    double hi = 0.0;
};

// The range selection as the window keeps it between the mouse and the zoom.
struct Selection {
    bool selecting = false;  // the button is held over the drawing area
    bool ready = false;      // a selection waits for the next zoom
    double startX = 0.0;
    double endX = 0.0;
};

// The settings the options dialog is given before its OK or Anuluj button is pressed; what is
// left empty is left as the dialog shows it.
struct OptionsChoice {
    std::optional<bool> darkerEdges{};
    std::optional<bool> autoRepaint{};
    std::optional<int> units{};  // 0 nanometres, 1 ångströms
    std::optional<bool> logAxis{};
    std::optional<int> logBase{};  // 0 decimal, 1 natural

    OptionsChoice& DarkerEdges(bool on) {
        darkerEdges = on;
        return *this;
    }
    OptionsChoice& AutoRepaint(bool on) {
        autoRepaint = on;
        return *this;
    }
    OptionsChoice& Units(int value) {
        units = value;
        return *this;
    }
    OptionsChoice& LogAxis(bool on) {
        logAxis = on;
        return *this;
    }
    OptionsChoice& LogBase(int base) {
        logBase = base;
        return *this;
    }
};

// The main window as a person uses it: picks the element, ticks the stages, presses the command
// buttons, moves the pointer over the drawing area, presses keys, answers the options dialog;
// and reads what a person sees: the picture, the status line, the description, the controls'
// texts and states. Controls are found by their object names, so a test names the control it
// means and nothing of the window's inside.
//
// A few things no person sees are read (and two set) through the narrow section at the end;
// each is there because a test checks a computation whose result is not on the screen.
class MainWindowDriver {
public:
    explicit MainWindowDriver(TGlownaForma& window);
    MainWindowDriver(const MainWindowDriver&) = delete;
    MainWindowDriver& operator=(const MainWindowDriver&) = delete;

    // The whole window.
    QWidget& Window() const;
    // Shows the window and waits until it is on the screen (or active as well); false when it
    // never got there.
    [[nodiscard]] bool Show();
    [[nodiscard]] bool ShowActive();

    // A control of the window by its object name; a name that does not exist fails the test
    // program at once, naming it.
    QWidget* Control(const QString& name) const;
    template <class T>
    T* Control(const QString& name) const {
        auto* control = qobject_cast<T*>(Control(name));
        if (!control) Missing(name);
        return control;
    }
    // The drawing area, the widget the picture is shown in.
    QWidget* DrawingArea() const;
    // The object name of the topmost control at `point` of the panel `panel` (what a click there
    // reaches), or empty when it is the panel itself.
    QString ControlAt(const QString& panel, QPoint point) const;

    // --- Doing what a person does ---
    // A left click in the middle of the control.
    void Click(const QString& name);
    // Holds the left button down on the control, and lets it go (at `at`, or its middle).
    void Hold(const QString& name, std::optional<QPoint> at = std::nullopt);
    void LetGo(const QString& name, std::optional<QPoint> at = std::nullopt);
    // Moves the pointer over the control, at `at` (its middle when not given).
    void PointAt(const QString& name, std::optional<QPoint> at = std::nullopt);
    // Gives the control the keyboard focus and presses the key there.
    void PressKey(const QString& name, Qt::Key key);
    // Gives the control the keyboard focus and types the text there, key by key.
    void TypeKeys(const QString& name, const QString& text);

    // The commands, by the buttons that give them.
    void Start() { Click(QStringLiteral("BitBtn1")); }
    void Rainbow() { Click(QStringLiteral("AnimatedImage1")); }
    void ShowVisibleBand() { Click(QStringLiteral("RxSpeedButton1")); }
    void ShowFullRange() { Click(QStringLiteral("RxSpeedButton2")); }
    void ZoomIn() { Click(QStringLiteral("RxSpeedButton3")); }
    void ZoomOut() { Click(QStringLiteral("RxSpeedButton4")); }
    void ScrollLeft() { Click(QStringLiteral("ScLeftButton")); }
    void ScrollRight() { Click(QStringLiteral("ScRightButton")); }
    void NextAxis() { Click(QStringLiteral("Button1")); }
    void SwitchUnit() { Click(QStringLiteral("ProSpeedButton1")); }
    void ToggleColour() { Click(QStringLiteral("RxSwitch1")); }

    // The element: the text of the number box as typed over, or an entry picked from the name or
    // the symbol list (as from the list's pop-up, so picking the entry shown counts as a pick).
    void TypeNumber(const QString& text);
    void PickName(const QString& name);
    void PickSymbol(const QString& symbol);
    // Ticks or clears the box of stage 1..5 by clicking it when it shows otherwise.
    void SetStage(int stage, bool ticked);
    // Moves the exposure slider to `value`.
    void SetExposure(int value);

    // The pointer over the drawing area, at column x of the given row.
    void PressAt(int x, int y = area::kSpectrumRow);
    void MoveTo(int x, int y = area::kSpectrumRow);
    void ReleaseAt(int x, int y = area::kSpectrumRow);
    void ClickAt(int x, int y = area::kSpectrumRow);
    // Press at `from`, move through `moves`, release at `to`.
    void Drag(int from, const QList<int>& moves, int to, int y = area::kSpectrumRow);
    // A paint the window system asks for (the window uncovered, say): drawn at once.
    void Expose();

    // Opens the options dialog with its button, sets what `choice` names and ends it with OK (or
    // Anuluj); returns when the dialog is closed.
    void SetOptions(const OptionsChoice& choice, bool ok = true);

    // --- Reading what a person sees ---
    // The picture of the drawing area, as last drawn.
    const QImage& Picture() const;
    QColor Pixel(int x, int y = area::kSpectrumRow) const;
    // The pixels of column x from row `top` up to, not including, `bottom`.
    QList<QColor> ColumnPixels(int x, int top = area::kSpectrumTop,
                               int bottom = area::kScaleTop) const;
    QString Status() const;
    QString Description() const;
    // The caption of a button or label, the text of an edit box, the current entry of a list.
    QString Text(const QString& name) const;
    bool IsEnabled(const QString& name) const;
    bool IsVisible(const QString& name) const;
    // Whether a tool button is held down (the visible-band and full-range pair).
    bool IsDown(const QString& name) const;
    bool IsTicked(const QString& name) const;
    bool ColourSwitchOn() const;
    int Exposure() const;
    // The emblem's animation.
    bool EmblemAnimating() const;
    int EmblemFrame() const;
    // The option settings as the options dialog's controls hold them now.
    OptionsChoice Options() const;
    // Whether a control of the options dialog can be changed, by its object name.
    bool OptionEnabled(const QString& name) const;

    // Writes a marker into the status line, to see whether something writes over it.
    void MarkStatus(const QString& text);

    // --- What no person sees, for the computations behind the picture ---
    Range View() const;
    // The selected element's whole range, margins included.
    Range FullRange() const;
    bool ElementMode() const;
    int Element() const;
    const std::string& UnitText() const;
    bool LogScale() const;
    int LogKind() const;
    // The summary of the lines in pixel column x, as the inspector reads it.
    state::TLinia ColumnLines(int x) const;
    Selection CurrentSelection() const;
    // The pen the selection mark is drawn with while the button is held.
    render::TPen Pen() const;
    bool MonoWarningShown() const;
    // The element index: the first record of element k (1..99), and 100 for the end.
    std::int32_t IndexEntry(int k) const;

    // Test seams: put the window into a view or an element range no short series of clicks
    // reaches (a view a few pixels of a nanometre wide, a range the next Start must not touch).
    // Neither paints.
    void SetView(double lo, double hi);
    void SetFullRange(double lo, double hi);

private:
    [[noreturn]] static void Missing(const QString& name);

    TGlownaForma& window_;
};

}  // namespace testing_support
