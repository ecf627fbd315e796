#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "measure/Spectrum.h"

// The physics exercises of tarnevik-spectrum, for checking homework in a batch: Rydberg's constant
// from Balmer lines (rydberg), wavelengths from a grating's angles (grating), and the colour of a
// calibrated spectrum (colour, after the file is read and calibrated as for calibrate).
namespace spectrum_tool {

// Whether the command is one of the exercises that take no file (rydberg, grating).
bool IsExerciseCommand(const std::string& command);
// Runs rydberg or grating on the arguments (the command first). Returns the exit code.
int RunExercise(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
// Prints the colour of a calibrated spectrum in nm; the exit code.
int PrintColour(const measure::Spectrum& nanometres, std::ostream& out, std::ostream& err);
// The usage of the exercises, after the tool's own.
extern const char* const kExerciseUsage;

}  // namespace spectrum_tool
