#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolButton;

// The program's help window: the help pages with back, forward and contents buttons.
class THelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit THelpWindow(QWidget* parent = nullptr);

    // Shows the page and brings the window to the front.
    void ShowPage(const QUrl& page);

    QTextBrowser* Browser = nullptr;
    QToolButton* BackButton = nullptr;
    QToolButton* ForwardButton = nullptr;
    QToolButton* ContentsButton = nullptr;

protected:
    // Esc closes the window, whichever of its controls has the focus.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QUrl contents_;
    bool placed_ = false;
};

// The help window, created on first use and kept for the rest of the run.
THelpWindow& HelpWindow();
