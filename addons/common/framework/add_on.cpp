/*
 * Answers the shell's requests for editors by searching one table of index ranges, which the
 * derived add-on supplies. The table is built on first use and kept; lookups go through table(),
 * which compares a counter held on the application object and rebuilds when it has moved.
 * Descriptions are handed out as heap copies that come back through releaseEditorInfo(), while
 * windows come from the factory of the matching record.
 */
#include "addons/common/framework/add_on.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

void report(HRESULT* result, HRESULT code)
{
    if (result)
        *result = code;
}

// Inclusive: a record that starts at 10 with a count of 3 ends at 12.
int lastIndex(const EditorRecord& record)
{
    return record.first.index + record.count - 1;
}

/// The application's property that counts its changes of language.
constexpr char kLanguageChanges[] = "vantoLanguageChanges";

/// Counts the application's changes of language for every add-on of the process. An application's event
/// filter sees every event, so there is one, whichever add-on made it.
class LanguageWatch : public QObject {
public:
    explicit LanguageWatch(QCoreApplication& application) : QObject(&application)
    {
        application.setProperty(kLanguageChanges, 0);
        application.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Widgets get LanguageChange events of their own, so only the one sent to the application
        // counts; otherwise one switch would count several times.
        if (event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance())
            watched->setProperty(kLanguageChanges, watched->property(kLanguageChanges).toInt() + 1);
        return false;
    }
};

/// How often the application's translations have changed since an add-on first asked; -1 without an
/// application.
int languageChanges()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return -1;
    const QVariant changes = application->property(kLanguageChanges);
    if (!changes.isValid()) {
        // The application owns the watch as its parent. The constructor makes the property valid,
        // so later calls skip this branch.
        new LanguageWatch(*application);
        return 0;
    }
    return changes.toInt();
}

} // namespace

AddOn::AddOn(HRESULT unknownEditor) : m_unknownEditor(unknownEditor) {}

AddOn::~AddOn() = default;

const EditorTable& AddOn::table()
{
    if (const int changes = languageChanges(); !m_table || changes != m_languageChanges) {
        m_languageChanges = changes;
        m_table = editorTable();
    }
    return *m_table;
}

// The pointer leads into the cached table and holds only until table() rebuilds it. Where ranges
// overlap, the earlier record wins.
const EditorRecord* AddOn::findRecord(int index)
{
    for (const EditorRecord& record : table()) {
        if (index >= record.first.index && index <= lastIndex(record))
            return &record;
    }
    return nullptr;
}

EditorInfo editorEntry(const QString& caption, int flags)
{
    return {.caption = caption, .flags = static_cast<std::uint16_t>(flags)};
}

EditorInfo menuEntry(const MenuItemSpec& item, int flags)
{
    EditorInfo info = editorEntry(item.caption, flags);
    info.setMenuEntry(item);
    return info;
}

HRESULT AddOn::initialise(IMemAPI* core, IClientServices* services)
{
    m_core = core;
    m_services = services;
    return S_OK;
}

int AddOn::editorCount(HRESULT* result)
{
    report(result, S_OK);
    int count = 0;
    // The result is the highest index in use, not the number of records: ranges 1 to 3 and 10 to
    // 12 give 12.
    for (const EditorRecord& record : table())
        count = std::max(count, lastIndex(record));
    return count;
}

EditorInfo* AddOn::editorInfo(int index, HRESULT* result)
{
    const EditorRecord* record = findRecord(index);
    report(result, record ? S_OK : m_unknownEditor);
    if (!record)
        return nullptr;
    auto* info = new EditorInfo(record->info);
    info->id = record->first.addOn;
    return info;
}

HRESULT AddOn::releaseEditorInfo(EditorInfo* info)
{
    if (!info)
        return E_FAIL;
    delete info;
    return S_OK;
}

QWidget* AddOn::createEditor(int id, HRESULT* result)
{
    // An unknown id and a record without a factory both give null with S_OK, unlike editorInfo(),
    // which reports m_unknownEditor.
    report(result, S_OK);
    const EditorRecord* record = findRecord(id);
    if (!record || !record->create)
        return nullptr;
    // A copy, since the table may be built again while the editor is being made.
    const EditorRecord::Factory create = record->create;
    // The factory gets the position within the run: id 12 in a run from 10 gives 2.
    return create(id - record->first.index);
}

IEditorExtensions* AddOn::editorExtensions(QWidget* editor, HRESULT* result)
{
    report(result, S_OK);
    return dynamic_cast<IEditorExtensions*>(editor);
}
