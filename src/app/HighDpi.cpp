/*
 * Rounds the program's scale factors to whole numbers while the process environment can still
 * steer Qt, that is, before the program's application object exists. MeasureScreenForScaling reads
 * the primary screen's free area through a short-lived QGuiApplication, with QT_SCALE_FACTOR
 * cleared during the reading and restored after it; its result supplies the `available` and
 * `screenFactor` arguments of UseWholeScaleFactors. UseWholeScaleFactors sets the Round policy,
 * rewrites both scale variables through WholeScaleFactors, and then lowers QT_SCALE_FACTOR with
 * FittingScaleFactor until MainWindowPixels fits.
 */
#include "app/HighDpi.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/main/GlownaForma.h"

namespace app {

int WholeScaleFactor(double requested) {
    // NaN, infinities and anything below 1 (0.7, say) all give 1.
    if (!std::isfinite(requested) || requested < 1.0) return 1;
    constexpr double kLargest = 16.0;
    // Capped at 16, then rounded half up by adding 0.5 and flooring: 1.5 gives floor(2.0) = 2,
    // 1.25 gives floor(1.75) = 1, 2.5 gives 3.
    return static_cast<int>(std::floor(std::min(requested, kLargest) + 0.5));
}

QString WholeScaleFactors(const QString& setting) {
    // A semicolon anywhere makes it the separator; otherwise commas split, so "1.5,2" is a list
    // too.
    const QChar separator =
        setting.contains(QLatin1Char(';')) ? QLatin1Char(';') : QLatin1Char(',');
    QStringList entries = setting.split(separator);
    for (QString& entry : entries) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        // The name keeps its '=' ("DP-2=1.25" becomes "DP-2=1"); with no '=' equals is -1, so
        // mid(0) reads the whole entry and the name is empty.
        const QString name = equals >= 0 ? entry.left(equals + 1) : QString();
        bool ok = false;
        const double factor = entry.mid(equals + 1).trimmed().toDouble(&ok);
        if (ok) entry = name + QString::number(WholeScaleFactor(factor));
    }
    return entries.join(separator);
}

int FittingScaleFactor(int whole, QSize windowAtOne, QSize available) {
    if (whole < 1) return 1;
    if (available.isEmpty() || windowAtOne.isEmpty()) return whole;
    int factor = whole;
    // The loop never goes below 1, even when the window does not fit at 1. For example, 640 × 449
    // at factor 2 is 1280 × 898, which is taller than 1366 × 728, so it drops to 1.
    while (factor > 1 && (windowAtOne.width() * factor > available.width() ||
                          windowAtOne.height() * factor > available.height())) {
        --factor;
    }
    return factor;
}

QSize MainWindowPixels(int screenFactor) {
    const int height =
        TGlownaForma::kClientHeight + 2 * TGlownaForma::kFrame + TGlownaForma::kCaptionHeight;
    // max keeps a zero or negative screen factor from producing an empty size.
    return QSize(TGlownaForma::kWidth, height) * std::max(screenFactor, 1);
}

void UseWholeScaleFactors(QSize available, int screenFactor) {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    for (const char* variable : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
        // Unset or blank variables are left alone, so no empty value is written back.
        if (!qEnvironmentVariableIsSet(variable)) continue;
        const QString setting = qEnvironmentVariable(variable);
        if (!setting.trimmed().isEmpty()) {
            qputenv(variable, WholeScaleFactors(setting).toUtf8());
        }
    }
    bool ok = false;
    // Reads the value just rounded, which is now a plain integer string.
    const int whole = qEnvironmentVariableIntValue("QT_SCALE_FACTOR", &ok);
    if (ok && whole > 1) {
        const int fitting = FittingScaleFactor(whole, MainWindowPixels(screenFactor), available);
        qputenv("QT_SCALE_FACTOR", QByteArray::number(fitting));
    }
}

ScreenRoom MeasureScreenForScaling(int argc, char** argv) {
    bool ok = false;
    const QString setting = qEnvironmentVariable("QT_SCALE_FACTOR");
    // The empty room this returns makes UseWholeScaleFactors keep the rounded factor unchanged.
    if (WholeScaleFactor(setting.trimmed().toDouble(&ok)) <= 1 || !ok) return {};
    // Measured without the setting, in the screen's own device pixels.
    const QByteArray kept = qgetenv("QT_SCALE_FACTOR");
    // Cleared so that the probe's geometry is not scaled by the setting itself.
    qunsetenv("QT_SCALE_FACTOR");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    ScreenRoom room;
    {
        // The probe takes out the arguments it knows; the program's own object must see them all.
        std::vector<char*> arguments(argv, argv + argc);
        arguments.push_back(nullptr);
        // QGuiApplication may take out arguments it knows and lower the count, so it gets a copy
        // of the count and of the pointer array, closed by a null as argv is.
        int count = argc;
        QGuiApplication probe(count, arguments.data());
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const qreal ratio = screen->devicePixelRatio();
            // The geometry is in device-independent pixels; times the ratio gives device pixels,
            // so 1280 × 680 at ratio 2 becomes 2560 × 1360.
            room.available = (QSizeF(screen->availableGeometry().size()) * ratio).toSize();
            room.screenFactor = std::max(1, qRound(ratio));
        }
    }
    // Restored only after the probe is destroyed at the end of the block, and restored even when
    // no screen was found.
    qputenv("QT_SCALE_FACTOR", kept);
    return room;
}

}  // namespace app
