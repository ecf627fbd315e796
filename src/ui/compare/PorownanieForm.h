#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "measure/Spectrum.h"
#include "render/Canvas.h"
#include "render/Mapping.h"
#include "render/Picture.h"
#include "render/PicturePage.h"
#include "render/Spectrum.h"
#include "state/Options.h"
#include "ui/SpectrumView.h"
#include "ui/WindowContext.h"
#include "ui/compare/PorownanieFormUi.h"
#include "view/Comparison.h"
#include "view/MeasuredStrip.h"
#include "view/Navigation.h"
#include "view/Navigator.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace ui {
class TNavigatedView;
}  // namespace ui

// One strip of the comparison: its element, its stages, its controls beside the picture and the
// column table of its last picture, which the pointer reads.
struct TComparisonStrip {
    QWidget* Controls = nullptr;  // the strip's row of controls, as high as its part of the stack
    QComboBox* NameList = nullptr;
    QComboBox* SymbolList = nullptr;
    std::array<QCheckBox*, 5> StageBoxes{};  // stages I .. V
    QPushButton* RemoveButton = nullptr;
    int ElementNo = 1;
    render::ColumnTable Columns{};
    // Written after the strip's label ("lampa sodowa"); a light source sets it, another element
    // picked in the strip clears it. It is written only in the mode of its source (emission for a
    // lamp, absorption for the Sun).
    QString Note;
    bool NoteInAbsorption = false;
};

// The user's own measured spectrum, the top strip of the comparison when there is one: the file
// it came from, its profile in nanometres, its controls beside the picture and the column table
// of its last picture, which the pointer reads.
struct TMeasuredStrip {
    QWidget* Controls = nullptr;  // its row of controls, as high as its part of the stack
    QLabel* NameLabel = nullptr;  // the file's name
    QPushButton* RemoveButton = nullptr;
    QString FileName;
    measure::Spectrum Profile;  // x in nm increasing, y the intensities
    view::TMeasuredColumns Columns{};
};

// "Porównanie widm": the spectra of up to eight elements stacked over one wavelength scale, in
// emission or in absorption (the rainbow with the lines taken out). Every strip is an element
// picture of the main window's picture path with the window's own view, exposure and colours;
// the strips are read again from the catalogue on every paint, as the main window's picture is.
// Not modal; it lives as long as the main window. Its controls are TPorownanieFormUi, a public
// base.
class TPorownanieForm : public QWidget, public TPorownanieFormUi {
    Q_OBJECT

public:
    explicit TPorownanieForm(const ui::TWindowContext& context);
    ~TPorownanieForm() override;

    // Starts again as the first opening does: one strip with the main window's element and
    // stages, the main window's view, exposure, colour switch and darker edges; emission.
    void StartFromMainWindow();

    int StripCount() const { return static_cast<int>(strips_.size()); }
    const TComparisonStrip& Strip(int i) const { return *strips_[static_cast<std::size_t>(i)]; }

    // "Dodaj pierwiastek": a new strip under the last, with the last strip's element and stages;
    // a ninth is refused with a message.
    void AddStrip();
    // A new strip under the last with this element and stages (an element named elsewhere, e.g.
    // by the measured spectrum's identification); false, after the message, when eight are shown.
    bool AddElementStrip(int elementNo, const render::TStageSelection& stages);
    // What strip i's label row says: "Sód (Na) I — lampa sodowa" (a light source's note only in
    // the mode of its source).
    QString StripCaption(int i) const;
    // The strip's remove button; the last strip stays.
    void RemoveStrip(int i);
    // Picks the element in strip i's lists, as a pick in its name list does.
    void PickElement(int i, int atomicNumber);

    // The measured spectrum (x in nm increasing, y the intensities) as the top strip, "Twoje
    // widmo: <file name>", in place of the one shown before; refused with a message when eight
    // element strips leave no room for it.
    void SetMeasuredStrip(const QString& fileName, const measure::Spectrum& nanometres);
    // The measured strip's remove button; it stays when it is the last strip.
    void RemoveMeasuredStrip();
    const TMeasuredStrip* MeasuredStrip() const { return measured_.get(); }
    // The strips of the stack: the element strips and the measured one.
    int StackStripCount() const { return StripCount() + MeasuredRows(); }
    // The row of the stack element strip i is drawn in: under the measured strip when there is one.
    int StackRow(int i) const { return i + MeasuredRows(); }

    // "Wyczyść": starts afresh from the main window, as the first opening does.
    void Clear();

    // The view, as the main window's buttons show it (the same arithmetic); the zoom and the
    // scroll are the navigation's (ui::TNavigatedView).
    void ShowVisibleBand();
    void ShowFullRange();

    // "Kopiuj obraz": the whole stack, labels and scale, onto the clipboard.
    void CopyImage();
    // The picture "Kopiuj obraz" copies, drawn afresh without a selection mark.
    QImage CopiedPicture();
    // The same as a page for a file or paper: the strips' bands as strokes, the view as caption.
    render::TPicturePage PicturePage();
    // "Zapisz obraz…" and "Drukuj…".
    void SavePicture();
    void PrintPicture();

    // Fills the strips with light source i of view::LightSources(), as its menu item does.
    void ApplyLightSource(int i);
    // What the line choice of the strips is now (strong lines only, absorbing lines only).
    render::TLineChoice LineChoice() const;
    // What the absorption's choice leaves unsaid, for the status line: the photosphere's
    // approximation, levels missing, or the lines left out for lack of levels; empty in emission.
    QString AbsorptionNote(std::int32_t withoutLevels) const;

    // The pointer over the stack's picture, in its own pixels.
    void StackMouseDown(int x, int y);
    void StackMouseMove(int x, int y);
    void StackMouseUp(int x, int y);

    // Draws every strip with its label, and the scale, into the canvas; Repaint also shows it.
    void DrawStack();
    void Repaint();

    // The unit and the axis follow the program's settings: when the unit is no longer the one the
    // view is held in, the view and the full range are converted; the picture is drawn again
    // when a setting it takes changed.
    void FollowOptions(const state::TOptionValues& now, const state::TOptionValues& before);

    // The view, options, exposure and colours every strip and the scale share.
    render::TPictureSettings ViewSettings() const;
    // What the strips are drawn with: the snapshot of strip i at this moment.
    render::TPictureSettings StripSettings(int i) const;
    // What the scale and the measured strip are drawn with: the window's view, unit, axis,
    // exposure and colours, without an element.
    render::TPictureSettings ScaleSettings() const;
    bool Absorption() const;
    view::TStackLayout Layout() const { return {StackStripCount()}; }
    const render::TCanvas& Canvas() const;
    view::TRange View() const { return navigator_.View(); }
    view::TRange FullRange() const { return navigator_.FullRange(); }
    bool SelectionReady() const { return range_.SelectionReady; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The building of the window: its controls row by row (in the order Tab visits them), their
    // layout, and the wiring of each to its handler.
    void MakeViewRow();
    void MakePictureRow();
    void MakeChoiceRow();
    void MakeStack();
    void LayOut();
    void Wire();
    void WireView();
    void WireLines();
    void WirePicture();
    // A strip's row of controls: its lists, stage boxes and remove button, wired to the strip.
    QWidget* NewStripRow(TComparisonStrip& strip, const render::TStageSelection& stages);
    void WireStripRow(const TComparisonStrip& strip);

    // A column's first line in ångströms, whatever the display unit.
    double LineAngstroms(const state::TLinia& column) const;
    int MeasuredRows() const { return measured_ ? 1 : 0; }
    void NewMeasuredStrip();
    void DrawMeasuredStrip(const view::TStackLayout& stack);
    // Zoom, scroll and view commands from the keyboard, as the main window has them.
    void AddViewShortcuts();
    // The view buttons stay pressed only while the view is theirs.
    void UpdateViewButtons();
    // The description no longer describes a strip that went or changed.
    void ForgetDescription(const void* strip);
    // Strip i's label row: its caption and, in absorption, the Fraunhofer letters of its lines
    // over them, each where it finds room (the caption at the row's right end when it hides
    // fewer letters there).
    void DrawStripLabel(int i, const render::TPictureSettings& settings, int labelTop);
    TComparisonStrip& NewStrip(int elementNo, const render::TStageSelection& stages);
    int IndexOf(const QObject* control) const;
    void StripElementPicked(int i, int atomicNumber);
    void UpdateStripControls();
    void ResizeCanvas();
    // Moves the window up when its bottom would leave the screen; `centre` puts it in the middle.
    void KeepOnScreen(bool centre);
    render::TStageSelection Stages(const TComparisonStrip& strip) const;
    // The full range of all strips, read from the catalogue; false when reading ended the program.
    bool LoadFullRange();
    // After the strips changed: the full range again, and the view with it while the full range
    // is the one shown.
    void StripsChanged();
    // What the zoom and scroll steps read: the window's unit, the options' axis, the main
    // window's zoom factor and scroll step.
    view::TNavigatorSettings NavigatorSettings() const;
    int SelectionMarkRow() const;
    std::string UnitSuffix() const;
    static state::TPictureRange ElementPictureRange();

    ui::TWindowContext context_;
    std::vector<std::unique_ptr<TComparisonStrip>> strips_;
    std::unique_ptr<TMeasuredStrip> measured_;
    // The strip the description box describes (a TComparisonStrip or the TMeasuredStrip), if any.
    const void* described_ = nullptr;
    QVBoxLayout* stripRows_ = nullptr;
    bool placed_ = false;
    // Repaint is drawing for a command, whose outcome the status line reports.
    bool announce_ = false;
    QString drawnStatus_;  // what the last drawing reported

    // The view, the strips' full range (in the unit the view is held in) and the range
    // selection, in the picture's pixels. The strips are element pictures: the view is held to
    // their full range.
    state::TPictureRange range_ = ElementPictureRange();
    view::TNavigator navigator_{range_};
    // The zoom and scroll buttons and the selection over the scale, on navigator_.
    ui::TNavigatedView* navigation_ = nullptr;
    bool angstroms_ = false;
    int pressX_ = -1;  // the column the last press on the stack began at
    // The axis of the last drawing, which the pointer's wavelength is read on.
    render::TAxisView drawnView_;
};

// The comparison window, once it has been opened; null before and after the main window's life.
extern TPorownanieForm* PorownanieForm;

// The "Porównanie widm" command (Ctrl+Shift+P): makes the window on first use, starting from the
// main window's element, stages and view; closed, the window is only hidden, and the command shows
// it again with its strips, view and mode as they were; then it is brought to the front.
void ShowComparisonWindow(const ui::TWindowContext& context);

// The help topic of the comparison window.
constexpr int ComparisonHelpTopic = 14;
