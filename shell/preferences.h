/*
 * Declares a store of preference values by number, with one mutex so that reads, changes, saving
 * and loading can come from different threads.
 */
#pragma once

#include "contracts/iprefs_query.h"

#include <QMap>

#include <mutex>

class CompIHXInitialise;

/// The preferences that travel with the host project. The root owns the store.
class EditorIPrefsQuery : public IPrefsQuery {
public:
    explicit EditorIPrefsQuery(CompIHXInitialise& root);

    QVariant value(int id) const override;
    QUuid midiPortId(bool output) const override;
    HRESULT setValue(int id, const QVariant& value) override;
    HRESULT hostPropertyStore(IHXPropertyStore** out) override;
    HRESULT save(QDataStream& stream) const override;
    HRESULT load(QDataStream& stream) override;
    HRESULT saveWindowLayout(QDataStream& stream) override;
    HRESULT loadWindowLayout(QDataStream& stream) override;

private:
    using Values = QMap<qint32, QVariant>;

    // Gives access to the host's site and the window manager; it owns this store and so outlives
    // it.
    CompIHXInitialise& m_root;
    const Values m_defaults;
    mutable std::mutex m_mutex;
    Values m_values;
};
