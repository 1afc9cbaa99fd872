/*
 * Checks how definition text becomes sections, keys and values, and how a value is split into
 * tokens. The file tests write text to a scratch path, open it through CIniFileJob and select a
 * section, on which the key lookups after it depend. The token tests need no file; each read moves
 * the TokenWalk on, so the order of the calls matters.
 */
#include "core/definition/reader/ini_file_job.h"
#include "tests/core/definition/small_definition.h"

#include <cstring>

namespace {

CIniFileJob jobOn(const QByteArray& text)
{
    return CIniFileJob(writeDefinition({{"file.ini", text}}) + "/file.ini");
}

TEST(DefinitionReader, LinesMeanTheSameWithEitherLineEnd)
{
    // Brackets open a section even behind other text: " x[a]b=c" opens a without giving it a key
    // b, and "name=[b]" opens b instead of setting name. Behind a semicolon they are comment, so y
    // is "1" and there is no section y.
    const QByteArray text =
        "early=1\n x[a]b=c\nspaced=1 ;comment\ntabbed=1,2\t3\nempty=\n;x=1\na;b=1\ny=1;[y]\n"
        "\tkey=v\n key = 7 \nword=7x\nname=[b]\nlast=end";
    const std::pair<const char*, std::optional<std::string_view>> cases[] = {
        {"early", {}}, {"b", {}},  {"spaced", "1 "}, {"tabbed", "1,2"}, {"empty", ""}, {";x", {}},
        {"a;b", {}},   {"y", "1"}, {"\tkey", "v"},   {" key ", " 7 "},  {"key", {}},   {"name", {}}};
    for (const char* lineEnd : {"\n", "\r\n"}) {
        CIniFileJob job = jobOn(QByteArray(text).replace("\n", lineEnd));
        ASSERT_TRUE(job.selectSection("a"));
        for (const auto& [key, value] : cases)
            EXPECT_EQ(job.getString(key), value) << key;
        EXPECT_EQ(job.getInt(" key "), 7);
        EXPECT_EQ(job.getInt("word"), 0);
        EXPECT_FALSE(job.selectSection("y"));
        // The failed selection also dropped section a, where this key was found before.
        EXPECT_FALSE(job.getString("spaced"));
        ASSERT_TRUE(job.selectSection("b"));
        EXPECT_EQ(job.getString("last"), "end");
    }
}

TEST(DefinitionReader, RepeatedKeysAndSectionsAreToldApart)
{
    CIniFileJob job = jobOn("[s]\nk=a\n1=early\n0=zero\n1=late\n0=again\nk=b\n[list]\n[s]\nk=c\n[end]\n");
    ASSERT_TRUE(job.selectSection("s"));
    EXPECT_EQ(job.getString("k"), "a");
    EXPECT_EQ(job.getString("k", 1), "b");
    // An index past the last repeat gives the last one.
    EXPECT_EQ(job.getString("k", 5), "b");
    EXPECT_EQ(job.getString(0), "zero");
    EXPECT_EQ(job.getString(0, 1), "again");
    EXPECT_EQ(job.getString(1), "early");
    EXPECT_EQ(job.getString("1", 1), "late");
    ASSERT_TRUE(job.selectSection("s", "list"));
    EXPECT_EQ(job.getString("k"), "c");
    EXPECT_FALSE(job.selectSection("list", "absent"));
}

TEST(DefinitionReader, AnOverlongLineCountsAsSeveral)
{
    // "k=" and 509 letters make 511 characters, where the line is cut, so "rest=1" reads as a line
    // of its own.
    CIniFileJob job = jobOn("[s]\nk=" + QByteArray(509, 'x') + "rest=1\n");
    ASSERT_TRUE(job.selectSection("s"));
    EXPECT_EQ(job.getString("k"), std::string(509, 'x'));
    EXPECT_EQ(job.getInt("rest"), 1);
}

TEST(DefinitionReader, AFileIsTriedOnlyOnce)
{
    const QString file = scratchPath("late.ini");
    EXPECT_FALSE(CIniFileJob(file).isValid());
    writeFile(file, "[s]\n");
    EXPECT_FALSE(CIniFileJob(file).isValid());
    // The failure for the missing file is remembered, so the file written since is only seen after
    // this call.
    CIniFileJob::forgetFile(file);
    EXPECT_TRUE(CIniFileJob(file).selectSection("s"));
}

TEST(DefinitionReader, WhatIsNoRegularFileCannotBeOpened)
{
    for (const NoPlainFile kind : kNoPlainFiles) {
        const QString file = scratchPath(QString("odd%1/main.tpm").arg(int(kind)));
        makeNoPlainFile(file, kind);
        EXPECT_FALSE(CIniFileJob(file).isValid());
    }
    const QString huge = scratchPath("huge.ini");
    writeFile(huge, "[s]\n");
    // The text alone would be readable; grown to 17 MiB, the file is refused.
    ASSERT_TRUE(QFile::resize(huge, qint64{17} << 20));
    EXPECT_FALSE(CIniFileJob(huge).isValid());
}

TEST(DefinitionReader, TokensAreReadLeniently)
{
    // Runs of separators are skipped as one. "7F0zz" read as four bytes gives 7F, 00 for "0z", 00
    // for "z" and a zero to fill up.
    TokenWalk tokens(",, -12abc,\t0x1F,word,7F0zz,,");
    EXPECT_EQ(tokens.nextTokenInt(), -12);
    EXPECT_EQ(tokens.nextTokenHex(), 0x1F);
    EXPECT_EQ(tokens.nextTokenInt(), 0);
    EXPECT_EQ(toHex(tokens.nextTokenBytes(4)), "7F 00 00 00");
    EXPECT_TRUE(tokens.atEnd());
    EXPECT_EQ(tokens.nextToken(), "");

    // Each byte is read from two characters the way a number is.
    const std::pair<const char*, const char*> bytes[] = {
        {"0aFf9C", "0A FF 9C"}, {" 7-1+A", "07 FF 0A"}, {"0xg11g", "00 00 01"},
        {"`a@1Gf", "00 00 00"}, {"123", "12 03"},
    };
    // The byte count rounds up: "123" makes (3 + 1) / 2 = 2 bytes, 12 and 03.
    for (const auto& [text, hex] : bytes)
        EXPECT_EQ(toHex(CBufUtil::hexToBytes(text, int(std::strlen(text) + 1) / 2)), hex) << text;

    // A column's name is the rest of its line, commas and all.
    TokenWalk column("1,3,\tName, long");
    column.nextTokenInt();
    column.nextTokenInt();
    EXPECT_EQ(column.rest(), "Name, long");
    EXPECT_TRUE(column.atEnd());
}

} // namespace
