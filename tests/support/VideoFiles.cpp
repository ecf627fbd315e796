/*
 * Writes a small MJPEG AVI for tests, all built in memory before the file is opened. Little-endian
 * helpers build RIFF chunks. The header list describes one video stream sized from the first
 * frame. Each frame is encoded as a JPEG into a '00dc' chunk of the movie list, and an idx1 index
 * records each chunk's offset and size. The file is created only after every frame has encoded, so
 * a failed encoding leaves no file behind.
 */
#include "support/VideoFiles.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QtEndian>

namespace testing_support {
namespace {

void Put32(QByteArray& bytes, quint32 value) {
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

void Put16(QByteArray& bytes, quint16 value) {
    char le[2];
    qToLittleEndian(value, le);
    bytes.append(le, 2);
}

// A RIFF chunk: its four-letter name, its size, its data padded to an even length.
QByteArray Chunk(const char* name, const QByteArray& data) {
    QByteArray chunk(name, 4);
    Put32(chunk, static_cast<quint32>(data.size()));
    chunk += data;
    // RIFF pads odd data with one zero byte, and the size field does not count it: a 5-byte body
    // gives size 5 followed by 6 data bytes.
    if (data.size() % 2 != 0) chunk.append('\0');
    return chunk;
}

QByteArray List(const char* type, const QByteArray& data) {
    return Chunk("LIST", QByteArray(type, 4) + data);
}

}  // namespace

bool WriteMjpegAvi(const QString& path, const std::vector<QImage>& frames, int fps, int quality) {
    // No frames, or a rate of zero or less, gives false before anything is written; the rate also
    // divides below.
    if (frames.empty() || fps <= 0) return false;
    const int width = frames.front().width();
    const int height = frames.front().height();
    const auto count = static_cast<quint32>(frames.size());

    QByteArray main;                                   // avih
    // Whole microseconds: 25 fps gives 40000 and 30 fps gives 33333.
    Put32(main, static_cast<quint32>(1000000 / fps));  // microseconds a frame
    Put32(main, 0);                                    // greatest bytes a second
    Put32(main, 0);                                    // padding
    Put32(main, 0x10);                                 // AVIF_HASINDEX
    Put32(main, count);
    Put32(main, 0);  // initial frames
    Put32(main, 1);  // streams
    Put32(main, 0);  // buffer
    Put32(main, static_cast<quint32>(width));
    Put32(main, static_cast<quint32>(height));
    for (int i = 0; i < 4; ++i) Put32(main, 0);

    QByteArray stream("vidsMJPG", 8);          // strh
    Put32(stream, 0);                          // flags
    Put16(stream, 0);                          // priority
    Put16(stream, 0);                          // language
    Put32(stream, 0);                          // initial frames
    Put32(stream, 1);                          // scale
    Put32(stream, static_cast<quint32>(fps));  // rate: fps frames each `scale` seconds
    Put32(stream, 0);                          // start
    Put32(stream, count);                      // length
    Put32(stream, 0);                          // buffer
    Put32(stream, 0xFFFFFFFF);                 // quality: the default
    Put32(stream, 0);                          // sample size
    // The frame rectangle: left, top, right, bottom.
    for (const int edge : {0, 0, width, height}) Put16(stream, static_cast<quint16>(edge));

    QByteArray format;  // strf: BITMAPINFOHEADER
    Put32(format, 40);
    Put32(format, static_cast<quint32>(width));
    Put32(format, static_cast<quint32>(height));
    Put16(format, 1);
    Put16(format, 24);
    format += QByteArray("MJPG", 4);
    // The size of an uncompressed 24-bit frame: 640 x 480 gives 921600.
    Put32(format, static_cast<quint32>(width * height * 3));
    for (int i = 0; i < 4; ++i) Put32(format, 0);

    const QByteArray header = List(
        "hdrl", Chunk("avih", main) + List("strl", Chunk("strh", stream) + Chunk("strf", format)));

    QByteArray movie("movi", 4);
    QByteArray index;
    for (const QImage& frame : frames) {
        QBuffer jpeg;
        jpeg.open(QIODevice::WriteOnly);
        if (!frame.convertToFormat(QImage::Format_RGB32).save(&jpeg, "JPG", quality)) return false;
        // Offsets count from the 'movi' type code, the first byte of the movie list's data, so the
        // first frame's chunk sits at offset 4.
        const auto offset = static_cast<quint32>(movie.size());
        movie += Chunk("00dc", jpeg.data());
        index += QByteArray("00dc", 4);
        Put32(index, 0x10);  // AVIIF_KEYFRAME
        Put32(index, offset);
        Put32(index, static_cast<quint32>(jpeg.data().size()));
    }
    // The index follows the movie list, and its offsets point into that list.
    const QByteArray body =
        QByteArray("AVI ", 4) + header + Chunk("LIST", movie) + Chunk("idx1", index);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray riff = Chunk("RIFF", body);
    return file.write(riff) == riff.size() && file.flush();
}

}  // namespace testing_support
