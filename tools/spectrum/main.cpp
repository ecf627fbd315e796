#include <QCoreApplication>
#include <iostream>
#include <string>
#include <vector>

#include "SpectrumTool.h"

int main(int argc, char** argv) {
    // Qt's image plug-ins are found through the application object; no display is needed.
    const QCoreApplication application(argc, argv);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return spectrum_tool::RunSpectrumTool(arguments, std::cout, std::cerr);
}
