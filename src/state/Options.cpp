/*
 * Keeps the single set of option values; Set compares the new values with the held ones and, only
 * when they differ, stores them and emits changed with the new values and the previous ones. Each
 * single-setting setter copies the current values, alters its fields and passes them through Set.
 */
#include "state/Options.h"

namespace state {

bool TOptionValues::operator==(const TOptionValues& other) const {
    // All seven fields count, the scale colour by QColor equality.
    return DarkerEdges == other.DarkerEdges && AutoRepaint == other.AutoRepaint &&
           ScaleColor == other.ScaleColor && Angstroms == other.Angstroms &&
           LogAxis == other.LogAxis && NaturalLog == other.NaturalLog &&
           ColourPicture == other.ColourPicture;
}

TOptions::TOptions(QObject* parent) : QObject(parent) {}

void TOptions::Set(const TOptionValues& values) {
    if (values == values_) return;
    // The old values are copied first because values_ is overwritten before the signal carries
    // both.
    const TOptionValues before = values_;
    values_ = values;
    emit changed(values_, before);
}

void TOptions::SetAngstroms(bool on) {
    TOptionValues values = values_;
    values.Angstroms = on;
    Set(values);
}

void TOptions::SetLogAxis(bool on, bool naturalLog) {
    TOptionValues values = values_;
    values.LogAxis = on;
    values.NaturalLog = naturalLog;
    Set(values);
}

void TOptions::SetColourPicture(bool on) {
    TOptionValues values = values_;
    values.ColourPicture = on;
    Set(values);
}

}  // namespace state
