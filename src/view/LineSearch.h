#pragma once

#include <QString>
#include <array>
#include <string>
#include <vector>

#include "catalog/Record.h"
#include "render/Spectrum.h"
#include "state/Elements.h"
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
    // Intensity over the highest intensity of its element and stage among all the records the
    // search was fed (intensities compare only within one element and stage): 1 for the
    // strongest line, 0 when that element and stage has no positive intensity.
    double Strength = 0.0;
};

// The search, fed record by record.
class TLineSearch {
public:
    explicit TLineSearch(const TLineQuery& query) : query_(query) {}

    // Takes the next record, of element `element`; true when its line was kept. Every record of
    // a ticked stage counts towards the strongest intensity of its element and stage, kept or
    // not.
    bool Add(int element, const catalog::TCatalogRecord& record);

    // The kept lines, nearest first; of lines equally near the more intense first; lines equal
    // in both keep the order they were fed in (file order: by element, then as the catalogue
    // holds them). Each line's Strength is set.
    std::vector<TFoundLine> Finish();

private:
    TLineQuery query_;
    std::vector<TFoundLine> lines_;
    // The highest intensity of each element (1..99) and stage ('1'..'5'), 0 while none is seen.
    std::array<double, state::kElementCount * 5> strongest_{};
};

// How much a found line matters to someone looking a wavelength up, who wants first the lines a
// lamp or a flame shows. The strength class counts most: 3 for a line the catalogue marks as
// persistent, 2 for a Strength of at least 0.1, 1 for at least 0.01, 0 otherwise; within a
// class a line of the neutral atom (stage '1') comes before an ion's, the light of ions needing
// hotter sources. Relevance = 2 × class + (1 for stage '1').
int Relevance(const TFoundLine& line);

// The lines in the finder's order: the more relevant first, of equal relevance the nearer, then
// the more intense; lines equal in all three keep their order.
std::vector<TFoundLine> RankByRelevance(std::vector<TFoundLine> lines);

// The columns of the finder's table, in their order.
enum class TFoundColumn { Element, Stage, Wavelength, Medium, Intensity, Distance, Notes };

// The lines sorted by one column, as a click on its header asks: by atomic number, stage,
// wavelength, medium (air first), intensity, distance, or the notes' text (TFoundLineTexts::
// Codes); ascending or descending. Lines equal in that column keep their order.
std::vector<TFoundLine> SortFoundLines(std::vector<TFoundLine> lines, TFoundColumn column,
                                       bool descending);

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
