/*
 * Hosts the registered editor plug-in: creates it from the given library, feeds it MIDI messages
 * and shows its property page in a widget. Construction initialises the plug-in, fetches its
 * interfaces and page, and last starts a thread that looks for changed ports. Showing, moving and
 * deactivating the page happen on a control thread and recalls on another; where a result is
 * needed, the caller waits in a local event loop. Tear-down has a fixed order: port watcher,
 * recall, MIDI listener, page, plug-in.
 */
#include "host/editor_session.h"

#include "host/component_server.h"
#include "host/host_error.h"
#include "host/midi_events.h"
#include "platform/appserver/app_server.h"
#include "platform/component/task_memory.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

using namespace std::chrono_literals;

constexpr auto kPortScanInterval = 2s;
// Bounds each wait of runLoopUntil. tearDown makes two, which can thus take 20 s together.
constexpr auto kTearDownLimit = 10s;

PageRect rectOf(const QWidget& container)
{
    return {0, 0, container.width(), container.height()};
}

/// The classes come from the editor that this host has registered, whatever the registry names by now:
/// another build that starts at the same moment registers its own, whose code would not fit this host.
template <class Interface>
TComPtr<Interface> createFrom(const QString& serverFile, const QUuid& classId)
{
    return ComponentServer(serverFile).create<Interface>(classId);
}

// Throws instead of returning null, so callers use the result unchecked.
template <class Interface>
TComPtr<Interface> require(const TComPtr<IHXInitialise>& plugin)
{
    auto found = queryInterface<Interface>(plugin.get());
    if (!found)
        throw HostError(
            EditorSession::tr("The editor lacks the interface %1.").arg(registryText(Interface::kIid)));
    return found;
}

// Returns once `done` holds or the limit has passed, without saying which. Each round handles
// events for about 1 ms, so queued calls still arrive while user input is held back.
void runLoopUntil(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(kTearDownLimit);
    while (!done() && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

} // namespace

EditorSession::EditorSession(MidiSystem& midi, const QString& serverFile, const std::function<void()>& loaded)
    : m_midi(midi), m_serverFile(serverFile), m_site(makeComponent<HostSite>(midi))
{
    const QUuid classId = registeredEditorClass();
    if (classId.isNull())
        throw HostError(tr("No editor is registered."));
    m_plugin = createFrom<IHXInitialise>(m_serverFile, classId);
    if (loaded)
        loaded();

    try {
        // Goes in as the host's offer and is read again after the call: MIDI is connected only if
        // the bit is still set.
        std::uint32_t flags = kHXMidiInput;
        if (failed(m_plugin->Initialise(m_site->identity(), m_site.get(), 0, 0, &flags)))
            throw HostError(tr("The editor could not be initialised."));
        m_services = require<IHXServices>(m_plugin);
        m_persist = require<IPersistStream>(m_plugin);
        createPage();
        if (flags & kHXMidiInput)
            connectMidiInput();
    } catch (const HostError&) {
        // A constructor that throws gets no destructor call, so what was already built is taken
        // down here.
        tearDown();
        throw;
    }
    m_portWatcher = std::jthread([this](const std::stop_token& stop) { watchPorts(stop); });
}

EditorSession::~EditorSession()
{
    tearDown();
}

void EditorSession::createPage()
{
    GuidArray pages;
    const HRESULT result = require<ISpecifyPropertyPages>(m_plugin)->GetPages(&pages);
    const TTaskMemory<QUuid> classIds(pages.elements);
    if (failed(result) || pages.count == 0)
        throw HostError(tr("The editor has no page to show."));

    // Only the first listed class becomes the page.
    m_page = createFrom<IPropertyPage>(m_serverFile, *classIds);
    m_page->SetPageSite(m_site->identity());
    IUnknown* object = queryInterface<IUnknown>(m_plugin.get()).get();
    m_page->SetObjects(1, &object);

    PageInfo info;
    m_page->GetPageInfo(&info);
    m_pageTitle = takeOLEString(info.title);
    m_preferredPageSize = info.size;
    // The caller owns the strings in the page info; these two are not used.
    CoTaskMemFree(info.docString);
    CoTaskMemFree(info.helpFile);
}

void EditorSession::connectMidiInput()
{
    const auto filter = require<IHXEventFilter>(m_plugin);
    int first = 0;
    int second = 0;
    int kindMask = 0;
    // Not an error: the session goes on without a listener.
    if (failed(filter->eventKinds(&first, &second, &kindMask)) || filter->acceptsKind(kindMask) != S_OK)
        return;
    // The listener holds its own reference to the filter, which is why tearDown clears it before
    // the plug-in goes.
    m_midi.setListener(
        [filter](uint32_t portId, const MidiMessage& message) { offerMessage(*filter, portId, message); });
}

void EditorSession::tearDown()
{
    // Assigning an empty thread requests the stop and joins, so the watcher posts no more
    // notifications after this.
    m_portWatcher = {};
    // Asked again and again, since a recall that has not begun yet cannot be cancelled.
    runLoopUntil([this] {
        if (m_recallThread.idle())
            return true;
        cancelRecall();
        return false;
    });
    m_midi.setListener(nullptr);
    removePage();
    // The page goes before Terminate, the plug-in's remaining interfaces after it.
    onControlThread([this] {
        m_page.reset();
        m_plugin->Terminate();
        m_services.reset();
        m_persist.reset();
        m_plugin.reset();
    });
    runLoopUntil([] { return CAppServer::clientCount() == 0; });
}

EditorSession::ButtonImages EditorSession::buttonImages() const
{
    char16_t* off = nullptr;
    char16_t* on = nullptr;
    m_services->buttonImages(&off, &on);
    return {QUrl(takeOLEString(off)), QUrl(takeOLEString(on))};
}

// Returns before the page is visible. The size is read here, on the calling thread, and travels
// with the posted call.
void EditorSession::showPage(QWidget* container)
{
    if (pageShown())
        return;
    m_container = container;
    m_controlThread.post([this, container, rect = rectOf(*container)] {
        IUnknown* object = queryInterface<IUnknown>(m_plugin.get()).get();
        m_page->SetObjects(1, &object);
        m_page->Activate(container, &rect, false);
        m_page->Show(kPageShow);
    });
}

void EditorSession::removePage()
{
    if (!pageShown())
        return;
    m_container.clear();
    // Waits, unlike showPage, so that the page has left the container when the caller goes on.
    onControlThread([this] { m_page->Deactivate(); });
}

void EditorSession::resizePage()
{
    if (pageShown())
        m_controlThread.post([this, rect = rectOf(*m_container)] { m_page->Move(&rect); });
}

// A failed query counts as not dirty, like a plain no.
bool EditorSession::isDirty() const
{
    return m_persist->IsDirty() == S_OK;
}

// On the GUI thread, since the editor's question may take longer than the control thread waits.
bool EditorSession::offerToSaveOwnFiles()
{
    onControlThread([] {}); // A page that is being shown must be there for the editor's questions.
    return m_page->Apply() == S_OK;
}

// Gives nothing if a call fails or the bytes exceed the maximum that the plug-in itself states.
// The `true` asks it to clear its dirty mark.
std::optional<QByteArray> EditorSession::save()
{
    QUuid classId;
    std::uint64_t sizeLimit = 0;
    const auto stream = makeComponent<CMemoryStream>();
    if (failed(m_persist->GetClassID(&classId)) || failed(m_persist->GetSizeMax(&sizeLimit)) ||
        failed(m_persist->Save(stream.get(), true)) || std::cmp_greater(stream->bytes().size(), sizeLimit))
        return std::nullopt;
    return stream->bytes();
}

bool EditorSession::load(const QByteArray& bytes)
{
    // A project's windows open only when the page is shown anew.
    QWidget* const container = m_container;
    // Clears m_container, hence the copy above. The page comes back even when loading fails.
    removePage();
    const bool loaded = succeeded(m_persist->Load(makeComponent<CMemoryStream>(bytes).get()));
    if (container)
        showPage(container);
    return loaded;
}

QStringList EditorSession::recallParts() const
{
    // For example, "None;A;B" gives A and B, and an empty text gives an empty list.
    char16_t* features = nullptr;
    m_services->totalRecallStatus(nullptr, &features, nullptr, nullptr, nullptr);
    return takeOLEString(features).split(';').mid(1); // the first name is that of the empty mask
}

// Returns at once. `sink` is kept by reference and must outlive the recall; `finished` runs on the
// recall thread.
void EditorSession::startRecall(bool upload, int mask, IHXProgressSink& sink,
                                std::function<void(HRESULT)> finished)
{
    m_recallThread.post([this, upload, mask, &sink, finished = std::move(finished)] {
        finished(m_services->startTotalRecall(upload, &sink, mask));
    });
}

void EditorSession::cancelRecall()
{
    // Not posted to the recall thread, which is busy inside startTotalRecall until the recall
    // ends.
    m_controlThread.post([this] { m_services->cancelTotalRecall(); });
}

void EditorSession::rescanPorts()
{
    // The watcher calls this from its own thread, so the lock keeps scans from overlapping.
    const std::scoped_lock lock(m_rescanMutex);
    if (m_midi.rescan())
        m_controlThread.post([this] { m_site->notify(kHXPortsChanged); });
}

void EditorSession::watchPorts(const std::stop_token& stop)
{
    std::mutex mutex;
    std::condition_variable_any never;
    std::unique_lock lock(mutex);
    // Nothing notifies the condition: a wait ends by the stop request, which ends the loop, or
    // after 2 s, which leads to a scan.
    while (!never.wait_for(lock, stop, kPortScanInterval, [&] { return stop.stop_requested(); }))
        rescanPorts();
}

// Runs `call` on the control thread and returns when it is done, handling events other than user
// input meanwhile. Capturing by reference is possible because this frame outlasts the call.
void EditorSession::onControlThread(const std::function<void()>& call)
{
    QEventLoop loop;
    m_controlThread.post([&] {
        call();
        // Queued, so that a call finishing before exec begins still ends the loop; a direct quit
        // would be lost.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
