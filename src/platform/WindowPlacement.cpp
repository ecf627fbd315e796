/*
 * Places secondary windows beside a window and keeps top-level window positions in step with the
 * window system. PositionKeeper watches Expose events on top-level windows and, once the queued
 * events have run, renews a stale position through RenewStalePosition. BesideWindow,
 * BesideWindowShrinking and NearWindow build on one another: each first tries the one before it
 * and falls back only when that result overlaps the asking window. QRect's right() and bottom()
 * are the last pixel inside, which is why the edges carry + 1.
 */
#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace platform {
namespace {

class PositionKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Always returns false, so every event still reaches its window unchanged.
        if (event->type() != QEvent::Expose) return false;
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window || !window->isTopLevel() || !window->isExposed()) return false;
        // Finds the widget that owns this system window; only the first match is handled.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowHandle() != window) continue;
            // After the notices already queued, which may bring the right place by themselves.
            QTimer::singleShot(0, widget, [guarded = QPointer<QWidget>(widget)] {
                // The QPointer skips the renewal when the widget is gone before the timer fires.
                if (guarded) RenewStalePosition(*guarded);
            });
            break;
        }
        return false;
    }
};

}  // namespace

void KeepWindowPositions() {
    static PositionKeeper* keeper = nullptr;
    // A second call does nothing, and nothing happens before the application exists. The keeper is
    // a child of qApp and lives as long as it does.
    if (keeper || !qApp) return;
    keeper = new PositionKeeper(qApp);
    qApp->installEventFilter(keeper);
}

QPoint BesideWindow(const QRect& asker, const QSize& size, const QRect& available) {
    constexpr int kGap = 8;
    // For example, an asker at (100,100) of 200×100 has its centre at (199,149). A 300×200 window
    // then gets middleY 49 and a right-hand x of 299 + 1 + 8 = 308; in a 1920×1080 area it stays
    // at (308,49).
    const int middleY = asker.center().y() - size.height() / 2;
    const int middleX = asker.center().x() - size.width() / 2;
    const QPoint candidates[] = {
        {asker.right() + 1 + kGap, middleY},
        {asker.left() - kGap - size.width(), middleY},
        {middleX, asker.bottom() + 1 + kGap},
        {middleX, asker.top() - kGap - size.height()},
    };
    // Kept inside the free area: the left and top edges win where the window is larger.
    const auto inside = [&](QPoint at) {
        // The min comes first and the max last, so a window wider or taller than the area is
        // pinned to the left or top edge.
        at.setX(std::max(available.left(), std::min(at.x(), available.right() + 1 - size.width())));
        at.setY(
            std::max(available.top(), std::min(at.y(), available.bottom() + 1 - size.height())));
        return at;
    };
    for (const QPoint& wanted : candidates) {
        const QPoint at = inside(wanted);
        // The test runs after clamping, because clamping can push a candidate back over the asking
        // window.
        if (!QRect(at, size).intersects(asker)) return at;
    }
    // No room anywhere: at the side with more room, against the screen's edge, so that the
    // window's other side and the controls below stay free.
    const int roomRight = available.right() - asker.right();
    const int roomLeft = asker.left() - available.left();
    // On a tie the right side is chosen.
    return inside(roomRight >= roomLeft ? candidates[0] : candidates[1]);
}

QRect BesideWindowShrinking(const QRect& asker, const QSize& size, const QSize& smallest,
                            const QRect& available) {
    // A whole window that already keeps clear of the asker needs no shrinking.
    const QPoint whole = BesideWindow(asker, size, available);
    if (!QRect(whole, size).intersects(asker)) return QRect(whole, size);
    constexpr int kGap = 8;
    // The free room on each side of the asking window, as wide or high as the free area.
    const int roomRight = available.right() - asker.right() - kGap;
    const int roomLeft = asker.left() - available.left() - kGap;
    const int roomBelow = available.bottom() - asker.bottom() - kGap;
    const int roomAbove = asker.top() - available.top() - kGap;
    const int height = std::min(size.height(), available.height());
    const int width = std::min(size.width(), available.width());
    const struct {
        int room;
        bool sideways;
        bool after;
    } sides[] = {{roomRight, true, true},
                 {roomLeft, true, false},
                 {roomBelow, false, true},
                 {roomAbove, false, false}};
    // Sides are tried right, left, below, above; the first whose room admits the smallest size
    // wins. For example, a room of 112 with a smallest width of 100 gives a width of
    // min(size.width, 112), while the height is only capped by the area. BesideWindow then places
    // the smaller window, trying sides in its own order.
    for (const auto& side : sides) {
        if (side.sideways && side.room >= smallest.width()) {
            const QSize shrunk(std::min(size.width(), side.room), height);
            return QRect(BesideWindow(asker, shrunk, available), shrunk);
        }
        if (!side.sideways && side.room >= smallest.height()) {
            const QSize shrunk(width, std::min(size.height(), side.room));
            return QRect(BesideWindow(asker, shrunk, available), shrunk);
        }
    }
    // No side fits even the smallest size, so the whole window is returned overlapping the asker,
    // where BesideWindow put it.
    return QRect(whole, size);
}

QRect NearWindow(const QRect& asker, const QRect& keepClear, const QSize& size,
                 const QSize& smallest, const QRect& available) {
    const QRect beside = BesideWindowShrinking(asker, size, smallest, available);
    if (!beside.intersects(asker)) return beside;
    constexpr int kGap = 8;
    const int roomRight = available.right() - asker.right() - kGap;
    const int roomLeft = asker.left() - available.left() - kGap;
    const int roomBelow = available.bottom() - asker.bottom() - kGap;
    const int roomAbove = asker.top() - available.top() - kGap;
    // As narrow (or as low) as the room asks, but never below the smallest size nor above the
    // size wanted, and never larger than the free area.
    const auto fitted = [](int room, int least, int most, int limit) {
        // The room is clamped into the range from min(least, most) to most, then capped by the
        // limit. For example, room 50, least 200, most 400 and limit 1920 give 200, and a negative
        // room also ends at least.
        return std::min(std::max(std::min(room, most), std::min(least, most)), limit);
    };
    const int height = std::min(size.height(), available.height());
    const int width = std::min(size.width(), available.width());
    const QSize sizes[] = {
        {fitted(roomRight, smallest.width(), size.width(), available.width()), height},
        {fitted(roomLeft, smallest.width(), size.width(), available.width()), height},
        {width, fitted(roomBelow, smallest.height(), size.height(), available.height())},
        {width, fitted(roomAbove, smallest.height(), size.height(), available.height())},
    };
    const auto inside = [&available](QPoint at, QSize shape) {
        at.setX(
            std::max(available.left(), std::min(at.x(), available.right() + 1 - shape.width())));
        at.setY(
            std::max(available.top(), std::min(at.y(), available.bottom() + 1 - shape.height())));
        return QRect(at, shape);
    };
    const QRect places[] = {
        inside({asker.right() + 1 + kGap, asker.center().y() - sizes[0].height() / 2}, sizes[0]),
        inside({asker.left() - kGap - sizes[1].width(), asker.center().y() - sizes[1].height() / 2},
               sizes[1]),
        inside({asker.center().x() - sizes[2].width() / 2, asker.bottom() + 1 + kGap}, sizes[2]),
        inside({asker.center().x() - sizes[3].width() / 2, asker.top() - kGap - sizes[3].height()},
               sizes[3]),
    };
    const auto area = [](const QRect& a, const QRect& b) {
        const QRect common = a.intersected(b);
        // Non-overlapping rectangles intersect in an empty rectangle, so the area is 0. The
        // product is taken in long long so that large areas cannot overflow int.
        return static_cast<long long>(common.width()) * common.height();
    };
    constexpr long long kClearWeight = 10;
    const auto covered = [&](const QRect& place) {
        // Pixels of the asker count once. Pixels also inside keepClear get nine more, ten in all,
        // and only the part of keepClear within the asker counts.
        return area(place, asker) + (kClearWeight - 1) * area(place, keepClear.intersected(asker));
    };
    QRect best = places[0];
    for (const QRect& place : places) {
        // The comparison is strict, so on equal cover the earlier place in right, left, below,
        // above order is kept.
        if (covered(place) < covered(best)) best = place;
    }
    return best;
}

// A window is stale only when it is a visible window with a system window whose known position
// differs from the widget's own top-left.
bool PositionIsStale(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return window.isWindow() && window.isVisible() && handle &&
           handle->position() != window.geometry().topLeft();
}

bool RenewStalePosition(QWidget& window) {
    if (!PositionIsStale(window)) return false;
    // Requests the place the widget already records, so the window manager reports the real
    // position back.
    window.windowHandle()->setPosition(window.geometry().topLeft());
    return true;
}

}  // namespace platform
