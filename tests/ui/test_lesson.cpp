/*
 * Qt Test cases that drive the main window and the comparison window through saving, copying,
 * printing, light-source presets, line descriptions under the pointer and strong-line and
 * absorption choices. initTestCase builds one small catalogue shared by every case; the three
 * full-catalogue cases open their own folder and skip when none is configured. Each case begins
 * with Open, which starts the program and makes a temporary folder; cleanup ends the program,
 * removes the save-dialog hook and deletes that folder, so no case sees another's files or
 * answers. Save commands never show a dialog: the hook from AnswerSaveWith or SetSaveFileQuestion
 * returns a path and format. Pixel checks compare a strip's canvas colour (At) with the plain
 * rainbow colour (Rainbow) at columns from VisibleColumn.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <optional>
#include <set>

#include "catalog/ElementRecords.h"
#include "measure/Spectrum.h"
#include "render/Mapping.h"
#include "render/Picture.h"
#include "render/PicturePage.h"
#include "support/CatalogFixture.h"
#include "support/ComparisonFixture.h"
#include "support/Driver.h"
#include "support/Hooks.h"
#include "support/Windows.h"
#include "ui/PictureExport.h"
#include "ui/compare/PorownanieForm.h"
#include "ui/main/GlownaForma.h"
#include "view/Comparison.h"
#include "view/LightSources.h"

using namespace Qt::StringLiterals;
using testing_support::FixtureLine;
using testing_support::MainWindowDriver;
using testing_support::PointAt;
using testing_support::StripRow;
using testing_support::VisibleColumn;

namespace {

// The text poppler finds in a PDF, or nothing when its tools are not installed.
std::optional<QString> PdfText(const QString& path) {
    // The tool is looked up on PATH; an empty result means poppler-utils are absent, and returning
    // nullopt lets the caller skip instead of fail.
    const QString tool = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (tool.isEmpty()) return std::nullopt;
    QProcess process;
    // "-layout" keeps the page's arrangement, and the trailing "-" sends the text to standard
    // output, which is read below.
    process.start(tool, {u"-layout"_s, path, u"-"_s});
    // A wait of -1 has no timeout; if the process fails the result is an empty string rather than
    // nullopt, so a caller's contains() check fails instead of skipping.
    if (!process.waitForFinished(-1)) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// How many pages poppler counts in a PDF; -1 without its tools.
int PdfPages(const QString& path) {
    // Missing pdfinfo gives -1, the value callers test for before calling QSKIP.
    const QString tool = QStandardPaths::findExecutable(u"pdfinfo"_s);
    if (tool.isEmpty()) return -1;
    QProcess process;
    process.start(tool, {path});
    // A failed run gives 0, which can never match the single page the tests expect.
    if (!process.waitForFinished(-1)) return 0;
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    for (const QString& line : info.split(u'\n')) {
        // For a line such as "Pages:          1", mid(6) leaves the spaces and "1", trimmed()
        // leaves "1", and toInt() gives 1; text that is not a number gives 0.
        if (line.startsWith(u"Pages:"_s)) return line.mid(6).trimmed().toInt();
    }
    // Output with no "Pages:" line also gives 0.
    return 0;
}

}  // namespace

// Saving, printing, light sources, named lines and the line choices of our windows.
class LessonTest : public testing_support::ComparisonFixture {
    Q_OBJECT

private slots:
    // Runs once, before the first case, so the fixture catalogue outlives every case.
    void initTestCase();
    // Runs after each case, including one that failed or skipped.
    void cleanup();

    void savedPngIsTheCopiedPicture();
    void aLargerPngForAProjector();
    void svgAndPdfOpenAndCarryTheCaption();
    void printingToAPdfPrinterGivesOnePage();
    void lightBackgroundForPaper();
    void theComparisonSavesWhatItCopies();
    void printedStripsAreTheWindowsStrips();
    void lightSourcesFillTheStrips();
    void theSunIsAnAbsorptionPicture();
    void aNamedLineUnderThePointer();
    void theDescriptionIsOfWhatIsUnderThePointer();
    void absorptionOfSodiumShowsTheResonanceLines();
    void strongLinesOnly();
    void strongLinesOfNeonOnTheFullCatalogue();
    void sodiumAbsorptionOnTheFullCatalogue();
    void sunShowsFraunhoferLinesOnTheFullCatalogue();

private:
    // The program on the catalogue in `folder`, with a folder for the files the test saves.
    void Open(const std::string& folder);
    // The save dialog answered with `name` in the test's folder.
    QString AnswerSaveWith(const QString& name);
    // The rainbow's colour of column x, as the absorption picture starts from.
    render::TColor Rainbow(int x) const;
    // Strip i's colour at column x.
    render::TColor At(int strip, int x) const {
        // Reads the canvas at the row StripRow picks inside the strip; the canvas holds colours
        // without the flag byte, which is why Rainbow masks its value before comparing.
        return compare_->Canvas().Pixels(x, StripRow(*compare_, strip));
    }

    // Created anew by each Open and dropped by cleanup, so every path AnswerSaveWith gives lives
    // only for one case.
    std::unique_ptr<QTemporaryDir> folder_;
};

void LessonTest::initTestCase() {
    // Wavelengths are in ångström and the tests look them up in nanometres, so 6562.79 is checked
    // as VisibleColumn(656.279). The three neon lines near 4710 have intensity 150 against 1000
    // for neon's strongest, 15 %, which the strong-line cases rely on.
    catalogue_ = std::make_unique<testing_support::CatalogueFile>(std::vector<FixtureLine>{
        {"H", 1, 4861.33, 80, "P"},    {"H", 1, 6562.79, 180, "P"},  {"He", 1, 5875.6148, 500, "P"},
        {"Ne", 1, 4704.39, 150},       {"Ne", 1, 4712.06, 150},      {"Ne", 1, 4715.34, 150},
        {"Ne", 1, 5852.49, 200, "P"},  {"Ne", 1, 6402.25, 200, "P"}, {"Ne", 1, 6929.47, 1000, "P"},
        {"Na", 1, 3302.37, 90, "P"},   {"Na", 1, 5688.205, 7},       {"Na", 1, 5889.95, 1000, "P"},
        {"Na", 1, 5895.924, 500, "P"}, {"Na", 1, 6160.747, 3},       {"Mg", 1, 5183.604, 70, "P"},
        {"Ar", 1, 7503.87, 700},       {"Ar", 2, 4806.02, 300},      {"Ca", 2, 3933.66, 1000, "P"},
        {"Hg", 1, 5460.74, 1100, "P"},
    });
}

void LessonTest::cleanup() {
    // Ending the program first means no window can still call the save hook or use the folder
    // while they are removed.
    EndProgram();
    // Removing the hook keeps a later case from being answered with a path into a folder that no
    // longer exists.
    ui::SetSaveFileQuestion({});
    // Deleting the QTemporaryDir removes every file the case saved.
    folder_.reset();
}

void LessonTest::Open(const std::string& folder) {
    StartProgram(folder);
    folder_ = std::make_unique<QTemporaryDir>();
    // Without a valid folder no saved file could be checked, so the case stops here.
    QVERIFY(folder_->isValid());
}

QString LessonTest::AnswerSaveWith(const QString& name) {
    // The hook ignores the parent widget, always picks PNG and returns this path, whatever filter
    // a dialog would have shown.
    const QString path = folder_->filePath(name);
    ui::SetSaveFileQuestion([path](QWidget*, ui::TPictureFormat* format) {
        *format = ui::TPictureFormat::Png;
        return path;
    });
    // The same path is returned so the case can read back what was written.
    return path;
}

render::TColor LessonTest::Rainbow(int x) const {
    // The canvas keeps the colour without its flag byte.
    return render::RainbowColumnColour(compare_->StripSettings(0), x) & 0xFFFFFF;
}

void LessonTest::savedPngIsTheCopiedPicture() {
    Open(catalogue_->Folder());
    main_->PickName(u"Sód"_s);
    main_->Start();
    // Clearing first keeps an image left on the clipboard by an earlier case from satisfying the
    // isNull check.
    QGuiApplication::clipboard()->clear();
    main_->MenuItem(u"CopyPictureCommand"_s)->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    QVERIFY(!copied.isNull());

    const QString path = AnswerSaveWith(u"sod.png"_s);
    QVERIFY(main_->MenuItem(u"SavePictureCommand"_s)->isEnabled());
    QCOMPARE(main_->MenuItem(u"SavePictureCommand"_s)->text(), u"Zapisz obraz…"_s);
    main_->MenuItem(u"SavePictureCommand"_s)->trigger();
    QCOMPARE(main_->Status(), u"Obraz zapisano do pliku sod.png."_s);
    // Both images go through RGB32 because the file and the clipboard need not share a pixel
    // format.
    const QImage saved(path);
    QCOMPARE(saved.size(), copied.size());
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
             copied.convertToFormat(QImage::Format_RGB32));

    // A name without an ending takes the chosen filter's.
    const QString bare = folder_->filePath(u"bez-konca"_s);
    // The hook picks SVG but returns a name without a suffix, so the file appears only if the save
    // adds ".svg".
    ui::SetSaveFileQuestion([bare](QWidget*, ui::TPictureFormat* format) {
        *format = ui::TPictureFormat::Svg;
        return bare;
    });
    main_->MenuItem(u"SavePictureCommand"_s)->trigger();
    QVERIFY(QFile::exists(bare + u".svg"_s));
    // Cancelled: nothing written, the status line as it was.
    ui::SetSaveFileQuestion([](QWidget*, ui::TPictureFormat*) { return QString(); });
    main_->MenuItem(u"SavePictureCommand"_s)->trigger();
    // After the cancel, the folder holds exactly sod.png and bez-konca.svg, so the cancelled save
    // added nothing.
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files).size(), 2);

    // In rainbow mode there is no element picture to save: nothing is asked or written.
    main_->Rainbow();
    bool asked = false;
    ui::SetSaveFileQuestion([&asked, path](QWidget*, ui::TPictureFormat*) {
        asked = true;
        return path + u".tecza.png"_s;
    });
    main_->MenuItem(u"SavePictureCommand"_s)->trigger();
    QVERIFY(!asked);
    QVERIFY(!QFile::exists(path + u".tecza.png"_s));
    // The print command keeps its label in rainbow mode.
    QCOMPARE(main_->MenuItem(u"PrintCommand"_s)->text(), u"Drukuj…"_s);
}

void LessonTest::aLargerPngForAProjector() {
    Open(catalogue_->Folder());
    main_->PickName(u"Sód"_s);
    main_->Start();
    QGuiApplication::clipboard()->clear();
    main_->MenuItem(u"CopyPictureCommand"_s)->trigger();
    // Converted once so every scaled file is compared in the same format.
    const QImage copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    const render::TPicturePage page = form_->SpectrumPicturePage();
    QCOMPARE(page.ShortName, u"widmo"_s);
    // The column of sodium's D2 line, 588.995 nm, where the picture has a stroke.
    const int d2 = VisibleColumn(588.995);
    // Each scale installs its own hook that also sets the PNG scale, and writes its own file.
    for (const int scale : ui::kPngScales) {
        const QString path = folder_->filePath(u"sod-%1x.png"_s.arg(scale));
        ui::SetScaledSaveFileQuestion(
            [path, scale](QWidget*, ui::TPictureFormat* format, int* pngScale) {
                *format = ui::TPictureFormat::Png;
                *pngScale = scale;
                return path;
            });
        main_->MenuItem(u"SavePictureCommand"_s)->trigger();
        const QImage saved = QImage(path).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!saved.isNull(), qPrintable(path));
        // At scale 1 the file must equal the copied picture pixel for pixel.
        if (scale == 1) {
            QCOMPARE(saved, copied);
            continue;
        }
        QCOMPARE(saved.width(), copied.width() * scale);
        // The strokes where the copied picture has them, every pixel of the column's colour.
        for (int dx = 0; dx < scale; ++dx) {
            QCOMPARE(saved.pixel(d2 * scale + dx, 20 * scale), copied.pixel(d2, 20));
            // Thirty columns from the line the band is black, so the strokes are not blurred
            // sideways.
            QCOMPARE(saved.pixel((d2 + 30) * scale + dx, 20 * scale), qRgb(0, 0, 0));
        }
    }
}

void LessonTest::svgAndPdfOpenAndCarryTheCaption() {
    Open(catalogue_->Folder());
    main_->PickName(u"Wodór"_s);
    main_->Start();
    // The caption starts with the element's name and symbol, and the picture page must carry it
    // unchanged.
    const QString caption = form_->SpectrumCaption();
    QVERIFY(caption.startsWith(u"Wodór (H)"_s));
    const render::TPicturePage page = form_->SpectrumPicturePage();
    QCOMPARE(page.Caption, caption);

    const QString svg = AnswerSaveWith(u"wodor.svg"_s);
    main_->MenuItem(u"SavePictureCommand"_s)->trigger();
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    // The SVG's view box has exactly the size of the page layout.
    QCOMPARE(renderer.viewBoxF().size(), render::PicturePageSize(page));
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString svgText = QString::fromUtf8(file.readAll());
    // The caption is stored as text, not only drawn as shapes.
    QVERIFY(svgText.contains(u"Wodór (H)"_s));
    // Hα's stroke as a rectangle of its own colour, not only as pixels.
    QImage drawn(renderer.viewBox().size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        renderer.render(&painter, QRectF(QPointF(0, 0), renderer.viewBoxF().size()));
    }
    // Hα's column must show the colour the main window's spectrum shows there.
    const int alpha = VisibleColumn(656.279);
    QCOMPARE(render::FromQColor(drawn.pixelColor(alpha, 20)),
             render::FromQColor(main_->Pixel(alpha)));
    // Forty columns to the right of Hα the band is black.
    QCOMPARE(render::FromQColor(drawn.pixelColor(alpha + 40, 20)), render::clBlack);

    const QString pdf = AnswerSaveWith(u"wodor.pdf"_s);
    main_->MenuItem(u"SavePictureCommand"_s)->trigger();
    QFile pdfFile(pdf);
    QVERIFY(pdfFile.open(QIODevice::ReadOnly));
    // Every PDF file starts with "%PDF-".
    QVERIFY(pdfFile.read(5) == "%PDF-");
    const std::optional<QString> text = PdfText(pdf);
    // The header check still ran; only the text and page checks need poppler-utils.
    if (!text) QSKIP("poppler-utils are not installed");
    // Both sides are simplified because "-layout" can spread words with extra spaces.
    QVERIFY2(text->simplified().contains(caption.simplified()), qPrintable(*text));
    QCOMPARE(PdfPages(pdf), 1);
}

void LessonTest::printingToAPdfPrinterGivesOnePage() {
    Open(catalogue_->Folder());
    main_->PickName(u"Sód"_s);
    main_->Start();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = folder_->filePath(u"wydruk.pdf"_s);
    printer.setOutputFileName(path);
    // PrintPicturePage returns 1 for this page, and the file must exist afterwards.
    QCOMPARE(ui::PrintPicturePage(printer, form_->SpectrumPicturePage(), true), 1);
    QVERIFY(QFile::exists(path));
    const int pages = PdfPages(path);
    // The page count is -1 only when pdfinfo is missing.
    if (pages < 0) QSKIP("poppler-utils are not installed");
    QCOMPARE(pages, 1);
    // The PDF's text carries sodium's name and symbol.
    QVERIFY(PdfText(path)->contains(u"Sód (Na)"_s));
}

void LessonTest::lightBackgroundForPaper() {
    Open(catalogue_->Folder());
    main_->PickName(u"Sód"_s);
    main_->Start();
    const render::TPicturePage page = form_->SpectrumPicturePage();
    const QSizeF size = render::PicturePageSize(page);
    QImage paper(size.toSize(), QImage::Format_RGB32);
    QImage screen(size.toSize(), QImage::Format_RGB32);
    // The same page is painted twice over grey, once light and once dark, so any pixel the painter
    // leaves would show as grey.
    for (auto [image, light] : {std::pair{&paper, true}, std::pair{&screen, false}}) {
        image->fill(Qt::gray);
        QPainter painter(image);
        render::PaintPicturePage(painter, page, light);
    }
    const int d2 = VisibleColumn(588.995);
    const int stroke = 20;  // a row of the spectrum band
    // The spectrum keeps its colours on black.
    QCOMPARE(paper.pixel(d2, stroke), screen.pixel(d2, stroke));
    QCOMPARE(paper.pixel(d2 + 30, stroke), qRgb(0, 0, 0));
    // The scale: its axis dark on white.
    const int axis = form_->ScaleBand().Top - form_->SpectrumBand().Top;
    QCOMPARE(paper.pixel(100, axis), qRgb(0, 0, 0));
    QCOMPARE(screen.pixel(100, axis), render::ToQColor(render::clYellow).rgb());
    // Under the axis, where the scale's ground is black on the screen, the paper is white.
    int ground = 0;
    for (int x = 0; x < paper.width(); ++x) {
        if (screen.pixel(x, axis + 2) != qRgb(0, 0, 0)) continue;
        QCOMPARE(paper.pixel(x, axis + 2), qRgb(255, 255, 255));
        ++ground;
    }
    // More than 100 such columns keeps the loop from passing with nothing checked.
    QVERIFY(ground > 100);
    // The caption's row: white ground, dark text only.
    std::set<QRgb> captionColours;
    // The last twelve rows of the page are the caption's.
    for (int y = static_cast<int>(size.height()) - 12; y < static_cast<int>(size.height()); ++y)
        for (int x = 0; x < paper.width(); ++x)
            captionColours.insert(paper.pixel(x, y) | 0xFF000000);
    // White must appear in the caption rows.
    QVERIFY(captionColours.count(qRgb(255, 255, 255)) == 1);
    // For a grey pixel, red = green = blue, and qGray gives the red value.
    for (QRgb colour : captionColours) QVERIFY(qGray(colour) == qRed(colour));  // greys only
}

void LessonTest::theComparisonSavesWhatItCopies() {
    Open(catalogue_->Folder());
    QVERIFY(OpenComparison());
    // A second strip is added and set to neon, so the comparison has two strips.
    Click(compare_->DodajButton);
    Pick(1, u"Neon"_s);
    QCOMPARE(compare_->ZapiszButton->text(), u"Zapisz obraz…"_s);
    QCOMPARE(compare_->DrukujButton->text(), u"Drukuj…"_s);
    // Tab goes from "Drukuj…" to "Wyczyść", which stands beside it.
    QCOMPARE(compare_->DrukujButton->nextInFocusChain(),
             static_cast<QWidget*>(compare_->WyczyscButton));
    QGuiApplication::clipboard()->clear();
    Click(compare_->KopiujButton);
    const QImage copied = QGuiApplication::clipboard()->image();
    const QString path = AnswerSaveWith(u"porownanie.png"_s);
    Click(compare_->ZapiszButton);
    QCOMPARE(compare_->StatusLine->text(), u"Obraz zapisano do pliku porownanie.png."_s);
    // The saved PNG equals the copied picture in RGB32.
    QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32),
             copied.convertToFormat(QImage::Format_RGB32));

    const render::TPicturePage page = compare_->PicturePage();
    // One stroke band for each of the two strips.
    QCOMPARE(page.StrokeBands.size(), std::size_t{2});
    QCOMPARE(page.ShortName, u"porownanie-widm"_s);
    QCOMPARE(page.Caption, u"Porównanie widm — 380–780 nm, oś liniowa"_s);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder_->filePath(u"porownanie.pdf"_s));
    QCOMPARE(ui::PrintPicturePage(printer, page, true), 1);
    const int pages = PdfPages(printer.outputFileName());
    // The page count is checked only when pdfinfo is installed.
    if (pages >= 0) QCOMPARE(pages, 1);
}

void LessonTest::printedStripsAreTheWindowsStrips() {
    Open(catalogue_->Folder());
    QVERIFY(OpenComparison());
    compare_->ApplyLightSource(static_cast<int>(view::LightSources().size()) - 1);  // the Sun
    // A measured lamp over the strips: its green peak at 546.1 nm under a curve.
    measure::Spectrum lamp;
    lamp.unit = measure::AxisUnit::Nanometre;
    for (double x = 380.0; x <= 780.0; x += 0.5) {
        lamp.x.push_back(x);
        // A Gaussian of variance 0.5 nm² on a floor of 5: at 546.1 nm it gives 1005, and at 547.1
        // nm the exponent is -1, giving about 5 + 1000/e ≈ 373.
        lamp.y.push_back(5.0 + 1000.0 * std::exp(-0.5 * (x - 546.1) * (x - 546.1) / 0.5));
    }
    compare_->SetMeasuredStrip(u"lampa.csv"_s, lamp);
    const QImage copied = compare_->CopiedPicture().convertToFormat(QImage::Format_RGB32);
    const render::TPicturePage page = compare_->PicturePage();
    // The Sun preset gives four strips, and the measured strip is the page's one image band.
    QCOMPARE(page.StrokeBands.size(), std::size_t{4});
    QCOMPARE(page.ImageBands.size(), std::size_t{1});
    const QSizeF size = render::PicturePageSize(page);
    // Both backgrounds are checked, since the strips must not change with a light page.
    for (const bool light : {false, true}) {
        QImage drawn(size.toSize(), QImage::Format_RGB32);
        drawn.fill(Qt::gray);
        {
            QPainter painter(&drawn);
            render::PaintPicturePage(painter, page, light);
        }
        // Every strip, the measured one with its curve and the last of the Sun's, as the window
        // shows it, on a light page too.
        for (int row = 0; row < compare_->StackStripCount(); ++row) {
            const render::TBand band = compare_->Layout().StripBand(row);
            for (int y = band.Top; y < band.Bottom; ++y)
                for (int x = 0; x < copied.width(); ++x)
                    QVERIFY2(
                        drawn.pixel(x, y) == copied.pixel(x, y),
                        qPrintable(
                            u"light %1, row %2, y %3, x %4"_s.arg(light).arg(row).arg(y).arg(x)));
        }
    }
}

void LessonTest::lightSourcesFillTheStrips() {
    Open(catalogue_->Folder());
    QVERIFY(OpenComparison());
    QCOMPARE(compare_->ZrodlaButton->text(), u"Źródła światła"_s);
    // One menu item: the action's object name, whether it switches to absorption, and per strip
    // the element number with the expected state of its five stage boxes.
    struct Expected {
        const char* object;
        bool absorption;
        std::vector<std::pair<int, std::array<bool, 5>>> strips;
    };
    // The first box of a strip is checked for stage I, the second for stage II.
    constexpr std::array<bool, 5> I{true, false, false, false, false};
    constexpr std::array<bool, 5> I_II{true, true, false, false, false};
    constexpr std::array<bool, 5> II{false, true, false, false, false};
    const Expected expected[] = {
        {"ZrodloSwietlowka", false, {{80, I}, {18, I}}},
        {"ZrodloLampaSodowa", false, {{11, I}, {10, I}}},
        {"ZrodloNeon", false, {{10, I}}},
        {"ZrodloRurkaH", false, {{1, I}}},
        {"ZrodloRurkaHe", false, {{2, I}}},
        {"ZrodloRurkaNe", false, {{10, I}}},
        {"ZrodloRurkaAr", false, {{18, I_II}}},
        {"ZrodloRurkaKr", false, {{36, I_II}}},
        {"ZrodloRurkaXe", false, {{54, I_II}}},
        {"ZrodloRurkaHg", false, {{80, I}}},
        {"ZrodloSlonce", true, {{1, I}, {11, I}, {12, I}, {20, II}}},
    };
    // The menu holds exactly one action per expected source.
    QCOMPARE(compare_->ZrodlaMenu->actions().size(), static_cast<qsizetype>(std::size(expected)));
    for (const Expected& source : expected) {
        // findChild finds actions that are children of the menu; the loop below also finds actions
        // that are in the menu but not its children.
        QAction* item = compare_->ZrodlaMenu->findChild<QAction*>(QLatin1String(source.object));
        if (!item) {
            for (QAction* action : compare_->ZrodlaMenu->actions())
                if (action->objectName() == QLatin1String(source.object)) item = action;
        }
        QVERIFY2(item, source.object);
        item->trigger();
        // A preset replaces the strips, so the count equals the preset's.
        QCOMPARE(compare_->StripCount(), static_cast<int>(source.strips.size()));
        QCOMPARE(compare_->Absorption(), source.absorption);
        for (std::size_t i = 0; i < source.strips.size(); ++i) {
            const TComparisonStrip& strip = compare_->Strip(static_cast<int>(i));
            QCOMPARE(strip.ElementNo, source.strips[i].first);
            for (std::size_t stage = 0; stage < 5; ++stage)
                QCOMPARE(strip.StageBoxes[stage]->isChecked(), source.strips[i].second[stage]);
            // Every strip a preset makes carries a note.
            QVERIFY(!strip.Note.isEmpty());
        }
        // The canvas is resized to the new layout each time the strip count changes.
        QCOMPARE(compare_->Canvas().Height(), compare_->Layout().Height());
    }
    // A neon lamp glows from its strong lines: those sources take only them, the others every
    // line.
    for (const char* source : {"ZrodloNeon", "ZrodloRurkaNe", "ZrodloRurkaHe", "ZrodloSlonce"}) {
        QAction* item = nullptr;
        for (QAction* action : compare_->ZrodlaMenu->actions())
            if (action->objectName() == QLatin1String(source)) item = action;
        QVERIFY(item);
        item->trigger();
        // Only ZrodloNeon and ZrodloRurkaNe contain "Ne"; the match is case-sensitive, so
        // ZrodloRurkaHe and ZrodloSlonce do not.
        const bool neon = QByteArray(source).contains("Ne");
        QCOMPARE(compare_->SilniejszeBox->isChecked(), neon);
        // The neon presets also set the threshold to 20 %.
        if (neon) QCOMPARE(compare_->ProcentSpin->value(), 20);
    }
    // A lamp's note belongs to emission, the Sun's to absorption.
    compare_->ApplyLightSource(5);  // the neon tube
    // In emission, the neon tube's strip caption carries its note.
    QVERIFY(compare_->StripCaption(0).contains(u"rurka wyładowcza"_s));
    Click(compare_->AbsorpcjaButton);
    // After switching to absorption the caption is only the element and stage, without the note.
    QCOMPARE(compare_->StripCaption(0), u"Neon (Ne) I"_s);
    compare_->ApplyLightSource(static_cast<int>(view::LightSources().size()) - 1);
    QVERIFY(compare_->StripCaption(0).contains(u"Słońce"_s));
    Click(compare_->EmisjaButton);
    // Back in emission, the Sun's first strip, hydrogen, loses the Sun's note.
    QCOMPARE(compare_->StripCaption(0), u"Wodór (H) I"_s);
    // The tube's label says the phosphor's bands are not drawn.
    compare_->ZrodlaMenu->actions().front()->trigger();
    QVERIFY(compare_->Strip(0).Note.contains(u"luminoforu"_s));
    // A preset is only strips: another element in a strip, and its note goes.
    Pick(0, u"Sód"_s);
    // Changing a strip's element drops only that strip's note; the other strip keeps its own.
    QVERIFY(compare_->Strip(0).Note.isEmpty());
    QVERIFY(!compare_->Strip(1).Note.isEmpty());
    Click(compare_->Strip(1).RemoveButton);
    QCOMPARE(compare_->StripCount(), 1);
}

void LessonTest::theSunIsAnAbsorptionPicture() {
    Open(catalogue_->Folder());
    QVERIFY(OpenComparison());
    Click(compare_->AbsorpcjaButton);
    // The box is set first so the case can see the Sun preset clear it.
    compare_->WszystkieBox->setChecked(true);
    compare_->ApplyLightSource(static_cast<int>(view::LightSources().size()) - 1);
    QVERIFY(compare_->Absorption());
    QVERIFY(!compare_->WszystkieBox->isChecked());
    // The Sun's first strip is hydrogen, and its note names the C and F lines.
    QVERIFY(compare_->Strip(0).Note.contains(u"C, F"_s));
    // Hα and Na D2 dark on the rainbow; beside them the rainbow.
    QVERIFY(At(0, VisibleColumn(656.279)) != Rainbow(VisibleColumn(656.279)));
    QVERIFY(At(1, VisibleColumn(588.995)) != Rainbow(VisibleColumn(588.995)));
    // At 600 nm sodium has no line, so the rainbow shows through unchanged.
    QCOMPARE(At(1, VisibleColumn(600.0)), Rainbow(VisibleColumn(600.0)));
    // Back to a lamp: emission.
    compare_->ApplyLightSource(0);
    QVERIFY(!compare_->Absorption());
}

void LessonTest::aNamedLineUnderThePointer() {
    Open(catalogue_->Folder());
    main_->PickName(u"Wodór"_s);
    main_->Start();
    QVERIFY(OpenComparison());
    // The pointer is placed on Hα's column inside the first strip's band.
    PointAt(compare_->Picture, QPoint(VisibleColumn(656.279), StripRow(*compare_, 0)));
    QVERIFY2(compare_->OpisLabel->text().startsWith(
                 u"Wodór (H) — Hα (linia C Fraunhofera): 1 linia spektralna"_s),
             qPrintable(compare_->OpisLabel->text()));
    PointAt(compare_->Picture, QPoint(VisibleColumn(486.133), StripRow(*compare_, 0)));
    QVERIFY(compare_->OpisLabel->text().startsWith(u"Wodór (H) — Hβ (linia F Fraunhofera): "_s));
}

void LessonTest::theDescriptionIsOfWhatIsUnderThePointer() {
    Open(catalogue_->Folder());
    QVERIFY(OpenComparison());
    const QString invitation = u"Najedź na linię jednego z pasków, żeby przeczytać jej opis."_s;
    compare_->ApplyLightSource(static_cast<int>(view::LightSources().size()) - 1);  // the Sun
    // Column of calcium's K line, 393.366 nm, in the Sun's fourth strip.
    const int k = VisibleColumn(393.366);
    struct Case {
        int strip;  // -1: the label row of the first strip
        int column;
        QString starts;
    };
    // The order matters: each case must replace the previous description, including going back to
    // calcium after the label row and after hydrogen.
    const Case cases[] = {
        {3, k, u"Wapń (Ca) — K (linia Fraunhofera)"_s},
        {3, k + 60, invitation},  // an empty column of the same strip
        {0, VisibleColumn(656.279), u"Wodór (H) — Hα"_s},
        {-1, VisibleColumn(656.279), invitation},  // over the label, not the line
        {3, k, u"Wapń (Ca)"_s},
        {1, VisibleColumn(450.0), invitation},  // another strip, where it has no line
    };
    for (const Case& c : cases) {
        // For the label row the point is two pixels below the first strip's label top.
        const int y =
            c.strip < 0 ? compare_->Layout().LabelTop(0) + 2 : StripRow(*compare_, c.strip);
        PointAt(compare_->Picture, QPoint(c.column, y));
        QVERIFY2(compare_->OpisLabel->text().startsWith(c.starts),
                 qPrintable(compare_->OpisLabel->text()));
    }
    // Another light source: the strip described is gone, and so is its description.
    PointAt(compare_->Picture, QPoint(k, StripRow(*compare_, 3)));
    QVERIFY(compare_->OpisLabel->text().startsWith(u"Wapń (Ca)"_s));
    // The neon tube preset has a single strip, so strip 3 and its description go away.
    compare_->ApplyLightSource(5);  // the neon tube
    QCOMPARE(compare_->OpisLabel->text(), invitation);
}

void LessonTest::absorptionOfSodiumShowsTheResonanceLines() {
    Open(catalogue_->Folder());
    main_->PickName(u"Sód"_s);
    main_->Start();
    QVERIFY(OpenComparison());
    // The box is disabled in emission and enabled by the switch to absorption.
    QVERIFY(!compare_->WszystkieBox->isEnabled());
    Click(compare_->AbsorpcjaButton);
    QVERIFY(compare_->WszystkieBox->isEnabled());
    QCOMPARE(compare_->WszystkieBox->text(), u"wszystkie linie, jak negatyw widma emisyjnego"_s);
    // D1 at 589.5924 nm and D2 at 588.995 nm, sodium's lines marked "P" in the fixture.
    const int d1 = VisibleColumn(589.5924), d2 = VisibleColumn(588.995);
    // Sodium's weak unmarked lines, intensity 7 and 3, which the default absorption leaves out.
    const int others[] = {VisibleColumn(568.8205), VisibleColumn(616.0747)};
    QVERIFY(At(0, d1) != Rainbow(d1));
    QVERIFY(At(0, d2) != Rainbow(d2));
    for (int x : others) QCOMPARE(At(0, x), Rainbow(x));

    // Every line, as today's negative of the emission picture: column for column the
    // absorption colours of the picture without a choice.
    Click(compare_->WszystkieBox);
    for (int x : others) QVERIFY(At(0, x) != Rainbow(x));
    // The strip's settings carry no line choice, so the library computation below sees the same
    // input as the strip.
    render::TPictureSettings settings = compare_->StripSettings(0);
    QVERIFY(!settings.Choice.Any());
    render::ColumnTable columns{};
    // The picture is recomputed directly from the element's records into a column table, and its
    // absorption colours must match the strip in every column.
    const render::TElementPass pass = render::ComputeElementPicture(
        settings, catalog::CatalogueRecords(form_->SpectrumState().ElementIndex), columns);
    // A read that did not finish would leave the table partial and make the comparison
    // meaningless.
    QVERIFY(pass.Read == catalog::ReadOutcome::Done);
    const render::TColumnColours today = render::AbsorptionColours(settings, columns);
    for (int x = 0; x < view::TStackLayout::kWidth; ++x)
        QCOMPARE(At(0, x), today[static_cast<std::size_t>(x)] & 0xFFFFFF);
    // Emission is not touched by the switch.
    Click(compare_->EmisjaButton);
    // Back in emission the box is disabled again and the strip still has no choice.
    QVERIFY(!compare_->WszystkieBox->isEnabled());
    QVERIFY(!compare_->StripSettings(0).Choice.Any());
}

void LessonTest::strongLinesOnly() {
    Open(catalogue_->Folder());
    main_->PickName(u"Neon"_s);
    main_->Start();
    QVERIFY(OpenComparison());
    QCOMPARE(compare_->SilniejszeBox->text(), u"tylko linie silniejsze niż"_s);
    QCOMPARE(compare_->ProcentSpin->suffix(), u" %"_s);
    // Blue is Ne 4712.06 at intensity 150, red Ne 6402.25 at 200; against the strongest line's
    // 1000 these are 15 % and 20 %.
    const int blue = VisibleColumn(471.206), red = VisibleColumn(640.225);
    QVERIFY(At(0, blue) != render::clBlack);
    compare_->ProcentSpin->setValue(20);
    // Setting the threshold alone changes nothing while the box is unticked.
    QVERIFY(At(0, blue) != render::clBlack);  // not ticked yet
    Click(compare_->SilniejszeBox);
    QCOMPARE(compare_->StripSettings(0).Choice.StrongerThanPercent, 20);
    // At 20 % the 15 % line goes black while the 20 % line stays.
    QCOMPARE(At(0, blue), render::clBlack);
    QVERIFY(At(0, red) != render::clBlack);
    compare_->ProcentSpin->setValue(15);
    // Lowering the threshold to 15 % brings the 15 % line back.
    QVERIFY(At(0, blue) != render::clBlack);
}

void LessonTest::strongLinesOfNeonOnTheFullCatalogue() {
    const std::string& full = testing_support::FullCatalogue();
    // An empty path means no full catalogue is configured, so the case skips.
    if (full.empty()) QSKIP(testing_support::kNoLineList);
    // The folder is everything before the last '/': "/a/b/catalog.dat" gives "/a/b".
    Open(full.substr(0, full.rfind('/')));
    main_->PickName(u"Neon"_s);
    main_->Start();
    QVERIFY(OpenComparison());
    // The blue cluster near 470 nm shows in the plain picture.
    std::set<int> cluster;
    // Columns for 470.0 to 471.9 nm in 0.1 nm steps; the set keeps each column once when steps
    // share a pixel.
    for (double nm = 470.0; nm < 472.0; nm += 0.1) cluster.insert(VisibleColumn(nm));
    // Counts the cluster's columns where strip 0 is not black.
    auto lit = [this](const std::set<int>& columns) {
        int count = 0;
        for (int x : columns) count += At(0, x) != render::clBlack;
        return count;
    };
    QVERIFY(lit(cluster) > 0);
    compare_->ProcentSpin->setValue(20);
    Click(compare_->SilniejszeBox);
    QCOMPARE(lit(cluster), 0);
    // Each of these stronger neon lines must stay lit at 20 %.
    for (double nm : {585.249, 640.225, 692.947, 703.241}) {
        QVERIFY2(At(0, VisibleColumn(nm)) != render::clBlack, qPrintable(QString::number(nm)));
    }
}

void LessonTest::sodiumAbsorptionOnTheFullCatalogue() {
    const std::string& full = testing_support::FullCatalogue();
    // Skips when no full catalogue is configured.
    if (full.empty()) QSKIP(testing_support::kNoLineList);
    Open(full.substr(0, full.rfind('/')));
    main_->PickName(u"Sód"_s);
    main_->Start();
    QVERIFY(OpenComparison());
    Click(compare_->AbsorpcjaButton);
    // D2 and D1 must darken the rainbow.
    for (double nm : {588.995, 589.5924})
        QVERIFY(At(0, VisibleColumn(nm)) != Rainbow(VisibleColumn(nm)));
    // Sodium's lines that do not start from its lowest levels stay out.
    for (double nm : {568.8205, 616.0747, 498.2813, 515.3402})
        QCOMPARE(At(0, VisibleColumn(nm)), Rainbow(VisibleColumn(nm)));
    // With every line chosen, the 568.8 nm line darkens too.
    Click(compare_->WszystkieBox);
    QVERIFY(At(0, VisibleColumn(568.8205)) != Rainbow(VisibleColumn(568.8205)));
}

void LessonTest::sunShowsFraunhoferLinesOnTheFullCatalogue() {
    const std::string& full = testing_support::FullCatalogue();
    if (full.empty()) QSKIP(testing_support::kNoLineList);
    Open(full.substr(0, full.rfind('/')));
    main_->PickName(u"Wodór"_s);
    main_->Start();
    QVERIFY(OpenComparison());
    // The last light source is the Sun, which replaces the strips with four.
    compare_->ApplyLightSource(static_cast<int>(view::LightSources().size()) - 1);
    struct Letter {
        int strip;
        double nm;
        const char* name;
    };
    // Strip indexes follow the Sun's strips: 0 hydrogen, 1 sodium, 2 magnesium, 3 calcium.
    const Letter letters[] = {
        {0, 656.281, "C"},  {0, 486.133, "F"},  {0, 434.047, "G′"}, {1, 589.592, "D1"},
        {1, 588.995, "D2"}, {2, 518.362, "b1"}, {2, 517.270, "b2"}, {2, 516.733, "b4"},
        {3, 396.847, "H"},  {3, 393.366, "K"},
    };
    for (const Letter& letter : letters) {
        const int x = VisibleColumn(letter.nm);
        // Each letter needs both a darkened column and a mention in its strip's note.
        QVERIFY2(At(letter.strip, x) != Rainbow(x), letter.name);
        QVERIFY2(compare_->Strip(letter.strip).Note.contains(QString::fromUtf8(letter.name)),
                 letter.name);
    }
}

// QTEST_MAIN makes the QApplication and runs every private slot in order of declaration.
QTEST_MAIN(LessonTest)
#include "test_lesson.moc"
