#pragma once

class QWidget;

// The message boxes of the file commands. They run an event loop: GUI thread, without the API lock.

enum class SaveChoice { Save, Discard, Cancel };

SaveChoice askToSaveLibrary(QWidget* parent);
void showOpenError(QWidget* parent);
void showSaveError(QWidget* parent);
