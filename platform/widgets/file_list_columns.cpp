#include "platform/widgets/file_list_columns.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

void fitFileListColumns(QFileDialog& dialog)
{
    auto* view = dialog.findChild<QTreeView*>("treeView");
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!view || !model)
        return; // a native dialog sizes its own columns
    QObject::connect(model, &QFileSystemModel::directoryLoaded, view, [view] {
        QHeaderView& header = *view->header();
        // The name keeps its width; the columns after it widen to their texts, the header's included.
        for (int column = 1; column < header.count(); ++column) {
            const int before = header.sectionSize(column);
            view->resizeColumnToContents(column);
            if (header.sectionSize(column) < before)
                header.resizeSection(column, before);
        }
    });
}
