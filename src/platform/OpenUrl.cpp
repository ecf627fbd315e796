/*
 * OpenUrl goes to QDesktopServices unless a hook is stored in the single function-local slot.
 * SetOpenUrlHook wraps a void hook so that it answers true; SetOpenUrlAnswer stores its hook
 * unchanged.
 */
#include "platform/OpenUrl.h"

#include <QDesktopServices>

namespace platform {
namespace {

// Kept function-local so that the slot exists on first use, whatever the order of static
// initialisation.
std::function<bool(const QUrl&)>& Hook() {
    static std::function<bool(const QUrl&)> hook;
    return hook;
}

}  // namespace

bool OpenUrl(const QUrl& url) {
    if (Hook()) return Hook()(url);
    return QDesktopServices::openUrl(url);
}

void SetOpenUrlHook(std::function<void(const QUrl&)> hook) {
    if (!hook) {
        Hook() = {};
        return;
    }
    Hook() = [hook = std::move(hook)](const QUrl& url) {
        hook(url);
        return true;
    };
}

void SetOpenUrlAnswer(std::function<bool(const QUrl&)> hook) { Hook() = std::move(hook); }

}  // namespace platform
