#pragma once

#include <QString>
#include <string>
#include <vector>

// What the display the program runs on can show.
namespace platform {

// Whether the toolkit's windows can be drawn on a screen of `depth` bits per pixel under the
// platform plugin `platformName`. On X11 the toolkit paints every window into an image of the
// screen's own format and has no painter for one of 8 bits or fewer: such windows stay blank,
// and some of its styles crash on the missing painter.
bool WindowsCanBeDrawn(const QString& platformName, int depth);

// The same for the display of this run: true as well when the program paints in grey levels
// (below).
bool DisplayCanBeDrawn();

// Grey levels on an X screen of 256 colours. The screen's own visual there is a palette, which the
// toolkit cannot paint into; the same screen offers a visual of 256 grey levels, which it can. The
// program then paints in grey, with one colour map of 256 grey levels shared by all its windows,
// so that the warning about the colours and, when the user goes on, every window can be read.

// A visual of an X screen as the server lists it; `visualClass` in X's numbering.
struct TScreenVisual {
    unsigned id = 0;
    int depth = 0;
    int visualClass = 0;
};
constexpr int kGreyScaleVisualClass = 1;

// The visual to paint in on a screen whose windows have `rootDepth` bits per pixel: the first
// 8-bit grey-scale visual when the screen has 8 bits or fewer, 0 (the screen's own) otherwise or
// when it offers none.
unsigned GreyVisualFor(int rootDepth, const std::vector<TScreenVisual>& visuals);

// The program's arguments as an application object is made with them. The toolkit takes its own
// options out of the list it is given, so each application object gets a fresh list.
class TDisplayArguments {
public:
    TDisplayArguments(int argc, char** argv);
    TDisplayArguments(const TDisplayArguments&) = delete;
    TDisplayArguments& operator=(const TDisplayArguments&) = delete;

    int& Count() { return count_; }
    char** Values() { return values_.data(); }

    // Asked once the application object exists. When it paints on an X screen of 256 colours or
    // fewer that offers a grey visual, and no visual was asked for, the toolkit's option that
    // chooses the grey visual is added to a fresh list and true is returned: the application
    // object is to be made again. Reads only what the toolkit's connection already knows of the
    // server, so a screen of more colours costs nothing.
    [[nodiscard]] bool ChooseGreyVisual();
    bool ChoosesGreyVisual() const { return !visual_.empty(); }

private:
    void Fill();

    std::vector<char*> program_;  // as the program was started
    std::string option_ = "-visual";
    std::string visual_;
    std::vector<char*> values_;  // the list the toolkit is given, ended by a null
    int count_ = 0;
};

// Once the application object exists, and only when `arguments` chose the grey visual: every
// window of the program is given the colour map of 256 grey levels as it is made.
void UseGreyLevels(const TDisplayArguments& arguments);

// Prepares the run for a display whose windows cannot be drawn (256 colours or fewer without a
// grey-scale visual): `warning` is written to the standard error output, where the user can read
// it, together with the keys of the box that shows it (Enter for OK, Esc for Cancel), and the
// windows are given a style that does not crash on the missing painter.
void PrepareForBlankWindows(const QString& warning, bool withCancel);

}  // namespace platform
