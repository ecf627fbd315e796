#pragma once

#include <QUrl>
#include <functional>

// The program's help: its contents and the topics the windows point at.

// Topic numbers; a window's help context is one of these.
constexpr int HelpContentsTopic = 0;
constexpr int OptionsHelpTopic = 7;

// Where a topic lives: the help file for the contents, the file topic<N>.html beside it otherwise.
QUrl HelpTopicUrl(int topic);

// Opens the help at the topic (HelpContentsTopic for the contents).
void ShowHelpTopic(int topic);

// Test hook: receives the topic instead of opening the help (an empty function restores it).
void SetHelpHook(std::function<void(int topic)> hook);
