/*
 * Reads the options of the spectrum tool's commands. OptionValue matches one option at position i
 * in either spelling, SplitAt cuts a text at a mark, and ParseBand turns five comma-separated
 * numbers into a measure::Band.
 */
#include "Arguments.h"

#include "measure/TextReader.h"

namespace spectrum_tool {

bool OptionValue(const std::vector<std::string>& arguments, std::size_t& i, const char* name,
                 std::string& value, std::string& problem) {
    const std::string& argument = arguments[i];
    const std::string prefix = std::string(name) + "=";
    // The "=" form is tried first. An argument that only starts with the name, such as "--bandx",
    // fails both this test and the exact comparison below.
    if (argument.compare(0, prefix.size(), prefix) == 0) {
        value = argument.substr(prefix.size());
        return true;
    }
    if (argument != name) return false;
    // The result is true with `problem` set, so the caller knows the option was meant but has no
    // value. i is left on the option.
    if (i + 1 >= arguments.size()) {
        problem = std::string("opcja ") + name + " wymaga wartości";
        return true;
    }
    value = arguments[++i];
    return true;
}

std::vector<std::string_view> SplitAt(std::string_view text, char mark) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(mark, start);
        // substr with npos takes the rest of the text. Empty parts are kept, so "a,,b" gives three
        // parts and "" gives one empty part.
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

std::optional<std::string> ParseBand(const std::string& text, measure::Band& band) {
    const auto parts = SplitAt(text, ',');
    if (parts.size() != 5) return "--band wymaga pięciu liczb: X0,Y0,X1,Y1,SZEROKOŚĆ";
    double values[5] = {};
    for (std::size_t i = 0; i < 5; ++i) {
        const auto value = measure::ParseNumber(parts[i], false);
        if (!value)
            return "--band: " + measure::QuoteForMessage(parts[i]) +
                   " nie jest liczbą (część dziesiętną oddziela kropka)";
        values[i] = *value;
    }
    band = {values[0], values[1], values[2], values[3], values[4]};
    return std::nullopt;
}

}  // namespace spectrum_tool
