/*
 * Free functions for voice editing windows: they refill pop-ups, check and trim names, select the
 * loaded voice's board, compose a title and connect callbacks. They keep no state of their own and
 * work on the API, the voice data and the widgets passed in. The callbacks are tied to an owner
 * object, so Qt drops the connections when the owner is destroyed.
 */
#include "addons/common/forms/form_helpers.h"

#include "addons/common/framework/texts.h"
#include "contracts/ivanto_voice_data.h"
#include "platform/appserver/workspace.h"
#include "platform/memapi/imem_api.h"
#include "platform/memapi/simple_notifier.h"
#include "platform/widgets/controls/popup.h"

#include <algorithm>

namespace {

constexpr char16_t kYenSign = 0x00A5;
constexpr char16_t kLastAscii = 0x7F;
constexpr char16_t kLastLatin1 = 0xFF;

// A bound pop-up takes its items from the core's texts of its parameter's values, read when they are next
// needed; filling it is telling it that they may have changed.
template <typename Widget>
void fill(Widget* widget, IMemAPI* api)
{
    if (!api || !widget->isConnected())
        return;
    widget->readLabelsAgain();
    RefreshBatch::refresh(*widget);
}

} // namespace

void enableChildrenOfClass(QObject* root, IMemAPI* api, const char* className, bool enable)
{
    if (!api)
        return;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        // inherits() also matches classes derived from the named one. The search covers all levels
        // below the root, but not the root itself.
        if (widget->inherits(className))
            widget->setEnabled(enable);
    }
}

void replaceYenSigns(QString& text)
{
    text.replace(kYenSign, u'\\');
}

bool isAsciiOnly(QString& text)
{
    // The yen sign is itself a Latin-1 character beyond ASCII, so it has to be replaced before the
    // test or it would be refused. The caller's text stays changed even when the answer is false.
    replaceYenSigns(text);
    // Latin-1 beyond ASCII is refused; a character that Latin-1 lacks becomes a question mark on the way in.
    return std::ranges::none_of(text, [](QChar character) {
        return character.unicode() > kLastAscii && character.unicode() <= kLastLatin1;
    });
}

void fillLabels(CPopup* popup, IMemAPI* api)
{
    fill(popup, api);
}

void fillLabels(CPullDownMenu* menu, IMemAPI* api)
{
    fill(menu, api);
}

void fillLabelsOfPopups(IMemAPI* api, const QObject* root)
{
    for (CPopup* popup : root->findChildren<CPopup*>())
        fillLabels(popup, api);
}

void fillLabelsOfPullDownMenus(IMemAPI* api, const QObject* root)
{
    for (CPullDownMenu* menu : root->findChildren<CPullDownMenu*>())
        fillLabels(menu, api);
}

void selectBoardOfLoadedVoice(IVantoVoiceData& data, int board, short bank, short voice)
{
    // Runs before the selection below, and is skipped when either argument is kSameVoice, so that
    // the board data is then kept.
    if (bank != IVantoVoiceData::kSameVoice && voice != IVantoVoiceData::kSameVoice)
        data.initPluginBoardData();
    // Boards count from 1 but are selected from 0: board 2 becomes 1, and 0, for none, becomes -1.
    data.selectPluginBoard(board - 1, false);
}

short missedLoadAnnouncement(IMemAPI& api)
{
    constexpr IMemAPI::TSingleBaseAddress kFirstNative{.high = 0x4C, .mid = 0x20, .low = 0x00};
    bool boardSelected = false;
    bool editable = false;
    api.MAPI_parameterState(kFirstNative.high, kFirstNative.low, kFirstNative.mid, &boardSelected, &editable);
    // Passed on as bank and voice, kSameVoice keeps selectBoardOfLoadedVoice() from initialising
    // the board data.
    return boardSelected ? IVantoVoiceData::kSameVoice : IVantoVoiceData::kOtherVoice;
}

// Only blanks at the end go; a name made of blanks alone becomes empty.
QString withoutPadding(QString name)
{
    while (name.endsWith(u' '))
        name.chop(1);
    return name;
}

void renameEditVoice(IVantoVoiceData& data, const QString& name, int kind)
{
    if (withoutPadding(name) != withoutPadding(data.getEditVoiceName()))
        data.setEditVoiceName(name, kind);
}

QString editWindowTitle(IVantoVoiceData& data, const QString& subject)
{
    int kind = IVantoVoiceData::kNormalVoice;
    QString kindText;
    data.getEditVoiceType(kind, kindText);
    const QString mark = data.isEditBufferDirty() ? translated("*") : QString();
    return QStringList{kindText, withoutPadding(data.getEditVoiceName()), subject}.join(" - ") + mark;
}

CSimpleNotifier* watchParameter(IMemAPI& api, QObject* owner, const QString& namedAddress, int index,
                                const std::function<void(const CSimpleNotifier&)>& show)
{
    auto* notifier = new CSimpleNotifier(owner);
    // Connected before Create(), so that a value reported while it runs already reaches the
    // callback. The lambda holds a copy of the callback, and whatever that refers to must live as
    // long as the owner.
    QObject::connect(notifier, &CSimpleNotifier::valueReported, owner, [notifier, show] { show(*notifier); });
    return CSimpleNotifier::Create(api, owner, namedAddress, index, nullptr, notifier);
}

void followLibraryNames(IMemAPI& api, QObject* owner, const std::function<void()>& refresh)
{
    if (const CWorkspace* workspace = api.MAPI_workspace())
        QObject::connect(workspace, &CWorkspace::windowActivated, owner, [refresh] { refresh(); });
}
