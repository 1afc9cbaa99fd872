#pragma once

#include "platform/export.h"
#include "platform/memapi/imem_api.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

/// Something that the memory API refreshes. Lives on the GUI thread.
class VANTO_EXPORT TMemProxyBasic {
public:
    /// The `flags` of process() for the refresh that follows a binding; every other refresh passes 0.
    static constexpr quint32 kAfterBinding = 1;

    /// Marks the proxy as being updated for a scope. The proxy may be deleted inside the scope.
    class UpdateScope {
    public:
        explicit UpdateScope(TMemProxyBasic& proxy) : m_depth(proxy.m_updateDepth) { ++*m_depth; }
        ~UpdateScope() { --*m_depth; }
        Q_DISABLE_COPY_MOVE(UpdateScope)

    private:
        std::shared_ptr<int> m_depth;
    };

    TMemProxyBasic() = default;
    virtual ~TMemProxyBasic();
    Q_DISABLE_COPY_MOVE(TMemProxyBasic)

    /// Shows the parameter's present value, range and state. The proxy reads them from the API: no data
    /// comes with the call.
    virtual void process(const quint8* data, int length, quint32 flags) = 0;

    /// Calls process() inside an UpdateScope.
    void refresh(quint32 flags = 0);
    /// True while the proxy is being bound or refreshed.
    bool isUpdating() const { return *m_updateDepth > 0; }

private:
    std::shared_ptr<int> m_updateDepth = std::make_shared<int>(0);
};

/// While one lives, the refreshes that reach many proxies at once, those of every proxy and those of a
/// window's proxies, are gathered on its thread and run when the last one ends: each proxy once, in the order
/// of its first request, and again only when asked anew after its turn. A voice load asks for the same
/// proxies many times over. Every other refresh runs at once.
class VANTO_EXPORT RefreshBatch {
public:
    RefreshBatch();
    ~RefreshBatch();
    Q_DISABLE_COPY_MOVE(RefreshBatch)

    /// Whether one is open on this thread.
    static bool isOpen();
    /// Tells one batch from the next: a number of the outermost batch open on this thread, 0 while none is.
    static std::uint64_t current();
    /// Refreshes the proxy now, or at the end of the open batch.
    static void refresh(TMemProxyBasic& proxy);
    /// Drops a proxy that goes away from the batch.
    static void forget(const TMemProxyBasic* proxy);
    /// Runs `task` now, or once for its owner at the end of the open batch: ahead of the refreshes that wait,
    /// or, when a refresh asked for it, after the refreshes have run out. Nothing runs for an owner that has
    /// gone.
    static void later(QObject& owner, std::function<void()> task);

private:
    static void run();
    static void runTasks();
};

/// Ties a widget or notifier to one parameter. Derive from it after the QObject base, give it a named
/// address and let IMemAPI::MAPI_rebindProxies bind it; process() then runs whenever the parameter changes.
/// It unregisters itself when deleted, and may outlive the API.
class VANTO_EXPORT TMemProxy : public TMemProxyBasic {
public:
    ~TMemProxy() override;

    // Binding

    /// Takes effect at the next binding; until then the proxy is unconnected. An empty text never connects.
    virtual void setNamedAddress(const QString& address);
    virtual QString namedAddress() const { return m_namedAddress; }
    /// Binds again at the last index and refreshes. Does nothing before the first binding.
    virtual void connectMemAPI();
    /// Stops following the parameter. The proxy keeps its API and its last address.
    virtual void disconnectMemAPI();
    /// Called at the end of every binding, also of one that did not connect. Does nothing here.
    virtual void applyConnection(int index);

    /// The API of the last binding; null before it and once that API is gone.
    IMemAPI* memAPI() const { return m_apiObject ? m_api : nullptr; }
    bool isConnected() const { return m_connected && memAPI(); }
    /// The address that the proxy was last connected to.
    const IMemAPI::TSingleAddress& address() const { return m_address; }

    // The parameter. Nothing is cached; an unconnected proxy gives 0 and empty texts.

    int parameterValue() const;
    int parameterMinimum() const;
    int parameterMaximum() const;
    QString parameterText(int value) const;
    /// Another of the core's texts for a value; `kind` is an IMemAPI::TextKind.
    QString parameterText(int value, int kind) const;
    QString parameterName() const;
    /// Whether the parameter exists and is in use at the moment.
    bool isParameterUsable() const;
    /// Whether the user may change the control: not while comparing or with setDisabledUI(true).
    /// An unconnected proxy is an ordinary control and accepts input.
    bool acceptsInput() const;

    /// What the core says of the parameter, in one query: whether it knows it, and whether it is usable
    /// and editable now. All false while unconnected.
    struct ParameterState {
        bool known = false;
        bool usable = false;
        bool editable = false;
    };
    ParameterState parameterState() const;
    /// acceptsInput() for a state just asked for; a refresh needs the state twice.
    bool acceptsInput(const ParameterState& state) const;
    /// Writes what the user chose. Refused (false) when unconnected, while being updated, so that showing a
    /// value never writes it, and unless acceptsInput().
    bool writeParameter(int value);

    /// Value, range and whether it is usable. E_FAIL, with the outputs untouched, when unconnected.
    virtual HRESULT getInformation(double& value, double& min, double& max, bool& usable);
    /// writeParameter() with the value rounded.
    virtual HRESULT setInformation(const double& value);

    /// Hides `widget` while the parameter is unusable or unknown and shows it again afterwards, unless its
    /// form has hidden it too. Call it from process().
    void setWidgetShowState(QWidget* widget);
    /// The same for a state just asked for.
    void setWidgetShowState(QWidget* widget, const ParameterState& state);

    // Options

    virtual bool disableAutoHide() const { return m_disableAutoHide; }
    /// Keeps setWidgetShowState() from hiding the widget.
    virtual void setDisableAutoHide(bool disable) { m_disableAutoHide = disable; }
    virtual bool disabledUI() const { return m_disabledUI; }
    /// Makes the control read-only without greying it.
    virtual void setDisabledUI(bool disabled) { m_disabledUI = disabled; }
    virtual bool isUndoEnable() const { return m_undoEnable; }
    /// Whether writeParameter() offers the old value to IMemAPI::MAPI_save4undo.
    virtual void setUndoEnable(bool enable) { m_undoEnable = enable; }
    virtual int numDefaultKind() const { return m_numDefaultKind; }
    /// How many kinds of default value the control has; kept for its form.
    virtual void setNumDefaultKind(int count) { m_numDefaultKind = count; }

    // The steps of IMemAPI::MAPI_bindProxy

    /// Disconnects and remembers the API and the index.
    void beginBinding(IMemAPI& api, int index);
    /// The parsed named address; parsed once, by the API of beginBinding().
    const IMemAPI::TAddressBlock& addressBlock();
    /// Starts following a resolved address.
    void connectTo(const IMemAPI::TSingleAddress& address);

protected:
    /// Writes without the checks that apply to user input.
    bool storeValue(int value);

private:
    QString queryText(IMemAPI::TextKind kind, int value) const;
    void unregister();

    IMemAPI* m_api = nullptr;
    QPointer<QObject> m_apiObject; // dies with the API
    QString m_namedAddress;
    IMemAPI::TAddressBlock m_block;
    IMemAPI::TSingleAddress m_address;
    int m_index = 0;
    int m_numDefaultKind = 0;
    bool m_connected = false;
    bool m_autoHidden = false;
    bool m_disableAutoHide = false;
    bool m_disabledUI = false;
    bool m_undoEnable = true;
};
