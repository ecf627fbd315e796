/*
 * Implements the options dialog and three widgets it is built from. TRadioGroup lays its radio
 * buttons out by hand in equal columns; TColorPanel is a bevelled colour swatch that signals a
 * left click; TColorDialog is a colour chooser that a static hook can replace. TOpcjeForm places
 * every control at fixed coordinates, fills them from a state::TOptions through Attach and Show,
 * and saves a copy of the shown values each time the program shows it (FormActivate). On closing,
 * done calls FormClose: acceptance writes Shown() back into the options, and any other result
 * restores the saved copy.
 */
#include "ui/options/OpcjeForm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTabWidget>
#include <QWindow>

#include "platform/Application.h"
#include "ui/Help.h"

// The program-wide pointer to the dialog; the destructor resets it when the dialog it points to is
// destroyed.
TOpcjeForm* OpcjeForm = nullptr;

namespace {

// Names and places a widget and returns the same pointer, so it can be used inside member
// initialisers.
template <class Widget>
Widget* Placed(Widget* widget, const char* name, const QRect& geometry) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

// The page is created without a parent; addTab hands it to the tab widget.
QWidget* AddPage(QTabWidget* pages, const char* name, const QString& caption) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    pages->addTab(page, caption);
    return page;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QRect& geometry,
                        const QString& caption, bool checked) {
    // Placed returns the pointer it was given, so the check box is set up and returned in one go.
    auto* box = Placed(new QCheckBox(caption, parent), name, geometry);
    box->setChecked(checked);
    return box;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QRect& geometry,
                        const QString& caption) {
    auto* button = Placed(new QPushButton(caption, parent), name, geometry);
    // Neither button is the dialog's default: Enter presses only the button that has the focus.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// Check boxes and radio buttons with the classic 13-pixel mark and a 3-pixel gap before the text,
// so the dialog's long captions fit the boxes they were laid out for.
class TClassicMarkStyle : public QProxyStyle {
public:
    // The base is a fresh instance of the application's current style, found by name, so only the
    // metrics below differ. QProxyStyle owns that base; the proxy itself is a child of `owner`.
    explicit TClassicMarkStyle(QObject* owner)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {
        setParent(owner);
    }

    // Indicator sizes of both kinds give 13, label gaps give 3, and every other metric comes from
    // the base style.
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override {
        switch (metric) {
            case PM_IndicatorWidth:
            case PM_IndicatorHeight:
            case PM_ExclusiveIndicatorWidth:
            case PM_ExclusiveIndicatorHeight:
                return 13;
            case PM_CheckBoxLabelSpacing:
            case PM_RadioButtonLabelSpacing:
                return 3;
            default:
                return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

// A function-local static, created on first use. While it is empty, Execute falls back to
// QColorDialog.
TColorDialog::TChooser& ChooserHook() {
    static TColorDialog::TChooser hook;
    return hook;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TRadioGroup

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, int columns,
                         QWidget* parent)
    : QGroupBox(caption, parent), columns_(std::max(columns, 1)) {
    // Each button's id is its index in buttons_. columns_ is clamped to at least 1, so
    // ArrangeButtons never divides by zero.
    auto* group = new QButtonGroup(this);
    for (const QString& item : items) {
        auto* button = new QRadioButton(item, this);
        group->addButton(button, static_cast<int>(buttons_.size()));
        buttons_.append(button);
    }
    ArrangeButtons();
}

// Returns the first checked button's index, or -1 when none is checked.
int TRadioGroup::ItemIndex() const {
    for (int i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked()) return i;
    return -1;
}

// An index outside 0..size-1, -1 included, clears every button instead of choosing one.
void TRadioGroup::SetItemIndex(int index) {
    if (index >= 0 && index < buttons_.size()) {
        buttons_[index]->setChecked(true);
        return;
    }
    // An exclusive group never unchecks its last button by itself.
    QButtonGroup* group = buttons_.isEmpty() ? nullptr : buttons_.front()->group();
    // Exclusivity is lifted only while the buttons are unchecked, then restored.
    if (group) group->setExclusive(false);
    for (QRadioButton* button : buttons_) button->setChecked(false);
    if (group) group->setExclusive(true);
}

// The buttons' geometry depends on the box's size, so it is recomputed after every resize.
void TRadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    ArrangeButtons();
}

void TRadioGroup::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    // The caption's height moves the rows, so a font change rearranges the buttons too.
    if (event->type() == QEvent::FontChange) ArrangeButtons();
}

void TRadioGroup::ArrangeButtons() {
    if (buttons_.isEmpty()) return;
    // The classic radio group's arrangement: equal columns across the box less a 5-pixel margin
    // each side, and equal rows in the height left under the caption.
    const int count = static_cast<int>(buttons_.size());
    // Rounds up: 5 items in 2 columns give 3 per column.
    const int perColumn = (count + columns_ - 1) / columns_;
    const int textHeight = QFontMetrics(font()).height();
    // For example, 2 items in 2 columns in a 233×49 box with a 13-pixel font: perColumn 1,
    // buttonWidth (233−10)/2 = 111, rowsSpace 49−13−5 = 31, buttonHeight 31, topMargin 14. The
    // buttons go to x 8 and 119, both at y 14.
    const int buttonWidth = (width() - 10) / columns_;
    const int rowsSpace = height() - textHeight - 5;
    // A box too short for its caption would give a negative rowsSpace; heights are clamped at 0.
    const int buttonHeight = std::max(rowsSpace / perColumn, 0);
    // Half of the height left over by the integer division is added above the first row, which
    // centres the rows.
    const int topMargin = textHeight + 1 + (rowsSpace % perColumn) / 2;
    for (int i = 0; i < count; ++i) {
        buttons_[i]->setGeometry((i / perColumn) * buttonWidth + 8,
                                 (i % perColumn) * buttonHeight + topMargin, buttonWidth,
                                 buttonHeight);
    }
}

// ---------------------------------------------------------------------------------------------
// TColorPanel

TColorPanel::TColorPanel(QWidget* parent) : QFrame(parent) {
    // The frame is off, because paintEvent draws its own double bevel.
    setCursor(Qt::PointingHandCursor);
    setFrameShape(QFrame::NoFrame);
}

// An unchanged colour causes no repaint.
void TColorPanel::SetColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    update();
}

void TColorPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor light = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    // A bevel ring: top and left in one colour, right and bottom (with both far corners) in the
    // other, BevelWidth rings deep.
    QRect area = rect();
    const auto bevel = [&](const QColor& topLeft, const QColor& bottomRight) {
        // Each ring shrinks `area` by one pixel on every side, so the two bevels leave the colour
        // 4 × BevelWidth pixels smaller in each dimension. A ring stops early when the area is
        // down to one pixel.
        for (int ring = 0; ring < BevelWidth && area.width() > 1 && area.height() > 1; ++ring) {
            painter.fillRect(QRect(area.left(), area.top(), area.width() - 1, 1), topLeft);
            painter.fillRect(QRect(area.left(), area.top(), 1, area.height() - 1), topLeft);
            painter.fillRect(QRect(area.right(), area.top(), 1, area.height()), bottomRight);
            painter.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), bottomRight);
            area.adjust(1, 1, -1, -1);
        }
    };
    bevel(light, shadow);  // raised outer
    bevel(shadow, light);  // lowered inner
    painter.fillRect(area, color_);
}

void TColorPanel::mousePressEvent(QMouseEvent* event) {
    // Only a left press arms the click.
    if (event->button() == Qt::LeftButton) pressed_ = true;
    QFrame::mousePressEvent(event);
}

void TColorPanel::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs a left press and a left release inside the panel. Dragging out and releasing
    // there gives no Clicked.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    // The flag is cleared on every left release, click or not, so a later release without a press
    // does not count.
    if (event->button() == Qt::LeftButton) pressed_ = false;
    QFrame::mouseReleaseEvent(event);
    // Clicked is emitted after the base class has handled the release.
    if (click) emit Clicked();
}

// ---------------------------------------------------------------------------------------------
// TColorDialog

TColorDialog::TColorDialog(QWidget* owner) : QObject(owner), owner_(owner) {}

bool TColorDialog::Execute() {
    std::optional<QColor> chosen;
    if (ChooserHook()) {
        // A hook's empty result or invalid colour counts as a cancel, the same as QColorDialog's
        // invalid colour. In either case color_ stays as it was.
        chosen = ChooserHook()(color_);
    } else {
        const QColor picked = QColorDialog::getColor(color_, owner_);
        if (picked.isValid()) chosen = picked;
    }
    if (!chosen || !chosen->isValid()) return false;
    color_ = *chosen;
    return true;
}

// Setting an empty chooser brings QColorDialog back.
void TColorDialog::SetChooserHook(TChooser chooser) { ChooserHook() = std::move(chooser); }

// ---------------------------------------------------------------------------------------------
// TOpcjeForm

TOpcjeForm::TOpcjeForm(QWidget* parent)
    : QDialog(parent,
              Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      PageControl1(
          Placed(new QTabWidget(this), "PageControl1", QRect(0, 0, ClientWidth, ClientHeight))),
      Rysowanie(AddPage(PageControl1, "Rysowanie", QStringLiteral("Rysowanie"))),
      CheckBox1(MakeCheckBox(Rysowanie, "CheckBox1", QRect(16, 16, 241, 25),
                             QString::fromUtf8("Ciemniejsze kolory na granicach widzialności"),
                             true)),
      CheckBox3(MakeCheckBox(Rysowanie, "CheckBox3", QRect(16, 52, 281, 17),
                             QString::fromUtf8("Automatyczne odmalowywanie po zmianie pierwiastka"),
                             true)),
      Podzialka(AddPage(PageControl1, "Podzialka", QString::fromUtf8("Podziałka"))),
      Label1(Placed(new QLabel(QString::fromUtf8("Kolor podziałki:"), Podzialka), "Label1",
                    QRect(56, 12, 73, 13))),
      Panel1(Placed(new TColorPanel(Podzialka), "Panel1", QRect(144, 8, 73, 21))),
      RadioGroup3(Placed(
          new TRadioGroup(QString::fromUtf8("Jednostki podziałki"),
                          {QStringLiteral("nanometry"), QStringLiteral("angstremy")}, 2, Podzialka),
          "RadioGroup3", QRect(32, 40, 233, 49))),
      Skala(AddPage(PageControl1, "Skala", QStringLiteral("Skala"))),
      CheckBox2(MakeCheckBox(Skala, "CheckBox2", QRect(32, 16, 145, 17),
                             QStringLiteral("Skala logarytmiczna"), false)),
      RadioGroup1(Placed(
          new TRadioGroup(QStringLiteral("Typ"),
                          {QString::fromUtf8("dziesiętna"), QStringLiteral("naturalna")}, 2, Skala),
          "RadioGroup1", QRect(32, 40, 233, 49))),
      BitBtn1(MakeButton(this, "BitBtn1", QRect(72, 120, 65, 33), QStringLiteral("OK"))),
      BitBtn2(MakeButton(this, "BitBtn2", QRect(144, 120, 65, 33), QStringLiteral("Anuluj"))),
      ColorDialog1(new TColorDialog(this)) {
    // The members above are built in the initialiser list, each page after PageControl1 and each
    // control after its page. C++ initialises members in declaration order, so this only holds
    // while the class declares them in that order.
    setObjectName(QStringLiteral("OpcjeForm"));
    setWindowTitle(QStringLiteral("Opcje"));
    setFont(platform::ProgramFont());
    // The size is fixed to the client size that PageControl1 was placed with, and the controls
    // keep their absolute positions.
    setFixedSize(ClientWidth, ClientHeight);
    setSizeGripEnabled(false);

    // Runs after every child exists, because it styles the buttons it finds among the dialog's
    // children.
    TakeClassicLook();
    ColorDialog1->setObjectName(QStringLiteral("ColorDialog1"));
    RadioGroup3->SetItemIndex(0);
    RadioGroup1->SetItemIndex(0);
    // The log base stays disabled until the logarithmic scale is checked; CheckBox2Click keeps the
    // two in step.
    RadioGroup1->setEnabled(false);

    connect(Panel1, &TColorPanel::Clicked, this, &TOpcjeForm::Panel1Click);
    connect(CheckBox2, &QCheckBox::toggled, this, &TOpcjeForm::CheckBox2Click);
    // The buttons are connected to accept and reject, which reach FormClose through done.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    // The buttons float over the lower part of every page; keyboard order: pages, OK, Anuluj.
    BitBtn1->raise();
    BitBtn2->raise();
    // OK comes before Anuluj in the tab order.
    setTabOrder(BitBtn1, BitBtn2);
}

void TOpcjeForm::TakeClassicLook() {
    // The dialog and its pages take the button-face colour.
    QPalette colors = palette();
    // Every colour group's window colour becomes its button colour, so the dialog and its pages
    // are painted in the button-face colour.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colors.setColor(group, QPalette::Window, colors.color(group, QPalette::Button));
    setPalette(colors);

    auto* markStyle = new TClassicMarkStyle(this);
    // One shared style for all check boxes and radio buttons, owned by the dialog; push buttons
    // keep the application's style.
    for (QAbstractButton* box : findChildren<QAbstractButton*>())
        if (!qobject_cast<QPushButton*>(box)) box->setStyle(markStyle);

    PageControl1->setCurrentIndex(0);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label sizes itself to its text, as labels of the classic layout did; with our font the
    // caption is a pixel wider than the box it was laid out in.
    Label1->resize(Label1->size().expandedTo(Label1->sizeHint()));
}

TOpcjeForm::~TOpcjeForm() {
    if (OpcjeForm == this) OpcjeForm = nullptr;
}

// The getters read the controls as shown, whether or not they have been accepted yet.
bool TOpcjeForm::DarkerEdges() const { return CheckBox1->isChecked(); }

bool TOpcjeForm::AutoRepaint() const { return CheckBox3->isChecked(); }

render::TColor TOpcjeForm::ScaleColor() const { return render::FromQColor(Panel1->Color()); }

QColor TOpcjeForm::ScaleQColor() const { return Panel1->Color(); }

// 0 means nanometres and 1 means ångströms, as Show and Shown map them; -1 when neither is
// checked.
int TOpcjeForm::ScaleUnits() const { return RadioGroup3->ItemIndex(); }

bool TOpcjeForm::LogAxis() const { return CheckBox2->isChecked(); }

// 0 means decimal and 1 means natural, the order of RadioGroup1's items.
int TOpcjeForm::LogBase() const { return RadioGroup1->ItemIndex(); }

void TOpcjeForm::SetScaleUnits(int units) { RadioGroup3->SetItemIndex(units); }

void TOpcjeForm::SetLogAxis(bool on) {
    CheckBox2->setChecked(on);
    // Setting the box to the state it already has sends no signal; the group follows anyway.
    CheckBox2Click();
}

void TOpcjeForm::SetLogBase(int base) { RadioGroup1->SetItemIndex(base); }

void TOpcjeForm::SetDarkerEdgesEnabled(bool enabled) { CheckBox1->setEnabled(enabled); }

void TOpcjeForm::Attach(state::TOptions& options) {
    // The options are held by address and must stay alive while the dialog is attached. Changes
    // made elsewhere refresh the controls only while the dialog is hidden, so an open dialog keeps
    // the user's unconfirmed edits.
    options_ = &options;
    Show(options.Values());
    connect(&options, &state::TOptions::changed, this, [this](const state::TOptionValues& now) {
        if (!isVisible()) Show(now);
    });
}

void TOpcjeForm::Show(const state::TOptionValues& values) {
    CheckBox1->setChecked(values.DarkerEdges);
    // The darker-edges box is usable only when the options say the picture is in colour.
    CheckBox1->setEnabled(values.ColourPicture);
    CheckBox3->setChecked(values.AutoRepaint);
    // The chooser and the panel get the same colour, so Execute starts from the colour the panel
    // shows.
    ColorDialog1->SetColor(values.ScaleColor);
    Panel1->SetColor(values.ScaleColor);
    RadioGroup3->SetItemIndex(values.Angstroms ? 1 : 0);
    // SetLogAxis rather than CheckBox2 directly, so RadioGroup1's enabled state follows even when
    // the box's state does not change.
    SetLogAxis(values.LogAxis);
    RadioGroup1->SetItemIndex(values.NaturalLog ? 1 : 0);
}

state::TOptionValues TOpcjeForm::Shown() const {
    state::TOptionValues values;
    values.DarkerEdges = DarkerEdges();
    values.AutoRepaint = AutoRepaint();
    values.ScaleColor = ScaleQColor();
    values.Angstroms = ScaleUnits() == 1;
    values.LogAxis = LogAxis();
    values.NaturalLog = LogBase() == 1;
    // Not the dialog's to choose: the main window's colour switch sets it.
    if (options_) values.ColourPicture = options_->Values().ColourPicture;
    return values;
}

void TOpcjeForm::setVisible(bool visible) {
    // Centring and modality are set only on a change from hidden to shown, before the base class
    // shows the window.
    if (visible && !isVisible()) {
        CenterOnScreen();
        StandOverOpener();
    }
    QDialog::setVisible(visible);
}

void TOpcjeForm::StandOverOpener() {
    // Modal to the window that opens it, not to the whole program: the help the dialog opens with
    // F1 is a window of its own and stays usable beside it.
    QWidget* opener = QApplication::activeWindow();
    if (!opener || opener == this) {
        // With no other active window, the dialog blocks the whole program.
        setWindowModality(Qt::ApplicationModal);
        return;
    }
    setWindowModality(Qt::WindowModal);
    // create() makes the native window, so windowHandle() exists and can take a transient parent
    // before the dialog is shown.
    create();
    if (QWindow* handle = windowHandle()) handle->setTransientParent(opener->windowHandle());
}

void TOpcjeForm::CenterOnScreen() {
    QScreen* screen = this->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    // Before the first showing the frame is not known yet and the client size stands in for it.
    const QSize outer = frameGeometry().size();
    // Centres the frame on the screen, for example a 300×200 frame on a 1920×1080 screen at the
    // origin goes to (810, 440).
    move(area.x() + (area.width() - outer.width()) / 2,
         area.y() + (area.height() - outer.height()) / 2);
}

void TOpcjeForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a showing by the program opens the dialog; the window system's re-showing (after a
    // minimised desktop, say) must not retake the copies.
    if (!event->spontaneous()) FormActivate();
}

void TOpcjeForm::done(int result) {
    // FormClose runs only while the dialog is still visible, before the base class hides it, so a
    // second done on a hidden dialog applies or restores nothing.
    if (isVisible()) FormClose(result);
    QDialog::done(result);
}

void TOpcjeForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_F1:
            // F1 opens the dialog's help topic and the key goes no further.
            ShowHelpTopic(HelpContext);
            event->accept();
            return;
        case Qt::Key_Escape:
            // No cancel button: Esc does not end the dialog.
            event->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // No default button: Enter presses only the focused button.
            if (auto* button = qobject_cast<QPushButton*>(focusWidget());
                button && button->isEnabled() && (button == BitBtn1 || button == BitBtn2)) {
                // Enter clicks only OK or Anuluj, and only when one of them has the focus and is
                // enabled; on any other widget Enter does nothing.
                button->click();
            }
            event->accept();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

void TOpcjeForm::FormActivate() {
    // The controls are refreshed from the options first, so the saved copy matches what the
    // options hold at opening.
    if (options_) Show(options_->Values());
    SavedDarkerEdges = DarkerEdges();
    SavedLogAxis = LogAxis();
    // The log base's enabled state is re-derived from the log axis box as the dialog opens.
    RadioGroup1->setEnabled(LogAxis());
    SavedLogBase = LogBase();
    // The unit is saved as a flag, true for any non-zero index, and FormClose maps it back to 0 or
    // 1.
    SavedScaleUnits = ScaleUnits() != 0;
    SavedAutoRepaint = AutoRepaint();
    // The colour is read from the chooser, which Show set to the same colour as the panel.
    SavedScaleColor = ColorDialog1->Color();
}

void TOpcjeForm::FormClose(int result) {
    if (result == QDialog::Accepted) {
        // Acceptance writes all the shown values back into the options and leaves the saved copy
        // unused.
        if (options_) options_->Set(Shown());
        return;
    }
    // Any other result puts every control back to the copy saved at opening, the colour in both
    // the chooser and the panel.
    CheckBox1->setChecked(SavedDarkerEdges);
    RadioGroup3->SetItemIndex(SavedScaleUnits ? 1 : 0);
    CheckBox3->setChecked(SavedAutoRepaint);
    ColorDialog1->SetColor(SavedScaleColor);
    Panel1->SetColor(SavedScaleColor);
    // The log axis is restored before the log base, so SetLogAxis re-enables or disables the group
    // before its index is set.
    SetLogAxis(SavedLogAxis);
    RadioGroup1->SetItemIndex(SavedLogBase);
}

void TOpcjeForm::Panel1Click() {
    // The chooser starts from its own current colour; on a cancel the panel keeps the colour it
    // has.
    if (ColorDialog1->Execute()) Panel1->SetColor(ColorDialog1->Color());
}

// The log base can be chosen only while the logarithmic scale is checked.
void TOpcjeForm::CheckBox2Click() { RadioGroup1->setEnabled(CheckBox2->isChecked()); }
