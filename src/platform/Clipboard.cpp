/*
 * Builds a fresh QMimeData for each copy, fills it with the formats for a picture, a line of text
 * or a table, and hands it to the system clipboard through Put, which releases ownership to it.
 * Each call replaces whatever the clipboard held before.
 */
#include "platform/Clipboard.h"

#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <memory>

namespace platform {

namespace {

// Hands the data over to the clipboard, which owns it from then on.
void Put(std::unique_ptr<QMimeData> data) {
    QGuiApplication::clipboard()->setMimeData(data.release(), QClipboard::Clipboard);
}

}  // namespace

void CopyImage(const QImage& image) {
    auto data = std::make_unique<QMimeData>();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // If PNG encoding fails, the "image/png" entry is skipped and only the image data goes on the
    // clipboard.
    if (image.save(&buffer, "PNG")) data->setData(QStringLiteral("image/png"), png);
    data->setImageData(image);
    Put(std::move(data));
}

void CopyText(const QString& text) {
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    Put(std::move(data));
}

void CopyTable(const QString& text, const QString& csv) {
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    data->setData(QString::fromLatin1(kCsvMimeType), csv.toUtf8());
    Put(std::move(data));
}

}  // namespace platform
