#pragma once

#include "contracts/ivanto_voice_data.h"
#include "platform/memapi/imem_api.h"

#include <optional>

/// One parameter of the core, found by its named address.
class Parameter {
public:
    /// `mid`, the element or drum key, replaces the address's own. Nothing without a core or an address.
    static std::optional<Parameter> find(IMemAPI* core, const QString& namedAddress,
                                         std::optional<int> mid = std::nullopt)
    {
        IMemAPI::TAddressBlock segments;
        if (core)
            core->MAPI_parseNamedAddress(&segments, namedAddress);
        if (segments.empty())
            return std::nullopt;
        IMemAPI::TSingleBaseAddress address = segments.front();
        address.mid = short(mid.value_or(address.mid));
        return Parameter(core, address);
    }

    int value() const { return m_core->MAPI_getValue(m_at.high, m_at.low, m_at.mid); }
    int minimum() const { return m_core->MAPI_minValue(m_at.high, m_at.low, m_at.mid); }
    int maximum() const { return m_core->MAPI_maxValue(m_at.high, m_at.low, m_at.mid); }
    /// Also sends the value to the module.
    void setValue(int value) const { m_core->MAPI_setValue(m_at.high, m_at.low, m_at.mid, value); }

    /// The display texts of the values `first` to `last`.
    QStringList texts(int first, int last) const
    {
        QStringList result;
        for (int value = first; value <= last; ++value)
            m_core->MAPI_queryText(m_at.mid, IMemAPI::kValueText, &result.emplaceBack(), nullptr, value, 0,
                                   m_at.high, m_at.low);
        return result;
    }

private:
    Parameter(IMemAPI* core, IMemAPI::TSingleBaseAddress address) : m_core(core), m_at(address) {}

    IMemAPI* m_core;
    IMemAPI::TSingleBaseAddress m_at;
};

/// The edit voice's modified mark as a list found it when it opened. Browsing the list writes each entry, so
/// Cancel, which writes the first value back, gives this back too: an unchanged voice is not modified.
class ModifiedMark {
public:
    explicit ModifiedMark(IMemAPI* core = nullptr)
        : m_core(core), m_modified(voiceDataOf(core) && voiceDataOf(core)->isEditBufferDirty())
    {}

    void restore() const
    {
        if (IVantoVoiceData* data = voiceDataOf(m_core); data && !m_modified)
            data->setEditBufferDirty(false);
    }

private:
    IMemAPI* m_core;
    bool m_modified;
};
