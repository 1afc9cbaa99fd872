#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <bitset>
#include <vector>

class CSimpleNotifier;
class IMemAPI;

/// The name of the edited voice, which the module holds as ten one-byte parameters for each kind of voice.
/// A kind is an IVantoVoiceData::VoiceKind; any other number counts as a normal voice. GUI thread.
class EditVoiceName : public QObject {
    Q_OBJECT

public:
    /// Starts watching the characters. Until then names are empty and cannot be set.
    void observe(IMemAPI& api);
    bool isObserved() const { return m_observed; }

    QString name(int kind) const;
    void setName(const QString& name, int kind);

signals:
    void changed(const QString& name, int kind);

private slots:
    // A character of the name of that kind of voice has changed or been refreshed.
    void voiceNameChangedNormal(int value) { report(0, value); }
    void voiceNameChangedDrum(int value) { report(1, value); }
    void voiceNameChangedPlugin(int value) { report(2, value); }

private:
    void report(int kind, int /*value*/);

    using Characters = std::vector<CSimpleNotifier*>; // children of this object

    const Characters& charactersOf(int kind) const;

    std::array<Characters, 3> m_characters;
    /// The kinds whose names a refresh batch will tell at its end.
    std::bitset<3> m_untold;
    bool m_observed = false;
};
