/*
 * Tests reading named fields from a program's version information. GetFileVersionField takes the
 * first translation entry, swaps its halves into a string-table key, finds the field in that table
 * and copies it into a caller's UTF-16 buffer. TExeVersion's getters read the same fields, trimmed
 * and cut to 259 characters, and split the file version into major, minor, release and build. The
 * HookedVersion fixture installs a hook through SetVersionInfoHook that decides which VersionBlock
 * every query sees, and clears it afterwards. Tests without the fixture read the running program's
 * own data.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QVariant>
#include <array>
#include <string>

#include "ui/about/ExeVersion.h"
#include "ui/about/VersionInfo.h"

using version_info::SetVersionInfoHook;
using version_info::VersionBlock;

namespace {

constexpr std::uint32_t kPolish1250 = 0x04E20415;  // language low, code page high
// Same layout as kPolish1250: language half 0x0409, code page half 0x04B0, so its table key is
// "040904b0".
constexpr std::uint32_t kEnglishUtf16 = 0x04B00409;

// Reads up to the first zero, so the terminator GetFileVersionField writes ends the text and any
// 'x' sentinels after it are left out.
QString Text(const char16_t* buffer) { return QString::fromUtf16(buffer); }

// Every version query of the test answers with `block`.
class HookedVersion : public ::testing::Test {
protected:
    // An empty hook is installed after each test so that no answer carries over into later tests.
    void TearDown() override { SetVersionInfoHook({}); }

    static void Answer(std::optional<VersionBlock> block) {
        // The lambda holds its own copy of block, so the answer outlives this call; the file path
        // it is given is ignored.
        SetVersionInfoHook([block](const QString&) { return block; });
    }
    // One Polish table holding one field.
    static void AnswerField(const std::string& name, const std::u16string& value) {
        // Translation and table key agree: kPolish1250 with its halves swapped gives "041504e2".
        Answer(VersionBlock{{kPolish1250}, {{"041504e2", {{name, value}}}}});
    }
};

// --- the string-table key -------------------------------------------------------------------

TEST(StringTableKey, ExchangesTheHalvesAndWritesEightLowerCaseDigits) {
    // The two 16-bit halves are swapped and printed as eight zero-padded lower-case hex digits:
    // 0xFFFF0001 gives "0001" then "ffff".
    const struct {
        std::uint32_t translation;
        const char* key;
    } cases[] = {
        {kPolish1250, "041504e2"}, {kEnglishUtf16, "040904b0"}, {0x00000000, "00000000"},
        {0xFFFF0001, "0001ffff"},  {0x0000ABCD, "abcd0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(version_info::StringTableKey(c.translation), c.key);
    }
    // The field path joins the StringFileInfo root, the table key and the field name with
    // backslashes.
    EXPECT_EQ(version_info::StringFieldPath(kPolish1250, "FileVersion"),
              "\\StringFileInfo\\041504e2\\FileVersion");
}

// --- GetFileVersionField ----------------------------------------------------------------------

TEST(GetFileVersionField, ReadsTheProgramsOwnFileVersion) {
    std::array<char16_t, 260> buffer{};
    const QString self = version_info::ProgramFilePath();
    EXPECT_EQ(GetFileVersionField(self, "FileVersion", buffer.data(), 260), 9);
    EXPECT_EQ(Text(buffer.data()), QStringLiteral("1.0.4.130"));
}

// A file without version data, a missing file and an empty path all give 0 and write nothing into
// the buffer, not even a zero.
TEST(GetFileVersionField, AnotherFileHasNoVersionInformation) {
    std::array<char16_t, 8> buffer;
    buffer.fill(u'x');
    for (const char* file : {"/bin/sh", "/no/such/file", ""}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(GetFileVersionField(QString::fromUtf8(file), "FileVersion", buffer.data(), 8), 0);
        for (char16_t c : buffer) EXPECT_EQ(c, u'x');  // untouched
    }
}

// Each case breaks one step of the lookup, and every one must return 0 and leave all eight
// sentinels in place.
TEST_F(HookedVersion, EveryMissingPieceGivesZeroAndLeavesTheBuffer) {
    const struct {
        const char* name;
        std::optional<VersionBlock> block;
    } cases[] = {
        {"no version information", std::nullopt},
        {"no translation entry", VersionBlock{{}, {{"041504e2", {{"FileVersion", u"1.0"}}}}}},
        {"no table for the translation",
         VersionBlock{{kPolish1250}, {{"040904b0", {{"FileVersion", u"1.0"}}}}}},
        {"table key in the order of the entry",
         VersionBlock{{kPolish1250}, {{"04e20415", {{"FileVersion", u"1.0"}}}}}},
        {"only the first entry counts",
         VersionBlock{{kEnglishUtf16, kPolish1250}, {{"041504e2", {{"FileVersion", u"1.0"}}}}}},
        {"no such field", VersionBlock{{kPolish1250}, {{"041504e2", {{"ProductVersion", u"1"}}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The hook is replaced for each case; TearDown clears it only once, after the last case.
        Answer(c.block);
        std::array<char16_t, 8> buffer;
        buffer.fill(u'x');
        EXPECT_EQ(GetFileVersionField(QStringLiteral("any"), "FileVersion", buffer.data(), 8), 0);
        for (char16_t c16 : buffer) EXPECT_EQ(c16, u'x');
    }
}

// English comes first among the translations, so the "040904b0" table is read even though the
// Polish table is listed first; 7 is the length of "english".
TEST_F(HookedVersion, TheFirstEntryChoosesItsTable) {
    Answer(VersionBlock{
        {kEnglishUtf16, kPolish1250},
        {{"041504e2", {{"FileVersion", u"polska"}}}, {"040904b0", {{"FileVersion", u"english"}}}}});
    std::array<char16_t, 16> buffer{};
    EXPECT_EQ(GetFileVersionField(QStringLiteral("any"), "FileVersion", buffer.data(), 16), 7);
    EXPECT_EQ(Text(buffer.data()), QStringLiteral("english"));
}

TEST_F(HookedVersion, CopiesAtMostLengthLessOneAndAlwaysEndsWithAZero) {
    AnswerField("FileVersion", u"abcdef");
    // `copied` is what the buffer then reads; `untouched` the places after the copy and before
    // the last place, which keeps the sentinel.
    const struct {
        // The room passed to GetFileVersionField; nothing at or past this index may be written.
        int length;
        const char* copied;
        // Index from which the places before the last one must still hold 'x'.
        int untouchedFrom;
    } cases[] = {
        {10, "abcdef", 7}, {8, "abcdef", 7}, {7, "abcdef", 7},
        {6, "abcde", 6},   {2, "a", 2},      {1, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::array<char16_t, 12> buffer;
        buffer.fill(u'x');
        // The return is the full value length, 6, whatever the room; with length 6 only "abcde"
        // fits beside the zero.
        EXPECT_EQ(
            GetFileVersionField(QStringLiteral("any"), "FileVersion", buffer.data(), c.length), 6);
        EXPECT_EQ(Text(buffer.data()), QString::fromUtf8(c.copied));
        // The last place of the room is zeroed even when the value is shorter: with length 10 the
        // buffer reads "abcdef", a zero at 6, 'x' at 7 and 8, and a zero at 9.
        EXPECT_EQ(buffer[c.length - 1], u'\0');
        for (int i = c.untouchedFrom; i < c.length - 1; ++i) EXPECT_EQ(buffer[i], u'x') << i;
        for (int i = c.length; i < 12; ++i) EXPECT_EQ(buffer[i], u'x') << i;
    }
}

// A null buffer, or a length of zero or below, only reports the length without writing: 17 UTF-16
// units here, since each Polish letter in the value is one unit.
TEST_F(HookedVersion, WithoutRoomOnlyMeasures) {
    AnswerField("Comments", u"Zażółć gęślą jaźń");
    std::array<char16_t, 4> buffer;
    buffer.fill(u'x');
    EXPECT_EQ(GetFileVersionField(QStringLiteral("any"), "Comments", nullptr, 260), 17);
    EXPECT_EQ(GetFileVersionField(QStringLiteral("any"), "Comments", buffer.data(), 0), 17);
    EXPECT_EQ(GetFileVersionField(QStringLiteral("any"), "Comments", buffer.data(), -3), 17);
    for (char16_t c : buffer) EXPECT_EQ(c, u'x');
}

TEST_F(HookedVersion, AValueEndsAtItsFirstZero) {
    // The explicit length of 5 keeps the embedded zero inside the stored value.
    AnswerField("Comments", std::u16string(u"ab\0cd", 5));
    std::array<char16_t, 8> buffer{};
    // The count stops at the zero, giving 2 and not 5.
    EXPECT_EQ(GetFileVersionField(QStringLiteral("any"), "Comments", buffer.data(), 8), 2);
    EXPECT_EQ(Text(buffer.data()), QStringLiteral("ab"));
}

// --- the text getters -------------------------------------------------------------------------

TEST(ExeVersion, TheProgramsOwnFields) {
    // No hook is installed, so this reads the running program's own version data.
    const TExeVersion version;
    const struct {
        const char* property;
        QString value;
    } cases[] = {
        {"CompanyName", QString::fromUtf8("Zespół Tarnevik")},
        {"FileDescription",
         QString::fromUtf8("Tarnevik - widma emisyjne pierwiastków chemicznych")},
        {"FileVersion", QStringLiteral("1.0.4.130")},
        {"InternalName", QStringLiteral("tarnevik")},
        {"LegalCopyright", QString::fromUtf8("© Zespół Tarnevik. Wszelkie prawa zastrzeżone.")},
        {"LegalTrademarks", QString()},
        {"OriginalFilename", QStringLiteral("tarnevik")},
        {"ProductName", QStringLiteral("Tarnevik")},
        {"ProductVersion", QStringLiteral("1.0.0.0")},
        {"Comments", QString()},
        {"MajorVersion", QStringLiteral("1")},
        {"MinorVersion", QStringLiteral("0")},
        {"Release", QStringLiteral("4")},
        {"Build", QStringLiteral("130")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        // Each getter is reached by its Qt property name; QObject::property gives an invalid
        // QVariant for a name the class does not declare.
        const QVariant read = version.property(c.property);
        ASSERT_TRUE(read.isValid());
        EXPECT_EQ(read.toString(), c.value);
    }
    EXPECT_EQ(version.GetFileVersion(), QStringLiteral("1.0.4.130"));
    EXPECT_TRUE(version.GetFileDescription().startsWith(QStringLiteral("Tarnevik - ")));
}

// Code units up to the blank (tabs, line breaks, other controls) go from both ends, while blanks
// inside the text stay; all-blank and empty values read as empty.
TEST_F(HookedVersion, FieldsAreTrimmedOfBlanksAndControlCharacters) {
    const struct {
        const char* name;
        std::u16string value;
        QString read;
    } cases[] = {
        {"plain", u"1.2.3.4", QStringLiteral("1.2.3.4")},
        {"blanks only", u"     ", QString()},
        {"blanks and controls only", u" \t\r\n\x01\x1f ", QString()},
        {"blanks around", u"   1.2.3.4  ", QStringLiteral("1.2.3.4")},
        {"controls around",
         u"\t\x02"
         u"1.2\r\n",
         QStringLiteral("1.2")},
        {"blanks inside stay", u" Zespół  Tarnevik ", QString::fromUtf8("Zespół  Tarnevik")},
        {"empty", u"", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerField("FileVersion", c.value);
        EXPECT_EQ(TExeVersion().GetFileVersion(), c.read);
    }
}

TEST_F(HookedVersion, AMissingFieldOrTranslationGivesEmptyText) {
    AnswerField("ProductName", u"Tarnevik");
    // One object serves all three hook answers, so the getters read the version data on every
    // call, not once at construction.
    const TExeVersion version;
    EXPECT_EQ(version.GetProductName(), QStringLiteral("Tarnevik"));
    // FileVersion is absent from the table, so both it and the build part taken from it are empty.
    EXPECT_TRUE(version.GetFileVersion().isEmpty());
    EXPECT_TRUE(version.GetBuild().isEmpty());
    // Without a translation entry the table cannot be found, even though its key matches.
    Answer(VersionBlock{{}, {{"041504e2", {{"ProductName", u"Tarnevik"}}}}});
    EXPECT_TRUE(version.GetProductName().isEmpty());
    Answer(std::nullopt);
    EXPECT_TRUE(version.GetCompanyName().isEmpty());
}

// Values are cut to 259 characters before trimming: 2 blanks plus 300 'e' keep only 257 'e', and
// 258 'c' plus "  d" is cut to 258 'c' and a blank, which trimming then drops.
TEST_F(HookedVersion, LongValuesAreCutTo259BeforeTrimming) {
    const struct {
        const char* name;
        std::u16string value;
        QString read;
    } cases[] = {
        {"259 kept", std::u16string(259, u'a'), QString(259, u'a')},
        {"300 cut", std::u16string(300, u'b'), QString(259, u'b')},
        {"cut, then trimmed", std::u16string(258, u'c') + u"  d", QString(258, u'c')},
        {"blanks first, then cut", u"  " + std::u16string(300, u'e'), QString(257, u'e')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerField("Comments", c.value);
        EXPECT_EQ(TExeVersion().GetComments(), c.read);
    }
}

// --- the parts of the file version -------------------------------------------------------------

struct PartsCase {
    const char* version;
    const char* major;
    const char* minor;
    const char* release;
    const char* build;
};

// Major is the text before the first dot and is empty without one, as for "7"; minor, release and
// build are the 2nd, 3rd and 4th non-empty dot-separated pieces, so "..1.2.3.4" gives an empty
// major but minor 2.
TEST_F(HookedVersion, PartsOfTheFileVersion) {
    // 27 characters is the length of the copy the pieces are split from, so the 30-character
    // version loses its last three digits.
    const std::string long27 = "1.2.3.123456789012345678901";     // exactly 27 characters
    const std::string long30 = "1.2.3.123456789012345678901234";  // cut to the 27 above
    const PartsCase cases[] = {
        {"1.0.4.130", "1", "0", "4", "130"},
        {"1..2", "1", "2", "", ""},
        {"1.0", "1", "0", "", ""},
        {"7", "", "", "", ""},
        {"", "", "", "", ""},
        {"1.2.3.4.5", "1", "2", "3", "4"},
        {"..1.2.3.4", "", "2", "3", "4"},
        {"1...2....3.", "1", "2", "3", ""},
        {".", "", "", "", ""},
        {"10.20", "10", "20", "", ""},
        {long27.c_str(), "1", "2", "3", "123456789012345678901"},
        {long30.c_str(), "1", "2", "3", "123456789012345678901"},
    };
    for (const PartsCase& c : cases) {
        SCOPED_TRACE(c.version);
        // Going through QString turns the UTF-8 test text into the UTF-16 value the hook stores.
        AnswerField("FileVersion", QString::fromUtf8(c.version).toStdU16String());
        const TExeVersion version;
        EXPECT_EQ(version.GetMajorVersion(), QString::fromUtf8(c.major));
        EXPECT_EQ(version.GetMinorVersion(), QString::fromUtf8(c.minor));
        EXPECT_EQ(version.GetRelease(), QString::fromUtf8(c.release));
        EXPECT_EQ(version.GetBuild(), QString::fromUtf8(c.build));
    }
}

// MajorPart reads the whole string, but SplitPart works on a copy cut to 27 characters: 40 nines
// then ".1" leave 27 nines and no dot, so piece 1 is those nines and piece 2 is empty.
TEST(VersionParts, MajorIsNotLimitedTo27Characters) {
    const QString version = QString(40, u'9') + QStringLiteral(".1");
    EXPECT_EQ(exever::MajorPart(version), QString(40, u'9'));
    EXPECT_TRUE(exever::SplitPart(version, 2).isEmpty());  // the copy holds no "." at all
    EXPECT_EQ(exever::SplitPart(version, 1), QString(27, u'9'));
}

TEST(VersionParts, TrimRemovesEverythingUpToBlankOnly) {
    // TrimField drops every code unit up to 0x20 from both ends; U+00A0 lies above that and is
    // kept.
    EXPECT_EQ(exever::TrimField(u"\x20\x1f\x01x\x02 "), QStringLiteral("x"));
    // A no-break space is not a blank here.
    EXPECT_EQ(exever::TrimField(u"\u00a0x "), QString::fromUtf8("\u00a0x"));
}

}  // namespace
