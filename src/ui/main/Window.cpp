// The main window itself: its controls made and placed (TGlownaFormaUi), its frame, its keys and
// the window menu; the handlers live in the files named after what they do.
#include <qdrawutil.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QSlider>

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Hints.h"
#include "platform/widgets/AnimatedImage.h"
#include "platform/widgets/DescriptionLabel.h"
#include "platform/widgets/DropDownList.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/GradientCaption.h"
#include "platform/widgets/LeverSwitch.h"
#include "platform/widgets/RepeatButton.h"
#include "platform/widgets/UpDown.h"
#include "ui/NavigatedView.h"
#include "ui/Pictures.h"
#include "ui/main/AccessibleNames.h"
#include "ui/main/GlownaForma.h"
#include "ui/main/MenuCommands.h"
#include "ui/main/SystemMenu.h"

// Cleared by the destructor only while it still points to the window being destroyed.
TGlownaForma* GlownaForma = nullptr;

namespace {

QPixmap Picture(const char* name) { return ui::ProgramPicture(QLatin1String(name)); }

// A raised, framed panel filled with the button colour.
QFrame* RaisedPanel(QWidget* parent, const char* name, const QRect& geometry) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Button);
    panel->setGeometry(geometry);
    // A press on the panel, or on a control of it that does not take the press, stays with the
    // panel: only the drawing area between the panels is the window's own to select on.
    panel->setAttribute(Qt::WA_NoMousePropagation);
    return panel;
}

// Sets the object name and geometry and returns the same pointer with its own type, so a creation
// can be named, placed and assigned in one statement.
template <typename Widget>
Widget* Place(Widget* widget, const char* name, const QRect& geometry) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

// A flat button showing a program picture, with its hint set.
platform::FlatButton* ToolButton(QWidget* parent, const char* name, const QRect& geometry,
                                 const char* picture, const QString& hint) {
    auto* button = Place(new platform::FlatButton(parent), name, geometry);
    button->setPicture(Picture(picture));
    platform::SetHint(button, hint);
    return button;
}

// A label that sizes itself to its text, its top-left corner where the layout puts it.
QLabel* Caption(QWidget* parent, const char* name, const QPoint& topLeft, const QString& text) {
    // The size is fitted to the text before the move, so only the top-left corner comes from the
    // layout.
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->adjustSize();
    label->move(topLeft);
    return label;
}

}  // namespace

// Frameless, so the caption and the frame are the window's own widgets and its own paintEvent.
TGlownaForma::TGlownaForma(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint) {
    setObjectName(QStringLiteral("GlownaForma"));
    setFont(platform::ProgramFont());
    setWindowTitle(QStringLiteral("Tarnevik 1.0"));
    // What a task bar or dock shows for the window: the program's name, without the version.
    setWindowIconText(QStringLiteral("Tarnevik"));
    setWindowIcon(QIcon(Picture("icon32.png")));
    // The fixed height is the client height, plus a frame at the top and the bottom, plus the
    // caption.
    setFixedSize(kWidth, kClientHeight + 2 * kFrame + kCaptionHeight);
    setEnabled(false);

    RxGradientCaption1 = Place(new platform::GradientCaption(this), "RxGradientCaption1",
                               QRect(kFrame, kFrame, kClientWidth, kCaptionHeight));
    RxGradientCaption1->setText(windowTitle());
    RxGradientCaption1->setIcon(Picture("icon16.png"));
    // The close box of the drawn caption closes the window.
    connect(RxGradientCaption1, &platform::GradientCaption::closeRequested, this, &QWidget::close);

    Client = Place(new ui::TSpectrumView(this, kClientWidth, kClientHeight, true), "ClientArea",
                   QRect(kFrame, kFrame + kCaptionHeight, kClientWidth, kClientHeight));
    // Every paint draws the picture from the state; the pointer is the window's own.
    Client->SetDraw([this] { FormPaint(); });
    // Pointer events reach the Form handlers as client coordinates.
    connect(Client, &ui::TSpectrumView::pointerPressed, this,
            [this](int x, int y) { FormMouseDown(x, y); });
    connect(Client, &ui::TSpectrumView::pointerReleased, this,
            [this](int x, int y) { FormMouseUp(x, y); });
    connect(Client, &ui::TSpectrumView::pointerMoved, this,
            [this](int x, int y) { FormMouseMove(x, y); });
    QPalette black = Client->palette();
    black.setColor(QPalette::Window, Qt::black);
    Client->setPalette(black);

    CreateToolBar();
    CreateBottomPanel();

    // Sits directly under the bottom panel, which runs from y 198 for 200 pixels.
    StatusLine = Place(new QLabel(Client), "StatusLine", QRect(0, 398, kClientWidth, 25));
    StatusLine->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusLine->setAutoFillBackground(true);
    StatusLine->setBackgroundRole(QPalette::Button);
    StatusLine->setIndent(2);
    StatusLine->setAttribute(Qt::WA_NoMousePropagation);

    // Called only once every control in the tab order exists.
    SetKeyboardOrder();
    // Made after both panels, because it binds the zoom and scroll buttons those panels create.
    navigation_ = new ui::TNavigatedView(
        this, Client, navigator_, [this] { return std::optional(NavigatorSettings()); },
        [this] { Repaint(); });
    navigation_->Bind({RxSpeedButton3, RxSpeedButton4, ScLeftButton, ScRightButton});
    // Needs the caption made above. The place returned by AddMainWindowCommands is kept for
    // AddWindowCommand.
    SystemMenu = new TSystemMenu(*this, *RxGradientCaption1);
    windowCommandsPlace_ = AddMainWindowCommands(*SystemMenu, *this, CopyMenuCommands());
    NameMainWindowControls(*this);
    // Key preview: the window's key handler sees every key before the focused control.
    qApp->installEventFilter(this);
    // Runs last, once every control exists and the key filter is in place.
    FormCreate();
}

TGlownaForma::~TGlownaForma() {
    if (GlownaForma == this) GlownaForma = nullptr;
}

// The 51-pixel buttons stand 56 pixels apart from x 8. The gap from 288 to 429 holds the
// brightness picture, the label and the slider.
void TGlownaForma::CreateToolBar() {
    SpeedBar = RaisedPanel(Client, "SpeedBar", QRect(0, 0, kClientWidth, 66));
    platform::SetHint(SpeedBar, QStringLiteral("| "));

    RxSpeedButton1 = ToolButton(
        SpeedBar, "RxSpeedButton1", QRect(8, 8, 51, 51), "btn_visible.png",
        QString::fromUtf8("Spektrum widzialne|Pokazanie spektrum widzialnego pierwiastka, również "
                          "jako tryb domyślny "));
    // RxSpeedButton1 and RxSpeedButton2 share group 1, and the first starts down. ShowsFullRange
    // and Edit1Change read whether RxSpeedButton2 is down.
    RxSpeedButton1->setGroupIndex(1);
    RxSpeedButton1->setDown(true);
    RxSpeedButton2 = ToolButton(
        SpeedBar, "RxSpeedButton2", QRect(64, 8, 51, 51), "btn_full.png",
        QString::fromUtf8("Pełne spektrum|Pokazanie pełnego spektrum pierwiastka, również jako "
                          "tryb domyślny"));
    RxSpeedButton2->setGroupIndex(1);

    RxSwitch1 = Place(new platform::LeverSwitch(SpeedBar), "RxSwitch1", QRect(120, 8, 51, 51));
    RxSwitch1->setOnPicture(Picture("lever_on.png"));
    RxSwitch1->setOffPicture(Picture("lever_off.png"));
    // Starts on, so the first picture has ColourOn set.
    RxSwitch1->setStateOn(true);
    platform::SetHint(RxSwitch1,
                      QString::fromUtf8("Kolorowanie spektrum|Włączanie/wyłączanie wyświetlania "
                                        "spektrum w kolorze dla światła widzialnego"));

    RxSpeedButton3 = ToolButton(
        SpeedBar, "RxSpeedButton3", QRect(176, 8, 51, 51), "zoom_in.png",
        QString::fromUtf8("Powiększ|Powiększenie spektrum x2 lub do wybranego zakresu "));
    RxSpeedButton4 = ToolButton(SpeedBar, "RxSpeedButton4", QRect(232, 8, 51, 51), "zoom_out.png",
                                QString::fromUtf8("Zmniejsz|Zmniejszenie spektrum x2"));

    Image1 = Place(new QLabel(SpeedBar), "Image1", QRect(288, 8, 137, 25));
    Image1->setPixmap(Picture("brightness.png"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Lies under the slider, whose area it overlaps, and shows only while the slider is hidden.
    Label4 =
        Place(new QLabel(QString::fromUtf8("Regulator jasności dostępny po wyświetleniu widma"),
                         SpeedBar),
              "Label4", QRect(288, 32, 136, 26));
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label4->setWordWrap(true);
    // Two lines, as the box holds: the text is set a little tighter than the rest.
    QFont tight = Label4->font();
    tight.setLetterSpacing(QFont::PercentageSpacing, 94);
    Label4->setFont(tight);
    Label4->setStyleSheet(QStringLiteral("color: rgb(147, 126, 115)"));

    // Its value becomes the picture's Exposure. It starts hidden, at 50, moving in steps of 5.
    TrackBar2 = Place(new QSlider(Qt::Horizontal, SpeedBar), "TrackBar2", QRect(284, 34, 145, 25));
    TrackBar2->setRange(0, 100);
    TrackBar2->setValue(50);
    TrackBar2->setSingleStep(5);
    TrackBar2->setPageStep(5);
    TrackBar2->setTickPosition(QSlider::TicksBelow);
    TrackBar2->setTickInterval(5);
    // Takes focus only when clicked, and is left out of the tab order.
    TrackBar2->setFocusPolicy(Qt::ClickFocus);
    // The slider lies on the label and hides it while shown.
    TrackBar2->setAutoFillBackground(true);
    TrackBar2->setBackgroundRole(QPalette::Button);
    TrackBar2->setVisible(false);
    platform::SetHint(TrackBar2, QString::fromUtf8("Natężenie widma|Ustawienie względnego "
                                                   "natężenia widma (naświetlenia kliszy)"));

    SpeedButton3 = ToolButton(SpeedBar, "SpeedButton3", QRect(432, 8, 51, 51), "btn_options.png",
                              QStringLiteral("Opcje|Opcje programu"));
    SpeedButton2 = ToolButton(SpeedBar, "SpeedButton2", QRect(488, 8, 51, 51), "btn_about.png",
                              QStringLiteral("O programie|Informacja o programie"));
    SpeedButton1 = ToolButton(SpeedBar, "SpeedButton1", QRect(544, 8, 51, 51), "btn_help.png",
                              QStringLiteral("Pomoc|Pomoc"));
    RxSpeedButton5 = ToolButton(SpeedBar, "RxSpeedButton5", QRect(600, 8, 27, 51), "btn_exit.png",
                                QString::fromUtf8("Wyjście|Zakończenie pracy programu"));

    connect(RxSpeedButton1, &platform::FlatButton::clicked, this, &TGlownaForma::BitBtn5Click);
    connect(RxSpeedButton2, &platform::FlatButton::clicked, this, &TGlownaForma::BitBtn6Click);
    connect(RxSwitch1, &platform::LeverSwitch::switchedOn, this, &TGlownaForma::RxSwitch1On);
    connect(RxSwitch1, &platform::LeverSwitch::switchedOff, this, &TGlownaForma::RxSwitch1Off);
    // A slider change runs the same handler as a click on any stage check box.
    connect(TrackBar2, &QSlider::valueChanged, this, &TGlownaForma::CheckBox1Click);
    connect(SpeedButton3, &platform::FlatButton::clicked, this, &TGlownaForma::OpcjeClick);
    connect(SpeedButton2, &platform::FlatButton::clicked, this, &TGlownaForma::HelpAbout);
    connect(SpeedButton1, &platform::FlatButton::clicked, this, &TGlownaForma::HelpContents);
    connect(RxSpeedButton5, &platform::FlatButton::clicked, this,
            &TGlownaForma::RxSpeedButton5Click);
}

void TGlownaForma::CreateBottomPanel() {
    // Filtered by the window, so that mouse moves over the panel stop the animation (see
    // eventFilter).
    Panel1 = RaisedPanel(Client, "Panel1", QRect(0, 198, kClientWidth, 200));
    platform::SetHint(Panel1, QStringLiteral("| "));
    Panel1->installEventFilter(this);

    CreateStageGroup();

    ScLeftButton = Place(new platform::RepeatButton(Panel1), "ScLeftButton", QRect(184, 8, 25, 57));
    ScLeftButton->setPicture(Picture("scroll_left.png"));
    ScLeftButton->setRepeat(true);
    platform::SetHint(ScLeftButton,
                      QString::fromUtf8("W lewo|Przesunięcie się w lewo po spektrum"));

    // ProSpeedButton1 (rows 40 to 65) and Button1 (rows 8 to 41) share columns 208 to 329 between
    // the scroll buttons. BitBtn1, made after both, covers the same columns over rows 8 to 65 and
    // so stacks above them.
    ProSpeedButton1 =
        Place(new platform::RepeatButton(Panel1), "ProSpeedButton1", QRect(208, 40, 121, 25));
    ProSpeedButton1->setText(QStringLiteral("jednostki: nanometry"));
    platform::SetHint(ProSpeedButton1, QString::fromUtf8("Kliknij by znienić jednostki podziałki"));

    Button1 = Place(new platform::RepeatButton(Panel1), "Button1", QRect(208, 8, 121, 33));
    Button1->setText(QStringLiteral("typ skali: liniowa"));
    platform::SetHint(Button1, QString::fromUtf8("Kliknij by zmnienić typ skali"));

    BitBtn1 = Place(new platform::RepeatButton(Panel1), "BitBtn1", QRect(208, 8, 121, 57));
    BitBtn1->setPicture(Picture("start.png"));
    platform::SetHint(BitBtn1, QStringLiteral("|Rysowanie widma wybranego pierwiastka"));

    ScRightButton =
        Place(new platform::RepeatButton(Panel1), "ScRightButton", QRect(328, 8, 25, 57));
    ScRightButton->setPicture(Picture("scroll_right.png"));
    ScRightButton->setRepeat(true);
    platform::SetHint(ScRightButton,
                      QString::fromUtf8("W prawo|Przesunięcie się w prawo po spektrum"));

    CreateElementGroup();
    CreateDescriptionGroup();

    connect(ProSpeedButton1, &platform::RepeatButton::clicked, this,
            &TGlownaForma::ProSpeedButton1Click);
    connect(Button1, &platform::RepeatButton::clicked, this, &TGlownaForma::Button1Click);
    connect(BitBtn1, &platform::RepeatButton::clicked, this, &TGlownaForma::BitBtn1Click);
}

void TGlownaForma::CreateStageGroup() {
    GroupBox1 = Place(new QGroupBox(QStringLiteral("Rysuj linie pierwiastka"), Panel1), "GroupBox1",
                      QRect(8, 8, 169, 185));
    // One row for each ion stage: the member to fill, its object name, its top, the width its
    // caption must fit in, and its caption.
    const struct {
        QCheckBox** box;
        const char* name;
        int top, width;
        const char* caption;
    } stages[] = {
        {&CheckBox1, "CheckBox1", 32, 109, "niezjonizowanego"},
        {&CheckBox2, "CheckBox2", 60, 97, "zjonizowanego"},
        {&CheckBox3, "CheckBox3", 88, 145, "podwójnie zjonizowanego"},
        {&CheckBox4, "CheckBox4", 116, 137, "potrójnie zjonizowanego"},
        {&CheckBox5, "CheckBox5", 144, 153, "poczwórnie zjonizowanego"},
    };
    for (const auto& stage : stages) {
        *stage.box = Place(new QCheckBox(QString::fromUtf8(stage.caption), GroupBox1), stage.name,
                           QRect(12, stage.top, stage.width, 17));
        // A caption a little wider than its box in this font is set a little tighter, so that
        // its last letter is not cut.
        QFont tight = (*stage.box)->font();
        // Steps the letter spacing down from 99% one point at a time until the box's size hint
        // fits its width, stopping at 90%. A caption that already fits keeps the normal font, and
        // one still too wide at 90% keeps that spacing.
        for (int spacing = 99; (*stage.box)->sizeHint().width() > stage.width && spacing >= 90;
             --spacing) {
            tight.setLetterSpacing(QFont::PercentageSpacing, spacing);
            (*stage.box)->setFont(tight);
        }
        // All five boxes run the same handler.
        connect(*stage.box, &QCheckBox::clicked, this, &TGlownaForma::CheckBox1Click);
    }
    // Only the first stage is ticked at start.
    CheckBox1->setChecked(true);
}

void TGlownaForma::CreateElementGroup() {
    GroupBox2 = Place(new QGroupBox(QString::fromUtf8("Wybór pierwiastka"), Panel1), "GroupBox2",
                      QRect(184, 72, 169, 121));
    // Filtered for mouse moves, like Panel1 and Image2.
    GroupBox2->installEventFilter(this);

    Label1 = Caption(GroupBox2, "Label1", QPoint(16, 24), QStringLiteral("Nazwa:"));
    ComboBox1 = Place(new QComboBox(GroupBox2), "ComboBox1", QRect(64, 24, 89, 21));
    // The lists follow their own order, which is why State keeps maps between element numbers and
    // list indices.
    for (const auto& entry : state::kElementNames)
        ComboBox1->addItem(QString::fromUtf8(entry.text));
    platform::SetDropDownRows(ComboBox1, 10);

    Label3 = Caption(GroupBox2, "Label3", QPoint(16, 56), QStringLiteral("Symbol:"));
    ComboBox2 = Place(new QComboBox(GroupBox2), "ComboBox2", QRect(80, 56, 73, 21));
    for (const auto& entry : state::kElementSymbols) {
        ComboBox2->addItem(QString::fromUtf8(entry.text));
    }
    platform::SetDropDownRows(ComboBox2, 8);

    Label2 = Caption(GroupBox2, "Label2", QPoint(16, 88), QStringLiteral("Liczba atomowa:"));
    Edit1 = Place(new QLineEdit(QStringLiteral("1"), GroupBox2), "Edit1", QRect(104, 88, 25, 21));
    // Two digits and a range of 1 to 99, matching the clamp in Edit1Change.
    Edit1->setMaxLength(2);
    UpDown1 = Place(new platform::UpDown(GroupBox2), "UpDown1", QRect(129, 88, 15, 21));
    UpDown1->SetAssociate(Edit1);
    UpDown1->SetRange(1, 99);
    UpDown1->SetPosition(1);

    // The lists show the selected element; selections made here raise no change event.
    ComboBox1->setCurrentIndex(State.ElementToName[State.ElementNo - 1]);
    // Indexed by ElementNo - 1, so ElementNo must already be between 1 and 99.
    ComboBox2->setCurrentIndex(State.ElementToSymbol[State.ElementNo - 1]);

    // The lists use activated, which Qt sends only on a user's choice. So the setCurrentIndex
    // calls in Edit1Change do not lead back into the list handlers.
    connect(Edit1, &QLineEdit::textChanged, this, &TGlownaForma::Edit1Change);
    connect(ComboBox1, &QComboBox::activated, this, &TGlownaForma::ComboBox1Change);
    connect(ComboBox2, &QComboBox::activated, this, &TGlownaForma::ComboBox2Change);
}

void TGlownaForma::CreateDescriptionGroup() {
    GroupBox3 = Place(new QGroupBox(QStringLiteral("Opis linii spektralnych"), Panel1), "GroupBox3",
                      QRect(360, 8, 265, 137));
    RxLabel1 = Place(new platform::DescriptionLabel(GroupBox3), "RxLabel1", QRect(8, 16, 250, 110));
    // Fixed to its box, so a long description wraps rather than resizing the label.
    RxLabel1->setFixedSize(250, 110);
    RxLabel1->setText(
        QStringLiteral("Wybierz pierwiastek, typ linii pierwiastka, i kliknij 'Start'"));
    // Moving the mouse over the description stops the animation.
    connect(RxLabel1, &platform::DescriptionLabel::mouseMoved, this, &TGlownaForma::StopAnimation);

    Bevel1 = Place(new QFrame(Panel1), "Bevel1", QRect(376, 149, 233, 41));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Image2 = Place(new QLabel(Panel1), "Image2", QRect(377, 150, 193, 40));
    Image2->setPixmap(Picture("logo.png"));
    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without tracking, a label gets move events only while a button is held, and the filter would
    // miss plain hovering.
    Image2->setMouseTracking(true);
    Image2->installEventFilter(this);

    AnimatedImage1 =
        Place(new platform::AnimatedImage(Panel1), "AnimatedImage1", QRect(569, 150, 39, 39));
    // A strip of 12 frames that rests on frame 0.
    AnimatedImage1->setStrip(Picture("emblem.png"), 12);
    AnimatedImage1->setRestFrame(0);
    AnimatedImage1->setFrameIndex(0);
    platform::SetHint(AnimatedImage1,
                      QString::fromUtf8("|Kliknij, żeby narysować tęczę (widmo światła białego)"));
    connect(AnimatedImage1, &platform::AnimatedImage::clicked, this, &TGlownaForma::TeczaClick);
    connect(AnimatedImage1, &platform::AnimatedImage::mouseMoved, this,
            &TGlownaForma::AnimatedImage1MouseMove);
}

void TGlownaForma::SetKeyboardOrder() {
    // The bottom panel comes before the tool bar; picture and text buttons take no focus.
    QWidget* order[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4,
                        CheckBox5, ComboBox1, ComboBox2, Edit1};
    // Links each control to the next: eight controls, seven links.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

void TGlownaForma::paintEvent(QPaintEvent*) {
    // The window's own fixed frame around the caption and the client area.
    QPainter painter(this);
    // Draws a raised panel over the whole window in the button colour. The caption and the client
    // area then cover all of it except the frame.
    qDrawWinPanel(&painter, rect(), palette(), false, &palette().brush(QPalette::Button));
}

void TGlownaForma::setVisible(bool visible) {
    // Placed before the system window exists, so that it is made where it shows and no move is
    // still on its way when the window manager takes it (platform/WindowPlacement.h).
    if (visible && !centred_) {
        // Set first, so the window is centred only on its first showing and later shows keep its
        // place.
        centred_ = true;
        platform::CentreOnScreen(*this);
    }
    QWidget::setVisible(visible);
}

// For example, a key pressed in Edit1 is first filtered for Edit1. On its way on to GroupBox2, the
// same event pointer arrives for an ancestor of the last target, so the answer is false. A
// different event, or an unrelated widget, resets the record and answers true.
bool TGlownaForma::IsFirstKeyReceiver(const QObject* watched, const QEvent* event) {
    // A key goes to the focused control first and then, unless taken, to each of its parents
    // as the same event; the window looks at it once, on its way to the first of them.
    const auto* widget = static_cast<const QWidget*>(watched);
    if (event == lastKeyEvent_ && lastKeyTarget_ && lastKeyTarget_ != widget &&
        widget->isAncestorOf(lastKeyTarget_)) {
        return false;
    }
    lastKeyEvent_ = event;
    lastKeyTarget_ = const_cast<QWidget*>(widget);
    return true;
}

// Installed on the application, and on Panel1, GroupBox2 and Image2. It always returns false, so
// no event is taken from its receiver.
bool TGlownaForma::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses bound for widgets of this window reach FormKeyDown, and keys in other
    // windows pass untouched.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this && IsFirstKeyReceiver(watched, event)) {
        // Seen before the focused control, and passed on to it.
        FormKeyDown(static_cast<QKeyEvent*>(event)->key());
    } else if (event->type() == QEvent::MouseMove &&
               (watched == Panel1 || watched == Image2 || watched == GroupBox2)) {
        StopAnimation();
    }
    return false;
}
