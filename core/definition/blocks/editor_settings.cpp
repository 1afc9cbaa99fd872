#include "core/definition/blocks/editor_settings.h"

#include "core/definition/midi/midi_format.h"
#include "core/definition/reader/ini_file_job.h"

namespace {

void readNumberPair(const CIniFileJob& job, std::string_view key, std::array<int, 2>& pair)
{
    if (auto tokens = job.getTokens(key))
        pair = {tokens->nextTokenInt(), tokens->nextTokenInt()};
}

/// Takes a decimal byte count and then that many bytes from the tokens.
Bytes readCountedBytes(const CIniFileJob& job, TokenWalk& tokens)
{
    const int count = job.checkedCount(tokens.nextTokenInt());
    return tokens.nextTokenBytes(count);
}

EditorSettings::Common readCommon(CIniFileJob& job)
{
    job.requireSection("common_info");
    EditorSettings::Common common;
    common.editMode = job.requireInt("edit_mode");
    common.initFile = definitionText(job.getString("init_file").value_or(""));
    common.partMode = job.getInt("part_mode").value_or(0);
    readNumberPair(job, "lib_mode", common.libMode);
    readNumberPair(job, "initial_edit", common.initialEdit);
    common.storeMode = job.getInt("store_mode").value_or(0);
    common.voiceMode = job.getInt("voice_mode").value_or(0);
    return common;
}

EditorSettings::VoiceMode readVoiceMode(CIniFileJob& job)
{
    job.requireSection("voice_mode");
    TokenWalk message = job.requireTokens("midi_format");
    return {readCountedBytes(job, message), job.requireInt("data_pos"),
            static_cast<std::uint8_t>(job.requireInt("mode_on")),
            static_cast<std::uint8_t>(job.requireInt("mode_off"))};
}

Bytes readCharacters(const CIniFileJob& job, std::string_view countKey, const std::string& keyPrefix)
{
    Bytes characters;
    const int count = job.checkedCount(job.getInt(countKey).value_or(0));
    for (int i = 0; i < count; ++i) {
        if (const auto code = job.getInt(keyPrefix + std::to_string(i)))
            characters.push_back(static_cast<std::uint8_t>(*code));
    }
    return characters;
}

EditorSettings::VoiceName readVoiceName(const CIniFileJob& job)
{
    return {static_cast<char>(job.getInt("terminator").value_or(' ')), readCharacters(job, "invalid_num", ""),
            readCharacters(job, "invalid_head_num", "head")};
}

EditorSettings::PartMode readPartMode(CIniFileJob& job, const CMidiFormat& formats)
{
    job.requireSection("part_mode");
    EditorSettings::PartMode mode;
    mode.partMax = static_cast<std::uint8_t>(job.requireInt("part_max"));
    mode.boardMax = static_cast<std::uint8_t>(job.requireInt("board_max"));
    mode.automaticMidiChannel = job.getInt("automatic_midi_ch").value_or(0);
    mode.dataPosition = job.requireInt("data_pos");
    mode.dataStatus = job.requireInt("data_status");
    mode.waitTime = job.requireInt("waitTime");
    mode.assignments = job.requireEntries([&](TokenWalk& tokens) {
        auto [midiType, address] = formats.requireAddress(job, tokens);
        Bytes data = readCountedBytes(job, tokens);
        const int value = tokens.atEnd() ? -1 : tokens.nextTokenInt();
        return PARTASSIGN_DATA{value, midiType, std::move(address), std::move(data)};
    });
    return mode;
}

std::vector<ASSIGN_RULE_DATA> readAssignRules(CIniFileJob& job)
{
    std::vector<ASSIGN_RULE_DATA> rules;
    ASSIGN_RULE_INFO pair; // a missing key repeats the pair read last
    for (const std::string_view name : job.requireList("AssignRule")) {
        ASSIGN_RULE_DATA& rule = rules.emplace_back(ASSIGN_RULE_DATA{definitionText(name), {}});
        const int count = job.selectSection(name) ? job.requireCount() : 0;
        for (int i = 0; i < count; ++i) {
            if (auto tokens = job.getTokens(i))
                pair = {tokens->nextTokenInt(), static_cast<AssignRuleKind>(tokens->nextTokenInt())};
            rule.pairs.push_back(pair);
        }
    }
    return rules;
}

EditorSettings::SoloMute readSoloMute(const CIniFileJob& job, const CMidiFormat& formats)
{
    EditorSettings::SoloMute parts;
    parts.soloMode = job.requireInt("solo_mode") != 0;
    parts.muteMode = job.requireInt("mute_mode") != 0;
    parts.midiType = job.requireInt("midi_format");
    const int addressLength = formats.requireDataLength(job, parts.midiType);
    parts.flagCount = job.requireCount();
    for (int part = 0; part < parts.flagCount; ++part) {
        if (auto tokens = job.getTokens(part))
            parts.partAddresses.push_back(tokens->nextTokenBytes(addressLength));
    }
    return parts;
}

} // namespace

EditorSettings readEditorSettings(CIniFileJob& job, const CMidiFormat& formats)
{
    EditorSettings settings;
    settings.common = readCommon(job);
    if (settings.common.voiceMode != 0)
        settings.voiceMode = readVoiceMode(job);
    if (job.selectSection("voice_name_info"))
        settings.voiceName = readVoiceName(job);
    if (settings.common.partMode != 0)
        settings.partMode = readPartMode(job, formats);
    if (job.selectSection("disable_cmd"))
        settings.disabledCommands =
            job.requireEntries([](TokenWalk& tokens) { return tokens.nextTokenInt(); });
    if (job.selectSection("AssignRule"))
        settings.assignRules = readAssignRules(job);
    if (job.selectSection("save_info"))
        settings.save = {job.requireInt("custom_mode") != 0, job.requireInt("save_mode")};
    if (job.selectSection("solo_mute_info"))
        settings.soloMute = readSoloMute(job, formats);
    return settings;
}
