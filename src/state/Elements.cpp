/*
 * Holds the two fixed selection lists of 99 elements, Polish names and chemical symbols, each
 * paired with its atomic number, and builds from a list the two lookup tables between a position
 * in that list and atomic number minus one. The two tables are inverse permutations of each other,
 * which holds only while each atomic number from 1 to 99 appears exactly once in a list. The state
 * keeps one pair of tables per list, so a list's order alone decides what its positions mean.
 */
#include "state/Elements.h"

namespace state {

// clang-format off
const ElementList kElementNames = {{
    {"Aktyn", 89},     {"Ameryk", 95},   {"Antymon", 51},  {"Argon", 18},    {"Arsen", 33},
    {"Astat", 85},     {"Azot", 7},      {"Bar", 56},      {"Berkel", 97},   {"Beryl", 4},
    {"Bizmut", 83},    {"Bor", 5},       {"Brom", 35},     {"Cer", 58},      {"Cez", 55},
    {"Chlor", 17},     {"Chrom", 24},    {"Cyna", 50},     {"Cynk", 30},     {"Cyrkon", 40},
    {"Dysproz", 66},   {"Einstein", 99}, {"Erb", 68},      {"Europ", 63},    {"Fluor", 9},
    {"Fosfor", 15},    {"Frans", 87},    {"Gadolin", 64},  {"Gal", 31},      {"German", 32},
    {"Glin", 13},      {"Hafn", 72},     {"Hel", 2},       {"Holm", 67},     {"Ind", 49},
    {"Iryd", 77},      {"Iterb", 70},    {"Itr", 39},      {"Jod", 53},      {"Kadm", 48},
    {"Kaliforn", 98},  {"Kiur", 96},     {"Kobalt", 27},   {"Krypton", 36},  {"Krzem", 14},
    {"Ksenon", 54},    {"Lantan", 57},   {"Lit", 3},       {"Lutet", 71},    {"Magnez", 12},
    {"Mangan", 25},    {"Miedź", 29},    {"Molibden", 42}, {"Neodym", 60},   {"Neon", 10},
    {"Neptun", 93},    {"Nikiel", 28},   {"Niob", 41},     {"Ołów", 82},     {"Osm", 76},
    {"Pallad", 46},    {"Platyna", 78},  {"Pluton", 94},   {"Polon", 84},    {"Potas", 19},
    {"Prazeodym", 59}, {"Promet", 61},   {"Protaktyn", 91}, {"Rad", 88},     {"Radon", 86},
    {"Ren", 75},       {"Rod", 45},      {"Rtęć", 80},     {"Rubid", 37},    {"Ruten", 44},
    {"Samar", 62},     {"Selen", 34},    {"Siarka", 16},   {"Skand", 21},    {"Sód", 11},
    {"Srebro", 47},    {"Stront", 38},   {"Tal", 81},      {"Tantal", 73},   {"Technet", 43},
    {"Tellur", 52},    {"Terb", 65},     {"Tlen", 8},      {"Tor", 90},      {"Tul", 69},
    {"Tytan", 22},     {"Uran", 92},     {"Wanad", 23},    {"Wapń", 20},     {"Węgiel", 6},
    {"Wodór", 1},      {"Wolfram", 74},  {"Złoto", 79},    {"Żelazo", 26},
}};

// Symbols are in plain byte order of their text, so a one-letter symbol precedes the two-letter
// symbols that start with the same letter, as B precedes Ba.
const ElementList kElementSymbols = {{
    {"Ac", 89}, {"Ag", 47}, {"Al", 13}, {"Am", 95}, {"Ar", 18}, {"As", 33}, {"At", 85},
    {"Au", 79}, {"B", 5},   {"Ba", 56}, {"Be", 4},  {"Bi", 83}, {"Bk", 97}, {"Br", 35},
    {"C", 6},   {"Ca", 20}, {"Cd", 48}, {"Ce", 58}, {"Cf", 98}, {"Cl", 17}, {"Cm", 96},
    {"Co", 27}, {"Cr", 24}, {"Cs", 55}, {"Cu", 29}, {"Dy", 66}, {"Er", 68}, {"Es", 99},
    {"Eu", 63}, {"F", 9},   {"Fe", 26}, {"Fr", 87}, {"Ga", 31}, {"Gd", 64}, {"Ge", 32},
    {"H", 1},   {"He", 2},  {"Hf", 72}, {"Hg", 80}, {"Ho", 67}, {"I", 53},  {"In", 49},
    {"Ir", 77}, {"K", 19},  {"Kr", 36}, {"La", 57}, {"Li", 3},  {"Lu", 71}, {"Mg", 12},
    {"Mn", 25}, {"Mo", 42}, {"N", 7},   {"Na", 11}, {"Nb", 41}, {"Nd", 60}, {"Ne", 10},
    {"Ni", 28}, {"Np", 93}, {"O", 8},   {"Os", 76}, {"P", 15},  {"Pa", 91}, {"Pb", 82},
    {"Pd", 46}, {"Pm", 61}, {"Po", 84}, {"Pr", 59}, {"Pt", 78}, {"Pu", 94}, {"Ra", 88},
    {"Rb", 37}, {"Re", 75}, {"Rh", 45}, {"Rn", 86}, {"Ru", 44}, {"S", 16},  {"Sb", 51},
    {"Sc", 21}, {"Se", 34}, {"Si", 14}, {"Sm", 62}, {"Sn", 50}, {"Sr", 38}, {"Ta", 73},
    {"Tb", 65}, {"Tc", 43}, {"Te", 52}, {"Th", 90}, {"Ti", 22}, {"Tl", 81}, {"Tm", 69},
    {"U", 92},  {"V", 23},  {"W", 74},  {"Xe", 54}, {"Y", 39},  {"Yb", 70}, {"Zn", 30},
    {"Zr", 40},
}};
// clang-format on

LookupTable ListToElement(const ElementList& list) {
    // Zero-initialised, so a position no entry reaches would read as element 0.
    LookupTable table{};
    // Every atomic number must lie in 1..99; the symbol list's first entry, Ac with 89, gives
    // table[0] = 88.
    for (int p = 0; p < kElementCount; ++p) table[p] = list[p].atomicNumber - 1;
    return table;
}

LookupTable ElementToList(const ElementList& list) {
    LookupTable table{};
    // The inverse of ListToElement: for the symbol list, table[88] = 0. If an atomic number
    // appeared twice, the later position would overwrite the earlier one and another slot would
    // stay 0.
    for (int p = 0; p < kElementCount; ++p) table[list[p].atomicNumber - 1] = p;
    return table;
}

}  // namespace state
