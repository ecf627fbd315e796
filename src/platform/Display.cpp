#include "platform/Display.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QPlatformSurfaceEvent>
#include <QScreen>
#include <QStyleFactory>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "platform/XReply.h"

namespace platform {

namespace {

bool g_greyLevels = false;

// The toolkit's connection to the X server; null when it does not paint through X.
xcb_connection_t* XConnection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The value of the toolkit's option `name` among the arguments, or `otherwise`.
QByteArray OptionValue(const std::vector<char*>& arguments, const char* name,
                       const QByteArray& otherwise) {
    QByteArray value = otherwise;
    for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
        if (qstrcmp(arguments[i], name) == 0) value = arguments[i + 1];
    }
    return value;
}

// The grey visual of screen `screenNumber` as the connection's description of the server lists
// it; 0 when the screen needs none or offers none.
unsigned GreyVisualOfScreen(xcb_connection_t* connection, int screenNumber) {
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screen.rem; ++i) xcb_screen_next(&screen);
    if (!screen.rem || screen.data->root_depth > 8) return 0;
    std::vector<TScreenVisual> visuals;
    for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem;
         xcb_depth_next(&depth)) {
        for (auto type = xcb_depth_visuals_iterator(depth.data); type.rem;
             xcb_visualtype_next(&type)) {
            visuals.push_back({type.data->visual_id, depth.data->depth, type.data->_class});
        }
    }
    return GreyVisualFor(screen.data->root_depth, visuals);
}

// Gives each window of the program, as it is made, one colour map whose entry n is grey level n:
// the toolkit paints a grey-scale window with the grey level as the pixel's value.
class TGreyColourMap : public QObject {
public:
    TGreyColourMap(xcb_connection_t* connection, QObject* parent)
        : QObject(parent), connection_(connection) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceCreated) {
            if (auto* window = qobject_cast<QWindow*>(watched)) Give(*window);
        }
        return false;
    }

private:
    void Give(const QWindow& window) {
        const xcb_window_t id = static_cast<xcb_window_t>(window.winId());
        if (colourMap_ == XCB_NONE && !Make(id)) return;
        const uint32_t value = colourMap_;
        xcb_change_window_attributes(connection_, id, XCB_CW_COLORMAP, &value);
        xcb_flush(connection_);
    }

    // The map for the windows' visual, made on the first window. A window manager installs the
    // colour map of the window it activates; without one the program installs its own.
    bool Make(xcb_window_t window) {
        const XReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr));
        const XReply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
        if (!attributes || !geometry) return false;
        colourMap_ = xcb_generate_id(connection_);
        xcb_create_colormap(connection_, XCB_COLORMAP_ALLOC_ALL, colourMap_, geometry->root,
                            attributes->visual);
        std::vector<xcb_coloritem_t> levels(256);
        for (uint32_t level = 0; level < levels.size(); ++level) {
            const auto value = static_cast<uint16_t>(level * 257);
            levels[level] = {level,
                             value,
                             value,
                             value,
                             XCB_COLOR_FLAG_RED | XCB_COLOR_FLAG_GREEN | XCB_COLOR_FLAG_BLUE,
                             0};
        }
        xcb_store_colors(connection_, colourMap_, static_cast<uint32_t>(levels.size()),
                         levels.data());
        if (!WindowManagerRuns(geometry->root)) xcb_install_colormap(connection_, colourMap_);
        return true;
    }

    bool WindowManagerRuns(xcb_window_t root) const {
        static const char kName[] = "_NET_SUPPORTING_WM_CHECK";
        const XReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 1, sizeof kName - 1, kName), nullptr));
        if (!atom || atom->atom == XCB_ATOM_NONE) return false;
        const XReply<xcb_get_property_reply_t> property(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1),
            nullptr));
        return property && xcb_get_property_value_length(property.get()) > 0;
    }

    xcb_connection_t* connection_;
    xcb_colormap_t colourMap_ = XCB_NONE;
};

}  // namespace

bool WindowsCanBeDrawn(const QString& platformName, int depth) {
    return platformName != QLatin1String("xcb") || depth > 8;
}

bool DisplayCanBeDrawn() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return !screen || g_greyLevels ||
           WindowsCanBeDrawn(QGuiApplication::platformName(), screen->depth());
}

unsigned GreyVisualFor(int rootDepth, const std::vector<TScreenVisual>& visuals) {
    if (rootDepth > 8) return 0;
    for (const TScreenVisual& visual : visuals) {
        if (visual.depth == 8 && visual.visualClass == kGreyScaleVisualClass) return visual.id;
    }
    return 0;
}

TDisplayArguments::TDisplayArguments(int argc, char** argv) : program_(argv, argv + argc) {
    Fill();
}

void TDisplayArguments::Fill() {
    values_ = program_;
    if (!visual_.empty()) {
        values_.push_back(option_.data());
        values_.push_back(visual_.data());
    }
    count_ = static_cast<int>(values_.size());
    values_.push_back(nullptr);
}

bool TDisplayArguments::ChooseGreyVisual() {
    if (ChoosesGreyVisual()) return false;
    for (const char* argument : program_) {
        if (option_ == argument) return false;  // the person chose a visual
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    xcb_connection_t* connection = XConnection();
    if (!primary || primary->depth() > 8 || !connection) return false;
    // The screen the toolkit opened: the one the display's name gives.
    const QByteArray display = OptionValue(program_, "-display", qgetenv("DISPLAY"));
    char* host = nullptr;
    int displayNumber = 0;
    int screenNumber = 0;
    if (!xcb_parse_display(display.constData(), &host, &displayNumber, &screenNumber)) {
        screenNumber = 0;
    }
    std::free(host);
    const unsigned visual = GreyVisualOfScreen(connection, screenNumber);
    if (visual == 0) return false;
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", visual);
    visual_ = text;
    Fill();
    return true;
}

void UseGreyLevels(const TDisplayArguments& arguments) {
    xcb_connection_t* connection = arguments.ChoosesGreyVisual() ? XConnection() : nullptr;
    if (!connection) return;
    qApp->installEventFilter(new TGreyColourMap(connection, qApp));
    g_greyLevels = true;
}

void PrepareForBlankWindows(const QString& warning, bool withCancel) {
    const QString keys =
        withCancel ? QString::fromUtf8("Enter: OK, Esc: Anuluj.") : QString::fromUtf8("Enter: OK.");
    std::fprintf(stderr, "Tarnevik: %s\n%s\n", warning.toUtf8().constData(),
                 keys.toUtf8().constData());
    std::fflush(stderr);
    // The plain style draws frames with lines, not with pictures that need a painter.
    if (QStyle* plain = QStyleFactory::create(QStringLiteral("Windows"))) {
        QApplication::setStyle(plain);
    }
}

}  // namespace platform
