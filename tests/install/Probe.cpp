// A Qt plugin that watches the installed program from the inside, for the install tests. Qt loads
// it into any Qt program started with
//     QT_PLUGIN_PATH=<folder holding generic/> QT_QPA_GENERIC_PLUGINS=tarnevikprobe:<report file>
// so the program runs exactly as installed, with no option or setting of its own for testing.
//
// What it writes to the report file, one line each:
//     box <caption>: <text>                a message box was shown (it is answered with OK)
//     main enabled=<0|1> splash=<shown|hidden> status=<status line>
//                                          the main window was shown by the message loop
//     iron status=<status line> columns=<painted columns>
//                                          after choosing iron (26) and pressing Start
// and then closes the main window, which ends the program.
#include <QApplication>
#include <QFile>
#include <QGenericPlugin>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <QtTest>

namespace {

class Probe : public QObject {
public:
    explicit Probe(const QString& reportPath) : report_(reportPath) {
        report_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow()) return false;
        if (auto* box = qobject_cast<QMessageBox*>(widget)) {
            Write(QStringLiteral("box %1: %2")
                      .arg(box->windowTitle(),
                           box->text().replace(QLatin1Char('\n'), QLatin1String("\\n"))));
            QPointer<QMessageBox> answered(box);
            QTimer::singleShot(0, this, [answered] {
                if (answered) answered->button(QMessageBox::Ok)->click();
            });
        } else if (widget->objectName() == QLatin1String("GlownaForma") && !seenMain_) {
            seenMain_ = true;
            QPointer<QWidget> main(widget);
            // Looked at once the message loop runs, as the user would first see it.
            QTimer::singleShot(0, this, [this, main] {
                if (main) Inspect(main);
            });
        }
        return false;
    }

private:
    void Write(const QString& line) {
        report_.write(line.toUtf8() + '\n');
        report_.flush();
    }

    static QString Status(QWidget* main) {
        const auto* status = main->findChild<QLabel*>(QStringLiteral("StatusLine"));
        return status ? status->text() : QStringLiteral("<no status line>");
    }

    void Inspect(QWidget* main) {
        const QWidget* splash = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("SplashForm")) splash = window;
        }
        Write(QStringLiteral("main enabled=%1 splash=%2 status=%3")
                  .arg(main->isEnabled() ? 1 : 0)
                  .arg(splash && splash->isVisible() ? QStringLiteral("shown")
                                                     : QStringLiteral("hidden"))
                  .arg(Status(main)));

        auto* number = main->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        auto* start = main->findChild<QWidget*>(QStringLiteral("BitBtn1"));
        auto* client = main->findChild<QWidget*>(QStringLiteral("ClientArea"));
        if (number && start && client) {
            number->selectAll();
            QTest::keyClicks(number, QStringLiteral("26"));
            QTest::mouseClick(start, Qt::LeftButton);
            QApplication::processEvents();
            // Columns of the spectrum band that are not black: a row a little above the scale
            // band, which is the 32 pixels above the lower panel.
            const QImage picture = client->grab().toImage();
            int columns = -1;
            if (const auto* panel = main->findChild<QWidget*>(QStringLiteral("Panel1"))) {
                const int row =
                    client->mapFrom(main, panel->mapTo(main, QPoint(0, 0))).y() - 32 - 8;
                columns = 0;
                for (int x = 0; row >= 0 && x < picture.width(); ++x) {
                    if ((picture.pixel(x, row) & 0xFFFFFFu) != 0) ++columns;
                }
            }
            Write(QStringLiteral("iron status=%1 columns=%2").arg(Status(main)).arg(columns));
        } else {
            Write(QStringLiteral("iron <controls not found>"));
        }
        main->close();
    }

    QFile report_;
    bool seenMain_ = false;
};

}  // namespace

class ProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "probe.json")
public:
    // The text after the plugin's name is the path the report is written to.
    QObject* create(const QString& key, const QString& reportPath) override {
        if (key.compare(QLatin1String("tarnevikprobe"), Qt::CaseInsensitive) != 0) return nullptr;
        return new Probe(reportPath);
    }
};

#include "Probe.moc"
