// tarnevik-spectrum's exercises for checking homework: rydberg, grating and colour, one value a
// line as "name<TAB>value", exit codes 0 done, 1 a spectrum without a colour, 2 wrong arguments.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "SpectrumTool.h"
#include "measure/Colour.h"
#include "support/CatalogFixture.h"
#include "support/SpectrumToolRun.h"

namespace {

using testing_support::Tool;
using testing_support::ToolRun;

// Decimal commas are accepted and ';' separates values; levels 3 to 6 are assigned to the four
// lines without being given.
TEST(ExerciseCommands, RydbergFromFourLinesWithDecimalCommas) {
    const ToolRun run = Tool({"rydberg", "656,3; 486,1; 434,0; 410,2"});
    EXPECT_EQ(run.code, spectrum_tool::kDone) << run.err;
    // rfind at position 0 only checks that the output starts with these rows. Numbers print with
    // dots and without trailing zeros, so "434,0" appears as 434.
    EXPECT_EQ(run.out.rfind("n dla 656.3 nm\t3\n"
                            "n dla 486.1 nm\t4\n"
                            "n dla 434 nm\t5\n"
                            "n dla 410.2 nm\t6\n"
                            "R [1/m]\t10968122\n"
                            "u(R) [1/m]\t470\n"
                            "(R - R_H)/R_H\t0.0000332\n",
                            0),
              0u)
        << run.out;
    // Standard error names the medium the wavelengths are taken in; --vacuum below switches it.
    EXPECT_NE(run.err.find("w powietrzu"), std::string::npos);
}

TEST(ExerciseCommands, RydbergTakesLevelsAndRefusesWhatItCannotFit) {
    // A line far from the series needs its level; typed levels are used as given.
    const ToolRun far = Tool({"rydberg", "700; 486,1"});
    // Without --levels, a wavelength far from every line of the series is refused as a wrong
    // argument instead of being fitted.
    EXPECT_EQ(far.code, spectrum_tool::kBadArguments);
    EXPECT_NE(far.err.find("700 nm nie leży blisko żadnej linii serii Balmera"), std::string::npos)
        << far.err;
    // Blanks also separate values, and the typed levels pair one for one with the wavelengths.
    const ToolRun typed = Tool({"rydberg", "656.3 486.1", "--levels", "3; 4", "--vacuum"});
    EXPECT_EQ(typed.code, spectrum_tool::kDone) << typed.err;
    EXPECT_NE(typed.err.find("w próżni"), std::string::npos);
    // Two levels for one wavelength, a fractional level, no wavelengths at all and non-numeric
    // text are each refused.
    EXPECT_EQ(Tool({"rydberg", "656.3", "--levels", "3; 4"}).code, spectrum_tool::kBadArguments);
    EXPECT_EQ(Tool({"rydberg", "656.3", "--levels", "3.5"}).code, spectrum_tool::kBadArguments);
    EXPECT_EQ(Tool({"rydberg"}).code, spectrum_tool::kBadArguments);
    EXPECT_EQ(Tool({"rydberg", "abc"}).code, spectrum_tool::kBadArguments);
}

TEST(ExerciseCommands, GratingWavelengthsPerAngle) {
    // With 600 lines per mm the period is 1666.67 nm; at order 1 and 23.2°, 1666.67 × sin 23.2° ≈
    // 1666.67 × 0.3939 gives the 656.57 nm row.
    const ToolRun run =
        Tool({"grating", "--lines-per-mm", "600", "--order", "1", "--angles", "23,2; 16,9"});
    EXPECT_EQ(run.code, spectrum_tool::kDone) << run.err;
    EXPECT_EQ(run.out,
              "λ przy 23.2° [nm]\t656.57\n"
              "u(λ przy 23.2°) [nm]\t2.7\n"
              "λ przy 16.9° [nm]\t484.5\n"
              "u(λ przy 16.9°) [nm]\t2.8\n");
    // Options also take the "--name=value" form; a period in micrometres replaces lines per mm,
    // and order 2 halves the wavelength: 1666.7 × sin 51.9° / 2 ≈ 655.79.
    const ToolRun second = Tool(
        {"grating", "--period-um=1,6667", "--order=2", "--angles=51.9", "--reading-uncertainty=0"});
    EXPECT_EQ(second.code, spectrum_tool::kDone) << second.err;
    EXPECT_EQ(second.out.rfind("λ przy 51.9° [nm]\t655.79\n", 0), 0u) << second.out;

    // An impossible angle: the others still computed, the exit code says something was wrong.
    const ToolRun impossible = Tool({"grating", "--lines-per-mm", "600", "--angles", "95; 23,2"});
    // The impossible angle gets an error mark in its own row, 23.2° is still computed with the
    // default order 1, and the exit code reports wrong arguments.
    EXPECT_EQ(impossible.code, spectrum_tool::kBadArguments);
    EXPECT_EQ(impossible.out.rfind("λ przy 95° [nm]\tbłąd\nλ przy 23.2° [nm]\t656.57\n", 0), 0u);
    EXPECT_NE(impossible.err.find("Kąt ugięcia 95° jest niemożliwy"), std::string::npos);

    // A missing grating, missing angles and a fractional order are each refused.
    EXPECT_EQ(Tool({"grating", "--angles", "20"}).code, spectrum_tool::kBadArguments);
    EXPECT_EQ(Tool({"grating", "--lines-per-mm", "600"}).code, spectrum_tool::kBadArguments);
    EXPECT_EQ(Tool({"grating", "--lines-per-mm", "600", "--order", "1.5", "--angles", "20"}).code,
              spectrum_tool::kBadArguments);
}

TEST(ExerciseCommands, ColourOfACalibratedFile) {
    const testing_support::TempFolder folder;
    {
        // The streams live in their own block so they are flushed and closed before the tool opens
        // the files.
        std::ofstream lamp(folder.File("lampa.csv"));
        lamp << "wavelength_nm,intensity\n";
        // A Planck spectrum at 2856, so the expected nearest colour temperature is 2856 with Duv
        // 0.
        const measure::Spectrum a = measure::PlanckSpectrum(2856.0);
        for (std::size_t i = 0; i < a.Size(); ++i) lamp << a.x[i] << "," << a.y[i] << "\n";
        // Covering only 500 to 520 nm, this file has no colour, and the tool answers with
        // kBadFile.
        std::ofstream narrow(folder.File("waskie.csv"));
        narrow << "wavelength_nm,intensity\n500,1\n510,1\n520,1\n";
    }
    const ToolRun run = Tool({"colour", folder.File("lampa.csv")});
    EXPECT_EQ(run.code, spectrum_tool::kDone) << run.err;
    EXPECT_EQ(run.out,
              "x\t0.4475\n"
              "y\t0.4074\n"
              "temperatura barwowa najbliższa [K]\t2856\n"
              "Duv\t0.0000\n")
        << run.out;
    const ToolRun narrow = Tool({"colour", folder.File("waskie.csv")});
    EXPECT_EQ(narrow.code, spectrum_tool::kBadFile);
    EXPECT_NE(narrow.err.find("Widmo obejmuje tylko 500–520 nm"), std::string::npos) << narrow.err;
    // A missing file argument counts as a wrong argument, not a bad file.
    EXPECT_EQ(Tool({"colour"}).code, spectrum_tool::kBadArguments);
}

TEST(ExerciseCommands, HelpNamesTheExercises) {
    // Help goes to standard output and shows a usage line for each of the three commands.
    const ToolRun help = Tool({"--help"});
    EXPECT_NE(help.out.find("tarnevik-spectrum rydberg"), std::string::npos);
    EXPECT_NE(help.out.find("tarnevik-spectrum grating"), std::string::npos);
    EXPECT_NE(help.out.find("tarnevik-spectrum colour PLIK"), std::string::npos);
}

}  // namespace
