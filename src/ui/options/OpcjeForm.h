#pragma once

#include <QColor>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

#include "render/Canvas.h"
#include "state/Options.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

// A framed, captioned set of radio buttons laid out in columns, of which one (or none) is chosen.
class TRadioGroup : public QGroupBox {
    Q_OBJECT

public:
    TRadioGroup(const QString& caption, const QStringList& items, int columns,
                QWidget* parent = nullptr);

    // The chosen item, -1 when none is.
    int ItemIndex() const;
    // Chooses the item; an index out of range leaves none chosen.
    void SetItemIndex(int index);

    int Count() const { return static_cast<int>(buttons_.size()); }
    QRadioButton* Button(int index) const { return buttons_.value(index); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ArrangeButtons();

    QList<QRadioButton*> buttons_;
    int columns_ = 1;
};

// A colour swatch: a panel filled with its colour inside a raised outer and a lowered inner bevel,
// each two pixels wide. A click with the left button emits Clicked.
class TColorPanel : public QFrame {
    Q_OBJECT

public:
    explicit TColorPanel(QWidget* parent = nullptr);

    QColor Color() const { return color_; }
    void SetColor(const QColor& color);

    static constexpr int BevelWidth = 2;

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor color_ = Qt::yellow;
    bool pressed_ = false;
};

// The colour chooser and the colour it keeps between uses.
class TColorDialog : public QObject {
    Q_OBJECT

public:
    // Returns the confirmed colour, or nothing when the person cancels.
    using TChooser = std::function<std::optional<QColor>(QColor initial)>;

    explicit TColorDialog(QWidget* owner);

    QColor Color() const { return color_; }
    void SetColor(const QColor& color) { color_ = color; }

    // Opens the chooser on Color(); a confirmed colour becomes Color() and the result is true.
    bool Execute();

    // Test hook: chooses instead of the system's colour dialog (an empty function restores it).
    static void SetChooserHook(TChooser chooser);

private:
    QWidget* owner_;
    QColor color_ = Qt::yellow;
};

// The options dialog: it edits the program's settings (state::TOptions). Opening it shows the
// settings; OK gives the controls' values back to them; Cancel, or closing the dialog, puts back
// what was there on opening and changes nothing.
class TOpcjeForm : public QDialog {
    Q_OBJECT

public:
    explicit TOpcjeForm(QWidget* parent = nullptr);
    ~TOpcjeForm() override;

    static constexpr int ClientWidth = 313;
    static constexpr int ClientHeight = 169;
    // F1 while the dialog is active opens this help topic.
    static constexpr int HelpContext = 7;

    // The settings the dialog edits: shown now and after every change made elsewhere, taken back
    // on OK. Without them the dialog only keeps its controls (as in its own tests).
    void Attach(state::TOptions& options);

    // The settings, as the controls show them now.
    bool DarkerEdges() const;
    bool AutoRepaint() const;
    render::TColor ScaleColor() const;
    QColor ScaleQColor() const;
    // 0 nanometres, 1 angstroms.
    int ScaleUnits() const;
    bool LogAxis() const;
    // 0 decimal, 1 natural.
    int LogBase() const;

    // The settings the main window changes by its own buttons.
    void SetScaleUnits(int units);
    // As a click on the box: the logarithm type group is enabled with it.
    void SetLogAxis(bool on);
    void SetLogBase(int base);
    // Lets the person change DarkerEdges or not; the tick stays as it is.
    void SetDarkerEdgesEnabled(bool enabled);

    // Ends the dialog; with any result but Accepted the settings go back to the saved copies.
    void done(int result) override;
    void setVisible(bool visible) override;

    // The controls, by the names the tests find them by, and what each sets.
    QTabWidget* const PageControl1;  // the three pages
    QWidget* const Rysowanie;        // page "Rysowanie" (drawing)
    QCheckBox* const CheckBox1;  // "Ciemniejsze kolory na granicach widzialności" → DarkerEdges
    QCheckBox* const CheckBox3;  // "Automatyczne odmalowywanie…" → AutoRepaint
    QWidget* const Podzialka;    // page "Podziałka" (the scale)
    QLabel* const Label1;        // "Kolor podziałki:"
    TColorPanel* const Panel1;   // the scale colour's swatch; a click → Panel1Click (chooser)
    TRadioGroup* const RadioGroup3;  // "Jednostki podziałki": nanometry | angstremy → Angstroms
    QWidget* const Skala;            // page "Skala" (the axis)
    QCheckBox* const CheckBox2;      // "Skala logarytmiczna" → LogAxis; enables RadioGroup1
    TRadioGroup* const RadioGroup1;  // "Typ": dziesiętna | naturalna → NaturalLog
    QPushButton* const BitBtn1;      // "OK": the settings take the controls' values
    QPushButton* const BitBtn2;      // "Anuluj": the controls go back, nothing changes
    TColorDialog* const ColorDialog1;  // the colour chooser, keeping its colour

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormActivate();
    void FormClose(int result);
    void Panel1Click();
    void CheckBox2Click();
    void CenterOnScreen();
    // The dialog's face: pages in the button colour, the classic tick marks, the first page.
    void TakeClassicLook();
    // The controls from values, and values from the controls.
    void Show(const state::TOptionValues& values);
    state::TOptionValues Shown() const;
    // Makes the dialog modal to the window that opens it (the active window).
    void StandOverOpener();

    state::TOptions* options_ = nullptr;
    // Copies taken on opening, put back by Cancel.
    bool SavedDarkerEdges = true;
    bool SavedAutoRepaint = true;
    QColor SavedScaleColor = Qt::yellow;
    bool SavedScaleUnits = false;
    bool SavedLogAxis = false;
    int SavedLogBase = 0;
};

extern TOpcjeForm* OpcjeForm;
