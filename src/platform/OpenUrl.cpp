#include "platform/OpenUrl.h"

#include <QDesktopServices>

namespace platform {
namespace {

std::function<void(const QUrl&)>& Hook() {
    static std::function<void(const QUrl&)> hook;
    return hook;
}

}  // namespace

bool OpenUrl(const QUrl& url) {
    if (Hook()) {
        Hook()(url);
        return true;
    }
    return QDesktopServices::openUrl(url);
}

void SetOpenUrlHook(std::function<void(const QUrl&)> hook) { Hook() = std::move(hook); }

}  // namespace platform
