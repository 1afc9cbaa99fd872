#include "addons/dialogs/setup_dialog.h"

#include "addons/common/framework/dial_mode.h"
#include "contracts/iclient_services.h"
#include "contracts/iprefs_query.h"
#include "contracts/settings_keys.h"
#include "platform/memapi/imem_api.h"
#include "platform/transport/midi_transport.h"
#include "platform/utilities/docu_save_load.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kMainPair = 0;
constexpr int kChannelCount = 16;
constexpr int kIntervalsMs[] = {0, 5, 10, 15, 20, 30, 50, 100};
constexpr int kHorizontalStretch = 100;
constexpr int kLargestSide = 32767;
constexpr Qt::Alignment kLabelAlignment = Qt::AlignRight | Qt::AlignVCenter;
/// Port names come from the system and may be hundreds of characters long; the lists keep the form's width.
constexpr int kShownPortNameLength = 20;

/// The two places of one value.
struct Setting {
    PrefId preference;
    const char* key;
};

constexpr Setting kChannel{PrefMidiCh, SettingsKey::kMidiCh};
constexpr Setting kDevice{PrefConsoleID, SettingsKey::kConsoleID};
constexpr Setting kInterval{PrefDumpTransmitInterval, SettingsKey::kDumpTransmitInterval};

struct PortSetting {
    PortDirection direction;
    Setting id;
    Setting name;
    /// A port's name may carry this; it is not shown.
    const char* marker;
};

constexpr PortSetting kInput{
    PortDirection::Input, {PrefInGuid, SettingsKey::kInGuid}, {PrefInPort, SettingsKey::kInPort}, "<[Inp]>"};
constexpr PortSetting kOutput{PortDirection::Output,
                              {PrefOutGuid, SettingsKey::kOutGuid},
                              {PrefOutPort, SettingsKey::kOutPort},
                              "<[Out]>"};

/// Reads the preference, or the user setting where the preference is 0 or null; writes both.
class SettingStore {
public:
    explicit SettingStore(IPrefsQuery& prefs) : m_prefs(prefs) {}

    int number(const Setting& setting) const
    {
        const int value = m_prefs.value(setting.preference).toInt();
        return value != 0 ? value : m_user.value(setting.key).toInt();
    }

    QString text(const Setting& setting) const
    {
        const QString value = m_prefs.value(setting.preference).toString();
        return !value.isNull() ? value : m_user.value(setting.key).toString();
    }

    QUuid id(const Setting& setting) const
    {
        const QUuid value(m_prefs.value(setting.preference).toString());
        return !value.isNull() ? value : QUuid(m_user.value(setting.key).toString());
    }

    void write(const Setting& setting, const QVariant& value)
    {
        m_prefs.setValue(setting.preference, value);
        set(setting.key, value.isValid() ? value : QString(""));
    }

    /// Every user setting is written again, whether it changed or not.
    void set(const QString& key, const QVariant& value)
    {
        m_changed = m_changed || !m_user.contains(key) || m_user.value(key).toString() != value.toString();
        m_user.setValue(key, value);
    }

    QSettings& user() { return m_user; }

    /// Writes the settings to their file now; false when a choice that they did not hold yet could not be
    /// kept, as on a full disk. A file that cannot be written but holds every choice already keeps them.
    bool keep()
    {
        m_user.sync();
        return m_user.status() == QSettings::NoError || !m_changed;
    }

private:
    IPrefsQuery& m_prefs;
    QSettings m_user = openUserSettings();
    bool m_changed = false;
};

QStringList numbersFromOne(int count)
{
    QStringList texts;
    for (int number = 1; number <= count; ++number)
        texts << QString::number(number);
    return texts;
}

/// A row that the list does not have gives the first.
void selectRow(QComboBox& list, int row)
{
    list.setCurrentIndex(row >= 0 && row < list.count() ? row : 0);
}

std::vector<MIDIPortInfo> availablePorts(const TMIDIProxyInOut& ports, const PortSetting& setting)
{
    return TMIDITransport::ports(&ports, setting.direction == PortDirection::Output);
}

/// The row of a port holds its identifier as data; the other rows hold none.
void fillPortList(QComboBox& list, const PortSetting& setting, const TMIDIProxyInOut& ports,
                  const SettingStore& store)
{
    list.addItem(SetupDialog::tr("Not Assigned"));
    for (const MIDIPortInfo& port : availablePorts(ports, setting)) {
        const QString name = QString(port.name).remove(setting.marker);
        if (name.isEmpty())
            break;
        list.addItem(name, port.id);
    }

    const QUuid bound = ports.boundPortId(setting.direction);
    const QUuid saved = bound.isNull() ? store.id(setting.id) : bound;
    if (saved.isNull())
        return;
    int row = list.findData(saved);
    if (row < 0) {
        const QString name = store.text(setting.name);
        row = list.count();
        list.addItem(SetupDialog::tr("N/A - ") + (name.isEmpty() ? saved.toString() : name));
    }
    list.setCurrentIndex(row);
}

/// Stores the port of the current row, or no port when it has gone meanwhile, and answers its identifier.
QUuid storeMidiPortChoice(const QComboBox& list, const PortSetting& setting, const TMIDIProxyInOut& ports,
                          SettingStore& store)
{
    // By identifier: ports come and go while the dialog is open, and the same row of a fresh list may then
    // be another port.
    const std::vector<MIDIPortInfo> available = availablePorts(ports, setting);
    const auto port = std::ranges::find(available, list.currentData().toUuid(), &MIDIPortInfo::id);
    const bool found = port != available.end();
    const QUuid id = found ? port->id : QUuid();
    store.write(setting.id, id.toString());
    store.write(setting.name, found ? QVariant(port->name) : QVariant());
    return id;
}

} // namespace

SetupDialog::SetupDialog(QWidget* parent) : DialogForm("SetupDialog", tr("Setup"), parent)
{
    auto* group = make<QGroupBox>("GroupBox");
    auto* form = new QFormLayout(group);
    form->setLabelAlignment(kLabelAlignment);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);

    const QStringList numbers = numbersFromOne(kChannelCount);
    m_input = addChoice(form, "MIDIInLabel", "MIDIInComboBox", tr("MIDI In Port :"));
    m_output = addChoice(form, "MIDIOutLabel", "MIDIOutComboBox", tr("MIDI Out Port :"));
    m_channel = addChoice(form, "MidiChannelLabel", "MIDIChannelComboBox", tr("MIDI Ch:"), numbers);
    m_device = addChoice(form, "DeviceNoLabel", "DeviceNoComboBox", tr("Device No. :"), numbers);
    m_interval = addChoice(form, "DumpIntervalLabel", "DumpIntervalComboBox", tr("Bulk Interval :"));
    m_dialMovement = addChoice(form, "DialMovementLabel", "DialMovementComboBox", tr("Dial Mouse Control:"),
                               {tr("Rotate"), tr("Up/Down or Left/Right")});
    for (const int interval : kIntervalsMs)
        m_interval->addItem(QString("%1 ms").arg(interval), interval);
    for (QComboBox* list : {m_input, m_output}) {
        list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(kShownPortNameLength);
        connect(list, &QComboBox::currentTextChanged, list, &QComboBox::setToolTip);
    }

    // The lists of a second pair of ports, which the module does not have: kept, never shown.
    for (const auto& [labelName, listName, caption] :
         {std::tuple{"MIDIInRemotePortLabel", "MIDIInRemoteComboBox", tr("MIDI In Remote Port :")},
          {"MIDIOutRemoteLabel", "MIDIOutRemoteComboBox", tr("MIDI Out Remote Port :")}}) {
        auto* label = make<QLabel>(labelName, caption);
        label->setAlignment(kLabelAlignment);
        for (QWidget* unused : std::initializer_list<QWidget*>{label, make<QComboBox>(listName)}) {
            unused->setParent(group);
            unused->hide();
        }
    }

    const auto [ok, cancel] = makeOkCancel();
    QHBoxLayout* buttons = spacedRow({QSize(60, 20), ok, QSize(20, 20), cancel, QSize(71, 21)});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    // The form's policy, for a layout that holds the dialog. As a window of its own it may still be made
    // taller, and its rows then stay at the top.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHorizontalStretch(kHorizontalStretch);
    setSizePolicy(policy);
    setMaximumSize(kLargestSide, kLargestSide);
    resize(397, 255);
}

void SetupDialog::execute()
{
    IMemAPI* core = memAPI();
    if (!core)
        return;
    if (IClientServices* services = core->MAPI_cs())
        services->rescanPorts();
    IPrefsQuery* prefs = core->MAPI_prefs();
    TMIDIProxyInOut* ports = core->MAPI_midiPort(kMainPair);
    if (!prefs || !ports)
        return;

    // A rescan leaves the ports unbound, and Cancel must not.
    ports->bindPorts(ports->boundPortId(PortDirection::Input), ports->boundPortId(PortDirection::Output),
                     kMainPair);

    showChoices(*prefs, *ports);
    if (exec() != Accepted)
        return;
    if (const std::optional<QString> file = applyChoices(*prefs, *ports)) {
        // The choices hold for now all the same, so that only the file is lost, and the user knows it.
        showMessage(parentWidget(), QMessageBox::Warning,
                    tr("The settings could not be saved to %1.\n\nThe choices apply to this project, but new "
                       "projects will not start from them.")
                        .arg(QDir::toNativeSeparators(*file)));
    }
}

QComboBox* SetupDialog::addChoice(QFormLayout* form, const char* labelName, const char* name,
                                  const QString& caption, const QStringList& items)
{
    auto* label = make<QLabel>(labelName, caption);
    label->setAlignment(kLabelAlignment);
    auto* list = make<QComboBox>(name);
    list->addItems(items);
    list->setAccessibleName(caption);
    list->setMaxVisibleItems(kChannelCount);
    form->addRow(label, list);
    return list;
}

void SetupDialog::showChoices(IPrefsQuery& prefs, const TMIDIProxyInOut& ports)
{
    SettingStore store(prefs);
    fillPortList(*m_input, kInput, ports, store);
    fillPortList(*m_output, kOutput, ports, store);
    selectRow(*m_channel, store.number(kChannel));
    selectRow(*m_device, store.number(kDevice));
    selectRow(*m_interval, m_interval->findData(store.number(kInterval)));
    selectRow(*m_dialMovement, store.user().value(SettingsKey::kVerticalDials).toInt());
}

std::optional<QString> SetupDialog::applyChoices(IPrefsQuery& prefs, TMIDIProxyInOut& ports)
{
    if (auto* project = dynamic_cast<TDocuSaveLoad*>(memAPI()->MAPI_qself()))
        project->setModified(true);

    SettingStore store(prefs);
    store.set(SettingsKey::kVerticalDials, m_dialMovement->currentIndex());
    applySavedDialMode();
    store.write(kChannel, m_channel->currentIndex());
    store.write(kInterval, m_interval->currentData());
    store.write(kDevice, m_device->currentIndex());

    const QUuid input = storeMidiPortChoice(*m_input, kInput, ports, store);
    const QUuid output = storeMidiPortChoice(*m_output, kOutput, ports, store);
    ports.bindPorts(input, output, kMainPair);
    // Attaching makes the core read the device number and the channel again.
    memAPI()->MAPI_attachMidiPort(&ports, &prefs, kMainPair, nullptr);
    if (store.keep())
        return std::nullopt;
    return store.user().fileName();
}
