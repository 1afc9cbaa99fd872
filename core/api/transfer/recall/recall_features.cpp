/*
 * Turns a feature mask into the steps of a recall and starts the transfer behind each one. The
 * mask's bits become names, which are looked up among the steps that the memory offers, and
 * RecallLogic then executes the resulting plan in order. A step keeps no transfer state: it picks
 * the send or the request by the context's direction and hands on the receiver, through which
 * progress comes back.
 */
#include "core/api/transfer/recall/recall_features.h"

#include "core/definition/synth_memory.h"

#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

const QString kAllFeatures = QStringLiteral("All");

/// By bit of the feature mask.
const QStringList kMaskFeatures{recall_current_voice::kName,
                                "Normal User 1",
                                "Normal User 2",
                                "Normal User 3",
                                "Drum User",
                                "Plug-in 1 User",
                                "Plug-in 2 User"};

std::vector<RecallStep> availableSteps(const CSynthMemory& memory)
{
    std::vector<RecallStep> steps{std::make_shared<recall_multi>(), std::make_shared<recall_current_voice>()};
    // Banks are numbered from 0 without gaps: the first index that has no name ends the list.
    for (int bank = 0; const auto name = memory.transmitTypeName(bank); ++bank)
        steps.push_back(std::make_shared<recall_voice_bank>(bank, *name));
    return steps;
}

QStringList namesInMask(int featureMask)
{
    if (featureMask == 0)
        return {kAllFeatures};
    QStringList names;
    // Mask 5 has bits 0 and 2 set and gives "Current" and "Normal User 2"; bits past the end of
    // the list are ignored.
    for (int bit = 0; bit < kMaskFeatures.size(); ++bit) {
        if (featureMask & (1 << bit))
            names << kMaskFeatures[bit];
    }
    return names;
}

} // namespace

bool recall_multi::execute(const Context& context)
{
    return context.upload ? context.memory.sendMultiBulk(context.receiver)
                          : context.memory.requestMultiBulk(context.receiver, context.interval);
}

bool recall_current_voice::execute(const Context& context)
{
    return context.upload ? context.memory.sendCurrentVoice(context.receiver)
                          : context.memory.requestCurrentVoiceBulk(context.receiver, context.interval);
}

bool recall_voice_bank::execute(const Context& context)
{
    return context.upload ? context.memory.sendUserVoiceBulk(m_bank, context.receiver)
                          : context.memory.requestUserVoiceBulk(m_bank, context.receiver, context.interval);
}

bool recall_header::execute(const Context& context)
{
    // A download sends nothing here and reports success, so that the steps after it still run.
    return !context.upload || context.memory.sendMultipleHeader(context.receiver);
}

bool recall_footer::execute(const Context& context)
{
    return !context.upload || context.memory.sendMultipleFooter(context.receiver);
}

QString recall_includefeature::name() const
{
    const RecallStep* step = elementAt(m_steps, m_subIndex);
    return step ? (*step)->name() : QString();
}

bool recall_includefeature::execute(const Context& context)
{
    // Stops at the first failure, in which case the footer is not sent.
    return m_header.execute(context) &&
           std::ranges::all_of(m_steps, [&](const RecallStep& step) { return step->execute(context); }) &&
           m_footer.execute(context);
}

bool recall_includefeature::setSubIndex(int index)
{
    return std::exchange(m_subIndex, index) != index;
}

RecallPlan RecallPlan::select(const CSynthMemory& memory, int featureMask, bool upload)
{
    const std::vector<RecallStep> available = availableSteps(memory);
    RecallPlan plan;
    std::vector<RecallStep> included;
    QStringList names;
    for (const QString& name : namesInMask(featureMask)) {
        const auto step = std::ranges::find(available, name, &recall_feature::name);
        // A name without a step counts neither towards the total nor in the summary.
        if (step == available.end())
            continue;
        (upload && (*step)->includable() ? included : plan.steps).push_back(*step);
        names << name;
    }
    // The banks of an upload go last as a single step, behind those sent on their own.
    if (!included.empty())
        plan.steps.push_back(std::make_shared<recall_includefeature>(std::move(included)));
    // Counts names, not plan steps: an upload of "Current" and two banks has two steps but a total
    // of 3, matching the sub-steps that RecallLogic counts for its percentage.
    plan.totalSteps = static_cast<int>(names.size());
    plan.summary = featureMask == 0 ? kAllFeatures : names.join(", ");
    return plan;
}

QString RecallPlan::featureNames()
{
    return kAllFeatures + ';' + kMaskFeatures.join(';');
}
