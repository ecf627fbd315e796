// tarnevik-spectrum: its arguments, exit codes (0 done, 1 a bad file, 2 wrong arguments), the
// CSV on standard output and the fit on standard error; in-process and as the installed program.

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <fstream>
#include <sstream>

#include "SpectrumTool.h"
#include "support/CatalogFixture.h"
#include "support/MeasuredSpectra.h"
#include "support/SpectrumToolRun.h"

namespace {

using testing_support::Tool;
using testing_support::ToolRun;

std::size_t Rows(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

class SpectrumTool : public testing::Test {
protected:
    void SetUp() override {
        // A pixel profile with peaks at pixels 20, 50 and 80, a nm spectrum, one without a unit.
        std::ofstream pixels(folder_.File("piksele.csv"));
        pixels << "piksel;natężenie\n";
        for (int p = 0; p <= 100; ++p) {
            double y = 5.0;
            for (const int peak : {20, 50, 80})
                y += 100.0 * std::exp(-0.5 * (p - peak) * (p - peak) / 4.0);
            pixels << p << ";" << y << "\n";
        }
        std::ofstream(folder_.File("nm.csv")) << "wavelength_nm,intensity\n400,1\n401,2\n402,3\n";
        std::ofstream(folder_.File("a.csv")) << "wavelength [A],flux\n4000,1\n4010,2\n4020,3\n";
        std::ofstream(folder_.File("bez.csv")) << "400,1\n401,2\n402,3\n";
        std::ofstream(folder_.File("zly.csv")) << "400,1\n401,abc\n";
        QImage photo(200, 50, QImage::Format_RGB32);
        photo.fill(qRgb(5, 5, 5));
        for (int x = 0; x < 200; ++x)
            for (int y = 20; y < 30; ++y)
                photo.setPixel(x, y, x % 50 == 25 ? qRgb(200, 200, 200) : qRgb(20, 20, 20));
        ASSERT_TRUE(photo.save(QString::fromStdString(folder_.File("foto.png"))));
    }
    std::string File(const char* name) const { return folder_.File(name); }

private:
    testing_support::TempFolder folder_;
};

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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = Tool(c.arguments);
        EXPECT_EQ(run.code, c.code);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind(c.errStart, 0), 0u) << run.err;
    }
    const ToolRun help = Tool({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out.rfind("Użycie:\n  tarnevik-spectrum calibrate PLIK", 0), 0u);
}

// identify: the ranking, an empty line, the per-peak table; from a file or from typed lines.
TEST_F(SpectrumTool, IdentifiesTheElementOfTheLines) {
    const testing_support::CatalogueFile catalogue(testing_support::SodiumBesidePotassiumLines());
    std::ofstream spectrum(File("sod.csv"));
    spectrum << "wavelength_nm,intensity\n";
    for (int k = 0; k <= 3000; ++k) {
        const double nm = 400.0 + 0.1 * k;
        double y = 20.0 + ((k * 7919) % 13) * 0.3;  // a ground with a ripple of noise
        for (const auto& [centre, height] :
             {std::pair{500.0, 1000.0}, {520.0, 800.0}, {540.0, 600.0}, {560.0, 500.0}})
            y += height * std::exp(-0.5 * (nm - centre) * (nm - centre) / 0.18);
        spectrum << nm << "," << y << "\n";
    }
    spectrum.close();
    for (const auto& arguments :
         {std::vector<std::string>{"identify", File("sod.csv"), "--catalog", catalogue.Path()},
          std::vector<std::string>{"identify", "--lines", "500; 520,0; 540.0,560",
                                   "--catalog=" + catalogue.Path(), "--tolerance", "0.2"}}) {
        SCOPED_TRACE(arguments[1]);
        const ToolRun run = Tool(arguments);
        EXPECT_EQ(run.code, 0) << run.err;
        ASSERT_NE(run.out.find("\n\n"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.rfind("1\tNa\tI\t4\t4\t", 0), 0u) << run.out;
        const std::string peaks = run.out.substr(run.out.find("\n\n") + 2);
        EXPECT_EQ(Rows(peaks), 4u) << peaks;
        EXPECT_EQ(peaks.rfind("500", 0), 0u) << peaks;
        EXPECT_NE(peaks.find("\t500\tNa\tI\t1000\t"), std::string::npos) << peaks;
        EXPECT_NE(run.err.find("sód (Na I): 4 z 4 najsilniejszych linii w zakresie\n"),
                  std::string::npos)
            << run.err;
    }
}

TEST_F(SpectrumTool, FileProblemsAreExitCodeOne) {
    const ToolRun run = Tool({"calibrate", File("zly.csv")});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tarnevik-spectrum: " + File("zly.csv") +
                           ": Wiersz 2, kolumna 2: „abc” nie jest liczbą.\n");
}

TEST_F(SpectrumTool, CalibratesAPixelProfile) {
    const ToolRun run =
        Tool({"calibrate", File("piksele.csv"), "--points", "20=404.656,50=435.833,80=470"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out.rfind("wavelength_nm,intensity\n", 0), 0u);
    EXPECT_EQ(Rows(run.out), 102u);
    EXPECT_NE(run.out.find("\n404.6560,105"), std::string::npos) << run.out.substr(0, 400);
    EXPECT_EQ(run.err, std::string(File("piksele.csv")) +
                           ": pominięto 1 wiersz nagłówka\n"
                           "stopień wielomianu: 2\n"
                           "punkt 1: piksel 20 -> 404.656 nm, reszta 0 nm\n"
                           "punkt 2: piksel 50 -> 435.833 nm, reszta 0 nm\n"
                           "punkt 3: piksel 80 -> 470 nm, reszta 0 nm\n"
                           "RMS: 0 nm\n");
    // Without points a pixel axis has no scale; points off the profile or turning back are
    // refused as arguments.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"calibrate", File("piksele.csv")},
          {"calibrate", File("piksele.csv"), "--points", "20=404,500=600"},
          {"calibrate", File("piksele.csv"), "--points", "0=400,50=600,100=500"},
          {"calibrate", File("piksele.csv"), "--band", "0,0,10,0,3"}}) {
        const ToolRun bad = Tool(arguments);
        EXPECT_EQ(bad.code, 2) << bad.err;
        EXPECT_EQ(bad.out, "");
    }
}

TEST_F(SpectrumTool, WavelengthAxesAsTheFileGivesThem) {
    const ToolRun nm = Tool({"calibrate", File("nm.csv")});
    ASSERT_EQ(nm.code, 0) << nm.err;
    EXPECT_EQ(nm.out, "wavelength_nm,intensity\n400.0000,1\n401.0000,2\n402.0000,3\n");
    const ToolRun a = Tool({"calibrate", File("a.csv")});
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(a.out, "wavelength_nm,intensity\n400.0000,1\n401.0000,2\n402.0000,3\n");
    // No unit in the file: nm, and a note says so; --unit says otherwise.
    const ToolRun unknown = Tool({"calibrate", File("bez.csv")});
    ASSERT_EQ(unknown.code, 0);
    EXPECT_EQ(unknown.out, nm.out);
    EXPECT_NE(unknown.err.find("przyjęto nm (inną wskazuje --unit)"), std::string::npos);
    const ToolRun asA = Tool({"calibrate", File("bez.csv"), "--unit", "A"});
    ASSERT_EQ(asA.code, 0);
    EXPECT_EQ(asA.out, "wavelength_nm,intensity\n40.0000,1\n40.1000,2\n40.2000,3\n");
    // A shift by one point, shift and stretch by two.
    const ToolRun shifted = Tool({"calibrate", File("nm.csv"), "--points", "401=401.5"});
    ASSERT_EQ(shifted.code, 0) << shifted.err;
    EXPECT_EQ(shifted.out, "wavelength_nm,intensity\n400.5000,1\n401.5000,2\n402.5000,3\n");
    EXPECT_NE(shifted.err.find("\nprzesunięcie skali: 0.5 nm\n"), std::string::npos) << shifted.err;
    const ToolRun stretched = Tool({"calibrate", File("a.csv"), "--points", "4000=400,4020=404"});
    ASSERT_EQ(stretched.code, 0) << stretched.err;
    EXPECT_EQ(stretched.out, "wavelength_nm,intensity\n400.0000,1\n402.0000,2\n404.0000,3\n");
}

TEST_F(SpectrumTool, PhotosNeedTheirBand) {
    const ToolRun without = Tool({"calibrate", File("foto.png"), "--points", "25=400,75=450"});
    EXPECT_EQ(without.code, 2);
    EXPECT_EQ(without.err, "tarnevik-spectrum: " + File("foto.png") +
                               " jest obrazem: podaj pasmo widma opcją --band "
                               "X0,Y0,X1,Y1,SZEROKOŚĆ\n");
    const ToolRun off = Tool(
        {"calibrate", File("foto.png"), "--band", "0,25,250,25,6", "--points", "25=400,75=450"});
    EXPECT_EQ(off.code, 2);
    EXPECT_EQ(off.err,
              "tarnevik-spectrum: Pasmo: drugi koniec leży poza granicami obrazu 200 × 50 "
              "pikseli.\n");
    const ToolRun run = Tool({"calibrate", File("foto.png"), "--band", "0,25,199,25,6", "--points",
                              "25=400,75=450,125=500,175=550"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Rows(run.out), 201u);
    EXPECT_NE(run.out.find("\n400.0000,600\n"), std::string::npos);
    EXPECT_NE(run.err.find("stopień wielomianu: 3\n"), std::string::npos);
}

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

}  // namespace
