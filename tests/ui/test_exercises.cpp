// The physics exercises' windows, opened from the main window's menu as a person does, driven
// through their fields and buttons: the Balmer series, the diffraction grating and the colour of
// a light source.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <utility>

#include "measure/Colour.h"
#include "platform/FileDialogs.h"
#include "support/CatalogFixture.h"
#include "support/Driver.h"
#include "support/MeasuredSpectra.h"
#include "support/Windows.h"
#include "ui/Help.h"
#include "ui/PictureExport.h"
#include "ui/lesson/BarwaSwiatlaForm.h"
#include "ui/lesson/CwiczenieBalmeraForm.h"
#include "ui/lesson/LessonPicture.h"
#include "ui/lesson/SiatkaDyfrakcyjnaForm.h"
#include "ui/measure/WidmoZmierzoneForm.h"

using namespace Qt::StringLiterals;
using testing_support::FixtureLine;

// Each test gets a fresh program on one shared three-line catalogue, with its main window shown.
// The exercise windows are opened through the menu actions and reached through the forms' global
// pointers.
class ExercisesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theMenuOffersTheExercisesWithTheirShortcuts();
    void balmerFromTypedWavelengths();
    void balmerTakesTypedLevelsAndNamesWrongInput();
    void balmerCopiesAndSavesItsTableAndPlot();
    void gratingGivesWavelengthsAndRefusesImpossibleAngles();
    void gratingReadingsOnBothSidesAndFromTheZeroOrder();
    void fourAnglesGoToTheBalmerWindowAndGiveRydbergsConstant();
    void colourOfPresetsAndATypedBlackBody();
    void colourOfTheMeasuredSpectrum();
    void balmerFromTheMeasuredSpectrumsPeaks();
    void f1OpensEachExercisesHelp();
    void plotTicksStandOutsideTheirAxes();
    void pictureButtonsStandInOneRowUnderThePicture();

private:
    // Looks up the main window's menu action by object name; it is null when no action has that
    // name.
    QAction* Item(const QString& name) const { return form_->MenuItem(name); }
    // Clears the field, focuses it and enters the text, then ends with Return. Text made only of
    // characters below 128 is typed key by key; text with any other character is inserted at once.
    void Type(QLineEdit* edit, const QString& text) {
        edit->clear();
        edit->setFocus();
        bool ascii = true;
        for (QChar c : text) ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(edit, text);
        else
            edit->insert(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Each Open… triggers the menu action and returns the form's global pointer, which is null if
    // triggering made no window. Callers check it with QVERIFY.
    TCwiczenieBalmeraForm* OpenBalmer() {
        Item(u"BalmerExerciseCommand"_s)->trigger();
        return CwiczenieBalmeraForm;
    }
    TSiatkaDyfrakcyjnaForm* OpenGrating() {
        Item(u"GratingExerciseCommand"_s)->trigger();
        return SiatkaDyfrakcyjnaForm;
    }
    TBarwaSwiatlaForm* OpenColour() {
        Item(u"ColourExerciseCommand"_s)->trigger();
        return BarwaSwiatlaForm;
    }
    // Compares only the low 24 bits, so alpha is ignored. A pixel 0x80FFFF00 counts as qRgb(0xFF,
    // 0xFF, 0x00), whose alpha is 0xFF.
    static int CountPixels(const QImage& image, QRgb colour) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++count;
        return count;
    }

    // Built once in initTestCase. The other three members are made anew in init and dropped in
    // cleanup.
    std::unique_ptr<testing_support::CatalogueFile> catalogue_;
    std::unique_ptr<testing_support::ProgramOnCatalogue> program_;
    std::unique_ptr<testing_support::MainWindowDriver> form_;
    std::unique_ptr<QTemporaryDir> folder_;
};

void ExercisesTest::initTestCase() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(std::vector<FixtureLine>{
        {"H", 1, 6562.79, 180},
        {"H", 1, 4861.35, 80},
        {"Na", 1, 5889.95, 1000},
    });
}

// folder_ receives the files the tests save or read, such as pictures and spectra.
void ExercisesTest::init() {
    program_ = std::make_unique<testing_support::ProgramOnCatalogue>(catalogue_->Folder());
    form_ = std::make_unique<testing_support::MainWindowDriver>(*program_->windows.main);
    QVERIFY(form_->Show());
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
}

// The form driver goes before the program it drives. The hooks are emptied so a path or help
// recorder from one test cannot answer in another.
void ExercisesTest::cleanup() {
    form_.reset();
    program_.reset();
    folder_.reset();
    ui::SetSaveFileQuestion({});
    platform::SetFileQuestionHook({});
    SetHelpHook({});
    // The windows go with the main window.
    QVERIFY(!CwiczenieBalmeraForm);
    QVERIFY(!SiatkaDyfrakcyjnaForm);
    QVERIFY(!BarwaSwiatlaForm);
}

void ExercisesTest::theMenuOffersTheExercisesWithTheirShortcuts() {
    // Object name, visible menu text and shortcut in portable form for each exercise command.
    const struct {
        const char* name;
        const char* text;
        const char* keys;
    } commands[] = {
        {"BalmerExerciseCommand", "Ćwiczenie: seria Balmera", "Ctrl+Shift+B"},
        {"GratingExerciseCommand", "Ćwiczenie: siatka dyfrakcyjna", "Ctrl+Shift+G"},
        {"ColourExerciseCommand", "Ćwiczenie: barwa światła", "Ctrl+Shift+K"},
    };
    for (const auto& command : commands) {
        QAction* action = Item(QLatin1String(command.name));
        QVERIFY2(action, command.name);
        // The '&' mnemonic marks and anything from a tab onward are removed before comparing. For
        // example, "&Ćwiczenie: seria Balmera\tCtrl+Shift+B" becomes "Ćwiczenie: seria Balmera".
        QCOMPARE(QString(action->text()).remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0),
                 QString::fromUtf8(command.text));
        // PortableText gives the same spelling whatever the keyboard or locale, so the literals
        // compare directly.
        QCOMPARE(action->shortcut().toString(QKeySequence::PortableText),
                 QString::fromLatin1(command.keys));
    }
    // The shortcuts open the windows wherever the focus is in the main window.
    form_->PressShortcut(Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(CwiczenieBalmeraForm && CwiczenieBalmeraForm->isVisible());
    QCOMPARE(CwiczenieBalmeraForm->windowTitle(), u"Ćwiczenie: seria Balmera"_s);
    form_->PressShortcut(Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(SiatkaDyfrakcyjnaForm && SiatkaDyfrakcyjnaForm->isVisible());
    form_->PressShortcut(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(BarwaSwiatlaForm && BarwaSwiatlaForm->isVisible());
}

void ExercisesTest::balmerFromTypedWavelengths() {
    TCwiczenieBalmeraForm* w = OpenBalmer();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The window opens with PowietrzeButton checked, which the later ProzniaButton step changes.
    QVERIFY(w->PowietrzeButton->isChecked());
    // Comma decimals separated by semicolons. The levels 3; 4; 5; 6 are suggested from the
    // wavelengths alone.
    Type(w->DlugosciEdit, u"656,3; 486,1; 434,0; 410,2"_s);
    QCOMPARE(w->PoziomyEdit->text(), u"3; 4; 5; 6"_s);
    QCOMPARE(w->TabelaTable->rowCount(), 4);
    QCOMPARE(w->TabelaTable->item(0, 0)->text(), u"656,3"_s);
    QCOMPARE(w->TabelaTable->item(3, 1)->text(), u"6"_s);
    QVERIFY2(w->WynikLabel->text().startsWith(u"R = (1,096812 ± 0,000047) × 10⁷ m⁻¹."_s),
             qPrintable(w->WynikLabel->text()));
    QVERIFY(w->WynikLabel->text().contains(u"+0,0033 %"_s));
    QVERIFY(w->WynikLabel->text().contains(u"wynik zgodny z R_H"_s));
    QVERIFY(w->WynikLabel->text().contains(u"masa zredukowana"_s));
    QVERIFY(w->WynikLabel->text().contains(u"przeliczono na próżnię"_s));
    QVERIFY(w->PrzewidywanieLabel->text().contains(u"n = 7: 397 nm"_s) ||
            w->PrzewidywanieLabel->text().contains(u"n = 7: 397,0 nm"_s));
    QVERIFY2(w->PrzewidywanieLabel->text().contains(u"granica serii (n → ∞): 364,6 nm"_s),
             qPrintable(w->PrzewidywanieLabel->text()));
    QVERIFY(w->WyrazWolnyLabel->text().contains(u"wyraz wolny -36,3 ± 670 m⁻¹"_s) ||
            w->WyrazWolnyLabel->text().contains(u"wyraz wolny"_s));
    // The plot: four yellow points with their residual bars, the fitted line.
    const QImage plot = w->WykresPicture->Image();
    // More than 80 yellow pixels, so about 20 or more for each of the four points.
    QVERIFY(CountPixels(plot, qRgb(0xFF, 0xFF, 0x00)) > 4 * 20);
    QVERIFY(CountPixels(plot, qRgb(0x00, 0xC0, 0xFF)) > 50);

    // Taken as vacuum wavelengths the same numbers are shorter than they are, and the constant
    // larger.
    QTest::mouseClick(w->ProzniaButton, Qt::LeftButton);
    QVERIFY(w->ProzniaButton->isChecked());
    QVERIFY(w->Fit().Ok);
    QVERIFY(w->Fit().R > 1.0971e7);
    // With ProzniaButton checked, the result no longer carries the note that shows under
    // PowietrzeButton.
    QVERIFY(!w->WynikLabel->text().contains(u"przeliczono na próżnię"_s));
}

void ExercisesTest::balmerTakesTypedLevelsAndNamesWrongInput() {
    TCwiczenieBalmeraForm* w = OpenBalmer();
    QVERIFY(w);
    // Dot decimals separated by spaces are read as well, and three lines get 3; 4; 5.
    Type(w->DlugosciEdit, u"656.3 486.1 434.0"_s);
    QCOMPARE(w->PoziomyEdit->text(), u"3; 4; 5"_s);
    // The pupil's own levels are kept: a wrong one shows in R.
    Type(w->PoziomyEdit, u"3; 4; 6"_s);
    QCOMPARE(w->TabelaTable->item(2, 1)->text(), u"6"_s);
    // n = 6 for H-gamma: R off by 2 %, the points far off one line, so the uncertainty large.
    QVERIFY(std::fabs(w->Fit().RelativeToHydrogen) > 0.01);
    QVERIFY(w->Fit().RUncertainty > 0.005 * w->Fit().R);
    QVERIFY(w->WynikLabel->text().contains(u"R = ("_s));
    Type(w->PoziomyEdit, u"3; 3; 5"_s);
    // Two lines given the same level give a message naming both lines, an empty table and a
    // disabled picture copy.
    QCOMPARE(w->WynikLabel->text(), u"Linia 2: n = 3 przypisano już linii 1."_s);
    QCOMPARE(w->TabelaTable->rowCount(), 0);
    QVERIFY(!w->KopiujObrazButton->isEnabled());
    // New wavelengths: the levels are suggested again.
    Type(w->DlugosciEdit, u"700; 486,1"_s);
    QCOMPARE(w->PoziomyEdit->text(), u"?; 4"_s);
    QVERIFY(w->WynikLabel->text().contains(u"wpisz ich n"_s));
    // An unreadable entry gives a message starting with the wavelengths field's name instead of a
    // result.
    Type(w->DlugosciEdit, u"656,3; abc"_s);
    QVERIFY2(w->WynikLabel->text().startsWith(u"Długości fal: "_s),
             qPrintable(w->WynikLabel->text()));
}

void ExercisesTest::balmerCopiesAndSavesItsTableAndPlot() {
    TCwiczenieBalmeraForm* w = OpenBalmer();
    QVERIFY(w);
    Type(w->DlugosciEdit, u"656,3; 486,1; 434,0; 410,2"_s);
    // The copy carries tab-separated text and, under text/csv, a comma-separated version with
    // English headers.
    QTest::mouseClick(w->KopiujTabeleButton, Qt::LeftButton);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied->text().startsWith(u"λ [nm]\tn\t"_s));
    QVERIFY(copied->text().contains(u"656,3\t3\t"_s));
    QVERIFY(copied->text().contains(u"R [1/m]\t10968122"_s));
    QVERIFY(
        QString::fromUtf8(copied->data(u"text/csv"_s)).startsWith(u"wavelength_nm,n,vacuum_nm,"_s));
    QTest::mouseClick(w->KopiujObrazButton, Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->image().size(), w->WykresPicture->Image().size());

    // The save hook answers with each path in turn and always sets the format to Png. Each file
    // must still end up non-empty and be named in the status line.
    for (const QString& name : {u"balmer.svg"_s, u"balmer.pdf"_s, u"balmer.png"_s}) {
        const QString path = folder_->filePath(name);
        ui::SetSaveFileQuestion([path](QWidget*, ui::TPictureFormat* format) {
            *format = ui::TPictureFormat::Png;
            return path;
        });
        QTest::mouseClick(w->ZapiszObrazButton, Qt::LeftButton);
        QVERIFY2(QFileInfo(path).size() > 0, qPrintable(name));
        QVERIFY(w->StatusLine->text().contains(name));
    }
    // The saved PNG is the plot as shown.
    QCOMPARE(QImage(folder_->filePath(u"balmer.png"_s)).convertToFormat(QImage::Format_RGB32),
             w->WykresPicture->Image().convertToFormat(QImage::Format_RGB32));
}

// The expected values agree with d·sin θ = m·λ for d = 1/600 mm = 1666.7 nm. For example, 1666.7 ×
// sin 23.2° ≈ 656.6 and 1666.7 × sin 16.9° ≈ 484.5.
void ExercisesTest::gratingGivesWavelengthsAndRefusesImpossibleAngles() {
    TSiatkaDyfrakcyjnaForm* w = OpenGrating();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->SiatkaEdit->text(), u"600"_s);
    QCOMPARE(w->RzadSpin->value(), 1);
    QVERIFY(!w->DrugieEdit->isVisible());
    Type(w->KatyEdit, u"23,2; 16,9"_s);
    QCOMPARE(w->TabelaTable->rowCount(), 2);
    QCOMPARE(w->TabelaTable->item(0, 3)->text(), u"656,6"_s);
    QCOMPARE(w->TabelaTable->item(0, 4)->text(), u"2,7"_s);
    QCOMPARE(w->TabelaTable->item(1, 3)->text(), u"484,5"_s);
    QVERIFY(w->WyslijButton->isEnabled());

    // Second order: half the wavelength for the same angle.
    w->RzadSpin->setFocus();
    QTest::keyClick(w->RzadSpin, Qt::Key_Up);
    QCOMPARE(w->RzadSpin->value(), 2);
    // In order 2, 1666.7 × sin 51.9° / 2 ≈ 655.8. The 95° row keeps an empty wavelength and a
    // message, and only one wavelength is passed on.
    Type(w->KatyEdit, u"51,9; 95"_s);
    QCOMPARE(w->TabelaTable->item(0, 3)->text(), u"655,8"_s);
    QCOMPARE(w->TabelaTable->item(1, 3)->text(), QString());
    QCOMPARE(w->TabelaTable->item(1, 5)->text(),
             u"Kąt ugięcia 95° jest niemożliwy: musi leżeć między 0° a 90°."_s);
    QVERIFY(w->StatusLine->text().contains(u"niemożliwych kątów: 1"_s));
    QCOMPARE(w->Wavelengths().size(), std::size_t{1});

    // A zero line count empties the table and disables sending, with the message in the status
    // line.
    Type(w->SiatkaEdit, u"0"_s);
    QCOMPARE(w->StatusLine->text(), u"Podaj liczbę rys na milimetr większą od zera."_s);
    QCOMPARE(w->TabelaTable->rowCount(), 0);
    QVERIFY(!w->WyslijButton->isEnabled());
}

void ExercisesTest::gratingReadingsOnBothSidesAndFromTheZeroOrder() {
    TSiatkaDyfrakcyjnaForm* w = OpenGrating();
    QVERIFY(w);
    // The period in micrometres.
    w->SiatkaList->setCurrentIndex(1);
    // 1,6666667 µm is the same grating as 600 lines per mm, so the same angles give the same
    // wavelengths.
    w->SiatkaEdit->setText(u"1,6666667"_s);
    w->OdczytList->setCurrentIndex(1);
    QVERIFY(w->DrugieEdit->isVisibleTo(w));
    w->DrugieEdit->setText(u"156,8"_s);
    // With OdczytList at 1, the angle is half the difference of the two readings: (203,2 − 156,8)
    // / 2 = 23,2.
    Type(w->KatyEdit, u"203,2"_s);
    QCOMPARE(w->TabelaTable->item(0, 1)->text(), u"23,2"_s);
    QCOMPARE(w->TabelaTable->item(0, 3)->text(), u"656,6"_s);
    QCOMPARE(w->TabelaTable->item(0, 4)->text(), u"1,9"_s);
    // With OdczytList at 2, the angle is measured from the zero-order reading: 203,2 − 180 = 23,2
    // and 196,96 − 180 = 16,96, which gives 486,2 nm.
    w->OdczytList->setCurrentIndex(2);
    w->DrugieEdit->setText(u"180"_s);
    Type(w->KatyEdit, u"203,2; 196,96"_s);
    QCOMPARE(w->TabelaTable->item(0, 3)->text(), u"656,6"_s);
    QCOMPARE(w->TabelaTable->item(0, 4)->text(), u"3,8"_s);
    QCOMPARE(w->TabelaTable->item(1, 3)->text(), u"486,2"_s);
    QTest::mouseClick(w->KopiujTabeleButton, Qt::LeftButton);
    QVERIFY(QString::fromUtf8(QApplication::clipboard()->mimeData()->data(u"text/csv"_s))
                .contains(u"\n1,23.2,0.1414,656.57,3.781\n"_s));
}

// The pupil types four angles, gets four wavelengths, sends them on and reads Rydberg's constant.
void ExercisesTest::fourAnglesGoToTheBalmerWindowAndGiveRydbergsConstant() {
    TSiatkaDyfrakcyjnaForm* grating = OpenGrating();
    QVERIFY(grating);
    // The uncertainty is typed first so the angles below are computed with it.
    Type(grating->NiepewnoscEdit, u"0,02"_s);
    Type(grating->KatyEdit, u"23,19; 16,96; 15,1; 14,25"_s);
    QCOMPARE(grating->TabelaTable->rowCount(), 4);
    QTest::mouseClick(grating->WyslijButton, Qt::LeftButton);
    QVERIFY(CwiczenieBalmeraForm);
    QVERIFY(CwiczenieBalmeraForm->isVisible());
    // The sent wavelengths fill the Balmer window's fields with the levels suggested, and its fit
    // comes within 0.1 % of hydrogen's constant.
    QCOMPARE(CwiczenieBalmeraForm->DlugosciEdit->text(), u"656,3; 486,17; 434,17; 410,26"_s);
    QCOMPARE(CwiczenieBalmeraForm->PoziomyEdit->text(), u"3; 4; 5; 6"_s);
    const measure::BalmerFit& fit = CwiczenieBalmeraForm->Fit();
    QVERIFY(fit.Ok);
    QVERIFY(std::fabs(fit.RelativeToHydrogen) < 1e-3);
    QVERIFY2(CwiczenieBalmeraForm->WynikLabel->text().startsWith(u"R = (1,09"_s),
             qPrintable(CwiczenieBalmeraForm->WynikLabel->text()));
}

void ExercisesTest::colourOfPresetsAndATypedBlackBody() {
    TBarwaSwiatlaForm* w = OpenColour();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // It opens on the halogen lamp.
    QVERIFY2(w->WynikLabel->text().contains(u"Najbliższa temperatura barwowa: 2900 K"_s),
             qPrintable(w->WynikLabel->text()));
    // TemperaturaEdit stays disabled for a preset and is enabled once index 1 is chosen.
    QVERIFY(!w->TemperaturaEdit->isEnabled());
    // A black body at the temperature of illuminant A.
    w->ZrodloList->setFocus();
    QTest::keyClick(w->ZrodloList, Qt::Key_Up);
    QTest::keyClick(w->ZrodloList, Qt::Key_Up);
    QCOMPARE(w->ZrodloList->currentIndex(), 1);
    QVERIFY(w->TemperaturaEdit->isEnabled());
    // 2856 K must give x = 0,4475, y = 0,4074 with Duv 0,0000. The swatch must be red 255 with
    // blue below green.
    Type(w->TemperaturaEdit, u"2856"_s);
    QVERIFY2(w->WynikLabel->text().startsWith(u"x = 0,4475, y = 0,4074\n"_s),
             qPrintable(w->WynikLabel->text()));
    QVERIFY(w->WynikLabel->text().contains(u"2856 K, Duv = 0,0000"_s));
    const QColor swatch = w->ProbkaLabel->palette().color(QPalette::Window);
    QCOMPARE(swatch.red(), 255);
    QVERIFY(swatch.green() < 255 && swatch.blue() < swatch.green());
    // The point on the diagram: white pixels of its cross where (0.4475, 0.4074) is.
    QVERIFY(CountPixels(w->WykresPicture->Image(), qRgb(0xFF, 0xFF, 0xFF)) > 20);
    // 12 K lies below the 500 K bound, so the window gives the range message and an empty result.
    Type(w->TemperaturaEdit, u"12"_s);
    QCOMPARE(w->UwagaLabel->text(), u"Podaj temperaturę od 500 do 100000 K."_s);
    QVERIFY(w->WynikLabel->text().isEmpty());

    // End chooses the last preset. Its copied result uses dot decimals and tabs, unlike the
    // label's commas.
    QTest::keyClick(w->ZrodloList, Qt::Key_End);
    QVERIFY(w->WynikLabel->text().startsWith(u"x = 0,3127, y = 0,3290\n"_s));
    QVERIFY(w->WynikLabel->text().contains(u"Duv = 0,0032"_s));
    QTest::mouseClick(w->KopiujWynikButton, Qt::LeftButton);
    QVERIFY(QApplication::clipboard()->text().contains(u"\nx\t0.3127\ny\t0.3290\n"_s));
}

void ExercisesTest::colourOfTheMeasuredSpectrum() {
    TBarwaSwiatlaForm* colour = OpenColour();
    QVERIFY(colour);
    colour->ZrodloList->setFocus();
    // Home chooses index 0, which needs a calibrated measured spectrum and so warns while none is
    // loaded.
    QTest::keyClick(colour->ZrodloList, Qt::Key_Home);
    QVERIFY(colour->UwagaLabel->text().contains(u"nie ma skalibrowanego widma"_s));

    // A halogen lamp as a spectrometer gives it, 350–1000 nm.
    const QString path = folder_->filePath(u"halogen.csv"_s);
    {
        // 350 to 1000 nm in 0.5 nm steps makes 1301 samples of the 2900 K Planck curve, written as
        // a CSV with a header.
        std::ofstream file(path.toStdString());
        file << "wavelength_nm,intensity\n";
        for (double nm = 350.0; nm <= 1000.0; nm += 0.5)
            file << nm << "," << 1000.0 * measure::PlanckRadiance(nm, 2900.0) << "\n";
    }
    Item(u"MeasuredCommand"_s)->trigger();
    QVERIFY(WidmoZmierzoneForm);
    // The file question is answered with the CSV's path, so the Open button loads it without a
    // dialog.
    platform::SetFileQuestionHook([path](const platform::FileQuestion&) { return path; });
    QTest::mouseClick(WidmoZmierzoneForm->OtworzButton, Qt::LeftButton);
    QVERIFY(WidmoZmierzoneForm->Calibrated().has_value());

    // Brings the colour window back; `colour` still points to it, so the click below reaches the
    // same window.
    OpenColour();
    QTest::mouseClick(colour->ObliczButton, Qt::LeftButton);
    QVERIFY2(colour->Result().Ok, qPrintable(colour->UwagaLabel->text()));
    // The fitted temperature must be within 29 K (1 %) of the 2900 K the samples were made from.
    QVERIFY(std::fabs(colour->Result().Temperature.Kelvin - 2900.0) < 29.0);
    QVERIFY(colour->WynikLabel->text().contains(u"Najbliższa temperatura barwowa: 2900 K"_s));
    QVERIFY(colour->StatusLine->text().contains(u"widmo zmierzone"_s));
}

// A hydrogen lamp through a spectrograph with a bent axis: the Balmer lines n = 3 … 7 falling off
// in strength, n = 8 too faint to show, a weaker line beside H-alpha, a strong one of sodium far
// from the series, noise, and an axis 0.1 nm off. The window takes the right peaks and fits them.
void ExercisesTest::balmerFromTheMeasuredSpectrumsPeaks() {
    TCwiczenieBalmeraForm* w = OpenBalmer();
    QVERIFY(w);
    // Before any spectrum is loaded, the button only explains in the status line where to load
    // one, and the wavelengths field stays empty.
    QTest::mouseClick(w->ZWidmaButton, Qt::LeftButton);
    QCOMPARE(w->StatusLine->text(),
             u"W oknie „Widmo zmierzone” nie ma skalibrowanego widma: otwórz plik i skalibruj go "
             "(Ctrl+Shift+O)."_s);
    QVERIFY(w->DlugosciEdit->text().isEmpty());

    const testing_support::RenderedSpectrum lamp = testing_support::Render({{656.279, 100.0},
                                                                            {486.135, 36.0},
                                                                            {434.047, 15.0},
                                                                            {410.174, 8.0},
                                                                            {397.007, 4.0},
                                                                            {388.905, 0.005},
                                                                            {653.5, 20.0},
                                                                            {588.995, 60.0}},
                                                                           0.8, 34);
    const QString path = folder_->filePath(u"wodor.csv"_s);
    {
        std::ofstream file(path.toStdString());
        file << "wavelength_nm,intensity\n";
        // Every pixel's wavelength is written 0.1 nm too long. The expected peaks are the true
        // lines plus 0.1, for example 656.279 + 0.1 ≈ 656.38, each within 0.05.
        for (int p = 0; p < lamp.axis.pixels; ++p)
            file << lamp.axis.Wavelength(p) + 0.1 << "," << lamp.samples[std::size_t(p)] << "\n";
    }
    Item(u"MeasuredCommand"_s)->trigger();
    QVERIFY(WidmoZmierzoneForm);
    platform::SetFileQuestionHook([path](const platform::FileQuestion&) { return path; });
    QTest::mouseClick(WidmoZmierzoneForm->OtworzButton, Qt::LeftButton);
    QVERIFY(WidmoZmierzoneForm->Calibrated().has_value());

    OpenBalmer();
    QTest::mouseClick(w->ZWidmaButton, Qt::LeftButton);
    QVERIFY(w->PowietrzeButton->isChecked());
    QCOMPARE(w->PoziomyEdit->text(), u"3; 4; 5; 6; 7"_s);
    const QStringList taken = w->DlugosciEdit->text().split(u"; "_s);
    QCOMPARE(taken.size(), 5);
    const double expected[] = {656.38, 486.24, 434.15, 410.27, 397.11};
    for (int i = 0; i < 5; ++i)
        QVERIFY2(std::fabs(QString(taken[i]).replace(u',', u'.').toDouble() - expected[i]) < 0.05,
                 qPrintable(taken[i]));
    QVERIFY2(w->StatusLine->text().startsWith(
                 u"Z widma zmierzonego wzięto piki przy liniach n = 3, 4, 5, 6, 7 (najdalszy 0,"_s),
             qPrintable(w->StatusLine->text()));
    // The n = 8 line, given 0.005 of H-alpha's strength, must be reported as having no peak.
    QVERIFY(w->StatusLine->text().endsWith(u"; przy n = 8 pików nie ma."_s));
    const measure::BalmerFit& fit = w->Fit();
    QVERIFY(fit.Ok);
    // The axis 0.1 nm long makes R smaller by about 2 × 10⁻⁴.
    QVERIFY2(fit.RelativeToHydrogen < 0.0 && fit.RelativeToHydrogen > -5e-4,
             qPrintable(QString::number(fit.RelativeToHydrogen)));
    QVERIFY(w->WynikLabel->text().startsWith(u"R = (1,09"_s));
}

void ExercisesTest::f1OpensEachExercisesHelp() {
    // The hook records each help topic asked for instead of showing it, in order.
    std::vector<int> topics;
    SetHelpHook([&topics](int topic) { topics.push_back(topic); });
    QTest::keyClick(OpenBalmer(), Qt::Key_F1);
    QTest::keyClick(OpenGrating(), Qt::Key_F1);
    QTest::keyClick(OpenColour(), Qt::Key_F1);
    QCOMPARE(topics, (std::vector<int>{BalmerHelpTopic, GratingHelpTopic, ColourHelpTopic}));
    // Each recorded topic must map to a page that exists in the source help folder.
    for (const int topic : topics)
        QVERIFY(QFileInfo::exists(QStringLiteral(TARNEVIK_SOURCE_DIR "/help/") +
                                  HelpTopicUrl(topic).fileName()));
}

void ExercisesTest::plotTicksStandOutsideTheirAxes() {
    // A black 200 × 200 image with a white pen holds one x tick at 50 on an axis at y = 150, and
    // one y tick at 80 on an axis at x = 40.
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setPen(Qt::white);
        ui::DrawPlotTicks(painter, {{50.0, QString()}}, 150.0, {{80.0, QString()}}, 40.0);
    }
    const QRgb white = qRgb(0xFF, 0xFF, 0xFF);
    // The x tick goes down 4 pixels from the axis, the y tick left 4 pixels from it.
    QCOMPARE(image.pixel(50, 152), white);
    QCOMPARE(image.pixel(50, 146), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(38, 80), white);
    QCOMPARE(image.pixel(42, 80), qRgb(0, 0, 0));
}

void ExercisesTest::pictureButtonsStandInOneRowUnderThePicture() {
    // The window's own copy button first, then the picture's three.
    const std::pair<QWidget*, const char*> windows[] = {{OpenBalmer(), "KopiujTabeleButton"},
                                                        {OpenColour(), "KopiujWynikButton"}};
    // For each window, its own button and then the picture's copy, save and print buttons must all
    // start below the picture. They must share one top edge, each starting to the right of the one
    // before.
    for (const auto& [window, own] : windows) {
        const auto* picture = window->findChild<QWidget*>(QStringLiteral("WykresPicture"));
        QVERIFY(picture);
        QWidget* previous = nullptr;
        for (const char* name : {own, "KopiujObrazButton", "ZapiszObrazButton", "DrukujButton"}) {
            auto* button = window->findChild<QPushButton*>(QString::fromLatin1(name));
            QVERIFY(button);
            QVERIFY(button->geometry().top() > picture->geometry().bottom());
            if (previous) {
                QCOMPARE(button->geometry().top(), previous->geometry().top());
                QVERIFY(button->geometry().left() > previous->geometry().right());
            }
            previous = button;
        }
    }
}

QTEST_MAIN(ExercisesTest)
#include "test_exercises.moc"
