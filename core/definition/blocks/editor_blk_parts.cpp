// Solo and mute of the parts.

#include "core/definition/blocks/editor_blk.h"

bool CEditorBlk::PartFlags::set(int part, bool on)
{
    if (part < 0 || part >= std::ssize(flags))
        return false;
    flags[part] = on;
    return true;
}

bool CEditorBlk::PartFlags::test(int part) const
{
    return part >= 0 && part < std::ssize(flags) && flags[part];
}

bool CEditorBlk::PartFlags::any() const
{
    return std::find(flags.begin(), flags.end(), true) != flags.end();
}

bool CEditorBlk::maySend(ByteView address) const
{
    const std::vector<Bytes>& parts = m_settings.soloMute.partAddresses;
    const auto part =
        std::ranges::find_if(parts, [&](const Bytes& other) { return std::ranges::equal(other, address); });
    return part == parts.end() || !isPartSilenced(static_cast<int>(part - parts.begin()));
}

void CEditorBlk::sendPartState(int part, bool silence)
{
    const EditorSettings::SoloMute& parts = m_settings.soloMute;
    const Bytes* address = elementAt(parts.partAddresses, part);
    Bytes value = address ? readParamBytes(parts.midiType, *address) : Bytes();
    if (value.empty())
        return;
    if (silence)
        std::ranges::fill(value, 0);
    sendParam(parts.midiType, *address, value);
}
