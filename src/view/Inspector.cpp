/*
 * Builds the inspector's texts for one pixel column. Describe picks the Polish wording that agrees
 * with the column's line count, and for a single line it adds the medium, the wavelength and the
 * recognised code letters. The four public description functions differ only in two things:
 * whether a separator is passed as a pointer, and whether code letters go through CodeText or
 * PolishCodeText. Words does the scan of the code field for both tables. StageWord and the two
 * code tables are plain switches with no shared state.
 */
#include "view/Inspector.h"

#include "platform/Format.h"

namespace view {

namespace {

const char* const kInvitation =
    "Możesz zaznaczyć i powiększyć ten wycinek w celu zwiększenia rozdzielczości.";

// The general conversion with the given separator, or with the system's when it is null.
QString General(double value, const QString* separator) {
    // A null separator stands for the system's, so the overloads without a separator pass nullptr
    // and share one body.
    return separator ? platform::FloatToStr(value, *separator) : platform::FloatToStr(value);
}

QString Describe(const state::TLinia& column, const QString& unitSuffix, const QString* separator,
                 bool polish) {
    // The sum is written by QString::number, so it never takes the given decimal separator; only
    // the wavelength below does.
    const QString sum = QString::number(column.IntensitySum);
    QString text;
    // The count chooses the grammar: 1 gives the singular with the stage word, any other count
    // below 5 gives "linie", and 5 and more gives "linii". For example, 3 gives "3 linie
    // spektralne ...".
    if (column.Count == 1) {
        text = QString::fromUtf8("1 linia spektralna pierwiastka ") +
               QString::fromUtf8(StageWord(column.Stage)) +
               QString::fromUtf8(" o względnym natężeniu ");
    } else if (column.Count < 5) {
        text = QString::number(column.Count) +
               QString::fromUtf8(" linie spektralne o względnej sumie natężeń ");
    } else {
        text = QString::number(column.Count) +
               QString::fromUtf8(" linii spektralnych o względnej sumie natężeń ");
    }
    text += sum + QLatin1Char('\n');

    // With several lines no wavelength or codes are given, since they differ per line; the text
    // ends with the invitation and no line end.
    if (column.Count != 1) return text + QString::fromUtf8(kInvitation);

    text += QString::fromUtf8("Długość fali tej linii w ");
    // Only 'A' means air; any other Medium character, a blank included, is written as vacuum.
    text += column.Medium == 'A' ? QStringLiteral("powietrzu") : QString::fromUtf8("próżni");
    text += QStringLiteral(" wynosi ") + General(column.Wavelength, separator) + unitSuffix +
            QLatin1Char('\n');

    const QStringList words = polish ? PolishCodeWords(column.Codes) : CodeWords(column.Codes);
    if (!words.isEmpty()) {
        text += QStringLiteral("Dodatkowe informacje:\n");
        for (const QString& word : words) text += word + QLatin1Char('\n');
    }
    return text;
}

}  // namespace

// Decided by IntensitySum alone; Count is not consulted.
bool HoldsLines(const state::TLinia& column) { return column.IntensitySum != 0; }

const char* StageWord(char stage) {
    switch (stage) {
        case '1':
            return "niezjonizowanego";
        case '2':
            return "zjonizowanego";
        case '3':
            return "podwójnie zjonizowanego";
        case '4':
            return "potrójnie zjonizowanego";
        case '5':
            return "poczwórnie zjonizowanego";
        default:
            return "";
    }
}

const char* CodeText(char code) {
    switch (code) {
        case 'B':
            return "band head";
        case 'C':
            return "complex";
        case 'D':
            return "line consists of two unresolved lines";
        case 'H':
            return "line is hazy";
        case 'L':
            return "shaded to longer wavelengths";
        case 'P':
            return "peturbed by a close line";
        case 'R':
            return "easily reversed";
        case 'S':
            return "shaded to shorter wavelengths";
        case 'W':
            return "line is wide";
        default:
            return nullptr;
    }
}

const char* PolishCodeText(char code) {
    switch (code) {
        case 'B':
            return "głowica pasma";
        case 'C':
            return "złożona";
        case 'D':
            return "dwie nierozdzielone linie";
        case 'H':
            return "rozmyta";
        case 'L':
            return "cieniowana ku falom dłuższym";
        case 'P':
            return "zaburzona przez bliską linię";
        case 'R':
            return "łatwo odwracalna";
        case 'S':
            return "cieniowana ku falom krótszym";
        case 'W':
            return "szeroka";
        default:
            return nullptr;
    }
}

namespace {

// The table is passed as a function pointer, so the English and Polish lists share one loop and
// keep the field's character order, duplicates included.
QStringList Words(const std::string& codes, const char* (*text)(char)) {
    // The first and the last character of the code field are not code letters.
    QStringList words;
    // Writing i + 1 < size rather than i < size - 1 keeps an empty field from wrapping the
    // unsigned bound. Fields of up to 2 characters give no words. For " HP ", i runs 1 and 2 and
    // yields H then P.
    for (std::size_t i = 1; i + 1 < codes.size(); ++i) {
        if (const char* code = text(codes[i])) words << QString::fromUtf8(code);
    }
    return words;
}

}  // namespace

QStringList CodeWords(const std::string& codes) { return Words(codes, &CodeText); }

QStringList PolishCodeWords(const std::string& codes) { return Words(codes, &PolishCodeText); }

QString PersistentLineText() { return QString::fromUtf8("linia trwała"); }

QStringList LineNoteWords(const std::string& codes, bool persistent) {
    QStringList words;
    if (persistent) words << PersistentLineText();
    // The persistent-line words always come before the code letters' words.
    return words + PolishCodeWords(codes);
}

QString LineDescription(const state::TLinia& column, const QString& unitSuffix,
                        const QString& decimalSeparator) {
    return Describe(column, unitSuffix, &decimalSeparator, false);
}

QString LineDescription(const state::TLinia& column, const QString& unitSuffix) {
    return Describe(column, unitSuffix, nullptr, false);
}

QString PolishLineDescription(const state::TLinia& column, const QString& unitSuffix,
                              const QString& decimalSeparator) {
    return Describe(column, unitSuffix, &decimalSeparator, true);
}

QString PolishLineDescription(const state::TLinia& column, const QString& unitSuffix) {
    return Describe(column, unitSuffix, nullptr, true);
}

QString PointerText(double wavelength, const QString& unitSuffix, const QString& decimalSeparator) {
    return platform::FloatToStrF(wavelength, 7, 3, decimalSeparator) + unitSuffix;
}

QString PointerText(double wavelength, const QString& unitSuffix) {
    return platform::FloatToStrF(wavelength, 7, 3) + unitSuffix;
}

}  // namespace view
