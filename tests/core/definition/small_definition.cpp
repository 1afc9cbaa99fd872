/*
 * Builds a complete but tiny definition folder, loads it into a CSynthMemory and gives tests short
 * ways to look at the outcome. The texts below are templates that sampleFiles() fills in; the
 * fixture keeps the result in m_files, where change() edits it, and load() writes it to a new
 * folder and replaces the memory. What the loaded model does comes back through a recording port,
 * a list of failures, a count of wake-ups and the queue of changes. GivenReasons stands apart from
 * the fixture and collects the loader's log messages while it lives.
 */
#include "tests/core/definition/small_definition.h"

#include "core/definition/failure_report.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QThread>

namespace {

// A voice is "common" (name, category, effect type and its two rows) and four repeats of "element".
constexpr char kMain[] = R"([common_info]
edit_mode=1
[LibHdrTplList]
size=1
0=columns
[columns]
size=4
0=1,3,0,400000,400000,6,0,Name
1=0,0,0,00,00,1,3,Number
2=0,3,0,400006,400006,1,0,Category
3=0,3,0,0A0000,0A0000,2,0,Level
[midi_format]
size=2
0=0,0,0,1
1=2,0,0,0
[midi_format_list]
size=3
0=parameter
1=bulk
2=channel
[parameter]
midi_type=0
midi_format=4,F07D1022
device_num_pos=2
byte_count_pos=-1
adrs_pos=4
checksum=-1,0
header=0
adrsLen=3
modify_flag=0
[bulk]
midi_type=0
midi_format=4,F07D0022
device_num_pos=2
byte_count_pos=4
adrs_pos=6
checksum=4,0
header=0
adrsLen=3
modify_flag=0
[channel]
midi_type=1
midi_format=1,B0
device_num_pos=0
byte_count_pos=-1
adrs_pos=1
checksum=-1,0
header=0
adrsLen=1
modify_flag=0
[AssignRule]
size=1
0=rule
[rule]
size=3
0=1,3
1=2,0
2=99,0
[block_list]
size=8
0=common
1=element
2=part
3=mask
4=key
5=keyEq
6=board
7=native
[common]
MemSize=10
midi=0
adrsInfoSize=1
info0=400000,400009,000000,000000,0
Name=Common
BlkPrmSize=5
size=10
0=400000,0,0,6,20,7F,49,0,0,-1,Name
1=0,0,0,0,20,7F,6E
2=0,0,0,0,20,7F,69
3=0,0,0,0,20,7F,74
4=0,0,0,0,20,7F,20
5=0,0,0,0,20,7F,20
6=400006,0,6,1,00,01,00,0,100,-1, Category 
7=400007,0,7,1,00,03,00,0,0,0,Effect
8=400008,0,8,1,00,7F,19,0,0,-1,Row 1
9=400009,0,9,1,00,7F,19,0,0,-1,Row 2
[element]
MemSize=16
midi=0
adrsInfoSize=1
info0=0A0000,0A0303,000000,000300,4
Name=Element
BlkPrmSize=3
size=4
0=0A0000,0,0,2,00,01,00,4,0,-1,Level
1=0A0000,0,0,2,00,7F,40
2=0A0002,0,2,1,00,7F,00,0,0,-1,Switch
3=0A0003,0,3,1,00,7F,00,0,0,-1,Setting
[part]
MemSize=12
midi=0
adrsInfoSize=1
info0=370000,370203,000000,000200,4
Name=Part
BlkPrmSize=4
size=4
0=370000,0,0,1,00,7F,3F,0,0,-1,Bank MSB
1=370001,0,1,1,00,7F,08,0,0,-1,Bank LSB
2=370002,0,2,1,00,7F,01,0,0,-1,Program
3=370003,0,3,1,00,7F,64,0,0,-1,Volume
[mask]
MemSize=7
midi=0
adrsInfoSize=1
info0=360060,360066,000000,000000,0
Name=Mask
BlkPrmSize=2
size=7
0=360060,0,0,4,00,7F,00,8,0,-1,Mask
1=0,0,0,0,00,7F,00
2=0,0,0,0,00,7F,00
3=0,0,0,0,00,7F,00
4=360064,0,4,3,00,7F,00,100,0,-1,Code
5=0,0,0,0,00,7F,00
6=0,0,0,0,00,7F,00
[key]
MemSize=4
midi=0
adrsInfoSize=1
info0=470000,470106,000000,000100,2
Name=Key
BlkPrmSize=2
size=2
0=470001,0,0,1,00,01,00,0,0,1,Wave Type
1=470006,0,1,1,00,7F,30,0,0,-1,Wave
[keyEq]
MemSize=4
midi=0
adrsInfoSize=1
info0=4A0000,4A0101,000000,000100,2
Name=Key EQ
BlkPrmSize=2
size=2
0=4A0000,0,0,1,00,05,00,0,0,-1,EQ Type
1=4A0001,0,1,1,00,7F,00,0,0,-1,EQ Gain
[board]
MemSize=6
midi=0
adrsInfoSize=2
info0=4C1000,4C1002,000000,000000,0
info1=4C2040,4C2042,000000,000000,0
Name=Board
BlkPrmSize=4
size=6
0=4C1000,0,0,1,00,7F,00,0,0,-1,MSB
1=4C1001,0,1,1,00,7F,00,0,0,-1,LSB
2=4C1002,0,2,1,00,7F,00,0,0,-1,Program
3=4C2040,1,3,3,00,7F,00,0,101,-1,Board
4=0,0,0,0,00,7F,00
5=0,0,0,0,00,7F,00
[native]
MemSize=1
midi=0
adrsInfoSize=1
info0=4C2000,4C203F,000000,000000,0
Name=Native
BlkPrmSize=1
size=1
0=4C2000,0,0,1,00,7F,00,0,-1,-1,Unused
[solo_mute_info]
solo_mode=1
mute_mode=1
midi_format=0
size=3
0=370003
1=370103
2=370203
[InitLinkList]
size=2
0=0,0
1=1,1
[Init adrs]
size=2
0=rows
1=wave
[rows]
size=3
0=0,400008,000000
1=0,400009,000000
2=0,400006,000000
[wave]
size=1
0=0,470006,00FF00
[Init data]
size=3
0=hall
1=wide
2=few
[hall]
prmSize=2,1
size=2
0=1,00,45,12,0,6,Time
1=1,0A,14,FF,0,0,Depth
[wide]
prmSize=2
size=3
0=2,00,7F,01,0,0,Too wide
1=x,00,7F,02
2=1,00,00,00,0,-1,Unused
[few]
prmSize=1,1
size=1
0=1,00,07,FF,0,0,Voice
[InitDataMapList]
size=2
0=effects
1=waveTypes
[effects]
size=3
0=01,0
1=01,1
2=0102,1
[waveTypes]
size=2
0=01,2
1=0000,2
[bank_block_adrs_list]
size=1
0=voiceBlocks
[voiceBlocks]
size=2
0=0,400000
1=0,0A0000
[voice_memory_category]
size=5
0=user
1=plugIn
2=presetA
3=presetB
4=current
[user]
name=User
current=0
edit=1
voice_num=8
name_duplicate=0
MemoryMaxSize=1
MemoryAddress=0,0A0000
%1
[plugIn]
name=Plug-in
current=0
edit=1
voice_num=3
name_duplicate=0
voice_name_def_len=2
voice_name_adrs=0,400000,6,0
voice_cate_adrs=0,400006,1,0
template=2
size=3
0=0,400000
1=0,4C1000
2=0,4C2000
[presetA]
name=Preset A
current=0
edit=0
voice_num=128
preset_voice=1
%1
[presetB]
name=Preset B
current=0
edit=0
voice_num=2
preset_voice=1
%1
[current]
name=Current
current=1
edit=1
voice_num=1
%1
[voice_memory_template]
size=0
[DispStyleList]
size=2
0=categories
1=PlugInBoardName
[categories]
szPrm=1
size=4
0=00,--
1=01,Old
2=01,Pn
3=7f,Lower
[PlugInBoardName]
szPrm=0
size=1
0=000000,None
[AssignStyleList]
size=2
0=0,1,0
1=0,2,1
[AssignStyleDataList]
size=2
0=codes
1=PlugInBoardType
[codes]
prmSize=3
size=2
0=000000
1=500102
[PlugInBoardType]
prmSize=3
size=1
0=000000
[PrmCopyInfo0]
trigger_size=0
blk_size=0
MemoryMaxSize=1
MemoryOffsetSize=60
[PrmCopyInfo]
repeat_cnt=3
repeat_address=0,000100
BankMSB=0,370000
BankLSB=0,370001
Trigger=0,370002
bank_size=2
0=3F,00,0,Voices
1=3F,08,1,Voices
[InfoVoices]
repeat_address=000100,000001
copy_param_size=1
0=0,370003,0,4700FF
[param_special_func]
size=2
0=absent
1=group
[group]
func_type=100
repeat_cnt=4
repeat_address=000100,000100
param_size=1
0=0,0A0002,0,0A0003
)";

// Fills the %1 in the user, presetA, presetB and current categories, so their voices share one
// layout: the common block and the elements, 10 + 16 = 26 bytes. The plugIn category spells out
// its own blocks instead.
constexpr char kNormalVoice[] = R"(voice_name_adrs=0,400000,6,0
voice_cate_adrs=0,400006,1,0
template=0
size=2
0=0,400000
1=0,0A0000)";

// %1 is the board's name, %2 its product number and %3 its voice list. %2 also completes a default
// value, so product 5 gives "05". MSB is decimal: 81 is the 51 hex that tests see in the board's
// code.
constexpr char kBoard[] = R"([PlugInBorad]
Name=%1
MSB=81
LSB=1
ProductNo=%2
VoiceFile=%3
[block_list]
size=1
0=native
[native]
MemSize=1
midi=0
adrsInfoSize=1
info0=4C2000,4C203F,000000,000000,0
Name=Native
BlkPrmSize=1
size=1
0=4C2000,0,0,1,00,7F,0%2,0,500,-1,%1 Tone
[DispStyleList]
size=1
0=tones
[tones]
szPrm=1
size=2
0=00,First
1=00,Second
[AssignStyleList]
size=0
[AssignStyleDataList]
size=0
)";

// The section high is named both by vce_list and by ranges. The entry at 70 in low lies outside
// the 0 to 63 that ranges gives it, and 130 in high fits 64 to 200 but exceeds 127, the highest
// MIDI program number.
constexpr char kVoiceList[] = R"([vce_list]
size=2
0=32,ranges
1=63,high
[ranges]
type=0
size=2
0=0,63,low
1=64,200,high
[low]
type=2
size=3
0=4,2,Reed
1=70,2,Outside its range
2=0,5,Pipe
[high]
type=2
size=2
0=64,2,Horn
1=130,7,No program
)";

// Number 3 is left out although CategoryNum is 5, entry 2 has an empty first name, and entries 1
// and 5 share the bank 63,8, which is the 3F,08 of PrmCopyInfo.
constexpr char kParts[] = R"([VoiceSelectType0]
CategoryNum=5
1=1,Second,User,0,63,8
2=1,,Short,0,63,9
4=0,Fixed,Preset,0,63,0
5=1,Second,Hidden,2,63,8
)";

} // namespace

QString writeDefinition(const DefinitionFiles& files)
{
    // Counts over the whole test program, so two tests, or two loads in one test, get different
    // folders.
    static int count = 0;
    QString folder = scratchPath(QString("definition%1").arg(++count));
    for (const auto& [name, content] : files.asKeyValueRange())
        writeFile(folder + '/' + name, content);
    return folder;
}

DefinitionFiles SmallDefinition::sampleFiles()
{
    return {{kMainFile, QString(kMain).arg(kNormalVoice).toLatin1()},
            {"parts.ini", kParts},
            {"PlugIn/a.tpm", QString(kBoard).arg("Small", "5", "a.ini").toLatin1()},
            {"PlugIn/a.ini", kVoiceList},
            {"PlugIn/b.tpm", QString(kBoard).arg("Largest", "6", "b.ini").toLatin1()},
            {"PlugIn/b.ini", kVoiceList}};
}

SmallDefinition::SmallDefinition()
{
    // Set before load(), so that failures reported while loading are recorded too.
    setFailureReporter(
        [this](const QString& title, const QString& text) { m_failures << title + ": " + text; });
    EXPECT_TRUE(load());
}

// Edits only m_files; the loaded memory stays as it is until load() runs. Changes add up, since
// each works on the text the earlier ones left. When the text is not found, indexOf gives -1 and
// the assertion leaves before replace() would use it, but the calling test goes on.
void SmallDefinition::change(const QByteArray& from, const QByteArray& to, const QString& file)
{
    const qsizetype position = m_files[file].indexOf(from);
    ASSERT_GE(position, 0) << from.constData();
    m_files[file].replace(position, from.size(), to);
}

bool SmallDefinition::load()
{
    ModelSetup setup;
    setup.definitionFolder = writeDefinition(m_files);
    setup.changeQueued = [this] { ++m_wakeUps; };
    // The new memory is built before the old one is destroyed. References taken from memory()
    // before this call are then no longer valid, while m_port, m_failures and m_wakeUps carry on.
    m_memory = std::make_unique<CSynthMemory>(setup);
    if (m_memory->isLoaded()) {
        // The port is connected only here, so m_port records nothing from the loading itself.
        controller().setMidiPort(&m_port, 0);
        controller().setDeviceNumber(1);
    }
    return m_memory->isLoaded();
}

// Gives the bytes of the whole block that holds the address, not of one parameter. The address
// must belong to a known block, because the result of findBlock is used unchecked.
std::string SmallDefinition::editImage(std::string_view address)
{
    return toHex(controller().editorBlocks().findBlock(kMainMidiType, fromHex(address))->editImage);
}

SmallDefinition::Messages SmallDefinition::takeSent()
{
    Messages messages;
    // Drops the 4 bytes before the address and the closing F7. An 11-byte message keeps 11 - 5 = 6
    // bytes, such as 36 00 64 50 01 02. A message must have at least 5 bytes, or the unsigned
    // count wraps round.
    for (const Bytes& message : m_port.takeSent())
        messages.push_back(toHex(ByteView(message).subspan(4, message.size() - 5)));
    return messages;
}

SmallDefinition::Changes SmallDefinition::takeChanges()
{
    Changes changes;
    // Empties the queue, so a second call returns only what has changed since.
    while (const auto change = controller().takeChanged())
        changes.push_back(*change);
    return changes;
}

namespace {

// Qt takes the message handler as a plain function pointer, so the lambda cannot capture the
// object and finds its list here. For that reason only one GivenReasons may live at a time.
QStringList* givenReasons = nullptr;

} // namespace

GivenReasons::GivenReasons()
{
    QLoggingCategory::setFilterRules("vanto.definition.debug=true");
    // Must be set before the handler is installed, which writes through it.
    givenReasons = &m_reasons;
    m_previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
            // Compares the characters, not the pointers. Messages of other categories are dropped,
            // not passed on to the previous handler.
            if (context.category != std::string_view("vanto.definition"))
                return;
            EXPECT_EQ(QThread::currentThread(), qApp->thread()) << text.toStdString();
            *givenReasons << text;
        });
}

GivenReasons::~GivenReasons()
{
    // The handler goes first; a message arriving after the pointer is cleared would be written
    // through null.
    qInstallMessageHandler(m_previous);
    QLoggingCategory::setFilterRules({});
    givenReasons = nullptr;
}

QStringList GivenReasons::sections() const
{
    QStringList sections;
    for (const QString& reason : m_reasons) {
        // Takes what stands between the first "[" and the next "]": "x [wide] y" gives "wide". A
        // reason without brackets gives an empty entry, so the list still has one entry for each
        // reason.
        const QString section = reason.section('[', 1).section(']', 0, 0);
        sections << (reason.contains("b.tpm") ? "board " + section : section);
    }
    return sections;
}
