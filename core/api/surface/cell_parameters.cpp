/*
 * Reads and writes the parameters behind the cells of a control surface. A cell's kind selects a
 * special reading, such as a category, a voice name or a single bit, and where that yields nothing
 * the cell is treated as a plain parameter. write() repeats the special reading to make the same
 * choice, so the helpers for categories, voices and banks can count on the row or bank that it
 * found. Changes go to the controller and are then reported through the m_written callback.
 */
#include "core/api/surface/cell_parameters.h"

#include "core/api/surface/surface_display.h"
#include "core/definition/prm_ctrl.h"
#include "core/definition/voices/voice_banks.h"

namespace {

using Reading = CellParameters::Reading;
using Write = CellParameters::Write;

constexpr int kAssignSlots = 4;

// A part-dependent cell depends on 37 <part> 27.
constexpr int kPartHigh = 0x37;
constexpr int kPartConditionLow = 0x27;

// Moves only the low part: an offset of 2 turns 37 00 01 into 37 00 03.
ParamAddress further(ParamAddress address, int lowOffset)
{
    return paramAddress(address[0], address[1], address[2] + lowOffset);
}

Reading flagReading(bool on)
{
    return {on, QString::number(on), true};
}

/// Where a write leads among choices that count from 0.
int wantedChoice(int current, Write mode, int amount)
{
    // From choice 3, a step of -1 gives 2, an absolute 5 gives 5 and a restore gives 0. The result
    // is not limited here, so callers deal with values outside the list.
    return mode == Write::Step ? current + amount : mode == Write::Absolute ? amount : 0;
}

} // namespace

CellParameters::CellParameters(CPrmCtrl& controller, const SurfaceTables& tables,
                               std::function<bool()> editable, std::function<void(ParamAddress)> written)
    : m_controller(controller), m_tables(tables), m_editable(std::move(editable)),
      m_written(std::move(written))
{}

Reading CellParameters::read(const ValueCell& cell, Form form) const
{
    const std::optional<Reading> special = readSpecial(cell, form);
    Reading reading = special ? *special : readNormal(cell);
    // Only the text is cut to the cell's width; the value stays whole.
    if (form == Form::Short)
        reading.text.truncate(SurfaceDisplay::kCellText);
    return reading;
}

int CellParameters::comparisonValue(const ValueCell& cell) const
{
    // The value to which Write::Restore returns a normal cell. The compare block holds it in
    // encoded form, so it is decoded before it becomes a number.
    const ByteView device = m_controller.editorBlocks().paramCompareOffset(cell.midiType, cell.address);
    return bytesToInt(m_controller.decodeValue(cell.midiType, cell.address, device).value_or(Bytes()));
}

std::optional<QString> CellParameters::name(const ValueCell& cell) const
{
    const auto info = m_controller.paramInfo(cell.midiType, cell.address);
    return info && info->displayStyle != kNoDisplay ? std::optional(info->name.trimmed()) : std::nullopt;
}

int CellParameters::valueAt(const ValueCell& cell, int lowOffset) const
{
    return m_controller.readValue(further(cell.address, lowOffset), cell.midiType);
}

bool CellParameters::isHiddenByPart(const ValueCell& cell) const
{
    // The cell's middle part selects the condition: a cell with middle part 2 is governed by 37 02
    // 27. If that parameter is unknown, the cell is not hidden.
    const auto info =
        m_controller.paramInfo(cell.midiType, paramAddress(kPartHigh, cell.address[1], kPartConditionLow));
    return info && info->displayStyle == kNoDisplay;
}

const PARAM_SELECT_CATEGORY_DATA* CellParameters::categoryRow(const ValueCell& cell) const
{
    // Both ends of a row belong to it. The result is null when the table has no such index, the
    // parameter is unknown or the value lies between rows, and the cell then reads as a normal
    // one.
    const auto* rows = elementAt(m_tables.categories, cell.tableIndex);
    if (!rows || !m_controller.hasParam(cell.midiType, cell.address))
        return nullptr;
    const int value = valueAt(cell);
    const auto row = std::ranges::find_if(
        *rows, [value](const auto& each) { return each.minimum <= value && value <= each.maximum; });
    return row == rows->end() ? nullptr : &*row;
}

CellParameters::Voice CellParameters::voiceOf(const ValueCell& cell) const
{
    // Bank msb, bank lsb and program lie at three consecutive low addresses that start at the
    // cell's own; selectVoice() writes the same layout.
    return {valueAt(cell), valueAt(cell, 1), valueAt(cell, 2)};
}

std::optional<int> CellParameters::bankPosition(const Voice& voice) const
{
    int position = 0;
    // None when there are no voice banks or the bank is not listed. A position therefore also
    // proves that m_pVoiceBanks can be used.
    const bool listed = m_pVoiceBanks && m_pVoiceBanks->bankName(voice.msb, voice.lsb, &position);
    return listed ? std::optional(position) : std::nullopt;
}

std::optional<Reading> CellParameters::readSpecial(const ValueCell& cell, Form form) const
{
    switch (cell.kind) {
    case CellKind::CategorySelect:
        if (const auto* row = categoryRow(cell)) {
            const int value = valueAt(cell);
            const QString& category = form == Form::Full ? row->fullText : row->shortText;
            return Reading{value, category + m_controller.dispStyleText(row->displayStyle, value), true};
        }
        break;
    case CellKind::AssignedBit:
        // The bit is on when one of the 4 slots from the cell's address onwards holds its number.
        // For tableIndex 7, slots holding 2, 7, 0 and 0 read as on. Slots that the definition
        // lacks are skipped.
        for (int slot = 0; slot < kAssignSlots; ++slot) {
            if (m_controller.hasParam(cell.midiType, further(cell.address, slot)) &&
                valueAt(cell, slot) == cell.tableIndex)
                return flagReading(true);
        }
        return flagReading(false);
    case CellKind::Voice:
        // Both the bank and the voice name have to be known. Otherwise the cell shows the plain
        // number at its own address.
        if (const Voice voice = voiceOf(cell); bankPosition(voice)) {
            if (const auto name = m_pVoiceBanks->voiceName(voice.msb, voice.lsb, voice.program))
                return Reading{voice.program, *name, true};
        }
        break;
    case CellKind::Bank:
        if (const auto position = bankPosition(voiceOf(cell)))
            return Reading{*position, m_pVoiceBanks->nthBank(*position)->name, true};
        break;
    case CellKind::PartDependent:
        // An empty reading is not the same as none: it keeps read() from falling back to the
        // normal reading and tells write() that the cell is hidden.
        if (isHiddenByPart(cell))
            return Reading();
        break;
    case CellKind::MaskBit:
        return flagReading(m_controller.maskBit(cell.tableIndex));
    case CellKind::Normal:
        break;
    }
    return std::nullopt;
}

Reading CellParameters::readNormal(const ValueCell& cell) const
{
    const auto info = m_controller.paramInfo(cell.midiType, cell.address);
    if (!info)
        return {};
    const int value = valueAt(cell);
    const auto text = m_controller.valueText(cell.midiType, cell.address, intToBytes(info->size, value));
    return {value, text.value_or(QString::number(value)), info->displayStyle != kNoDisplay};
}

void CellParameters::write(const ValueCell& cell, Write mode, int amount)
{
    // Without a callback the cells count as editable.
    if (m_editable && !m_editable())
        return;
    // A cell that is shown as a normal one is also edited as one.
    switch (readSpecial(cell, Form::Full) ? cell.kind : CellKind::Normal) {
    case CellKind::CategorySelect:
        // An absolute value spans the whole parameter; only steps and restores follow the category
        // rows.
        return mode == Write::Absolute ? writeNormal(cell, mode, amount) : writeCategory(cell, mode, amount);
    case CellKind::AssignedBit:
    case CellKind::MaskBit:
        return writeMaskBit(cell.tableIndex, mode, amount);
    case CellKind::Voice:
        return writeVoice(cell, mode, amount);
    case CellKind::Bank:
        return writeBank(cell, mode, amount);
    case CellKind::PartDependent:
        // Reached only while the cell is hidden. A visible one has no special reading and is
        // edited as a normal cell.
        return;
    case CellKind::Normal:
        return writeNormal(cell, mode, amount);
    }
}

void CellParameters::writeNormal(const ValueCell& cell, Write mode, int amount)
{
    int value = mode == Write::Restore ? comparisonValue(cell) : amount;
    const auto minimum = m_controller.minValueBytes(cell.midiType, cell.address);
    const auto maximum = m_controller.maxValueBytes(cell.midiType, cell.address);
    if (mode == Write::Step) {
        // A step needs both limits, whereas an absolute value is written as given when a limit is
        // missing.
        if (!minimum || !maximum)
            return;
        // With a range of 0 to 10, a step of 3 from 9 gives 12, which is cut to 10 below.
        value = valueAt(cell) + amount;
    }
    // A fader covers more than most ranges, and a window never leaves its parameter's range either.
    if (mode != Write::Restore && minimum && maximum)
        value = std::max(std::min(value, bytesToInt(*maximum)), bytesToInt(*minimum));
    // Reported only when the controller accepted the value.
    if (m_controller.writeValue(cell.address, value, cell.midiType))
        m_written(cell.address);
}

// Gets only steps and restores, and only after readSpecial() found a row, so `row` is not null and
// the table is not empty.
void CellParameters::writeCategory(const ValueCell& cell, Write mode, int step)
{
    const auto& rows = m_tables.categories[cell.tableIndex];
    const PARAM_SELECT_CATEGORY_DATA* row = categoryRow(cell);
    // With rows 0 to 9 and 20 to 29, a step of 1 from 9 gives 10 and lands on 20, while a step of
    // -1 from 20 gives 19 and lands on 9. This relies on rows in ascending order. However large
    // the step, it goes no further than the neighbouring row, and it stops at the table's ends.
    int value = valueAt(cell) + step;
    if (mode == Write::Restore)
        value = rows.front().minimum;
    else if (value < row->minimum)
        value = row == &rows.front() ? row->minimum : std::prev(row)->maximum;
    else if (value > row->maximum)
        value = row == &rows.back() ? row->maximum : std::next(row)->minimum;
    // Absolute, because the step is already contained in the value.
    writeNormal(cell, Write::Absolute, value);
}

void CellParameters::writeMaskBit(int bit, Write mode, int step)
{
    // A step sets the bit by its direction: 0 or more turns it on, less turns it off. An absolute
    // write toggles the bit whatever its amount, and a restore turns it off.
    const bool on = mode == Write::Step ? step >= 0 : mode == Write::Absolute && !m_controller.maskBit(bit);
    if (!m_controller.hasParam(kMainMidiType, CPrmCtrl::kMaskParameter))
        return;
    m_controller.setMaskBit(bit, on);
    m_written(CPrmCtrl::kMaskParameter);
}

void CellParameters::writeVoice(const ValueCell& cell, Write mode, int amount)
{
    const Voice current = voiceOf(cell);
    const int program = wantedChoice(current.program, mode, amount);
    // In a bank of 128 voices, a step of 1 from program 127 gives 128 and goes on to the first
    // voice of the next bank; a step of -1 from 0 goes to the last voice of the previous one.
    // Without a neighbouring bank nothing is written.
    if (program >= 0 && program < m_pVoiceBanks->bankVoiceCount(current.msb, current.lsb)) {
        selectVoice(cell, {current.msb, current.lsb, program});
        return;
    }
    const bool backward = program < 0;
    if (const auto* bank = m_pVoiceBanks->nthBank(*bankPosition(current) + (backward ? -1 : 1))) {
        // An empty bank would give -1, so program 0 is taken instead.
        const int last = std::max(m_pVoiceBanks->bankVoiceCount(bank->msb, bank->lsb) - 1, 0);
        selectVoice(cell, {bank->msb, bank->lsb, backward ? last : 0});
    }
}

void CellParameters::writeBank(const ValueCell& cell, Write mode, int amount)
{
    // Dereferenced unchecked, because write() comes here only when the bank is listed.
    const int current = *bankPosition(voiceOf(cell));
    int position = std::max(wantedChoice(current, mode, amount), 0);
    // Goes down to the last bank that exists: with 3 banks, position 7 ends at 2. The loop ends
    // because the current bank is in the list.
    while (!m_pVoiceBanks->nthBank(position))
        --position;
    // Staying in the same bank keeps its chosen program. A restore still goes on, since it also
    // returns to program 0 of the first bank.
    if (position == current && mode != Write::Restore)
        return;
    const CVoiceBanks::BankInfo* bank = m_pVoiceBanks->nthBank(position);
    selectVoice(cell, {bank->msb, bank->lsb, 0});
}

void CellParameters::selectVoice(const ValueCell& cell, const Voice& voice)
{
    ParamAddress address = cell.address;
    // The bank's two parts go before the program, and each is announced as soon as it is written.
    // A refused write ends the sequence, so m_written is called once, for the cell's own address,
    // and only after all three were accepted.
    for (const int value : {voice.msb, voice.lsb, voice.program}) {
        if (!m_controller.writeValue(address, value, cell.midiType))
            return;
        m_controller.notifyChanged({address[0], address[1], address[2]});
        address = further(address, 1);
    }
    m_written(cell.address);
}
