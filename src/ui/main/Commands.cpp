// The window's commands: Start, the rainbow, the options, the axis and unit buttons, the colour
// switch, the stage boxes and the exposure slider, the emblem, help and exit.
#include <QCheckBox>
#include <QSlider>

#include "platform/Dialogs.h"
#include "platform/Hints.h"
#include "platform/widgets/AnimatedImage.h"
#include "platform/widgets/DescriptionLabel.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/LeverSwitch.h"
#include "platform/widgets/RepeatButton.h"
#include "ui/Help.h"
#include "ui/about/OProgramie.h"
#include "ui/main/GlownaForma.h"
#include "ui/options/OpcjeForm.h"
#include "view/Navigation.h"

namespace {

// BitBtn1Click shows this message when no stage box is checked.
const char* const kNoStageText =
    "Należy wybrać co najmniej jeden z dostępnych rodzajów linii spektralnych w celu "
    "prawidłowego funkcjonowania programu.";
const char* const kMonoRainbowText =
    "Oglądanie kolorowej tęczy w trybie czarno-białym mija się lekko z celem...";
const char* const kChooseElementText =
    "Wybierz pierwiastek, typ linii pierwiastka, i kliknij 'Start'";

}  // namespace

// The client area calls this when a repaint comes from the window system. The mode decides what is
// drawn from the state.
void TGlownaForma::FormPaint() {
    if (State.SpectrumMode) {
        DrawElementSpectrum();
    } else {
        DrawRainbow();
    }
}

void TGlownaForma::SetVisibleBand() { navigator_.ShowVisibleBand(Angstroms()); }

void TGlownaForma::ConvertUnits(const std::string& unit, double factor, const QString& caption) {
    State.UnitSuffix = unit;
    navigator_.ConvertUnits(factor);
    ProSpeedButton1->setText(caption);
}

// The flag is set after the box, so the warning appears once while State lives.
void TGlownaForma::ShowMonoWarningOnce() {
    if (State.MonoWarningShown) return;
    platform::MessageBox(QStringLiteral("Uwaga"), QString::fromUtf8(kMonoRainbowText),
                         platform::Buttons::Ok, platform::Icon::Information, this);
    State.MonoWarningShown = true;
}

void TGlownaForma::BitBtn1Click() {
    // With automatic repainting on, the Start button hides, and ApplyOptions shows it again when
    // that option is turned off.
    if (options_.Values().AutoRepaint) BitBtn1->hide();
    // Coming from the rainbow with RxSpeedButton2 down, the element's extent is loaded and the
    // full range is shown before drawing.
    if (!State.SpectrumMode && RxSpeedButton2->isDown()) {
        LoadElementExtent();
        navigator_.ShowFullRange();
    }
    const bool anyStage = CheckBox1->isChecked() || CheckBox2->isChecked() ||
                          CheckBox3->isChecked() || CheckBox4->isChecked() ||
                          CheckBox5->isChecked();
    // With no stage checked, the window stays in rainbow mode and nothing is drawn.
    if (!anyStage) {
        platform::Beep();
        platform::MessageBox(QStringLiteral("Uwaga"), QString::fromUtf8(kNoStageText),
                             platform::Buttons::Ok, platform::Icon::Information, this);
        return;
    }
    // The mode is set before drawing, so later window-system paints through FormPaint also draw
    // the spectrum.
    State.SpectrumMode = true;
    TrackBar2->show();
    DrawElementSpectrum();
    PresentCanvas();
}

void TGlownaForma::TeczaClick() {
    BitBtn1->show();
    AnimatedImage1->setActive(false);
    AnimatedImage1->setFrameIndex(0);
    State.SpectrumMode = false;
    TrackBar2->hide();
    SetVisibleBand();
    DrawRainbow();
    PresentCanvas();
    // With the colour switch off, the rainbow brings up the one-time warning.
    if (!RxSwitch1->isStateOn()) ShowMonoWarningOnce();
    RxLabel1->setText(QString::fromUtf8(kChooseElementText));
}

void TGlownaForma::OpcjeClick() { ApplyOptions(); }

void TGlownaForma::ApplyOptions() {
    // A missing or cancelled dialog changes nothing.
    if (!optionsDialog_ || optionsDialog_->exec() != QDialog::Accepted) return;
    const state::TOptionValues& options = options_.Values();

    // The unit text, not the option, tells which unit the view is in now.
    if (!options.Angstroms && State.UnitSuffix == state::kUnitAngstroms) {
        ConvertUnits(state::kUnitNanometres, 0.1, QStringLiteral("jednostki: nanometry"));
    } else if (options.Angstroms && State.UnitSuffix == state::kUnitNanometres) {
        ConvertUnits(state::kUnitAngstroms, 10.0, QStringLiteral("jednostki: angstremy"));
    }
    ShowAxisKind();
    if (!options.AutoRepaint) BitBtn1->show();
    Repaint();
}

void TGlownaForma::ShowAxisKind() {
    const state::TOptionValues& options = options_.Values();
    if (!options.LogAxis) {
        Button1->setText(QStringLiteral("typ skali: liniowa"));
    } else {
        Button1->setText(options.NaturalLog ? QStringLiteral("typ skali: ln")
                                            : QStringLiteral("typ skali: log10"));
    }
}

void TGlownaForma::Button1Click() {
    // Linear, then log10, then ln, then linear again (keeping the last logarithm's kind).
    const state::TOptionValues& options = options_.Values();
    if (!options.LogAxis) {
        // From linear the axis goes to log10, from log10 to ln, and from ln back to linear.
        options_.SetLogAxis(true, false);
    } else if (!options.NaturalLog) {
        options_.SetLogAxis(true, true);
    } else {
        options_.SetLogAxis(false, true);
    }
    ShowAxisKind();
    Repaint();
}

void TGlownaForma::ProSpeedButton1Click() {
    // The option and the view's unit flip together. For example, 656.3 nm becomes 6563 Å.
    if (options_.Values().Angstroms) {
        options_.SetAngstroms(false);
        ConvertUnits(state::kUnitNanometres, 0.1, QStringLiteral("jednostki: nanometry"));
    } else {
        options_.SetAngstroms(true);
        ConvertUnits(state::kUnitAngstroms, 10.0, QStringLiteral("jednostki: angstremy"));
    }
    Repaint();
}

void TGlownaForma::RxSwitch1On() {
    options_.SetColourPicture(true);
    Repaint();
}

void TGlownaForma::RxSwitch1Off() {
    options_.SetColourPicture(false);
    Repaint();
    if (!State.SpectrumMode) ShowMonoWarningOnce();
}

void TGlownaForma::CheckBox1Click() {
    // Outside spectrum mode, or without automatic repainting, a stage change waits for Start.
    if (State.SpectrumMode && options_.Values().AutoRepaint) Repaint();
}

void TGlownaForma::HelpAbout() {
    // Nothing happens until UseDialogs has supplied the window.
    if (aboutWindow_) aboutWindow_->exec();
}

// This must run before OpcjeClick and HelpAbout can open anything, because both skip a null
// dialog.
void TGlownaForma::UseDialogs(TOpcjeForm& options, TOProgramie& about) {
    optionsDialog_ = &options;
    aboutWindow_ = &about;
    options.Attach(options_);
}

void TGlownaForma::HelpContents() { ShowHelpTopic(HelpContentsTopic); }

void TGlownaForma::RxSpeedButton5Click() {
    if (platform::MessageBox(QStringLiteral("Nie uciekaj, drogi użytkowniku..."),
                             QStringLiteral("Czy naprawdę zakończyć program?"),
                             platform::Buttons::OkCancel, platform::Icon::Question,
                             this) == platform::Result::Ok) {
        // The program closes only on OK. Cancel keeps it running.
        close();
    }
}

// Esc asks before exiting, F1 opens the help contents, and any other key is ignored.
void TGlownaForma::FormKeyDown(int key) {
    if (key == Qt::Key_Escape) {
        RxSpeedButton5Click();
    } else if (key == Qt::Key_F1) {
        HelpContents();
    }
}

void TGlownaForma::FormCreate() {
    // From then on, every hint the router reports shows in the status line.
    connect(&platform::HintRouter::Instance(), &platform::HintRouter::hintChanged, this,
            &TGlownaForma::ShowHint);
}

void TGlownaForma::ShowHint(const QString& hint) { SetStatusText(hint); }

void TGlownaForma::AnimatedImage1MouseMove() { AnimatedImage1->setActive(true); }

void TGlownaForma::StopAnimation() {
    // An animation that is not running is left as it is. Otherwise it stops and returns to its
    // first frame.
    if (!AnimatedImage1->isActive()) return;
    AnimatedImage1->setActive(false);
    AnimatedImage1->setFrameIndex(0);
}
