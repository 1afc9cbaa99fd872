/*
 * Supplies one shared icon provider that words a file's type from its suffix.
 */
#include "platform/widgets/file_types.h"

#include <QCoreApplication>
#include <QFileIconProvider>

namespace {

class TypeByName : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override
    {
        if (info.isDir())
            return QCoreApplication::translate("FileTypes", "Folder");
        // Only the part after the last dot counts: "a.tar.gz" becomes "GZ File".
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QCoreApplication::translate("FileTypes", "File")
                                : QCoreApplication::translate("FileTypes", "%1 File").arg(suffix.toUpper());
    }
};

} // namespace

QAbstractFileIconProvider* fileTypesByName()
{
    // Built at the first call and kept until the program ends; callers must not delete it.
    static TypeByName types;
    return &types;
}
