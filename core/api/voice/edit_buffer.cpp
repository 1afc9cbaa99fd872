#include "core/api/voice/edit_buffer.h"

#include "contracts/iclient_services.h"
#include "core/api/binding/parameter_dictionary.h"
#include "core/api/vanto_imem_api.h"
#include "core/api/voice/voice_data_object.h"
#include "platform/memapi/mem_proxy.h"

#include <QPointer>

#include <array>

namespace {

constexpr int kElementCount = 4;
constexpr int kElementEqBlock = 0x44;
constexpr int kDrumKeyEqBlock = 0x4A;

/// The add-ons whose editors show one kind of voice, and how many editors each has.
constexpr std::array<std::pair<QUuid, int>, 4> kKindBoundEditors{{
    {NormalElementAddOnId, kNormalElementEditorCount},
    {DetailDialogsAddOnId, kDetailEditorCount},
    {DrumKeyAddOnId, 1},
    {LFOAddOnId, kLFOEditorCount},
}};

/// Runs a modal dialog. False when `document` did not survive its event loop.
bool runDialog(QObject& document, IClientServices* services, const EditorRef& dialog)
{
    const QPointer<QObject> guard(&document);
    openEditor(services, dialog);
    return !guard.isNull();
}

} // namespace

EditBufferVoice EditBuffer::origin() const
{
    const LockedMemory memory = m_document.memory();
    return memory->isLoaded() ? memory->controller()->editBufferVoice() : EditBufferVoice{};
}

bool EditBuffer::load(short bank, short voice, bool send)
{
    if (!services() || !m_document.memory()->loadToEditBuffer(bank, voice))
        return false;
    m_document.memory()->setCompareFlag(false);
    if (send) {
        m_document.setMonitorVoice(IVantoVoiceData::kMonitorEditBuffer, 0, nullptr, true);
        if (!runDialog(m_document, services(), LibraryCommand::Monitor))
            return false;
    }
    // Every window refreshes its controls on the announcements below; each control once is enough.
    const RefreshBatch batch;
    m_document.dirty(false);
    closeUnwantedEditors();
    applyAllAssignRules();
    flush(false);
    emit m_document.editBufferLoaded(bank, voice);
    emit m_document.enterCompareMode(false);
    m_document.NotifyAll();
    return true;
}

void EditBuffer::abandonCompare()
{
    if (m_document.compareMode()) {
        m_document.memory()->setCompareFlag(false);
        emit m_document.enterCompareMode(false);
    }
}

void EditBuffer::replacedByProject()
{
    abandonCompare();
    m_document.editBufferReplaced();
    // A project keeps the edited voice but not whether it was edited. A voice that no bank holds would be
    // lost to the next voice load, so it comes back marked modified, and that load asks first.
    m_document.dirty(!m_document.memory()->isEditBufferStored());
    // Any other announcement would have the windows reset the board data that the project has just brought.
    emit m_document.editBufferLoaded(IVantoVoiceData::kSameVoice, IVantoVoiceData::kSameVoice);
    m_document.NotifyAll();
}

void EditBuffer::setCompareMode(bool on)
{
    if (!services())
        return;
    if (on != m_document.compareMode()) {
        m_switchingCompare = true;
        m_document.memory()->setCompareFlag(on);
        if (!(on ? enterCompare() : leaveCompare()))
            return;
        m_switchingCompare = false;
        m_document.NotifyAll();
        emit m_document.editBufferLoaded(IVantoVoiceData::kSameVoice, IVantoVoiceData::kSameVoice);
    }
    emit m_document.enterCompareMode(m_document.compareMode());
}

bool EditBuffer::enterCompare()
{
    // Before the dialog, during which the host may save the project and so read the copy.
    m_document.memory().withController([](CPrmCtrl& controller) {
        CVceMem& voices = controller.voiceMemory();
        voices.editBufferCopy() = voices.editBufferToArray(true);
    });
    if (!runDialog(m_document, services(), DialogsCommand::MonitorVoice))
        return false;
    m_document.memory().withController([this](CPrmCtrl& controller) {
        const EditBufferVoice stored = origin();
        // A project or a recall may have brought another voice meanwhile, which ends the comparison.
        if (m_document.compareMode() && controller.loadToEditBuffer(stored.category, stored.voice, false))
            controller.applyAllAssignRules();
    });
    return true;
}

bool EditBuffer::leaveCompare()
{
    m_document.memory().withController([](CPrmCtrl& controller) {
        CVceMem& voices = controller.voiceMemory();
        voices.arrayToEditBuffer(voices.editBufferCopy(), true);
    });
    if (!runDialog(m_document, services(), DialogsCommand::MonitorEditVoice))
        return false;
    applyAllAssignRules();
    return true;
}

void EditBuffer::flush(bool sameVoice)
{
    m_document.memory().withController([this](CPrmCtrl& controller) {
        for (int element = 0; element < kElementCount; ++element)
            controller.applyAssignRule(kMainMidiType, paramAddress(kElementEqBlock, element, 0));
        const int key = m_document.getCurrDrumKeyChannel();
        controller.applyAssignRule(kMainMidiType, paramAddress(kDrumKeyEqBlock, key, 0));
    });
    const short which = sameVoice ? IVantoVoiceData::kSameVoice : IVantoVoiceData::kOtherVoice;
    emit m_document.editBufferLoaded(which, which);
    m_document.NotifyAll();
}

void EditBuffer::flushLinkedParam(const QString& block, int index)
{
    IMemAPI& api = m_document.server();
    const std::string blockName = block.toStdString();
    std::vector<std::pair<IMemAPI::TSingleBaseAddress, int>> values;
    for (const DictionaryEntry& entry : parameterDictionary()) {
        if (entry.block != blockName)
            continue;
        const auto mid = static_cast<short>(index == -1 ? entry.address.midOr(0) : index);
        const IMemAPI::TSingleBaseAddress address{entry.address.high(), mid, entry.address.low};
        values.emplace_back(address, api.MAPI_getValue(address.high, address.low, address.mid));
    }
    if (values.empty())
        return;

    const IMemAPI::TSingleBaseAddress last = values.back().first;
    api.MAPI_setValue(last.high, 0, last.mid, values.front().second == 0 ? 1 : 0);
    for (const auto& [address, value] : values)
        api.MAPI_setValue(address.high, address.low, address.mid, value);
}

void EditBuffer::suppressMidi(bool on)
{
    m_document.memory().withController([this, on](CPrmCtrl& controller) {
        m_midiSuppressions += on ? 1 : -1;
        if (m_midiSuppressions >= 0)
            controller.setMidiOff(m_midiSuppressions > 0);
    });
}

void EditBuffer::closeUnwantedEditors()
{
    IClientServices* shell = services();
    if (!shell)
        return;
    m_closeEditorsPending = false;
    if (!takeKindChange())
        return;
    for (const auto& [addOn, editorCount] : kKindBoundEditors) {
        for (int index = 1; index <= editorCount; ++index) {
            if (QWidget* window = findEditor(shell, {addOn, index}))
                shell->closeEditor(window);
        }
    }
}

IClientServices* EditBuffer::services() const
{
    return m_document.memory()->isLoaded() ? m_document.server().MAPI_cs() : nullptr;
}

void EditBuffer::applyAllAssignRules()
{
    m_document.memory().withController([](CPrmCtrl& controller) { controller.applyAllAssignRules(); });
}

/// Records the edit buffer's kind. True when another one had been recorded.
bool EditBuffer::takeKindChange()
{
    const LockedMemory memory = m_document.memory();
    const int before = memory->lastEditKind();
    const int now = origin().kind;
    memory->setLastEditKind(now);
    return before != -1 && before != now;
}
