#pragma once

#include <QString>
#include <string>
#include <vector>

#include "catalog/Record.h"
#include "render/Spectrum.h"
#include "view/Navigation.h"

// Finding which element made a line: every catalogue line within a tolerance of a wavelength,
// nearest first. Plain data in and out; the finder window reads the catalogue, feeds the records
// here one by one in file order and shows what comes back.
namespace view {

// A catalogue wavelength (ångströms) in the display unit: times 0.1 in nanometres, as the
// spectrum takes it.
double InDisplayUnit(double angstroms, bool angstromsUnit);

struct TLineQuery {
    double Wavelength = 0.0;  // display unit
    double Tolerance = 0.0;   // display unit; a line is kept when its distance is at most this
    render::TStageSelection
        Stages;              // a line of a stage not ticked (or of no stage '1'..'5') is passed
    bool Angstroms = false;  // the display unit: ångströms, or nanometres
};

// One line the search kept.
struct TFoundLine {
    int Element = 0;                   // atomic number, from the element index
    char Stage = ' ';                  // '1'..'5'
    double Wavelength = 0.0;           // display unit of the search
    double WavelengthAngstroms = 0.0;  // as the catalogue holds it
    char Medium = ' ';                 // 'A' air, anything else vacuum
    double Intensity = 0.0;            // relative, as the catalogue gives it (0.5 stays 0.5)
    double Distance = 0.0;             // |Wavelength − the query's wavelength|, display unit
    std::string Codes;                 // the record's code field as stored
    bool Persistent = false;           // the catalogue marks it as a persistent line
};

// The search, fed record by record.
class TLineSearch {
public:
    explicit TLineSearch(const TLineQuery& query) : query_(query) {}

    // Takes the next record, of element `element`; true when its line was kept.
    bool Add(int element, const catalog::TCatalogRecord& record);

    // The kept lines, nearest first; of lines equally near the more intense first; lines equal
    // in both keep the order they were fed in (file order: by element, then as the catalogue
    // holds them).
    std::vector<TFoundLine> Finish();

private:
    TLineQuery query_;
    std::vector<TFoundLine> lines_;
};

struct TElementRecord {
    int Element = 0;
    catalog::TCatalogRecord Record;
};

// A whole search over a list of records.
std::vector<TFoundLine> FindLines(const TLineQuery& query,
                                  const std::vector<TElementRecord>& records);

// How a number typed into one of the finder's fields reads.
enum class TFieldProblem { None, Empty, NotANumber, Negative, Zero };

struct TFieldNumber {
    TFieldProblem Problem = TFieldProblem::Empty;
    double Value = 0.0;
};

// Reads a typed number: blanks around it are ignored; the system's decimal separator and the
// point are both accepted as the separator, with an optional sign before and an optional
// exponent after ("5.8756e2"); nothing else may stand in the field (no group separators). A
// value that a double cannot hold is not a number. Zero is a problem only where `zeroAllowed`
// is false; -0 counts as zero.
TFieldNumber ReadFieldNumber(const QString& text, const QString& decimalSeparator,
                             bool zeroAllowed);

// Reads a number typed into a field whose unit is nanometres or ångströms by ReadTypedNumber,
// whatever the locale: '.' or ',' as the separator, an optional exponent, an optional unit
// ("587.56 nm", "5875.6 Å"), which is converted to the field's unit. The problems are as above.
TFieldNumber ReadFieldNumber(const QString& text, bool zeroAllowed, bool fieldInAngstroms);

// The view the finder shows a line in: centre ± halfWidth, each end held to the element's full
// range as a zoom to a selection is. A half-width under half the narrowest selection a zoom
// accepts is widened to it. A range that the holding leaves empty or reversed keeps the view.
TRange ViewAroundLine(const TNavigationView& view, double centre, double halfWidth);

// The texts of one row of the finder's table.
struct TFoundLineTexts {
    QString Element;     // "Hel (He)"
    QString Stage;       // "I" .. "V"
    QString Wavelength;  // general conversion and the unit: "587.56148 nm"
    QString Medium;      // "powietrze" or "próżnia"
    QString Intensity;   // general conversion
    QString Distance;    // fixed, 5 decimals in nanometres and 4 in ångströms, and the unit
    QString Codes;       // "linia trwała" for a persistent line and the code letters in Polish
                         // words (view::LineNoteWords), joined by ", "
};

TFoundLineTexts FoundLineTexts(const TFoundLine& line, bool angstroms,
                               const QString& decimalSeparator);
TFoundLineTexts FoundLineTexts(const TFoundLine& line, bool angstroms);

// "I" .. "V" for the stage characters '1' .. '5'; empty for any other.
QString StageNumeral(char stage);

// "powietrze" for the medium 'A', "próżnia" for any other character.
QString MediumText(char medium);

// "Hel (He)": the element's Polish name and symbol; empty outside 1..99.
QString ElementText(int atomicNumber);

// The status line after a search: "Nie znaleziono żadnej linii.", "Znaleziono 1 linię.",
// "Znaleziono 3 linie.", "Znaleziono 5 linii." (Polish plural forms: 22 linie, 12 linii).
QString FoundCountText(int count);

}  // namespace view
