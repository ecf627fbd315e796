/*
 * Runs the tarnevik-catalog command. RunCatalogTool reads the arguments, picks one of three modes
 * and alone prints results and problems. ConvertLineList refuses outputs that clash with its
 * inputs, reads the inputs whole, and hands the text to ConvertLineListText. ConvertLineListText
 * checks the outputs, parses everything, and writes only when all of it parsed: the catalogue
 * first, then levels.dat. Failures come back as an exit code plus a message in `problem`.
 */
#include "catalog/CatalogTool.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "catalog/CsvImport.h"
#include "catalog/Hydrogenic.h"
#include "catalog/Levels.h"
#include "catalog/LevelsImport.h"

namespace catalog_builder {
namespace {

constexpr const char* kUsage =
    "usage: tarnevik-catalog LINES.csv CATALOG.dat [--levels LEVELS.csv]\n"
    "       tarnevik-catalog --hydrogenic CATALOG.dat\n"
    "       tarnevik-catalog --hydrogenic --csv LINES.csv\n"
    "       tarnevik-catalog --version\n"
    "Builds catalog.dat, the line catalogue of Tarnevik, from a line list (CSV with the header\n"
    "element,stage,wavelength_A,medium,intensity,codes,source) or from the computed spectra of\n"
    "H I, He II, Li III, Be IV and B V. With --levels (a list of each line's lower and upper\n"
    "level, row by row beside LINES.csv), and always for the computed spectra, levels.dat is\n"
    "written beside the catalogue.\n";

// Reads the whole file into `text`; on failure `problem` names the path and the system error.
bool ReadWholeFile(const std::string& path, std::string& text, std::string& problem) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        problem = "cannot open " + ShownPath(path) + ": " + std::strerror(errno);
        return false;
    }
    text.clear();
    char buffer[1 << 16];
    // Each read asks for what is left of a regular file (at least one byte, to see its end), so
    // the count is known only at run time and the checked read of _FORTIFY_SOURCE measures it
    // against the buffer.
    struct stat status {};
    const bool sized =
        ::fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0;
    std::size_t left = sized ? static_cast<std::size_t>(status.st_size) : sizeof buffer;
    if (sized) text.reserve(left);
    std::size_t n = 0;
    // Example: for a 100000-byte file, the reads ask for 65536, then 34464, then 1 byte that meets
    // the end. A non-regular file keeps `left` at the buffer size, so every read asks for 65536.
    while ((n = std::fread(buffer, 1, std::min(sizeof buffer, std::max<std::size_t>(left, 1)),
                           file)) > 0) {
        text.append(buffer, n);
        if (sized) left = left > n ? left - n : 0;
    }
    const bool failed = std::ferror(file) != 0;
    // Saved before fclose, which may change errno.
    const int error = errno;
    std::fclose(file);
    if (failed) problem = "cannot read " + ShownPath(path) + ": " + std::strerror(error);
    return !failed;
}

// Whether two paths name one file, through links of either kind.
bool SameFile(const std::string& a, const std::string& b) {
    // stat follows symbolic links, and hard links share device and inode. The result is false when
    // either path cannot be examined, for example an output that does not exist yet.
    struct stat first {
    }, second{};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

bool OutputAcceptable(const std::string& outputPath, std::string& problem) {
    struct stat st {};
    // What does not exist yet (or cannot be examined) is for the writer to create or report, and
    // so is a folder, which a file cannot replace.
    if (::stat(outputPath.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) {
        return true;
    }
    problem = ShownPath(outputPath) +
              " is not a regular file: the catalogue is written only as a new file or over a "
              "regular one";
    return false;
}

int ConvertLineListText(const std::string& text, const std::string& inputName,
                        const std::string& outputPath, CatalogueSummary& summary,
                        std::string& problem, const std::string* levelsText,
                        const std::string& levelsName, std::size_t* withLevels) {
    // Both outputs are checked before any parsing, so a refused output costs no work.
    if (!OutputAcceptable(outputPath, problem)) return kExitBadInput;
    const std::string levelsPath = catalog::LevelsPathBeside(outputPath);
    // The levels output is examined only when a levels list will be written there.
    if (levelsText && !OutputAcceptable(levelsPath, problem)) return kExitBadInput;
    std::vector<CatalogLine> lines;
    ImportError error;
    if (!ParseLineList(text, lines, error)) {
        problem = ShownPath(inputName) + ", " + error.Text();
        return kExitBadInput;
    }
    std::string levels;
    std::size_t counted = 0;
    // Levels are built against the parsed lines, so a levels list that does not fit them stops the
    // run before anything is written.
    if (levelsText && !BuildLevelsFile(*levelsText, lines, levels, counted, error)) {
        problem = ShownPath(levelsName) + ", " + error.Text();
        return kExitBadInput;
    }
    if (withLevels) *withLevels = counted;
    // levels.dat is written only after the catalogue succeeded. A failed catalogue write leaves it
    // untouched.
    problem = WriteFileReplacing(outputPath, BuildCatalogue(std::move(lines), &summary));
    if (problem.empty() && levelsText) problem = WriteFileReplacing(levelsPath, levels);
    return problem.empty() ? kExitOk : kExitFileError;
}

int ConvertLineList(const std::string& inputPath, const std::string& outputPath,
                    CatalogueSummary& summary, std::string& problem, const std::string& levelsPath,
                    std::size_t* withLevels) {
    if (!OutputAcceptable(outputPath, problem)) return kExitBadInput;
    // Checked before reading, so the line list is never read only to be overwritten.
    if (SameFile(inputPath, outputPath)) {
        problem = ShownPath(inputPath) + " and " + ShownPath(outputPath) +
                  " are the same file: the catalogue would overwrite the line list";
        return kExitBadInput;
    }
    const std::string levelsOutput = catalog::LevelsPathBeside(outputPath);
    for (const std::string& input : {inputPath, levelsPath}) {
        // These comparisons run only when a levels list is given. Each input is then compared with
        // both the catalogue and the levels.dat beside it.
        if (!input.empty() && !levelsPath.empty() &&
            (SameFile(input, outputPath) || SameFile(input, levelsOutput))) {
            problem = ShownPath(input) + " is an output of this run: it would be overwritten";
            return kExitBadInput;
        }
    }
    std::string text, levels;
    if (!ReadWholeFile(inputPath, text, problem)) return kExitFileError;
    if (!levelsPath.empty() && !ReadWholeFile(levelsPath, levels, problem)) return kExitFileError;
    return ConvertLineListText(text, inputPath, outputPath, summary, problem,
                               levelsPath.empty() ? nullptr : &levels, levelsPath, withLevels);
}

int RunCatalogTool(const std::vector<std::string>& arguments, std::ostream& out,
                   std::ostream& err) {
    bool hydrogenic = false, csv = false;
    std::vector<std::string> files;
    std::string levelsList;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A "--levels" with no non-empty argument after it falls through to the unknown-option
        // branch below.
        if (argument == "--levels" && i + 1 < arguments.size() && !arguments[i + 1].empty()) {
            levelsList = arguments[++i];
        } else if (argument == "--hydrogenic") {
            hydrogenic = true;
        } else if (argument == "--csv") {
            csv = true;
        } else if (argument == "-h" || argument == "--help") {
            out << kUsage;
            return kExitOk;
        } else if (argument == "--version") {
            out << "tarnevik-catalog " << TARNEVIK_VERSION << '\n';
            return kExitOk;
        } else if (argument.size() > 1 && argument[0] == '-') {
            err << "tarnevik-catalog: unknown option " << ShownPath(argument) << '\n' << kUsage;
            return kExitBadInput;
        } else {
            files.push_back(argument);
        }
    }
    // The hydrogenic modes name one file and the line-list mode two. --csv needs --hydrogenic, and
    // --levels is refused with it.
    const std::size_t expected = hydrogenic ? 1 : 2;
    if (files.size() != expected || (csv && !hydrogenic) || (hydrogenic && !levelsList.empty())) {
        err << kUsage;
        return kExitBadInput;
    }

    std::string problem;
    CatalogueSummary summary;
    std::size_t withLevels = 0;
    int code = kExitOk;
    // The computed list is written as CSV only; no catalogue or levels file is made.
    if (hydrogenic && csv) {
        if (!OutputAcceptable(files[0], problem)) {
            err << "tarnevik-catalog: " << problem << '\n';
            return kExitBadInput;
        }
        const std::string list = hydrogenic::LineListCsv();
        problem = WriteFileReplacing(files[0], list);
        if (problem.empty()) {
            std::size_t rows = 0;
            for (const char c : list) rows += c == '\n';
            // One less than the newline count, for the header row. Example: a header plus 3 rows,
            // each ending in '\n', reports 3.
            out << "tarnevik-catalog: " << ShownPath(files[0]) << ": " << rows - 1
                << " computed lines\n";
            return kExitOk;
        }
        code = kExitFileError;
    } else if (hydrogenic) {
        // Built before the conversion and written beside the catalogue only once the catalogue has
        // succeeded.
        const std::string levels = HydrogenicLevelsFile();
        code = ConvertLineListText(hydrogenic::LineListCsv(), "computed line list", files[0],
                                   summary, problem);
        if (code == kExitOk) {
            problem = WriteFileReplacing(catalog::LevelsPathBeside(files[0]), levels);
            if (!problem.empty()) code = kExitFileError;
        }
    } else {
        code = ConvertLineList(files[0], files[1], summary, problem, levelsList, &withLevels);
    }
    if (code != kExitOk) {
        err << "tarnevik-catalog: " << problem << '\n';
        return code;
    }
    // files.back() is the catalogue in both remaining modes: the only file with --hydrogenic, the
    // second otherwise.
    out << "tarnevik-catalog: " << ShownPath(files.back()) << ": " << summary.Text() << '\n';
    // The levels count is printed only for a line list with --levels. The computed levels are
    // written without a line of their own.
    if (!levelsList.empty())
        out << "tarnevik-catalog: " << ShownPath(catalog::LevelsPathBeside(files.back())) << ": "
            << withLevels << " lines with their levels\n";
    return kExitOk;
}

}  // namespace catalog_builder
