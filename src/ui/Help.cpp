/*
 * Resolves help topic numbers to local HTML pages and opens them in the shared help window. A hook
 * set through SetHelpHook takes the topic instead when it is non-empty.
 */
#include "ui/Help.h"

#include <QFileInfo>

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "ui/HelpWindow.h"

namespace {

std::function<void(int)>& HelpHook() {
    static std::function<void(int)> hook;
    return hook;
}

}  // namespace

QUrl HelpTopicUrl(int topic) {
    const QUrl contents = QUrl::fromLocalFile(platform::HelpFile());
    if (topic == HelpContentsTopic) return contents;
    // Other topics are resolved against the help file's folder, so topic 7 becomes topic7.html
    // beside the help file.
    return contents.resolved(QUrl(QStringLiteral("topic%1.html").arg(topic)));
}

void ShowHelpTopic(int topic) {
    if (HelpHook()) {
        HelpHook()(topic);
        return;
    }
    const QUrl page = HelpTopicUrl(topic);
    // A page missing from disk gives only an information box, and the help window is left as it
    // was.
    if (!QFileInfo(page.toLocalFile()).isFile()) {
        platform::MessageBox(
            QStringLiteral("Uwaga"),
            QString::fromUtf8("Nie znaleziono pliku pomocy programu:\n%1").arg(page.toLocalFile()),
            platform::Buttons::Ok, platform::Icon::Information);
        return;
    }
    HelpWindow().ShowPage(page);
}

void SetHelpHook(std::function<void(int topic)> hook) { HelpHook() = std::move(hook); }
