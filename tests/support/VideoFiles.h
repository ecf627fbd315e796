#pragma once

#include <QImage>
#include <QString>
#include <vector>

// Video files for the live spectrometer's tests, written at test time.
namespace testing_support {

// Writes the pictures as an MJPEG AVI (each a JPEG of the given quality) of `fps` frames a
// second; false when the file cannot be written.
bool WriteMjpegAvi(const QString& path, const std::vector<QImage>& frames, int fps,
                   int quality = 92);

}  // namespace testing_support
