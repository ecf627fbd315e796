// What the handlers and the other windows ask of the window itself: the catalogue scan, the status
// line, the repaint of the drawing area, which range button is down, and the window menu's place
// for the commands that open other windows. Nothing here runs a handler.
#include <QLabel>

#include "platform/widgets/FlatButton.h"
#include "ui/main/GlownaForma.h"
#include "ui/main/SystemMenu.h"

bool TGlownaForma::ScanCatalogue(const std::function<void()>& stepProgress) {
    return catalogue_.Scan(stepProgress);
}

QString TGlownaForma::StatusText() const { return StatusLine->text(); }

void TGlownaForma::SetStatusText(const QString& text) { StatusLine->setText(text); }

void TGlownaForma::Repaint() {
    // The pictures live between the tool bar and the bottom panel; the controls repaint
    // themselves when their state changes, so the rest of the client area is left alone.
    Client->repaint(DrawingArea());
}

QRect TGlownaForma::DrawingArea() const {
    const int top = SpeedBar->y() + SpeedBar->height();
    return QRect(0, top, ClientWidth(), Panel1->y() - top);
}

void TGlownaForma::AddWindowCommand(const TMenuCommand& command) {
    SystemMenu->AddCommand(command, windowCommandsPlace_);
}

bool TGlownaForma::ShowsFullRange() const { return RxSpeedButton2->isDown(); }
