#include "app/HighDpi.h"
#include "app/StartUp.h"

int main(int argc, char** argv) {
    app::UseWholeScaleFactors();
    return app::RunProgram(argc, argv);
}
