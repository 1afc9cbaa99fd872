#pragma once

#include "core/definition/prm_ctrl.h"

#include <QString>

class IClientServices;
class VantoIMemAPIQObject;

/// The voice being edited: loading it, comparing it with its stored version, and keeping the open windows in
/// step with its kind. Part of the voice-data object, whose signals it emits. GUI thread.
///
/// Loading and comparing run modal dialogs and close windows, so they are called without the API lock.
class EditBuffer {
public:
    explicit EditBuffer(VantoIMemAPIQObject& document) : m_document(document) {}

    EditBufferVoice origin() const;
    bool load(short bank, short voice, bool send);
    /// Tells the windows that a project has brought its own edit buffer.
    void replacedByProject();

    void setCompareMode(bool on);
    /// Ends compare mode after the edit buffer has been replaced. Leaving it the usual way would put the
    /// voice from before back over the new one.
    void abandonCompare();
    bool isSwitchingCompare() const { return m_switchingCompare; }

    void flush(bool sameVoice);
    /// Writes a dictionary block's first parameter away and all of them back, which sends again what depends
    /// on it. `index` is the middle byte, or -1 for the dictionary's.
    void flushLinkedParam(const QString& block, int index);
    void suppressMidi(bool on);

    /// Closes the windows that belong to one kind of voice when the kind has changed since the last call.
    void closeUnwantedEditors();
    /// Whether that has to be made up for once the shell has reopened its windows.
    bool closeEditorsPending() const { return m_closeEditorsPending; }
    void setCloseEditorsPending(bool pending) { m_closeEditorsPending = pending; }

private:
    /// Null also when the definition did not load: there is then nothing to show or send.
    IClientServices* services() const;
    void applyAllAssignRules();
    bool takeKindChange();
    // Both are false when the core was torn down while their dialog ran.
    bool enterCompare();
    bool leaveCompare();

    VantoIMemAPIQObject& m_document;
    bool m_switchingCompare = false;
    bool m_closeEditorsPending = false;
    int m_midiSuppressions = 0;
};
