#include "ui/Help.h"

#include <QDesktopServices>

#include "platform/Application.h"

namespace {

std::function<void(int)>& HelpHook() {
    static std::function<void(int)> hook;
    return hook;
}

}  // namespace

QUrl HelpTopicUrl(int topic) {
    QUrl url = QUrl::fromLocalFile(platform::HelpFile());
    if (topic != HelpContentsTopic) url.setFragment(QStringLiteral("topic%1").arg(topic));
    return url;
}

void ShowHelpTopic(int topic) {
    if (HelpHook()) {
        HelpHook()(topic);
        return;
    }
    // Without a help file there is nothing to open.
    if (platform::HelpFile().isEmpty()) return;
    QDesktopServices::openUrl(HelpTopicUrl(topic));
}

void SetHelpHook(std::function<void(int topic)> hook) { HelpHook() = std::move(hook); }
