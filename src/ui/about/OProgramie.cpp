#include "ui/about/OProgramie.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "platform/Application.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/widgets/ShadowLabel.h"
#include "platform/widgets/UrlLabel.h"
#include "ui/Pictures.h"
#include "ui/about/ExeVersion.h"

TOProgramie* OProgramie = nullptr;

namespace {

const QColor kAqua(0x00, 0xFF, 0xFF);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kBlack(0x00, 0x00, 0x00);

// Where Label1 keeps its right edge whatever its text.
constexpr int kBuildRight = 300;

// The OK button's picture: a green check mark, drawn here so that it does not depend on the
// desktop's icon theme.
QIcon CheckMarkIcon() {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QPolygonF mark{{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}};
    p.setPen(QPen(QColor(0x00, 0x40, 0x00), 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(mark);
    p.setPen(QPen(QColor(0x00, 0xA0, 0x00), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(mark);
    return QIcon(picture);
}

}  // namespace

TOProgramie::TOProgramie(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("OProgramie"));
    setFont(platform::ProgramFont());
    setWindowTitle(QStringLiteral("O programie"));
    setFixedSize(320, 200);
    setSizeGripEnabled(false);
    setBackgroundRole(QPalette::Button);  // grey under the picture
    setAutoFillBackground(true);

    ExeVersion1 = new TExeVersion(this);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 320, 200);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(QPixmap::fromImage(ui::TitlePicture()));

    ProLabel1 = new platform::ShadowLabel(this);
    ProLabel1->setObjectName(QStringLiteral("ProLabel1"));
    ProLabel1->setGeometry(88, 132, 161, 33);
    ProLabel1->setWordWrap(true);
    ProLabel1->setTextColor(kYellow);
    ProLabel1->setShadowColor(kBlack);
    ProLabel1->setShadowOffset(1);
    ProLabel1->setText(
        QString::fromUtf8("Pytania? Sugestie? Uwagi?  Wyślij pocztę autorowi na adres:"));

    ProUrlLabel1 = new platform::UrlLabel(this);
    ProUrlLabel1->setObjectName(QStringLiteral("ProUrlLabel1"));
    // Two pixels taller than a line of text, so that the shadow of the underline shows.
    ProUrlLabel1->setGeometry(88, 160, 153, 15);
    ProUrlLabel1->setLinkColor(kAqua);
    ProUrlLabel1->setVisitedColor(kAqua);
    ProUrlLabel1->setPressedColor(kRed);
    ProUrlLabel1->setShadowColor(kBlack);
    ProUrlLabel1->setShadowOffset(2);
    connect(ProUrlLabel1, &platform::UrlLabel::openFailed, this, &TOProgramie::MailProgramMissing);
    SetAuthorAddress(BuiltInAddress());

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    // A style sheet, so that no desktop theme can give the label its own text colour.
    Label1->setStyleSheet(QStringLiteral("color: %1; background: transparent").arg(kRed.name()));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setGeometry(244, 82, 56, 13);

    BitBtn1 = new QPushButton(CheckMarkIcon(), QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(248, 144, 57, 33);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TOProgramie::BitBtn1Click);

    // The build text, once; the label grows to the left.
    Label1->setText(QStringLiteral("Build ") + ExeVersion1->GetFileVersion());
    const int width = Label1->fontMetrics().horizontalAdvance(Label1->text());
    Label1->setGeometry(kBuildRight - width, 82, width, 13);
}

TOProgramie::~TOProgramie() {
    if (OProgramie == this) OProgramie = nullptr;
}

QString TOProgramie::BuiltInAddress() { return QString::fromUtf8(TARNEVIK_CONTACT); }

void TOProgramie::SetAuthorAddress(const QString& address) {
    authorAddress_ = address.trimmed();
    ProUrlLabel1->setText(authorAddress_);
    ProUrlLabel1->setTarget(
        authorAddress_.isEmpty() ? QUrl() : QUrl(QStringLiteral("mailto:") + authorAddress_));
    ProUrlLabel1->setVisible(!authorAddress_.isEmpty());
}

void TOProgramie::setVisible(bool visible) {
    // Centred on the screen the user works on, the one of the window that opened us, before the
    // window is shown: a move just before it is mapped can leave the window system's idea of the
    // place behind (platform/WindowPlacement.h).
    if (visible && !isVisible()) {
        const QWidget* opener = QApplication::activeWindow();
        const QScreen* screen = opener && opener != this ? opener->screen() : this->screen();
        if (screen) move(screen->availableGeometry().center() - rect().center());
    }
    QDialog::setVisible(visible);
}

void TOProgramie::MailProgramMissing() {
    platform::CopyText(authorAddress_);
    platform::MessageBox(
        QStringLiteral("O programie"),
        QString::fromUtf8("Nie znaleziono programu pocztowego, który otworzyłby ten adres.\n"
                          "Adres %1 skopiowano do schowka: wklej go w oknie nowej wiadomości.")
            .arg(authorAddress_),
        platform::Buttons::Ok, platform::Icon::Information, this);
}

void TOProgramie::keyPressEvent(QKeyEvent* event) {
    // Only OK ends the window; Esc is taken and does nothing.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TOProgramie::BitBtn1Click() { accept(); }
