#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "render/Canvas.h"
#include "state/SpectrumState.h"
#include "view/LineSearch.h"

class QAccessibleInterface;
class QAction;
class QMenu;
class QAbstractButton;
class TGlownaForma;
class TPorownanieForm;
class TZnajdzLinieForm;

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
    void PressKey(const QString& name, Qt::Key key,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Presses a key on the window as a whole (a shortcut, or a key the window handles itself),
    // wherever the focus is.
    void PressShortcut(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier);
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

    // The caption: a click on its icon, a right click on it (at `x`), its close button.
    void ClickCaptionIcon();
    void RightClickCaption(int x = 300);
    void ClickCloseButton();
    // The screen column of the caption's left end, where the window menu opens from the icon.
    int CaptionLeft() const;

    // The caption's window menu: opened with Alt+Space, its pop-up, an item by its object name
    // (a command or one of Przywróć, Przenieś, Minimalizuj, Zamknij: RestoreItem, MoveItem,
    // MinimizeItem, CloseItem), and whether Przenieś is moving the window with the arrow keys.
    void OpenSystemMenu();
    QMenu* SystemMenu() const;
    QAction* MenuItem(const QString& name) const;
    bool MovingWithKeys() const;
    // "Znajdź linię…" chosen in the window menu; the finder is then FindLineDriver::Finder().
    void OpenFindLine();
    // "Porównanie widm" chosen in the window menu; the window is then ComparisonDriver's.
    void OpenComparison();

    // What an assistive tool is told about the window or a control of it.
    QAccessibleInterface* Accessible() const;
    QAccessibleInterface* Accessible(const QString& name) const;

    // Opens the options dialog with its button, sets what `choice` names and ends it with OK (or
    // Anuluj); returns when the dialog is closed.
    void SetOptions(const OptionsChoice& choice, bool ok = true);

    // --- Reading what a person sees ---
    // The picture of the drawing area, as last drawn (at the screen's resolution).
    const QImage& Picture() const;
    // The colour of a client pixel of the picture, at any screen resolution.
    QColor Pixel(int x, int y = area::kSpectrumRow) const;
    // The picture's width in client pixels, and the width of a text in its font.
    int PictureWidth() const;
    int TextWidth(const QString& text) const;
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
    // Rows of the scale band.
    int ScaleBandHeight() const;
    // The rows between the tool bar and the bottom panel, as the window repaints them.
    QRect DrawingAreaRect() const;
    // The element index: the first record of element k (1..99), and 100 for the end.
    std::int32_t IndexEntry(int k) const;

    // Test seams: put the window into a view or an element range no short series of clicks
    // reaches (a view a few pixels of a nanometre wide, a range the next Start must not touch).
    // Neither paints.
    void SetView(double lo, double hi);
    void SetFullRange(double lo, double hi);
    // Blackens the drawing area of the picture without showing it, so that what shows after a
    // repaint was drawn by that repaint.
    void BlackenPicture();
    // The window's own repaint of the drawing area, as its commands ask for it after a change.
    void RepaintDrawingArea();

    [[noreturn]] static void Missing(const QString& name);

private:
    TGlownaForma& window_;
};

// The "Znajdź linię" window as a person uses it: types into its fields, ticks its stages, presses
// Szukaj, double-clicks or presses Enter on a row, presses keys; and reads its labels, fields and
// table. Controls are found by their object names.
class FindLineDriver {
public:
    // The finder once it has been opened, or nullptr.
    static QWidget* Finder();
    // Drives the open finder; there must be one.
    FindLineDriver();
    FindLineDriver(const FindLineDriver&) = delete;
    FindLineDriver& operator=(const FindLineDriver&) = delete;

    QWidget& Window() const;
    QWidget* Control(const QString& name) const;
    template <class T>
    T* Control(const QString& name) const {
        auto* control = qobject_cast<T*>(Control(name));
        if (!control) MainWindowDriver::Missing(name);
        return control;
    }

    // Clears the field and types the text into it, key by key.
    void Type(const QString& name, const QString& text);
    // Ticks or clears the box of stage 1..5 by clicking it when it shows otherwise.
    void SetStage(int stage, bool ticked);
    void ClickSearch();
    // Types the wavelength (and the tolerance, unless it is null), sets the stages and presses
    // Szukaj.
    void Search(const QString& wavelength, const QString& tolerance = {},
                std::array<bool, 5> stages = {true, true, true, true, true});
    // Clicks the row's wavelength cell and double-clicks it.
    void DoubleClickRow(int row);
    // Gives the table the focus and presses the key there (on the current row).
    void PressKeyOnTable(Qt::Key key);
    // Presses a key on the window.
    void PressKey(Qt::Key key);

    // The text of a label or a field, by its object name.
    QString Text(const QString& name) const;
    bool IsTicked(int stage) const;
    QString StageText(int stage) const;
    int RowCount() const;
    QString Cell(int row, int column) const;
    QString Header(int column) const;

    // What no person sees as such: the lines of the last search, in the table's order, and the
    // row of a line (-1 when it is not there).
    const std::vector<view::TFoundLine>& Lines() const;
    int RowOf(int element, double angstroms) const;

private:
    TZnajdzLinieForm& finder_;
};

// The "Porównanie widm" window as a person reaches it: opened with the main window's menu command,
// its buttons clicked and its strips' elements picked from their lists. What the tests read of
// it (strips, view, canvas) is the window's public face.
class ComparisonDriver {
public:
    // Chooses "Porównanie widm" in the main window's menu and waits until the window is on the
    // screen; the window, or nullptr when it never got there.
    static TPorownanieForm* Open(MainWindowDriver& main);

    explicit ComparisonDriver(TPorownanieForm& window) : window_(window) {}

    TPorownanieForm& Window() const { return window_; }
    // A left click in the middle of the button.
    void Click(QAbstractButton* button) const;
    // "Dodaj pierwiastek", `count` times.
    void AddStrips(int count) const;
    // Picks the entry in strip i's name list, as from the list's pop-up; false when the list has
    // no such entry.
    [[nodiscard]] bool PickName(int strip, const QString& name) const;

private:
    TPorownanieForm& window_;
};

}  // namespace testing_support
