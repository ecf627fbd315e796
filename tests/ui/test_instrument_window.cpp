// "Charakterystyka przyrządu" with the measured-spectrum window, through their real buttons: a
// lamp photo calibrated, a dark frame of the wrong size refused and one of the right size taken,
// the response made from a halogen photo of the same instrument, applied (the weak blue left out
// and drawn grey), saved and opened again, and the spectrum saved as FITS that opens again to the
// same wavelengths and values.

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <cmath>

#include "measure/Colour.h"
#include "measure/FitsWriter.h"
#include "platform/FileDialogs.h"
#include "support/CatalogFixture.h"
#include "support/Driver.h"
#include "support/Hooks.h"
#include "support/MeasuredSpectra.h"
#include "support/Windows.h"
#include "ui/Help.h"
#include "ui/SpectrumView.h"
#include "ui/measure/CharakterystykaForm.h"
#include "ui/measure/WidmoZmierzoneForm.h"

using namespace Qt::StringLiterals;

namespace {

// The made-up instrument: 600 pixels from 400 nm at 0.5 nm a pixel, its spectrum over rows
// 20..39 of 60; a sensor that adds 12 counts in the dark; a response that all but vanishes in
// the blue.
constexpr int kWidth = 600;
constexpr int kHeight = 60;
constexpr double kDark = 12.0;
double Nm(double pixel) { return 400.0 + 0.5 * pixel; }
double Response(double nm) { return 1.0 / (1.0 + std::exp(-(nm - 480.0) / 12.0)); }
const double kLampLines[] = {435.833, 546.074, 611.0, 650.0};

double LampAt(double nm) {
    double value = 0.0;
    for (const double line : kLampLines)
        value += 200.0 * std::exp(-0.5 * std::pow((nm - line) / 1.5, 2.0));
    return value * Response(nm);
}

double HalogenAt(double nm) {
    return 220.0 * measure::PlanckRadiance(nm, 2900.0) / measure::PlanckRadiance(700.0, 2900.0) *
           Response(nm);
}

// A photo of the instrument's spectrum, grey, `dark` added everywhere.
QImage Photo(double (*light)(double), int width = kWidth) {
    QImage image(width, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < width; ++x) {
            const double value = kDark + (y >= 20 && y < 40 ? light(Nm(x)) : 0.0);
            const int level = std::clamp(static_cast<int>(std::lround(value)), 0, 254);
            image.setPixel(x, y, qRgb(level, level, level));
        }
    return image;
}

double Nothing(double) { return 0.0; }

}  // namespace

class InstrumentWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void aHalogenMakesTheResponseThatIsAppliedSavedAndOpenedAgain();
    void framesOfAnotherSizeAreRefused();
    void keysOfTheWindow();

private:
    void OpenCalibratedLamp();
    TCharakterystykaForm* OpenCharacteristic();

    std::unique_ptr<testing_support::CatalogueFile> catalogue_;
    std::unique_ptr<testing_support::TempFolder> files_;
    std::unique_ptr<testing_support::ProgramOnCatalogue> program_;
    std::unique_ptr<testing_support::MainWindowDriver> main_;
    testing_support::PlatformHooks* hooks_ = nullptr;
    TWidmoZmierzoneForm* window_ = nullptr;
    QStringList answers_;
    QList<int> helpTopics_;
    QString lamp_, halogen_, dark_, smallDark_;
};

void InstrumentWindowTest::initTestCase() {
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(testing_support::LampLines());
    files_ = std::make_unique<testing_support::TempFolder>();
    const auto save = [&](const char* name, const QImage& image) {
        const QString path = QString::fromStdString(files_->File(name));
        if (!image.save(path, "PNG")) qFatal("cannot write %s", name);
        return path;
    };
    lamp_ = save("lampa.png", Photo(LampAt));
    halogen_ = save("halogen.png", Photo(HalogenAt));
    dark_ = save("ciemna.png", Photo(Nothing));
    smallDark_ = save("mala.png", Photo(Nothing, kWidth / 2));
}

void InstrumentWindowTest::init() {
    answers_.clear();
    helpTopics_.clear();
    platform::SetFileQuestionHook([this](const platform::FileQuestion&) {
        return answers_.isEmpty() ? QString() : answers_.takeFirst();
    });
    SetHelpHook([this](int topic) { helpTopics_ << topic; });
    program_ = std::make_unique<testing_support::ProgramOnCatalogue>(catalogue_->Folder());
    hooks_ = &program_->hooks;
    main_ = std::make_unique<testing_support::MainWindowDriver>(*program_->windows.main);
    QVERIFY(main_->Show());
    main_->MenuItem(u"MeasuredCommand"_s)->trigger();
    QVERIFY(WidmoZmierzoneForm);
    QVERIFY(QTest::qWaitForWindowExposed(WidmoZmierzoneForm));
    window_ = WidmoZmierzoneForm;
}

void InstrumentWindowTest::cleanup() {
    window_ = nullptr;
    main_.reset();
    program_.reset();
    platform::SetFileQuestionHook({});
    SetHelpHook({});
}

void InstrumentWindowTest::OpenCalibratedLamp() {
    answers_ << lamp_;
    QTest::mouseClick(window_->OtworzButton, Qt::LeftButton);
    QVERIFY(window_->HasData());
    // Points at the lines, snapped to their peaks; the scale is then the instrument's.
    for (const double nm : {546.074, 611.0, 650.0}) {
        QVERIFY(window_->AddPointAt((nm - 400.0) * 2.0 + 1.0));
        QVERIFY(window_->SetPointWavelength(static_cast<int>(window_->Points().size()) - 1, nm));
    }
    QVERIFY(window_->Fit());
    QVERIFY(std::abs(window_->Fit()->Wavelength(300.0) - Nm(300.0)) < 0.1);
}

TCharakterystykaForm* InstrumentWindowTest::OpenCharacteristic() {
    QTest::mouseClick(window_->CharakterystykaButton, Qt::LeftButton);
    TCharakterystykaForm* form = CharacteristicWindowOf(window_);
    if (form && !QTest::qWaitForWindowExposed(form)) return nullptr;
    return form;
}

void InstrumentWindowTest::aHalogenMakesTheResponseThatIsAppliedSavedAndOpenedAgain() {
    OpenCalibratedLamp();
    TCharakterystykaForm* form = OpenCharacteristic();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), u"Charakterystyka przyrządu"_s);
    QCOMPARE(form->TemperaturaBox->value(), 2900);
    QVERIFY(!form->StosujBox->isEnabled());

    // The dark frame: the profile loses its 12 counts of ground.
    const double before = window_->Profile().y.front();
    answers_ << dark_;
    QTest::mouseClick(form->CiemnaButton, Qt::LeftButton);
    QCOMPARE(form->CiemnaLabel->text(), u"ciemna.png"_s);
    QVERIFY(std::abs(window_->Profile().y.front() - (before - 3.0 * kDark)) < 1e-6);

    // The response from the halogen, through the same band, dark and scale.
    answers_ << halogen_;
    QTest::mouseClick(form->LampaButton, Qt::LeftButton);
    QVERIFY(form->Response());
    QVERIFY2(form->OpisLabel->text().contains(u"halogen.png (lampa 2900 K)"_s),
             qPrintable(form->OpisLabel->text()));
    QVERIFY(form->StosujBox->isEnabled());
    for (const double nm : {480.0, 550.0, 650.0})
        QVERIFY2(std::abs(form->Response()->At(nm) / form->Response()->At(600.0) -
                          Response(nm) / Response(600.0)) < 0.03,
                 qPrintable(QString::number(nm)));

    // Applied: the lamp's lines in the proportions the lamp has them; the weak blue left out.
    const std::optional<measure::Spectrum> measured = window_->Calibrated();
    QVERIFY(measured);
    QTest::mouseClick(form->StosujBox, Qt::LeftButton);
    QVERIFY(window_->AppliedResponse());
    const std::optional<measure::Spectrum> corrected = window_->OutputSpectrum();
    QVERIFY(corrected);
    QVERIFY(corrected->Size() < measured->Size());
    // Under 5 % of the peak below about 445 nm.
    QVERIFY2(corrected->x.front() > 435.0 && corrected->x.front() < 455.0,
             qPrintable(QString::number(corrected->x.front())));
    const auto peak = [&](double nm) {
        double best = 0.0;
        for (std::size_t i = 0; i < corrected->Size(); ++i)
            if (std::abs(corrected->x[i] - nm) < 2.0) best = std::max(best, corrected->y[i]);
        return best;
    };
    QVERIFY2(std::abs(peak(546.074) / peak(650.0) - 1.0) < 0.05,
             qPrintable(QString::number(peak(546.074) / peak(650.0))));
    // The parts left out are drawn grey, the kept response in its colour.
    form->WykresPicture->repaint();
    bool grey = false;
    for (int x = 0; x < TCharakterystykaForm::kWidth && !grey; ++x)
        for (int y = 18; y < 112 && !grey; ++y)
            grey = form->WykresPicture->Canvas().Pixels(x, y) == render::RGB(110, 110, 110);
    QVERIFY(grey);

    // Saved, opened again: the same curve.
    const QString responsePath = QString::fromStdString(files_->File("charakterystyka.csv"));
    answers_ << responsePath;
    QTest::mouseClick(form->ZapiszButton, Qt::LeftButton);
    QVERIFY(QFile::exists(responsePath));
    const measure::Response made = *form->Response();
    answers_ << responsePath;
    QTest::mouseClick(form->OtworzButton, Qt::LeftButton);
    QCOMPARE(form->Response()->nm.size(), made.nm.size());
    for (std::size_t i = 0; i < made.nm.size(); i += 37)
        QVERIFY(std::abs(form->Response()->value[i] - made.value[i]) < 1e-6);

    // Saved as FITS and opened again: the same wavelengths and values, on its linear axis.
    const std::optional<measure::Spectrum> out = window_->OutputSpectrum();
    QVERIFY(out);
    const measure::LinearAxisSpectrum linear = measure::ToLinearAxis(*out);
    const QString fits = QString::fromStdString(files_->File("lampa-nm.fits"));
    answers_ << fits;
    QTest::mouseClick(window_->ZapiszFitsButton, Qt::LeftButton);
    QVERIFY(QFile::exists(fits));
    QVERIFY(window_->StatusLine->text().contains(u"lampa-nm.fits"_s));
    QVERIFY(window_->OpenFile(fits));
    QVERIFY(window_->WavelengthAxis());
    const measure::Spectrum& back = window_->Profile();
    QCOMPARE(back.Size(), linear.y.size());
    for (std::size_t i = 0; i < back.Size(); ++i) {
        QVERIFY(std::abs(back.x[i] - (linear.start + linear.step * static_cast<double>(i))) < 1e-9);
        QVERIFY(std::abs(back.y[i] - linear.y[i]) <= 1e-6 * std::abs(linear.y[i]));
    }
}

void InstrumentWindowTest::framesOfAnotherSizeAreRefused() {
    OpenCalibratedLamp();
    TCharakterystykaForm* form = OpenCharacteristic();
    QVERIFY(form);
    const measure::Spectrum before = window_->Profile();
    hooks_->boxes.clear();
    answers_ << smallDark_;
    QTest::mouseClick(form->CiemnaButton, Qt::LeftButton);
    QCOMPARE(hooks_->boxes.size(), 1);
    QVERIFY2(hooks_->boxes.front().text.startsWith(
                 u"Ciemna klatka ma rozmiar 300 × 60 px, a obraz widma 600 × 60 px"_s),
             qPrintable(hooks_->boxes.front().text));
    QCOMPARE(form->CiemnaLabel->text(), u"brak"_s);
    QVERIFY(!window_->Dark());
    QCOMPARE(window_->Profile().y, before.y);

    // A dark frame kept from before refuses a photo of another size, which is then not taken.
    answers_ << dark_;
    QTest::mouseClick(form->CiemnaButton, Qt::LeftButton);
    QVERIFY(window_->Dark());
    hooks_->boxes.clear();
    QVERIFY(!window_->OpenFile(smallDark_));
    QCOMPARE(hooks_->boxes.size(), 1);
    QVERIFY(hooks_->boxes.front().text.contains(u"Charakterystyka przyrządu"_s));
    QCOMPARE(window_->SourceName(), u"lampa.png"_s);
}

void InstrumentWindowTest::keysOfTheWindow() {
    TCharakterystykaForm* form = OpenCharacteristic();
    QVERIFY(form);
    QVERIFY(!form->ZapiszButton->isEnabled());
    QTest::keyClick(form, Qt::Key_F1);
    QCOMPARE(helpTopics_, QList<int>{CharacteristicHelpTopic});
    QTest::keyClick(form, Qt::Key_Escape);
    QVERIFY(!form->isVisible());
    QVERIFY(window_->ZapiszFitsButton->isVisible());
    QVERIFY(!window_->ZapiszFitsButton->isEnabled());
}

QTEST_MAIN(InstrumentWindowTest)
#include "test_instrument_window.moc"
