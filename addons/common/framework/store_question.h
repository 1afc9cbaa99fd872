#pragma once

#include <functional>

class IVantoVoiceData;
class QWidget;

/// Whether the edit buffer may be replaced. When it holds a modified voice, the user is asked to store it
/// first: Yes runs `openStore`, the modal store dialog, and answers true only when the voice got stored; No
/// answers true; Cancel and Escape answer false. `voiceData` is asked again after each modal loop and is null
/// once the core is gone; false then too, and also when `parent` went in one of the loops. GUI thread.
bool mayReplaceEditBuffer(QWidget* parent, const std::function<IVantoVoiceData*()>& voiceData,
                          const std::function<void()>& openStore);
