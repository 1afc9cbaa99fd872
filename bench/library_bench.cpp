// Library files against the bare reading and writing of their bytes.

#include "bench/figure.h"
#include "bench/working_editor.h"

#include <QSaveFile>

namespace {

// How much longer than the bare file access a command may take.
constexpr double kAllowanceMs = 10;

/// An editor with a full library and its file. Both commands include the repaint that they cause.
class LibraryFile {
public:
    // Saving at once puts the file on disk before open() or a reader of `name` needs it.
    LibraryFile() { save(); }

    void save() { run("fileSave"); }
    void open() { run("fileOpen", Q_ARG(bool, false)); }

    const QString name = scratchPath("library.w9e");

private:
    void run(const char* slot, QGenericArgument option = {})
    {
        // The slot is found by name at run time, so a renamed slot or changed parameters show up
        // here as a failed figure, not when compiling.
        require(QMetaObject::invokeMethod(m_editor.api().MAPI_qself(), slot, Q_ARG(QString, name), option),
                std::string("the core has no ") + slot);
        settle();
    }

    WorkingEditor m_editor;
};

Figure compare(benchmark::State& state, const std::function<void()>& command,
               const std::function<void()>& bare)
{
    // Bare and full runs alternate, so that a slow spell of the machine falls on both. With a bare
    // median of 2 ms, the command may take 12 ms.
    std::vector<double> commandTimes;
    std::vector<double> bareTimes;
    while (state.KeepRunning()) {
        bareTimes.push_back(millisecondsOf(bare));
        commandTimes.push_back(millisecondsOf(command));
    }
    return {.measured = median(commandTimes),
            .reference = median(bareTimes),
            .most = median(bareTimes) + kAllowanceMs};
}

Figure libraryOpen(benchmark::State& state)
{
    LibraryFile library;
    return compare(
        state, [&] { library.open(); },
        [&] { require(!readFile(library.name).isEmpty(), "no library was saved"); });
}

Figure librarySave(benchmark::State& state)
{
    LibraryFile library;
    const QByteArray bytes = readFile(library.name);
    const auto writeBytes = [&] {
        // QSaveFile writes a temporary file and puts it in place on commit, so the reference
        // includes that step as well as the writing.
        QSaveFile file(scratchPath("bytes"));
        require(file.open(QIODevice::WriteOnly) && file.write(bytes) > 0 && file.commit(),
                "nothing was written");
    };
    return compare(
        state, [&] { library.save(); }, writeBytes);
}

// Registration happens while statics are initialised, before main runs the benchmarks.
const bool registered =
    addFigure("library_open", 31, libraryOpen) && addFigure("library_save", 31, librarySave);

} // namespace
