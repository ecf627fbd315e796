/*
 * Checks the inspector's text for a TLinia column of spectral lines. It covers HoldsLines, the
 * full description of a single line, the summary for several lines, wavelength and pointer
 * formatting, and the Polish variants of the code words. Line builds a column that holds one line
 * with a chosen stage, intensity sum, medium, wavelength and code field. Describe runs the column
 * through LineDescription with a unit and decimal separator and returns UTF-8 text. The expected
 * strings fix which characters of the code field are read, and which stage and medium characters
 * choose which words.
 */
#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <utility>

#include "view/Inspector.h"

namespace {

const QString kNm = QStringLiteral(" nm");
const QString kDot = QStringLiteral(".");

state::TLinia Line(char stage, std::int32_t sum, char medium, double wavelength,
                   const std::string& codes) {
    state::TLinia column;
    // Count 1 makes the description cover the line in full, with wavelength, medium and codes.
    column.Count = 1;
    column.IntensitySum = sum;
    column.Brightness = 50;
    column.Wavelength = wavelength;
    column.Codes = codes;
    column.Medium = medium;
    column.Stage = stage;
    return column;
}

std::string Describe(const state::TLinia& column, const QString& unit = kNm,
                     const QString& separator = kDot) {
    // toStdString yields UTF-8, so the Polish expected strings compare byte for byte.
    return view::LineDescription(column, unit, separator).toStdString();
}

TEST(Inspector, AColumnHoldsLinesWhenItsSumIsNotZero) {
    state::TLinia column;
    EXPECT_FALSE(view::HoldsLines(column));
    column.Count = 3;  // the count alone does not make lines
    EXPECT_FALSE(view::HoldsLines(column));
    // Any non-zero sum counts, negative ones included.
    column.IntensitySum = 1;
    EXPECT_TRUE(view::HoldsLines(column));
    column.IntensitySum = -4;
    EXPECT_TRUE(view::HoldsLines(column));
}

TEST(Inspector, DescribesOneLineInFull) {
    // Stage '2', medium 'A' and code 'H' at index 1 each pick one part of this text.
    EXPECT_EQ(Describe(Line('2', 150, 'A', 656.28, " H  ")),
              "1 linia spektralna pierwiastka zjonizowanego o względnym natężeniu 150\n"
              "Długość fali tej linii w powietrzu wynosi 656.28 nm\n"
              "Dodatkowe informacje:\n"
              "line is hazy\n");
}

TEST(Inspector, NamesEachStage) {
    struct Case {
        char stage;
        const char* words;
    };
    // Only stages '1' to '5' name a degree of ionisation; every other character in the table gives
    // the same text.
    const Case cases[] = {
        {'1', "pierwiastka niezjonizowanego o"},
        {'2', "pierwiastka zjonizowanego o"},
        {'3', "pierwiastka podwójnie zjonizowanego o"},
        {'4', "pierwiastka potrójnie zjonizowanego o"},
        {'5', "pierwiastka poczwórnie zjonizowanego o"},
        {'0', "pierwiastka  o"},  // no word: two blanks
        {'6', "pierwiastka  o"},
        {' ', "pierwiastka  o"},
        {'A', "pierwiastka  o"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("stage '") + c.stage + "'");
        const std::string text = Describe(Line(c.stage, 10, 'A', 500, ""));
        EXPECT_NE(text.find(std::string("1 linia spektralna ") + c.words + " względnym "),
                  std::string::npos)
            << text;
    }
}

TEST(Inspector, AirOrVacuum) {
    struct Case {
        char medium;
        const char* word;
    };
    // Only upper-case 'A' means air; every other medium shown, a blank and lower-case 'a'
    // included, gives vacuum.
    const Case cases[] = {{'A', "powietrzu"}, {'V', "próżni"}, {' ', "próżni"}, {'a', "próżni"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("medium '") + c.medium + "'");
        EXPECT_EQ(Describe(Line('1', 7, c.medium, 121.567, "")),
                  std::string("1 linia spektralna pierwiastka niezjonizowanego o względnym "
                              "natężeniu 7\nDługość fali tej linii w ") +
                      c.word + " wynosi 121.567 nm\n");
    }
}

// Only the second to the last but one character of the code field is a code letter.
TEST(Inspector, SpellsOutTheCodeLetters) {
    const std::string head =
        "1 linia spektralna pierwiastka niezjonizowanego o względnym natężeniu 5\n"
        "Długość fali tej linii w powietrzu wynosi 500 nm\n";
    const std::string block = "Dodatkowe informacje:\n";
    struct Case {
        const char* codes;
        std::string tail;
    };
    // Only the letters B, C, D, H, L, P, R, S and W produce text, and each match adds its line in
    // field order. The header appears only when at least one letter matched. For "WHBC" indexes 1
    // and 2 give H then B. For "HHH" only index 1 is read. "PcwD" has lower-case letters at both
    // read indexes, so it adds nothing.
    const Case cases[] = {
        {" H  ", block + "line is hazy\n"},
        {"  H ", block + "line is hazy\n"},
        {"H   ", ""},  // first position: not looked at
        {"   H", ""},  // last position: not looked at
        {"    ", ""},  // blanks only: no header either
        {" hw ", ""},  // lower case adds nothing
        {"", ""},
        {"H", ""},
        {"HH", ""},
        {"HHH", block + "line is hazy\n"},  // a shorter field: position 2 only
        {" BC ", block + "band head\ncomplex\n"},
        {" DL ", block + "line consists of two unresolved lines\nshaded to longer wavelengths\n"},
        {" PR ", block + "peturbed by a close line\neasily reversed\n"},
        {" SW ", block + "shaded to shorter wavelengths\nline is wide\n"},
        {" HH ", block + "line is hazy\nline is hazy\n"},  // twice, in order
        {" xW ", block + "line is wide\n"},
        {"WHBC", block + "line is hazy\nband head\n"},
        {" Q1 ", ""},
        {"PcwD", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("codes '") + c.codes + "'");
        EXPECT_EQ(Describe(Line('1', 5, 'A', 500, c.codes)), head + c.tail);
    }
}

TEST(Inspector, SeveralLinesGetACountAndAnInvitation) {
    const std::string invitation =
        "Możesz zaznaczyć i powiększyć ten wycinek w celu zwiększenia rozdzielczości.";
    struct Case {
        std::int32_t count;
        const char* form;
    };
    // From 5 upward, 12 and 22 included, the second plural form is used; 2 to 4 take the first.
    const Case cases[] = {
        {2, "linie spektralne"},   {3, "linie spektralne"},    {4, "linie spektralne"},
        {5, "linii spektralnych"}, {12, "linii spektralnych"}, {22, "linii spektralnych"},
        {0, "linie spektralne"},  // any count other than 1 below 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count));
        state::TLinia column = Line('3', 1234, 'A', 500, " H  ");
        column.Count = c.count;
        // For any count other than 1 the text holds only the count, the sum and the invitation;
        // stage, wavelength, medium and the set code 'H' are all left out.
        EXPECT_EQ(Describe(column), std::to_string(c.count) + " " + c.form +
                                        " o względnej sumie natężeń 1234\n" + invitation);
    }
}

TEST(Inspector, WritesTheWavelengthWithTheUnitAndSeparator) {
    struct Case {
        double wavelength;
        const char* unit;
        const char* separator;
        const char* text;
    };
    // The full description drops trailing zeros (500 nm) and writes 0.1 * 6562.79 as 656.279
    // rather than every binary digit; the separator replaces the point.
    const Case cases[] = {
        {656.28, " nm", ".", "656.28 nm"},         {656.28, " nm", ",", "656,28 nm"},
        {6562.8, " \u00C5", ".", "6562.8 \u00C5"}, {500.0, " nm", ",", "500 nm"},
        {0.1 * 6562.79, " nm", ".", "656.279 nm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text =
            Describe(Line('1', 1, 'V', c.wavelength, ""), QString::fromUtf8(c.unit),
                     QString::fromUtf8(c.separator));
        EXPECT_NE(text.find(std::string(" wynosi ") + c.text + "\n"), std::string::npos) << text;
    }
}

TEST(Inspector, PointerTextIsFixedWithThreeDecimals) {
    struct Case {
        double wavelength;
        const char* separator;
        const char* unit;
        const char* text;
    };
    // 380 + 400 / 632 = 380.6329... rounds to 380.633. 12345.6789 is cut to seven significant
    // digits, 12345.68, then padded to three decimals. 123456789 has nine digits before the point,
    // so it switches to exponent form.
    const Case cases[] = {
        {580.0, ".", " nm", "580.000 nm"},
        {580.0, ",", " nm", "580,000 nm"},
        {380.0 + 1 * 400.0 / 632, ".", " nm", "380.633 nm"},
        {5800.0, ".", " \u00C5", "5800.000 \u00C5"},
        {12345.6789, ".", " \u00C5", "12345.680 \u00C5"},  // 7 significant digits
        {123456789.0, ".", " nm", "1.234568E8 nm"},        // too many digits before the point
        {-2.5, ".", " nm", "-2.500 nm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(view::PointerText(c.wavelength, QString::fromUtf8(c.unit),
                                    QString::fromUtf8(c.separator))
                      .toStdString(),
                  c.text);
    }
}

}  // namespace

namespace {

TEST(Inspector, OurOwnWindowsSpellTheCodesInPolish) {
    const std::pair<char, const char*> letters[] = {
        {'B', "głowica pasma"},
        {'C', "złożona"},
        {'D', "dwie nierozdzielone linie"},
        {'H', "rozmyta"},
        {'L', "cieniowana ku falom dłuższym"},
        {'P', "zaburzona przez bliską linię"},
        {'R', "łatwo odwracalna"},
        {'S', "cieniowana ku falom krótszym"},
        {'W', "szeroka"},
    };
    for (const auto& [letter, text] : letters) {
        SCOPED_TRACE(letter);
        ASSERT_NE(view::PolishCodeText(letter), nullptr);
        EXPECT_STREQ(view::PolishCodeText(letter), text);
        // The main window's inspector keeps its own words.
        EXPECT_STRNE(view::CodeText(letter), text);
    }
    // Lower-case letters, a blank, unknown letters and the null character have no Polish text, so
    // the lookup returns nullptr, not an empty string.
    for (const char other : {'b', 'p', ' ', 'A', 'X', '\0'}) {
        EXPECT_EQ(view::PolishCodeText(other), nullptr) << static_cast<int>(other);
    }
    // The same characters of the field are looked at as by CodeWords.
    const std::pair<const char*, QStringList> fields[] = {
        {" H  ", {QString::fromUtf8("rozmyta")}},
        {"HBRH", {QString::fromUtf8("głowica pasma"), QString::fromUtf8("łatwo odwracalna")}},
        {" hb ", {}},
        {"", {}},
    };
    // "HBRH" is read at indexes 1 and 2, giving B then R; " hb " is lower case and gives an empty
    // list.
    for (const auto& [codes, words] : fields) {
        EXPECT_EQ(view::PolishCodeWords(codes), words) << codes;
    }
    // With the flag true the persistent-line words come first, then the Polish code words in field
    // order.
    EXPECT_EQ(view::LineNoteWords(" CW ", true),
              (QStringList{QString::fromUtf8("linia trwała"), QString::fromUtf8("złożona"),
                           QString::fromUtf8("szeroka")}));
    // A field without code letters still yields the persistent-line words when the flag is set.
    EXPECT_EQ(view::LineNoteWords("    ", true), QStringList{view::PersistentLineText()});
    // With the flag false only the code words remain.
    EXPECT_EQ(view::LineNoteWords(" L  ", false),
              QStringList{QString::fromUtf8("cieniowana ku falom dłuższym")});
}

TEST(Inspector, ThePolishDescriptionDiffersOnlyInTheCodes) {
    const state::TLinia column = Line('2', 150, 'A', 656.28, " HR ");
    // Codes H and R become their Polish words in field order; every other part matches the text
    // LineDescription gives.
    EXPECT_EQ(view::PolishLineDescription(column, kNm, kDot).toStdString(),
              "1 linia spektralna pierwiastka zjonizowanego o względnym natężeniu 150\n"
              "Długość fali tej linii w powietrzu wynosi 656.28 nm\n"
              "Dodatkowe informacje:\n"
              "rozmyta\n"
              "łatwo odwracalna\n");
    state::TLinia several = column;
    several.Count = 3;
    // A count of 3 gives the summary, which has no code words, so both functions return the same
    // text.
    EXPECT_EQ(view::PolishLineDescription(several, kNm, kDot),
              view::LineDescription(several, kNm, kDot));
}

}  // namespace
