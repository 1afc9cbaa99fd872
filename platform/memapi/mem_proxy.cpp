/*
 * Keeps each proxy in step with one parameter and merges bursts of refreshes on the thread that
 * asks for them. Binding goes through beginBinding(), addressBlock() and connectTo(); from then on
 * a refresh runs process() inside an update scope, and the read methods ask the API afresh with
 * the stored address. User input passes through writeParameter(), which refuses while that scope
 * is open. The batch state is thread-local: requests join it while a batch is open, and the end of
 * the outermost one runs them until none is left.
 */
#include "platform/memapi/mem_proxy.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace {

/// The refreshes that an open batch holds, on the thread that opened it.
struct GatheredRefreshes {
    int depth = 0;
    std::uint64_t serial = 0;
    bool running = false;
    std::vector<TMemProxyBasic*> order;
    std::unordered_set<const TMemProxyBasic*> waiting;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> tasks;
};

thread_local GatheredRefreshes gathered;

/// A batch that keeps being asked again while it runs stops gathering beyond this many turns a proxy.
constexpr std::size_t kTurnsEach = 8;

} // namespace

TMemProxyBasic::~TMemProxyBasic()
{
    RefreshBatch::forget(this);
}

RefreshBatch::RefreshBatch()
{
    if (gathered.depth++ == 0)
        ++gathered.serial;
}

// The depth drops only after run(), so that requests made by the refreshes still join the list. A
// nested batch that ends during the run must not start a second one, which would clear the list
// under the loop; `running` prevents that even where run() has lowered the depth to 0.
RefreshBatch::~RefreshBatch()
{
    if (gathered.depth == 1 && !gathered.running)
        run();
    --gathered.depth;
}

bool RefreshBatch::isOpen()
{
    return gathered.depth > 0;
}

std::uint64_t RefreshBatch::current()
{
    return isOpen() ? gathered.serial : 0;
}

void RefreshBatch::refresh(TMemProxyBasic& proxy)
{
    if (!isOpen())
        return proxy.refresh();
    if (gathered.waiting.insert(&proxy).second)
        gathered.order.push_back(&proxy);
}

// Touches only the set: the stale pointer stays in the list, and run() passes over it without
// dereferencing it.
void RefreshBatch::forget(const TMemProxyBasic* proxy)
{
    if (!gathered.waiting.empty())
        gathered.waiting.erase(proxy);
}

void RefreshBatch::later(QObject& owner, std::function<void()> task)
{
    if (!isOpen())
        return task();
    // The first task of an owner wins; further ones are dropped until it has been taken out to
    // run.
    const bool waiting =
        std::ranges::any_of(gathered.tasks, [&](const auto& entry) { return entry.first == &owner; });
    if (!waiting)
        gathered.tasks.emplace_back(&owner, std::move(task));
}

void RefreshBatch::runTasks()
{
    while (!gathered.tasks.empty()) {
        // Taken out first, since a task may call later() and grow the list; the outer loop then
        // picks up what was added.
        const auto tasks = std::exchange(gathered.tasks, {});
        for (const auto& [owner, task] : tasks) {
            if (owner)
                task();
        }
    }
}

// A refresh may ask for others, which join the end of the list; one whose proxy has gone is skipped. Tasks
// that the refreshes ask for wait until the list has run out: many controls of a window report the same load,
// and its task should see them all and run once.
void RefreshBatch::run()
{
    gathered.running = true;
    runTasks();
    // With 3 proxies waiting the limit is 24: positions 0 to 23 gather what their refreshes ask
    // for, and from 24 on the depth is lowered around the call, so that direct requests run at
    // once instead of growing the list.
    const std::size_t limit = kTurnsEach * gathered.order.size();
    for (std::size_t next = 0; next < gathered.order.size(); ++next) {
        TMemProxyBasic* proxy = gathered.order[next];
        // Erased before the call, so that a proxy asked for again during its own refresh gets a
        // new turn.
        if (gathered.waiting.erase(proxy) != 0) {
            if (next >= limit) {
                // Whatever asks without end is served at once from here on, as without a batch.
                --gathered.depth;
                proxy->refresh();
                ++gathered.depth;
            } else {
                proxy->refresh();
            }
        }
        // Tasks may append more proxies; the loop reads the size again and goes on with them.
        if (next + 1 == gathered.order.size())
            runTasks();
    }
    gathered.order.clear();
    gathered.waiting.clear();
    gathered.running = false;
}

void TMemProxyBasic::refresh(quint32 flags)
{
    // The scope shares ownership of the counter, so it can still count down after process() has
    // deleted the proxy.
    const UpdateScope scope(*this);
    process(nullptr, 0, flags);
}

TMemProxy::~TMemProxy()
{
    unregister();
}

void TMemProxy::setNamedAddress(const QString& address)
{
    if (address == m_namedAddress)
        return;
    unregister();
    m_namedAddress = address;
    // Makes addressBlock() parse the new text at the next binding.
    m_block.clear();
}

void TMemProxy::connectMemAPI()
{
    if (IMemAPI* api = memAPI()) {
        api->MAPI_bindProxy(this, m_index);
        // Runs whether or not the binding connected.
        refresh(kAfterBinding);
    }
}

void TMemProxy::disconnectMemAPI()
{
    unregister();
}

void TMemProxy::applyConnection(int) {}

int TMemProxy::parameterValue() const
{
    return isConnected() ? m_api->MAPI_getValue(m_address.high, m_address.low, m_address.mid) : 0;
}

int TMemProxy::parameterMinimum() const
{
    return isConnected() ? m_api->MAPI_minValue(m_address.high, m_address.low, m_address.mid) : 0;
}

int TMemProxy::parameterMaximum() const
{
    return isConnected() ? m_api->MAPI_maxValue(m_address.high, m_address.low, m_address.mid) : 0;
}

QString TMemProxy::parameterText(int value) const
{
    return queryText(IMemAPI::kValueText, value);
}

QString TMemProxy::parameterText(int value, int kind) const
{
    return queryText(IMemAPI::TextKind(kind), value);
}

QString TMemProxy::parameterName() const
{
    return queryText(IMemAPI::kParameterName, 0);
}

TMemProxy::ParameterState TMemProxy::parameterState() const
{
    ParameterState state;
    if (isConnected()) {
        bool usable = false;
        bool editable = false;
        state.known = m_api->MAPI_parameterState(m_address.high, m_address.low, m_address.mid, &usable,
                                                 &editable) == S_OK;
        // The two flags count only with S_OK; any other result leaves the whole state false.
        state.usable = state.known && usable;
        state.editable = state.known && editable;
    }
    return state;
}

bool TMemProxy::isParameterUsable() const
{
    return parameterState().usable;
}

bool TMemProxy::acceptsInput() const
{
    // The overload checks this too; here it saves the query of the state.
    if (disabledUI())
        return false;
    return acceptsInput(parameterState());
}

bool TMemProxy::acceptsInput(const ParameterState& state) const
{
    if (disabledUI())
        return false;
    return !isConnected() || state.editable;
}

bool TMemProxy::writeParameter(int value)
{
    if (!isConnected() || isUpdating() || !acceptsInput())
        return false;
    // Must precede the store, while the API still holds the old value.
    if (isUndoEnable())
        m_api->MAPI_save4undo(this);
    return storeValue(value);
}

HRESULT TMemProxy::getInformation(double& value, double& min, double& max, bool& usable)
{
    if (!isConnected())
        return E_FAIL;
    value = parameterValue();
    min = parameterMinimum();
    max = parameterMaximum();
    usable = isParameterUsable();
    return S_OK;
}

HRESULT TMemProxy::setInformation(const double& value)
{
    return writeParameter(qRound(value)) ? S_OK : E_FAIL;
}

// Qt marks every hide() as explicit. Clearing the mark after our own lets us see, when the parameter
// returns, whether the form has called hide() in the meantime.
void TMemProxy::setWidgetShowState(QWidget* widget)
{
    // Skips the query where the overload would ignore the state anyway.
    setWidgetShowState(widget, isConnected() && !disableAutoHide() ? parameterState() : ParameterState{});
}

void TMemProxy::setWidgetShowState(QWidget* widget, const ParameterState& state)
{
    // Hidden with the mark set means the form did it, since the mark is cleared after our own
    // hide(). A form that calls hide() while we keep the widget hidden sets the mark again, and
    // the widget then stays hidden when the parameter returns.
    const bool hiddenByForm = widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
    const bool unwanted = isConnected() && !disableAutoHide() && !state.usable;
    const bool wasAutoHidden = m_autoHidden;
    m_autoHidden = unwanted && !hiddenByForm;

    if (m_autoHidden) {
        // Hides again if the form has called show() while the parameter is still unusable.
        if (!wasAutoHidden || !widget->isHidden())
            widget->hide();
        widget->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
    } else if (wasAutoHidden && !hiddenByForm) {
        widget->show();
    }
}

void TMemProxy::beginBinding(IMemAPI& api, int index)
{
    // Lets an override of disconnectMemAPI() take part. The old registration must be gone before
    // m_api changes, because unregister() speaks to the API stored there.
    if (isConnected())
        disconnectMemAPI();
    unregister();
    m_api = &api;
    m_apiObject = api.MAPI_qself();
    m_index = index;
}

const IMemAPI::TAddressBlock& TMemProxy::addressBlock()
{
    // An empty block counts as not parsed yet, so a text that yields none is parsed again at each
    // call.
    if (m_block.empty() && memAPI())
        m_api->MAPI_parseNamedAddress(&m_block, namedAddress());
    return m_block;
}

void TMemProxy::connectTo(const IMemAPI::TSingleAddress& address)
{
    // Must come before the new address is stored, because unregistering uses the key of the old
    // one.
    unregister();
    m_address = address;
    m_connected = memAPI() && m_api->MAPI_registerObserver(this, address.key()) == S_OK;
}

bool TMemProxy::storeValue(int value)
{
    return isConnected() && m_api->MAPI_setValue(m_address.high, m_address.low, m_address.mid, value) == S_OK;
}

QString TMemProxy::queryText(IMemAPI::TextKind kind, int value) const
{
    QString text;
    // This call takes mid first and high and low last, unlike the value queries.
    if (isConnected())
        m_api->MAPI_queryText(m_address.mid, kind, &text, nullptr, value, 0, m_address.high, m_address.low);
    return text;
}

void TMemProxy::unregister()
{
    // Once the API has gone there is nobody to tell, and only the flag is cleared.
    if (isConnected())
        m_api->MAPI_unregisterObserver(this, m_address.key());
    m_connected = false;
}
