/*
 * Each question first checks one shared hook, kept in a function-local static so it exists before
 * its first use. When a hook is set, it receives a FileQuestion describing the dialog, and its
 * answer is returned instead of showing a Qt dialog.
 */
#include "platform/FileDialogs.h"

#include <QFileDialog>
#include <QInputDialog>

namespace platform {

namespace {

std::function<QString(const FileQuestion&)>& Hook() {
    static std::function<QString(const FileQuestion&)> hook;
    return hook;
}

}  // namespace

void SetFileQuestionHook(std::function<QString(const FileQuestion&)> hook) {
    Hook() = std::move(hook);
}

QString OpenFileName(QWidget* parent, const QString& caption, const QString& filter) {
    if (Hook()) return Hook()({FileQuestion::Kind::Open, caption, filter, {}, {}, {}, 0});
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString SaveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                     const QString& filter) {
    if (Hook()) return Hook()({FileQuestion::Kind::Save, caption, filter, suggested, {}, {}, 0});
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

std::optional<int> ChooseItem(QWidget* parent, const QString& caption, const QString& label,
                              const QStringList& items, int current) {
    if (Hook()) {
        const QString answer =
            Hook()({FileQuestion::Kind::Choice, caption, {}, {}, label, items, current});
        bool ok = false;
        const int chosen = answer.toInt(&ok);
        // A hook answer that is not a number, or lies outside `items` (such as "3" for three
        // items), counts as Cancel.
        if (!ok || chosen < 0 || chosen >= items.size()) return std::nullopt;
        return chosen;
    }
    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(parent, caption, label, items, current, false, &ok);
    if (!ok) return std::nullopt;
    // getItem returns the chosen text, so among duplicate items the position of the first one is
    // returned.
    const int at = static_cast<int>(items.indexOf(chosen));
    return at >= 0 ? std::optional<int>(at) : std::nullopt;
}

}  // namespace platform
