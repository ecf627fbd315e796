#pragma once

#include <ostream>
#include <string>
#include <vector>

// tarnevik-spectrum capture: frames of a camera or a video file averaged along a band, the
// profile written as CSV, through the live spectrometer's frame path.
namespace spectrum_tool {

extern const char* const kCaptureUsage;

// Runs "capture …" (arguments with the command first); the exit code. Needs the application
// object (for the media back end) and runs its event loop until the frames are in.
int RunCapture(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace spectrum_tool
