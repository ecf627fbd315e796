#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into corpus/<target>/ (run from anywhere).

The seeds are ours: small catalogues in the record layout of catalog.dat, cut and bent ones, and
line lists, among them the inputs that once went wrong."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SYMBOLS = ("H He Li Be B C N O F Ne Na Mg Al Si P S Cl Ar K Ca Sc Ti V Cr Mn Fe Co Ni Cu Zn Ga Ge "
           "As Se Br Kr Rb Sr Y Zr Nb Mo Tc Ru Rh Pd Ag Cd In Sn Sb Te I Xe Cs Ba La Ce Pr Nd Pm "
           "Sm Eu Gd Tb Dy Ho Er Tm Yb Lu Hf Ta W Re Os Ir Pt Au Hg Tl Pb Bi Po At Rn Fr Ra Ac Th "
           "Pa U Np Pu Am Cm Bk Cf Es").split()
ROMAN = ["-", "I", "II", "III", "IV", "V"]


def record(z, stage, intensity, wavelength, medium="A", codes="    ", source="seed"):
    r = bytearray(b" " * 60)
    r[0:2] = b"%02d" % (z % 100)
    r[4:5] = stage if isinstance(stage, bytes) else str(stage).encode()
    field = intensity if isinstance(intensity, bytes) else str(intensity).encode()
    r[6:12] = field.rjust(6)[:6]
    r[12:16] = codes.encode()[:4].ljust(4)
    field = wavelength if isinstance(wavelength, bytes) else str(wavelength).encode()
    r[17:27] = field.rjust(10)[:10]
    r[28:29] = medium.encode()
    symbol = SYMBOLS[(z - 1) % 99].encode()
    r[30:30 + len(symbol)] = symbol
    roman = ROMAN[stage if isinstance(stage, int) and 0 <= stage <= 5 else 0].encode()
    r[33:33 + len(roman)] = roman
    r[37:37 + len(source)] = source.encode()[:22]
    r[59:60] = b"\n"
    return bytes(r)


def catalogue(lines):
    """Records grouped by element, a placeholder for every element without lines."""
    out = b""
    for z in range(1, 100):
        mine = [l for l in lines if l[0] == z]
        if not mine:
            out += record(z, 0, 0, 0, "-", source="no lines")
        for line in mine:
            out += record(*line)
    return out


GOOD = catalogue([
    (1, 1, 180, "6562.79", "A", " H  "), (1, 1, 80, "4861.33"), (1, 1, 1000, "1215.67", "V"),
    (2, 2, 300, "4685.7", "V"), (11, 1, 1000, "5889.95"), (11, 1, 500, "5895.924"),
    (26, 1, 30, "3719.935", "A", " CW "), (26, 2, "1.5e8", "2599.40"), (99, 4, "0.5", "1234.5"),
])
STRANGE = catalogue([
    (1, 1, b"nan", b"nan"), (1, 1, b"inf", b"inf"), (1, 2, b"1e999", b"1e999"),
    (1, 3, b"-0", b"-0"), (1, 4, b"      ", b"          "), (1, 5, b"\0\0\0\0\0\0", b"\0" * 10),
    (2, 1, b"-1e999", b"-5000"), (2, 1, b"1e-400", b"4.9e-324"), (2, 1, b"0x1p3", b"0x1p12"),
    (3, 1, b"999999", b"9999999999"), (3, 1, b"1", b"0.00000001"), (3, 9, b"5", b"5000"),
])


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# --- Number conversion -------------------------------------------------------------------------
for name, text in [
    ("nan", b"nan"), ("inf", b"inf"), ("minus_inf", b"-INFINITY"), ("1e999", b"1e999"),
    ("minus_1e999", b"-1e999"), ("minus_0", b"-0"), ("minus_point", b"-."), ("blanks", b"      "),
    ("tab_number", b"\t -7.25E+02xyz"), ("nul", b"\0\0\0"), ("nul_inside", b"12\x0034"),
    ("hex", b"0x1p3"), ("exponent_alone", b"1e"), ("exponent_sign", b"1e+"), ("plus_point", b"+.5"),
    ("trailing_point", b"5000."), ("underflow", b"1e-400"), ("denormal", b"4.9406564584124654e-324"),
    ("long_digits", b"123456789012345678901234567890.123456789"), ("wavelength", b"  6562.711"),
    ("intensity", b" 1.5e8"), ("halfway", b"9007199254740993"), ("max", b"1.7976931348623157e308"),
    ("empty", b""), ("two_points", b"1.2.3"), ("sign_only", b"+"), ("record_field", b"10258.1662"),
]:
    write("fuzz_number", name, text)

# --- Scan --------------------------------------------------------------------------------------
write("fuzz_scan", "good_small", GOOD)
write("fuzz_scan", "strange_fields", STRANGE)
for cut in (0, 1, 2, 59, 61, 119, len(GOOD) - 30):
    write("fuzz_scan", "cut_%d" % cut, GOOD[:cut])
write("fuzz_scan", "groups_120", b"".join(record(i % 10 + 1, 1, 10, 5000 + i) for i in range(120)))
write("fuzz_scan", "first_key_is_1", b"\x30\x01" + GOOD[2:600])
write("fuzz_scan", "nul_bytes", b"\0" * 600)
write("fuzz_scan", "nul_then_records", b"\0" * 60 + GOOD[:600])
write("fuzz_scan", "blanks", b" " * 600)
write("fuzz_scan", "one_group", b"".join(record(5, 1, 10, 5000 + i) for i in range(30)))

# --- Columns and extents -----------------------------------------------------------------------
NAN = struct.unpack("<d", struct.pack("<Q", 0x7FF8000000000001))[0]


def header(lo, hi, exposure=50, width=632, stages=0x1F, angstroms=False, log=False, colour=True,
           log_kind=1, darker=True, kind=0):
    flags = stages | (0x20 if angstroms else 0) | (0x40 if log else 0) | (0x80 if colour else 0)
    h = struct.pack("<ddih", lo, hi, exposure, width) + bytes([flags, log_kind & 0xFF, darker, kind])
    return h + b"\0" * (32 - len(h))


for name, h in [
    ("visible_nm", header(380, 780, kind=1)),
    ("visible_angstroms", header(3800, 7800, angstroms=True, kind=1)),
    ("full_range", header(0, 0, kind=2)),
    ("full_range_log", header(0, 0, kind=2, log=True)),
    ("natural_log", header(380, 780, log=True, log_kind=2)),
    ("zoomed", header(656.0, 656.5, exposure=100)),
    ("exposure_0", header(100, 2000, exposure=0)),
    ("exposure_negative", header(100, 2000, exposure=-100)),
    ("exposure_huge", header(100, 2000, exposure=2147483647)),
    ("nan_view", header(NAN, NAN)),
    ("infinite_view", header(float("-inf"), float("inf"))),
    ("zero_span", header(500, 500)),
    ("reversed", header(780, 380)),
    ("tiny_span", header(0, 1e-300)),
    ("huge_span", header(-1e308, 1e308)),
    ("width_0", header(380, 780, width=0)),
    ("width_negative", header(380, 780, width=-5)),
    ("width_640", header(380, 780, width=640)),
    ("width_max", header(380, 780, width=32767)),
    ("no_stages", header(380, 780, stages=0)),
]:
    write("fuzz_columns", name, h + GOOD)
write("fuzz_columns", "strange_fields", header(0, 0, kind=2) + STRANGE)
write("fuzz_columns", "strange_fields_visible", header(380, 780, kind=1) + STRANGE)
write("fuzz_columns", "cut", header(380, 780, kind=1) + GOOD[:119])
write("fuzz_columns", "groups_120",
      header(0, 0, kind=2) + b"".join(record(i % 10 + 1, 1, 10, 5000 + i) for i in range(120)))

# --- Import ------------------------------------------------------------------------------------
HEAD = b"element,stage,wavelength_A,medium,intensity,codes,source\n"
GOOD_LIST = HEAD + (b"H,1,6562.79,air,90,P,handbook\n"
                    b"H,1,1215.67,vacuum,1000,,asd\n"
                    b"Na,1,5889.97,air,900,P,handbook\n"
                    b"Fe,2,2599.40,air,1.5e8,Pcw,\"lab, \"\"A\"\"\"\n"
                    b"Es,4,1234.5,vacuum,0.5,hl,a source of 22 bytes..\n")
for name, text in [
    ("good_small", GOOD_LIST),
    ("bom_crlf_quotes", b"\xEF\xBB\xBF" + HEAD.replace(b"\n", b"\r\n") +
     b" Na , 2 ,\"3533.01\", Vacuum ,\"1.5e8\",\"Pcw\",\"lab\"\r\n\r\n"),
    # A positive wavelength that its 10-character field would round to 0.
    ("item1_wavelength_becomes_0", HEAD + b"H,1,0.00000000001,air,10,,handbook\n"),
    ("item1_rounds_to_0", HEAD + b"H,1,0.000000004,air,10,,handbook\n"),
    ("item1_rounds_up", HEAD + b"H,1,0.000000005,air,10,,handbook\nH,1,99999.99999,air,1,,asd\n"),
    # The line list that was given as its own output, and the one whose write was killed.
    ("item2_item3_line_list", GOOD_LIST),
    # A long field with a NUL byte and a terminal escape in it.
    ("item4_long_field", HEAD + b"Fe,1,5000,air,10,,\"xx\0\x1b[2J" + b"x" * 300 + b"\"\n"),
    ("item4_control_in_code", HEAD + b"Fe,1,5000,air,10,c\x07,asd\n"),
    ("item4_nul_element", HEAD + b"F\0,1,5000,air,10,,asd\n"),
    # A number field of 16,000 digits, which once took time growing with the square of its
    # length (and more than the fuzzer's time limit).
    ("item2_long_number", HEAD + b"H,1,5000,air,0." + b"1" * 16000 + b",,asd\n"),
    ("nan", HEAD + b"H,1,nan,air,nan,,asd\n"),
    ("inf", HEAD + b"H,1,5000,air,inf,,asd\nH,1,inf,air,1,,asd\n"),
    ("1e999", HEAD + b"H,1,5000,air,1e999,,asd\n"),
    ("minus_0", HEAD + b"H,1,-0,air,-0,,asd\nH,1,5000,air,0,,asd\n"),
    ("blanks", HEAD + b"   ,  ,   ,   ,   ,  ,  \n"),
    ("nul_bytes", HEAD + b"\0\0\0\0\0\0\n"),
    ("intensity_forms", HEAD + b"H,1,5000,air,12345678,,asd\nH,1,5001,air,0.0000001,,asd\n"
     b"H,1,5002,air,1e308,,asd\nH,1,5003,air,99950000,,asd\nH,1,5004,air,0.000012345,,asd\n"),
    ("wavelength_forms", HEAD + b"H,1,10258.16624,air,1,,asd\nH,1,123456789.55,air,1,,asd\n"
     b"H,1,0000000006562.7,air,1,,asd\nH,1,5000.,vacuum,1,,asd\n"),
    ("eight_fields", HEAD + b"Fe,1,5000,air,10,,asd,x\n"),
    ("open_quote", HEAD + b"Fe,1,\"5000,air,10,,asd\n"),
    ("header_only", HEAD),
    ("empty", b""),
]:
    write("fuzz_import", name, text)

# --- Measured spectra as text --------------------------------------------------------------------
for name, text in [
    ("comma_csv", b"wavelength (nm),intensity\n400.5,10\n401,12\n402,8\n"),
    ("semicolon_decimal_comma", "Długość fali [nm];Natężenie\n400,5;10,25\n401,0;12\n402;8,5\n"
     .encode()),
    ("tabs_crlf", b"400,5\t1\r\n401,5\t2\r\n402,5\t3\r\n"),
    ("blanks_exponents", b"  4000  1e3\n4001\t -2.5E+2\n4002   +3\n"),
    ("angstrom_utf8", "λ (Å)\tI\n4000\t1\n4001\t2\n4002\t3\n".encode()),
    ("pixels_three_columns", b"pixel,wavelength_nm,intensity\n0,400,5\n1,401,6\n2,402,7\n"),
    ("comments", b"# made by hand\n% units: nm\n400 1\n# middle\n401 2\n402 3\n"),
    ("unsorted_duplicates", b"402,3\n400,1\n401,2\n401,4\n401,6\n"),
    ("quoted", b"\"wavelength\",\"intensity\"\n\"400\",\"1\"\n\"401\",\"2\"\n\"402\",\"3\"\n"),
    ("bom", b"\xEF\xBB\xBFnm;I\n400;1\n401;2\n402;3\n"),
    ("fibre_export", b"Data from spectrum.txt Node\n\nDate: Mon Dec 14 10:00:00 CET 2026\n"
     b"Integration Time (sec): 1.000000E-1\nNumber of Pixels in Spectrum: 3\n"
     b">>>>>Begin Spectral Data<<<<<\n400,12\t101,50\n400,35\t99,25\n400,58\t250,00\n"
     b">>>>>End Spectral Data<<<<<\n"),
    ("nan_inf", b"400,1\n401,NaN\n402,inf\n403,-1.#INF\n"),
    ("huge_tiny", b"1,1e999\n2,1e-400\n3,1" + b"0" * 400 + b"\n"),
    ("deep_far", b"0 3\n0.001 -5e28\n0.5 2.5\n6.3 3\n6.5 0.3\n10 1\n200 5\n401.5 2\n402.5 1.75\n"
     b"413 1.5\n1000 3\n40041 1\n40100 2\n40615 205\n1e300 3\n"),
    ("single_column", b"nm\n400\n401\n402\n"),
    ("text_in_data", b"400,1\n401,abc\n402,3\n"),
    ("empty_field", b"400;1\n401;;3\n"),
    ("control_bytes", b"400,1\n401,\x1b[31m\n"),
    ("empty", b""),
    ("blank_lines", b"\n  \n\t\r\n"),
    # Rows of one x near the largest double, whose sum once overflowed to infinity.
    ("duplicates_1e308", b"400,1\n401,1e308\n401,1e308\n402,1.7976931348623157e308\n"
     b"402,1.7976931348623157e308\n403,-1.7e308\n403,1.7e308\n"),
    # Old Mac line ends, which once read as one line without numbers.
    ("cr_only", b"wavelength (nm),intensity\r400.5,10\r401,12\r402,8\r"),
    ("cr_lf_mixed", b"400 1\r401 2\n402 3\r\n403 4\r"),
    # A long header before three rows: lines counted, not kept.
    ("many_header_lines", b"#\n" * 5000 + b"Widmo\n" * 500 + b"nm,I\n400,1\n401,2\n402,3\n"),
    # A ramp with a spike every 20 samples: many peaks, each with a long way to the start.
    ("ramp_spikes", b"".join(b"%d %g\n" % (i, 0.5 * i + (60 if i % 20 == 10 else 0))
                             for i in range(2000))),
    # Pixels whose made-up scale of the target reaches zero or beyond the doubles.
    ("scale_beyond_doubles", b"0 1\n1 2\n1e308 3\n1.7e308 4\n"),
    ("scale_below_zero", b"-1e6 1\n0 2\n1 3\n2 4\n"),
]:
    write("fuzz_spectrum_text", name, text)


# --- FITS ----------------------------------------------------------------------------------------
def fits(cards, data=b""):
    """A FITS file: the cards (80 characters each) in 2880-byte blocks, END, then the data."""
    text = b"".join(c.encode().ljust(80)[:80] for c in cards + ["END"])
    text += b" " * (-len(text) % 2880)
    return text + data + b"\0" * (-len(data) % 2880)


def floats(values):
    return b"".join(struct.pack(">f", v) for v in values)


def shorts(values):
    return b"".join(struct.pack(">h", v) for v in values)


RAMP = [10.0 + 100.0 * (i % 17 == 8) for i in range(64)]
START = ["SIMPLE  =                    T", "BITPIX  =                  -32"]
for name, data in [
    ("pixels_1d", fits(START + ["NAXIS   =                    1", "NAXIS1  =                   64"],
                       floats(RAMP))),
    ("linear_angstrom", fits(START + ["NAXIS   =                    1", "NAXIS1  =                   64",
                                      "CTYPE1  = 'WAVE    '", "CRVAL1  =               4000.0",
                                      "CDELT1  =                  2.5", "CRPIX1  =                  1.0",
                                      "CUNIT1  = 'Angstrom'"], floats(RAMP))),
    ("cd_metres_reversed", fits(START + ["NAXIS   =                    1", "NAXIS1  =                   64",
                                         "CRVAL1  =              6.5E-07", "CD1_1   =              -1.0E-10",
                                         "CRPIX1  =                 32.0", "CUNIT1  = 'm       '"],
                                floats(RAMP))),
    ("iraf_note", fits(START + ["NAXIS   =                    2", "NAXIS1  =                   64",
                                "NAXIS2  =                    1", "CRVAL1  =               4000.0",
                                "CDELT1  =                  2.5",
                                "WAT1_001= 'wtype=linear label=Wavelength units=angstroms'"],
                       floats(RAMP))),
    ("log_lambda", fits(START + ["NAXIS   =                    1", "NAXIS1  =                   64",
                                 "CTYPE1  = 'WAVE-LOG'", "CRVAL1  =                  3.6",
                                 "CDELT1  =               0.0001"], floats(RAMP))),
    ("dc_flag", fits(START + ["NAXIS   =                    1", "NAXIS1  =                   64",
                              "CRVAL1  =                  3.6", "CDELT1  =               0.0001",
                              "DC-FLAG =                    1"], floats(RAMP))),
    ("frequency", fits(START + ["NAXIS   =                    1", "NAXIS1  =                   64",
                                "CTYPE1  = 'FREQ    '", "CRVAL1  =               1.0E14",
                                "CDELT1  =                1.0E9"], floats(RAMP))),
    ("nan_inside", fits(START + ["NAXIS   =                    1", "NAXIS1  =                    5"],
                        floats([1, 2, float("nan"), 4, 5]))),
    ("nan_ends", fits(START + ["NAXIS   =                    1", "NAXIS1  =                    6"],
                      floats([float("nan"), 2, 3, 4, 5, float("nan")]))),
    ("frame_16bit", fits(["SIMPLE  =                    T", "BITPIX  =                   16",
                          "NAXIS   =                    2", "NAXIS1  =                   16",
                          "NAXIS2  =                    8", "BZERO   =              32768.0",
                          "SATURATE=              60000.0"],
                         shorts([(x * 97 + y * 31) % 30000 - 32768 for y in range(8)
                                 for x in range(16)]))),
    ("cube", fits(START + ["NAXIS   =                    3", "NAXIS1  =                    4",
                           "NAXIS2  =                    4", "NAXIS3  =                    2"],
                  floats([1.0] * 32))),
    ("no_data", fits(["SIMPLE  =                    T", "BITPIX  =                    8",
                      "NAXIS   =                    0"])),
    ("cut", fits(START + ["NAXIS   =                    1", "NAXIS1  =                 1000"],
                 floats(RAMP))[:2880 + 100]),
    ("table_only", fits(["SIMPLE  =                    T", "BITPIX  =                    8",
                         "NAXIS   =                    0", "EXTEND  =                    T"]) +
     fits(["XTENSION= 'BINTABLE'", "BITPIX  =                    8", "NAXIS   =                    2",
           "NAXIS1  =                    8", "NAXIS2  =                    2",
           "PCOUNT  =                    0", "GCOUNT  =                    1",
           "TFIELDS =                    2", "TFORM1  = 'E       '", "TFORM2  = 'E       '"],
          floats([400, 1, 401, 2]))),
    # Axes whose product wraps within 64 bits to the 100 (or 101) values that follow.
    ("axes_wrap_to_100", fits(START + ["NAXIS   =                    2",
                                       "NAXIS1  =           4294967306",
                                       "NAXIS2  =  9223372032559808522"], floats([5.0] * 100))),
    ("axis_beyond_int", fits(START + ["NAXIS   =                    2",
                                      "NAXIS1  =           2147483653",
                                      "NAXIS2  =  3135946483854789857"], floats([5.0] * 101))),
    # Doubles beyond the range of floats, once turned into zeros "without a value".
    ("doubles_beyond_float", fits(["SIMPLE  =                    T",
                                   "BITPIX  =                  -64",
                                   "NAXIS   =                    2", "NAXIS1  =                    6",
                                   "NAXIS2  =                    3"],
                                  b"".join(struct.pack(">d", v) for v in
                                           [1.0] * 6 + [1e39, 2e100, -3e300, 1.5e308, 1e200, 7e50]
                                           + [1.0] * 6))),
    ("integers_scaled_beyond_float", fits(["SIMPLE  =                    T",
                                           "BITPIX  =                   16",
                                           "NAXIS   =                    2",
                                           "NAXIS1  =                    4",
                                           "NAXIS2  =                    4",
                                           "BSCALE  =               1.0E300"],
                                          shorts([(i * 977) % 32000 - 16000 for i in range(16)]))),
]:
    # The target puts the signature "SIMPLE  =" in front of every input itself.
    assert data.startswith(b"SIMPLE  =")
    write("fuzz_fits", name, data[9:])
