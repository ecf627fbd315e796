/*
 * Builds the texts the views copy out: the picture caption and its range, line tables as
 * tab-separated text and as CSV, and the status message after a copy. Each private helper takes
 * the decimal separator as a pointer, where null means the platform's default formatting. Each
 * public function is a pair of overloads, one passing the separator's address and one passing
 * null. In a table, the text rows use the caller's separator, while the CSV rows always use a
 * point.
 */
#include "view/CopyTexts.h"

#include <QStringList>
#include <cmath>

#include "platform/Format.h"
#include "render/ScaleTicks.h"
#include "state/SpectrumState.h"
#include "view/Inspector.h"
#include "view/LineSearch.h"
#include "view/NamedLines.h"

namespace view {

namespace {

// A null separator leaves the choice to platform::FloatToStr's default.
QString General(double value, const QString* separator) {
    return separator ? platform::FloatToStr(value, *separator) : platform::FloatToStr(value);
}

// The value rounded half away from zero to `decimals` places; a value whose places are already
// finer than a double's holds it as it is.
double RoundToDecimals(double value, int decimals) {
    // The work is done in long double, and the value is returned unchanged once the scaled figure
    // reaches 2^53, where a double has no fraction left to round. Example: 0.125 with 2 places
    // scales to 12.5, rounds to 13, and returns 0.13.
    const long double scale = std::pow(10.0L, decimals);
    const long double scaled = value * scale;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9007199254740992.0L) return value;
    return static_cast<double>(std::round(scaled) / scale);
}

QString RangeText(double lo, double hi, const QString* separator) {
    const int decimals = render::LabelDecimals(lo, hi);
    // render::LabelDecimals picks the places for this range; a negative count leaves both ends
    // unrounded.
    if (decimals >= 0) {
        lo = RoundToDecimals(lo, decimals);
        hi = RoundToDecimals(hi, decimals);
    }
    return General(lo, separator) + QString::fromUtf8("–") + General(hi, separator);
}

QString Caption(const render::TPictureSettings& settings, const QString* separator) {
    QStringList numerals;
    // Only stages '1' to '5' are looked at, in rising order, and a stage is named only when the
    // selection keeps it.
    for (char stage = '1'; stage <= '5'; ++stage) {
        if (settings.Stages.Keeps(stage)) numerals.append(StageNumeral(stage));
    }
    QString caption = ElementText(settings.ElementNo);
    // Without any kept stage, the element text goes straight to the dash with no numerals.
    if (!numerals.isEmpty()) caption += QLatin1Char(' ') + numerals.join(QStringLiteral(", "));
    caption += QString::fromUtf8(" — ") +
               RangeText(settings.View.ViewLo, settings.View.ViewHi, separator) +
               settings.UnitSuffix + QStringLiteral(", ") + AxisWords(settings.View);
    return caption;
}

QString UnitName(bool angstroms) {
    // The unit constant is trimmed of surrounding blanks before it goes into the header's
    // parentheses.
    return QString::fromStdString(angstroms ? state::kUnitAngstroms : state::kUnitNanometres)
        .trimmed();
}

QStringList Header(bool angstroms) {
    return {QStringLiteral("pierwiastek"),
            QString::fromUtf8("stopień jonizacji"),
            QString::fromUtf8("długość fali (%1)").arg(UnitName(angstroms)),
            QString::fromUtf8("ośrodek"),
            QString::fromUtf8("natężenie względne"),
            QStringLiteral("opis")};
}

QStringList FoundHeader(bool angstroms) {
    QStringList header = Header(angstroms);
    // The distance column goes in before "opis" (the description), matching the field order
    // FoundRow produces.
    header.insert(5, QString::fromUtf8("odległość (%1)").arg(UnitName(angstroms)));
    return header;
}

QStringList FoundRow(const TFoundLine& line, bool angstroms, const QString* separator) {
    // The catalogue gives wavelengths to a ten-thousandth of an ångström.
    const int decimals = angstroms ? 4 : 5;
    return {ElementText(line.Element),
            StageNumeral(line.Stage),
            General(line.Wavelength, separator),
            MediumText(line.Medium),
            General(line.Intensity, separator),
            separator ? platform::FloatToStrF(line.Distance, 15, decimals, *separator)
                      : platform::FloatToStrF(line.Distance, 15, decimals),
            LineNotesWithName(line.Codes, line.Persistent, line.Element, line.Stage,
                              line.WavelengthAngstroms, true)};
}

QStringList Row(const QString& element, int elementNo, const TListedLine& line, bool angstroms,
                const QString* separator) {
    return {element,
            StageNumeral(line.Stage),
            General(line.Wavelength, separator),
            MediumText(line.Medium),
            General(line.Intensity, separator),
            LineNotesWithName(line.Codes, line.Persistent, elementNo, line.Stage, line.Wavelength,
                              angstroms)};
}

void AppendCsv(QString& csv, const QStringList& fields) {
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) csv += QLatin1Char(',');
        csv += CsvField(fields[i]);
    }
    csv += QStringLiteral("\r\n");
}

TLineTable Table(int elementNo, const std::vector<TListedLine>& lines, bool angstroms,
                 const QString* separator) {
    const QString element = ElementText(elementNo);
    const QString point = QStringLiteral(".");
    TLineTable table;
    const QStringList header = Header(angstroms);
    // In the text, fields are joined by tabs and rows end in '\n'; AppendCsv joins them by commas
    // and ends each row with "\r\n".
    table.Text = header.join(QLatin1Char('\t')) + QLatin1Char('\n');
    AppendCsv(table.Csv, header);
    for (const TListedLine& line : lines) {
        table.Text += Row(element, elementNo, line, angstroms, separator).join(QLatin1Char('\t')) +
                      QLatin1Char('\n');
        // Each row is built twice, once with the caller's separator for the text and once with a
        // point for the CSV, so a comma used as the decimal separator never reaches the CSV.
        AppendCsv(table.Csv, Row(element, elementNo, line, angstroms, &point));
    }
    return table;
}

TLineTable FoundTable(const std::vector<TFoundLine>& lines, bool angstroms, bool header,
                      const QString* separator) {
    const QString point = QStringLiteral(".");
    TLineTable table;
    // Without a header, both outputs start with the first row; with no lines as well, Text and Csv
    // are both empty.
    if (header) {
        const QStringList names = FoundHeader(angstroms);
        table.Text = names.join(QLatin1Char('\t')) + QLatin1Char('\n');
        AppendCsv(table.Csv, names);
    }
    for (const TFoundLine& line : lines) {
        table.Text +=
            FoundRow(line, angstroms, separator).join(QLatin1Char('\t')) + QLatin1Char('\n');
        AppendCsv(table.Csv, FoundRow(line, angstroms, &point));
    }
    return table;
}

}  // namespace

QString ViewRangeText(double viewLo, double viewHi, const QString& decimalSeparator) {
    return RangeText(viewLo, viewHi, &decimalSeparator);
}

QString ViewRangeText(double viewLo, double viewHi) { return RangeText(viewLo, viewHi, nullptr); }

QString AxisWords(const render::TAxisView& view) {
    if (!view.LogScale) return QString::fromUtf8("oś liniowa");
    // A LogKind of 1 names log10, and any other kind names ln.
    return view.LogKind == 1 ? QString::fromUtf8("oś log10") : QString::fromUtf8("oś ln");
}

QString PictureCaption(const render::TPictureSettings& settings, const QString& decimalSeparator) {
    return Caption(settings, &decimalSeparator);
}

QString PictureCaption(const render::TPictureSettings& settings) {
    return Caption(settings, nullptr);
}

std::optional<TListedLine> ListedLine(const catalog::TCatalogRecord& record,
                                      const render::TPictureSettings& settings) {
    const std::optional<render::TShownLine> shown =
        render::ShownLine(record, settings.Stages, settings.View, settings.Angstroms);
    // A record that render::ShownLine rejects yields no line. A kept line takes its wavelength
    // from the shown line and its other fields from the record.
    if (!shown) return std::nullopt;
    TListedLine line;
    line.Stage = record.Stage();
    line.Wavelength = shown->Wavelength;
    line.Medium = record.Medium();
    line.Intensity = record.Intensity();
    line.Codes = record.Codes();
    line.Persistent = record.Persistent();
    return line;
}

std::vector<TListedLine> ListedLines(const std::vector<catalog::TCatalogRecord>& records,
                                     const render::TPictureSettings& settings) {
    std::vector<TListedLine> lines;
    for (const catalog::TCatalogRecord& record : records) {
        // The kept lines stay in the records' order.
        if (auto line = ListedLine(record, settings)) lines.push_back(std::move(*line));
    }
    return lines;
}

TLineTable LineTable(int elementNo, const std::vector<TListedLine>& lines, bool angstroms,
                     const QString& decimalSeparator) {
    return Table(elementNo, lines, angstroms, &decimalSeparator);
}

TLineTable LineTable(int elementNo, const std::vector<TListedLine>& lines, bool angstroms) {
    return Table(elementNo, lines, angstroms, nullptr);
}

TLineTable FoundLinesTable(const std::vector<TFoundLine>& lines, bool angstroms, bool header,
                           const QString& decimalSeparator) {
    return FoundTable(lines, angstroms, header, &decimalSeparator);
}

TLineTable FoundLinesTable(const std::vector<TFoundLine>& lines, bool angstroms, bool header) {
    return FoundTable(lines, angstroms, header, nullptr);
}

QString LineListCopiedText(std::size_t count) {
    // Zero lines get their own message instead of a count of 0.
    if (count == 0) {
        return QString::fromUtf8(
            "Brak linii do skopiowania: w tym zakresie nie widać żadnej linii.");
    }
    return QString::fromUtf8("Listę %1 linii skopiowano do schowka.")
        .arg(static_cast<qulonglong>(count));
}

bool AnyLineShown(const render::ColumnTable& columns) {
    for (const state::TLinia& column : columns) {
        // The result is true at the first column that holds lines; an empty table gives false.
        if (HoldsLines(column)) return true;
    }
    return false;
}

QString CsvField(const QString& field) {
    // A field is quoted when it holds a comma, a quote, a CR or an LF, and inner quotes are
    // doubled: a"b becomes "a""b".
    const bool quoted = field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
                        field.contains(QLatin1Char('\r')) || field.contains(QLatin1Char('\n'));
    if (!quoted) return field;
    QString inner = field;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

}  // namespace view
