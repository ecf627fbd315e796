#pragma once

#include <ostream>
#include <string>
#include <vector>

// tarnevik-spectrum: measured spectra without a window, through the same code as the program.
namespace spectrum_tool {

// Exit codes: done, a file that cannot be read or understood, wrong arguments.
inline constexpr int kDone = 0;
inline constexpr int kBadFile = 1;
inline constexpr int kBadArguments = 2;

// Runs the tool on its arguments (without the program's name): the results on `out`, the fit,
// notes and problems on `err`, in Polish. Returns the exit code.
int RunSpectrumTool(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err);

}  // namespace spectrum_tool
