// The copy commands: the picture and the line list of the element shown, to the clipboard.
#include <QFontMetrics>
#include <QPainter>
#include <vector>

#include "catalog/ElementRecords.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "ui/main/GlownaForma.h"
#include "ui/main/SystemMenu.h"
#include "view/CopyTexts.h"

namespace {

// Room around the caption's text, in the picture's logical pixels.
constexpr int kCaptionMargin = 3;

}  // namespace

bool TGlownaForma::CopyCommandsEnabled() const { return State.SpectrumMode; }

bool TGlownaForma::LineListEnabled() const {
    return CopyCommandsEnabled() && view::AnyLineShown(State.Columns);
}

QList<TMenuCommand> TGlownaForma::CopyMenuCommands() {
    const auto enabled = [this] { return CopyCommandsEnabled(); };
    return {{QStringLiteral("CopyPictureCommand"),
             QStringLiteral("Kopiuj obraz widma"),
             {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
             [this] { CopySpectrumPicture(); },
             enabled},
            {QStringLiteral("CopyListCommand"),
             QString::fromUtf8("Kopiuj listę linii"),
             {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L)},
             [this] { CopyLineList(); },
             [this] { return LineListEnabled(); },
             // Its key with no line shown says that there is nothing to copy.
             [this] { CopyLineList(); }}};
}

QString TGlownaForma::SpectrumCaption() const { return view::PictureCaption(shownPicture_); }

QImage TGlownaForma::SpectrumPictureWithCaption() const {
    const QImage& canvas = Canvas().Image();
    const qreal ratio = canvas.devicePixelRatio();
    // The spectrum band and the scale band under it, across the drawing width, in the canvas's
    // own pixels.
    const QRect logical(0, SpectrumBand().Top, ClientWidth(),
                        ScaleBand().Bottom - SpectrumBand().Top);
    const QRect device(qRound(logical.x() * ratio), qRound(logical.y() * ratio),
                       qRound(logical.width() * ratio), qRound(logical.height() * ratio));
    QImage bands = canvas.copy(device);
    bands.setDevicePixelRatio(ratio);
    {
        // The scale band drawn afresh on a canvas of its own, so that a selection mark on the
        // axis stays in the window and out of the copy.
        render::TCanvas clean(Canvas().Width(), Canvas().Height());
        clean.SetScale(Canvas().Scale());
        clean.Font = Canvas().Font;
        clean.Pen = Canvas().Pen;
        clean.Pen.Mode = render::pmCopy;
        render::PaintScale(clean, shownPicture_, ScaleBand(), width());
        const QRect scale(0, ScaleBand().Top, ClientWidth(), ScaleBand().Bottom - ScaleBand().Top);
        QImage scaleImage = clean.Image().copy(
            QRect(qRound(scale.x() * ratio), qRound(scale.y() * ratio),
                  qRound(scale.width() * ratio), qRound(scale.height() * ratio)));
        scaleImage.setDevicePixelRatio(ratio);
        QPainter painter(&bands);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPointF(0, scale.y() - logical.y()), scaleImage);
    }

    // The caption, in the scale's font and colour on black; a caption wider than the picture
    // wraps rather than being cut.
    QFont font = Canvas().Font.Face;
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    const QString caption = SpectrumCaption();
    const QRect textArea(kCaptionMargin, 0, logical.width() - 2 * kCaptionMargin, 1 << 16);
    const QRect textRect =
        metrics.boundingRect(textArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption);
    const int captionHeight = textRect.height() + 2 * kCaptionMargin;

    QImage picture(device.width(), device.height() + qRound(captionHeight * ratio),
                   canvas.format());
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::black);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.drawImage(QPoint(0, 0), bands);
        painter.setFont(font);
        painter.setPen(render::ToQColor(shownPicture_.ScaleColor));
        painter.drawText(QRect(kCaptionMargin, logical.height() + kCaptionMargin, textArea.width(),
                               textRect.height()),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption);
    }
    return picture;
}

void TGlownaForma::CopySpectrumPicture() {
    if (!CopyCommandsEnabled()) return;
    platform::CopyImage(SpectrumPictureWithCaption());
    SetStatusText(QString::fromUtf8("Obraz widma skopiowano do schowka."));
}

void TGlownaForma::CopyLineList() {
    if (!CopyCommandsEnabled()) return;
    if (!LineListEnabled()) {
        // A header alone would pass for a list; the status line says why nothing was copied.
        SetStatusText(view::LineListCopiedText(0));
        return;
    }
    const render::TPictureSettings& settings = shownPicture_;
    std::vector<view::TListedLine> lines;
    // A list cut short would pass for the whole one, so after a failure nothing is copied.
    if (!catalogue_.ReadElementLines(settings.ElementNo,
                                     [&lines, &settings](const catalog::TCatalogRecord& record) {
                                         if (auto line = view::ListedLine(record, settings))
                                             lines.push_back(std::move(*line));
                                     })) {
        return;
    }
    const view::TLineTable table = view::LineTable(settings.ElementNo, lines, settings.Angstroms);
    platform::CopyTable(table.Text, table.Csv);
    SetStatusText(view::LineListCopiedText(lines.size()));
}
