/*
 * Sets the screen scale factors from the arguments and the screen, then runs the program.
 */
#include "app/HighDpi.h"
#include "app/StartUp.h"

int main(int argc, char** argv) {
    const app::ScreenRoom room = app::MeasureScreenForScaling(argc, argv);
    app::UseWholeScaleFactors(room.available, room.screenFactor);
    return app::RunProgram(argc, argv);
}
