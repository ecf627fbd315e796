#!/usr/bin/env python3
"""Tests of the line list downloader: its readers of NIST's answers on small made-up answers of the
same form (fixtures/), its checks of the list, the atomic write, resuming from the cache, and its
end when the service cannot be reached. Nothing here uses the network."""

import contextlib
import io
import os
import sys
import tempfile
import unittest
import urllib.error

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import get_lines  # noqa: E402
from get_lines import Line  # noqa: E402


def fixture(name):
    with open(os.path.join(HERE, "fixtures", name), encoding="utf-8") as f:
        return f.read()


def rows(lines):
    return [",".join(line.row()) for line in lines]


class HandbookTables(unittest.TestCase):
    def test_a_strong_line_table_with_codes_media_and_footnotes(self):
        self.assertEqual(rows(get_lines.parse_handbook(fixture("handbook_strong_lines.htm"), "Fe")), [
            # The heading says vacuum: until the row that says "Air".
            "Fe,2,1001.234,vacuum,12,,handbook",
            "Fe,2,1612.5,vacuum,250,P,handbook",
            # 1700.01 has no intensity: no line of the list.
            "Fe,1,3000.123,air,40,Pc,handbook",
            "Fe,1,3001.5,air,7,hl,handbook",  # codes split by a space; a footnote mark
            "Fe,2,4000.01,air,1500,cw,handbook",
            # Fe III is not the handbook's.
            "Fe,1,25001.7,air,60,cP,handbook",  # codes in the order given
        ])

    def test_without_a_medium_the_wavelength_decides_and_codes_may_share_the_cell(self):
        self.assertEqual(rows(get_lines.parse_handbook(fixture("handbook_no_medium.htm"), "Na")), [
            "Na,1,1111.11,vacuum,90,P,handbook",
            "Na,2,2222.2,air,5,r,handbook",  # the stage alone
            "Na,1,6000.006,air,1000,P,handbook",
        ])

    def test_another_elements_spectra_are_passed_over(self):
        self.assertEqual(get_lines.parse_handbook(fixture("handbook_strong_lines.htm"), "F"), [])

    def test_a_page_without_the_table_is_a_format_error(self):
        for page in ("", "<html><body><p>Service unavailable</p></body></html>",
                     "<table><tr><td>1</td><td>2</td></tr></table>"):
            with self.subTest(page=page), self.assertRaises(get_lines.FormatError):
                get_lines.parse_handbook(page, "Fe")


class LinesForm(unittest.TestCase):
    def test_tab_separated_answer_in_air(self):
        lines = get_lines.parse_asd(fixture("asd_air.tsv"), "Fe", [3, 4, 5], "air")
        self.assertEqual(rows(lines), [
            "Fe,3,2100.50,air,500,,asd",  # the source's digits, trailing zero kept
            "Fe,3,2105.2,air,30,,asd",  # an intensity in parentheses
            # Fe IV: a line without an observed wavelength, one without an intensity, one with
            # "*" only: none is a line of the list.
            "Fe,5,3200.44,air,7.50,,asd",
            "Fe,5,3300.1,air,12,,asd",  # marks around both numbers
            # Fe VI and Co are not asked for.
            "Fe,3,19999.9,air,15,,asd",  # after a blank row
        ])

    def test_csv_answer_in_vacuum(self):
        lines = get_lines.parse_asd(fixture("asd_vacuum.csv"), "Ne", [3, 4, 5], "air")
        # The heading of the wavelength column decides the medium, not what was asked.
        self.assertEqual(rows(lines), [
            "Ne,3,150.021,vacuum,1000,,asd",
            "Ne,3,151.3,vacuum,0.5,,asd",
            "Ne,5,160.44,vacuum,200,,asd",
            "Ne,5,161.7,vacuum,40,,asd",
        ])

    def test_answer_of_one_spectrum_has_no_stage_column(self):
        lines = get_lines.parse_asd(fixture("asd_one_stage.tsv"), "Li", [3], "vacuum")
        self.assertEqual(rows(lines), ["Li,3,1200.5,vacuum,45,,asd", "Li,3,1210.25,vacuum,12,,asd"])
        with self.assertRaises(get_lines.FormatError):
            get_lines.parse_asd(fixture("asd_one_stage.tsv"), "Be", [3, 4], "vacuum")

    def test_no_lines_is_an_empty_list_and_other_pages_are_errors(self):
        self.assertEqual(get_lines.parse_asd(fixture("asd_no_lines.html"), "Fe", [3], "air"), [])
        self.assertEqual(get_lines.parse_asd("", "Fe", [3], "air"), [])
        for text in ("<html><body>Internal Server Error</body></html>",
                     "obs_wl_air(A)\tunc_obs_wl\n\"2000.1\"\t\"\"\n",
                     "obs_wl_air(nm)\tintens\n\"200.1\"\t\"5\"\n"):
            with self.subTest(text=text), self.assertRaises(get_lines.FormatError):
                get_lines.parse_asd(text, "Fe", [3], "air")

    def test_query_asks_for_observed_wavelengths_in_angstroms_as_text(self):
        query = get_lines.asd_query("Fe", "III-V", "2000", "20000", "2")
        for part in ("spectra=Fe+III-V", "low_w=2000", "upp_w=20000", "unit=0", "format=3",
                     "show_obs_wl=1", "intens_out=on", "show_av=2", "conf_out=on", "term_out=on",
                     "enrg_out=on", "J_out=on"):
            self.assertIn(part, query)

    def test_levels_of_the_lines_form_and_of_the_handbooks_lines(self):
        text = ("element\tsp_num\tobs_wl_air(A)\tintens\tconf_i\tterm_i\tJ_i\tconf_k\tterm_k\t"
                "J_k\tEi(cm-1)\tEk(cm-1)\n"
                "Na\t1\t\"5889.950954\"\t\"\"\t\"2p6.3s\"\t\"2S\"\t\"1/2\"\t\"2p6.3p\"\t\"2P*\"\t"
                "\"3/2\"\t\"0.000\"\t\"[16973.36619]\"\n"
                "Na\t1\t\"5895.924237\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\n"
                "Na\t1\t\"6000.01\"\t\"5\"\t\"a\"\t\"1S\"\t\"0\"\t\"b\"\t\"1P*\"\t\"1\"\t\"10\"\t\"20\"\n"
                "Na\t1\t\"6000.04\"\t\"5\"\t\"c\"\t\"1S\"\t\"0\"\t\"d\"\t\"1P*\"\t\"1\"\t\"30\"\t\"40\"\n")
        observed = get_lines.parse_asd(text, "Na", [1], "air", need_intensity=False)
        self.assertEqual(len(observed), 4)
        self.assertEqual(observed[0].levels,
                         ("0.000", "16973.36619", "1/2", "3/2", "2p6.3s 2S", "2p6.3p 2P*"))
        self.assertIsNone(observed[1].levels)
        # Only lines with an intensity for the list itself.
        self.assertEqual(len(get_lines.parse_asd(text, "Na", [1], "air")), 2)
        handbook = [Line("Na", 1, "5889.95", "air", "1000", "P", "handbook"),
                    Line("Na", 1, "5895.924", "air", "500", "P", "handbook"),
                    Line("Na", 1, "6000.0", "air", "5", "", "handbook"),
                    Line("Na", 2, "5889.95", "air", "5", "", "handbook")]
        get_lines.match_levels(handbook, observed)
        self.assertEqual([line.match for line in handbook],
                         ["unique", "none", "ambiguous", "none"])
        self.assertEqual(handbook[0].levels_row(), [
            "Na", "1", "5889.95", "air", "0.000", "16973.36619", "1/2", "3/2", "2p6.3s 2S",
            "2p6.3p 2P*", "unique"])
        self.assertEqual(handbook[2].levels_row()[4:], [""] * 6 + ["ambiguous"])

    def test_stages_of_light_elements(self):
        self.assertEqual([get_lines.asd_stages(z) for z in (1, 2, 3, 4, 5, 26)],
                         [[], [], [3], [3, 4], [3, 4, 5], [3, 4, 5]])
        self.assertEqual(get_lines.roman_range([3]), "III")
        self.assertEqual(get_lines.roman_range([3, 4, 5]), "III-V")


class Numbers(unittest.TestCase):
    def test_leading_number_keeps_the_digits_as_written(self):
        cases = {"4487.30": "4487.30", " 500h": "500", "(30)": "30", "[12]": "12", "7.50": "7.50",
                 "1500.": "1500", ".5": "0.5", "3300.1+": "3300.1", "*": None, "": None,
                 None: None, "<5": "5", "~2e3": "2"}
        for text, expected in cases.items():
            with self.subTest(text=text):
                self.assertEqual(get_lines.leading_number(text), expected)


def fake_answer(name):
    """A made-up answer for every request of a whole run: two handbook lines and one line per
    medium range of the lines form for every element."""
    z = int(name.split("-")[1])
    symbol = get_lines.ELEMENTS[z - 1][0]
    if name.startswith("handbook-"):
        return ("<table><tr><th>Intensity</th><th>Wavelength (&Aring;)</th><th>Spectrum</th></tr>"
                "<tr><td>%d P</td><td>%d.5</td><td>%s I</td></tr>"
                "<tr><td>9</td><td>1500.25</td><td>%s II</td></tr></table>"
                % (z, 3000 + z, symbol, symbol))
    first = name.split("-")[3]
    if name.startswith("asdlevels-"):
        # The handbook's stage I line from the ground level; its stage II line fits two pairs.
        head = "element\tsp_num\tobs_wl_%s(A)\tintens\tconf_i\tterm_i\tJ_i\tconf_k\tterm_k\tJ_k\t" \
               "Ei(cm-1)\tEk(cm-1)\n"
        if first == "2000":
            return head % "air" + "%s\t1\t\"%d.5012\"\t\"\"\t\"3s\"\t\"2S\"\t\"1/2\"\t\"3p\"\t" \
                "\"2P*\"\t\"3/2\"\t\"0.000\"\t\"%d\"\n" % (symbol, 3000 + z, 30000 + z)
        if first == "0" and z > 1:
            row = "%s\t2\t\"%s\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"%s\"\t\"%s\"\n"
            return head % "vac" + row % (symbol, "1500.251", "0", "66000") + \
                row % (symbol, "1500.248", "100", "66100")
        return ""
    wavelength = {"0": "1000.1", "2000": "5000.2", "20000": "30000.3"}[first]
    column = "obs_wl_air(A)" if first == "2000" else "obs_wl_vac(A)"
    stage = get_lines.asd_stages(z)[-1]
    return ("element\tsp_num\t%s\tintens\n%s\t%d\t\"%s\"\t\"%d\"\n"
            % (column, symbol, stage, wavelength, z))


class Run(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.output = os.path.join(self.folder.name, "data", "lines.csv")
        self.cache = os.path.join(self.folder.name, "cache")
        self.said = []
        self.pauses = []

    def tearDown(self):
        self.folder.cleanup()

    def fetcher(self, fail_at=None):
        requests = []

        def opener(request, timeout):
            self.assertEqual(timeout, 5)
            self.assertIn("Tarnevik", request.get_header("User-agent"))
            name = request.full_url
            requests.append(name)
            if fail_at is not None and len(requests) == fail_at:
                raise urllib.error.URLError("Temporary failure in name resolution")
            return Answer(fake_answer(self.names[name]).encode("utf-8"))

        self.names = {}
        fetch = get_lines.Fetcher(self.cache, pause=0.25, timeout=5, opener=opener,
                                  sleep=self.pauses.append)
        original = fetch.__call__

        def named(name, url):
            self.names[url] = name
            return original(name, url)

        return named, requests

    def test_a_whole_run_writes_a_sound_list_once(self):
        fetch, requests = self.fetcher()
        self.assertEqual(get_lines.download(self.output, fetch, self.said.append), 0)
        with open(self.output, encoding="utf-8") as f:
            text = f.read().splitlines()
        self.assertEqual(text[0], "element,stage,wavelength_A,medium,intensity,codes,source")
        self.assertEqual(text[1:6], [
            "H,2,1500.25,vacuum,9,,handbook", "H,1,3001.5,air,1,P,handbook",
            "He,2,1500.25,vacuum,9,,handbook", "He,1,3002.5,air,2,P,handbook",
            "Li,3,1000.1,vacuum,3,,asd"])
        self.assertIn("Fe,5,30000.3,vacuum,26,,asd", text)
        self.assertEqual(len(text) - 1, 99 * 2 + 97 * 3)
        self.assertIn("Fe: 26 z 99", self.said)
        self.assertEqual(self.said[0], "H: 1 z 99")
        self.assertEqual(len(requests), 99 + 99 * 3 + 97 * 3)
        # One request at a time, with a pause before each but the first.
        self.assertEqual(self.pauses, [0.25] * (len(requests) - 1))
        self.assertEqual(sorted(os.listdir(os.path.dirname(self.output))),
                         ["line_levels.csv", "lines.csv"])
        # The levels, row by row beside the lines.
        with open(get_lines.levels_path(self.output), encoding="utf-8") as f:
            levels = f.read().splitlines()
        self.assertEqual(len(levels), len(text))
        self.assertEqual(levels[0], ",".join(get_lines.LEVELS_HEADER))
        self.assertEqual(levels[1:6], [
            "H,2,1500.25,vacuum,,,,,,,none",
            "H,1,3001.5,air,0.000,30001,1/2,3/2,3s 2S,3p 2P*,unique",
            "He,2,1500.25,vacuum,,,,,,,ambiguous",
            "He,1,3002.5,air,0.000,30002,1/2,3/2,3s 2S,3p 2P*,unique",
            "Li,3,1000.1,vacuum,,,,,,,none"])

    def test_an_interrupted_run_leaves_no_list_and_the_next_one_goes_on(self):
        fetch, requests = self.fetcher(fail_at=120)
        with self.assertRaises(get_lines.Unreachable):
            get_lines.download(self.output, fetch, self.said.append)
        self.assertFalse(os.path.exists(self.output))
        self.assertEqual(len(os.listdir(self.cache)), 119)
        self.assertFalse([n for n in os.listdir(self.cache) if n.endswith(".part")])

        fetch, requests = self.fetcher()
        self.assertEqual(get_lines.download(self.output, fetch, self.said.append), 0)
        self.assertEqual(len(requests), 99 + 99 * 3 + 97 * 3 - 119)
        self.assertTrue(os.path.exists(self.output))

    def test_an_unsound_list_is_not_written(self):
        def fetch(name, url):
            if name.startswith("handbook-") and "-einsteinium" in name:
                return "<table><tr><th>Intensity</th><th>Wavelength</th><th>Spectrum</th></tr></table>"
            if name.startswith("asd-99-"):
                return ""
            return fake_answer(name)

        os.makedirs(os.path.dirname(self.output))
        with open(self.output, "w") as f:
            f.write("an earlier list\n")
        with self.assertRaises(get_lines.FormatError):
            get_lines.download(self.output, fetch, self.said.append)
        with open(self.output) as f:
            self.assertEqual(f.read(), "an earlier list\n")
        self.assertIn("error: no lines of Es", self.said)
        self.assertEqual(sorted(os.listdir(os.path.dirname(self.output))), ["lines.csv"])


class Checks(unittest.TestCase):
    def whole(self):
        return [Line(symbol, 1, "%d.5" % (1000 + z), "air", "5", "", "handbook")
                for z, (symbol, _) in enumerate(get_lines.ELEMENTS, start=1)]

    def test_a_sound_list_has_no_problems(self):
        self.assertEqual(get_lines.check(self.whole()), [])

    def test_problems_are_named(self):
        cases = [
            (lambda lines: lines.pop(25), "no lines of Fe"),
            (lambda lines: setattr(lines[3], "stage", 6), "row 5: stage 6 is not 1 to 5"),
            (lambda lines: setattr(lines[3], "wavelength", ""), "row 5: wavelength ''"),
            (lambda lines: setattr(lines[3], "medium", "glass"), "row 5: medium 'glass'"),
            (lambda lines: setattr(lines[3], "intensity", "(5)"), "row 5: intensity '(5)'"),
            (lambda lines: setattr(lines[3], "codes", "x"), "row 5: codes 'x'"),
            (lambda lines: lines.insert(1, Line("H", 1, "999", "air", "1", "", "asd")),
             "row 3: out of order (H 999 after element 1 at 1001.5)"),
            (lambda lines: lines.reverse(), "row 3: out of order (Cf 1098.5 after element 99 at 1099.5)"),
        ]
        for spoil, problem in cases:
            with self.subTest(problem=problem):
                lines = self.whole()
                spoil(lines)
                self.assertIn(problem, get_lines.check(lines))


class NoNetwork(unittest.TestCase):
    def test_an_unreachable_service_ends_quickly_with_a_message_and_no_list(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        output = os.path.join(folder.name, "lines.csv")
        saved = get_lines.HANDBOOK_URL, get_lines.ASD_URL
        self.addCleanup(lambda: (setattr(get_lines, "HANDBOOK_URL", saved[0]),
                                 setattr(get_lines, "ASD_URL", saved[1])))
        # Port 9 (discard) of this machine: nothing listens, the connection is refused.
        get_lines.HANDBOOK_URL = "http://127.0.0.1:9/{name}table2.htm"
        get_lines.ASD_URL = "http://127.0.0.1:9/lines1.pl"
        errors, out = io.StringIO(), io.StringIO()
        with contextlib.redirect_stderr(errors), contextlib.redirect_stdout(out):
            code = get_lines.main(["--output", output, "--cache",
                                   os.path.join(folder.name, "cache"), "--timeout", "5"])
        self.assertEqual(code, 3)
        self.assertFalse(os.path.exists(output))
        self.assertEqual(os.listdir(folder.name), [])
        self.assertIn("127.0.0.1:9 cannot be reached", errors.getvalue())
        self.assertIn("no line list was written", errors.getvalue())
        # It stops at the first request: no further ones, no pauses.
        self.assertIn("H: 1 z 99", out.getvalue())
        self.assertNotIn("He: 2 z 99", out.getvalue())


class Answer(io.BytesIO):
    """What urlopen gives, for the fake opener."""

    class Headers:
        def get_content_charset(self):
            return "utf-8"

    headers = Headers()


if __name__ == "__main__":
    unittest.main()
