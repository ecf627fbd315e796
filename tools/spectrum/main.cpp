#include <QCoreApplication>
#include <string>
#include <vector>

#include "Output.h"
#include "SpectrumTool.h"

int main(int argc, char** argv) {
    spectrum_tool::HoldClosedStandardDescriptors();
    // Qt's image plug-ins are found through the application object; no display is needed.
    const QCoreApplication application(argc, argv);
    // Standard output and error written straight to their descriptors, so that every failed
    // write is known (and its reason) and the close of standard output is checked too.
    spectrum_tool::DescriptorBuffer outBuffer(1, 1 << 16);
    spectrum_tool::DescriptorBuffer errBuffer(2, 0);
    std::ostream out(&outBuffer);
    std::ostream err(&errBuffer);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    int code = spectrum_tool::RunSpectrumTool(arguments, out, err);
    if (!outBuffer.Close() && code == spectrum_tool::kDone)
        code = spectrum_tool::CheckOutput(code, out, err, "tarnevik-spectrum");
    return code;
}
