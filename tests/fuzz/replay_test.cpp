// Every seed of every fuzz target, and every input that fuzzing once found, fed again.

#include "tests/fuzz/targets/fuzz_target.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class Replay : public testing::TestWithParam<std::string> {};

void feed(const FuzzTarget& target, const QByteArray& input)
{
    target.feed({reinterpret_cast<const uint8_t*>(input.constData()), std::size_t(input.size())});
}

} // namespace

// Stops at the first input that fails, because a target may carry state from one input to the
// next. Seeds count from 1, as in the file names that writeSeeds() gives them.
TEST_P(Replay, SeedsAndFoundInputs)
{
    const FuzzTarget* target = findFuzzTarget(GetParam());
    ASSERT_TRUE(target);
    int number = 0;
    for (const QByteArray& seed : target->seeds()) {
        SCOPED_TRACE(testing::Message() << "seed " << ++number);
        feed(*target, seed);
        if (HasFailure())
            return;
    }
    // Findings lie in one folder per target and are fed in the order of their names. A folder that
    // does not exist lists no files, so a target without findings passes.
    const QDir found(QString(VANTO_FUZZ_FINDINGS) + '/' + target->name);
    for (const QString& name : found.entryList(QDir::Files, QDir::Name)) {
        SCOPED_TRACE(name.toStdString());
        feed(*target, readFile(found.filePath(name)));
        if (HasFailure())
            return;
    }
}

std::vector<std::string> targetNames()
{
    std::vector<std::string> names;
    for (const FuzzTarget& target : fuzzTargets())
        names.emplace_back(target.name);
    return names;
}

// The target's name becomes part of the test's name, so it must be unique and made of characters
// that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Targets, Replay, testing::ValuesIn(targetNames()),
                         [](const auto& info) { return info.param; });
