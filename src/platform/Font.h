#pragma once

#include <QFont>

namespace platform {

// Liberation Sans at 11 pixels, the font every window of the program sets on itself and the
// canvas writes with.
QFont ProgramFont();

}  // namespace platform
