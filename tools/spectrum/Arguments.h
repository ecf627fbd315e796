#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The command line of tarnevik-spectrum: what every command's options are read with.
namespace spectrum_tool {

// Whether arguments[i] is the option `name`, given as "--name value" or "--name=value"; its value
// in `value` (i moved past it), or `problem` set (in Polish) when it has none.
bool OptionValue(const std::vector<std::string>& arguments, std::size_t& i, const char* name,
                 std::string& value, std::string& problem);

}  // namespace spectrum_tool
