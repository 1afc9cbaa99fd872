/*
 * Builds the definition model at construction and again for each new document, then answers
 * questions about banks, stored voices, the edit buffer and parameter blocks. createMemoryMap sets
 * m_loaded, and the operations that reach into the controller's model test that flag first,
 * directly or through voiceCategory. Bank lookups go to m_banks, which is filled from the
 * controller; those made for a part first read the part's bank select out of the synth memory.
 * Voices pass between the stored categories and the edit buffer through loadToEditBuffer and
 * storeEditBuffer, and loading also records where the edit came from.
 */
#include "core/definition/synth_memory.h"

#include "core/definition/definition_paths.h"
#include "core/definition/failure_report.h"

#include <algorithm>

namespace {

// Matched against a category's templateNumber; the voices of matching categories are initialised
// one by one for a new document.
constexpr int kPlugInKind = 2;
constexpr int kSnapshotCategory = 0;

// A part of the multi selects its bank at 37 <part> 00 and 01.
constexpr int kMultiPartHigh = 0x37;
constexpr int kBankMsbLow = 0x00;
constexpr int kBankLsbLow = 0x01;

} // namespace

CSynthMemory::CSynthMemory(ModelSetup setup) : m_controller(std::make_unique<CPrmCtrl>(std::move(setup)))
{
    createMemoryMap();
    // Only construction reports a failure. Whoever calls createMemoryMap later has to look at
    // isLoaded.
    if (!m_loaded)
        reportMemoryMapFailure();
}

CSynthMemory::~CSynthMemory() = default;

void CSynthMemory::createMemoryMap()
{
    // Set before the steps below, because supportedSurface and voiceCategory answer null while it
    // is false.
    m_loaded = m_controller->createMemoryMap();
    if (!m_loaded)
        return;
    m_controller->applyAllAssignRules();
    m_banks.load(*m_controller);
    // The surface is given the address of a member, which stays the same across new documents, and
    // it gets the table only after the table has been filled.
    if (IControlSurface* surface = supportedSurface())
        surface->setVoiceBanks(&m_banks);
    // voiceCategory answers null past the last category, which ends the loop. With template
    // numbers 0, 2 and 1, only the voices of category 1 are initialised.
    for (int category = 0; const VCEMEM_INFO* info = voiceCategory(category); ++category) {
        if (info->templateNumber != kPlugInKind)
            continue;
        for (int voice = 0; voice < info->voiceCount; ++voice)
            m_controller->initVoice(category, voice);
    }
}

QString CSynthMemory::moduleDir()
{
    return coreLibraryFolder();
}

void CSynthMemory::setMidiChannel(int channel)
{
    if (m_loaded)
        m_controller->setMidiChannel(channel);
}

std::optional<QString> CSynthMemory::programText(int program, int msb, int lsb) const
{
    // The bank table takes the bank select first and the program last, unlike this method. All
    // three are ints, so the compiler would not notice a swap.
    return m_banks.programText(msb, lsb, program);
}

std::optional<QString> CSynthMemory::shortBankName(int msb, int lsb) const
{
    return m_banks.bankName(msb, lsb);
}

std::optional<CVoiceBanks::BankInfo> CSynthMemory::nthDisplayBank(int n) const
{
    const CVoiceBanks::BankInfo* entry = m_banks.nthBank(n);
    if (!entry)
        return std::nullopt;
    // Works on a copy, so that putting the second name in place of the name leaves the table's own
    // entry as it was.
    CVoiceBanks::BankInfo bank = *entry;
    if (bank.type == CVoiceBanks::BankInfo::kPresetType)
        bank.name = bank.secondName;
    return bank;
}

CSynthMemory::BankSelect CSynthMemory::bankSelectOf(int part) const
{
    // The part is the middle address byte: part 3 reads 37 03 00 and 37 03 01. These are the
    // values as stored, without the translation that getValue does for windows.
    return {readValue(kMultiPartHigh, part, kBankMsbLow), readValue(kMultiPartHigh, part, kBankLsbLow)};
}

std::optional<QString> CSynthMemory::programText2(int part, int program) const
{
    const auto [msb, lsb] = bankSelectOf(part);
    return m_banks.programText(msb, lsb, program);
}

std::optional<QString> CSynthMemory::programVoiceName(int part, int program) const
{
    const auto [msb, lsb] = bankSelectOf(part);
    return m_banks.voiceName(msb, lsb, program);
}

std::optional<QString> CSynthMemory::programBankName(int part) const
{
    const auto [msb, lsb] = bankSelectOf(part);
    return m_banks.bankName(msb, lsb);
}

std::optional<int> CSynthMemory::bankTableId(int part) const
{
    const auto [msb, lsb] = bankSelectOf(part);
    return m_banks.bankIndex(msb, lsb);
}

const VCEMEM_INFO* CSynthMemory::voiceCategory(int category) const
{
    return m_loaded ? m_controller->voiceCategory(category) : nullptr;
}

QString CSynthMemory::bankName(int category) const
{
    const VCEMEM_INFO* info = voiceCategory(category);
    return info ? info->name : QString();
}

int CSynthMemory::categoryKind(int category) const
{
    const VCEMEM_INFO* info = voiceCategory(category);
    return info ? info->templateNumber : -1;
}

bool CSynthMemory::isBankEditable(int category) const
{
    const VCEMEM_INFO* info = voiceCategory(category);
    return info && info->edit;
}

ByteView CSynthMemory::categoryTemplate(int category) const
{
    return m_loaded ? m_controller->voiceMemory().templateData(category) : ByteView();
}

std::optional<QString> CSynthMemory::voiceName(int category, int voice) const
{
    return m_loaded ? m_controller->voiceRowText(category, voice) : std::nullopt;
}

std::optional<CSynthMemory::VoiceNameCategory> CSynthMemory::voiceNameCategory(int category, int voice) const
{
    const auto name =
        m_loaded ? m_controller->voiceColumnText(category, kHeaderNameColumn, voice) : std::nullopt;
    if (!name)
        return std::nullopt;
    // A voice without a name gives no result at all, while one without a category text still gives
    // its name with an empty category.
    return VoiceNameCategory{
        *name, m_controller->voiceColumnText(category, kHeaderCategoryColumn, voice).value_or(QString())};
}

void CSynthMemory::setVoiceName(int category, int voice, const QString& name)
{
    if (m_loaded)
        m_controller->voiceMemory().setVoiceName(category, voice, name);
}

bool CSynthMemory::loadToEditBuffer(int category, int voice)
{
    if (!m_loaded || !m_controller->loadToEditBuffer(category, voice, false))
        return false;
    // The origin changes only after the load has succeeded, so a failed load leaves the old one.
    // sendCurrentVoice later picks its category by the kind recorded here.
    m_controller->editBufferOrigin() = {categoryKind(category), category, voice};
    return true;
}

bool CSynthMemory::storeEditBuffer(int category, int voice)
{
    return m_loaded && m_controller->storeEditBuffer(category, voice);
}

// Compares the packed edit buffer byte for byte with each stored voice in the categories of the
// same kind, and stops at the first match. A voice that differs in a single byte, even in its
// name, does not count as stored.
bool CSynthMemory::isEditBufferStored()
{
    if (!m_loaded)
        return true;
    CVceMem& memory = m_controller->voiceMemory();
    const Bytes edit = memory.editBufferToArray(false);
    if (edit.empty())
        return true;
    const int kind = m_controller->editBufferVoice().kind;
    for (int category = 0; category < memory.categoryCount(); ++category) {
        const VCEMEM_INFO& info = *memory.category(category);
        if (info.templateNumber == kind && std::ranges::find(info.voices, edit) != info.voices.end())
            return true;
    }
    return false;
}

bool CSynthMemory::moveVoices(int category, int first, int last, int dest)
{
    const VCEMEM_INFO* info = voiceCategory(category);
    if (!info || first < 0 || first > last || last >= info->voiceCount ||
        dest > info->voiceCount - (last - first))
        return false;
    // Both ends are inclusive, so the voices 4 to 6 are passed on as first 4 and a count of 3.
    return m_controller->voiceMemory().moveVoices(category, first, dest, last - first + 1);
}

void CSynthMemory::getVoiceParameterData()
{
    if (m_loaded)
        m_controller->voiceParameterSnapshot() =
            m_controller->voiceMemory().voiceParameterData(kSnapshotCategory);
}

void CSynthMemory::resetVoiceParameterData()
{
    // The restore reads the snapshot, so it has to come before the snapshot is dropped.
    if (m_loaded)
        m_controller->voiceMemory().restoreParameterData(kSnapshotCategory,
                                                         m_controller->voiceParameterSnapshot());
    deleteVoiceParameterData();
}

void CSynthMemory::deleteVoiceParameterData()
{
    // Needs no check of m_loaded, since the constructor creates the controller even when the
    // definition does not load.
    m_controller->voiceParameterSnapshot().clear();
}

int CSynthMemory::blockCount() const
{
    return m_loaded ? m_controller->editorBlocks().blockCount() : 0;
}

std::optional<ParamAddress> CSynthMemory::parameterAddress(int block, int index) const
{
    return m_loaded ? m_controller->editorBlocks().parameterAddress(block, index) : std::nullopt;
}

int CSynthMemory::blockImage(int block) const
{
    // Answers the count that goes with the block's words, not the words themselves; blockImages
    // gives those.
    return blockImages(block).value_or(BlockWords()).count;
}

std::optional<BlockWords> CSynthMemory::blockImages(int block) const
{
    return m_loaded ? m_controller->blockImages(block) : std::nullopt;
}

int CSynthMemory::blockByte(int block, int) const
{
    // As an int, -1 has all its bits set, so whichever byte a caller takes from it is FF. The
    // position has no influence on the result.
    return m_loaded && isVirtualBlock(block) ? -1 : 0;
}
