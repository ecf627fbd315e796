#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "catalog/ElementRecords.h"
#include "catalog/Reader.h"
#include "platform/Dialogs.h"
#include "render/Canvas.h"
#include "render/Mapping.h"
#include "render/Picture.h"
#include "state/SpectrumState.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;

namespace platform {
class AnimatedImage;
class DescriptionLabel;
class FlatButton;
class GradientCaption;
class LeverSwitch;
class RepeatButton;
class UpDown;
}  // namespace platform

class TClientArea;
class TSystemMenu;
struct ProgramBench;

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
// to read, and showing a line. Its controls and handlers are its own.
class TGlownaForma : public QWidget {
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
    const state::TSpectrumState& SpectrumState() const { return State; }
    const render::TCanvas& PictureCanvas() const { return Canvas; }

    // Builds ElementIndex from catalog.dat, stepping the progress once per twentieth of the file.
    // Returns false when a system error ended the program.
    bool ScanCatalogue(const std::function<void()>& stepProgress);

    // Shows the system's text for the last error in a "GetLastError" box and in the status line.
    void ReportFileError();

    // Before an element is read: when catalog.dat is no longer the file the index was built from,
    // scans it again as at start-up (same boxes, same ends) and says so in the status line.
    // Returns false when the scan ended the program.
    bool ReloadCatalogueIfChanged();
    // After an element picture: when it is the first from a catalogue scanned again, the status
    // line says so instead of "OK.".
    void NoteCatalogueReload();
    // A reading that did not finish: after the system's error its text, in a "GetLastError"
    // box, and the end of the program; after any other failure a "File Error" box.
    void ReportReadFailure(catalog::ReadOutcome outcome, const char* failureText,
                           platform::Buttons buttons, platform::Icon icon);

    QString StatusText() const;
    void SetStatusText(const QString& text);

    // What a picture reads of the window, its controls and its options, at this moment.
    render::TPictureSettings PictureSettings() const;
    // The rows of the column strokes, from the tool bar down to the scale band.
    render::TBand SpectrumBand() const;
    // The scale band: ScaleBandHeight rows above the bottom panel.
    render::TBand ScaleBand() const;

    // The reading behind an element picture, for this window and for any other that shows one:
    // after making sure the index belongs to the catalogue on disk, computes `settings`' element
    // into `columns` (render::ComputeElementPicture). A reading that did not finish is reported
    // as the element picture reports it, which ends the program; false then, and when a changed
    // catalogue could not be scanned again.
    bool ReadElementPicture(const render::TPictureSettings& settings, render::ColumnTable& columns,
                            render::TElementPass& pass);
    // The full range of element `elementNo` in the unit of the scale option, as LoadElementExtent
    // takes it, with the extent's boxes; nothing when a system error ended the program or a
    // changed catalogue could not be scanned again.
    std::optional<render::TExtent> ReadElementExtent(int elementNo);

    // Whether the full-range button is down rather than the visible-band one.
    bool ShowsFullRange() const;

    // Shows a line as a person would: picks the element (1..99) in the name list, ticks the box
    // of the stage (1..5; any other leaves the boxes), presses Start, and when the element is
    // shown puts the view on centre ± halfWidth in the display unit, held to the element's range
    // as a zoom to a selection is, and repaints.
    void ShowLine(int element, int stage, double centre, double halfWidth);

    // The copy commands, for the caption's system menu. "Kopiuj obraz widma" (Ctrl+Shift+C) puts
    // on the clipboard the spectrum and its scale as shown, with a caption naming what they
    // show; "Kopiuj listę linii" (Ctrl+Shift+L) puts there the lines the picture shows, as a
    // table. Both describe the element picture last drawn, so both are greyed in rainbow mode.
    bool CopyCommandsEnabled() const;
    void CopySpectrumPicture();
    void CopyLineList();
    // The caption the picture command writes under the bands, for the picture on the canvas.
    QString SpectrumCaption() const;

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
    friend class TClientArea;
    friend void AddMainWindowCommands(TSystemMenu& menu, TGlownaForma& form);
    friend void NameMainWindowControls(TGlownaForma& form);

    // The window's own fields.
    state::TSpectrumState State;
    // The drawing surface of the client area.
    render::TCanvas Canvas;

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
    // Shows what was drawn into the canvas outside a paint, without drawing it again.
    void PresentCanvas();

    // Frame
    platform::GradientCaption* RxGradientCaption1 = nullptr;
    // The caption's window menu, with the window's keyboard commands.
    TSystemMenu* SystemMenu = nullptr;
    TClientArea* Client = nullptr;

    // Tool bar
    QFrame* SpeedBar = nullptr;
    platform::FlatButton* RxSpeedButton1 = nullptr;
    platform::FlatButton* RxSpeedButton2 = nullptr;
    platform::LeverSwitch* RxSwitch1 = nullptr;
    platform::FlatButton* RxSpeedButton3 = nullptr;
    platform::FlatButton* RxSpeedButton4 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label4 = nullptr;
    QSlider* TrackBar2 = nullptr;
    platform::FlatButton* SpeedButton3 = nullptr;
    platform::FlatButton* SpeedButton2 = nullptr;
    platform::FlatButton* SpeedButton1 = nullptr;
    platform::FlatButton* RxSpeedButton5 = nullptr;

    // Bottom panel
    QFrame* Panel1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    platform::RepeatButton* ScLeftButton = nullptr;
    platform::RepeatButton* ProSpeedButton1 = nullptr;
    platform::RepeatButton* Button1 = nullptr;
    platform::RepeatButton* BitBtn1 = nullptr;
    platform::RepeatButton* ScRightButton = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    platform::UpDown* UpDown1 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    platform::DescriptionLabel* RxLabel1 = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* Image2 = nullptr;
    platform::AnimatedImage* AnimatedImage1 = nullptr;

    // Status line
    QLabel* StatusLine = nullptr;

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
    void PowiekszClick();
    void ZmniejszClick();
    void ScLeftButtonClick();
    void ScRightButtonClick();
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
    // The range fields as the zoom and scroll arithmetic reads them, and the view it gives back.
    view::TNavigationView NavigationView() const;
    void SetView(const view::TRange& range);
    // Client row of the scale's axis line, which carries the selection mark.
    int SelectionMarkRow() const;
    // The rubber-band step of a selection drag: extends the mark to column x, inside the window.
    void ExtendSelectionMark(int x);
    void SelectElementFromList(int atomicNumber);
    // The picture "Kopiuj obraz widma" copies: the spectrum and scale bands at the canvas's own
    // resolution, with the caption under them.
    QImage SpectrumPictureWithCaption() const;

    // What the picture on the canvas was drawn from, for the copy commands.
    render::TPictureSettings shownPicture_;
    catalog::FileStamp scannedStamp_;
    bool catalogueReloaded_ = false;
    bool presentOnly_ = false;
    const QEvent* lastKeyEvent_ = nullptr;
    QPointer<QWidget> lastKeyTarget_;
    bool centred_ = false;
};

// The single main window, from its creation at start-up to the end of the program.
extern TGlownaForma* GlownaForma;
