/*
 * Builds the definition model from its files and keeps the state around it: ports, board
 * selection, change notices and the preset store. Construction only prepares empty tables;
 * `createMemoryMap` fills them and can do so again later. Loading goes from headers and formats to
 * blocks, banks and voices, then to styles and rules, because later tables are read with the help
 * of earlier ones. In the first load the boards and display styles are read aside and moved in
 * once the main tables are there.
 */
#include "core/definition/prm_ctrl.h"

#include "core/definition/definition_paths.h"
#include "core/definition/reader/loaded_aside.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

/// What the first load reads beside the main tables: the boards, then the display styles, which need
/// nothing else.
struct BoardsAndStyles {
    CPlugInBoardBlk boards;
    CDispStyle displayStyles;
    bool displayStylesLoaded = false;
};

} // namespace

CPrmCtrl::CPrmCtrl(ModelSetup setup) : m_setup(std::move(setup))
{
    const QString folder =
        m_setup.definitionFolder.isEmpty() ? defaultDefinitionFolder() : m_setup.definitionFolder;
    // Absolute from the start, since file commands change the working directory.
    m_definitionFolder = absoluteDefinitionFolder(folder);
    // The makers below receive this controller with its contexts set but no table loaded, so they
    // may keep the reference but find no definition data yet.
    reset();
    if (m_setup.makeBulkEngine)
        m_bulk = m_setup.makeBulkEngine(*this);
    if (m_setup.makeSurface)
        m_surface = m_setup.makeSurface(*this);
}

CPrmCtrl::~CPrmCtrl() = default;

QString CPrmCtrl::definitionFile() const
{
    return mainDefinitionFile(m_definitionFolder);
}

bool CPrmCtrl::createMemoryMap()
{
    reset();
    return load();
}

void CPrmCtrl::reset()
{
    m_presetStoreFlag = m_surfaceSupported = m_surfaceMode = m_boardCheck = false;
    m_deviceNumber = m_midiChannel = 0;
    m_origin = {};
    // Counts on instead of returning to 0, so a number remembered before a reload cannot match one
    // taken after it.
    ++m_storedVoicesChanges;

    // These point into each other, so they start afresh together. That also keeps the selected board's
    // edited values out of the new voices.
    m_blocks = CEditorBlk();
    m_blocks.setContext(this, &m_formats);
    m_voices = CVceMem();
    m_voices.setContext(&m_blocks, &m_formats, this);
}

bool CPrmCtrl::load()
{
    const QString file = definitionFile();
    // The flag is used up even when this load fails, so a second attempt reads everything on the
    // calling thread.
    const bool first = std::exchange(m_firstLoad, false);
    bool loaded = m_headers.load(file) && m_formats.loadDefinition(file);
    if (loaded) {
        // Only the first load may wait for another thread, since a later one runs under the API mutex.
        // The boards need only the formats. Nothing gives reasons between them and the display styles.
        std::optional<LoadedAside<BoardsAndStyles>> aside;
        // The folder and file name are copied for the other thread, but the formats are shared by
        // reference, so nothing may change `m_formats` until the result has been taken.
        if (first)
            aside.emplace([folder = m_definitionFolder, file, &formats = m_formats](BoardsAndStyles& loaded) {
                loaded.boards.loadAll(folder, formats);
                loaded.displayStylesLoaded = loaded.displayStyles.load(file, loaded.boards);
                return true;
            });
        loaded = m_blocks.load(file, first) && m_bankBlocks.load(file, m_formats) && m_voices.load(file) &&
                 loadBulkTables(file);
        if (loaded) {
            std::optional<bool> displayStylesLoaded;
            if (aside) {
                BoardsAndStyles taken;
                aside->take(taken);
                // The move replaces the whole board table, its selection included, so the selected
                // index is carried over by hand.
                const int current = m_boards.current();
                m_boards = std::move(taken.boards);
                m_boards.setCurrent(current);
                m_displayStyles = std::move(taken.displayStyles);
                displayStylesLoaded = taken.displayStylesLoaded;
            } else {
                m_boards.loadAll(m_definitionFolder, m_formats);
            }
            loaded = loadStyles(file, displayStylesLoaded) && loadRules(file);
        }
    }
    // A preset store that cannot be read only leaves the flag off; the load still counts as
    // successful.
    m_presetStoreFlag = loaded && loadPresetStore();
    return loaded;
}

bool CPrmCtrl::loadBulkTables(const QString& file)
{
    return !m_bulk || m_bulk->loadDefinition(file);
}

bool CPrmCtrl::loadStyles(const QString& file, std::optional<bool> displayStylesLoaded)
{
    // `reset` has replaced the block table with a new one, so it has to be given the boards again
    // in every load.
    m_blocks.setBoards(&m_boards);
    if (!displayStylesLoaded)
        displayStylesLoaded = m_displayStyles.load(file, m_boards);
    return *displayStylesLoaded && m_assignStyles.load(file, m_boards);
}

bool CPrmCtrl::loadRules(const QString& file)
{
    // The result of the copy blocks is not passed on, so their failure does not stop the load as
    // the other two rule tables do.
    m_copyBlocks.load(file, m_formats);
    return m_copyParameters.load(file, m_formats) && m_specialFunctions.load(file);
}

void CPrmCtrl::setMidiPort(TMIDIProxyInOut* port, int index)
{
    if (auto* slot = elementAt(m_ports, index))
        *slot = port;
}

TMIDIProxyInOut* CPrmCtrl::midiPort(int index) const
{
    // Switching MIDI off only hides the ports. They stay registered, and switching it on again
    // brings them back.
    const auto* slot = elementAt(m_ports, index);
    return slot && !m_midiOff ? *slot : nullptr;
}

void CPrmCtrl::refreshSurface()
{
    if (m_surface)
        m_surface->updateDisplay(IControlSurface::FullUpdate);
}

void CPrmCtrl::notifyChanged(ChangedAddress address)
{
    if (m_changes.add(address) && m_setup.changeQueued)
        m_setup.changeQueued();
}

void CPrmCtrl::selectPluginBoard(int index, bool check)
{
    // With board 0 selected, `selectPluginBoard(1, true)` copies board 0's edit bytes into the
    // matching main blocks. A following `selectPluginBoard(2, false)` copies the main blocks'
    // bytes, perhaps changed by a load, into board 2.
    if (check) {
        for (const BLK& block : m_boards.boardBlocks(m_boards.current())) {
            if (BLK* main = m_blocks.containsBlock(block))
                copyClipped(block.editImage, main->editImage);
        }
    }
    // The exchange stores the new flag and yields the old one, so this runs only on the step from
    // a checked selection to an unchecked one. Two unchecked selections in a row copy nothing.
    if (std::exchange(m_boardCheck, check) && !check) {
        for (BLK& block : m_boards.boardBlocks(index)) {
            if (const BLK* main = m_blocks.containsBlock(block))
                copyClipped(main->editImage, block.editImage);
        }
    }
    // Comes last because the first copy above still needs the board that is being left.
    m_boards.setCurrent(index);
}

void CPrmCtrl::resetPluginBoardData()
{
    for (int index = 0; index < m_boards.count(); ++index) {
        for (BLK& block : m_boards.boardBlocks(index))
            block.editImage = block.thirdImage = block.compareImage;
    }
}

QString CPrmCtrl::boardText(int number) const
{
    // 0 stands for no board and gets dashes. Number 1 is the board at index 0, and a number past
    // the last board gives an empty text.
    if (number == 0)
        return QStringLiteral("----------");
    const PLUGIN_BOARD_DATA* board = pluginBoard(number - 1);
    return board ? board->Name : QString();
}

bool CPrmCtrl::savePresetStore()
{
    const QString file = presetStoreToWrite(m_definitionFolder);
    const bool written = QDir().mkpath(QFileInfo(file).path()) && m_voices.writePresetStore(file);
    // A failed write does not take the flag back, since the categories in memory still hold what
    // was read or written before.
    m_presetStoreFlag = m_presetStoreFlag || written;
    return written;
}

bool CPrmCtrl::loadPresetStore()
{
    return m_voices.readPresetStore(presetStoreToRead(m_definitionFolder));
}
