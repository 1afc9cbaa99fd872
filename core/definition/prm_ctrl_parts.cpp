// Solo and mute: which parts the module is told to silence.

#include "core/definition/prm_ctrl.h"

void CPrmCtrl::setPartMute(int part, bool on, bool apply)
{
    if (m_blocks.setMuteFlag(part, on) && apply && !m_blocks.anySolo())
        m_blocks.sendPartState(part, on);
    notifyChanged(virtualAddress(VirtualParameter::PartMute, part));
}

void CPrmCtrl::setPartSolo(int part, bool on, bool apply)
{
    const bool soloBefore = m_blocks.anySolo();
    if (m_blocks.setSoloFlag(part, on) && apply && (on || soloBefore)) {
        // Only the first solo and the end of the last one concern the other parts. Without any solo,
        // switching one off changes nothing.
        if (soloBefore && m_blocks.anySolo())
            m_blocks.sendPartState(part, !on);
        else
            applyPartStates();
    }
    notifyChanged(virtualAddress(VirtualParameter::PartSolo, part));
}

void CPrmCtrl::setAllMute(bool on)
{
    for (int part = 0; part < m_blocks.settings().soloMute.flagCount; ++part)
        m_blocks.setMuteFlag(part, on);
}

void CPrmCtrl::setAllSolo(bool on)
{
    for (int part = 0; part < m_blocks.settings().soloMute.flagCount; ++part)
        m_blocks.setSoloFlag(part, on);
}

void CPrmCtrl::applyPartStates()
{
    for (int part = 0; part < m_blocks.partCount(); ++part)
        m_blocks.sendPartState(part, m_blocks.isPartSilenced(part));
}

void CPrmCtrl::clearSoloMute()
{
    const bool anySet = m_blocks.anySolo() || m_blocks.anyMute();
    setAllSolo(false);
    setAllMute(false);
    if (anySet)
        applyPartStates();
}
