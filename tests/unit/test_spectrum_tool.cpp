// tarnevik-spectrum: its arguments, exit codes (0 done, 1 a bad file, 2 wrong arguments), the
// CSV on standard output and the fit on standard error; in-process and as the installed program.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SpectrumTool.h"
#include "measure/Colour.h"
#include "measure/Source.h"
#include "support/CatalogFixture.h"
#include "support/MeasuredSpectra.h"
#include "support/SpectrumToolRun.h"

namespace {

using testing_support::Tool;
using testing_support::ToolRun;

// Counts newline characters, which equals the row count only because every line the tool writes
// ends in a newline.
std::size_t Rows(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

class SpectrumTool : public testing::Test {
protected:
    // Each file sits in a fresh temporary folder made for each test, so tests cannot see each
    // other's files.
    void SetUp() override {
        // A pixel profile with peaks at pixels 20, 50 and 80, a nm spectrum, one without a unit.
        std::ofstream pixels(folder_.File("piksele.csv"));
        // A header row and semicolon separators; each of the 101 rows is 5 plus three Gaussian
        // bumps of height 100 and variance 4, so the peak rows read about 105.
        pixels << "piksel;natężenie\n";
        for (int p = 0; p <= 100; ++p) {
            double y = 5.0;
            for (const int peak : {20, 50, 80})
                y += 100.0 * std::exp(-0.5 * (p - peak) * (p - peak) / 4.0);
            pixels << p << ";" << y << "\n";
        }
        // The same three samples with the axis given in nm, in A (ten times the numbers) and with
        // no unit at all.
        std::ofstream(folder_.File("nm.csv")) << "wavelength_nm,intensity\n400,1\n401,2\n402,3\n";
        std::ofstream(folder_.File("a.csv")) << "wavelength [A],flux\n4000,1\n4010,2\n4020,3\n";
        std::ofstream(folder_.File("bez.csv")) << "400,1\n401,2\n402,3\n";
        // Row 2 holds text where a number belongs, the file that exit code 1 is tested with.
        std::ofstream(folder_.File("zly.csv")) << "400,1\n401,abc\n";
        // A 200 × 50 photo of ground 5 with a spectrum band in rows 20 to 29: grey 20, except
        // bright 200 in the columns 25, 75, 125 and 175 where x % 50 == 25.
        QImage photo(200, 50, QImage::Format_RGB32);
        photo.fill(qRgb(5, 5, 5));
        for (int x = 0; x < 200; ++x)
            for (int y = 20; y < 30; ++y)
                photo.setPixel(x, y, x % 50 == 25 ? qRgb(200, 200, 200) : qRgb(20, 20, 20));
        ASSERT_TRUE(photo.save(QString::fromStdString(folder_.File("foto.png"))));
    }
    // Full path of a file in this test's temporary folder.
    std::string File(const std::string& name) const { return folder_.File(name); }

private:
    testing_support::TempFolder folder_;
};

// Each failing case must leave standard output empty; standard error is matched only at its start,
// because messages about files end with the system's own reason.
TEST_F(SpectrumTool, ArgumentsAndExitCodes) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int code;
        const char* errStart;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, 2, "tarnevik-spectrum: brak polecenia\n"},
        {"unknown command",
         {"recognise", "x"},
         2,
         "tarnevik-spectrum: nieznane polecenie „recognise”\n"},
        {"no file", {"calibrate"}, 2, "tarnevik-spectrum: nie podano pliku\n"},
        {"two files",
         {"calibrate", "a", "b"},
         2,
         "tarnevik-spectrum: podano więcej niż jeden plik\n"},
        {"unknown option",
         {"calibrate", "a", "--fast"},
         2,
         "tarnevik-spectrum: nieznana opcja „--fast”\n"},
        {"option without value",
         {"calibrate", "a", "--points"},
         2,
         "tarnevik-spectrum: opcja --points wymaga wartości\n"},
        {"bad unit",
         {"calibrate", "a", "--unit", "cm"},
         2,
         "tarnevik-spectrum: --unit: „cm” nie jest jedną z nm, A, px\n"},
        {"bad band",
         {"calibrate", "a", "--band", "1,2,3,4"},
         2,
         "tarnevik-spectrum: --band wymaga pięciu liczb: X0,Y0,X1,Y1,SZEROKOŚĆ\n"},
        {"decimal comma in points",
         {"calibrate", "a", "--points=20=404,656"},
         2,
         "tarnevik-spectrum: --points, punkt 2: „656” nie ma postaci PIX=NM\n"},
        {"identify without a file", {"identify"}, 2, "tarnevik-spectrum: nie podano pliku\n"},
        {"a file and typed lines",
         {"identify", "a", "--lines", "404.7"},
         2,
         "tarnevik-spectrum: podaj plik albo --lines, nie oba\n"},
        {"a typed line that is no number",
         {"identify", "--lines", "404.7; x"},
         2,
         "tarnevik-spectrum: --lines: pozycja 2: „x” nie jest długością fali w nm\n"},
        {"typed lines with a band",
         {"identify", "--lines", "404.7", "--band", "1,2,3,4,5"},
         2,
         "tarnevik-spectrum: --lines zastępuje plik: --band, --points i --unit nie mają do czego "
         "się odnosić\n"},
        {"a tolerance of zero",
         {"identify", "a", "--tolerance", "0"},
         2,
         "tarnevik-spectrum: --tolerance: „0” nie jest liczbą nanometrów większą od zera\n"},
        {"typed lines to calibrate",
         {"calibrate", "a", "--lines", "404.7"},
         2,
         "tarnevik-spectrum: nieznana opcja „--lines”\n"},
        {"a missing catalogue",
         {"identify", "--lines", "500", "--catalog", "/nonexistent/catalog.dat"},
         1,
         "tarnevik-spectrum: /nonexistent/catalog.dat: nie można odczytać katalogu linii: "},
        {"missing file",
         {"calibrate", "/nonexistent/widmo.csv"},
         1,
         "tarnevik-spectrum: /nonexistent/widmo.csv: Nie można otworzyć pliku widmo.csv: "},
    };
    // Argument errors exit with 2 and file problems with 1, while the missing catalogue and
    // missing file cases show that an unreadable path counts as a file problem.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = Tool(c.arguments);
        EXPECT_EQ(run.code, c.code);
        EXPECT_EQ(run.out, "");
        // rfind at position 0 tests that the message starts with errStart.
        EXPECT_EQ(run.err.rfind(c.errStart, 0), 0u) << run.err;
    }
    // --help is not an error: it exits with 0 and writes the usage on standard output, not
    // standard error.
    const ToolRun help = Tool({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out.rfind("Użycie:\n  tarnevik-spectrum calibrate PLIK", 0), 0u);
}

// identify: the ranking, an empty line, the per-peak table; from a file or from typed lines.
TEST_F(SpectrumTool, IdentifiesTheElementOfTheLines) {
    // A catalogue file written for this test from the support fixture's sodium and potassium
    // lines.
    const testing_support::CatalogueFile catalogue(testing_support::SodiumBesidePotassiumLines());
    std::ofstream spectrum(File("sod.csv"));
    spectrum << "wavelength_nm,intensity\n";
    // 3001 samples from 400 to 700 nm in steps of 0.1 nm, with four Gaussian peaks of variance
    // 0.18 at 500, 520, 540 and 560 nm.
    for (int k = 0; k <= 3000; ++k) {
        const double nm = 400.0 + 0.1 * k;
        // (k × 7919) % 13 runs through 0 to 12, so the ripple adds 0 to 3.6 over a ground of 20.
        double y = 20.0 + ((k * 7919) % 13) * 0.3;  // a ground with a ripple of noise
        for (const auto& [centre, height] :
             {std::pair{500.0, 1000.0}, {520.0, 800.0}, {540.0, 600.0}, {560.0, 500.0}})
            y += height * std::exp(-0.5 * (nm - centre) * (nm - centre) / 0.18);
        spectrum << nm << "," << y << "\n";
    }
    spectrum.close();
    // The same identification twice: once from the spectrum file, once from the four peak
    // wavelengths typed with --lines, with an explicit tolerance.
    for (const auto& arguments :
         {std::vector<std::string>{"identify", File("sod.csv"), "--catalog", catalogue.Path()},
          std::vector<std::string>{"identify", "--lines", "500; 520,0; 540.0,560",
                                   "--catalog=" + catalogue.Path(), "--tolerance", "0.2"}}) {
        SCOPED_TRACE(arguments[1]);
        const ToolRun run = Tool(arguments);
        EXPECT_EQ(run.code, 0) << run.err;
        // The ranking and the per-peak table are separated by one empty line.
        ASSERT_NE(run.out.find("\n\n"), std::string::npos) << run.out;
        // The top row ranks sodium, ion stage I, first, with 4 and 4 in its next two fields.
        EXPECT_EQ(run.out.rfind("1\tNa\tI\t4\t4\t", 0), 0u) << run.out;
        // The verdict last: sodium declared, the later candidates not.
        const std::string first = run.out.substr(0, run.out.find('\n'));
        // The verdict is the last tab-separated field of each ranking row.
        EXPECT_EQ(first.substr(first.rfind('\t')), "\tpewne") << run.out;
        // The second ranking row, if any; when the blank line follows the first row at once, this
        // is empty and the check is skipped.
        const std::string second = run.out.substr(
            first.size() + 1, run.out.find('\n', first.size() + 1) - first.size() - 1);
        if (second.size() > 0) {
            EXPECT_EQ(second.substr(second.rfind('\t')), "\tnie stwierdzono") << run.out;
        }
        const std::string peaks = run.out.substr(run.out.find("\n\n") + 2);
        EXPECT_EQ(Rows(peaks), 4u) << peaks;
        EXPECT_EQ(peaks.rfind("500", 0), 0u) << peaks;
        EXPECT_NE(peaks.find("\t500\tNa\tI\t1000\t"), std::string::npos) << peaks;
        EXPECT_NE(run.err.find("Sód (Na I): pewne — 4 z 4 najsilniejszych linii, brak linii, "
                               "które powinny być jaśniejsze\n"),
                  std::string::npos)
            << run.err;
    }
    // A list too short to decide, without the light sources' prior: ranked, nothing declared.
    const ToolRun tooShort =
        Tool({"identify", "--lines", "500; 520", "--no-sources", "--catalog", catalogue.Path()});
    // Two typed lines are below the minimum of three, so the verdict line says no element was
    // found while the ranking is still printed.
    EXPECT_EQ(tooShort.code, 0) << tooShort.err;
    EXPECT_EQ(tooShort.out.rfind("1\tNa\tI\t2\t", 0), 0u) << tooShort.out;
    EXPECT_EQ(tooShort.err,
              "Lista jest za krótka, żeby rozstrzygnąć (wpisane linie: 2, potrzeba co najmniej "
              "3): ranking to tylko podpowiedź.\nnie stwierdzono żadnego pierwiastka\n");
}

TEST_F(SpectrumTool, FileProblemsAreExitCodeOne) {
    // zly.csv parses up to its second row, then fails on the text "abc".
    const ToolRun run = Tool({"calibrate", File("zly.csv")});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tarnevik-spectrum: " + File("zly.csv") +
                           ": Wiersz 2, kolumna 2: „abc” nie jest liczbą.\n");
}

// Points match the three peak pixels of piksele.csv to wavelengths.
TEST_F(SpectrumTool, CalibratesAPixelProfile) {
    const ToolRun run =
        Tool({"calibrate", File("piksele.csv"), "--points", "20=404.656,50=435.833,80=470"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out.rfind("wavelength_nm,intensity\n", 0), 0u);
    // One header line plus one row for each of the 101 pixels 0 to 100.
    EXPECT_EQ(Rows(run.out), 102u);
    // Pixel 20 maps onto the fitted line at 404.656 − 0.4983 = 404.1577 nm, and its intensity
    // prints as 105.
    EXPECT_NE(run.out.find("\n404.1577,105"), std::string::npos) << run.out.substr(0, 400);
    // Three points make a line, with a point to spare: the residuals check the scale.
    EXPECT_EQ(run.err, std::string(File("piksele.csv")) +
                           ": pominięto 1 wiersz nagłówka\n"
                           "stopień wielomianu: 1 (z 3 punktów; stopień najwyżej o 2 mniejszy od "
                           "ich liczby, żeby reszty sprawdzały skalę)\n"
                           "punkt 1: piksel 20 -> 404.656 nm, reszta -0.4983 nm\n"
                           "punkt 2: piksel 50 -> 435.833 nm, reszta 0.9967 nm\n"
                           "punkt 3: piksel 80 -> 470 nm, reszta -0.4983 nm\n"
                           "RMS: 0.7047 nm\n");
    // Two points check nothing, and the tool says so.
    const ToolRun two = Tool({"calibrate", File("piksele.csv"), "--points", "20=404.656,80=470"});
    // With two points and a straight line there are no spare points, so the fit passes through
    // both and the tool only warns.
    ASSERT_EQ(two.code, 0) << two.err;
    EXPECT_NE(two.err.find("uwaga: punktów jest tyle, ile skala potrzebuje"), std::string::npos)
        << two.err;
    // Without points a pixel axis has no scale; points off the profile, turning back or given the
    // wrong way round are refused as arguments.
    std::ofstream wide(File("szerokie.csv"));
    // 1200 pixels, 90 where p % 100 == 50 and 10 elsewhere; used with --unit px so the pixel axis
    // is taken as given.
    for (int p = 0; p < 1200; ++p) wide << p << "," << (p % 100 == 50 ? 90 : 10) << "\n";
    wide.close();
    // The cases: no points on a pixel axis; pixel 500 beyond the 101 pixels; wavelengths that rise
    // and then fall again; two points whose wavelength falls as the pixel rises, refused by
    // calibrate and identify alike; and a band given for a CSV file, not an image.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"calibrate", File("piksele.csv")},
          {"calibrate", File("piksele.csv"), "--points", "20=404,500=600"},
          {"calibrate", File("piksele.csv"), "--points", "0=400,20=500,50=600,100=500"},
          {"calibrate", File("szerokie.csv"), "--unit", "px", "--points",
           "81.75=435.833,183.99=404.656"},
          {"identify", File("szerokie.csv"), "--unit", "px", "--points",
           "81.75=435.833,183.99=404.656"},
          {"calibrate", File("piksele.csv"), "--band", "0,0,10,0,3"}}) {
        const ToolRun bad = Tool(arguments);
        EXPECT_EQ(bad.code, 2) << bad.err;
        EXPECT_EQ(bad.out, "");
    }
}

TEST_F(SpectrumTool, WavelengthAxesAsTheFileGivesThem) {
    // Wavelength axes are written in nm with four decimals whatever unit the file used.
    const ToolRun nm = Tool({"calibrate", File("nm.csv")});
    ASSERT_EQ(nm.code, 0) << nm.err;
    EXPECT_EQ(nm.out, "wavelength_nm,intensity\n400.0000,1\n401.0000,2\n402.0000,3\n");
    const ToolRun a = Tool({"calibrate", File("a.csv")});
    ASSERT_EQ(a.code, 0) << a.err;
    // a.csv holds 4000 to 4020 A, which is 400 to 402 nm, so it prints the same as nm.csv.
    EXPECT_EQ(a.out, "wavelength_nm,intensity\n400.0000,1\n401.0000,2\n402.0000,3\n");
    // No unit in the file: nm, and a note says so; --unit says otherwise.
    const ToolRun unknown = Tool({"calibrate", File("bez.csv")});
    ASSERT_EQ(unknown.code, 0);
    EXPECT_EQ(unknown.out, nm.out);
    EXPECT_NE(unknown.err.find("przyjęto nm (inną wskazuje --unit)"), std::string::npos);
    const ToolRun asA = Tool({"calibrate", File("bez.csv"), "--unit", "A"});
    ASSERT_EQ(asA.code, 0);
    // With --unit A the unitless 400, 401 and 402 are read as angstroms and divided by ten.
    EXPECT_EQ(asA.out, "wavelength_nm,intensity\n40.0000,1\n40.1000,2\n40.2000,3\n");
    // A shift by one point, shift and stretch by two.
    const ToolRun shifted = Tool({"calibrate", File("nm.csv"), "--points", "401=401.5"});
    ASSERT_EQ(shifted.code, 0) << shifted.err;
    // One point can only shift the scale: 401 to 401.5 moves every sample by +0.5 nm.
    EXPECT_EQ(shifted.out, "wavelength_nm,intensity\n400.5000,1\n401.5000,2\n402.5000,3\n");
    EXPECT_NE(shifted.err.find("\nprzesunięcie skali: 0.5 nm\n"), std::string::npos) << shifted.err;
    const ToolRun stretched = Tool({"calibrate", File("a.csv"), "--points", "4000=400,4020=404"});
    ASSERT_EQ(stretched.code, 0) << stretched.err;
    // 4000 A is 400 nm and 4020 A is 402 nm; mapping them to 400 and 404 doubles the scale about
    // 400, so the middle sample goes from 401 to 402.
    EXPECT_EQ(stretched.out, "wavelength_nm,intensity\n400.0000,1\n402.0000,2\n404.0000,3\n");
    // Points off the file's own axis (380 to 750 nm in 1480 samples) are wrong arguments, as off
    // a pixel axis.
    const testing_support::RenderedSpectrum lamp =
        testing_support::Render({{435.833, 1.0}, {546.074, 0.8}}, 1.0, 3);
    // A FITS axis from 380 nm in steps of 0.25 over 1480 samples ends at 380 + 0.25 × 1479 =
    // 749.75 nm, the upper limit quoted in the message.
    testing_support::WriteFitsLinear(File("os.fits"), lamp, 380.0, 0.25, 1480, 0.0, false);
    // 2000 lies far past 749.75 on this nanometre axis, so point 1 is already off the profile.
    const ToolRun off = Tool({"calibrate", File("os.fits"), "--points", "2000=404.656,3000=500"});
    EXPECT_EQ(off.code, 2) << off.err;
    EXPECT_EQ(off.out, "");
    EXPECT_NE(off.err.find("tarnevik-spectrum: --points, punkt 1: położenie 2000 leży poza "
                           "profilem (380–749.75 nm)\n"),
              std::string::npos)
        << off.err;
}

TEST_F(SpectrumTool, PhotosNeedTheirBand) {
    // A photo has no profile until a band is chosen, so points alone are an argument error.
    const ToolRun without = Tool({"calibrate", File("foto.png"), "--points", "25=400,75=450"});
    EXPECT_EQ(without.code, 2);
    EXPECT_EQ(without.err, "tarnevik-spectrum: " + File("foto.png") +
                               " jest obrazem: podaj pasmo widma opcją --band "
                               "X0,Y0,X1,Y1,SZEROKOŚĆ\n");
    // The band runs to x = 250 in an image only 200 pixels wide.
    const ToolRun off = Tool(
        {"calibrate", File("foto.png"), "--band", "0,25,250,25,6", "--points", "25=400,75=450"});
    EXPECT_EQ(off.code, 2);
    EXPECT_EQ(off.err,
              "tarnevik-spectrum: Pasmo: drugi koniec leży poza granicami obrazu 200 × 50 "
              "pikseli.\n");
    // A band along row 25 through the bright columns, with four points at 25, 75, 125 and 175.
    const ToolRun run = Tool({"calibrate", File("foto.png"), "--band", "0,25,199,25,6", "--points",
                              "25=400,75=450,125=500,175=550"});
    ASSERT_EQ(run.code, 0) << run.err;
    // One header line plus one row for each of the 200 pixel columns.
    EXPECT_EQ(Rows(run.out), 201u);
    // The bright column reads 600, three times the 200 of the bright pixels, just as the band's
    // ground reads 3 × 20.
    EXPECT_NE(run.out.find("\n400.0000,600\n"), std::string::npos);
    EXPECT_NE(run.err.find("stopień wielomianu: 2 (z 4 punktów;"), std::string::npos) << run.err;
}

TEST_F(SpectrumTool, DarkFlatResponseAndFits) {
    // A dark frame of the photo's ground: the band's ground of 3 × 20 becomes 3 × 15.
    QImage dark(200, 50, QImage::Format_RGB32);
    dark.fill(qRgb(5, 5, 5));
    ASSERT_TRUE(dark.save(QString::fromStdString(File("ciemna.png"))));
    QImage small(100, 50, QImage::Format_RGB32);
    small.fill(qRgb(5, 5, 5));
    ASSERT_TRUE(small.save(QString::fromStdString(File("mala.png"))));
    const std::vector<std::string> photo = {"calibrate",     File("foto.png"), "--band",
                                            "0,25,199,25,6", "--points",       "25=400,75=450"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> arguments = photo;
        arguments.insert(arguments.end(), more.begin(), more.end());
        return Tool(arguments);
    };
    // A dark frame of ground 5 takes 3 × 5 = 15 off each column, so the bright column goes from
    // 600 to 585.
    const ToolRun darkRun = with({"--dark", File("ciemna.png")});
    ASSERT_EQ(darkRun.code, 0) << darkRun.err;
    EXPECT_NE(darkRun.out.find("\n400.0000,585\n"), std::string::npos) << darkRun.out.substr(0, 80);
    // A flat frame whose size differs from the photo is a file problem, exit code 1, not an
    // argument error.
    const ToolRun wrong = with({"--flat", File("mala.png")});
    EXPECT_EQ(wrong.code, 1);
    EXPECT_EQ(wrong.err.find("tarnevik-spectrum: Płaska klatka ma rozmiar 100 × 50 px, a obraz "
                             "widma 200 × 50 px"),
              0u)
        << wrong.err;
    // A dark frame belongs to photos only; with a CSV spectrum it is refused as an argument error.
    EXPECT_EQ(Tool({"calibrate", File("nm.csv"), "--dark", File("ciemna.png")}).code, 2);

    // The response of a halogen through a blue-weak instrument, then a flat continuum through
    // the same instrument divided by it and written as FITS.
    std::ofstream halogen(File("halogen.csv"));
    std::ofstream flat(File("ciagle.csv"));
    halogen << "wavelength_nm,intensity\n";
    flat << "wavelength_nm,intensity\n";
    for (int i = 0; i <= 1500; ++i) {
        const double nm = 400.0 + 0.2 * i;
        // A logistic response centred on 450 nm with width 15 nm; the halogen is the 3000 K Planck
        // curve through it, the flat continuum is a constant 500 through it.
        const double response = 1.0 / (1.0 + std::exp(-(nm - 450.0) / 15.0));
        halogen << nm << "," << 1000.0 * measure::PlanckRadiance(nm, 3000.0) * response << "\n";
        flat << nm << "," << 500.0 * response << "\n";
    }
    halogen.close();
    flat.close();
    // The response is derived from the halogen spectrum, given its lamp temperature, and written
    // on standard output.
    const ToolRun made = Tool({"response", File("halogen.csv"), "--temperature", "3000"});
    ASSERT_EQ(made.code, 0) << made.err;
    EXPECT_EQ(made.out.find("# Tarnevik: charakterystyka widmowa przyrządu"), 0u);
    EXPECT_NE(made.err.find("charakterystyka z lampy 3000 K\n"), std::string::npos);
    std::ofstream(File("resp.csv")) << made.out;
    // Dividing the continuum by the saved response should give a flat spectrum, written as FITS
    // next to the CSV output.
    const ToolRun corrected = Tool({"calibrate", File("ciagle.csv"), "--response", File("resp.csv"),
                                    "--fits", File("ciagle.fits")});
    ASSERT_EQ(corrected.code, 0) << corrected.err;
    // The response is too weak in the blue, and the tool notes which part it left out.
    EXPECT_NE(corrected.err.find("charakterystyka: pominięto "), std::string::npos);
    const auto read = measure::OpenMeasurement(QString::fromStdString(File("ciagle.fits")));
    ASSERT_TRUE(read) << read.Message();
    const measure::Spectrum& back = read->spectrum;
    ASSERT_GT(back.Size(), 1000u);
    // Flat within 1 % where kept; the blue under 5 % of the peak left out.
    EXPECT_NEAR(measure::ToNanometres(back.x.front(), back.unit), 450.0 - 15.0 * std::log(19.0),
                0.5);
    // The blue cut lies where the response reaches 5 %: 1 / (1 + e^(−(nm − 450) / 15)) = 0.05
    // gives nm = 450 − 15 ln 19 ≈ 405.8.
    const auto [low, high] = std::minmax_element(back.y.begin(), back.y.end());
    EXPECT_LT(*high / *low - 1.0, 0.01);
    // The object name comes from the input file's name without its extension.
    EXPECT_EQ(read->observation.object, "ciagle");
    // Never over the file read; --temperature only for response.
    EXPECT_EQ(Tool({"calibrate", File("ciagle.csv"), "--fits", File("ciagle.csv")}).code, 2);
    EXPECT_EQ(Tool({"calibrate", File("ciagle.csv"), "--temperature", "3000"}).code, 2);
    EXPECT_EQ(Tool({"response", File("halogen.csv"), "--temperature", "20"}).code, 2);
}

// Runs the installed program through QProcess, giving each run at most 60 s, to check that its
// exit codes and output match the in-process runs.
TEST_F(SpectrumTool, TheProgramItself) {
    const auto run = [](const QStringList& arguments, QByteArray& out) {
        QProcess process;
        process.start(QStringLiteral(TARNEVIK_SPECTRUM_TOOL), arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        out = process.readAllStandardOutput();
        return process.exitCode();
    };
    QByteArray out;
    EXPECT_EQ(run({"calibrate", QString::fromStdString(File("nm.csv"))}, out), 0);
    EXPECT_EQ(out, "wavelength_nm,intensity\n400.0000,1\n401.0000,2\n402.0000,3\n");
    EXPECT_EQ(run({"calibrate", QString::fromStdString(File("zly.csv"))}, out), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(run({"calibrate"}, out), 2);
    EXPECT_EQ(run({"calibrate", QString::fromStdString(File("foto.png")), "--band", "0,25,199,25,6",
                   "--points", "25=400,75=450"},
                  out),
              0);
    EXPECT_TRUE(out.startsWith("wavelength_nm,intensity\n"));
}

// How the program's standard output is given to it.
enum class Output { Full, Closed, ClosedPipe };

// Exit code of the spawned program, −1 when it could not be started, and everything it wrote on
// standard error.
struct Spawned {
    int code = -1;
    std::string err;
};

// Runs the program itself with its standard output as asked and SIGPIPE ignored (as some shells
// and services leave it); standard error is kept.
Spawned SpawnTool(const std::vector<std::string>& arguments, Output output) {
    Spawned result;
    // mkstemp replaces the XXXXXX in place, so the name must be a writable array, not a string
    // literal.
    char errName[] = "/tmp/tarnevik-spectrum-errXXXXXX";
    const int errFile = ::mkstemp(errName);
    if (errFile < 0) return result;
    ::unlink(errName);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeEnds[2] = {-1, -1};
    switch (output) {
        case Output::Full:
            // Every write to /dev/full fails with ENOSPC, the full-disk case.
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
            break;
        case Output::Closed:
            // The program starts with descriptor 1 not open at all.
            posix_spawn_file_actions_addclose(&actions, 1);
            break;
        case Output::ClosedPipe:
            // O_CLOEXEC keeps the original pipe ends out of the program; the dup2 onto descriptor
            // 1 below makes a copy that stays open.
            if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return result;
            ::close(pipeEnds[0]);  // nobody will ever read
            // With the read end already closed, writes to this pipe fail with EPIPE instead of
            // waiting for a reader.
            posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
            break;
    }
    posix_spawn_file_actions_adddup2(&actions, errFile, 2);
    std::vector<std::string> all = {TARNEVIK_SPECTRUM_TOOL};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers stay valid only while all lives, which covers the spawn below.
    for (std::string& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // An ignored signal stays ignored in the program started.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, TARNEVIK_SPECTRUM_TOOL, &actions, nullptr, argv.data(), environ);
    std::signal(SIGPIPE, previous);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its write end, leaving the program as the only holder.
    if (pipeEnds[1] >= 0) ::close(pipeEnds[1]);
    if (spawned == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A program killed by a signal reports 128 plus the signal number, so a death by SIGPIPE
        // never looks like exit code 1.
        result.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    char buffer[4096];
    ::lseek(errFile, 0, SEEK_SET);
    for (ssize_t got; (got = ::read(errFile, buffer, sizeof buffer)) > 0;)
        result.err.append(buffer, static_cast<std::size_t>(got));
    ::close(errFile);
    return result;
}

// A result that does not arrive is an error, for every command: a full disk, a closed standard
// output, a reader that has gone away with SIGPIPE ignored. Exit code 1 and the reason in Polish.
TEST_F(SpectrumTool, OutputThatDoesNotArriveIsAnError) {
    const testing_support::CatalogueFile catalogue(testing_support::SodiumBesidePotassiumLines());
    // One command of each kind that writes on standard output: a calibration, an identification,
    // the usage and the version.
    const std::vector<std::vector<std::string>> commands = {
        {"calibrate", File("piksele.csv"), "--points", "20=404.656,50=435.833,80=470"},
        {"identify", "--lines", "500; 520", "--catalog", catalogue.Path()},
        {"--help"},
        {"--version"},
    };
    struct Case {
        const char* name;
        Output output;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a full disk", Output::Full, "brak miejsca na urządzeniu"},
        {"standard output closed", Output::Closed, "wyjście jest zamknięte"},
        {"a pipe nobody reads", Output::ClosedPipe, "odbiorca zamknął potok"},
    };
    // Each of the three broken outputs is tried with each command, twelve runs in all, and each
    // must fail with exit code 1 and its own reason.
    for (const Case& c : cases) {
        for (const auto& command : commands) {
            SCOPED_TRACE(std::string(c.name) + ", " + command[0]);
            const Spawned run = SpawnTool(command, c.output);
            EXPECT_EQ(run.code, 1) << run.err;
            EXPECT_NE(run.err.find(std::string("tarnevik-spectrum: nie można zapisać wyniku na "
                                               "standardowe wyjście: ") +
                                   c.reason + "\n"),
                      std::string::npos)
                << run.err;
        }
    }
    // In-process, a stream that takes nothing.
    struct Refusing : std::streambuf {
        // overflow returning eof makes every write to the stream fail, so the stream goes bad at
        // the first output.
        int_type overflow(int_type) override { return traits_type::eof(); }
    } refusing;
    std::ostream out(&refusing);
    std::ostringstream err;
    // In-process the tool writes to the given stream, and a failed stream is reported as an I/O
    // error with exit code 1.
    EXPECT_EQ(spectrum_tool::RunSpectrumTool({"calibrate", File("nm.csv")}, out, err), 1);
    EXPECT_NE(err.str().find("nie można zapisać wyniku na standardowe wyjście: błąd "
                             "wejścia-wyjścia\n"),
              std::string::npos)
        << err.str();
}

// A calibration whose wavelengths over the profile are not finite and above zero is refused as
// the arguments' fault (exit code 2), and nothing is written.
TEST_F(SpectrumTool, ScalesGivingNoLightAreRefused) {
    // Each scale overflows or leaves the positive range somewhere on the profile: 1e308 to 1.7e308
    // over pixels 20 to 80 passes the largest double at pixel 100; 10 and 20 at 50 and 60 give 1
    // nm per pixel, so pixel 0 reads −40 nm; 401 to 1 shifts 400 to 0; the last overflows at 402.
    const std::vector<std::vector<std::string>> cases = {
        {"calibrate", File("piksele.csv"), "--points", "20=1e308,80=1.7e308"},
        {"calibrate", File("piksele.csv"), "--points", "50=10,60=20"},
        {"calibrate", File("nm.csv"), "--points", "401=1"},
        {"calibrate", File("nm.csv"), "--points", "400=1e308,401=1.7e308"},
    };
    for (const auto& arguments : cases) {
        // Element 3 is the --points value, naming each case.
        SCOPED_TRACE(arguments[3]);
        const ToolRun run = Tool(arguments);
        EXPECT_EQ(run.code, 2) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("tarnevik-spectrum: Skala z tych punktów daje w zakresie profilu"),
                  std::string::npos)
            << run.err;
    }
}

// Names reach the terminal escaped, as file content does: a name holding a terminal's escape
// sequence (retitling it, clearing it) comes out as \x1B… in every message.
TEST_F(SpectrumTool, NamesAreEscapedInEveryMessage) {
    // The two name parts are used raw in the file names below, so each name holds an ESC
    // character, and the first also a BEL.
    const std::string title = "\x1B]0;tytul\x07";
    const std::string clear = "\x1B[2J";
    const std::string folder = File("");
    std::ofstream(folder + "a" + title + ".csv") << "400,1\n401,abc\n";
    // b gets a comment header, so the tool adds a note that names the file; c has no unit row, so
    // it gets the note that nm was assumed.
    std::ofstream(folder + "b" + clear + ".csv") << "# nagłówek\n400 1\n401 2\n402 3\n";
    std::ofstream(folder + "c" + clear + ".csv") << "400 1\n401 2\n402 3\n";
    std::filesystem::copy_file(File("foto.png"), folder + "d" + clear + ".png");
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string shown;  // the name as the message shows it
    };
    // A message naming a file shows the name escaped; the missing file x and the catalogue k are
    // never created, so their names only reach messages.
    const std::vector<Case> cases = {
        {"a bad file", {"calibrate", folder + "a" + title + ".csv"}, "a\\x1B]0;tytul\\x07.csv"},
        {"a missing file", {"calibrate", folder + "x" + clear + ".csv"}, "x\\x1B[2J.csv"},
        {"a note on the file", {"calibrate", folder + "b" + clear + ".csv"}, "b\\x1B[2J.csv"},
        {"no unit in the file", {"calibrate", folder + "c" + clear + ".csv"}, "c\\x1B[2J.csv"},
        {"a photo without a band",
         {"calibrate", folder + "d" + clear + ".png", "--points", "1=400,2=500"},
         "d\\x1B[2J.png"},
        {"a missing catalogue",
         {"identify", "--lines", "500", "--catalog", folder + "k" + clear + ".dat"},
         "k\\x1B[2J.dat"},
        {"a backslash is doubled",
         {"calibrate", folder + "e\\" + clear + ".csv"},
         "e\\\\\\x1B[2J.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = Tool(c.arguments);
        // Neither the raw ESC nor the raw BEL may reach standard error in any message.
        EXPECT_EQ(run.err.find('\x1B'), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\x07'), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.shown), std::string::npos) << run.err;
    }
}

// The messages are Polish: the system's common reasons, counts with their noun's form, and no
// decoder's English warning on standard error.
TEST_F(SpectrumTool, SpeaksPolishOnly) {
    const std::string folder = File("");
    // A 256 × 256 pattern is encoded in memory, and then only the first half of each encoding is
    // written, giving a JPEG and a PNG that cannot be read.
    QImage image(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) image.setPixel(x, y, qRgb(x, y * 3 % 256, (x * y) % 256));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "JPEG"));
    std::ofstream(folder + "polowa.jpg", std::ios::binary).write(jpeg.constData(), jpeg.size() / 2);
    QByteArray png;
    QBuffer pngBuffer(&png);
    pngBuffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&pngBuffer, "PNG"));
    std::ofstream(folder + "polowa.png", std::ios::binary).write(png.constData(), png.size() / 2);
    // Six samples whose first and last are NaN, so two samples lack values at the ends of the
    // spectrum.
    testing_support::WriteFitsRaw(folder + "konce.fits", {6}, {},
                                  {std::nanf(""), 2, 3, 4, 5, std::nanf("")});
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* said;
    };
    // The expected texts hold the Polish forms of the system's reasons for a missing file and a
    // folder, and the count 2 with its noun's plural form.
    const std::vector<Case> cases = {
        {"a missing file",
         {"calibrate", folder + "brak.csv"},
         "Nie można otworzyć pliku brak.csv: nie ma takiego pliku ani katalogu\n"},
        {"a folder", {"calibrate", folder + "."}, ": to jest katalog\n"},
        {"a missing catalogue",
         {"identify", "--lines", "500", "--catalog", folder + "brak.dat"},
         "nie można odczytać katalogu linii: nie ma takiego pliku ani katalogu\n"},
        {"two samples left out",
         {"calibrate", folder + "konce.fits", "--points", "2=400,5=500"},
         "Pominięto 2 próbki bez wartości na końcach widma.\n"},
        {"a PNG cut to half",
         {"calibrate", folder + "polowa.png", "--band", "0,100,200,100,3"},
         "Obraz PNG jest uszkodzony lub niepełny: nie da się go odczytać.\n"},
        {"a JPEG cut to half",
         {"calibrate", folder + "polowa.jpg", "--band", "0,100,200,100,3"},
         "Obraz JPEG jest uszkodzony lub niepełny: nie da się go odczytać.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess process;
        QStringList arguments;
        for (const std::string& argument : c.arguments)
            arguments << QString::fromStdString(argument);
        // The installed program is run so that messages a decoder library writes straight on
        // standard error are caught as well.
        process.start(QStringLiteral(TARNEVIK_SPECTRUM_TOOL), arguments);
        ASSERT_TRUE(process.waitForFinished(60000));
        const std::string err = process.readAllStandardError().toStdString();
        EXPECT_NE(err.find(c.said), std::string::npos) << err;
        // None of these English fragments from system messages or image decoders may appear in any
        // case.
        for (const char* english : {"No such", "directory", "Premature", "Corrupt", "libpng",
                                    "warning", "JPEG datastream", "Sorry", "Read Error"})
            EXPECT_EQ(err.find(english), std::string::npos) << err;
    }
}

}  // namespace
