/*
 * Fits a Rydberg constant to Balmer-series wavelengths. ObliczClick parses the typed wavelengths
 * and takes the upper levels n either from PoziomyEdit, when the person typed them, or from
 * measure::SuggestBalmerLevels; it stores measure::FitBalmer's result in fit_. ShowFit then
 * renders fit_ into the table, the three result labels and the plot, or shows fit_.Problem when
 * there is no fit. ZWidmaClick finds Balmer peaks in the measured spectrum and passes their
 * wavelengths to SetWavelengths, which resets the levels and recalculates. The flag levelsTyped_
 * decides whether levels are read or suggested: editing the wavelengths clears it, and editing the
 * levels sets it unless that field is left blank.
 */
#include "ui/lesson/CwiczenieBalmeraForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "measure/Calibration.h"
#include "measure/Grating.h"
#include "measure/Peaks.h"
#include "platform/Clipboard.h"
#include "ui/Controls.h"
#include "ui/lesson/LessonPicture.h"
#include "view/LessonPlots.h"

// The single window, created by ShowBalmerWindow on first use and cleared by its own destructor.
TCwiczenieBalmeraForm* CwiczenieBalmeraForm = nullptr;

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

QString Comma(double value, int decimals) {
    return ui::WithDecimalComma(measure::FormatNumber(value, decimals));
}

// Rounds to a number of significant digits instead of decimals, for values whose size is not known
// in advance: 1/λ, residuals and the intercept.
QString Significant(double value, int digits) {
    return ui::WithDecimalComma(measure::FormatSignificant(value, digits));
}

// "(1,09681 ± 0,00005) × 10⁷ m⁻¹": the value to the uncertainty's second significant digit.
QString WithUncertainty(double value, double uncertainty) {
    // Everything is shown in units of 10⁷ m⁻¹, and the decimals give the uncertainty two
    // significant digits: for 500 m⁻¹, u/scale = 5e-5, log10 ≈ −4.3, floor −5, so 1 − (−5) = 6
    // decimals, giving ± 0,000050.
    const double scale = 1e7;
    // A zero, negative, infinite or NaN uncertainty drops the ± part and shows six decimals.
    if (!std::isfinite(uncertainty) || !(uncertainty > 0.0))
        return Comma(value / scale, 6) + Utf8(" × 10⁷ m⁻¹");
    const int decimals =
        std::clamp(1 - static_cast<int>(std::floor(std::log10(uncertainty / scale))), 0, 9);
    return QStringLiteral("(") + Comma(value / scale, decimals) + Utf8(" ± ") +
           Comma(uncertainty / scale, decimals) + Utf8(") × 10⁷ m⁻¹");
}

// Signed percentage to two significant digits: 0.00042 becomes "+0,042 %". Zero gets no sign, and
// negatives keep the minus from the number itself.
QString Percent(double relative) {
    const QString text = Significant(100.0 * relative, 2);
    return (relative > 0 ? QStringLiteral("+") : QString()) + text + QStringLiteral(" %");
}

}  // namespace

TCwiczenieBalmeraForm::TCwiczenieBalmeraForm(const ui::TWindowContext& context)
    : ui::TExerciseWindow(context.MainWindow, "CwiczenieBalmeraForm", "Ćwiczenie: seria Balmera",
                          BalmerHelpTopic) {
    resize(760, 640);
    MakeFields();
    MakeResults();
    LayOut();
    Wire();
    // ShowFit runs once here so the labels, table and buttons reflect fit_ from the start; a
    // failed fit with no Problem text shows the prompt to type wavelengths.
    ShowFit();
}

// --- Building the window ---

void TCwiczenieBalmeraForm::MakeFields() {
    using ui::Named;
    DlugosciEdit = Named(new QLineEdit(this), "DlugosciEdit");
    DlugosciEdit->setPlaceholderText(Utf8("np. 656,3; 486,1; 434,0; 410,2"));
    PoziomyEdit = Named(new QLineEdit(this), "PoziomyEdit");
    PoziomyEdit->setPlaceholderText(Utf8("dobierane samoczynnie"));
    PowietrzeButton = Named(new QRadioButton(Utf8("w &powietrzu"), this), "PowietrzeButton");
    // Air is the default, so typed wavelengths are treated as measured in air unless the vacuum
    // option is chosen.
    PowietrzeButton->setChecked(true);
    ProzniaButton = Named(new QRadioButton(Utf8("w p&różni"), this), "ProzniaButton");
    ObliczButton = Named(new QPushButton(Utf8("&Oblicz"), this), "ObliczButton");
    ZWidmaButton = Named(new QPushButton(Utf8("Z &widma zmierzonego"), this), "ZWidmaButton");

    DlugosciLabel = new QLabel(Utf8("&Długości fal [nm]:"), this);
    DlugosciLabel->setBuddy(DlugosciEdit);
    PoziomyLabel = new QLabel(Utf8("Poziomy górne &n:"), this);
    PoziomyLabel->setBuddy(PoziomyEdit);
}

void TCwiczenieBalmeraForm::MakeResults() {
    using ui::Named;
    // Six fixed columns, filled by ShowTable in this order from each BalmerPoint; the table is
    // read-only because it only echoes fit_.
    TabelaTable = Named(new QTableWidget(0, 6, this), "TabelaTable");
    TabelaTable->setHorizontalHeaderLabels({Utf8("λ [nm]"), Utf8("n"), Utf8("λ w próżni [nm]"),
                                            Utf8("1/4 − 1/n²"), Utf8("1/λ [m⁻¹]"),
                                            Utf8("reszta [m⁻¹]")});
    TabelaTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TabelaTable->verticalHeader()->hide();
    TabelaTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    TabelaTable->setMaximumHeight(150);

    // The result labels wrap and can be selected with the mouse, so their long texts can be copied
    // by hand.
    const auto wrapped = [this](const char* name) {
        auto* label = Named(new QLabel(this), name);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    WynikLabel = wrapped("WynikLabel");
    WyrazWolnyLabel = wrapped("WyrazWolnyLabel");
    PrzewidywanieLabel = wrapped("PrzewidywanieLabel");
    WykresPicture = Named(new ui::TLessonPicture(this), "WykresPicture");

    KopiujTabeleButton = Named(new QPushButton(Utf8("Kopiuj &tabelę"), this), "KopiujTabeleButton");
    StatusLine = Named(new QLabel(this), "StatusLine");
    StatusLine->setWordWrap(true);
    ui::MakePictureButtons(this, *this);
}

void TCwiczenieBalmeraForm::LayOut() {
    auto* fields = new QGridLayout;
    fields->addWidget(DlugosciLabel, 0, 0);
    fields->addWidget(DlugosciEdit, 0, 1);
    fields->addWidget(PowietrzeButton, 0, 2);
    fields->addWidget(ProzniaButton, 0, 3);
    fields->addWidget(PoziomyLabel, 1, 0);
    fields->addWidget(PoziomyEdit, 1, 1);
    fields->addWidget(ObliczButton, 1, 2);
    fields->addWidget(ZWidmaButton, 1, 3);
    fields->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(TabelaTable);
    layout->addWidget(WynikLabel);
    layout->addWidget(WyrazWolnyLabel);
    layout->addWidget(PrzewidywanieLabel);
    ui::LayOutPicture(layout, *this, KopiujTabeleButton);
}

void TCwiczenieBalmeraForm::Wire() {
    ui::WirePicture(
        this, *this, [this](QPainter& painter, int w, int h) { Draw(painter, w, h); },
        [] { return Utf8("Seria Balmera: 1/λ od 1/4 − 1/n²"); });
    // New wavelengths make any earlier levels stale, so the next ObliczClick suggests fresh levels
    // and writes them into PoziomyEdit.
    connect(DlugosciEdit, &QLineEdit::textEdited, this, [this] { levelsTyped_ = false; });
    // textEdited fires only when the person types, not on setText, so suggested levels never count
    // as typed; clearing the field returns to suggestions.
    connect(PoziomyEdit, &QLineEdit::textEdited, this,
            [this](const QString& text) { levelsTyped_ = !text.trimmed().isEmpty(); });
    connect(DlugosciEdit, &QLineEdit::returnPressed, this, &TCwiczenieBalmeraForm::ObliczClick);
    connect(PoziomyEdit, &QLineEdit::returnPressed, this, &TCwiczenieBalmeraForm::ObliczClick);
    connect(ObliczButton, &QPushButton::clicked, this, &TCwiczenieBalmeraForm::ObliczClick);
    connect(ZWidmaButton, &QPushButton::clicked, this, &TCwiczenieBalmeraForm::ZWidmaClick);
    // In this exclusive pair, toggled fires whenever the medium changes. The calculation is rerun
    // only when wavelengths are present, so an empty field is not turned into a parse error.
    connect(PowietrzeButton, &QRadioButton::toggled, this, [this] {
        if (!DlugosciEdit->text().trimmed().isEmpty()) ObliczClick();
    });
    connect(KopiujTabeleButton, &QPushButton::clicked, this, [this] {
        // Puts the plain-text and CSV forms on the clipboard together; the plain form carries the
        // fit summary after the table.
        platform::CopyTable(TableText(false), TableText(true));
        StatusLine->setText(Utf8("Tabelę i wynik skopiowano do schowka."));
    });
}

TCwiczenieBalmeraForm::~TCwiczenieBalmeraForm() {
    if (CwiczenieBalmeraForm == this) CwiczenieBalmeraForm = nullptr;
}

void TCwiczenieBalmeraForm::ObliczClick() {
    // Returns either the values or a message; on failure fit_ is reset and the message becomes its
    // Problem.
    const auto nm = measure::ParseWavelengthList(DlugosciEdit->text().toStdString());
    if (!nm) {
        fit_ = {};
        fit_.Problem = "Długości fal: " + nm.Message() + ".";
        ShowFit();
        return;
    }
    const bool air = PowietrzeButton->isChecked();
    // Suggestions are computed even when levels were typed; in that case they are replaced just
    // below.
    std::vector<int> levels = measure::SuggestBalmerLevels(nm.Value(), air);
    if (levelsTyped_) {
        std::string problem;
        const auto typed = measure::ParseNumberList(PoziomyEdit->text().toStdString(), problem);
        // Typed levels must match the wavelengths one for one: four wavelengths with three levels
        // are refused, and so is text that does not parse.
        if (!typed || typed->size() != nm->size()) {
            fit_ = {};
            fit_.Problem =
                typed ? "Podaj tyle poziomów n, ile długości fal." : "Poziomy n: " + problem + ".";
            ShowFit();
            return;
        }
        levels.clear();
        // Anything that is not a whole number from 0 to 1000 becomes 0, the same mark a line with
        // no suggested level gets; for example, 3,5 or 2000 turns into 0.
        for (const double n : *typed)
            levels.push_back(n >= 0.0 && n <= 1000.0 && n == std::floor(n) ? static_cast<int>(n)
                                                                           : 0);
    } else {
        QStringList texts;
        // Suggested levels are written back, with 0 shown as "?", so the person can see and
        // correct them.
        for (const int n : levels) texts << (n > 0 ? QString::number(n) : QStringLiteral("?"));
        PoziomyEdit->setText(texts.join(QStringLiteral("; ")));
    }
    fit_ = measure::FitBalmer(nm.Value(), levels, air);
    // The hint about "?" lines is added only when the fit failed and at least one level is 0.
    if (!fit_.Ok && std::count(levels.begin(), levels.end(), 0) > 0)
        fit_.Problem +=
            " Linie oznaczone „?” nie leżą blisko żadnej linii serii Balmera: "
            "wpisz ich n.";
    ShowFit();
}

void TCwiczenieBalmeraForm::SetWavelengths(const std::vector<double>& nm, bool air) {
    QStringList texts;
    // Two decimals joined with "; ", the form the field's placeholder shows; the levels are reset
    // so ObliczClick suggests them for the new lines.
    for (const double value : nm) texts << Comma(value, 2);
    DlugosciEdit->setText(texts.join(QStringLiteral("; ")));
    PowietrzeButton->setChecked(air);
    ProzniaButton->setChecked(!air);
    levelsTyped_ = false;
    ObliczClick();
}

void TCwiczenieBalmeraForm::ZWidmaClick() {
    const std::optional<measure::Spectrum> measured = MeasuredSpectrum();
    if (!measured) {
        StatusLine->setText(Utf8(ui::kNoMeasuredSpectrum));
        return;
    }
    // Generous about the calibration: a few nm, within half the spacing of the series up to n = 8.
    constexpr double kWindowNm = 4.0;
    constexpr int kHighest = 8;
    // The result's Found, Missing and Outside lists are each read below.
    const measure::BalmerPeakPick pick =
        measure::BalmerLinesAmongPeaks(measure::FindPeaks(*measured), kWindowNm, kHighest);
    const auto levels = [](const std::vector<int>& list) {
        QStringList texts;
        for (const int n : list) texts << QString::number(n);
        return texts.join(QStringLiteral(", "));
    };
    // With no matching peak, the fields keep what they had and only the status line explains why.
    if (pick.Found.empty()) {
        StatusLine->setText(
            Utf8("W widmie zmierzonym nie ma pików w pobliżu linii serii Balmera "
                 "(do 4 nm od oczekiwanych miejsc): to nie jest widmo wodoru "
                 "albo jest źle skalibrowane."));
        return;
    }
    std::vector<double> nm;
    std::vector<int> found;
    // The largest distance in nm between a taken peak and its expected place; above 1 nm it
    // triggers the calibration warning.
    double farthest = 0.0;
    for (const measure::BalmerPeak& peak : pick.Found) {
        nm.push_back(peak.WavelengthNm);
        found.push_back(peak.Upper);
        farthest = std::max(farthest, std::fabs(peak.WavelengthNm - peak.ExpectedNm));
    }
    // Peaks are taken as air wavelengths. SetWavelengths runs ObliczClick, which sets the status
    // line through ShowFit, and the status built here then replaces it.
    SetWavelengths(nm, true);
    QString status = Utf8("Z widma zmierzonego wzięto piki przy liniach n = ") + levels(found) +
                     Utf8(" (najdalszy ") + Comma(farthest, 2) +
                     Utf8(" nm od miejsca przewidzianego przez R_H)");
    if (!pick.Missing.empty())
        status += Utf8("; przy n = ") + levels(pick.Missing) + Utf8(" pików nie ma");
    if (!pick.Outside.empty())
        status += Utf8("; n = ") + levels(pick.Outside) + Utf8(" leży poza zakresem widma");
    status += QLatin1Char('.');
    if (farthest > 1.0)
        status += Utf8(" Piki leżą daleko od linii wodoru: sprawdź kalibrację widma.");
    // Fewer than three lines still gives a result, with a warning added.
    if (found.size() < 3) status += Utf8(" Z tak niewielu linii wynik jest mało pewny.");
    StatusLine->setText(status);
}

void TCwiczenieBalmeraForm::ShowFit() {
    // The table is emptied first so that a failed fit never leaves old rows; the four copy, save
    // and print buttons follow fit_.Ok.
    TabelaTable->setRowCount(0);
    const bool ok = fit_.Ok;
    for (QPushButton* b : {KopiujTabeleButton, KopiujObrazButton, ZapiszObrazButton, DrukujButton})
        b->setEnabled(ok);
    if (!ok) {
        WynikLabel->setText(QString::fromStdString(fit_.Problem));
        WyrazWolnyLabel->clear();
        PrzewidywanieLabel->clear();
        // An empty Problem means nothing has been asked yet, so the prompt is shown; otherwise the
        // problem is already in WynikLabel.
        StatusLine->setText(fit_.Problem.empty() ? Utf8("Wpisz zmierzone długości fal linii "
                                                        "wodoru i naciśnij Enter.")
                                                 : Utf8("Nie obliczono."));
        WykresPicture->Redraw();
        return;
    }
    ShowTable();
    WynikLabel->setText(ResultText());
    WyrazWolnyLabel->setText(InterceptText());
    PrzewidywanieLabel->setText(PredictionText());
    StatusLine->setText(Utf8("Obliczono z linii: ") + QString::number(fit_.Points.size()) +
                        Utf8("."));
    WykresPicture->Redraw();
}

void TCwiczenieBalmeraForm::ShowTable() {
    // The row count is set before the items, because setItem needs the rows to exist; the table
    // owns each item once it is set.
    TabelaTable->setRowCount(static_cast<int>(fit_.Points.size()));
    int row = 0;
    for (const measure::BalmerPoint& p : fit_.Points) {
        const QString cells[] = {Comma(p.WavelengthNm, 4), QString::number(p.Upper),
                                 Comma(p.VacuumNm, 4),     Comma(p.X, 6),
                                 Significant(p.Y, 8),      Significant(p.Residual, 3)};
        for (int column = 0; column < 6; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            TabelaTable->setItem(row, column, item);
        }
        ++row;
    }
}

QString TCwiczenieBalmeraForm::ResultText() const {
    QString result = Utf8("R = ") + WithUncertainty(fit_.R, fit_.RUncertainty);
    // An infinite uncertainty marks a fit from one line, which gets a note instead of a comparison
    // in uncertainties.
    if (!std::isfinite(fit_.RUncertainty))
        result += Utf8(" (z jednej linii niepewności nie da się ocenić)");
    result += Utf8(". Różnica od R_H = 1,09677583 × 10⁷ m⁻¹: ") + Percent(fit_.RelativeToHydrogen);
    if (std::isfinite(fit_.RUncertainty) && fit_.RUncertainty > 0.0) {
        // Distance from R_H in uncertainties: for example, R off by 1000 m⁻¹ with an uncertainty
        // of 400 m⁻¹ gives 2,5, above the limit of 2, so the result is reported as not agreeing.
        const double sigmas = std::fabs(fit_.R - measure::kRydbergHydrogen) / fit_.RUncertainty;
        result += Utf8(", czyli ") + Significant(sigmas, 2) +
                  (sigmas <= 2.0 ? Utf8(" niepewności — wynik zgodny z R_H")
                                 : Utf8(" niepewności — wynik niezgodny z R_H: sprawdź pomiary "
                                        "i przypisane n"));
    }
    result += Utf8(". Różnica od R∞ = 1,0973731568 × 10⁷ m⁻¹: ") +
              Percent(fit_.RelativeToInfinity) +
              Utf8(
                  ". R_H jest mniejsza od R∞, bo jądro wodoru nie jest nieskończenie ciężkie: "
                  "elektron i proton krążą wokół wspólnego środka masy, a w stałej występuje "
                  "masa zredukowana, R_H = R∞ / (1 + mₑ/mₚ).");
    // Added whenever the air option is ticked.
    if (PowietrzeButton->isChecked())
        result += Utf8(
            " Długości fal zmierzone w powietrzu przeliczono na próżnię "
            "(współczynnik załamania powietrza wg Pecka i Reedera, 1972).");
    return result;
}

QString TCwiczenieBalmeraForm::InterceptText() const {
    // Without an intercept fit, the reason is given instead of the line.
    if (!fit_.HasIntercept)
        return Utf8("Prosta z wyrazem wolnym: potrzeba co najmniej dwóch linii o różnych n.");
    return Utf8("Prosta z wyrazem wolnym: nachylenie R = ") +
           WithUncertainty(fit_.Slope, fit_.SlopeUncertainty) + Utf8(", wyraz wolny ") +
           Significant(fit_.Intercept, 3) +
           (std::isfinite(fit_.InterceptUncertainty)
                ? Utf8(" ± ") + Significant(fit_.InterceptUncertainty, 2)
                : Utf8(" (z dwóch linii bez niepewności)")) +
           Utf8(" m⁻¹ (powinien być zgodny z zerem).");
}

QString TCwiczenieBalmeraForm::PredictionText() const {
    // Predicts the two lines after the highest fitted n, from the fitted R in the chosen medium;
    // for example, a fit up to n = 6 gives n = 7 and 8.
    int highest = 0;
    for (const measure::BalmerPoint& p : fit_.Points) highest = std::max(highest, p.Upper);
    const bool air = PowietrzeButton->isChecked();
    QString next = Utf8("Następne linie") + (air ? Utf8(" (w powietrzu)") : QString()) + Utf8(": ");
    for (const int n : {highest + 1, highest + 2})
        next += Utf8("n = ") + QString::number(n) + Utf8(": ") +
                Comma(measure::BalmerWavelength(n, fit_.R, air), 1) + Utf8(" nm; ");
    // Passing 0 as the level is how the series limit (n → ∞) is asked for here.
    next += Utf8("granica serii (n → ∞): ") + Comma(measure::BalmerWavelength(0, fit_.R, air), 1) +
            Utf8(" nm.");
    return next;
}

void TCwiczenieBalmeraForm::Draw(QPainter& painter, int width, int height) const {
    // The plot comes in pixels, with a main frame and a residual frame below it; the x ticks go
    // under the residual frame because both frames share the x axis.
    const view::TBalmerPlot plot = view::BalmerPlot(fit_, width, height);
    const QColor axis(0xC0, 0xC0, 0xC0);
    painter.setPen(axis);
    painter.drawRect(plot.Frame);
    painter.drawRect(plot.ResidualFrame);
    painter.drawLine(QPointF(plot.ResidualFrame.left(), plot.ResidualZero),
                     QPointF(plot.ResidualFrame.right(), plot.ResidualZero));
    ui::DrawPlotTicks(painter, plot.XTicks, plot.ResidualFrame.bottom(), plot.YTicks,
                      plot.Frame.left());
    const QFontMetricsF metrics(painter.font());
    painter.drawText(QPointF(plot.Frame.left() + 4, plot.Frame.top() - 4), plot.YTitle);
    painter.drawText(
        QPointF(plot.ResidualFrame.left() + 4, plot.ResidualFrame.top() + metrics.ascent() + 2),
        plot.ResidualTitle);
    painter.drawText(
        QPointF(plot.Frame.right() - metrics.horizontalAdvance(plot.XTitle), height - 3.0),
        plot.XTitle);
    // The fit line is optional; the points and residual bars are drawn either way.
    if (plot.FitLine) {
        painter.setPen(QPen(QColor(0x00, 0xC0, 0xFF), 1.5));
        painter.drawLine(*plot.FitLine);
    }
    painter.setPen(QPen(QColor(0xFF, 0xFF, 0x00), 2.0));
    for (const QLineF& bar : plot.Residuals) painter.drawLine(bar);
    painter.setBrush(QColor(0xFF, 0xFF, 0x00));
    for (const QPointF& p : plot.Points) painter.drawEllipse(p, 3.5, 3.5);
}

QString TCwiczenieBalmeraForm::TableText(bool csv) const {
    // The CSV form comes straight from the fit; the plain form reuses the table's cells as shown,
    // with the same rounding, followed by the summary.
    if (csv) return QString::fromStdString(measure::BalmerTableCsv(fit_));
    return ui::TableWidgetText(*TabelaTable) + QLatin1Char('\n') +
           QString::fromStdString(measure::BalmerSummaryText(fit_));
}

void ShowBalmerWindow(const ui::TWindowContext& context) {
    // Made once; later calls present the same window, with DlugosciEdit as the control to start
    // at.
    if (!CwiczenieBalmeraForm) CwiczenieBalmeraForm = new TCwiczenieBalmeraForm(context);
    CwiczenieBalmeraForm->Present(CwiczenieBalmeraForm->DlugosciEdit);
}
