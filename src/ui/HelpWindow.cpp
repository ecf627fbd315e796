#include "ui/HelpWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/Application.h"
#include "platform/WindowPlacement.h"

namespace {

// The help's size, and the smallest it is made to stand beside the window that asks for it.
const QSize kHelpSize(620, 480);
const QSize kSmallestHelpSize(400, 300);

}  // namespace

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setFont(platform::ProgramFont());
    setWindowTitle(QStringLiteral("Tarnevik 1.0 — pomoc"));
    resize(kHelpSize);
    // Only the main window keeps the program running: closing it ends the program with the help
    // still open.
    setAttribute(Qt::WA_QuitOnClose, false);

    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(true);
        return b;
    };
    ContentsButton = button("ContentsButton", QString::fromUtf8("Spis treści"));
    BackButton = button("BackButton", QString::fromUtf8("◀ Wstecz"));
    ForwardButton = button("ForwardButton", QString::fromUtf8("Dalej ▶"));

    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("Browser"));
    QFont reading = platform::ProgramFont();
    reading.setPixelSize(13);
    Browser->setFont(reading);
    Browser->setOpenExternalLinks(false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(ContentsButton);
    bar->addWidget(BackButton);
    bar->addWidget(ForwardButton);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(Browser);

    BackButton->setEnabled(false);
    ForwardButton->setEnabled(false);
    connect(BackButton, &QToolButton::clicked, Browser, &QTextBrowser::backward);
    connect(ForwardButton, &QToolButton::clicked, Browser, &QTextBrowser::forward);
    connect(Browser, &QTextBrowser::backwardAvailable, BackButton, &QToolButton::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, ForwardButton, &QToolButton::setEnabled);
    connect(ContentsButton, &QToolButton::clicked, this, [this] {
        if (contents_.isValid()) Browser->setSource(contents_);
    });
}

void THelpWindow::ShowPage(const QUrl& page) {
    // The contents page sits beside every topic.
    contents_ = page.resolved(QUrl(QStringLiteral("index.html")));
    Browser->setSource(page);
    if (!isVisible()) {
        // Beside the window that asked for it, so that neither hides the other where the screen
        // has room for both; once shown it stays where the user keeps it.
        const QWidget* asker = QApplication::activeWindow();
        const QScreen* screen = asker && asker != this ? asker->screen() : this->screen();
        if (asker && asker != this && screen) {
            // Before the first showing the frame is not known: room for a title bar and borders.
            QSize frame = frameGeometry().size() - size();
            if (frame.isNull()) frame = QSize(8, 32);
            // Made narrower or lower, down to a readable size, where that lets it stand beside.
            const QRect place = platform::BesideWindowShrinking(
                asker->frameGeometry(), kHelpSize + frame, kSmallestHelpSize + frame,
                screen->availableGeometry());
            resize(place.size() - frame);
            move(place.topLeft());
        } else if (!placed_) {
            platform::CentreOnScreen(*this);
        }
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
}

void THelpWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

THelpWindow& HelpWindow() {
    static THelpWindow* window = new THelpWindow;
    return *window;
}
