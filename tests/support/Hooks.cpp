/*
 * Routes the platform's message boxes, exit and beep into this object while it lives; each box is
 * recorded, passed to the OnBox action, then answered from the front of the scripted answers.
 */
#include "support/Hooks.h"

namespace testing_support {

PlatformHooks::PlatformHooks() {
    platform::SetMessageBoxHook([this](const platform::MessageBoxRequest& request) {
        boxes.append(request);
        if (onBox_) onBox_(request);
        if (answers_.empty()) return platform::Result::Ok;
        const platform::Result answer = answers_.front();
        answers_.erase(answers_.begin());
        return answer;
    });
    platform::SetTerminateHook([this](int code) { exitCodes.push_back(code); });
    platform::SetBeepHook([this] { ++beeps; });
}

PlatformHooks::~PlatformHooks() {
    platform::SetMessageBoxHook({});
    platform::SetTerminateHook({});
    platform::SetBeepHook({});
    // Also resets the display colour-count override, which the constructor leaves alone, so one
    // set by a test does not outlast this object.
    platform::SetDisplayColorCountOverride(0);
}

}  // namespace testing_support
