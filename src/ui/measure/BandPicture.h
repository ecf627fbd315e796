#pragma once

#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QWidget>

#include "measure/Photo.h"

namespace ui {

// A photo of a spectrum (or a frame shown in grey), scaled to fit the widget, with the band the
// profile is taken along. Dragging over the picture marks a new band: a rectangle whose longer
// side is the band's centre line and whose shorter side its width. The ends of a band are then
// dragged on their own, which tilts it. From the keyboard, the arrow keys move the band by a
// pixel of the picture (ten with Shift) and with Ctrl move its second end only, which tilts it.
// Positions are in the picture's pixels.
class TBandPicture : public QWidget {
    Q_OBJECT

public:
    TBandPicture(QWidget* parent, int width, int height);

    // A new picture, with no band.
    void SetImage(const QImage& image);
    void Clear();
    const QImage& Image() const { return image_; }
    bool HasImage() const { return !image_.isNull(); }

    // The band, as the window sets it (its width from a spin box, say); not signalled.
    void SetBand(const measure::Band& band);
    const measure::Band& Band() const { return band_; }
    bool HasBand() const { return hasBand_; }

    // Between the widget's and the picture's pixels.
    QPointF ToImage(QPointF widgetPoint) const;
    QPointF ToWidget(QPointF imagePoint) const;
    // Where the picture stands in the widget.
    QRectF PictureRect() const { return shown_; }

signals:
    // The band changed under the pointer: while it is dragged, and once more when let go.
    void bandChanged();
    void bandFinished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    enum class Drag { None, New, First, Second };
    QPointF Clamped(QPointF imagePoint) const;
    void NewBandTo(QPointF imagePoint);

    QImage image_;
    QPixmap scaled_;
    QRectF shown_;
    measure::Band band_;
    bool hasBand_ = false;
    Drag drag_ = Drag::None;
    QPointF from_;
};

}  // namespace ui
