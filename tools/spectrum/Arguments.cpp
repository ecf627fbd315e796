#include "Arguments.h"

namespace spectrum_tool {

bool OptionValue(const std::vector<std::string>& arguments, std::size_t& i, const char* name,
                 std::string& value, std::string& problem) {
    const std::string& argument = arguments[i];
    const std::string prefix = std::string(name) + "=";
    if (argument.compare(0, prefix.size(), prefix) == 0) {
        value = argument.substr(prefix.size());
        return true;
    }
    if (argument != name) return false;
    if (i + 1 >= arguments.size()) {
        problem = std::string("opcja ") + name + " wymaga wartości";
        return true;
    }
    value = arguments[++i];
    return true;
}

}  // namespace spectrum_tool
