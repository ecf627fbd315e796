#include "app/Splash.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImageReader>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QWindow>

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Display.h"
#include "ui/Pictures.h"
#include "ui/about/ExeVersion.h"
#include "ui/main/GlownaForma.h"

TSplashForm* SplashForm = nullptr;

namespace {

// How long the splash waits for the window system to put it on screen before it scans anyway.
constexpr qint64 kLongestWaitForScreenMs = 2000;

const char* const kLowColourShort =
    "Twój komputer pracuje w trybie 256 lub 16 kolorów.  Tarnevik wymaga trybu TrueColor lub co "
    "najmniej HighColor (65536 kolorów) dla poprawnego wyświetlania wszystkich elementów.  "
    "Wciśnij 'OK' by zakończyć program w celu zmiany ustawień trybu grafiki.";

const char* const kLowColourLong =
    "Twój komputer pracuje w trybie 256 lub 16 kolorów.  Tarnevik wymaga trybu TrueColor lub co "
    "najmniej HighColor (65536 kolorów) dla poprawnego wyświetlania wszystkich elementów.  "
    "Wciśnij 'OK' by zakończyć program w celu zmiany ustawień trybu grafiki lub 'Anuluj' by "
    "kontynuować pomimo tego (stanowczo nie zalecane!).";

QLabel* TransparentLabel(QWidget* parent, const QString& text, const QColor& colour) {
    auto* label = new QLabel(text, parent);
    label->setAttribute(Qt::WA_TranslucentBackground);
    // A style sheet, so that no desktop theme can give the label its own text colour.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent").arg(colour.name()));
    return label;
}

}  // namespace

TSplashForm::TSplashForm(TGlownaForma& mainWindow, bool hasArguments, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    SplashForm = this;
    // Every box of the start-up stands over the splash, from the colour check to the scan.
    struct StartUpBoxes {
        explicit StartUpBoxes(QWidget* splash) { platform::SetStartUpWindow(splash); }
        ~StartUpBoxes() { platform::SetStartUpWindow(nullptr); }
    } startUpBoxes(this);
    setObjectName(QStringLiteral("SplashForm"));
    setFont(platform::ProgramFont());
    setWindowTitle(QStringLiteral("Ładowanie programu..."));
    setFixedSize(320, 200);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    ExeVersion1 = new TExeVersion(this);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 321, 201);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(QPixmap::fromImage(ui::TitlePicture()));

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(96, 136, 201, 17);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    Label1 = TransparentLabel(this, QStringLiteral("Skanowanie pliku z danymi..."), Qt::cyan);
    Label1->setObjectName(QStringLiteral("Label1"));
    // As wide as its text in the program's font, which is wider than the form's 137 pixels.
    Label1->adjustSize();
    Label1->move(96, 164);

    Label2 = TransparentLabel(this, QStringLiteral("final version"), Qt::red);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setGeometry(244, 82, 56, 13);

    if (!CheckColourDepth(hasArguments)) return;

    // The build text keeps the label's right edge at x = 300.
    Label2->setText(QStringLiteral("Build ") + ExeVersion1->GetFileVersion());
    const int width = Label2->fontMetrics().horizontalAdvance(Label2->text());
    Label2->setGeometry(300 - width, 82, width, 13);

    if (const QScreen* screen = mainWindow.screen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    show();
    ShowBeforeScan();

    progressStep_ = ProgressBar1->maximum() / 20;
    mainWindow.SetStatusText(QStringLiteral("Skanowanie pliku z danymi..."));
    if (!mainWindow.Catalogue().Scan([this] { StepProgress(); })) return;
    mainWindow.SetStatusText(QStringLiteral("OK."));
    StepProgress();
    mainWindow.setEnabled(true);
    hide();
    completed_ = true;
}

TSplashForm::~TSplashForm() {
    if (SplashForm == this) SplashForm = nullptr;
}

void TSplashForm::ShowBeforeScan() {
    // Under a window manager the window is mapped when the manager has framed it, some time after
    // show(); what is painted before that is lost. So the window system's events are let in until
    // the window is on screen (for at most two seconds, should it never be), and the whole window
    // is painted then, picture, build text, label and bar. User input waits until the main window
    // is enabled.
    QElapsedTimer waited;
    waited.start();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    while (!IsOnScreen() && waited.elapsed() < kLongestWaitForScreenMs) {
        QCoreApplication::processEvents(
            QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TSplashForm::IsOnScreen() const {
    const QWindow* window = windowHandle();
    return window && window->isExposed();
}

void TSplashForm::StepProgress() {
    // The bar repaints itself at once when a new value changes its looks. The window system's
    // own events are let in too, so that a window exposed only now, or again, is painted during
    // the scan as well; user input waits until the main window is enabled.
    ProgressBar1->setValue(
        std::min(ProgressBar1->value() + progressStep_, ProgressBar1->maximum()));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TSplashForm::CheckColourDepth(bool hasArguments) {
    if (platform::DisplayColorCount() == -1) return true;
    if (!platform::DisplayCanBeDrawn()) {
        // The box below stays blank on such a screen: its text goes where it can be read.
        platform::PrepareForBlankWindows(
            QString::fromUtf8(hasArguments ? kLowColourLong : kLowColourShort), hasArguments);
    }
    const platform::Result answer =
        hasArguments
            ? platform::MessageBox(QStringLiteral("Uwaga!"), QString::fromUtf8(kLowColourLong),
                                   platform::Buttons::OkCancel, platform::Icon::Warning)
            : platform::MessageBox(QStringLiteral("Uwaga!"), QString::fromUtf8(kLowColourShort),
                                   platform::Buttons::Ok, platform::Icon::Warning);
    if (!hasArguments || answer == platform::Result::Ok) {
        platform::Terminate(1);
        return false;
    }
    return true;
}
