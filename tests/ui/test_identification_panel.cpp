// The identification panel: peaks found in a spectrum it is given, added, removed and typed;
// "Rozpoznaj" on a small made-up catalogue; the selected row's lines; Enter and a double-click
// asking to add the element to the comparison; "Kopiuj wyniki" as text and CSV.

#include <QCheckBox>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>
#include <cmath>

#include "catalog/Index.h"
#include "catalog/WholeCatalogue.h"
#include "platform/Clipboard.h"
#include "support/CatalogFixture.h"
#include "support/MeasuredSpectra.h"
#include "ui/measure/IdentificationPanel.h"

using namespace Qt::StringLiterals;

namespace {

// Sodium's four lines at 500, 520, 540 and 560 nm over a ground with a little noise, 1 nm wide.
measure::Spectrum Sodium() {
    // Samples 400 to 700 nm in steps of 0.1 nm, 3001 points. (k * 7919) % 13 takes values 0 to 12,
    // so the ground lies between 20 and 23.6. The 0.18 is the variance of each Gaussian, which
    // gives the stated width.
    measure::Spectrum spectrum;
    spectrum.unit = measure::AxisUnit::Nanometre;
    for (int k = 0; k <= 3000; ++k) {
        const double nm = 400.0 + 0.1 * k;
        double y = 20.0 + ((k * 7919) % 13) * 0.3;
        for (const auto& [centre, height] :
             {std::pair{500.0, 1000.0}, {520.0, 800.0}, {540.0, 600.0}, {560.0, 500.0}})
            y += height * std::exp(-0.5 * (nm - centre) * (nm - centre) / 0.18);
        spectrum.x.push_back(nm);
        spectrum.y.push_back(y);
    }
    return spectrum;
}

// An empty cell yields an empty string, so the list keeps one entry per table row.
QStringList Column(const QTableWidget* table, int column) {
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts << (table->item(row, column) ? table->item(row, column)->text() : QString());
    return texts;
}

}  // namespace

class IdentificationPanelTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // Scans the catalogue once into index_. The panel then gets a reader that reads every
        // element afresh from the file and counts its calls in reads_, so tests can see when the
        // catalogue is actually read. The panel is shown and exposed so that clicks and focus
        // reach its widgets.
        catalogue_ = std::make_unique<testing_support::CatalogueFile>(
            testing_support::SodiumBesidePotassiumLines());
        catalog::CatalogReader reader(catalogue_->Path());
        std::uint32_t size = 0;
        QCOMPARE(catalog::ScanCatalogue(reader, index_, size, [] {}), catalog::ReadStatus::Ok);
        reads_ = 0;
        panel_ = std::make_unique<ui::TIdentificationPanel>(
            [this](const std::function<void(int, const catalog::TCatalogRecord&)>& take) {
                ++reads_;
                catalog::CatalogReader whole(catalogue_->Path());
                return catalog::ReadEveryElement(whole, index_, take) == catalog::ReadStatus::Ok;
            });
        panel_->resize(900, 500);
        panel_->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel_.get()));
    }
    void cleanup() {
        // The panel goes first because its reader uses catalogue_->Path().
        panel_.reset();
        catalogue_.reset();
    }

    void findsThePeaksOfTheSpectrumItIsGiven() {
        panel_->SetSpectrum(Sodium(), 0.05);
        const QStringList found = Column(panel_->PikiTable, 0);
        // Four peaks are expected at 500, 520, 540 and 560 nm, each within 0.01 nm once the comma
        // is turned into a point.
        QCOMPARE(found.size(), 4);
        // Shown with the decimal comma.
        for (int i = 0; i < 4; ++i)
            QVERIFY2(
                std::fabs(QString(found[i]).replace(u',', u'.').toDouble() - (500 + 20 * i)) < 0.01,
                qPrintable(found[i]));
        QVERIFY(panel_->OpisLabel->text().startsWith(u"Znaleziono pików: 4"_s));
        // With no tolerance typed, the spin box shows auto.
        QCOMPARE(panel_->TolerancjaSpin->text(), u"auto"_s);
        QVERIFY(panel_->TolerancjaLabel->text().startsWith(u"auto: "_s));
        // The threshold, in times the noise, is the one the search used.
        const double noise = panel_->Peaks().noise;
        QVERIFY(noise > 0.0);
        // The threshold is raised to 90 times the noise and the search run again. The row count is
        // compared with Peaks().peaks filtered by the same bound, so the table must show exactly
        // the peaks at or above it.
        panel_->ProgSpin->setValue(90.0);
        QTest::mouseClick(panel_->ZnajdzPikiButton, Qt::LeftButton);
        QCOMPARE(panel_->Peaks().threshold, 90.0 * noise);
        QCOMPARE(panel_->PikiTable->rowCount(),
                 static_cast<int>(std::count_if(
                     panel_->Peaks().peaks.begin(), panel_->Peaks().peaks.end(),
                     [&](const measure::Peak& p) { return p.height >= 90.0 * noise; })));
    }

    void aToleranceTypedOverAutoIsOnlyTheNumber() {
        panel_->SetSpectrum(Sodium(), 0.05);
        QCOMPARE(panel_->TolerancjaSpin->text(), u"auto"_s);
        panel_->TolerancjaSpin->setFocus();
        panel_->TolerancjaSpin->selectAll();
        // Typed in the current locale's format, for example 0,3 under a Polish locale.
        QTest::keyClicks(panel_->TolerancjaSpin, QLocale().toString(0.3, 'f', 1));
        QTest::keyClick(panel_->TolerancjaSpin, Qt::Key_Return);
        QCOMPARE(panel_->TolerancjaSpin->value(), 0.3);
        QVERIFY2(!panel_->TolerancjaSpin->text().contains(u"nm"_s),
                 qPrintable(panel_->TolerancjaSpin->text()));
        // Back to the lowest value: "auto" again, nothing after it.
        panel_->TolerancjaSpin->setValue(0.0);
        QCOMPARE(panel_->TolerancjaSpin->text(), u"auto"_s);
    }

    // The window that marks the lines is told them: at every ranking (its first row chosen),
    // every other row chosen, and a new spectrum (none).
    void theChosenLinesAreHandedOnAsTheyChange() {
        std::vector<std::vector<measure::PeakMatch>> told;
        // Collects every emitted list. The lambda holds the local told by reference, so the
        // connection is cut at the end; an emission after the test returns would otherwise write
        // to a dead vector.
        const QMetaObject::Connection listening = connect(
            panel_.get(), &ui::TIdentificationPanel::selectedLinesChanged, this,
            [&told](const std::vector<measure::PeakMatch>& lines) { told.push_back(lines); });
        panel_->SetSpectrum(Sodium(), 0.05);
        QVERIFY(!told.empty());
        // A new spectrum hands on an empty list, clearing the marked lines.
        QVERIFY(told.back().empty());
        told.clear();
        QTest::mouseClick(panel_->RozpoznajButton, Qt::LeftButton);
        // One emission per ranking, carrying the four matches of the first row.
        QCOMPARE(told.size(), std::size_t{1});
        QCOMPARE(told.back().size(), std::size_t{4});
        QCOMPARE(told.back().front().line, panel_->SelectedMatches().front().line);
        // Again: the same row stays chosen, and the lines are handed on once more.
        QTest::mouseClick(panel_->RozpoznajButton, Qt::LeftButton);
        QCOMPARE(told.size(), std::size_t{2});
        // Guarded so that it runs only when a second row with matches exists. Selecting that row
        // must hand on its matches.
        if (panel_->WynikiTable->rowCount() > 1 && !panel_->Result().ranking[1].matches.empty()) {
            panel_->WynikiTable->selectRow(1);
            QCOMPARE(told.back().size(), panel_->Result().ranking[1].matches.size());
            QCOMPARE(told.back().front().element,
                     panel_->Result().ranking[1].matches.front().element);
        }
        // An empty spectrum clears the lines again.
        panel_->SetSpectrum(measure::Spectrum{}, 0.0);
        QVERIFY(told.back().empty());
        disconnect(listening);
    }

    void rankingTheLinesAndShowingTheSelectedOnesPeakByPeak() {
        panel_->SetSpectrum(Sodium(), 0.05);
        // Copying is disabled until a ranking exists.
        QVERIFY(!panel_->KopiujWynikiButton->isEnabled());
        QTest::mouseClick(panel_->RozpoznajButton, Qt::LeftButton);
        // The catalogue is read only when ranking, once per click, not when the spectrum is set.
        QCOMPARE(reads_, 1);
        QVERIFY(panel_->WynikiTable->rowCount() >= 1);
        QCOMPARE(panel_->WynikiTable->item(0, 0)->text(), u"Sód (Na)"_s);
        QCOMPARE(panel_->WynikiTable->item(0, 1)->text(), u"I"_s);
        QCOMPARE(panel_->WynikiTable->item(0, 2)->text(), u"4 z 4"_s);
        // Column 5 holds the round and column 6 the verdict; only the first row is declared, in
        // round 1.
        QCOMPARE(panel_->WynikiTable->item(0, 5)->text(), u"1"_s);
        QCOMPARE(panel_->OpisLabel->text(),
                 u"Sód (Na I): pewne — 4 z 4 najsilniejszych linii, brak linii, które powinny "
                 u"być jaśniejsze"_s);
        // Every row says how sure, and why; potassium, whose one line coincides with sodium's,
        // is ranked but not declared.
        QCOMPARE(panel_->WynikiTable->horizontalHeaderItem(6)->text(), u"Wniosek"_s);
        QCOMPARE(panel_->WynikiTable->item(0, 6)->text(),
                 u"pewne — 4 z 4 najsilniejszych linii, brak linii, które powinny być "
                 u"jaśniejsze"_s);
        for (int row = 1; row < panel_->WynikiTable->rowCount(); ++row)
            QVERIFY2(panel_->WynikiTable->item(row, 6)->text().startsWith(u"nie stwierdzono — "_s),
                     qPrintable(panel_->WynikiTable->item(row, 6)->text()));
        // The first row is selected: its lines, peak by peak.
        QCOMPARE(Column(panel_->LinieTable, 1), (QStringList{"500", "520", "540", "560"}));
        QCOMPARE(Column(panel_->LinieTable, 2), (QStringList{"Na", "Na", "Na", "Na"}));
        QCOMPARE(panel_->SelectedMatches().size(), std::size_t{4});
        QVERIFY(panel_->KopiujWynikiButton->isEnabled());

        // Copied as text and as CSV.
        QTest::mouseClick(panel_->KopiujWynikiButton, Qt::LeftButton);
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        // Under Polish titles, with the round and the verdict, so that the later candidates do
        // not read as findings.
        QVERIFY2(copied->text().startsWith(
                     u"Miejsce\tPierwiastek\tStopnie\tZnalezione linie\tOczekiwane linie\t"
                     "Szansa\tWynik\tRunda\tWniosek\n1\tSód (Na)\tI\t4\t4\t"_s),
                 qPrintable(copied->text()));
        // The copy adds a leading place column and splits column 2's "4 z 4" into found and
        // expected. So table column 4, the score, lands in copied field 6, and the round and
        // verdict come last.
        const QStringList lines = copied->text().split(u'\n');
        QVERIFY(lines[1].endsWith(u"\t1\tpewne"_s));
        // The second candidate has no round, shown as a dash, and is not declared.
        QVERIFY(lines[2].endsWith(u"\t—\tnie stwierdzono"_s));
        // An empty line separates the ranking from the per-peak table.
        QVERIFY(copied->text().contains(u"\n\nPik [nm]\tLinia [nm]\t"_s));
        // The CSV travels in the same clipboard payload under its own MIME type.
        const QString csv = QString::fromUtf8(copied->data(QLatin1String(platform::kCsvMimeType)));
        QVERIFY(
            csv.startsWith(u"Miejsce,Pierwiastek,Stopnie,Znalezione linie,Oczekiwane linie,"
                           "Szansa,Wynik,Runda,Wniosek\n1,Sód (Na),I,4,4,"_s));
        QVERIFY(csv.contains(
            u"\nPik [nm],Linia [nm],Pierwiastek,Stopień,Natężenie,Odległość [nm]\n"_s));
        // People read the decimal comma, in the window and in the copied text; the CSV keeps
        // the point.
        const QString score = panel_->WynikiTable->item(0, 4)->text();
        QVERIFY2(!score.contains(u'.'), qPrintable(score));
        QCOMPARE(lines[1].split(u'\t')[6], score);
        // Splitting the CSV on ',' works only because its numbers use the point and the element
        // name has no comma. A score shown as 12,5 must appear there as 12.5.
        QCOMPARE(csv.split(u'\n')[1].split(u',')[6], QString(score).replace(u',', u'.'));
    }

    void numbersForPeopleHaveTheDecimalComma() {
        panel_->SetSpectrum(Sodium(), 0.05);
        const QString found = panel_->OpisLabel->text();
        // Noise and threshold are shown with a decimal comma; the threshold part allows only
        // digits and commas.
        QVERIFY2(
            QRegularExpression(u"^Znaleziono pików: 4 \\(szum \\d+,\\d+, próg [\\d,]+\\)\\.$"_s)
                .match(found)
                .hasMatch(),
            qPrintable(found));
        QTest::mouseClick(panel_->RozpoznajButton, Qt::LeftButton);
        for (QTableWidget* table : {panel_->PikiTable, panel_->WynikiTable, panel_->LinieTable})
            for (int row = 0; row < table->rowCount(); ++row)
                for (int column = 0; column < table->columnCount(); ++column)
                    if (const QTableWidgetItem* item = table->item(row, column))
                        QVERIFY2(!QRegularExpression(u"\\d\\.\\d"_s).match(item->text()).hasMatch(),
                                 qPrintable(item->text()));
    }

    void enterAndDoubleClickAskForTheComparison() {
        panel_->SetSpectrum(Sodium(), 0.05);
        QTest::mouseClick(panel_->RozpoznajButton, Qt::LeftButton);
        // Attached after ranking, so that only Enter and the double-click are counted.
        QSignalSpy spy(panel_.get(), &ui::TIdentificationPanel::addToComparison);
        panel_->WynikiTable->setFocus();
        QTest::keyClick(panel_->WynikiTable, Qt::Key_Return);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 11);
        const auto stages = spy.at(0).at(1).value<std::array<bool, 5>>();
        QCOMPARE(stages, (std::array<bool, 5>{true, false, false, false, false}));
        const QRect cell =
            panel_->WynikiTable->visualRect(panel_->WynikiTable->model()->index(0, 0));
        // A double-click as the window system delivers it: a press and release, then the second
        // press as a double-click.
        QTest::mouseClick(panel_->WynikiTable->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(panel_->WynikiTable->viewport(), Qt::LeftButton, {}, cell.center());
        // The plain click before it emits nothing; only the double-click adds a second request.
        QCOMPARE(spy.count(), 2);
    }

    void typedListAddedAndRemovedPeaks() {
        // Mixes ';' separators with a decimal comma in 520,0; the list is read as three peaks.
        QTest::keyClicks(panel_->ListaEdit, u"500; 520,0; 540"_s);
        QTest::mouseClick(panel_->WpiszListeButton, Qt::LeftButton);
        QCOMPARE(Column(panel_->PikiTable, 0), (QStringList{"500", "520", "540"}));
        QCOMPARE(panel_->OpisLabel->text(), u"Wpisano pików: 3."_s);
        // One more, typed into a new row.
        QTest::mouseClick(panel_->DodajPikButton, Qt::LeftButton);
        QCOMPARE(panel_->PikiTable->rowCount(), 4);
        // Editing the new row's cell updates Peaks() directly, without any button.
        panel_->PikiTable->item(3, 0)->setText(u"560,0"_s);
        QCOMPARE(panel_->Peaks().peaks.size(), std::size_t{4});
        QTest::mouseClick(panel_->RozpoznajButton, Qt::LeftButton);
        QCOMPARE(panel_->WynikiTable->item(0, 0)->text(), u"Sód (Na)"_s);
        QCOMPARE(panel_->WynikiTable->item(0, 2)->text(), u"4 z 4"_s);
        QVERIFY(panel_->WynikiTable->item(0, 6)->text().startsWith(u"pewne — "_s));
        // The light sources' prior is a visible choice, on at first; off, the typed list is
        // still sodium's, every element weighed alike.
        QVERIFY(panel_->ZrodlaCheckBox->isVisible());
        QVERIFY(panel_->ZrodlaCheckBox->isChecked());
        const double favoured = panel_->Result().ranking.front().corrected;
        QTest::mouseClick(panel_->ZrodlaCheckBox, Qt::LeftButton);
        QVERIFY(!panel_->ZrodlaCheckBox->isChecked());
        QTest::mouseClick(panel_->RozpoznajButton, Qt::LeftButton);
        QCOMPARE(panel_->WynikiTable->item(0, 0)->text(), u"Sód (Na)"_s);
        // With the prior off, the top corrected score is expected to rise, while sodium stays
        // first.
        QVERIFY(panel_->Result().ranking.front().corrected > favoured);
        // Removing the selected peak.
        panel_->PikiTable->selectRow(0);
        // Row 0 is the 500 nm peak, so the other three remain.
        QTest::mouseClick(panel_->UsunPikButton, Qt::LeftButton);
        QCOMPARE(Column(panel_->PikiTable, 0), (QStringList{"520", "540", "560"}));
        // A list that is not one.
        panel_->ListaEdit->setText(u"500; abc"_s);
        QTest::mouseClick(panel_->WpiszListeButton, Qt::LeftButton);
        // The bad entry is reported by its 1-based position, 2 for abc, and the three peaks
        // already listed stay.
        QCOMPARE(panel_->OpisLabel->text(),
                 u"Lista długości fal: pozycja 2: „abc” nie jest długością fali w nm."_s);
        QCOMPARE(panel_->PikiTable->rowCount(), 3);
    }

    void nothingToRankAndAFailedReading() {
        QTest::mouseClick(panel_->RozpoznajButton, Qt::LeftButton);
        QCOMPARE(panel_->OpisLabel->text(), u"Brak pików do rozpoznania."_s);
        // With nothing to rank, the catalogue is not read at all.
        QCOMPARE(reads_, 0);
        // A list too short to decide: ranked, nothing declared, said so.
        panel_->ListaEdit->setText(u"500; 520"_s);
        QTest::mouseClick(panel_->WpiszListeButton, Qt::LeftButton);
        QTest::mouseClick(panel_->RozpoznajButton, Qt::LeftButton);
        QCOMPARE(panel_->WynikiTable->item(0, 0)->text(), u"Sód (Na)"_s);
        QCOMPARE(panel_->WynikiTable->item(0, 6)->text(),
                 u"nie stwierdzono — lista za krótka, żeby rozstrzygnąć"_s);
        QCOMPARE(panel_->OpisLabel->text(),
                 u"Lista jest za krótka, żeby rozstrzygnąć (wpisane linie: 2, potrzeba co "
                 u"najmniej 3): ranking to tylko podpowiedź.\nNie stwierdzono żadnego "
                 u"pierwiastka: żaden nie wyróżnia się ponad przypadek."_s);
        // A reader that fails: the panel must report it and leave the results table empty.
        ui::TIdentificationPanel failing(
            [](const std::function<void(int, const catalog::TCatalogRecord&)>&) { return false; });
        failing.SetSpectrum(Sodium(), 0.0);
        QTest::mouseClick(failing.RozpoznajButton, Qt::LeftButton);
        QCOMPARE(failing.OpisLabel->text(), u"Nie udało się odczytać katalogu linii."_s);
        QCOMPARE(failing.WynikiTable->rowCount(), 0);
    }

private:
    std::unique_ptr<testing_support::CatalogueFile> catalogue_;
    // Filled by ScanCatalogue in init and used by the panel's reader through this.
    state::ElementIndexArray index_{};
    // Reset in init; counts how many times the panel asked for the whole catalogue.
    int reads_ = 0;
    std::unique_ptr<ui::TIdentificationPanel> panel_;
};

QTEST_MAIN(IdentificationPanelTest)
#include "test_identification_panel.moc"
