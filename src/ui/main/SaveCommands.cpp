// The save and print commands: the copied picture of the element shown, in a file or on paper.
#include "ui/PictureExport.h"
#include "ui/main/GlownaForma.h"

QImage TGlownaForma::CopiedSpectrumPicture() const { return SpectrumPictureWithCaption(); }

render::TPicturePage TGlownaForma::SpectrumPicturePage() const {
    // The copied picture without the caption under its bands; the caption goes as text.
    const QImage copied = SpectrumPictureWithCaption();
    const qreal ratio = copied.devicePixelRatio();
    const int bandsHeight = ScaleBand().Bottom - SpectrumBand().Top;
    render::TPicturePage page;
    page.Picture = copied.copy(0, 0, copied.width(), qRound(bandsHeight * ratio));
    page.Picture.setDevicePixelRatio(ratio);
    page.StrokeBands = {{0, SpectrumBand().Bottom - SpectrumBand().Top}};
    page.Caption = SpectrumCaption();
    page.CaptionFont = Canvas().Font.Face;
    page.CaptionColor = shownPicture_.ScaleColor;
    return page;
}

void TGlownaForma::SaveSpectrumPicture() {
    if (!CopyCommandsEnabled()) return;
    const QString status = ui::SavePicture(this, CopiedSpectrumPicture(), SpectrumPicturePage());
    if (!status.isEmpty()) SetStatusText(status);
}

void TGlownaForma::PrintSpectrumPicture() {
    if (!CopyCommandsEnabled()) return;
    ui::PrintPicture(this, SpectrumPicturePage());
}
