#pragma once

#include <QUrl>
#include <functional>

namespace platform {

// Opens the target with the system's "open" action: the desktop's handler for its scheme, so a
// "mailto:" target starts the mail program with the address filled in. Returns false when no
// handler took it.
bool OpenUrl(const QUrl& url);

// Test hook: receives the target instead of the system (an empty function restores it).
void SetOpenUrlHook(std::function<void(const QUrl&)> hook);
// Test hook: receives the target instead of the system and answers whether a program took it.
void SetOpenUrlAnswer(std::function<bool(const QUrl&)> hook);

}  // namespace platform
