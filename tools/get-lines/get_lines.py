#!/usr/bin/env python3
"""Downloads Tarnevik's line list from NIST into data/lines.csv.

Stages I and II come from the strong-line tables of the NIST Handbook of Basic Atomic
Spectroscopic Data (with the handbook's line codes), stages III to V from the lines form of the
NIST Atomic Spectra Database (observed wavelengths that carry a relative intensity), for the
elements 1 to 99. The result has the columns and conventions that data/README.md describes:

    element,stage,wavelength_A,medium,intensity,codes,source

Beside it, data/line_levels.csv names each line's lower and upper level, row by row:

    element,stage,wavelength_A,medium,lower_cm1,upper_cm1,lower_J,upper_J,lower_term,upper_term,match

The lines form gives the levels of its lines (energies, J, configuration and term are output
options); a handbook line takes the levels of the lines form's observed lines of its spectrum
within half a unit of its last decimal: `unique` when they all name one pair of levels,
`ambiguous` when they name several, `none` when there is none (the other fields then empty).

It is checked (every element present, stages 1 to 5, rows in order, no empty wavelength) and only
then written, to a temporary file that is renamed to the output at the end, so an interrupted or
failed run leaves no partial list. Every answer of NIST's services is kept in a cache folder, so
that a run started again after an interruption goes on where the last one stopped. Requests go
one at a time, with a pause between them, a User-Agent that names the program, and a timeout.

Only the Python standard library is used.
"""

import argparse
import csv
import html
import html.parser
import io
import os
import re
import sys
import tempfile
import time
import urllib.error
import urllib.parse
import urllib.request

USER_AGENT = "Tarnevik-get-lines/1.0 (the line list of the Tarnevik spectrum viewer)"
HANDBOOK_URL = "https://physics.nist.gov/PhysRefData/Handbook/Tables/{name}table2.htm"
ASD_URL = "https://physics.nist.gov/cgi-bin/ASD/lines1.pl"
HEADER = ["element", "stage", "wavelength_A", "medium", "intensity", "codes", "source"]
LEVELS_HEADER = ["element", "stage", "wavelength_A", "medium", "lower_cm1", "upper_cm1", "lower_J",
                 "upper_J", "lower_term", "upper_term", "match"]

# Symbol and the English name the handbook's pages are named after, elements 1 to 99.
ELEMENTS = [
    ("H", "hydrogen"), ("He", "helium"), ("Li", "lithium"), ("Be", "beryllium"),
    ("B", "boron"), ("C", "carbon"), ("N", "nitrogen"), ("O", "oxygen"), ("F", "fluorine"),
    ("Ne", "neon"), ("Na", "sodium"), ("Mg", "magnesium"), ("Al", "aluminum"),
    ("Si", "silicon"), ("P", "phosphorus"), ("S", "sulfur"), ("Cl", "chlorine"),
    ("Ar", "argon"), ("K", "potassium"), ("Ca", "calcium"), ("Sc", "scandium"),
    ("Ti", "titanium"), ("V", "vanadium"), ("Cr", "chromium"), ("Mn", "manganese"),
    ("Fe", "iron"), ("Co", "cobalt"), ("Ni", "nickel"), ("Cu", "copper"), ("Zn", "zinc"),
    ("Ga", "gallium"), ("Ge", "germanium"), ("As", "arsenic"), ("Se", "selenium"),
    ("Br", "bromine"), ("Kr", "krypton"), ("Rb", "rubidium"), ("Sr", "strontium"),
    ("Y", "yttrium"), ("Zr", "zirconium"), ("Nb", "niobium"), ("Mo", "molybdenum"),
    ("Tc", "technetium"), ("Ru", "ruthenium"), ("Rh", "rhodium"), ("Pd", "palladium"),
    ("Ag", "silver"), ("Cd", "cadmium"), ("In", "indium"), ("Sn", "tin"), ("Sb", "antimony"),
    ("Te", "tellurium"), ("I", "iodine"), ("Xe", "xenon"), ("Cs", "cesium"), ("Ba", "barium"),
    ("La", "lanthanum"), ("Ce", "cerium"), ("Pr", "praseodymium"), ("Nd", "neodymium"),
    ("Pm", "promethium"), ("Sm", "samarium"), ("Eu", "europium"), ("Gd", "gadolinium"),
    ("Tb", "terbium"), ("Dy", "dysprosium"), ("Ho", "holmium"), ("Er", "erbium"),
    ("Tm", "thulium"), ("Yb", "ytterbium"), ("Lu", "lutetium"), ("Hf", "hafnium"),
    ("Ta", "tantalum"), ("W", "tungsten"), ("Re", "rhenium"), ("Os", "osmium"),
    ("Ir", "iridium"), ("Pt", "platinum"), ("Au", "gold"), ("Hg", "mercury"),
    ("Tl", "thallium"), ("Pb", "lead"), ("Bi", "bismuth"), ("Po", "polonium"),
    ("At", "astatine"), ("Rn", "radon"), ("Fr", "francium"), ("Ra", "radium"),
    ("Ac", "actinium"), ("Th", "thorium"), ("Pa", "protactinium"), ("U", "uranium"),
    ("Np", "neptunium"), ("Pu", "plutonium"), ("Am", "americium"), ("Cm", "curium"),
    ("Bk", "berkelium"), ("Cf", "californium"), ("Es", "einsteinium"),
]
ATOMIC_NUMBER = {symbol: z for z, (symbol, _) in enumerate(ELEMENTS, start=1)}
ROMAN = {"I": 1, "II": 2, "III": 3, "IV": 4, "V": 5}

# The handbook's line codes (data/README.md); anything else beside an intensity is not kept.
HANDBOOK_CODES = set("bcdhlprswP")
# Where the media change, in angstroms: vacuum below 2000, air from 2000 (for stages III to V up
# to 20000, vacuum again beyond).
AIR_FROM = 2000.0
AIR_TO = 20000.0
# The lines form asked three times per element, once per medium, so that each answer holds
# wavelengths of one medium only: first and last wavelength in angstroms, show_av (3: vacuum
# throughout; 2: air from 2000 to 20000 Å), the medium, and which wavelengths of the answer the
# range keeps, so that a line on a border is not taken twice.
ASD_RANGES = [
    ("0", "2000", "3", "vacuum", lambda value: value < AIR_FROM),
    ("2000", "20000", "2", "air", lambda value: AIR_FROM <= value <= AIR_TO),
    ("20000", "1000000", "3", "vacuum", lambda value: value > AIR_TO),
]

NUMBER = re.compile(r"\d+(?:\.\d*)?|\.\d+")


class FormatError(Exception):
    """An answer of a service that is not in the form this program reads."""


class Unreachable(Exception):
    """The network or the service cannot be reached."""


class Line:
    """One row of the line list, its fields as text in the list's conventions."""

    __slots__ = ("element", "stage", "wavelength", "medium", "intensity", "codes", "source",
                 "levels", "match")

    def __init__(self, element, stage, wavelength, medium, intensity, codes, source, levels=None,
                 match=None):
        self.element = element
        self.stage = stage
        self.wavelength = wavelength
        self.medium = medium
        self.intensity = intensity
        self.codes = codes
        self.source = source
        # (lower_cm1, upper_cm1, lower_J, upper_J, lower_term, upper_term) as text, or None.
        self.levels = levels
        self.match = match or ("unique" if levels else "none")

    def row(self):
        return [self.element, str(self.stage), self.wavelength, self.medium, self.intensity,
                self.codes, self.source]

    def levels_row(self):
        levels = list(self.levels) if self.levels and self.match == "unique" else [""] * 6
        return [self.element, str(self.stage), self.wavelength, self.medium] + levels + \
            [self.match]

    def __repr__(self):
        return "Line(%s)" % ",".join(self.row())

    def __eq__(self, other):
        return isinstance(other, Line) and self.row() == other.row()


def leading_number(text):
    """The first decimal number in text, digits as written ("4487.30" stays "4487.30"); None
    when there is none. A trailing point is dropped ("1500." -> "1500")."""
    found = NUMBER.search(text or "")
    if not found:
        return None
    number = found.group(0)
    if number.endswith("."):
        number = number[:-1]
    if number.startswith("."):
        number = "0" + number
    return number


def clean_cell(text):
    """A table cell as plain text: entities decoded, no-break spaces and runs of white space made
    single spaces, ends trimmed."""
    text = html.unescape(text or "").replace("\u00a0", " ")
    return " ".join(text.split())


# --- The handbook's strong-line tables ------------------------------------------------------------

class _TableRows(html.parser.HTMLParser):
    """The rows of every table of an HTML page, each a list of its cells' texts (a <th> or <td>
    each; a cell that spans several columns is repeated as many times)."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.rows = []
        self._row = None
        self._cell = None
        self._span = 1
        self._skip = 0  # inside <script> or <style>

    def handle_starttag(self, tag, attrs):
        if tag in ("script", "style"):
            self._skip += 1
        elif tag == "tr":
            self._close_row()
            self._row = []
        elif tag in ("td", "th"):
            if self._row is None:
                self._row = []
            self._close_cell()
            self._cell = []
            try:
                self._span = max(1, int(dict(attrs).get("colspan") or 1))
            except ValueError:
                self._span = 1
        elif tag == "br" and self._cell is not None:
            self._cell.append(" ")

    def handle_endtag(self, tag):
        if tag in ("script", "style"):
            self._skip = max(0, self._skip - 1)
        elif tag in ("td", "th"):
            self._close_cell()
        elif tag == "tr":
            self._close_row()
        elif tag == "table":
            self._close_row()

    def handle_data(self, data):
        if self._cell is not None and not self._skip:
            self._cell.append(data)

    def _close_cell(self):
        if self._cell is not None:
            text = clean_cell("".join(self._cell))
            self._row.extend([text] * self._span)
            self._cell = None

    def _close_row(self):
        self._close_cell()
        if self._row is not None:
            self.rows.append(self._row)
            self._row = None

    def close(self):
        super().close()
        self._close_row()


def table_rows(page):
    parser = _TableRows()
    parser.feed(page)
    parser.close()
    return parser.rows


def _handbook_columns(row):
    """(intensity, wavelength, spectrum) column numbers when row is the table's heading."""
    lowered = [cell.lower() for cell in row]
    found = {}
    for i, cell in enumerate(lowered):
        for key, word in (("intensity", "intensity"), ("wavelength", "wavelength"),
                          ("spectrum", "spectrum")):
            if word in cell and key not in found:
                found[key] = i
    # Three different columns: a caption across the table that names them all is no heading.
    if len(found) == 3 and len(set(found.values())) == 3:
        return found["intensity"], found["wavelength"], found["spectrum"]
    return None


def _medium_named(row):
    text = " ".join(row).lower()
    if "vacuum" in text and "air" not in text:
        return "vacuum"
    if "air" in text and "vacuum" not in text:
        return "air"
    return None


def parse_handbook(page, symbol):
    """The lines of element symbol, stages I and II, in a strong-line table page of the handbook.

    The table has the columns Intensity, (Air or Vacuum) Wavelength (Å), Spectrum and Reference;
    an intensity may carry the handbook's line codes ("40 Pc"). A heading row, or a row that only
    says "Air" or "Vacuum", sets the medium of the rows after it; without one, wavelengths below
    2000 Å are in vacuum and the others in air, as the handbook gives them. Blank rows, rows of
    footnotes and rows of other spectra are passed over; a row without an intensity or a
    wavelength carries no line of the list."""
    columns = None
    medium = None
    lines = []
    # "Fe I", "Fe II"; or the stage alone, "I", "II".
    spectrum = re.compile(r"^(?:%s\s+)?(I|II)\b" % re.escape(symbol))
    for row in table_rows(page):
        if not any(row):
            continue
        heading = _handbook_columns(row)
        if heading:
            columns = heading
            medium = _medium_named([row[heading[1]]])
            continue
        named = _medium_named(row)
        if named and not any(NUMBER.search(cell) for cell in row):
            medium = named
            continue
        if columns is None:
            continue
        at_intensity, at_wavelength, at_spectrum = columns
        if max(columns) >= len(row):
            continue  # a footnote or a note across the table
        stage = spectrum.match(row[at_spectrum])
        if not stage:
            continue
        wavelength = leading_number(row[at_wavelength])
        # The intensity and its codes: everything from the intensity column up to the
        # wavelength's.
        intensity_text = " ".join(row[at_intensity:at_wavelength] if at_intensity < at_wavelength
                                  else [row[at_intensity]])
        found = NUMBER.search(intensity_text)
        if wavelength is None or found is None:
            continue
        intensity = leading_number(found.group(0))
        codes = "".join(c for c in intensity_text[found.end():] if c in HANDBOOK_CODES)
        line_medium = medium or ("vacuum" if float(wavelength) < AIR_FROM else "air")
        lines.append(Line(symbol, ROMAN[stage.group(1)], wavelength, line_medium, intensity,
                          codes, "handbook"))
    if columns is None:
        raise FormatError("no strong-line table with the columns Intensity, Wavelength and "
                          "Spectrum on the handbook's page of %s" % symbol)
    return lines


# --- The Atomic Spectra Database's lines form -----------------------------------------------------

def asd_query(symbol, stages, first, last, show_av):
    """The query string of the lines form: the spectra of symbol in stages (a Roman range,
    "III-V"), wavelengths first..last in angstroms, observed wavelengths with intensities as
    tab-separated text."""
    return urllib.parse.urlencode([
        ("spectra", "%s %s" % (symbol, stages)),
        ("limits_type", "0"),
        ("low_w", first),
        ("upp_w", last),
        ("unit", "0"),  # angstroms
        ("submit", "Retrieve Data"),
        ("de", "0"),
        ("format", "3"),  # tab-separated
        ("line_out", "0"),
        ("remove_js", "on"),
        ("en_unit", "0"),
        ("output", "0"),  # all at once
        ("page_size", "15"),
        ("show_obs_wl", "1"),
        ("show_calc_wl", "0"),
        ("unc_out", "0"),
        ("order_out", "0"),  # by wavelength
        ("max_low_enrg", ""),
        ("show_av", show_av),
        ("max_upp_enrg", ""),
        ("tsb_value", "0"),
        ("min_str", ""),
        ("A_out", "0"),
        ("intens_out", "on"),
        ("max_str", ""),
        ("allowed_out", "1"),
        ("forbid_out", "1"),
        ("min_accur", ""),
        ("min_intens", ""),
        # The levels of each line: configuration, term, energy (cm-1) and J of both.
        ("conf_out", "on"),
        ("term_out", "on"),
        ("enrg_out", "on"),
        ("J_out", "on"),
    ])


def _asd_value(text):
    """A field of the form's text output as plain text: CSV's ="..." and the quotes of the
    tab-separated form taken off."""
    text = (text or "").strip()
    if text.startswith("="):
        text = text[1:]
    if len(text) >= 2 and text[0] == '"' and text[-1] == '"':
        text = text[1:-1]
    return text.strip()


NO_LINES = re.compile(r"no lines are available|no lines were found|not found in|"
                      r"unrecognized spectrum|no data", re.IGNORECASE)


def _asd_levels(values, at):
    """The levels of a row of the lines form, or None when its energies are missing."""
    def field(name):
        i = at.get(name)
        return values[i] if i is not None and i < len(values) else ""
    lower = leading_number(field("Ei(cm-1)"))
    upper = leading_number(field("Ek(cm-1)"))
    if lower is None or upper is None or float(upper) <= float(lower):
        return None
    terms = [" ".join(part for part in (field("conf_" + end), field("term_" + end)) if part)
             for end in ("i", "k")]
    return (lower, upper, field("J_i"), field("J_k"), terms[0], terms[1])


def parse_asd(text, symbol, stages, medium_asked, need_intensity=True):
    """The lines of an answer of the lines form in its text form (tab-separated, or CSV): rows
    with an observed wavelength and a relative intensity, each intensity's first number as
    written ("500h" -> "500", "(30)" -> "30", "7.50" -> "7.50"), the medium from the heading of
    the wavelength column. stages is the list of stages asked for; an answer without a stage
    column holds the one stage asked for. An answer that says no lines match is an empty list."""
    text = text.lstrip("\ufeff")
    lines_of_text = [line for line in text.splitlines() if line.strip()]
    head_at = next((i for i, line in enumerate(lines_of_text) if "obs_wl" in line), None)
    if head_at is None:
        if NO_LINES.search(text) or not text.strip():
            return []
        raise FormatError("an answer of the lines form for %s without the column of observed "
                          "wavelengths" % symbol)
    head_line = lines_of_text[head_at]
    delimiter = "\t" if "\t" in head_line else ","
    reader = csv.reader(io.StringIO("\n".join(lines_of_text[head_at:])), delimiter=delimiter)
    head = [_asd_value(name) for name in next(reader)]
    wavelength_at = next((i for i, name in enumerate(head) if name.startswith("obs_wl")), None)
    intensity_at = next((i for i, name in enumerate(head) if name == "intens"), None)
    if intensity_at is None:
        raise FormatError("an answer of the lines form for %s without the column of "
                          "intensities" % symbol)
    wavelength_name = head[wavelength_at]
    if not wavelength_name.endswith("(A)"):
        raise FormatError("wavelengths of %s not in angstroms: %s" % (symbol, wavelength_name))
    if "_air" in wavelength_name:
        medium = "air"
    elif "_vac" in wavelength_name:
        medium = "vacuum"
    else:
        medium = medium_asked
    stage_at = next((i for i, name in enumerate(head) if name == "sp_num"), None)
    element_at = next((i for i, name in enumerate(head) if name == "element"), None)
    level_at = {name: i for i, name in enumerate(head)
                if name in ("Ei(cm-1)", "Ek(cm-1)", "conf_i", "term_i", "J_i", "conf_k", "term_k",
                            "J_k")}
    if stage_at is None and len(stages) != 1:
        raise FormatError("an answer of the lines form for %s without the stage of its lines"
                          % symbol)
    lines = []
    for fields in reader:
        values = [_asd_value(field) for field in fields]
        if len(values) <= max(wavelength_at, intensity_at):
            continue  # a note or a cut row
        if element_at is not None and element_at < len(values) and values[element_at] != symbol:
            continue
        if stage_at is not None:
            stage_text = values[stage_at] if stage_at < len(values) else ""
            if not stage_text.isdigit():
                continue
            stage = int(stage_text)
        else:
            stage = stages[0]
        if stage not in stages:
            continue
        wavelength = leading_number(values[wavelength_at])
        intensity = leading_number(values[intensity_at])
        if wavelength is None or (intensity is None and need_intensity):
            continue  # not observed, or no relative intensity
        lines.append(Line(symbol, stage, wavelength, medium, intensity or "", "", "asd",
                          _asd_levels(values, level_at)))
    return lines


def match_levels(lines, observed):
    """Gives each line of the handbook the levels of the lines form's observed lines (observed)
    of its stage and medium within half a unit of its wavelength's last decimal."""
    for line in lines:
        decimals = len(line.wavelength.partition(".")[2])
        tolerance = 0.5 * 10 ** -decimals + 1e-9
        value = float(line.wavelength)
        found = {other.levels for other in observed
                 if other.levels and other.stage == line.stage and other.medium == line.medium
                 and abs(float(other.wavelength) - value) <= tolerance}
        line.levels = found.pop() if len(found) == 1 else None
        line.match = "unique" if line.levels else ("ambiguous" if found else "none")
    return lines


# --- The whole list --------------------------------------------------------------------------------

def asd_stages(z):
    """The stages III to V that element z has (an ion of stage s keeps z - s + 1 electrons)."""
    return [stage for stage in (3, 4, 5) if stage <= z]


def roman_range(stages):
    names = {1: "I", 2: "II", 3: "III", 4: "IV", 5: "V"}
    if len(stages) == 1:
        return names[stages[0]]
    return "%s-%s" % (names[stages[0]], names[stages[-1]])


def element_lines(z, fetch):
    """All lines of element z, in the list's order: by wavelength, rows of equal wavelength in
    the order of their sources (handbook first, then stage by stage)."""
    symbol, name = ELEMENTS[z - 1]
    lines = parse_handbook(fetch("handbook-%02d-%s.htm" % (z, name),
                                 HANDBOOK_URL.format(name=name)), symbol)
    # The levels of the handbook's lines, from the lines form's observed lines of stages I, II.
    handbook_stages = [stage for stage in (1, 2) if stage <= z]
    observed = []
    for first, last, show_av, medium, keeps in ASD_RANGES:
        query = asd_query(symbol, roman_range(handbook_stages), first, last, show_av)
        answer = fetch("asdlevels-%02d-%s-%s-%s.txt" % (z, symbol, first, last),
                       ASD_URL + "?" + query)
        observed.extend(line for line in parse_asd(answer, symbol, handbook_stages, medium, False)
                        if keeps(float(line.wavelength)))
    match_levels(lines, observed)
    stages = asd_stages(z)
    if stages:
        for first, last, show_av, medium, keeps in ASD_RANGES:
            query = asd_query(symbol, roman_range(stages), first, last, show_av)
            answer = fetch("asd-%02d-%s-%s-%s.txt" % (z, symbol, first, last),
                           ASD_URL + "?" + query)
            found = parse_asd(answer, symbol, stages, medium)
            lines.extend(line for line in found if keeps(float(line.wavelength)))
    lines.sort(key=lambda line: float(line.wavelength))
    return lines


def check(lines):
    """What is wrong with the list; empty when nothing is."""
    problems = []
    present = set()
    previous = (0, 0.0)
    for number, line in enumerate(lines, start=2):
        z = ATOMIC_NUMBER.get(line.element)
        if z is None:
            problems.append("row %d: unknown element %r" % (number, line.element))
            continue
        present.add(z)
        if not 1 <= line.stage <= 5:
            problems.append("row %d: stage %r is not 1 to 5" % (number, line.stage))
        if not line.wavelength or leading_number(line.wavelength) != line.wavelength:
            problems.append("row %d: wavelength %r" % (number, line.wavelength))
            continue
        if line.medium not in ("air", "vacuum"):
            problems.append("row %d: medium %r" % (number, line.medium))
        if not line.intensity or leading_number(line.intensity) != line.intensity:
            problems.append("row %d: intensity %r" % (number, line.intensity))
        if any(c not in HANDBOOK_CODES for c in line.codes):
            problems.append("row %d: codes %r" % (number, line.codes))
        if line.source not in ("handbook", "asd"):
            problems.append("row %d: source %r" % (number, line.source))
        key = (z, float(line.wavelength))
        if key < previous:
            problems.append("row %d: out of order (%s %s after element %d at %s)"
                            % (number, line.element, line.wavelength, previous[0], previous[1]))
        previous = key
    missing = [ELEMENTS[z - 1][0] for z in range(1, len(ELEMENTS) + 1) if z not in present]
    if missing:
        problems.append("no lines of " + ", ".join(missing))
    return problems


def write_atomically(path, lines, header=HEADER, row=Line.row):
    """Writes the list (or, with LEVELS_HEADER and Line.levels_row, its levels) to a temporary
    file beside path and renames it to path."""
    folder = os.path.dirname(os.path.abspath(path))
    os.makedirs(folder, exist_ok=True)
    handle, temporary = tempfile.mkstemp(prefix=".lines-", suffix=".csv.part", dir=folder)
    try:
        with os.fdopen(handle, "w", encoding="utf-8", newline="") as out:
            writer = csv.writer(out, lineterminator="\n")
            writer.writerow(header)
            for line in lines:
                writer.writerow(row(line))
            out.flush()
            os.fsync(out.fileno())
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        if os.path.exists(temporary):
            os.unlink(temporary)
        raise


# --- Fetching ---------------------------------------------------------------------------------------

class Fetcher:
    """Answers of the services by the name of their cache file: from the cache folder when an
    earlier run kept them, otherwise from the network, one request at a time with a pause before
    each, kept in the cache once complete."""

    def __init__(self, cache, pause, timeout, opener=None, sleep=time.sleep):
        self.cache = cache
        self.pause = pause
        self.timeout = timeout
        self.opener = opener or urllib.request.urlopen
        self.sleep = sleep
        self.requests = 0

    def __call__(self, name, url):
        path = os.path.join(self.cache, name)
        if os.path.exists(path):
            with open(path, encoding="utf-8") as cached:
                return cached.read()
        if self.requests:
            self.sleep(self.pause)
        self.requests += 1
        request = urllib.request.Request(url, headers={"User-Agent": USER_AGENT})
        try:
            with self.opener(request, timeout=self.timeout) as answer:
                body = answer.read()
                charset = answer.headers.get_content_charset() if hasattr(answer, "headers") \
                    else None
        except urllib.error.HTTPError as error:
            raise Unreachable("%s answered %d %s" % (host_of(url), error.code, error.reason))
        except (urllib.error.URLError, OSError) as error:
            reason = getattr(error, "reason", error)
            raise Unreachable("%s cannot be reached: %s" % (host_of(url), reason))
        text = body.decode(charset or "utf-8", errors="replace")
        os.makedirs(self.cache, exist_ok=True)
        temporary = path + ".part"
        with open(temporary, "w", encoding="utf-8") as out:
            out.write(text)
        os.replace(temporary, path)
        return text


def host_of(url):
    return urllib.parse.urlsplit(url).netloc or url


def levels_path(output):
    """The levels list beside the line list output."""
    return os.path.join(os.path.dirname(os.path.abspath(output)), "line_levels.csv")


def download(output, fetch, say=print):
    """Fetches every element, checks the list and writes it to output and its levels beside it
    (levels_path). Returns the exit code."""
    lines = []
    for z, (symbol, _) in enumerate(ELEMENTS, start=1):
        say("%s: %d z %d" % (symbol, z, len(ELEMENTS)))
        lines.extend(element_lines(z, fetch))
    problems = check(lines)
    if problems:
        for problem in problems[:20]:
            say("error: " + problem)
        raise FormatError("the downloaded list is not sound (%d problem(s)); %s was not written"
                          % (len(problems), output))
    write_atomically(levels_path(output), lines, LEVELS_HEADER, Line.levels_row)
    write_atomically(output, lines)
    stages = [sum(1 for line in lines if line.stage == s) for s in range(1, 6)]
    say("%s: %d lines (stages I-V: %s)" % (output, len(lines),
                                            ", ".join(str(n) for n in stages)))
    say("%s: %d lines with their levels" % (levels_path(output),
                                            sum(1 for line in lines if line.match == "unique")))
    return 0


def main(argv=None):
    top = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(
        description="Downloads the line list of the elements 1 to 99 from NIST (the Handbook of "
                    "Basic Atomic Spectroscopic Data and the Atomic Spectra Database).")
    parser.add_argument("--output", default=os.path.join(top, "data", "lines.csv"),
                        help="the line list to write (default: data/lines.csv)")
    parser.add_argument("--cache", default=os.path.join(top, ".get-lines-cache"),
                        help="the folder that keeps NIST's answers, so that an interrupted run "
                             "goes on where it stopped (default: .get-lines-cache)")
    parser.add_argument("--pause", type=float, default=1.0,
                        help="seconds between two requests (default: 1)")
    parser.add_argument("--timeout", type=float, default=30.0,
                        help="seconds to wait for one answer (default: 30)")
    parser.add_argument("--keep-cache", action="store_true",
                        help="keep the cache folder once the list is written")
    args = parser.parse_args(argv)

    print("Downloading the line list from NIST into %s" % args.output)
    print("Answers are kept in %s; a run started again after an interruption goes on from there."
          % args.cache)
    fetch = Fetcher(args.cache, args.pause, args.timeout)
    try:
        code = download(args.output, fetch)
    except Unreachable as error:
        print("get-lines: %s." % error, file=sys.stderr)
        print("get-lines: NIST could not be reached, so no line list was written. Run "
              "scripts/get-lines.sh again when the network is there; it goes on where it "
              "stopped.", file=sys.stderr)
        return 3
    except FormatError as error:
        print("get-lines: %s." % error, file=sys.stderr)
        print("get-lines: NIST's answer was not in the expected form, so no line list was "
              "written. The answers received are in %s." % args.cache, file=sys.stderr)
        return 4
    except KeyboardInterrupt:
        print("get-lines: interrupted; no line list was written. Run it again to go on where it "
              "stopped.", file=sys.stderr)
        return 130
    if code == 0 and not args.keep_cache:
        for name in os.listdir(args.cache):
            os.unlink(os.path.join(args.cache, name))
        os.rmdir(args.cache)
    return code


if __name__ == "__main__":
    sys.exit(main())
