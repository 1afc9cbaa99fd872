/*
 * Builds the sample definition and tables that the surface tests share, and translates between
 * test steps and MIDI. The constructor fills m_tables, a test may change them, and start() then
 * creates the core with a pointer to them. Input enters at the surface port as hex text. Output
 * passes through m_port, whose onSend hook copies display messages into m_screen, so line() works
 * even after takeSent() has emptied the port.
 */
#include "tests/core/api/surface/surface_fixture.h"

namespace {

constexpr int kFirstNote = 0x20;
constexpr int kSecondLine = 0x38;
constexpr int kParts = 16;

// The hex columns before the last four give the lowest, highest and initial value: 0A, 5A, 14
// makes Depth run from 10 to 90 and start at 20. The tests rely on these initial values.
constexpr char kAddedBlocks[] = R"([part]
MemSize=112
midi=0
adrsInfoSize=1
info0=370000,370F27,000000,000F00,7
Name=Part
BlkPrmSize=7
size=7
0=370000,0,0,1,00,7F,3F,0,0,-1,Bank MSB
1=370001,0,1,1,00,7F,08,0,0,-1,Bank LSB
2=370002,0,2,1,00,7F,00,0,0,-1,Program
3=370003,0,3,1,00,7F,64,0,0,-1,Volume
4=370004,0,4,1,00,7F,05,0,0,-1,Switches
5=370005,0,5,1,0A,5A,14,0,0,-1,Depth
6=370027,0,6,1,00,7F,00,0,-1,-1,Unused
[mask]
MemSize=4
midi=0
adrsInfoSize=1
info0=360060,360063,000000,000000,0
Name=Mask
BlkPrmSize=1
size=4
0=360060,0,0,4,00,7F,00,8,0,-1,Mask
1=0,0,0,0,00,7F,00
2=0,0,0,0,00,7F,00
3=0,0,0,0,00,7F,00
[solo_mute_info]
solo_mode=1
mute_mode=1
midi_format=0
size=16
)";

// Two banks of 128 voices
constexpr char kBanks[] = R"([VoiceSelectType0]
CategoryNum=2
1=1,First,Left,0,63,8
2=1,Second,Right,1,63,9
)";

} // namespace

QString SurfaceFixture::definitionFolder()
{
    QByteArray added = kAddedBlocks;
    // The sixteen volume addresses, such as 10=370A03, continue [solo_mute_info], so that section
    // must stay last in the text above.
    for (int number = 0; number < kParts; ++number)
        added += QString::asprintf("%d=37%02X03\n", number, number).toLatin1();
    // The replaced text must match the shipped file exactly. Entries 0 to 38 stay, and the two new
    // blocks become 39 and 40.
    QString folder = editedDefinitionFolder(
        {{"[block_list]\nsize=39\n", added + "[block_list]\nsize=41\n39=part\n40=mask\n"}});
    writeFile(folder + "/parts.ini", kBanks);
    return folder;
}

ValueCell SurfaceFixture::cellOf(int index, ParamAddress address, CellKind kind, int tableIndex)
{
    return {.knob = index, .cell = index, .address = address, .kind = kind, .tableIndex = tableIndex};
}

std::string SurfaceFixture::led(int key, bool on)
{
    // Serves both ways: as the light message expected from the surface and, through hold() and
    // release(), as the key message sent to it.
    return toHex(Bytes{0x90, static_cast<uint8_t>(kFirstNote + key), static_cast<uint8_t>(on ? 0x7F : 0)});
}

std::string SurfaceFixture::display(int position, const std::string& text)
{
    const std::string data = static_cast<char>(position) + text;
    return "F0 7D 10 2B 0E 60 " + toHex(Bytes(data.begin(), data.end())) + " F7";
}

SurfaceFixture::SurfaceFixture()
{
    for (int key = 0; key <= SurfaceKey::kNextPage; ++key)
        m_tables.keys.push_back({static_cast<uint8_t>(kFirstNote + key)});
    // Strip 1 gets encoder 1, the second soft key, Volume of parts 1 and 9, and the columns 7 and
    // 0x3F, one in each line.
    for (int strip = 0; strip < kStripsPerBank; ++strip) {
        m_tables.encoders.push_back({strip});
        m_tables.knobs.push_back({SurfaceKey::kFirstSoft + strip, strip});
        m_tables.faders.push_back({part(strip, Volume), part(strip + kStripsPerBank, Volume)});
        m_tables.displayCells.push_back(
            {{static_cast<uint8_t>(7 * strip), static_cast<uint8_t>(kSecondLine + 7 * strip)}});
    }
    m_tables.bankCount = 2;
    m_tables.partCount = kParts;
    m_tables.masterFader = part(0, Switches);
    // Long enough that the fader values do not give way to the page during a test; a test of the
    // return sets a shorter time.
    m_tables.holdTime = 3'600'000;

    StripPage home;
    home.sets[0] = {{{.cell = 0, .text = "Level"}, {.cell = 1, .text = "Depth"}},
                    {cellOf(0, part(0, Volume)), cellOf(1, part(0, Depth))}};
    m_tables.windows = {{"Home", home, {"3,B07001"}, {"3,B07101"}}};
    m_tables.topWindows = {{.window = 0}};
    m_tables.forms = {{}};
    m_tables.homeRoute = {0};

    m_port.onSend = [this](const Bytes& message) {
        // Byte 6 is the position and the text runs up to the final F7. Position plus text must fit
        // the 128 characters of m_screen.
        if (message.size() > 8 && message[0] == 0xF0)
            std::copy(message.begin() + 7, message.end() - 1, m_screen.begin() + message[6]);
    };
}

void SurfaceFixture::start()
{
    // The rig receives the address of m_tables, so changes belong before this call.
    m_rig = std::make_unique<TransferRig>(definitionFolder(), &m_tables);
    core().api().MAPI_attachMidiPort(&m_port, &core().prefs, VantoIMemAPI::kSurfacePort, nullptr);
    QObject::connect(&core().data(), &VantoIMemAPIQObject::openGuiWindow, [this](int a, int b, int c) {
        m_windows.push_back({a, b, c});
    });
    QObject::connect(&core().data(), &VantoIMemAPIQObject::remoteControlFocus, [this](int a, int b, int c) {
        m_focus.push_back({a, b, c});
    });
}

void SurfaceFixture::startActive()
{
    start();
    press(SurfaceKey::kActivate);
    takeSent();
}

void SurfaceFixture::startWithCells(std::vector<ValueCell> cells)
{
    std::get<StripPage>(m_tables.windows[0].page).sets[0].cells = std::move(cells);
    startActive();
}

void SurfaceFixture::input(std::string_view hex)
{
    core().api().MAPI_portMidiInput(VantoIMemAPI::kSurfacePort, fromHex(hex), false, true);
}

void SurfaceFixture::press(int key)
{
    hold(key);
    release(key);
}

void SurfaceFixture::turn(int encoder, int steps)
{
    // Backward steps count up from 0x40, so -15 is sent as 0x4F.
    input(toHex(Bytes{0xB0, static_cast<uint8_t>(0x10 + encoder),
                      static_cast<uint8_t>(steps < 0 ? 0x40 - steps : steps)}));
}

std::string SurfaceFixture::line(int number) const
{
    const std::string text = m_screen.substr(number == 1 ? 0 : kSecondLine, 55);
    // On a blank line the search returns npos, and npos + 1 wraps to 0, which gives an empty
    // string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}
