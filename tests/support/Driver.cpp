/*
 * Drives the program's windows as a person would, by finding controls under their object names and
 * sending them mouse and key events through QtTest, and also reads and writes the main window's
 * state directly where no control shows it. A name that matches no control ends the test program
 * through Missing, so callers need no null checks. The finder and comparison drivers work on the
 * global forms those windows leave, which must be open first.
 */
#include "support/Driver.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <cstdlib>

#include "platform/widgets/AnimatedImage.h"
#include "platform/widgets/DescriptionLabel.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/GradientCaption.h"
#include "platform/widgets/LeverSwitch.h"
#include "platform/widgets/RepeatButton.h"
#include "ui/compare/PorownanieForm.h"
#include "ui/find/ZnajdzLinieForm.h"
#include "ui/main/GlownaForma.h"
#include "ui/main/SystemMenu.h"
#include "ui/options/OpcjeForm.h"

namespace testing_support {

MainWindowDriver::MainWindowDriver(TGlownaForma& window) : window_(window) {}

QWidget& MainWindowDriver::Window() const { return window_; }

bool MainWindowDriver::Show() {
    window_.show();
    // Returns false when the window is not exposed before the wait runs out; ShowActive waits
    // instead for it to become the active window.
    return QTest::qWaitForWindowExposed(&window_);
}

bool MainWindowDriver::ShowActive() {
    window_.show();
    return QTest::qWaitForWindowActive(&window_);
}

void MainWindowDriver::Missing(const QString& name) {
    // std::abort makes sure this never returns, which callers rely on when they dereference a
    // control without a check.
    qFatal("the main window has no control %s of the kind asked for", qPrintable(name));
    std::abort();
}

QWidget* MainWindowDriver::Control(const QString& name) const {
    auto* control = window_.findChild<QWidget*>(name);
    if (!control) Missing(name);
    return control;
}

QWidget* MainWindowDriver::DrawingArea() const { return Control(QStringLiteral("ClientArea")); }

QString MainWindowDriver::ControlAt(const QString& panel, QPoint point) const {
    // childAt takes a point in the panel's own coordinates and returns the deepest child there; an
    // empty string means no child under the point, or one without a name.
    QWidget* top = Control(panel)->childAt(point);
    return top ? top->objectName() : QString();
}

void MainWindowDriver::Click(const QString& name) {
    QTest::mouseClick(Control(name), Qt::LeftButton);
}

void MainWindowDriver::Hold(const QString& name, std::optional<QPoint> at) {
    QWidget* control = Control(name);
    // Without a point the press lands in the control's centre; LetGo and PointAt use the same
    // default, so a Hold and LetGo with no point pair up.
    QTest::mousePress(control, Qt::LeftButton, {}, at.value_or(control->rect().center()));
}

void MainWindowDriver::LetGo(const QString& name, std::optional<QPoint> at) {
    QWidget* control = Control(name);
    QTest::mouseRelease(control, Qt::LeftButton, {}, at.value_or(control->rect().center()));
}

void MainWindowDriver::PointAt(const QString& name, std::optional<QPoint> at) {
    QWidget* control = Control(name);
    QTest::mouseMove(control, at.value_or(control->rect().center()));
}

void MainWindowDriver::PressKey(const QString& name, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* control = Control(name);
    // Focus first, so the key reaches this control rather than whichever widget held focus.
    control->setFocus();
    QTest::keyClick(control, key, modifiers);
}

void MainWindowDriver::PressShortcut(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // Sent to the window itself rather than a control, so it goes through the window's own key
    // handling.
    QTest::keyClick(&window_, key, modifiers);
}

void MainWindowDriver::TypeKeys(const QString& name, const QString& text) {
    QWidget* control = Control(name);
    control->setFocus();
    QTest::keyClicks(control, text);
}

void MainWindowDriver::TypeNumber(const QString& text) {
    // setText changes the field without key events, so only handlers on the text change run.
    Control<QLineEdit>(QStringLiteral("Edit1"))->setText(text);
}

namespace {

void Pick(QComboBox* list, const QString& entry) {
    // findText matches the whole entry, case-sensitively; an entry not in the list ends the
    // program.
    const int index = list->findText(entry);
    if (index < 0)
        qFatal("the list %s has no entry %s", qPrintable(list->objectName()), qPrintable(entry));
    // What the list does when an entry of its pop-up is chosen.
    list->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, so the signal a pop-up choice gives is
    // emitted by hand after the index is set.
    emit list->activated(index);
}

}  // namespace

void MainWindowDriver::PickName(const QString& name) {
    Pick(Control<QComboBox>(QStringLiteral("ComboBox1")), name);
}

void MainWindowDriver::PickSymbol(const QString& symbol) {
    Pick(Control<QComboBox>(QStringLiteral("ComboBox2")), symbol);
}

void MainWindowDriver::SetStage(int stage, bool ticked) {
    auto* box = Control<QCheckBox>(QStringLiteral("CheckBox%1").arg(stage));
    // Clicking only when the state differs makes repeated calls harmless: SetStage(2, true) on a
    // ticked CheckBox2 does nothing.
    if (box->isChecked() != ticked) QTest::mouseClick(box, Qt::LeftButton);
}

void MainWindowDriver::SetExposure(int value) {
    // Moves the slider without mouse events; valueChanged fires only if the value differs.
    Control<QSlider>(QStringLiteral("TrackBar2"))->setValue(value);
}

void MainWindowDriver::PressAt(int x, int y) {
    QTest::mousePress(DrawingArea(), Qt::LeftButton, {}, QPoint(x, y));
}

void MainWindowDriver::MoveTo(int x, int y) { QTest::mouseMove(DrawingArea(), QPoint(x, y)); }

void MainWindowDriver::ReleaseAt(int x, int y) {
    QTest::mouseRelease(DrawingArea(), Qt::LeftButton, {}, QPoint(x, y));
}

void MainWindowDriver::ClickAt(int x, int y) {
    QTest::mouseClick(DrawingArea(), Qt::LeftButton, {}, QPoint(x, y));
}

// All on row y: Drag(10, {20, 30}, 40, 5) presses at (10,5), moves to (20,5) and (30,5), and
// releases at (40,5).
void MainWindowDriver::Drag(int from, const QList<int>& moves, int to, int y) {
    PressAt(from, y);
    for (int x : moves) MoveTo(x, y);
    ReleaseAt(to, y);
}

// repaint paints at once rather than queueing an update, so the picture is current when this
// returns.
void MainWindowDriver::Expose() { DrawingArea()->repaint(); }

namespace {

platform::GradientCaption* Caption(const MainWindowDriver& driver) {
    return driver.Control<platform::GradientCaption>(QStringLiteral("RxGradientCaption1"));
}

}  // namespace

void MainWindowDriver::ClickCaptionIcon() {
    platform::GradientCaption* caption = Caption(*this);
    QTest::mouseClick(caption, Qt::LeftButton, {}, caption->iconRect().center());
}

void MainWindowDriver::RightClickCaption(int x) {
    platform::GradientCaption* caption = Caption(*this);
    // Column x at mid-height, in the caption's own coordinates.
    QTest::mouseClick(caption, Qt::RightButton, {}, QPoint(x, caption->height() / 2));
}

void MainWindowDriver::ClickCloseButton() {
    QTest::mouseClick(Caption(*this)->closeButton(), Qt::LeftButton);
}

int MainWindowDriver::CaptionLeft() const { return Caption(*this)->mapToGlobal(QPoint(0, 0)).x(); }

void MainWindowDriver::OpenSystemMenu() {
    QWidget* focus = window_.focusWidget();
    // Alt+Space goes to the widget with focus, or to the window when none has it.
    QTest::keyClick(focus ? focus : &window_, Qt::Key_Space, Qt::AltModifier);
}

QMenu* MainWindowDriver::SystemMenu() const {
    auto* menu = window_.findChild<QMenu*>(QStringLiteral("SystemMenuPopup"));
    if (!menu) Missing(QStringLiteral("SystemMenuPopup"));
    return menu;
}

QAction* MainWindowDriver::MenuItem(const QString& name) const {
    // May be null: unlike the other lookups, a missing item is returned for the caller to check,
    // as OpenFindLine and OpenComparison do.
    return SystemMenu()->findChild<QAction*>(name);
}

bool MainWindowDriver::MovingWithKeys() const {
    auto* menu = window_.findChild<TSystemMenu*>(QStringLiteral("SystemMenu"));
    if (!menu) Missing(QStringLiteral("SystemMenu"));
    return menu->IsMoving();
}

void MainWindowDriver::OpenFindLine() {
    QAction* item = MenuItem(QStringLiteral("FindLineCommand"));
    if (!item) Missing(QStringLiteral("FindLineCommand"));
    item->trigger();
}

void MainWindowDriver::OpenComparison() {
    QAction* item = MenuItem(QStringLiteral("CompareCommand"));
    if (!item) Missing(QStringLiteral("CompareCommand"));
    item->trigger();
}

QAccessibleInterface* MainWindowDriver::Accessible() const {
    // Null when Qt has no accessible interface for the widget.
    return QAccessible::queryAccessibleInterface(&window_);
}

QAccessibleInterface* MainWindowDriver::Accessible(const QString& name) const {
    return QAccessible::queryAccessibleInterface(Control(name));
}

void MainWindowDriver::SetOptions(const OptionsChoice& choice, bool ok) {
    // The dialog runs its own loop: what is done in it is done from that loop.
    QTimer::singleShot(0, &window_, [choice, ok] {
        auto* dialog = qobject_cast<TOpcjeForm*>(QApplication::activeModalWidget());
        if (!dialog) qFatal("the options dialog did not open");
        if (choice.darkerEdges) dialog->CheckBox1->setChecked(*choice.darkerEdges);
        if (choice.autoRepaint) dialog->CheckBox3->setChecked(*choice.autoRepaint);
        if (choice.units) dialog->RadioGroup3->SetItemIndex(*choice.units);
        if (choice.logAxis) dialog->CheckBox2->setChecked(*choice.logAxis);
        if (choice.logBase) dialog->RadioGroup1->SetItemIndex(*choice.logBase);
        // BitBtn1 closes the dialog accepting the choice, BitBtn2 closes it without; fields left
        // unset in choice keep what the dialog already held.
        QTest::mouseClick(ok ? dialog->BitBtn1 : dialog->BitBtn2, Qt::LeftButton);
    });
    // Must come after the timer is queued: the click opens the modal dialog and does not return
    // until it closes, and the timer fires from the dialog's loop, finding it as the active modal
    // widget. choice is captured by copy, so it lives as long as the lambda.
    Click(QStringLiteral("SpeedButton3"));
}

const QImage& MainWindowDriver::Picture() const { return window_.Canvas().Image(); }

QColor MainWindowDriver::Pixel(int x, int y) const {
    return render::ToQColor(window_.Canvas().Pixels(x, y));
}

int MainWindowDriver::PictureWidth() const { return window_.Canvas().Width(); }

int MainWindowDriver::TextWidth(const QString& text) const {
    return window_.Canvas().TextWidth(text);
}

QList<QColor> MainWindowDriver::ColumnPixels(int x, int top, int bottom) const {
    QList<QColor> pixels;
    // Rows from top up to but not including bottom: top 10 and bottom 13 give rows 10, 11 and 12;
    // nothing when bottom is not above top.
    for (int y = top; y < bottom; ++y) pixels.append(Pixel(x, y));
    return pixels;
}

QString MainWindowDriver::Status() const { return Text(QStringLiteral("StatusLine")); }

QString MainWindowDriver::Description() const { return Text(QStringLiteral("RxLabel1")); }

QString MainWindowDriver::Text(const QString& name) const {
    QWidget* control = Control(name);
    // The first matching type in this order wins; a control of none of these kinds ends the
    // program.
    if (auto* description = qobject_cast<platform::DescriptionLabel*>(control)) {
        return description->text();
    }
    if (auto* button = qobject_cast<platform::RepeatButton*>(control)) return button->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
    if (auto* list = qobject_cast<QComboBox*>(control)) return list->currentText();
    qFatal("the control %s shows no text", qPrintable(name));
    return {};
}

bool MainWindowDriver::IsEnabled(const QString& name) const { return Control(name)->isEnabled(); }

bool MainWindowDriver::IsVisible(const QString& name) const { return Control(name)->isVisible(); }

bool MainWindowDriver::IsDown(const QString& name) const {
    return Control<platform::FlatButton>(name)->isDown();
}

bool MainWindowDriver::IsTicked(const QString& name) const {
    return Control<QCheckBox>(name)->isChecked();
}

bool MainWindowDriver::ColourSwitchOn() const {
    return Control<platform::LeverSwitch>(QStringLiteral("RxSwitch1"))->isStateOn();
}

int MainWindowDriver::Exposure() const {
    return Control<QSlider>(QStringLiteral("TrackBar2"))->value();
}

bool MainWindowDriver::EmblemAnimating() const {
    return Control<platform::AnimatedImage>(QStringLiteral("AnimatedImage1"))->isActive();
}

int MainWindowDriver::EmblemFrame() const {
    return Control<platform::AnimatedImage>(QStringLiteral("AnimatedImage1"))->frameIndex();
}

OptionsChoice MainWindowDriver::Options() const {
    // Reads the global options form rather than going through the window, so it gives whatever
    // that form currently holds.
    const TOpcjeForm* dialog = OpcjeForm;
    return {dialog->DarkerEdges(), dialog->AutoRepaint(), dialog->ScaleUnits(), dialog->LogAxis(),
            dialog->LogBase()};
}

bool MainWindowDriver::OptionEnabled(const QString& name) const {
    auto* control = OpcjeForm->findChild<QWidget*>(name);
    if (!control) Missing(name);
    return control->isEnabled();
}

void MainWindowDriver::MarkStatus(const QString& text) {
    // Writes the status line directly; if Status() still returns this text later, nothing has
    // written the status line since.
    Control<QLabel>(QStringLiteral("StatusLine"))->setText(text);
}

// What no person sees: the window's state.

Range MainWindowDriver::View() const { return {window_.State.ViewLo, window_.State.ViewHi}; }

Range MainWindowDriver::FullRange() const { return {window_.State.FullLo, window_.State.FullHi}; }

bool MainWindowDriver::ElementMode() const { return window_.State.SpectrumMode; }

int MainWindowDriver::Element() const { return window_.State.ElementNo; }

const std::string& MainWindowDriver::UnitText() const { return window_.State.UnitSuffix; }

bool MainWindowDriver::LogScale() const { return window_.Options().Values().LogAxis; }

int MainWindowDriver::LogKind() const { return window_.Options().Values().LogKind(); }

state::TLinia MainWindowDriver::ColumnLines(int x) const {
    // at() throws std::out_of_range for a column outside Columns; IndexEntry behaves the same for
    // its index.
    return window_.State.Columns.at(static_cast<std::size_t>(x));
}

Selection MainWindowDriver::CurrentSelection() const {
    const state::TSpectrumState& s = window_.State;
    return {s.Selecting, s.SelectionReady, s.SelStartX, s.SelEndX};
}

render::TPen MainWindowDriver::Pen() const { return window_.Canvas().Pen; }

bool MainWindowDriver::MonoWarningShown() const { return window_.State.MonoWarningShown; }

int MainWindowDriver::ScaleBandHeight() const { return window_.State.ScaleBandHeight; }

QRect MainWindowDriver::DrawingAreaRect() const { return window_.DrawingArea(); }

std::int32_t MainWindowDriver::IndexEntry(int k) const {
    return window_.State.ElementIndex.at(static_cast<std::size_t>(k));
}

void MainWindowDriver::SetView(double lo, double hi) {
    // Only the stored range changes; nothing is redrawn until a repaint such as
    // RepaintDrawingArea.
    window_.State.ViewLo = lo;
    window_.State.ViewHi = hi;
}

void MainWindowDriver::SetFullRange(double lo, double hi) {
    window_.State.FullLo = lo;
    window_.State.FullHi = hi;
}

void MainWindowDriver::BlackenPicture() {
    render::TCanvas& canvas = window_.Canvas();
    const QRect rows = window_.DrawingArea();
    // The pen stays black after this returns.
    canvas.Pen.Color = render::clBlack;
    for (int x = 0; x < canvas.Width(); ++x) {
        canvas.MoveTo(x, rows.top());
        // QRect::bottom() is the last row inside the rectangle, so for top 20 and height 100 it is
        // 119 and the line runs to 120.
        canvas.LineTo(x, rows.bottom() + 1);
    }
}

void MainWindowDriver::RepaintDrawingArea() { window_.Repaint(); }

// The line finder.

QWidget* FindLineDriver::Finder() { return ZnajdzLinieForm; }

namespace {

TZnajdzLinieForm& OpenFinder() {
    // The finder exists only while its window is open; without it the program stops here rather
    // than binding a null reference.
    if (!ZnajdzLinieForm) {
        qFatal("the line finder is not open");
        std::abort();
    }
    return *ZnajdzLinieForm;
}

}  // namespace

FindLineDriver::FindLineDriver() : finder_(OpenFinder()) {}

QWidget& FindLineDriver::Window() const { return finder_; }

QWidget* FindLineDriver::Control(const QString& name) const {
    auto* control = finder_.findChild<QWidget*>(name);
    // Shares the main driver's Missing, so a missing finder control also ends the program.
    if (!control) MainWindowDriver::Missing(name);
    return control;
}

void FindLineDriver::Type(const QString& name, const QString& text) {
    auto* field = Control<QLineEdit>(name);
    // Cleared first, so the typed text replaces what the field held.
    field->clear();
    QTest::keyClicks(field, text);
}

void FindLineDriver::SetStage(int stage, bool ticked) {
    auto* box = Control<QCheckBox>(QStringLiteral("StageBox%1").arg(stage));
    if (box->isChecked() != ticked) QTest::mouseClick(box, Qt::LeftButton);
}

void FindLineDriver::ClickSearch() {
    QTest::mouseClick(Control(QStringLiteral("SzukajButton")), Qt::LeftButton);
}

void FindLineDriver::Search(const QString& wavelength, const QString& tolerance,
                            std::array<bool, 5> stages) {
    Type(QStringLiteral("WavelengthEdit"), wavelength);
    // A null QString leaves the tolerance field as it is, while an empty non-null one clears it;
    // stages[0] sets StageBox1 through stages[4] for StageBox5.
    if (!tolerance.isNull()) Type(QStringLiteral("ToleranceEdit"), tolerance);
    for (std::size_t i = 0; i < stages.size(); ++i) SetStage(static_cast<int>(i) + 1, stages[i]);
    ClickSearch();
}

void FindLineDriver::DoubleClickRow(int row) {
    auto* table = Control<QTableView>(QStringLiteral("ResultTable"));
    // The centre of the row's column 2 gets a single click, then the double click, in the order a
    // pointer gives them.
    const QRect cell = table->visualRect(table->model()->index(row, 2));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}

void FindLineDriver::PressKeyOnTable(Qt::Key key) {
    QWidget* table = Control(QStringLiteral("ResultTable"));
    table->setFocus();
    QTest::keyClick(table, key);
}

void FindLineDriver::PressKey(Qt::Key key) { QTest::keyClick(&finder_, key); }

QString FindLineDriver::Text(const QString& name) const {
    QWidget* control = Control(name);
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    qFatal("the control %s shows no text", qPrintable(name));
    return {};
}

bool FindLineDriver::IsTicked(int stage) const {
    return Control<QCheckBox>(QStringLiteral("StageBox%1").arg(stage))->isChecked();
}

QString FindLineDriver::StageText(int stage) const {
    return Text(QStringLiteral("StageBox%1").arg(stage));
}

int FindLineDriver::RowCount() const {
    return Control<QTableView>(QStringLiteral("ResultTable"))->model()->rowCount();
}

QString FindLineDriver::Cell(int row, int column) const {
    const QAbstractItemModel* model = Control<QTableView>(QStringLiteral("ResultTable"))->model();
    return model->data(model->index(row, column)).toString();
}

QString FindLineDriver::Header(int column) const {
    return Control<QTableView>(QStringLiteral("ResultTable"))
        ->model()
        ->headerData(column, Qt::Horizontal)
        .toString();
}

const std::vector<view::TFoundLine>& FindLineDriver::Lines() const { return finder_.Lines(); }

int FindLineDriver::RowOf(int element, double angstroms) const {
    const auto& lines = Lines();
    for (std::size_t row = 0; row < lines.size(); ++row) {
        // Exact comparison, so angstroms must be the very double the found line holds; the first
        // match wins and -1 means none.
        if (lines[row].Element == element && lines[row].WavelengthAngstroms == angstroms) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

TPorownanieForm* ComparisonDriver::Open(MainWindowDriver& main) {
    main.OpenComparison();
    // Null when the form was not created or did not become exposed before QTest's wait ran out.
    if (!PorownanieForm || !QTest::qWaitForWindowExposed(PorownanieForm)) return nullptr;
    return PorownanieForm;
}

void ComparisonDriver::Click(QAbstractButton* button) const {
    QTest::mouseClick(button, Qt::LeftButton);
}

void ComparisonDriver::AddStrips(int count) const {
    for (int i = 0; i < count; ++i) Click(window_.DodajButton);
}

bool ComparisonDriver::PickName(int strip, const QString& name) const {
    QComboBox* list = window_.Strip(strip).NameList;
    const int position = list->findText(name);
    // Unlike the main window's Pick, an absent name returns false instead of ending the program,
    // leaving the test to report it.
    if (position < 0) return false;
    list->setCurrentIndex(position);
    emit list->activated(position);
    return true;
}

}  // namespace testing_support
