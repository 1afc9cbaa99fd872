/*
 * Checks how an AddOn keeps its editor table: captions are translated while the table is built, so
 * a kept table must be rebuilt after a language change and at no other time. Two add-ons live side
 * by side to show that each one notices the change for itself.
 */
#include "addons/common/framework/add_on.h"

#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

/// Gives every caption a second language.
class Translation : public QTranslator {
public:
    // installTranslator() reports failure and announces no language change for a translator that
    // calls itself empty, and the base class is empty until a file is loaded.
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char*, int) const override
    {
        return QStringLiteral("[%1]").arg(source);
    }
};

/// Builds a table of one editor whose caption follows the translations, and counts the builds.
class CaptionAddOn : public AddOn {
public:
    QString caption()
    {
        // The caller owns the record, so it is freed here once the caption has been copied out.
        const std::unique_ptr<EditorInfo> info(editorInfo(1, nullptr));
        return info ? info->caption : QString();
    }

    int builds = 0;

protected:
    EditorTable editorTable() override
    {
        ++builds;
        return {{{QUuid(), 1}, editorEntry(QCoreApplication::translate("AddOnTest", "Edit"), 0), {}}};
    }
};

TEST(AddOnTable, IsMadeOnceAndAgainAfterEachChangeOfLanguage)
{
    CaptionAddOn first;
    CaptionAddOn second;
    EXPECT_EQ(first.caption(), "Edit");
    EXPECT_EQ(second.caption(), "Edit");
    EXPECT_EQ(first.editorCount(nullptr), 1);
    EXPECT_EQ(first.builds, 1);

    Translation translation;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translation));
    EXPECT_EQ(first.caption(), "[Edit]");
    EXPECT_EQ(second.caption(), "[Edit]");
    EXPECT_EQ(first.caption(), "[Edit]");
    EXPECT_EQ(first.builds, 2);

    QCoreApplication::removeTranslator(&translation);
    EXPECT_EQ(second.caption(), "Edit");
    // One build at the start, one after the installation and one after the removal.
    EXPECT_EQ(second.builds, 3);
}

} // namespace
