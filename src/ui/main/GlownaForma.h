#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "render/Canvas.h"
#include "render/Mapping.h"
#include "render/Picture.h"
#include "render/PicturePage.h"
#include "state/Options.h"
#include "state/SpectrumState.h"
#include "ui/CatalogueAccess.h"
#include "ui/SpectrumView.h"
#include "ui/WindowContext.h"
#include "ui/main/GlownaFormaUi.h"
#include "view/Navigator.h"

class QAction;
class TOpcjeForm;
class TOProgramie;
struct TMenuCommand;
struct ProgramBench;

namespace ui {
class TNavigatedView;
}  // namespace ui

namespace testing_support {
class MainWindowDriver;
}  // namespace testing_support

namespace view {
struct TNavigationView;
struct TRange;
}  // namespace view

// The program's only working window: the spectrum, its controls, and all of the program's state.
// The window draws its own frame and title bar; inside them the client area holds the tool bar,
// the drawing area, the bottom panel and the status line.
//
// Its public face is what start-up and the other windows use: the catalogue scan and its
// failure reports, the status line, the picture's settings and bands, the state and the canvas
// to read, showing a line, and the window menu's place for other windows' commands. Its
// controls (TGlownaFormaUi, a private base) and handlers are its own.
class TGlownaForma : public QWidget, private TGlownaFormaUi, public ui::TMainPicture {
    Q_OBJECT

public:
    static constexpr int kWidth = 640;  // the whole window, frame included
    static constexpr int kClientWidth = 632;
    static constexpr int kClientHeight = 423;
    static constexpr int kFrame = 4;
    static constexpr int kCaptionHeight = 18;

    explicit TGlownaForma(QWidget* parent = nullptr);
    ~TGlownaForma() override;

    int ClientWidth() const { return kClientWidth; }

    // What the window shows now, to read: its state (element, stages' results, view, unit and
    // axis, columns, element index) and the picture last drawn into its canvas.
    const state::TSpectrumState& SpectrumState() const override { return State; }
    const render::TCanvas& PictureCanvas() const { return Client->Canvas(); }

    // Builds ElementIndex from catalog.dat, stepping the progress once per twentieth of the file.
    // Returns false when a system error ended the program.
    bool ScanCatalogue(const std::function<void()>& stepProgress);
    // The catalogue behind every picture of the program, for this window and any other: reading,
    // scanning again when the file changed, and the failure boxes.
    ui::TCatalogueAccess& Catalogue() { return catalogue_; }

    // The dialogs the tool bar opens: the options dialog, which is given this window's settings
    // to edit, and the About window. Both outlive nothing of this window's but its end.
    void UseDialogs(TOpcjeForm& options, TOProgramie& about);

    // What the windows opened from this one are given: this window, the catalogue, the
    // settings and this window's picture.
    ui::TWindowContext WindowContext() { return {this, &catalogue_, &options_, this}; }

    // The program's settings: the options dialog edits them, the window's unit and axis buttons
    // and its colour switch change them, and every window reads them.
    state::TOptions& Options() { return options_; }
    const state::TOptions& Options() const { return options_; }

    QString StatusText() const;
    void SetStatusText(const QString& text);

    // What a picture reads of the window, its controls and its options, at this moment.
    render::TPictureSettings PictureSettings() const override;
    // The rows of the column strokes, from the tool bar down to the scale band.
    render::TBand SpectrumBand() const;
    // The scale band: ScaleBandHeight rows above the bottom panel.
    render::TBand ScaleBand() const override;

    // Whether the full-range button is down rather than the visible-band one.
    bool ShowsFullRange() const override;

    // Shows a line: selects the element (1..99) as the name list does, ticks the box of the
    // stage (1..5; any other leaves the boxes), draws as Start does, and when the element is
    // shown puts the view on centre ± halfWidth in the display unit, held to the element's range
    // as a zoom to a selection is, and repaints; then the description box describes the line at
    // `centre` as it does when the pointer is on the line's column.
    void ShowLine(int element, int stage, double centre, double halfWidth) override;

    // The copy commands, for the caption's system menu. "Kopiuj obraz widma" (Ctrl+Shift+C) puts
    // on the clipboard the spectrum and its scale as shown, with a caption naming what they
    // show; "Kopiuj listę linii" (Ctrl+Shift+L) puts there the lines the picture shows, as a
    // table. Both describe the element picture last drawn, so both are greyed in rainbow mode.
    bool CopyCommandsEnabled() const;
    // "Kopiuj listę linii" is greyed as well while the picture shows no line; its key then says
    // in the status line that there is nothing to copy.
    bool LineListEnabled() const;
    void CopySpectrumPicture();
    void CopyLineList();
    // The caption the picture command writes under the bands, for the picture on the canvas.
    QString SpectrumCaption() const;
    // "Zapisz obraz…" and "Drukuj…" (ui/main/SaveCommands.cpp): the copied picture in a file the
    // user names in the save dialog, or on paper. Greyed when the copy commands are.
    QImage CopiedSpectrumPicture() const;
    render::TPicturePage SpectrumPicturePage() const;
    void SaveSpectrumPicture();
    void PrintSpectrumPicture();

    // Adds a command that opens another window to the caption's window menu, after the copy
    // commands and before "Opcje". Start-up adds them (app/), so that this window knows no other.
    void AddWindowCommand(const TMenuCommand& command);

    // Repaints the drawing area at once, running the paint handler.
    void Repaint();

    // Centred on the screen at the first showing, before the system window is made.
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class testing_support::MainWindowDriver;
    friend struct ProgramBench;

    // The window's own fields.
    state::TSpectrumState State;
    state::TOptions options_;
    // The zoom, scroll and selection of the picture, on State's range fields.
    view::TNavigator navigator_{State};
    // The picture's navigation: the view, the navigator, the zoom and scroll buttons.
    ui::TNavigatedView* navigation_ = nullptr;
    // The catalogue, read through State.ElementIndex.
    ui::TCatalogueAccess catalogue_{State.ElementIndex, this,
                                    [this](const QString& text) { SetStatusText(text); }};

    // The pictures: each draws into the canvas; a paint shows them.
    void DrawScale();
    void DrawElementSpectrum();
    void DrawRainbow();
    // Sets FullLo and FullHi from the selected element's records.
    void LoadElementExtent();

    // Enables each scroll button while the view can still move its way.
    void UpdateScrollButtons();

    // The client area's rows between the tool bar and the bottom panel: spectrum and scale.
    QRect DrawingArea() const;
    // The drawing surface of the client area.
    render::TCanvas& Canvas() { return Client->Canvas(); }
    const render::TCanvas& Canvas() const { return Client->Canvas(); }
    // Shows what was drawn into the canvas outside a paint, without drawing it again.
    void PresentCanvas() { Client->Present(); }

    // Event handlers of the window and its controls.
    void FormCreate();
    void FormPaint();
    void FormKeyDown(int key);
    void FormMouseDown(int x, int y);
    void FormMouseUp(int x, int y);
    void FormMouseMove(int x, int y);
    void ShowHint(const QString& hint);
    void BitBtn5Click();
    void BitBtn6Click();
    void RxSwitch1On();
    void RxSwitch1Off();
    void CheckBox1Click();
    void OpcjeClick();
    void HelpAbout();
    void HelpContents();
    void RxSpeedButton5Click();
    void BitBtn1Click();
    void Button1Click();
    void ProSpeedButton1Click();
    void TeczaClick();
    void AnimatedImage1MouseMove();
    void StopAnimation();
    void Edit1Change();
    void ComboBox1Change();
    void ComboBox2Change();
    void ApplyOptions();
    // The axis button's caption for the axis the options set.
    void ShowAxisKind();

    void CreateToolBar();
    void CreateBottomPanel();
    void CreateStageGroup();
    void CreateElementGroup();
    void CreateDescriptionGroup();
    void SetKeyboardOrder();
    bool IsFirstKeyReceiver(const QObject* watched, const QEvent* event);

    // Whether the scale unit option is ångströms.
    bool Angstroms() const;
    render::TAxisView AxisView() const;
    // The view of the visible band in the unit of the scale option.
    void SetVisibleBand();
    // Switches the unit text and converts the view and the full range with it.
    void ConvertUnits(const std::string& unit, double factor, const QString& caption);
    void ShowMonoWarningOnce();
    // What the zoom and scroll steps read of the window.
    view::TNavigatorSettings NavigatorSettings() const;
    // Client row of the scale's axis line, which carries the selection mark.
    int SelectionMarkRow() const;
    // The inspector's description of the column that shows the line at `wavelength` (display
    // unit) in the picture just drawn, put in the description box; nothing changes when the
    // picture is not the element's at the current view or no line is there.
    void DescribeLineAt(double wavelength);
    void SelectElementFromList(int atomicNumber);
    // The picture "Kopiuj obraz widma" copies: the spectrum and scale bands at the canvas's own
    // resolution, with the caption under them.
    QImage SpectrumPictureWithCaption() const;
    // The copy commands for the window menu.
    QList<TMenuCommand> CopyMenuCommands();

    // What the picture on the canvas was drawn from, for the copy commands.
    render::TPictureSettings shownPicture_;
    const QEvent* lastKeyEvent_ = nullptr;
    QPointer<QWidget> lastKeyTarget_;
    bool centred_ = false;
    TOpcjeForm* optionsDialog_ = nullptr;
    TOProgramie* aboutWindow_ = nullptr;
    // The window menu's separator before "Opcje", where AddWindowCommand puts its commands.
    QAction* windowCommandsPlace_ = nullptr;
};

// The single main window, from its creation at start-up to the end of the program.
extern TGlownaForma* GlownaForma;
