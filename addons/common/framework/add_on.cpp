#include "addons/common/framework/add_on.h"

#include <QWidget>

#include <algorithm>
#include <optional>

namespace {

void report(HRESULT* result, HRESULT code)
{
    if (result)
        *result = code;
}

int lastIndex(const EditorRecord& record)
{
    return record.first.index + record.count - 1;
}

std::optional<EditorRecord> findRecord(const EditorTable& table, int index)
{
    for (const EditorRecord& record : table) {
        if (index >= record.first.index && index <= lastIndex(record))
            return record;
    }
    return std::nullopt;
}

} // namespace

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
    for (const EditorRecord& record : editorTable())
        count = std::max(count, lastIndex(record));
    return count;
}

EditorInfo* AddOn::editorInfo(int index, HRESULT* result)
{
    const auto record = findRecord(editorTable(), index);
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
    report(result, S_OK);
    const auto record = findRecord(editorTable(), id);
    return record && record->create ? record->create(id - record->first.index) : nullptr;
}

IEditorExtensions* AddOn::editorExtensions(QWidget* editor, HRESULT* result)
{
    report(result, S_OK);
    return dynamic_cast<IEditorExtensions*>(editor);
}
