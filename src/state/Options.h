#pragma once

#include <QColor>
#include <QObject>

namespace state {

// The program's settings, as the options dialog offers them, and whether the picture is in
// colour (the main window's switch), which decides whether darker edges may be chosen.
struct TOptionValues {
    bool DarkerEdges = true;         // darker colours at the edges of visibility
    bool AutoRepaint = true;         // the picture is drawn again when the element changes
    QColor ScaleColor = Qt::yellow;  // pen and font of the scale
    bool Angstroms = false;          // the scale's unit: angstroms, else nanometres
    bool LogAxis = false;            // a logarithmic wavelength axis
    bool NaturalLog = false;         // its logarithm: natural, else decimal
    bool ColourPicture = true;       // the picture is in colour (darker edges apply only then)

    // The axis kind the view arithmetic takes: 1 decimal, 2 natural.
    int LogKind() const { return NaturalLog ? 2 : 1; }

    bool operator==(const TOptionValues& other) const;
    bool operator!=(const TOptionValues& other) const { return !(*this == other); }
};

// The one copy of the program's settings. The options dialog edits it, the main window's buttons
// change single settings, and every window reads it and follows `changed`.
class TOptions : public QObject {
    Q_OBJECT

public:
    explicit TOptions(QObject* parent = nullptr);

    const TOptionValues& Values() const { return values_; }

    // Takes new values; `changed` follows only when something differs.
    void Set(const TOptionValues& values);

    void SetAngstroms(bool on);
    void SetLogAxis(bool on, bool naturalLog);
    void SetColourPicture(bool on);

signals:
    // The values after a change, and those before it.
    void changed(const state::TOptionValues& now, const state::TOptionValues& before);

private:
    TOptionValues values_;
};

}  // namespace state
