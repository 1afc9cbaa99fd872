#include "addons/detail_dialogs/forms/effect_dialogs.h"

using namespace detail;

struct EffectDialog::Effect {
    QString caption;
    QString title;
    QString addressPrefix;
    /// In the object name of the type pop-up; the other widgets of the first page count on from it.
    int firstNumber;
    /// The rows of a second page, for an effect that has one.
    std::vector<RowRun> returnRuns = {};
};

namespace {

constexpr QSize kSize(367, 349);
constexpr CardGrid kGrid(kSize);

constexpr int kRowCount = 16;
constexpr int kRowsPerColumn = 8;
constexpr int kColumnPitch = 175;
constexpr int kTypeListColumns = 7;
constexpr QPoint kFirstRow(35, 66);
/// Beside the row's name, which stands right above its value and begins where the number ends; the number's
/// text keeps a little away from the name's.
constexpr QRect kNumberFromSlider(-20, -kLabelHeight, 20, kLabelHeight);
constexpr QMargins kNumberMargins(0, kLabelHeight - kLabelTextHeight, 2, 0);
constexpr RowLabels kNameLabels{.left = 0, .width = 140};

// Added to Effect::firstNumber.
constexpr int kFirstSlider = 1;
constexpr int kTypeLabel = kFirstSlider + 2 * kRowCount;
constexpr int kFirstNumberLabel = kTypeLabel + 1;
constexpr int kFirstNameLabel = kFirstNumberLabel + kRowCount;

/// The return page's labels stand further left than the names of the first; the send's is a pixel less high.
constexpr RowLabels kOutputLabels{.left = -20, .width = 80};
constexpr RowLabels kSendLabel{.left = -20, .width = 123, .height = 15};

constexpr QPoint rowOrigin(int row)
{
    return kFirstRow + QPoint(row / kRowsPerColumn * kColumnPitch, row % kRowsPerColumn * kRowPitch);
}

QString labelName(int number)
{
    return "textLabel" + QString::number(number);
}

Page parameterPage(const EffectDialog::Effect& effect)
{
    const int first = effect.firstNumber;
    const form::Control type{form::Kind::Popup,
                             "cPullDownMenu" + QString::number(first),
                             effect.addressPrefix + "Type",
                             {100, 20, 94, 16},
                             "Type",
                             form::Side::Left,
                             {.columns = kTypeListColumns,
                              .captionRect = {50, 20, 40, 16},
                              .captionName = labelName(first + kTypeLabel)}};
    Page page{"tab0", effect.title, kGrid.headerAndBody(), {type}, {}};
    for (int row = 0; row < kRowCount; ++row) {
        page.runs.push_back({rowOrigin(row),
                             {first + kFirstSlider + 2 * row, first + kFirstNameLabel + row},
                             effect.addressPrefix,
                             {{kParameterName, "Param" + QString::number(row + 1)}},
                             kNameLabels});
    }
    return page;
}

std::vector<Page> pagesOf(const EffectDialog::Effect& effect)
{
    std::vector<Page> pages{parameterPage(effect)};
    if (!effect.returnRuns.empty())
        pages.push_back({"tab0_2", "RETURN", {kGrid.wholePage("Return")}, {}, effect.returnRuns});
    return pages;
}

EffectDialog::Effect reverb()
{
    const QString prefix = "00kNormalCommonReverb/kNrmRev";
    const RowRun output{
        {35, 46}, {2693, 2697}, prefix, {{"Return", "Return"}, {"Pan", "Pan"}}, kOutputLabels};
    return {"Reverb", "REVERB", prefix, 2627, {output}};
}

EffectDialog::Effect chorus()
{
    const QString prefix = "00kNormalCommonChorus/kNrmCho";
    const RowRun output{
        {35, 46}, {2765, 2771}, prefix, {{"Return", "Return"}, {"Pan", "Pan"}}, kOutputLabels};
    const RowRun send{{35, 109}, {2769, 2773}, prefix, {{"Send Chorus To Reverb", "ChoToRev"}}, kSendLabel};
    return {"Chorus", "CHORUS", prefix, 2699, {output, send}};
}

} // namespace

EffectDialog::EffectDialog(const QMetaObject& form, const Effect& effect)
    : DetailDialog(form, effect.caption, kSize, pagesOf(effect)), m_typeAddress(effect.addressPrefix + "Type")
{
    // The numbers belong to no control, so a row that the type does not use keeps its number.
    form::Builder builder(*pages().front(), form.className());
    for (int row = 0; row < kRowCount; ++row) {
        QWidget* number =
            builder.addText(QString::number(row + 1) + '.', kNumberFromSlider.translated(rowOrigin(row)),
                            Qt::AlignRight | Qt::AlignVCenter);
        number->setObjectName(labelName(effect.firstNumber + kFirstNumberLabel + row));
        number->setContentsMargins(kNumberMargins);
    }
}

void EffectDialog::connectMemAPI()
{
    emit signalRegisterNotifier(m_typeAddress);
    emit signalInitialise();
}

InsertionEFA::InsertionEFA()
    : EffectDialog(staticMetaObject,
                   {"Insertion EF 1", "INSERTION EFFECT 1", "00kNormalCommonInsA/kNrmInsA", 2495})
{}

InsertionEFB::InsertionEFB()
    : EffectDialog(staticMetaObject,
                   {"Insertion EF 2", "INSERTION EFFECT 2", "00kNormalCommonInsB/kNrmInsB", 2561})
{}

Reverb::Reverb() : EffectDialog(staticMetaObject, reverb()) {}

Chorus::Chorus() : EffectDialog(staticMetaObject, chorus()) {}
