#include "app/HighDpi.h"

#include <QGuiApplication>
#include <QStringList>
#include <cmath>

namespace app {

int WholeScaleFactor(double requested) {
    if (!std::isfinite(requested) || requested < 1.0) return 1;
    constexpr double kLargest = 16.0;
    return static_cast<int>(std::floor(std::min(requested, kLargest) + 0.5));
}

QString WholeScaleFactors(const QString& setting) {
    const QChar separator =
        setting.contains(QLatin1Char(';')) ? QLatin1Char(';') : QLatin1Char(',');
    QStringList entries = setting.split(separator);
    for (QString& entry : entries) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        const QString name = equals >= 0 ? entry.left(equals + 1) : QString();
        bool ok = false;
        const double factor = entry.mid(equals + 1).trimmed().toDouble(&ok);
        if (ok) entry = name + QString::number(WholeScaleFactor(factor));
    }
    return entries.join(separator);
}

void UseWholeScaleFactors() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    for (const char* variable : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
        if (!qEnvironmentVariableIsSet(variable)) continue;
        const QString setting = qEnvironmentVariable(variable);
        if (!setting.trimmed().isEmpty()) {
            qputenv(variable, WholeScaleFactors(setting).toUtf8());
        }
    }
}

}  // namespace app
