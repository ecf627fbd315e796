#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "catalog/Record.h"
#include "render/Picture.h"
#include "render/Spectrum.h"
#include "view/LineSearch.h"

// What the copy commands put on the clipboard besides the pixels: the caption under a copied
// spectrum and the rows of the line list. Plain functions of a picture's settings and of the
// element's records; the window reads the catalogue and hands the results to the clipboard.
namespace view {

// The axis as the caption names it, in the words of the axis button ("typ skali: liniowa",
// "log10", "ln"): "oś liniowa", "oś log10" (LogKind 1) or "oś ln" (any other kind).
QString AxisWords(const render::TAxisView& view);

// The one-line caption of a copied spectrum: the element's name and symbol, the ticked stages as
// roman numerals, the view with its unit and the axis, as
// "Żelazo (Fe) I, II — 380–780 nm, oś liniowa". The view's ends are written by the general
// conversion with `decimalSeparator`; without a ticked stage the numerals are left out.
QString PictureCaption(const render::TPictureSettings& settings, const QString& decimalSeparator);
// The same with the system's decimal separator.
QString PictureCaption(const render::TPictureSettings& settings);

// A view's range as a caption writes it: "584–605" — both ends rounded half away from zero to
// the decimals the scale's labels need (render::LabelDecimals), then written by the general
// conversion with `decimalSeparator`, so no more digits than tell the ends apart. A view of no
// positive finite span is written as it is.
QString ViewRangeText(double viewLo, double viewHi, const QString& decimalSeparator);
QString ViewRangeText(double viewLo, double viewHi);

// One line of the line list.
struct TListedLine {
    char Stage = ' ';         // '1'..'5'
    double Wavelength = 0.0;  // display unit
    char Medium = ' ';        // 'A' air, anything else vacuum
    double Intensity = 0.0;   // as the catalogue gives it (the picture's sums take under 1 as 1)
    std::string Codes;        // the record's code field as stored
    bool Persistent = false;  // the catalogue marks it as a persistent line
};

// The record's line as the list shows it, when the picture shows it: decided by render::ShownLine
// with the picture's stages, view and unit, so the list and the picture never disagree.
std::optional<TListedLine> ListedLine(const catalog::TCatalogRecord& record,
                                      const render::TPictureSettings& settings);

// The lines of a whole list of records, in the order given.
std::vector<TListedLine> ListedLines(const std::vector<catalog::TCatalogRecord>& records,
                                     const render::TPictureSettings& settings);

// The line list in its two forms, a header row and one row per line, each row ended by a line
// end. Columns: pierwiastek, stopień jonizacji, długość fali (unit in the header), ośrodek,
// natężenie względne, opis ("linia trwała" and the code letters in Polish, view::LineNoteWords).
struct TLineTable {
    // Tab-separated, numbers with the system's decimal separator, rows ended by "\n".
    QString Text;
    // Comma-separated values: numbers with a point, a field holding a comma, a quote or a line
    // end put in quotes (a quote inside doubled), rows ended by "\r\n".
    QString Csv;
};

TLineTable LineTable(int elementNo, const std::vector<TListedLine>& lines, bool angstroms,
                     const QString& decimalSeparator);
// The same with the system's decimal separator in the text form.
TLineTable LineTable(int elementNo, const std::vector<TListedLine>& lines, bool angstroms);

// The finder's results in the same two forms, for "Kopiuj wyniki" (every row) and for a copy of
// the selected rows: all seven columns of the finder's table, pierwiastek, stopień jonizacji,
// długość fali, ośrodek, natężenie względne, odległość (both with the unit in the header) and
// opis; the wavelength and the intensity by the general conversion, the distance with 5
// decimals in nanometres and 4 in ångströms. Without `header` only the lines' rows.
TLineTable FoundLinesTable(const std::vector<TFoundLine>& lines, bool angstroms, bool header,
                           const QString& decimalSeparator);
// The same with the system's decimal separator in the text form.
TLineTable FoundLinesTable(const std::vector<TFoundLine>& lines, bool angstroms, bool header);

// What the line list's copy says in the status line: "Listę 18 linii skopiowano do schowka.",
// or, when the picture shows no line, that there was nothing to copy.
QString LineListCopiedText(std::size_t count);

// True when a picture's columns show at least one line (the line list would not be empty).
bool AnyLineShown(const render::ColumnTable& columns);

// A field of a comma-separated row: as it is, or in quotes when it holds a comma, a quote, a
// carriage return or a line feed, with each quote inside doubled.
QString CsvField(const QString& field);

}  // namespace view
