#include "core/api/surface/surface_strips.h"

#include "core/api/surface/cell_parameters.h"
#include "core/api/surface/surface_display.h"
#include "core/api/surface/surface_panel.h"
#include "core/definition/prm_ctrl.h"

namespace {

constexpr int kFaderTop = 1023;
constexpr int kParameterTop = 127;
constexpr int kPositionTop = 16383;

int scaled(int faderValue, int top)
{
    return (faderValue * top + kFaderTop / 2) / kFaderTop;
}

QString faderText(const PART_INFO& part)
{
    return QString::number(scaled(part.faderValue, kParameterTop));
}

std::array<std::uint8_t, 3> positionMessage(int channel, int faderValue)
{
    const int position = scaled(faderValue, kPositionTop);
    return {static_cast<std::uint8_t>(SurfaceStrips::kFaderStatus | channel),
            static_cast<std::uint8_t>(position & 0x7F), static_cast<std::uint8_t>(position >> 7)};
}

std::optional<ValueCell> cellAt(int midiType, const std::optional<ParamAddress>& address)
{
    return address ? std::optional(ValueCell{.midiType = midiType, .address = *address}) : std::nullopt;
}

} // namespace

SurfaceStrips::SurfaceStrips(CPrmCtrl& controller, const SurfaceTables& tables, SurfacePanel& panel,
                             SurfaceDisplay& display, CellParameters& parameters)
    : m_controller(controller), m_tables(tables), m_panel(panel), m_display(display),
      m_parameters(parameters), m_parts(tables.partCount)
{}

void SurfaceStrips::reset()
{
    m_nBank = 0;
    m_bSoloView = false;
    m_panel.setKeyLed(SurfaceKey::kSoloView, false);
    for (int part = 0; part < std::ssize(m_parts); ++part) {
        m_parts[part] = {.solo = m_controller.isPartSoloed(part), .play = !m_controller.isPartMuted(part)};
        if (part < kStripsPerBank)
            m_panel.setKeyLed(SurfaceKey::kFirstStrip + part, m_parts[part].play);
    }
    select(0);
}

void SurfaceStrips::sendSelectLeds()
{
    const int strip = m_nSelectedPart - partOf(0);
    if (isMasterSelected())
        m_panel.setKeyLed(SurfaceKey::kSelectMaster, true);
    else if (strip >= 0 && strip < kStripsPerBank)
        m_panel.setKeyLed(SurfaceKey::kFirstSelect + strip, true);
    else
        clearSelectLeds();
}

void SurfaceStrips::sendStripLeds()
{
    for (int strip = 0; strip < kStripsPerBank; ++strip) {
        if (PART_INFO* part = elementAt(m_parts, partOf(strip)))
            m_panel.setKeyLed(SurfaceKey::kFirstStrip + strip, viewed(*part));
    }
    m_panel.setKeyLed(SurfaceKey::kMark, mark());
}

void SurfaceStrips::clearSelectLeds()
{
    for (int key = SurfaceKey::kFirstSelect; key <= SurfaceKey::kSelectMaster; ++key)
        m_panel.setKeyLed(key, false);
}

void SurfaceStrips::select(int strip)
{
    clearSelectLeds();
    m_panel.setKeyLed(SurfaceKey::kFirstSelect + strip, true);
    m_nSelectedPart = strip == kMasterStrip ? masterPart() : partOf(strip);
}

bool SurfaceStrips::stepBank(int step)
{
    if (m_nBank + step < 0 || m_nBank + step >= m_tables.bankCount)
        return false;
    m_nBank += step;
    m_bBankChanged = true;
    sendStripLeds();
    sendSelectLeds();
    return true;
}

void SurfaceStrips::toggleView()
{
    m_bSoloView = !m_bSoloView;
    m_panel.setKeyLed(SurfaceKey::kSoloView, m_bSoloView);
    sendStripLeds();
}

void SurfaceStrips::setMark()
{
    mark() = true;
    m_panel.setKeyLed(SurfaceKey::kMark, true);
}

void SurfaceStrips::pressStripKey(int strip)
{
    PART_INFO* pressed = elementAt(m_parts, partOf(strip));
    if (!pressed)
        return;
    const bool forAll = m_panel.isPressed(SurfaceKey::kModifier);
    bool& state = viewed(*pressed);
    if (!forAll || std::exchange(m_bModifierLatch, true)) {
        state = !state;
        m_panel.setKeyLed(SurfaceKey::kFirstStrip + strip, state);
    }
    if (!forAll) {
        applyViewed(partOf(strip));
        return;
    }
    for (int part = 0; part < std::ssize(m_parts); ++part) {
        viewed(m_parts[part]) = state;
        applyViewed(part);
    }
    for (int each = 0; each < kStripsPerBank; ++each)
        m_panel.setKeyLed(SurfaceKey::kFirstStrip + each, state);
    setMark();
}

void SurfaceStrips::applyViewed(int part)
{
    if (m_bSoloView)
        m_controller.setPartSolo(part, m_parts[part].solo, true);
    else
        m_controller.setPartMute(part, !m_parts[part].play, true);
}

void SurfaceStrips::moveFader(int channel, std::uint8_t low, std::uint8_t high)
{
    const int value = std::min((low >> 4) + high * 8, kFaderTop);
    if (channel == kMasterStrip) {
        m_nMasterValue = value;
        m_bMasterChanged = true;
    } else if (PART_INFO* part = elementAt(m_parts, partOf(channel))) {
        part->faderValue = value;
        part->changed = true;
    }
}

void SurfaceStrips::flushFaders()
{
    for (int part = 0; part < std::ssize(m_parts); ++part) {
        if (!std::exchange(m_parts[part].changed, false))
            continue;
        writeFader(faderParameter(part), m_parts[part].faderValue);
        if (part / kStripsPerBank == m_nBank)
            showFaderValue(part % kStripsPerBank);
    }
    if (std::exchange(m_bMasterChanged, false))
        writeFader(masterParameter(), m_nMasterValue);

    // After a change of bank, the next flush sends the positions once more.
    if (m_bBankChanged) {
        sendFaderPositions();
        m_bBankChanged = std::exchange(m_nPreviousBank, m_nBank) != m_nBank;
    }
}

void SurfaceStrips::driveFaders()
{
    readFaderValues();
    sendFaderPositions();
}

std::optional<ValueCell> SurfaceStrips::faderParameter(int part) const
{
    const FADER_ADDR_INFO* fader = elementAt(m_tables.faders, part % kStripsPerBank);
    const auto* address = fader ? elementAt(*fader, part / kStripsPerBank) : nullptr;
    return address ? cellAt(m_tables.stripFaderType, *address) : std::nullopt;
}

std::optional<ValueCell> SurfaceStrips::masterParameter() const
{
    return cellAt(m_tables.masterFaderType, m_tables.masterFader);
}

void SurfaceStrips::writeFader(const std::optional<ValueCell>& parameter, int faderValue)
{
    if (parameter)
        m_parameters.write(*parameter, CellParameters::Write::Absolute, scaled(faderValue, kParameterTop));
}

void SurfaceStrips::showFaderValue(int strip)
{
    if (m_display.isPagePending()) {
        m_display.sendField(SurfaceDisplay::Lower, strip,
                            faderText(m_parts[partOf(strip)]).leftJustified(SurfaceDisplay::kCellText));
    } else {
        m_display.clear(SurfaceDisplay::Upper);
        m_display.clear(SurfaceDisplay::Lower);
        m_display.place(SurfaceDisplay::Upper, 0, QStringLiteral("FADER"));
        for (int each = 0; each < kStripsPerBank; ++each) {
            if (const PART_INFO* part = elementAt(m_parts, partOf(each)))
                m_display.place(SurfaceDisplay::Lower, each, faderText(*part));
        }
        m_display.sendLine(SurfaceDisplay::Upper);
        m_display.sendLine(SurfaceDisplay::Lower);
        m_display.setPagePending();
    }
    m_display.scheduleRedraw();
}

void SurfaceStrips::readFaderValues()
{
    // A position beyond the top would not fit its two data bytes.
    const auto faderValueOf = [this](const ValueCell& parameter) {
        return std::clamp(m_parameters.read(parameter).value, 0, kParameterTop) * kFaderTop / kParameterTop;
    };
    for (int part = 0; part < std::ssize(m_parts); ++part) {
        if (const auto parameter = faderParameter(part)) {
            m_parts[part].faderValue = faderValueOf(*parameter);
            m_parts[part].changed = false;
        } else if (part >= kStripsPerBank) {
            return;
        }
    }
    if (const auto parameter = masterParameter()) {
        m_nMasterValue = faderValueOf(*parameter);
        m_bMasterChanged = false;
    }
}

void SurfaceStrips::sendFaderPositions() const
{
    for (int strip = 0; strip < kStripsPerBank; ++strip) {
        // The motor must not fight the user's hand.
        if (const PART_INFO* part = elementAt(m_parts, partOf(strip)); part && !part->changed)
            m_panel.send(positionMessage(strip, part->faderValue));
    }
    if (!m_parts.empty() || m_tables.masterFader)
        m_panel.send(positionMessage(kMasterStrip, m_nMasterValue));
}
