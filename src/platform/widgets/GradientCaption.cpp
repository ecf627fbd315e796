/*
 * Paints a custom title bar and turns mouse input on it into window actions. The two private
 * caption buttons are placed from the right edge on every resize, and painting fits the caption
 * between the icon and the minimise button, eliding it when needed. Whether the window is active
 * is read at paint time to choose between the banded gradient and the flat grey fill. Activation
 * events only schedule a repaint. A left drag uses the window system's move where it can, and
 * otherwise moves the window itself using dragOffset_.
 */
#include "platform/widgets/GradientCaption.h"

#include <qdrawutil.h>

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "platform/Application.h"

namespace platform {
namespace {

constexpr int kIconSize = 16;
constexpr QSize kButtonSize(16, 14);

// A title-bar button: a small raised box with a drawn glyph.
class CaptionButton : public QAbstractButton {
public:
    enum class Glyph { Minimize, Close };

    CaptionButton(Glyph glyph, QWidget* parent) : QAbstractButton(parent), glyph_(glyph) {
        setFocusPolicy(Qt::NoFocus);
        setFixedSize(kButtonSize);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        qDrawWinButton(&p, rect(), palette(), isDown(), &palette().brush(QPalette::Button));
        // When pressed, the glyph is drawn one pixel right and down to match the sunken frame.
        p.translate(isDown() ? 1 : 0, isDown() ? 1 : 0);
        const QColor ink = palette().color(QPalette::ButtonText);
        if (glyph_ == Glyph::Minimize) {
            p.fillRect(QRect(4, 9, 6, 2), ink);
        } else {
            p.setPen(QPen(ink, 1.5));
            p.setRenderHint(QPainter::Antialiasing);
            // The half-pixel ends put the 1.5-wide antialiased strokes on pixel centres, forming
            // an X in the 16 × 14 box.
            p.drawLine(QPointF(4.5, 3.5), QPointF(10.5, 9.5));
            p.drawLine(QPointF(10.5, 3.5), QPointF(4.5, 9.5));
        }
    }

private:
    Glyph glyph_;
};

}  // namespace

GradientCaption::GradientCaption(QWidget* parent)
    : QWidget(parent),
      minimize_(new CaptionButton(CaptionButton::Glyph::Minimize, this)),
      close_(new CaptionButton(CaptionButton::Glyph::Close, this)) {
    QFont bold = ProgramFont();
    bold.setBold(true);
    setFont(bold);
    setFocusPolicy(Qt::NoFocus);
    minimize_->setAccessibleName(QStringLiteral("Minimalizuj"));
    minimize_->setAccessibleDescription(QStringLiteral("Minimalizacja okna"));
    close_->setAccessibleName(QStringLiteral("Zamknij"));
    close_->setAccessibleDescription(QString::fromUtf8("Zamknięcie okna"));
    // Minimising acts on the top-level window directly; what closing means is left to whoever
    // receives the signal.
    connect(minimize_, &QAbstractButton::clicked, this, [this] { window()->showMinimized(); });
    connect(close_, &QAbstractButton::clicked, this, &GradientCaption::closeRequested);
}

void GradientCaption::setText(const QString& text) {
    text_ = text;
    update();
}

void GradientCaption::setIcon(const QPixmap& icon) {
    icon_ = icon;
    update();
}

QSize GradientCaption::sizeHint() const { return {200, kHeight}; }

QRect GradientCaption::iconRect() const {
    return {2, (height() - kIconSize) / 2, kIconSize, kIconSize};
}

QColor GradientCaption::activeEndColor() const {
    return palette().color(QPalette::Active, QPalette::Highlight);
}

QColor GradientCaption::bandColor(int step) const {
    const QColor end = activeEndColor();
    // Integer linear mix from the start colour at step 0 to the end colour at step kSteps - 1.
    // With an end red of 0, step 64 gives 151 + (0 - 151) * 64 / 127 = 151 - 76 = 75.
    const auto mix = [step](int from, int to) { return from + (to - from) * step / (kSteps - 1); };
    return QColor(mix(kGradientStart.red(), end.red()), mix(kGradientStart.green(), end.green()),
                  mix(kGradientStart.blue(), end.blue()));
}

bool GradientCaption::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::ActivationChange:
            update();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

void GradientCaption::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool active = isActiveWindow();
    if (active) {
        // Discrete bands, as the platform draws them, not a smooth blend.
        for (int step = 0; step < kSteps; ++step) {
            // Each band edge uses the same formula for both sides, so the bands tile with no gaps.
            // At width 200, band 0 spans x 0 to 1 and band 1 spans 1 to 3.
            const int left = width() * step / kSteps;
            const int right = width() * (step + 1) / kSteps;
            p.fillRect(QRect(left, 0, right - left, height()), bandColor(step));
        }
    } else {
        p.fillRect(rect(), kInactiveColor);
    }
    int x = 2;
    if (!icon_.isNull()) {
        p.drawPixmap(iconRect(), icon_);
        // The text starts 3 pixels past the icon: with the icon at x 2 through 17, that is x 21.
        x = iconRect().right() + 1 + 3;
    }
    const int textRight = minimize_->x() - 4;
    // If the bar is too narrow to leave any room for text, the caption is not drawn.
    if (textRight <= x) return;
    const QRect textBox(x, 0, textRight - x, height());
    p.setPen(active ? kActiveText : kInactiveText);
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
               fontMetrics().elidedText(text_, Qt::ElideRight, textBox.width()));
}

void GradientCaption::resizeEvent(QResizeEvent* event) {
    const int top = (height() - kButtonSize.height()) / 2;
    // Close sits 2 pixels from the right edge and minimise 2 pixels left of close. At width 200
    // and height 18 they start at x 182 and x 164, both at y 2.
    close_->move(width() - 2 - kButtonSize.width(), top);
    minimize_->move(close_->x() - 2 - kButtonSize.width(), top);
    QWidget::resizeEvent(event);
}

void GradientCaption::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // A right click anywhere, the icon included, opens the menu at the pointer.
        emit systemMenuRequested(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    if (!icon_.isNull() && iconRect().contains(event->position().toPoint())) {
        emit systemMenuRequested(mapToGlobal(QPoint(0, height())));
        return;
    }
    QWidget* top = window();
    QWindow* handle = top->windowHandle();
    // Once the system move starts, the window system carries the drag and no pointer moves are
    // tracked here.
    if (handle && handle->startSystemMove()) return;
    // No system move (as on the offscreen platform): follow the pointer ourselves.
    dragging_ = true;
    // The pointer's offset from the window corner is kept so the window does not jump to the
    // pointer on the first move.
    dragOffset_ = event->globalPosition().toPoint() - top->pos();
}

void GradientCaption::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    window()->move(event->globalPosition().toPoint() - dragOffset_);
}

void GradientCaption::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

}  // namespace platform
