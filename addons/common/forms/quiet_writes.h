#pragma once

#include "contracts/ivanto_voice_data.h"
#include "platform/utilities/docu_save_load.h"

/// For writes that end on the values they found and only serve to refresh what depends on them: within its
/// scope nothing is sent, and afterwards the voice and the host's project are as modified as they were.
/// It holds the API lock, so that no transfer or project save meets the passing values. GUI thread only.
class QuietWrites {
public:
    QuietWrites(IMemAPI& api, IVantoVoiceData& data)
        : m_lock(&api), m_data(data), m_suppression(&data), m_project(dynamic_cast<TDocuSaveLoad*>(&data)),
          m_voiceWasDirty(data.isEditBufferDirty()),
          m_projectWasModified(m_project && m_project->isModified())
    {}

    ~QuietWrites()
    {
        m_data.setEditBufferDirty(m_voiceWasDirty);
        if (m_project)
            m_project->setModified(m_projectWasModified);
    }

    Q_DISABLE_COPY_MOVE(QuietWrites)

private:
    const MemAPILock m_lock;
    IVantoVoiceData& m_data;
    const MidiSuppression m_suppression;
    TDocuSaveLoad* const m_project;
    const bool m_voiceWasDirty;
    const bool m_projectWasModified;
};
