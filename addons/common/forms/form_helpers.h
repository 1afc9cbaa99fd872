#pragma once

#include <QString>

#include <functional>

class CPopup;
class CPullDownMenu;
class CSimpleNotifier;
class IMemAPI;
class IVantoVoiceData;
class QObject;

// Small operations that several windows need. Those that take the API do nothing without it, so a form that
// is not bound yet keeps its state. GUI thread only.

/// Enables or disables every descendant of `root` that inherits the class of that name.
void enableChildrenOfClass(QObject* root, IMemAPI* api, const char* className, bool enable);

/// Turns every yen sign of `text` into the backslash that the module shows as one.
void replaceYenSigns(QString& text);
/// replaceYenSigns(), then whether the text holds no Latin-1 character beyond ASCII. A voice name must be
/// ASCII; characters beyond Latin-1 have no byte and are stored as question marks.
[[nodiscard]] bool isAsciiOnly(QString& text);

/// Gives a bound pop-up the texts of its parameter's values as its items, and refreshes it.
void fillLabels(CPopup* popup, IMemAPI* api);
void fillLabels(CPullDownMenu* menu, IMemAPI* api);
/// fillLabels() for all such descendants of `root`. An unbound one keeps its items.
void fillLabelsOfPopups(IMemAPI* api, const QObject* root);
void fillLabelsOfPullDownMenus(IMemAPI* api, const QObject* root);

/// Has the loaded voice's board (from 1; 0 for none) define the native parameters. `bank` and `voice` are
/// those of `editBufferLoaded`.
void selectBoardOfLoadedVoice(IVantoVoiceData& data, int board, short bank, short voice);
/// What a window that opens now takes as the last load's `bank` and `voice`. Once a board is selected the
/// native parameters may hold edits, which the announcement of another voice would discard.
short missedLoadAnnouncement(IMemAPI& api);

/// A voice's name without the blanks that the module pads it with. In a field they would leave no room to
/// type.
QString withoutPadding(QString name);

/// Names the edited voice, which is of that kind. A name that differs only in its padding stays as it is.
void renameEditVoice(IVantoVoiceData& data, const QString& name, int kind);

/// "Normal - Init Voice - " and `subject`, with a mark behind it while the edited voice is modified.
QString editWindowTitle(IVantoVoiceData& data, const QString& subject);

/// Calls `show` now and at every change or refresh of a parameter, with a notifier that `owner` owns.
CSimpleNotifier* watchParameter(IMemAPI& api, QObject* owner, const QString& namedAddress, int index,
                                const std::function<void(const CSimpleNotifier&)>& show);

/// Calls `refresh` whenever another window of the workspace becomes the active one. The library window
/// renames, moves and pastes voices without a word to the core, so a window that names a stored voice takes
/// the name anew then, before it is looked at again.
void followLibraryNames(IMemAPI& api, QObject* owner, const std::function<void()>& refresh);
