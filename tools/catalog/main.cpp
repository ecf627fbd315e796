/*
 * Hands the arguments after the program name, with the standard streams, to RunCatalogTool and
 * exits with its result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "catalog/CatalogTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return catalog_builder::RunCatalogTool(arguments, std::cout, std::cerr);
}
