// Writes a picture of every window and dialog of the editor: screenshots <folder> [part of a name]

#include "contracts/iprefs_query.h"
#include "tests/support/editor_rig.h"
#include "tests/tour/window_tour.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>

namespace {

class Photographer {
public:
    Photographer(const QString& folder, const QString& filter) : m_folder(folder), m_filter(filter)
    {
        m_folder.mkpath(".");
        for (const int bank : {0, 3, 4})
            m_rig.receiveBank(bank);
    }

    bool takeAll()
    {
        library();
        for (const TourStop& stop : parameterWindows())
            window(stop);
        graphWithTheKeys();
        for (const TourStop& stop : formDialogs())
            dialog(stop);
        hostDialog();
        // Last, since without a window manager nobody gives the activation back after its file dialog.
        importWindow();
        return m_complete;
    }

private:
    bool wanted(const std::string& name) const { return QString::fromStdString(name).contains(m_filter); }

    void take(QWidget* widget, const std::string& name)
    {
        if (!widget) {
            qWarning("%s did not open", name.c_str());
            m_complete = false;
            return;
        }
        forEachTab(*widget, [&](const QString& tab) {
            static const QRegularExpression unfit("[^a-z0-9]+");
            const QString fileName =
                (QString::fromStdString(name) + ' ' + tab.toLower()).trimmed().replace(unfit, "_");
            m_complete &= widget->grab().save(m_folder.filePath(fileName + ".png"));
        });
    }

    void library()
    {
        if (!wanted("library"))
            return;
        m_complete &= m_rig.window().grab().save(m_folder.filePath("library_in_host.png"));
        take(m_rig.open(LibraryCommand::Library), "library");
    }

    /// The import window on a library file of the module's voices, as it lists them.
    void importWindow()
    {
        if (!wanted("import"))
            return;
        const QString file = scratchPath("tour.w9e");
        QMetaObject::invokeMethod(m_rig.api().MAPI_qself(), "fileSave", Q_ARG(QString, file));
        QWidget* window = m_rig.open(LibraryCommand::Import);
        if (window) {
            m_rig.dialogs().chooseFile(file);
            pressButton(*window, "Open File");
            settle();
        }
        take(window, "import");
        if (window)
            m_rig.services().closeEditor(window);
    }

    void window(const TourStop& stop)
    {
        if (!wanted(stop.name))
            return;
        m_rig.editVoice(stop.bank, stop.voice);
        QWidget* editor = m_rig.open(stop.editor);
        take(editor, stop.name);
        if (editor)
            m_rig.services().closeEditor(editor);
    }

    /// An element window after a click on its amplitude envelope: the ring marks the handle that the keys
    /// move.
    void graphWithTheKeys()
    {
        if (!wanted("element_1_keys"))
            return;
        m_rig.editVoice(0, 0);
        QWidget* editor = m_rig.open(NormalElementEditor::Element1);
        QWidget* envelope = editor ? editor->findChild<QWidget*>("amp_env_edit") : nullptr;
        if (envelope) {
            editor->activateWindow();
            envelope->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
        }
        take(envelope ? editor : nullptr, "element_1_keys");
        if (editor)
            m_rig.services().closeEditor(editor);
    }

    void dialog(const TourStop& stop)
    {
        if (!wanted(stop.name))
            return;
        m_rig.editVoice(stop.bank, stop.voice);
        // The offer to receive the presets stays away while the editor has them.
        m_rig.api().MAPI_prefs()->setValue(PrefReceivedFlag, 0);
        expectDialog(stop.name);
        m_rig.open(stop.editor);
        m_complete &= waitUntil([this] { return m_rig.dialogs().finished(); }, 2000);
    }

    void hostDialog()
    {
        if (!wanted("total_recall"))
            return;
        expectDialog("total_recall");
        pressButton(m_rig.window(), "Recall from Module...");
    }

    void expectDialog(const std::string& name)
    {
        m_rig.dialogs().expect({}, [this, name](QDialog& shown) {
            settle();
            take(&shown, name);
            shown.reject();
        });
    }

    QDir m_folder;
    QString m_filter;
    EditorRig m_rig;
    bool m_complete = true;
};

} // namespace

int main(int argc, char** argv)
{
    const Sandbox sandbox;
    // A screen large enough for the editor's page at every scale, so that the pictures show whole windows.
    const QString screen = scratchPath("screen.json");
    writeFile(screen, R"({"screens": [{"name": "Wall", "x": 0, "y": 0, "width": 8000, "height": 6000,
                                         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen));
    qputenv("QT_LOGGING_RULES", "default.debug=false");
    const QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    return Photographer(QDir(arguments.value(1)).absolutePath(), arguments.value(2)).takeAll() ? EXIT_SUCCESS
                                                                                               : EXIT_FAILURE;
}
