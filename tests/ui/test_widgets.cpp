// The small widgets that stand in for the component packs: driven with the real mouse events
// and read back through their pixels.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <memory>

#include "platform/widgets/AnimatedImage.h"
#include "platform/widgets/DescriptionLabel.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/GradientCaption.h"
#include "platform/widgets/HintText.h"
#include "platform/widgets/LeverSwitch.h"
#include "platform/widgets/RepeatButton.h"

using platform::AnimatedImage;
using platform::DescriptionLabel;
using platform::FlatButton;
using platform::GradientCaption;
using platform::HintText;
using platform::LeverSwitch;
using platform::RepeatButton;

namespace {

// Fills the whole pixmap with one colour, so any pixel inside the picture can be compared exactly
// against that colour.
QPixmap Solid(QSize size, QColor colour) {
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

// A strip of `count` frames of `size`, frame i filled with Frame(i).
QColor FrameColour(int i) { return QColor(20 * i, 255 - 20 * i, 100); }

// Lays the frames side by side along x, so frame i starts at x = width · i. For example, 12 frames
// of 39×39 give a 468×39 strip with frame 3 starting at x = 117. For the 12 frames used here
// FrameColour stays within 0..255 and differs per frame, so one pixel tells which frame is shown.
QPixmap Strip(QSize size, int count) {
    QPixmap strip(size.width() * count, size.height());
    QPainter p(&strip);
    for (int i = 0; i < count; ++i) {
        p.fillRect(QRect(QPoint(size.width() * i, 0), size), FrameColour(i));
    }
    return strip;
}

// Renders the widget into a pixmap and reads one pixel in the widget's own coordinates. It
// reflects the widget's current state, including a repaint just caused by a setter.
QColor PixelAt(QWidget* widget, QPoint at) { return widget->grab().toImage().pixelColor(at); }

// The style greys a disabled picture by blending it towards the background: little colour left.
bool IsGreyish(QColor c) { return c.hsvSaturation() < 64; }

}  // namespace

// Each private slot is a QtTest case. init runs before every case and cleanup after it, so no
// widget survives from one case to the next.
class WidgetsTest : public QObject {
    Q_OBJECT

private slots:
    // Gives every case a fresh 400×300 host with a known window colour and black text. The default
    // locale is set to Polish (Poland) first, so every case sees the same default locale.
    void init();
    void cleanup();

    void flatButtonGroupActsAsRadioPair();
    void flatButtonClickOnDownButtonRepeatsHandler();
    void flatButtonWithoutGroupSpringsBack();
    void flatButtonFrameOnlyWhileHoveredOrDown();
    void buttonsAreQtButtons();

    void repeatButtonSingleClick();
    void repeatButtonRepeatsWhileHeld();
    void repeatButtonWithoutRepeatClicksOnceOnRelease();
    void repeatButtonStopsWhenDisabledWhileHeld();
    void repeatButtonGreysPictureWhenDisabled();

    void leverSwitchClickTogglesAndSignals();
    void leverSwitchSetFromCodeSignalsOnlyOnChange();

    void animatedImageStepsSkippingRestFrame();
    void animatedImageShowsRestFrameWhenStopped();
    void animatedImageWithoutRestFrameKeepsFrameUntilSet();
    void animatedImageKeepsRunningWhileStartedRepeatedly();
    void animatedImageMouseSignals();

    void descriptionLabelKeepsSizeAndCutsText();
    void descriptionLabelIsTransparent();

    void gradientCaptionActiveGradient();
    void gradientCaptionInactivePlain();
    void gradientCaptionDragMovesWindow();
    void gradientCaptionButtons();

    void hintTextParts_data();
    void hintTextParts();

    void picturesHaveTheirSizes_data();
    void picturesHaveTheirSizes();

private:
    // Parent of the widgets the cases create with new. Resetting it deletes them all, so no case
    // deletes its own widgets.
    std::unique_ptr<QWidget> host_;
};

void WidgetsTest::init() {
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    host_ = std::make_unique<QWidget>();
    host_->resize(400, 300);
    QPalette palette = host_->palette();
    palette.setColor(QPalette::Window, QColor(200, 230, 200));
    palette.setColor(QPalette::WindowText, Qt::black);
    host_->setPalette(palette);
    // Without auto-fill, grabbing the host or a transparent child would not show the Window colour
    // set above, and the "ground" comparisons would have nothing fixed to match.
    host_->setAutoFillBackground(true);
}

// Runs after every case, even a failed one, so widgets and pending timers of that case go away
// with the host.
void WidgetsTest::cleanup() { host_.reset(); }

// ---- FlatButton ----

void WidgetsTest::flatButtonGroupActsAsRadioPair() {
    auto* visible = new FlatButton(host_.get());
    auto* full = new FlatButton(host_.get());
    // Its group index differs, so the pair in group 1 must not touch it.
    auto* other = new FlatButton(host_.get());  // another group on the same parent
    visible->setGeometry(8, 8, 51, 51);
    full->setGeometry(64, 8, 51, 51);
    other->setGeometry(120, 8, 51, 51);
    visible->setGroupIndex(1);
    full->setGroupIndex(1);
    other->setGroupIndex(2);
    // Put down before the group 1 buttons change, so the checks below show that group 1 presses
    // leave group 2 alone.
    other->setDown(true);
    visible->setDown(true);
    host_->show();
    // Mouse events are only delivered properly once the top-level window is mapped; every case
    // that clicks waits for this first.
    QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
    QSignalSpy visibleClicks(visible, &FlatButton::clicked);
    QSignalSpy fullClicks(full, &FlatButton::clicked);

    // Clicking the up partner emits one click, makes it down and releases the other button of
    // group 1, while group 2 keeps its down button.
    QTest::mouseClick(full, Qt::LeftButton, {}, QPoint(25, 25));
    QCOMPARE(fullClicks.count(), 1);
    QVERIFY(full->isDown());
    QVERIFY(!visible->isDown());
    QVERIFY(other->isDown());

    QTest::mouseClick(visible, Qt::LeftButton, {}, QPoint(25, 25));
    QCOMPARE(visibleClicks.count(), 1);
    QVERIFY(visible->isDown());
    QVERIFY(!full->isDown());

    // Down from code releases the partner too.
    full->setDown(true);
    // Setting down from code releases the partner but emits no clicked, so the count stays at the
    // one real click.
    QVERIFY(!visible->isDown());
    QCOMPARE(fullClicks.count(), 1);
}

// In a pair, clicking the button that is already down still emits clicked each time, and the
// button stays down.
void WidgetsTest::flatButtonClickOnDownButtonRepeatsHandler() {
    auto* visible = new FlatButton(host_.get());
    auto* full = new FlatButton(host_.get());
    visible->setGeometry(8, 8, 51, 51);
    full->setGeometry(64, 8, 51, 51);
    visible->setGroupIndex(1);
    full->setGroupIndex(1);
    visible->setDown(true);
    host_->show();
    QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
    QSignalSpy clicks(visible, &FlatButton::clicked);

    QTest::mouseClick(visible, Qt::LeftButton, {}, QPoint(25, 25));
    QTest::mouseClick(visible, Qt::LeftButton, {}, QPoint(25, 25));
    QCOMPARE(clicks.count(), 2);
    QVERIFY(visible->isDown());
    QVERIFY(!full->isDown());

    // A press that leaves the button before release is no click and changes nothing.
    QTest::mousePress(full, Qt::LeftButton, {}, QPoint(25, 25));
    // The pointer leaves the 51-pixel-wide button before release, so this is no click and the pair
    // keeps its state.
    QTest::mouseMove(full, QPoint(80, 25));
    QTest::mouseRelease(full, Qt::LeftButton, {}, QPoint(80, 25));
    QVERIFY(visible->isDown());
    QVERIFY(!full->isDown());
}

// Without a group index the button is not sticky: it is up again after each click and never takes
// focus.
void WidgetsTest::flatButtonWithoutGroupSpringsBack() {
    auto* zoom = new FlatButton(host_.get());
    zoom->setGeometry(8, 8, 51, 51);
    host_->show();
    QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
    QSignalSpy clicks(zoom, &FlatButton::clicked);
    QTest::mouseClick(zoom, Qt::LeftButton, {}, QPoint(25, 25));
    QTest::mouseClick(zoom, Qt::LeftButton, {}, QPoint(25, 25));
    QCOMPARE(clicks.count(), 2);
    QVERIFY(!zoom->isDown());
    QCOMPARE(zoom->focusPolicy(), Qt::NoFocus);
    // The right button is no click.
    QTest::mouseClick(zoom, Qt::RightButton, {}, QPoint(25, 25));
    // The count is unchanged because only the left button makes a click.
    QCOMPARE(clicks.count(), 2);
}

void WidgetsTest::flatButtonFrameOnlyWhileHoveredOrDown() {
    auto* button = new FlatButton(host_.get());
    button->setGeometry(20, 20, 40, 40);
    button->setPicture(Solid({20, 20}, Qt::red));
    host_->show();
    QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
    // Compared as 8-bit RGB: palette colours may carry finer components than a pixel.
    const QRgb ground = host_->palette().color(QPalette::Window).rgb();
    // Light and Dark come from the button's own palette, because the frame is drawn with the
    // button's colours, not the host's.
    const QRgb light = button->palette().color(QPalette::Light).rgb();
    const QRgb dark = button->palette().color(QPalette::Dark).rgb();
    const QRgb red = QColor(Qt::red).rgb();

    // At rest: the picture alone, centred, on the parent's ground.
    QImage image = button->grab().toImage();
    // A 20×20 picture centred in 40×40 covers pixels 10..29. So (20,20) is inside it, (9,20) is
    // just left of it, and the corners are bare ground.
    QCOMPARE(image.pixel(0, 0), ground);
    QCOMPARE(image.pixel(39, 39), ground);
    QCOMPARE(image.pixel(20, 20), red);
    QCOMPARE(image.pixel(9, 20), ground);

    // Pointer over it: a raised frame, light at the top left, dark at the bottom right.
    QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), button->mapToGlobal(QPointF(20, 20)));
    QApplication::sendEvent(button, &enter);
    QVERIFY(button->isHovered());
    image = button->grab().toImage();
    // The frame is one pixel wide at the edges. (10,10) stays red, so a raised frame does not move
    // the picture.
    QCOMPARE(image.pixel(0, 0), light);
    QCOMPARE(image.pixel(39, 39), dark);
    QCOMPARE(image.pixel(10, 10), red);

    // Pointer gone: flat again.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    QVERIFY(!button->isHovered());
    QCOMPARE(button->grab().toImage().pixel(0, 0), ground);

    // Down: sunken (dark at the top left) on a lighter face, the picture moved one pixel down
    // and right.
    button->setDown(true);
    // Down moves the picture by one pixel, so it covers 11..30. (30,30) turns red, and (10,10)
    // falls outside it onto the Midlight face.
    image = button->grab().toImage();
    QCOMPARE(image.pixel(0, 0), dark);
    QCOMPARE(image.pixel(39, 39), light);
    QCOMPARE(image.pixel(30, 30), red);
    QCOMPARE(image.pixel(10, 10), button->palette().color(QPalette::Midlight).rgb());

    // Disabled: no frame even under the pointer, and a greyed picture.
    button->setDown(false);
    // Enabled is cleared while the button is up. The hover event is then sent again to show that a
    // disabled button draws no frame under the pointer.
    button->setEnabled(false);
    QApplication::sendEvent(button, &enter);
    image = button->grab().toImage();
    QCOMPARE(image.pixel(0, 0), ground);
    QVERIFY2(IsGreyish(image.pixelColor(20, 20)), qPrintable(image.pixelColor(20, 20).name()));
}

// All the buttons are QAbstractButton subclasses, so group(), checkable state and signals are Qt's
// own.
void WidgetsTest::buttonsAreQtButtons() {
    auto* visible = new FlatButton(host_.get());
    auto* full = new FlatButton(host_.get());
    auto* zoom = new FlatButton(host_.get());
    auto* scroll = new RepeatButton(host_.get());
    auto* lever = new LeverSwitch(host_.get());
    visible->setGeometry(8, 8, 51, 51);
    full->setGeometry(64, 8, 51, 51);
    zoom->setGeometry(120, 8, 51, 51);
    scroll->setGeometry(176, 8, 25, 57);
    lever->setGeometry(210, 8, 51, 51);
    visible->setGroupIndex(1);
    full->setGroupIndex(1);
    visible->setDown(true);
    host_->show();
    QVERIFY(QTest::qWaitForWindowExposed(host_.get()));

    // The range pair: checkable buttons of one exclusive group; the others stand alone.
    QVERIFY(visible->group());
    QCOMPARE(full->group(), visible->group());
    QVERIFY(visible->group()->exclusive());
    QVERIFY(visible->isCheckable() && visible->isChecked() && !full->isChecked());
    QVERIFY(!zoom->isCheckable() && !zoom->group());
    QVERIFY(!scroll->isCheckable());
    // A new lever starts checked, matching isStateOn being true by default in the lever tests.
    QVERIFY(lever->isCheckable() && lever->isChecked());

    // Press, release, click and toggle are Qt's signals.
    QSignalSpy pressed(full, &QAbstractButton::pressed);
    QSignalSpy released(full, &QAbstractButton::released);
    QSignalSpy toggled(full, &QAbstractButton::toggled);
    QSignalSpy visibleToggled(visible, &QAbstractButton::toggled);
    // In the exclusive group, one click toggles both buttons once: full becomes checked and
    // visible is unchecked.
    QTest::mouseClick(full, Qt::LeftButton, {}, QPoint(25, 25));
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(released.count(), 1);
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(visibleToggled.count(), 1);
    QVERIFY(full->isChecked() && !visible->isChecked());

    QSignalSpy scrollPressed(scroll, &QAbstractButton::pressed);
    // The repeat button reports Qt's pressed on the press itself and stays down only while the
    // button is held.
    QTest::mousePress(scroll, Qt::LeftButton, {}, QPoint(12, 28));
    QCOMPARE(scrollPressed.count(), 1);
    QVERIFY(scroll->isDown());
    QTest::mouseRelease(scroll, Qt::LeftButton, {}, QPoint(12, 28));
    QVERIFY(!scroll->isDown());

    QSignalSpy off(lever, &LeverSwitch::switchedOff);
    // toggle() from QAbstractButton goes the same way as a click: checked state, isStateOn and
    // switchedOff all follow.
    lever->toggle();
    QVERIFY(!lever->isChecked() && !lever->isStateOn());
    QCOMPARE(off.count(), 1);
}

// ---- RepeatButton ----

void WidgetsTest::repeatButtonSingleClick() {
    // With repeat on, a quick click gives one click. Waiting 400 + 2·100 = 600 ms afterwards adds
    // none, because the release ended the repeating.
    auto* button = new RepeatButton(host_.get());
    button->setGeometry(10, 10, 121, 25);
    button->setText(QStringLiteral("jednostki: nanometry"));
    button->setRepeat(true);
    host_->show();
    QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
    QSignalSpy clicks(button, &RepeatButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(60, 12));
    QCOMPARE(clicks.count(), 1);
    QTest::qWait(RepeatButton::kFirstRepeatMs + 2 * RepeatButton::kRepeatMs);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
}

void WidgetsTest::repeatButtonRepeatsWhileHeld() {
    auto* button = new RepeatButton(host_.get());
    button->setGeometry(10, 10, 25, 57);
    button->setRepeat(true);
    host_->show();
    QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
    // Started just after the press returns, so each recorded time is measured from the press.
    QElapsedTimer clock;
    QList<qint64> at;  // when each click came, in ms after the press
    // The lambda holds at and clock by reference. Both outlive the button only until cleanup,
    // which comes after this case ends.
    connect(button, &RepeatButton::clicked, this, [&] { at.append(clock.elapsed()); });

    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(12, 28));
    clock.start();
    QVERIFY(button->isPressed());
    QTest::qWait(650);
    // Measured before the release, because the release adds a click of its own that is not a
    // repeat.
    const qint64 held = clock.elapsed();
    const int repeats = static_cast<int>(at.size());
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(12, 28));
    QVERIFY(!button->isPressed());

    // Repeats come no sooner than 400 ms after the press and 100 ms apart, so in `held` ms
    // there are at most 1 + (held - 400) / 100 of them; a loaded machine may give fewer, but
    // 650 ms is long enough for the first.
    const int most = 1 + int((held - RepeatButton::kFirstRepeatMs) / RepeatButton::kRepeatMs);
    QVERIFY2(repeats >= 1 && repeats <= most,
             qPrintable(QStringLiteral("%1 repeats in %2 ms").arg(repeats).arg(held)));
    // The n-th repeat never comes before its time, 400 + (n - 1) · 100 ms after the press. The
    // gap between two repeats may be shorter when the one before was late: the repeats keep to
    // their schedule rather than drifting with the load.
    for (int i = 0; i < repeats; ++i) {
        // Repeat 1 is due at 400 ms and repeat 3 at 600 ms. The 1 ms slack covers the clock
        // starting just after the press was delivered.
        const qint64 due = RepeatButton::kFirstRepeatMs + i * RepeatButton::kRepeatMs;
        QVERIFY2(at[i] >= due - 1,
                 qPrintable(QStringLiteral("repeat %1 at %2 ms").arg(i + 1).arg(at[i])));
    }
    // The release inside adds its own click, and then the repeating ends.
    QCOMPARE(at.size(), repeats + 1);
    // Three more repeat intervals pass with no click, showing that no timer is left running after
    // the release.
    QTest::qWait(3 * RepeatButton::kRepeatMs);
    QCOMPARE(at.size(), repeats + 1);
}

// Without setRepeat, holding the button past the repeat delay gives nothing. Only the release
// inside the button emits one click.
void WidgetsTest::repeatButtonWithoutRepeatClicksOnceOnRelease() {
    auto* button = new RepeatButton(host_.get());
    button->setGeometry(10, 10, 121, 33);
    button->setText(QStringLiteral("typ skali: liniowa"));
    host_->show();
    QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
    QSignalSpy clicks(button, &RepeatButton::clicked);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(60, 16));
    QTest::qWait(RepeatButton::kFirstRepeatMs + 2 * RepeatButton::kRepeatMs);
    QCOMPARE(clicks.count(), 0);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(60, 16));
    QCOMPARE(clicks.count(), 1);

    // Released outside: no click.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(60, 16));
    // x = 200 lies outside the 121-pixel width, so the release happens off the button.
    QTest::mouseMove(button, QPoint(200, 16));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(200, 16));
    QCOMPARE(clicks.count(), 1);
}

void WidgetsTest::repeatButtonStopsWhenDisabledWhileHeld() {
    auto* button = new RepeatButton(host_.get());
    button->setGeometry(10, 10, 25, 57);
    button->setRepeat(true);
    host_->show();
    QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
    // As a scroll button does at the end of the range: the first repeat disables it.
    QSignalSpy clicks(button, &RepeatButton::clicked);
    // The click handler disables the button. clicks.wait then waits up to 2 s for the first
    // repeat, which triggers that.
    connect(button, &RepeatButton::clicked, button, [button] { button->setEnabled(false); });
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(12, 28));
    QVERIFY(clicks.wait(2000));
    QCOMPARE(clicks.count(), 1);
    // Disabling the button ends the press, so isPressed is false and no more repeats or a release
    // click follow.
    QVERIFY(!button->isPressed());
    QTest::qWait(3 * RepeatButton::kRepeatMs);
    QCOMPARE(clicks.count(), 1);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(12, 28));
    QCOMPARE(clicks.count(), 1);
}

void WidgetsTest::repeatButtonGreysPictureWhenDisabled() {
    auto* button = new RepeatButton(host_.get());
    button->setGeometry(10, 10, 25, 57);
    button->setPicture(Solid({20, 20}, Qt::red));
    host_->show();
    QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
    // A 20×20 picture centred in 25×57 covers x 2..21 and y 18..37, so (12,28) is inside it and
    // shows pure red while enabled.
    QCOMPARE(PixelAt(button, {12, 28}), QColor(Qt::red));
    button->setEnabled(false);
    const QColor greyed = PixelAt(button, {12, 28});
    QVERIFY2(IsGreyish(greyed), qPrintable(greyed.name()));
}

// ---- LeverSwitch ----

void WidgetsTest::leverSwitchClickTogglesAndSignals() {
    // The on and off pictures fill the whole 51×51 lever, so the centre pixel tells which state is
    // drawn.
    auto* lever = new LeverSwitch(host_.get());
    lever->setGeometry(120, 8, 51, 51);
    lever->setOnPicture(Solid({51, 51}, Qt::blue));
    lever->setOffPicture(Solid({51, 51}, Qt::red));
    host_->show();
    QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
    QSignalSpy on(lever, &LeverSwitch::switchedOn);
    QSignalSpy off(lever, &LeverSwitch::switchedOff);
    QVERIFY(lever->isStateOn());
    QCOMPARE(PixelAt(lever, {25, 25}), QColor(Qt::blue));
    QCOMPARE(lever->focusPolicy(), Qt::NoFocus);

    QTest::mouseClick(lever, Qt::LeftButton, {}, QPoint(25, 25));
    QVERIFY(!lever->isStateOn());
    QCOMPARE(off.count(), 1);
    QCOMPARE(on.count(), 0);
    QCOMPARE(PixelAt(lever, {25, 25}), QColor(Qt::red));

    QTest::mouseClick(lever, Qt::LeftButton, {}, QPoint(25, 25));
    QVERIFY(lever->isStateOn());
    QCOMPARE(on.count(), 1);
    QCOMPARE(off.count(), 1);
    QCOMPARE(PixelAt(lever, {25, 25}), QColor(Qt::blue));
    // stateOn is also a Qt property, readable by name.
    QCOMPARE(lever->property("stateOn").toBool(), true);
}

void WidgetsTest::leverSwitchSetFromCodeSignalsOnlyOnChange() {
    // On the stack, without a parent and never shown: the state and signals work without painting
    // or events.
    LeverSwitch lever;
    QSignalSpy on(&lever, &LeverSwitch::switchedOn);
    QSignalSpy off(&lever, &LeverSwitch::switchedOff);
    // Setting the current state again emits nothing; only a real change emits a signal.
    lever.setStateOn(true);  // on already
    QCOMPARE(on.count() + off.count(), 0);
    lever.setStateOn(false);
    QCOMPARE(off.count(), 1);
    lever.setStateOn(false);
    QCOMPARE(off.count(), 1);
    // Writing the property by name goes through the same setter, so it emits switchedOn.
    lever.setProperty("stateOn", true);
    QCOMPARE(on.count(), 1);
    QVERIFY(lever.isStateOn());
}

// ---- AnimatedImage ----

void WidgetsTest::animatedImageStepsSkippingRestFrame() {
    // With 12 frames and rest frame 0, the default interval is expected to be 100 ms, and a new
    // emblem shows the rest frame.
    auto* emblem = new AnimatedImage(host_.get());
    emblem->setGeometry(100, 100, 39, 39);
    emblem->setStrip(Strip({39, 39}, 12), 12);
    emblem->setRestFrame(0);
    host_->show();
    QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
    QCOMPARE(emblem->frameCount(), 12);
    QCOMPARE(emblem->frameSize(), QSize(39, 39));
    QCOMPARE(emblem->interval(), 100);
    QCOMPARE(emblem->frameIndex(), 0);
    QCOMPARE(PixelAt(emblem, {20, 20}), FrameColour(0));

    QSignalSpy frames(emblem, &AnimatedImage::frameChanged);
    emblem->setActive(true);
    QVERIFY(emblem->isActive());
    // 14 frames cover a whole round of 11 plus the wrap back to 1, 2, 3. The 10 s limit allows for
    // a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(frames.count() >= 14, 10000);
    emblem->setActive(false);
    // Frames 1 … 11 in order, then 1 again: the rest frame never shows while running.
    int expected = 1;
    // Expected sequence: 1, 2, …, 11, 1, 2, 3. After 11 the next value is 1, never the rest frame
    // 0.
    for (int i = 0; i < 14; ++i) {
        QCOMPARE(frames.at(i).at(0).toInt(), expected);
        expected = expected == 11 ? 1 : expected + 1;
    }
}

void WidgetsTest::animatedImageShowsRestFrameWhenStopped() {
    auto* emblem = new AnimatedImage(host_.get());
    emblem->setGeometry(100, 100, 39, 39);
    emblem->setStrip(Strip({39, 39}, 12), 12);
    emblem->setRestFrame(0);
    host_->show();
    QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
    emblem->setActive(true);
    // Waits up to QTRY_VERIFY's default timeout until the animation is past frame 3. The pixel
    // then shows the current frame's colour.
    QTRY_VERIFY(emblem->frameIndex() >= 3);
    QCOMPARE(PixelAt(emblem, {20, 20}), FrameColour(emblem->frameIndex()));
    // Stopping shows the rest frame right away and repaints. The wait of 250 ms after that shows
    // that no step comes later.
    emblem->setActive(false);
    QVERIFY(!emblem->isActive());
    QCOMPARE(emblem->frameIndex(), 0);
    QCOMPARE(PixelAt(emblem, {20, 20}), FrameColour(0));
    QTest::qWait(250);
    QCOMPARE(emblem->frameIndex(), 0);
}

void WidgetsTest::animatedImageWithoutRestFrameKeepsFrameUntilSet() {
    auto* emblem = new AnimatedImage(host_.get());
    emblem->setGeometry(100, 100, 39, 39);
    emblem->setStrip(Strip({39, 39}, 12), 12);
    // A 20 ms interval reaches frame 2 quickly. No rest frame is set, so stopping leaves the
    // current frame in place.
    emblem->setInterval(20);
    host_->show();
    QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
    emblem->setActive(true);
    QTRY_VERIFY(emblem->frameIndex() >= 2);
    emblem->setActive(false);
    const int stopped = emblem->frameIndex();
    QVERIFY(stopped != 0);
    QTest::qWait(100);
    QCOMPARE(emblem->frameIndex(), stopped);
    emblem->setFrameIndex(0);
    QCOMPARE(emblem->frameIndex(), 0);
    QCOMPARE(PixelAt(emblem, {20, 20}), FrameColour(0));
    // The index is clamped into the range 0..frameCount−1, so 99 gives 11 with 12 frames.
    emblem->setFrameIndex(99);  // out of range: the last frame
    QCOMPARE(emblem->frameIndex(), 11);
}

void WidgetsTest::animatedImageKeepsRunningWhileStartedRepeatedly() {
    // Every pointer move over the emblem starts it again; that must not hold the steps back.
    auto* emblem = new AnimatedImage(host_.get());
    emblem->setGeometry(100, 100, 39, 39);
    emblem->setStrip(Strip({39, 39}, 12), 12);
    emblem->setRestFrame(0);
    host_->show();
    QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
    QSignalSpy frames(emblem, &AnimatedImage::frameChanged);
    QElapsedTimer clock;
    clock.start();
    // setActive(true) is called every 20 ms, much more often than the 100 ms interval. Frames
    // arriving anyway show that starting a running emblem keeps its step timer going.
    while (frames.count() < 3 && clock.elapsed() < 10000) {
        emblem->setActive(true);
        QTest::qWait(20);
    }
    QVERIFY2(frames.count() >= 3, qPrintable(QString::number(frames.count())));
}

void WidgetsTest::animatedImageMouseSignals() {
    auto* emblem = new AnimatedImage(host_.get());
    emblem->setGeometry(100, 100, 39, 39);
    emblem->setStrip(Strip({39, 39}, 12), 12);
    host_->show();
    QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
    QSignalSpy moved(emblem, &AnimatedImage::mouseMoved);
    QSignalSpy clicked(emblem, &AnimatedImage::clicked);
    // No mouse button is held, so mouseMoved must come from plain pointer moves. At least one of
    // the two moves has to emit it.
    QTest::mouseMove(emblem, QPoint(10, 10));
    QTest::mouseMove(emblem, QPoint(12, 14));
    QVERIFY(moved.count() >= 1);
    QTest::mouseClick(emblem, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(clicked.count(), 1);
}

// ---- DescriptionLabel ----

void WidgetsTest::descriptionLabelKeepsSizeAndCutsText() {
    // A fixed size of 250×110 with far more text than fits, ending in one word with no break, to
    // show that nothing grows or spills.
    auto* label = new DescriptionLabel(host_.get());
    label->move(20, 16);
    label->setFixedSize(250, 110);
    host_->show();
    QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
    QString text;
    for (int i = 0; i < 40; ++i) {
        text += QStringLiteral("Linia zjonizowanego pierwiastka, długość fali 656,28 nm; ");
    }
    text += QStringLiteral("Bardzodługiesłowobezżadnychprzerwktóreniemieścisięwjednymwierszu");
    label->setText(text);
    QCOMPARE(label->text(), text);
    // Neither adjustSize nor sizeHint may follow the text: both stay at the fixed size.
    label->adjustSize();
    QCOMPARE(label->size(), QSize(250, 110));
    QCOMPARE(label->sizeHint(), QSize(250, 110));

    // Any host pixel that differs from the Window colour counts as ink. Every ink pixel must lie
    // inside the label's box, so the text is clipped to it.
    const QImage image = host_->grab().toImage();
    const QColor ground = host_->palette().color(QPalette::Window);
    const QRect box(label->pos(), label->size());
    int inside = 0;
    int lowestRow = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == ground) continue;
            QVERIFY2(box.contains(x, y), qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
            ++inside;
            lowestRow = std::max(lowestRow, y);
        }
    }
    QVERIFY(inside > 1000);
    // The text fills the box to its bottom edge and is cut there.
    QVERIFY2(lowestRow >= box.bottom() - 4, qPrintable(QString::number(lowestRow)));
}

void WidgetsTest::descriptionLabelIsTransparent() {
    auto* label = new DescriptionLabel(host_.get());
    label->setGeometry(20, 16, 250, 110);
    label->setText(QStringLiteral("Wybierz pierwiastek, typ linii pierwiastka, i kliknij 'Start'"));
    host_->show();
    QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
    const QImage image = host_->grab().toImage();
    const QColor ground = host_->palette().color(QPalette::Window);
    // (220,116) lies inside the label near its bottom right, below the short text. Matching the
    // ground shows that the label paints no background of its own.
    QCOMPARE(image.pixelColor(20 + 200, 16 + 100), ground);
    // The text starts at the top left and wraps onto a second line.
    bool firstLine = false, secondLine = false;
    // The first text line is looked for in rows 16..28 and the second in rows 30..42, both across
    // the label's full width.
    for (int x = 20; x < 270; ++x) {
        for (int y = 16; y < 16 + 13; ++y) firstLine |= image.pixelColor(x, y) != ground;
        for (int y = 16 + 14; y < 16 + 27; ++y) secondLine |= image.pixelColor(x, y) != ground;
    }
    QVERIFY(firstLine);
    QVERIFY(secondLine);

    QSignalSpy moved(label, &DescriptionLabel::mouseMoved);
    QTest::mouseMove(label, QPoint(50, 50));
    QTest::mouseMove(label, QPoint(60, 50));
    QVERIFY(moved.count() >= 1);
}

// ---- GradientCaption ----

namespace {

// A frameless window with the caption across its top, its active caption colour fixed.
std::unique_ptr<QWidget> CaptionWindow(GradientCaption** caption) {
    // The window is frameless, so only the caption can move it. The caption is a child of the
    // window and dies with it.
    auto window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    window->resize(640, 100);
    *caption = new GradientCaption(window.get());
    (*caption)->setGeometry(0, 0, 640, GradientCaption::kHeight);
    QPalette palette = (*caption)->palette();
    // Fixes the active Highlight colour, which the gradient is expected to end on at the right
    // edge.
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0, 84, 227));
    (*caption)->setPalette(palette);
    (*caption)->setText(QStringLiteral("Tarnevik 1.0"));
    (*caption)->setIcon(Solid({16, 16}, Qt::green));
    return window;
}

// Exact colour match over an inclusive rectangle; true on the first pixel found.
bool HasColour(const QImage& image, QRect area, QColor colour) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) == colour) return true;
        }
    }
    return false;
}

}  // namespace

void WidgetsTest::gradientCaptionActiveGradient() {
    GradientCaption* caption = nullptr;
    auto window = CaptionWindow(&caption);
    window->show();
    window->activateWindow();
    // The gradient is drawn only while the window is active, so the case waits for activation
    // before grabbing.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    const QImage image = caption->grab().toImage();
    QCOMPARE(image.size(), QSize(640, 18));

    // The left edge carries the start colour, and the right edge the Highlight set in
    // CaptionWindow.
    QCOMPARE(image.pixelColor(0, 0), QColor(151, 3, 182));
    QCOMPARE(image.pixelColor(639, 0), QColor(0, 84, 227));
    // 128 discrete bands of 5 pixels, each colour one step further towards the end colour.
    QList<QColor> bands;
    // 640 / 128 = 5 pixels per band, and x − x % 5 is the first pixel of x's band, e.g. x = 13
    // gives 10. bands records each change of colour, so its size counts the bands.
    for (int x = 0; x < 640; ++x) {
        const QColor c = image.pixelColor(x, 0);
        if (bands.isEmpty() || bands.last() != c) bands.append(c);
        QCOMPARE(c, image.pixelColor(x - x % 5, 0));
    }
    QCOMPARE(bands.size(), GradientCaption::kSteps);
    // From start to end, red only falls (151 → 0) and green only rises (3 → 84).
    for (int i = 1; i < bands.size(); ++i) {
        QVERIFY(bands[i].red() <= bands[i - 1].red());
        QVERIFY(bands[i].green() >= bands[i - 1].green());
    }
    // Icon at the left, yellow caption text after it.
    QCOMPARE(image.pixelColor(9, 9), QColor(Qt::green));
    // The text area is x 20..119 and y 2..15, right of the 16×16 icon. Active text is yellow, and
    // the inactive text colour does not appear.
    QVERIFY(HasColour(image, QRect(20, 2, 100, 14), QColor(255, 255, 0)));
    QVERIFY(!HasColour(image, QRect(20, 2, 100, 14), GradientCaption::kInactiveText));
}

void WidgetsTest::gradientCaptionInactivePlain() {
    GradientCaption* caption = nullptr;
    auto window = CaptionWindow(&caption);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // A second window is activated so the caption window loses focus. QTRY waits because the
    // change of active window arrives asynchronously.
    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_VERIFY(!window->isActiveWindow());

    const QImage image = caption->grab().toImage();
    for (int x = 0; x < 640; ++x) {
        // Inactive, the whole top row is one flat colour, with no gradient.
        QCOMPARE(image.pixelColor(x, 0), GradientCaption::kInactiveColor);
    }
    QVERIFY(HasColour(image, QRect(20, 2, 100, 14), GradientCaption::kInactiveText));
    QVERIFY(!HasColour(image, QRect(20, 2, 100, 14), QColor(255, 255, 0)));
}

void WidgetsTest::gradientCaptionDragMovesWindow() {
    GradientCaption* caption = nullptr;
    auto window = CaptionWindow(&caption);
    window->move(100, 100);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QPoint start = window->pos();
    // Press at (300,9), then move to (330,29), 30 right and 20 down. The window follows, so the
    // release lands at the same local point and the window has moved by (30,20).
    QTest::mousePress(caption, Qt::LeftButton, {}, QPoint(300, 9));
    QTest::mouseMove(caption, QPoint(330, 29));
    // The bar moved with the pointer, which is again over the point first pressed.
    QTest::mouseRelease(caption, Qt::LeftButton, {}, QPoint(300, 9));
    QCOMPARE(window->pos(), start + QPoint(30, 20));
}

void WidgetsTest::gradientCaptionButtons() {
    GradientCaption* caption = nullptr;
    auto window = CaptionWindow(&caption);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QSignalSpy close(caption, &GradientCaption::closeRequested);
    // Minimise and close sit at the right end, inside the bar; nothing else is a button.
    const QRect minimize = caption->minimizeButton()->geometry();
    const QRect closeBox = caption->closeButton()->geometry();
    QVERIFY(caption->rect().contains(minimize));
    QVERIFY(caption->rect().contains(closeBox));
    QVERIFY(minimize.right() < closeBox.left());
    QVERIFY(closeBox.right() >= 630);
    // findChildren searches recursively, so exactly two buttons exist anywhere under the caption.
    QCOMPARE(caption->findChildren<QAbstractButton*>().size(), 2);

    QTest::mouseClick(caption->closeButton(), Qt::LeftButton);
    QCOMPARE(close.count(), 1);
    // closeRequested only reports the click; the window stays visible until its owner acts.
    QVERIFY(window->isVisible());  // closing is the window's decision

    QTest::mouseClick(caption->minimizeButton(), Qt::LeftButton);
    // Minimising goes through the window system and completes later, hence the QTRY.
    QTRY_VERIFY(window->isMinimized());
}

// ---- HintText ----

void WidgetsTest::hintTextParts_data() {
    // Each row gives a hint and its expected parts. The text before the first '|' is the tooltip
    // and the rest is the status. With no bar both parts get the whole hint. hasTooltip is false
    // when the tooltip part is empty.
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("hasTooltip");
    QTest::newRow("short and long")
        << QStringLiteral(
               "Spektrum widzialne|Pokazanie spektrum widzialnego pierwiastka, również "
               "jako tryb domyślny ")
        << QStringLiteral("Spektrum widzialne")
        << QStringLiteral("Pokazanie spektrum widzialnego pierwiastka, również jako tryb domyślny ")
        << true;
    // "| " gives an empty tooltip and a one-space status, so only the status is shown.
    QTest::newRow("panel blank") << QStringLiteral("| ") << QString() << QStringLiteral(" ")
                                 << false;
    QTest::newRow("no tooltip") << QStringLiteral("|Rysowanie widma wybranego pierwiastka")
                                << QString()
                                << QStringLiteral("Rysowanie widma wybranego pierwiastka") << false;
    QTest::newRow("no bar: both") << QStringLiteral("Kliknij by znienić jednostki podziałki")
                                  << QStringLiteral("Kliknij by znienić jednostki podziałki")
                                  << QStringLiteral("Kliknij by znienić jednostki podziałki")
                                  << true;
    QTest::newRow("same parts") << QStringLiteral("Pomoc|Pomoc") << QStringLiteral("Pomoc")
                                << QStringLiteral("Pomoc") << true;
    // Only the first bar splits the hint: "a|b|c" gives "a" and "b|c".
    QTest::newRow("first bar only")
        << QStringLiteral("a|b|c") << QStringLiteral("a") << QStringLiteral("b|c") << true;
    QTest::newRow("empty long part")
        << QStringLiteral("Opcje|") << QStringLiteral("Opcje") << QString() << true;
    QTest::newRow("empty") << QString() << QString() << QString() << false;
}

void WidgetsTest::hintTextParts() {
    QFETCH(QString, hint);
    QFETCH(QString, tooltip);
    QFETCH(QString, status);
    QFETCH(bool, hasTooltip);
    // Parse is a static function returning the two parts as plain fields; nothing else is needed
    // to read them.
    const HintText parts = HintText::Parse(hint);
    QCOMPARE(parts.tooltip, tooltip);
    QCOMPARE(parts.status, status);
    QCOMPARE(parts.hasTooltip(), hasTooltip);
}

// ---- The pictures the main window shows ----

void WidgetsTest::picturesHaveTheirSizes_data() {
    // Each row names a picture in the :/pictures/ resource and its expected size. Nine of them are
    // 51×51, the size the buttons and lever above use.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    const QSize button(51, 51);
    for (const char* name :
         {"btn_visible.png", "btn_full.png", "lever_on.png", "lever_off.png", "zoom_in.png",
          "zoom_out.png", "btn_options.png", "btn_about.png", "btn_help.png"}) {
        QTest::newRow(name) << QString::fromLatin1(name) << button;
    }
    QTest::newRow("btn_exit.png") << QStringLiteral("btn_exit.png") << QSize(27, 51);
    QTest::newRow("brightness.png") << QStringLiteral("brightness.png") << QSize(134, 28);
    QTest::newRow("scroll_left.png") << QStringLiteral("scroll_left.png") << QSize(20, 20);
    QTest::newRow("scroll_right.png") << QStringLiteral("scroll_right.png") << QSize(20, 20);
    QTest::newRow("start.png") << QStringLiteral("start.png") << QSize(111, 50);
    QTest::newRow("logo.png") << QStringLiteral("logo.png") << QSize(192, 39);
    // Twelve frames of 39×39 side by side, the same strip layout AnimatedImage is given in its
    // cases.
    QTest::newRow("emblem.png") << QStringLiteral("emblem.png") << QSize(12 * 39, 39);
    QTest::newRow("icon32.png") << QStringLiteral("icon32.png") << QSize(32, 32);
    QTest::newRow("icon16.png") << QStringLiteral("icon16.png") << QSize(16, 16);
}

void WidgetsTest::picturesHaveTheirSizes() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    // Loaded from the compiled-in resource. A missing or unreadable file gives a null image, which
    // fails with the file's name before the size is compared.
    const QImage picture(QStringLiteral(":/pictures/") + name);
    QVERIFY2(!picture.isNull(), qPrintable(name));
    QCOMPARE(picture.size(), size);
}

// Creates the QApplication the widgets need and runs every slot. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(WidgetsTest)
#include "test_widgets.moc"
