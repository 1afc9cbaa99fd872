/*
 * Loads the copy rules of a definition file, one from each numbered section, and answers questions
 * about them by rule number. A rule's index in m_rules equals the number in its section name.
 * Addresses are read with the help of `formats`, which must therefore be loaded first.
 */
#include "core/definition/rules/copy_blk_info.h"

#include "core/definition/blocks/block_reader.h"
#include "core/definition/reader/ini_file_job.h"

namespace {

COPY_BLKADRINFO optionalAddressInfo(const CIniFileJob& job, const CMidiFormat& formats, std::string_view key)
{
    auto tokens = job.getTokens(key);
    return tokens ? readAddressInfo(*tokens, formats.dataLength(kMainMidiType)) : COPY_BLKADRINFO();
}

std::vector<COPY_BLK_ADRS> readTriggerBlocks(const CIniFileJob& job, const CMidiFormat& formats)
{
    std::vector<COPY_BLK_ADRS> triggers(job.requireCount("trigger_size"));
    // The result is dropped on purpose: with no triggers the loop never reads this count, and a
    // missing or impossible one would go unnoticed.
    job.requireCount("blk_size");
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        triggers[i].triggerValue = job.requireInt("trigger" + std::to_string(i));
        triggers[i].blocks = job.requireEntries(
            [&](TokenWalk& tokens) { return formats.requireAddress(job, tokens); }, "blk_size");
    }
    return triggers;
}

COPY_BLK_INFO loadRule(const CIniFileJob& job, const CMidiFormat& formats)
{
    COPY_BLK_INFO rule;
    if (auto tokens = job.getTokens("EmptyVoice")) {
        // Missing tokens give 0, and larger numbers keep their low eight bits, so 256 becomes 0.
        for (std::uint8_t& byte : rule.emptyVoice)
            byte = static_cast<std::uint8_t>(tokens->nextTokenInt());
    }
    rule.voiceMsb = optionalAddressInfo(job, formats, "VoiceMSB");
    rule.voiceLsb = optionalAddressInfo(job, formats, "VoiceLSB");
    rule.voiceProgram = optionalAddressInfo(job, formats, "VoicePC");
    rule.trigger = optionalAddressInfo(job, formats, "Trigger");
    rule.triggerBlocks = readTriggerBlocks(job, formats);
    // The key's presence decides, not its value: without it the other memory keys are not even
    // looked at, and those fields keep their defaults.
    if (const auto memorySize = job.getInt("MemoryMaxSize")) {
        rule.memorySize = *memorySize;
        rule.memoryOffset = job.getInt("MemoryOffsetSize").value_or(0);
        rule.memoryCheckAddress = optionalAddressInfo(job, formats, "MemoryCheckAddress");
        rule.memoryAddress = optionalAddressInfo(job, formats, "MemoryAddress");
        if (auto tokens = job.getTokens("MemoryBlock"))
            rule.memoryBlock = formats.requireAddress(job, *tokens);
    }
    rule.parameterUpdate = job.getInt("param_update").value_or(0);
    return rule;
}

} // namespace

void CCopyBlkInfo::load(const QString& file, const CMidiFormat& formats)
{
    // Must come first, since the size of m_rules also gives the number of the next section.
    m_rules.clear();
    tryLoad([&] {
        CIniFileJob job(file);
        // The first gap ends the loop: with sections 0, 1 and 3, only 0 and 1 are loaded. A rule
        // is added once it has been read completely, so a failure in rule 2 leaves rules 0 and 1
        // in use.
        while (job.selectSection("PrmCopyInfo" + std::to_string(m_rules.size())))
            m_rules.push_back(loadRule(job, formats));
    });
}

int CCopyBlkInfo::memoryOffset(int rule) const
{
    const COPY_BLK_INFO* info = elementAt(m_rules, rule);
    return info ? info->memoryOffset : 0;
}
