#pragma once

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

#include "platform/widgets/DescriptionLabel.h"
#include "state/SpectrumState.h"
#include "ui/NavigatedView.h"
#include "ui/main/GlownaForma.h"

// The benchmarks' narrow way into the main window: the drawing steps and handlers timed one by
// one, and the state they are set up in, which no series of clicks reaches as exactly.
struct ProgramBench {
    static state::TSpectrumState& State(TGlownaForma& form) { return form.State; }
    static void TickAllStages(TGlownaForma& form) {
        for (QCheckBox* box :
             {form.CheckBox1, form.CheckBox2, form.CheckBox3, form.CheckBox4, form.CheckBox5})
            box->setChecked(true);
    }
    static void LoadElementExtent(TGlownaForma& form) { form.LoadElementExtent(); }
    static void DrawElementSpectrum(TGlownaForma& form) { form.DrawElementSpectrum(); }
    static void DrawRainbow(TGlownaForma& form) { form.DrawRainbow(); }
    static void DrawScale(TGlownaForma& form) { form.DrawScale(); }
    // The pointer moved to column x of the spectrum, and (with `repaint`) the two texts it
    // changes shown.
    static void PointAt(TGlownaForma& form, int x, bool repaint = true) {
        form.FormMouseMove(x, 100);
        if (!repaint) return;
        form.StatusLine->repaint();
        form.RxLabel1->repaint();
    }
    // The same move, and the window's repaint as the event loop gives it: of what changed only.
    static void PointAtAsShown(TGlownaForma& form, int x) {
        form.FormMouseMove(x, 100);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
    static void ZoomIn(TGlownaForma& form) { form.navigation_->ZoomIn(); }
    static void ZoomOut(TGlownaForma& form) { form.navigation_->ZoomOut(); }
    static void ScrollRight(TGlownaForma& form) { form.navigation_->ScrollRight(); }
    static void ScrollLeft(TGlownaForma& form) { form.navigation_->ScrollLeft(); }
};
