#include "contracts/iprefs_query.h"
#include "platform/widgets/widgets.h"
#include "tests/support/editor_rig.h"
#include "tests/tour/window_tour.h"

#include <QLabel>
#include <gmock/gmock.h>

namespace {

/// The plain labels of the window, on every tab, whose text is wider than the label. A caption of a panel
/// sets a long text smaller, but a plain label cuts it off, at some pixel ratios in the middle of a letter.
QStringList cutLabels(QWidget& window)
{
    QStringList cut;
    forEachTab(window, [&](const QString&) {
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            if (qobject_cast<const CCaption*>(label) || !label->isVisible() || label->wordWrap() ||
                label->text().contains('\n') || Qt::mightBeRichText(label->text()))
                continue;
            const qreal needed = QFontMetricsF(label->font()).horizontalAdvance(label->text());
            if (needed > label->contentsRect().width())
                cut << label->objectName() + ": " + label->text();
        }
    });
    return cut;
}

} // namespace

TEST(TextsFit, InThePlainLabelsOfEveryWindowAndDialog)
{
    EditorRig rig;
    for (const TourStop& stop : parameterWindows()) {
        SCOPED_TRACE(stop.name);
        rig.editVoice(stop.bank, stop.voice);
        QWidget* window = rig.open(stop.editor);
        ASSERT_TRUE(window);
        EXPECT_THAT(cutLabels(*window), testing::IsEmpty());
        rig.services().closeEditor(window);
    }
    for (const TourStop& stop : formDialogs()) {
        SCOPED_TRACE(stop.name);
        rig.editVoice(stop.bank, stop.voice);
        // The offer to receive the presets stays away while the editor has them.
        rig.api().MAPI_prefs()->setValue(PrefReceivedFlag, 0);
        QStringList cut;
        rig.dialogs().expect({}, [&](QDialog& shown) {
            cut = cutLabels(shown);
            shown.reject();
        });
        rig.open(stop.editor);
        ASSERT_TRUE(waitUntil([&] { return rig.dialogs().finished(); }, 2000));
        EXPECT_THAT(cut, testing::IsEmpty());
    }
}
