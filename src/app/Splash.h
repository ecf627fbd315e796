#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class TExeVersion;
class TGlownaForma;

// The splash window: its construction checks the display, scans the catalogue into the main
// window's index, enables the main window and hides itself again.
class TSplashForm : public QWidget {
    Q_OBJECT

public:
    TSplashForm(TGlownaForma& mainWindow, bool hasArguments, QWidget* parent = nullptr);
    ~TSplashForm() override;

    // False when the program was ended during the sequence.
    bool Completed() const { return completed_; }

    QLabel* Image1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    TExeVersion* ExeVersion1 = nullptr;

    // Moves the bar one step on and lets the window system's events in, so that the window is
    // painted during the scan under a window manager too.
    void StepProgress();

private:
    // Waits until the window is on screen and paints it whole.
    void ShowBeforeScan();
    bool IsOnScreen() const;

    bool CheckColourDepth(bool hasArguments);

    int progressStep_ = 1;
    bool completed_ = false;
};

extern TSplashForm* SplashForm;
