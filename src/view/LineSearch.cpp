/*
 * Finds the catalogue lines near a queried wavelength and turns them into the finder's rows. Every
 * record goes through TLineSearch::Add, which drops unticked stages, updates the strongest
 * intensity of the record's element and stage, and keeps lines within the tolerance. Finish must
 * come after the last Add, because each Strength divides by those maxima; it then moves the list
 * out. RankByRelevance and SortFoundLines reorder that result for display, and Texts formats each
 * row. ReadFieldNumber parses the query's fields, ViewAroundLine picks the view for a chosen line,
 * and FoundCountText writes the status line.
 */
#include "view/LineSearch.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Format.h"
#include "state/Elements.h"
#include "state/SpectrumState.h"
#include "view/Inspector.h"
#include "view/NamedLines.h"
#include "view/TypedNumber.h"

namespace view {

double InDisplayUnit(double angstroms, bool angstromsUnit) {
    if (angstromsUnit) return angstroms;
    // The product is formed in long double and rounded to double once; for example, 5875.62 Å
    // gives 587.562 nm.
    return static_cast<double>(angstroms * 0.1L);
}

namespace {

// The place of an element (1..99) and stage ('1'..'5') in TLineSearch's table; -1 for others.
int StrongestSlot(int element, char stage) {
    if (element < 1 || element > state::kElementCount || stage < '1' || stage > '5') return -1;
    // Stages of one element are adjacent: element 2, stage '1' gives (2 − 1)·5 + 0 = 5, and
    // element 99, stage '5' gives 494, the table's last slot.
    return (element - 1) * 5 + (stage - '1');
}

}  // namespace

bool TLineSearch::Add(int element, const catalog::TCatalogRecord& record) {
    const char stage = record.Stage();
    // The stage test comes first, so a record of an unticked stage neither counts towards the
    // maxima nor is kept.
    if (!query_.Stages.Keeps(stage)) return false;
    const double intensity = record.Intensity();
    // The maximum is updated before the distance test, so a line outside the tolerance still sets
    // the denominator of the kept lines' Strength.
    if (const int slot = StrongestSlot(element, stage); slot >= 0) {
        double& strongest = strongest_[static_cast<std::size_t>(slot)];
        // A NaN or non-positive intensity never beats the initial 0, so such records leave the
        // slot unchanged.
        if (intensity > strongest) strongest = intensity;
    }
    const double angstroms = record.Wavelength();
    const double wavelength = InDisplayUnit(angstroms, query_.Angstroms);
    // The distance is taken in the display unit: a query of 587.56 nm and a record of 5875.62 Å
    // give |587.562 − 587.56| = 0.002.
    const double distance = std::fabs(wavelength - query_.Wavelength);
    // Written so that a NaN distance (a field that is no number) is passed as well.
    if (!(distance <= query_.Tolerance)) return false;

    TFoundLine line;
    line.Element = element;
    line.Stage = stage;
    line.Wavelength = wavelength;
    line.WavelengthAngstroms = angstroms;
    line.Medium = record.Medium();
    // The catalogue's own figure: only the picture's sums take a weak line as 1.
    line.Intensity = intensity;
    line.Distance = distance;
    line.Codes = record.Codes();
    line.Persistent = record.Persistent();
    lines_.push_back(std::move(line));
    return true;
}

std::vector<TFoundLine> TLineSearch::Finish() {
    for (TFoundLine& line : lines_) {
        const int slot = StrongestSlot(line.Element, line.Stage);
        const double strongest = slot >= 0 ? strongest_[static_cast<std::size_t>(slot)] : 0.0;
        // Covers a slot no positive intensity reached, including lines whose element or stage has
        // no slot; their Strength is 0.
        if (!(strongest > 0.0)) {
            line.Strength = 0.0;
        } else if (std::isinf(strongest)) {
            // Dividing by an infinite maximum would give 0 or NaN, so only the lines holding that
            // infinite intensity get 1.
            line.Strength = line.Intensity == strongest ? 1.0 : 0.0;
        } else {
            // For example, an intensity of 50 against a strongest of 200 gives 0.25.
            line.Strength = line.Intensity / strongest;
        }
    }
    // Distances are never NaN here, nor are intensities (the field's conversion gives none), so
    // the order is strict.
    std::stable_sort(lines_.begin(), lines_.end(), [](const TFoundLine& a, const TFoundLine& b) {
        if (a.Distance != b.Distance) return a.Distance < b.Distance;
        return a.Intensity > b.Intensity;
    });
    // Moving out leaves lines_ valid but unspecified, so a second Finish, or Add after Finish,
    // gives no meaningful result.
    return std::move(lines_);
}

int Relevance(const TFoundLine& line) {
    int strengthClass = 0;
    if (line.Persistent) {
        strengthClass = 3;
    } else if (line.Strength >= 0.1) {
        strengthClass = 2;
    } else if (line.Strength >= 0.01) {
        strengthClass = 1;
    }
    // Persistence outranks any Strength. A persistent ion line scores 2·3 + 0 = 6, and a neutral
    // line with Strength 0.05 scores 2·1 + 1 = 3; the range is 0..7.
    return 2 * strengthClass + (line.Stage == '1' ? 1 : 0);
}

std::vector<TFoundLine> RankByRelevance(std::vector<TFoundLine> lines) {
    std::stable_sort(lines.begin(), lines.end(), [](const TFoundLine& a, const TFoundLine& b) {
        // The ties after relevance fall to the same distance-then-intensity order that Finish
        // uses.
        const int ra = Relevance(a), rb = Relevance(b);
        if (ra != rb) return ra > rb;
        if (a.Distance != b.Distance) return a.Distance < b.Distance;
        return a.Intensity > b.Intensity;
    });
    return lines;
}

std::vector<TFoundLine> SortFoundLines(std::vector<TFoundLine> lines, TFoundColumn column,
                                       bool descending) {
    // Each column's key as a number, or (for the notes) as text; NaN never occurs in the
    // numbers the search keeps, so the order is strict.
    const auto number = [column](const TFoundLine& line) -> double {
        switch (column) {
            case TFoundColumn::Element:
                return line.Element;
            case TFoundColumn::Stage:
                // A stage character sorts by its code, so '1'..'5' come out in numeric order.
                return line.Stage;
            case TFoundColumn::Wavelength:
                return line.WavelengthAngstroms;
            case TFoundColumn::Medium:
                // Air maps to 0, so an ascending sort puts air lines first.
                return line.Medium == 'A' ? 0.0 : 1.0;
            case TFoundColumn::Intensity:
                return line.Intensity;
            case TFoundColumn::Distance:
                return line.Distance;
            case TFoundColumn::Notes:
                break;
        }
        // Only the Notes column reaches this point, and that column is sorted by its text below.
        return 0.0;
    };
    // Each notes text is built once per line and paired with the line, rather than rebuilt on
    // every comparison. The lines are moved into the pairs and moved back in sorted order.
    if (column == TFoundColumn::Notes) {
        std::vector<std::pair<QString, TFoundLine>> keyed;
        keyed.reserve(lines.size());
        for (TFoundLine& line : lines) {
            // The final true matches passing WavelengthAngstroms, the catalogue's ångström value.
            QString notes = LineNotesWithName(line.Codes, line.Persistent, line.Element, line.Stage,
                                              line.WavelengthAngstroms, true);
            keyed.emplace_back(std::move(notes), std::move(line));
        }
        std::stable_sort(keyed.begin(), keyed.end(), [descending](const auto& a, const auto& b) {
            // Descending swaps the operands instead of negating, so equal keys stay unordered both
            // ways and stable_sort keeps their order. QString's < compares UTF-16 code units, not
            // by locale.
            return descending ? b.first < a.first : a.first < b.first;
        });
        for (std::size_t i = 0; i < keyed.size(); ++i) lines[i] = std::move(keyed[i].second);
        return lines;
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [&number, descending](const TFoundLine& a, const TFoundLine& b) {
                         return descending ? number(b) < number(a) : number(a) < number(b);
                     });
    return lines;
}

std::vector<TFoundLine> FindLines(const TLineQuery& query,
                                  const std::vector<TElementRecord>& records) {
    TLineSearch search(query);
    for (const TElementRecord& r : records) search.Add(r.Element, r.Record);
    return search.Finish();
}

TFieldNumber ReadFieldNumber(const QString& text, const QString& decimalSeparator,
                             bool zeroAllowed) {
    QString number = text.trimmed();
    if (number.isEmpty()) return {TFieldProblem::Empty, 0.0};
    // The system separator is turned into a point first, so with "," both "587,56" and "587.56"
    // read as 587.56.
    if (!decimalSeparator.isEmpty() && decimalSeparator != QLatin1String(".")) {
        number.replace(decimalSeparator, QStringLiteral("."));
    }
    // Accepts forms such as "5.", ".5" and "+5.8756e2". It rejects group separators ("1,234.5"), a
    // bare exponent ("e5") and words like "inf" or "nan".
    static const QRegularExpression kNumber(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    if (!kNumber.match(number).hasMatch()) return {TFieldProblem::NotANumber, 0.0};
    bool ok = false;
    // The C locale reads only the point, which the replacement above ensures is the only separator
    // left.
    const double value = QLocale::c().toDouble(number, &ok);
    // Covers overflowing input such as "1e400", which reads as not ok or as infinite.
    if (!ok || !std::isfinite(value)) return {TFieldProblem::NotANumber, 0.0};
    // A negative value is returned along with the problem, unlike the other problems, which return
    // 0.
    if (value < 0.0) return {TFieldProblem::Negative, value};
    if (value == 0.0 && !zeroAllowed) return {TFieldProblem::Zero, 0.0};
    // -0 fails the < 0 test and equals 0, so it reaches here as zero; the conditional returns +0
    // instead of -0.
    return {TFieldProblem::None, value == 0.0 ? 0.0 : value};
}

TFieldNumber ReadFieldNumber(const QString& text, bool zeroAllowed, bool fieldInAngstroms) {
    // Empty is the only reading problem tested here; every other reading is judged by the value
    // TypedValueIn gives, where a non-finite value counts as not a number.
    const TTypedNumber typed = ReadTypedNumber(text);
    if (typed.Problem == TTypedProblem::Empty) return {TFieldProblem::Empty, 0.0};
    const double value = TypedValueIn(typed, fieldInAngstroms);
    if (!std::isfinite(value)) return {TFieldProblem::NotANumber, 0.0};
    if (value < 0.0) return {TFieldProblem::Negative, value};
    if (value == 0.0 && !zeroAllowed) return {TFieldProblem::Zero, 0.0};
    return {TFieldProblem::None, value == 0.0 ? 0.0 : value};
}

TRange ViewAroundLine(const TNavigationView& view, double centre, double halfWidth) {
    // A half-width of 0, or a negative one, widens to half the narrowest selection.
    const double half = std::max(halfWidth, kNarrowestSelection / 2);
    TRange range{centre - half, centre + half};
    if (range.Lo < view.FullLo) range.Lo = view.FullLo;
    if (range.Hi > view.FullHi) range.Hi = view.FullHi;
    // Also catches a NaN centre, and a centre more than `half` past either end of the full range,
    // where clamping leaves Lo ≥ Hi.
    if (!(range.Lo < range.Hi)) return {view.ViewLo, view.ViewHi};
    return range;
}

QString StageNumeral(char stage) {
    switch (stage) {
        case '1':
            return QStringLiteral("I");
        case '2':
            return QStringLiteral("II");
        case '3':
            return QStringLiteral("III");
        case '4':
            return QStringLiteral("IV");
        case '5':
            return QStringLiteral("V");
        default:
            return {};
    }
}

QString MediumText(char medium) {
    return medium == 'A' ? QStringLiteral("powietrze") : QString::fromUtf8("próżnia");
}

QString ElementText(int atomicNumber) {
    if (atomicNumber < 1 || atomicNumber > state::kElementCount) return {};
    // Both tables are built once, on the first call; names[z] and symbols[z] give the positions,
    // in kElementNames and kElementSymbols, of the entry for atomic number z + 1.
    static const state::LookupTable names = state::ElementToList(state::kElementNames);
    static const state::LookupTable symbols = state::ElementToList(state::kElementSymbols);
    const auto z = static_cast<std::size_t>(atomicNumber - 1);
    return QString::fromUtf8(state::kElementNames[static_cast<std::size_t>(names[z])].text) +
           QStringLiteral(" (") +
           QString::fromUtf8(state::kElementSymbols[static_cast<std::size_t>(symbols[z])].text) +
           QLatin1Char(')');
}

namespace {

TFoundLineTexts Texts(const TFoundLine& line, bool angstroms, const QString* separator) {
    const QString unit =
        QString::fromStdString(angstroms ? state::kUnitAngstroms : state::kUnitNanometres);
    const auto general = [separator](double value) {
        // A null separator selects platform::FloatToStr's own default separator.
        return separator ? platform::FloatToStr(value, *separator) : platform::FloatToStr(value);
    };
    // The catalogue gives wavelengths to a ten-thousandth of an ångström.
    const int decimals = angstroms ? 4 : 5;
    TFoundLineTexts texts;
    texts.Element = ElementText(line.Element);
    texts.Stage = StageNumeral(line.Stage);
    texts.Wavelength = general(line.Wavelength) + unit;
    texts.Medium = MediumText(line.Medium);
    texts.Intensity = general(line.Intensity);
    texts.Distance = (separator ? platform::FloatToStrF(line.Distance, 15, decimals, *separator)
                                : platform::FloatToStrF(line.Distance, 15, decimals)) +
                     unit;
    texts.Codes = LineNotesWithName(line.Codes, line.Persistent, line.Element, line.Stage,
                                    line.WavelengthAngstroms, true);
    return texts;
}

}  // namespace

TFoundLineTexts FoundLineTexts(const TFoundLine& line, bool angstroms,
                               const QString& decimalSeparator) {
    // The separator is passed by address, and Texts uses it in place of the default.
    return Texts(line, angstroms, &decimalSeparator);
}

TFoundLineTexts FoundLineTexts(const TFoundLine& line, bool angstroms) {
    return Texts(line, angstroms, nullptr);
}

QString FoundCountText(int count) {
    if (count <= 0) return QString::fromUtf8("Nie znaleziono żadnej linii.");
    if (count == 1) return QString::fromUtf8("Znaleziono 1 linię.");
    const int ones = count % 10;
    const int tens = count % 100;
    // Implements the Polish plural. 22 has ones 2 and tens 22, so it gives "linie". 12 has tens 12
    // and 25 has ones 5, so both give "linii". 104 has ones 4 and tens 4, so it gives "linie".
    const bool few = ones >= 2 && ones <= 4 && !(tens >= 12 && tens <= 14);
    return QStringLiteral("Znaleziono %1 %2.")
        .arg(count)
        .arg(few ? QStringLiteral("linie") : QStringLiteral("linii"));
}

}  // namespace view
