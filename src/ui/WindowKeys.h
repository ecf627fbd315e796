#pragma once

class QWidget;

namespace ui {

// The keys every window of ours answers alike: Esc closes `window`, F1 opens its help topic.
// They reach the window when the focused control leaves them, as any key does; the window's own
// key handler sees the other keys.
void AnswerEscAndF1(QWidget& window, int helpTopic);

}  // namespace ui
