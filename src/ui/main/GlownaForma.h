#pragma once

#include <QWidget>
#include <functional>

#include "state/SpectrumState.h"

class QLabel;

// The program's only working window: the spectrum, its controls, and all of the program's state.
class TGlownaForma : public QWidget {
    Q_OBJECT

public:
    explicit TGlownaForma(QWidget* parent = nullptr);
    ~TGlownaForma() override;

    // The window's own fields.
    state::TSpectrumState State;

    // Builds ElementIndex from catalog.dat, stepping the progress once per twentieth of the file.
    // Returns false when a system error ended the program.
    bool ScanCatalogue(const std::function<void()>& stepProgress);

    // Shows the system's text for the last error in a "GetLastError" box and in the status line.
    void ReportFileError();

    QString StatusText() const;
    void SetStatusText(const QString& text);

    QLabel* StatusLine = nullptr;
};

// The single main window, from its creation at start-up to the end of the program.
extern TGlownaForma* GlownaForma;
