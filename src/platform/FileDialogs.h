#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

// The questions a window asks with one of the system's dialogs: a file to open, a file to save
// to, one choice of a short list. Each replaceable in tests.
namespace platform {

// What a window asks.
struct FileQuestion {
    enum class Kind { Open, Save, Choice };
    Kind kind = Kind::Open;
    QString caption;
    QString filter;     // Open and Save: the file types offered
    QString suggested;  // Save: the name suggested
    QString label;      // Choice: what is asked
    QStringList items;  // Choice: the answers offered
    int current = 0;    // Choice: the answer suggested
};

// The file the user chose to open; empty when the dialog was cancelled.
QString OpenFileName(QWidget* parent, const QString& caption, const QString& filter);
// The file the user named to save to; empty when the dialog was cancelled.
QString SaveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                     const QString& filter);
// The answer chosen of `items` (its position); nothing when the question was cancelled.
std::optional<int> ChooseItem(QWidget* parent, const QString& caption, const QString& label,
                              const QStringList& items, int current);

// Test hook: answers every question instead of a dialog, with a file name (an empty one for
// Cancel), or for a choice the answer's position as text ("" for Cancel). An empty function
// restores the dialogs.
void SetFileQuestionHook(std::function<QString(const FileQuestion&)> hook);

}  // namespace platform
