#include "addons/detail_dialogs/framework/population_helper.h"

#include "addons/common/forms/form_helpers.h"
#include "addons/detail_dialogs/framework/detail_dialog.h"
#include "contracts/core_signatures.h"
#include "platform/memapi/simple_notifier.h"
#include "platform/widgets/widgets.h"

#include <QEvent>
#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

DetailDialogsPopulationHelper::DetailDialogsPopulationHelper(DetailDialog& dialog, VoiceKind kind)
    : m_dialog(dialog), m_kind(kind)
{
    using Self = DetailDialogsPopulationHelper;
    connect(&dialog, &DetailDialog::signalInitialise, this, &Self::slotInitialise);
    connect(&dialog, &DetailDialog::signalRegisterNotifier, this, &Self::slotRegisterNotifier);
    connect(&dialog, &DetailDialog::signalSetEditChannel, this, &Self::slotSetEditChannel);
    connect(&dialog, &DetailDialog::signalUpdateTabs, this, &Self::slotUpdateTabs);
    dialog.installEventFilter(this);
}

bool DetailDialogsPopulationHelper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_dialog && event->type() == QEvent::Show && std::exchange(m_missedUpdate, false))
        updateTabs();
    return false;
}

void DetailDialogsPopulationHelper::attach(IMemAPI& api)
{
    m_api = &api;
    rewriteProxyAddresses();
    // The core refuses a negative index; the widgets then stay at the first element or key.
    api.MAPI_rebindProxies(&m_dialog, std::max(0, m_dialog.bindingIndex()));
    api.MAPI_signalSlot(CoreSignal::kEditBufferLoaded, this, SLOT(slotOnEditBufferLoaded()));
}

void DetailDialogsPopulationHelper::slotInitialise()
{
    if (!m_api || std::exchange(m_initialised, true))
        return;
    m_api->MAPI_signalSlot(CoreSignal::kEnterCompareMode, this, SLOT(slotEnterCompareMode(bool)));
    slotUpdateTabs();
    // Setting the mode it is in has the core announce it, to this dialog too.
    if (IVantoVoiceData* data = voiceDataOf(m_api))
        data->setCompareMode(data->compareMode());
}

void DetailDialogsPopulationHelper::slotUpdateTabs()
{
    if (!RefreshBatch::isOpen())
        return updateTabs();
    // The pages have followed this batch's voice already; until a value that they follow changes, which its
    // notifier reports, another update would show the same.
    if (m_updatedInBatch == RefreshBatch::current() && !watchedValuesChanged())
        return;
    RefreshBatch::later(*this, [this] { updateTabs(); });
}

bool DetailDialogsPopulationHelper::watchedValuesChanged() const
{
    return std::ranges::any_of(m_watched, [](const Watched& watched) {
        return watched.notifier && watched.notifier->getValue() != watched.value;
    });
}

void DetailDialogsPopulationHelper::updateTabs()
{
    if (!m_initialised || m_updating)
        return;
    // A closed dialog is only hidden, and every open one would refresh its pages again and again. Its
    // controls follow their parameters by themselves, and its rows' names follow at once, since whoever looks
    // for a row looks for it by name; the refresh waits until the dialog is shown, ahead of its first paint.
    if (!m_dialog.isVisible()) {
        updateNameLabels();
        m_missedUpdate = true;
        return;
    }
    const QScopedValueRollback updating(m_updating, true);
    m_updatedInBatch = RefreshBatch::current();
    for (Watched& watched : m_watched) {
        if (watched.notifier)
            watched.value = watched.notifier->getValue();
    }
    updateNameLabels();
    for (QWidget* page : m_dialog.pages())
        fillMenus(page);
    refreshControls();
}

// The notifier is the dialog's child, so that rebinding the dialog to another key takes it along.
void DetailDialogsPopulationHelper::slotRegisterNotifier(const QString& address)
{
    if (m_api) {
        QString watched = address;
        rewriteAddressForKind(watched);
        CSimpleNotifier::Create(*m_api, this, watched, m_editChannel, SLOT(slotWatchedValueReported(int)),
                                new CSimpleNotifier(&m_dialog));
    }
}

void DetailDialogsPopulationHelper::slotEnterCompareMode(bool on)
{
    for (QWidget* widget : pageWidgets()) {
        if (qobject_cast<CTextSlider*>(widget))
            setTextColor(*widget, on ? theme::kDisabled : theme::kValue);
        widget->setEnabled(!on);
    }
    updateTabsSoon();
}

// A notifier reports at every refresh of its parameter, a voice load's among them; the pages follow only
// when the value differs from the one they were last updated with.
void DetailDialogsPopulationHelper::slotWatchedValueReported(int value)
{
    auto* notifier = qobject_cast<CSimpleNotifier*>(sender());
    const auto known = std::ranges::find_if(
        m_watched, [notifier](const Watched& watched) { return watched.notifier == notifier; });
    if (known == m_watched.end())
        m_watched.push_back({notifier, value});
    else if (std::exchange(known->value, value) == value)
        return;
    if (RefreshBatch::isOpen())
        updateTabsSoon();
    else if (!m_updatePosted)
        slotUpdateTabs();
}

void DetailDialogsPopulationHelper::updateTabsSoon()
{
    if (RefreshBatch::isOpen())
        return RefreshBatch::later(*this, [this] { updateTabs(); });
    if (std::exchange(m_updatePosted, true))
        return;
    const auto update = [this] {
        m_updatePosted = false;
        updateTabs();
    };
    QMetaObject::invokeMethod(this, update, Qt::QueuedConnection);
}

QList<QWidget*> DetailDialogsPopulationHelper::pageWidgets() const
{
    QList<QWidget*> widgets;
    for (const QWidget* page : m_dialog.pages())
        widgets << page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return widgets;
}

// A control whose parameter this kind of voice lacks is switched off for good.
void DetailDialogsPopulationHelper::rewriteProxyAddresses()
{
    for (QWidget* widget : pageWidgets()) {
        auto* proxy = dynamic_cast<TMemProxy*>(widget);
        if (!proxy || proxy->namedAddress().isEmpty())
            continue;
        QString address = proxy->namedAddress();
        rewriteAddressForKind(address);
        const bool known = isKnown(address);
        proxy->setNamedAddress(known ? address : QString());
        if (!known)
            widget->hide();
    }
}

void DetailDialogsPopulationHelper::rewriteAddressForKind(QString& address) const
{
    address = forKind(m_kind, address);
}

void DetailDialogsPopulationHelper::fillMenus(QWidget* page) const
{
    if (!page || !m_api)
        return;
    for (CPullDownMenu* menu : page->findChildren<CPullDownMenu*>(Qt::FindDirectChildrenOnly))
        fillLabels(menu, m_api);
    for (CPopup* popup : page->findChildren<CPopup*>(Qt::FindDirectChildrenOnly))
        fillLabels(popup, m_api);
}

bool DetailDialogsPopulationHelper::isKnown(const QString& address) const
{
    IMemAPI::TAddressBlock segments;
    m_api->MAPI_parseNamedAddress(&segments, address);
    return !segments.empty() && (segments.front().high != 0 || segments.front().low != 0);
}

// A control hides itself while its parameter is unused, and its label follows it.
void DetailDialogsPopulationHelper::refreshControls()
{
    for (QWidget* page : m_dialog.pages())
        m_api->MAPI_forceRecursiveUpdate(page);
}

void DetailDialogsPopulationHelper::updateNameLabels()
{
    // Most loads leave the names as they were. A name that is set again is still announced to every
    // accessibility client as a new one: over a thousand times a load with a plug-in voice's windows open.
    for (const detail::NamedRow& row : m_dialog.namedRows()) {
        const QString name = row.slider->parameterName();
        row.label->setText(name);
        if (row.label->toolTip() != name)
            row.label->setToolTip(name);
        for (QWidget* control : {static_cast<QWidget*>(row.slider), row.fader}) {
            if (control->accessibleName() != name)
                control->setAccessibleName(name);
        }
    }
}
