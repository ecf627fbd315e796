#pragma once

#include <QList>
#include <functional>
#include <vector>

#include "platform/Dialogs.h"

namespace testing_support {

// Replaces the message boxes, the exit and the beep for the life of the object: boxes are
// recorded and answered from a script (OK when the script runs out), exits and beeps counted.
class PlatformHooks {
public:
    PlatformHooks();
    ~PlatformHooks();
    PlatformHooks(const PlatformHooks&) = delete;
    PlatformHooks& operator=(const PlatformHooks&) = delete;

    // Answers for the next boxes, in order.
    void Answer(std::vector<platform::Result> answers) { answers_ = std::move(answers); }
    // Runs instead of the next box (after it is recorded), before it is answered.
    void OnBox(std::function<void(const platform::MessageBoxRequest&)> action) {
        onBox_ = std::move(action);
    }

    QList<platform::MessageBoxRequest> boxes;
    std::vector<int> exitCodes;
    int beeps = 0;

private:
    std::vector<platform::Result> answers_;
    std::function<void(const platform::MessageBoxRequest&)> onBox_;
};

}  // namespace testing_support
