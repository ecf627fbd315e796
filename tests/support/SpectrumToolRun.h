#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "SpectrumTool.h"

// tarnevik-spectrum run in-process, for the tests of its commands (which link the tool's library).
namespace testing_support {

struct ToolRun {
    int code = -1;
    std::string out;
    std::string err;
};

// The tool on `arguments` (without the program's name): its exit code, standard output and error.
inline ToolRun Tool(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    ToolRun run;
    run.code = spectrum_tool::RunSpectrumTool(arguments, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

}  // namespace testing_support
