/*
 * Decides whether the edit buffer may be overwritten, looking up the voice data afresh after each
 * step that can run a modal loop, because parent or data may vanish there. No pointer to the data
 * is kept between steps.
 */
#include "addons/common/framework/store_question.h"

#include "addons/common/framework/file_dialogs.h"
#include "addons/common/framework/texts.h"
#include "contracts/ivanto_voice_data.h"

#include <QMessageBox>
#include <QPointer>

bool mayReplaceEditBuffer(QWidget* parent, const std::function<IVantoVoiceData*()>& voiceData,
                          const std::function<void()>& openStore)
{
    const QPointer<QWidget> alive(parent);
    const auto data = [&]() -> IVantoVoiceData* { return alive ? voiceData() : nullptr; };
    if (!data())
        return false;
    if (!data()->isEditBufferDirty())
        return true;

    const int answer = runOnce(new QMessageBox(
        QMessageBox::Warning, translated("Store Voice"), translated("Store the modified voice?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent));
    if (!data() || answer != QMessageBox::Yes)
        return data() && answer == QMessageBox::No;

    // In compare mode the edit buffer holds the stored voice, not the edited one.
    if (data()->compareMode())
        data()->setCompareMode(false);
    if (data())
        openStore();
    // The dirty flag tells whether the voice got stored, so leaving the store dialog without
    // storing gives false.
    return data() && !data()->isEditBufferDirty();
}
