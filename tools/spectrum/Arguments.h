#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "measure/Photo.h"

// The command line of tarnevik-spectrum: what every command's options are read with.
namespace spectrum_tool {

// Whether arguments[i] is the option `name`, given as "--name value" or "--name=value"; its value
// in `value` (i moved past it), or `problem` set (in Polish) when it has none.
bool OptionValue(const std::vector<std::string>& arguments, std::size_t& i, const char* name,
                 std::string& value, std::string& problem);

// The parts of `text` between the marks.
std::vector<std::string_view> SplitAt(std::string_view text, char mark);

// The band of --band: "X0,Y0,X1,Y1,SZEROKOŚĆ"; the problem (in Polish) when it is not that.
std::optional<std::string> ParseBand(const std::string& text, measure::Band& band);

}  // namespace spectrum_tool
