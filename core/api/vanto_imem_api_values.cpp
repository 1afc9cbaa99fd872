/*
 * Answers calls about parameters, texts and blocks from the memory front. Callers pass an address
 * as high, low, mid, while the front's parameter calls take high, mid, low; all three are shorts,
 * so a mix-up would compile unnoticed. A plain lookup holds the API mutex through a temporary
 * LockedMemory for that one statement. MAPI_setValue() compares and stores under one lock, then
 * announces the change after letting go of it.
 */
#include "core/api/vanto_imem_api.h"

#include "core/api/binding/named_address.h"
#include "core/api/voice/voice_data_object.h"

namespace {

constexpr int kSendFlag = 1;
constexpr int kSampleRate = 48000;

/// Bank and program of a part: the module acts on the message, so it goes out again for an unchanged value.
bool selectsPartVoice(short high, short low)
{
    constexpr short kMultiPart = 0x37;
    constexpr short kProgram = 2;
    // The middle byte plays no part: 0x37 with low 2 matches for every part, 0x37 with low 3 for
    // none.
    return high == kMultiPart && low <= kProgram;
}

std::optional<QString> textOfKind(CSynthMemory& memory, int kind, IMemAPI::TSingleBaseAddress address,
                                  int value)
{
    const auto [high, mid, low] = address;
    switch (kind) {
    case IMemAPI::kParameterName:
        return memory.parameterName(high, mid, low);
    case IMemAPI::kPartProgramText:
        return memory.programText2(mid, value);
    case IMemAPI::kReceiveTypeName:
        return memory.receiveTypeName(value);
    case IMemAPI::kTransmitTypeName:
        return memory.transmitTypeName(value);
    case IMemAPI::kPartBankName:
        return memory.programBankName(mid);
    case IMemAPI::kPartVoiceName:
        return memory.programVoiceName(mid, value);
    case IMemAPI::kProgramText:
        return memory.programText(value, low, high);
    default:
        // A value without a text of its own is shown as its number, so 5 becomes "5".
        return memory.valueText(high, mid, low, value).value_or(QString::number(value));
    }
}

} // namespace

int VantoIMemAPI::MAPI_minValue(short high, short low, short mid, HRESULT* result)
{
    setResult(result, S_OK);
    return lockedMemory()->minValue(high, mid, low);
}

int VantoIMemAPI::MAPI_maxValue(short high, short low, short mid, HRESULT* result)
{
    setResult(result, S_OK);
    return lockedMemory()->maxValue(high, mid, low);
}

int VantoIMemAPI::MAPI_getValue(short high, short low, short mid, int, HRESULT* result)
{
    setResult(result, S_OK);
    return lockedMemory()->getValue(high, mid, low);
}

HRESULT VantoIMemAPI::MAPI_setValue(short high, short low, short mid, int value, int, int)
{
    bool written = false;
    {
        const LockedMemory memory = lockedMemory();
        // Writing 64 over 64 ends here, with the document neither marked nor announced. The test
        // shares its lock with the write, so no other holder of the mutex can change the value
        // between them.
        if (value == memory->getValue(high, mid, low) && !selectsPartVoice(high, low))
            return S_OK;
        // Even a write that fails marks the document and has the proxies shown afresh: it may have stored
        // its bytes and failed only in what depends on them, and a control that moved shows the value again.
        m_voiceData->setModified(true);
        written = memory->setValue(high, mid, low, value);
    }
    m_voiceData->dirty(true);
    if (MAPI_blocked())
        notifyAddress(high, low, mid);
    return written ? S_OK : E_FAIL;
}

int VantoIMemAPI::MAPI_sendFlags(HRESULT* result)
{
    setResult(result, S_OK);
    return kSendFlag;
}

HRESULT VantoIMemAPI::MAPI_parameterState(short high, short low, short mid, bool* usable, bool* editable)
{
    bool available = true;
    bool comparing = true;
    const bool known = lockedMemory()->parameterState(high, mid, low, &available, &comparing);
    if (usable)
        *usable = available;
    // For a known address, `comparing` true means not editable. For an unknown one it is passed on
    // as it stands, so the initial true reads as editable unless the call has changed it.
    if (editable)
        *editable = known ? !comparing : comparing;
    return known ? S_OK : E_FAIL;
}

HRESULT VantoIMemAPI::MAPI_queryText(short mid, int kind, QString* text, QPixmap*, int value, int, short high,
                                     short low)
{
    // The temporary lives until the end of the full expression, so the lock covers the whole
    // lookup. A kind that finds no text gives an empty string, and the result is still S_OK.
    if (text)
        *text = textOfKind(*lockedMemory(), kind, {high, mid, low}, value).value_or(QString());
    return S_OK;
}

int VantoIMemAPI::MAPI_sampleRate(HRESULT* result)
{
    setResult(result, S_OK);
    return kSampleRate;
}

short VantoIMemAPI::MAPI_blockCount(HRESULT* result)
{
    setResult(result, S_OK);
    return static_cast<short>(lockedMemory()->blockCount());
}

int VantoIMemAPI::MAPI_blockParameterCount(short block, HRESULT* result)
{
    setResult(result, S_OK);
    return lockedMemory()->blockImage(block);
}

int VantoIMemAPI::MAPI_blockInfo(short block, int* flags, int* attribute)
{
    const std::optional<BlockWords> words = lockedMemory()->blockImages(block);
    // Without words for the block the count is 0 and both outputs keep what the caller had in
    // them.
    if (!words)
        return 0;
    if (flags)
        *flags = words->flags;
    if (attribute)
        *attribute = words->attribute;
    return words->count;
}

short VantoIMemAPI::MAPI_indexCount(short addressWord, HRESULT* result)
{
    setResult(result, S_OK);
    return indexCountOf(addressWord);
}

HRESULT VantoIMemAPI::MAPI_testBlockBits(short block, short position, unsigned mask)
{
    // One shared bit is enough: a byte of 0x05 passes with mask 0x04 and fails with 0x0A.
    return static_cast<unsigned>(lockedMemory()->blockByte(block, position)) & mask ? S_OK : E_FAIL;
}

short VantoIMemAPI::MAPI_mapBlockAddress(short address, HRESULT* result)
{
    setResult(result, S_OK);
    return address;
}

int VantoIMemAPI::MAPI_byteAt(std::span<const uint8_t> data, int position)
{
    // A null element reads as 0, which the caller cannot tell from a stored zero byte.
    const uint8_t* byte = elementAt(data, position);
    return byte ? *byte : 0;
}

int VantoIMemAPI::MAPI_parameterAddress(short block, int index, TSingleBaseAddress* address)
{
    const std::optional<ParamAddress> found = lockedMemory()->parameterAddress(block, index);
    // Here 0 means success and 1 failure, the reverse of MAPI_blockInfo(), where 0 means that
    // nothing was found.
    if (!found || !address)
        return 1;
    const auto [high, mid, low] = *found;
    *address = {high, mid, low};
    return 0;
}
