#include "core/definition/rules/special_prm_info.h"

#include "core/definition/prm_ctrl.h"
#include "core/definition/reader/ini_file_job.h"

namespace {

/// The only function type with an effect.
constexpr int kMembersMustAgree = 100;

constexpr std::uint8_t kOnBit = 0x02;
constexpr std::uint8_t kBitsKeptWhenOff = 0x7D;

enum class Side { Trigger, Target };

SPECIAL_PRM_DATA readGroup(CIniFileJob job, std::string_view name)
{
    job.requireSection(name);
    SPECIAL_PRM_DATA group;
    group.functionType = job.requireInt("func_type");
    const int memberCount = std::max(job.requireCount("repeat_cnt"), 1);
    TokenWalk steps = job.requireTokens("repeat_address");
    const std::string_view triggerText = steps.nextToken();
    const std::string_view targetText = steps.nextToken();
    const int length = static_cast<int>(targetText.size() / 2);
    const Bytes triggerStep = CBufUtil::hexToBytes(triggerText, length);
    const Bytes targetStep = CBufUtil::hexToBytes(targetText, length);

    const auto entries = job.requireEntries(
        [&](TokenWalk& tokens) { return readCopyPair(job, tokens, length); }, "param_size");
    if (entries.empty())
        return group;
    CopyPair member = entries.back();
    for (int i = 0; i < memberCount; ++i) {
        group.triggers.push_back(member.source);
        group.targets.push_back(member.target);
        member.advance(triggerStep, targetStep);
    }
    return group;
}

std::optional<std::size_t> memberAt(const std::vector<PRM_ADDRESS>& members, int midiType, ByteView address)
{
    const auto found = std::ranges::find_if(members, [&](const PRM_ADDRESS& member) {
        return member.midiType == midiType && std::ranges::equal(member.address, address);
    });
    return found == members.end() ? std::nullopt : std::optional<std::size_t>(found - members.begin());
}

/// Null when the address is no parameter.
std::uint8_t* firstByte(CPrmCtrl& controller, const PRM_ADDRESS& parameter)
{
    const ByteSpan bytes = controller.paramPointer(parameter.midiType, parameter.address);
    return elementAt(bytes, 0);
}

bool isOn(CPrmCtrl& controller, const PRM_ADDRESS& trigger)
{
    const std::uint8_t* byte = firstByte(controller, trigger);
    return byte && (*byte & kOnBit) != 0;
}

void switchOff(CPrmCtrl& controller, const PRM_ADDRESS& trigger)
{
    *firstByte(controller, trigger) &= kBitsKeptWhenOff;
    ParamAddress address{};
    copyClipped(trigger.address, address);
    controller.notifyChanged({address[0], address[1], address[2]});
}

bool enforceAgreement(CPrmCtrl& controller, const SPECIAL_PRM_DATA& group, std::size_t member, Side written)
{
    const std::uint8_t* setting = firstByte(controller, group.targets[member]);
    if (group.functionType != kMembersMustAgree || !setting || !isOn(controller, group.triggers[member]))
        return false;
    bool switchedOff = false;
    for (std::size_t other = 0; other < group.triggers.size(); ++other) {
        if (other == member || !isOn(controller, group.triggers[other]))
            continue;
        const std::uint8_t* otherSetting = firstByte(controller, group.targets[other]);
        if (!otherSetting)
            return false;
        if (*otherSetting == *setting)
            continue;
        if (written == Side::Target) {
            switchOff(controller, group.triggers[member]);
            return true;
        }
        switchOff(controller, group.triggers[other]);
        switchedOff = true;
    }
    return switchedOff;
}

} // namespace

bool CSpecialPrmInfo::load(const QString& file)
{
    m_groups.clear();
    CIniFileJob job(file);
    job.selectSection("param_special_func");
    const int count = std::min(job.getInt("size").value_or(0), CIniFileJob::kMaxCount);
    for (int entry = 0; entry < count; ++entry) {
        if (const auto name = job.getString(entry))
            tryLoad([&] { m_groups.push_back(readGroup(job, *name)); });
    }
    return job.isValid();
}

bool CSpecialPrmInfo::apply(CPrmCtrl& controller, int midiType, ByteView address) const
{
    for (const SPECIAL_PRM_DATA& group : m_groups) {
        if (const auto member = memberAt(group.triggers, midiType, address))
            return enforceAgreement(controller, group, *member, Side::Trigger);
        if (const auto member = memberAt(group.targets, midiType, address))
            return enforceAgreement(controller, group, *member, Side::Target);
    }
    return false;
}
