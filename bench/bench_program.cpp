// What a user waits for, each beside its floor measured in the same iterations (bench/Paired.h):
//
//   BM_Scan              the start-up scan; floor: the same 60-byte reads doing nothing else
//   BM_Paint             an element's paint (z, full range or visible band, log axis or not);
//                        floors: the element's 60-byte reads alone, and one read of its bytes
//   BM_Rainbow           the rainbow; floor: writing its 632 columns straight into an image
//   BM_Scale             the scale; floor: filling the scale band straight into an image
//   BM_InspectorMove     one mouse move over a line, with the labels repainted whole at once;
//                        floor: a bare label's new text, repainted
//   BM_InspectorMoveAsShown
//                        the same move with the window's repaint as the event loop gives it
//                        (what changed, in one pass); floor: a bare label's likewise
//   BM_ZoomStep, BM_ScrollStep
//                        a zoom in and a scroll right as the buttons do them, repaint included,
//                        over the rainbow and over iron; floor: a bare widget that writes 632
//                        columns and repaints (over iron also: the reads)
//   BM_GrowthScan, BM_GrowthPaint
//                        iron with 1×, 10× and 100× its lines; the scan, and the paint of iron's
//                        full range; per record in the counters
//   BM_StartUp           start-up to the enabled, painted main window in a process of its own;
//                        floor: a bare Qt window in a process of its own
//
// Reproduce: see BENCHMARKS.md.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Catalogues.h"
#include "Paired.h"
#include "ProgramBench.h"
#include "RunWindows.h"
#include "catalog/Index.h"
#include "catalog/Reader.h"
#include "platform/Dialogs.h"
#include "platform/widgets/DescriptionLabel.h"
#include "ui/about/OProgramie.h"
#include "ui/main/GlownaForma.h"
#include "ui/options/OpcjeForm.h"

extern char** environ;

namespace {

constexpr std::size_t kRecord = 60;

// ---- floors that touch the file -------------------------------------------------------------

// The system calls the reading sequence needs for records [first, end), and nothing else.
void RawReads(const char* path, std::int64_t first, std::int64_t count, bool scanSize = false) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    if (scanSize) {
        struct stat st {};
        ::fstat(fd, &st);
    }
    ::lseek(fd, static_cast<off_t>(first * kRecord), SEEK_SET);
    char buffer[kRecord];
    for (std::int64_t n = 0; n < count; ++n) {
        if (::read(fd, buffer, kRecord) < 0) break;
    }
    benchmark::DoNotOptimize(buffer);
    ::close(fd);
}

// One read of the same bytes.
void BulkRead(const char* path, std::int64_t first, std::int64_t count, std::vector<char>& into) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    into.resize(static_cast<std::size_t>(count) * kRecord);
    benchmark::DoNotOptimize(::pread(fd, into.data(), into.size(), first * kRecord));
    ::close(fd);
}

// ---- the program's windows ------------------------------------------------------------------

// The main window with the About window and the options dialog, shown, on the catalogue in the
// current folder; made once and kept for the run.
struct Program {
    std::unique_ptr<TGlownaForma> main;
    std::unique_ptr<TOProgramie> about;
    std::unique_ptr<TOpcjeForm> options;

    Program() {
        bench::Application();
        platform::SetBeepHook([] {});
        main = std::make_unique<TGlownaForma>();
        GlownaForma = main.get();
        about = std::make_unique<TOProgramie>();
        OProgramie = about.get();
        options = std::make_unique<TOpcjeForm>();
        OpcjeForm = options.get();
        main->UseDialogs(*options, *about);
        main->setEnabled(true);
        main->show();
        QApplication::processEvents();
    }
};

Program& TheProgram() {
    static Program program;
    return program;
}

// Makes `catalogue` the program's: its folder the current one, the index built from it.
bool UseCatalogue(benchmark::State& state, const std::string& catalogue) {
    if (catalogue.empty()) {
        state.SkipWithError("no line list: set TARNEVIK_LINES or add data/lines.csv");
        return false;
    }
    Program& program = TheProgram();
    QDir::setCurrent(QString::fromStdString(bench::FolderOf(catalogue)));
    if (!program.main->ScanCatalogue({})) {
        state.SkipWithError("the catalogue could not be scanned");
        return false;
    }
    return true;
}

void SetView(TGlownaForma& form, int z, bool fullRange, bool log) {
    state::TSpectrumState& s = ProgramBench::State(form);
    s.ElementNo = z;
    form.Options().SetLogAxis(log, false);
    s.SpectrumMode = true;
    ProgramBench::TickAllStages(form);
    ProgramBench::LoadElementExtent(form);
    s.ViewLo = fullRange ? s.FullLo : 380.0;
    s.ViewHi = fullRange ? s.FullHi : 780.0;
}

void SetRainbow(TGlownaForma& form) {
    state::TSpectrumState& s = ProgramBench::State(form);
    s.SpectrumMode = false;
    form.Options().SetLogAxis(false, false);
    s.ViewLo = 380.0;
    s.ViewHi = 780.0;
}

// A bare window that writes 632 columns of 100 rows into an image and shows it.
class BareColumns : public QWidget {
public:
    BareColumns() : image_(632, 423, QImage::Format_RGB32) {
        setFixedSize(632, 423);
        setAttribute(Qt::WA_OpaquePaintEvent);
        image_.fill(Qt::black);
        show();
        QApplication::processEvents();
    }
    void WriteColumns() {
        const qsizetype stride = image_.bytesPerLine() / 4;
        auto* bits = reinterpret_cast<QRgb*>(image_.bits());
        ++shade_;
        for (int x = 0; x < 632; ++x) {
            const QRgb colour = 0xFF000000u | static_cast<QRgb>((x + shade_) & 0xFFFFFF);
            for (int y = 66; y < 166; ++y) bits[y * stride + x] = colour;
        }
    }
    void FillBand() {
        const qsizetype stride = image_.bytesPerLine() / 4;
        auto* bits = reinterpret_cast<QRgb*>(image_.bits());
        ++shade_;
        for (int y = 166; y < 198; ++y)
            std::fill(bits + y * stride, bits + y * stride + 632, 0xFF000000u | shade_);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        WriteColumns();
        QPainter painter(this);
        painter.drawImage(QPoint(66, 0), image_, QRect(0, 66, 632, 132));
    }

private:
    QImage image_;
    QRgb shade_ = 0;
};

BareColumns& Bare() {
    static BareColumns* bare = [] {
        bench::Application();
        return new BareColumns;
    }();
    return *bare;
}

// ---- the benchmarks -------------------------------------------------------------------------

void BM_Scan(benchmark::State& state) {
    if (!UseCatalogue(state, bench::FullCatalogue())) return;
    const std::string path = bench::FullCatalogue();
    state::ElementIndexArray index{};
    std::uint32_t size = 0;
    catalog::CatalogReader probe(path);
    probe.Open();
    const std::int64_t records = probe.FileSize() / kRecord;
    probe.Close();
    bench::Paired(state,
                  [&] {
                      catalog::CatalogReader reader(path);
                      catalog::ScanCatalogue(reader, index, size, [] {});
                      benchmark::DoNotOptimize(index);
                  },
                  {{"reads_ms", [&] { RawReads(path.c_str(), 0, records + 1, true); }}});
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_Scan)->UseManualTime()->Unit(benchmark::kMillisecond);

void PaintBench(benchmark::State& state, const std::string& catalogue) {
    if (!UseCatalogue(state, catalogue)) return;
    TGlownaForma& form = *TheProgram().main;
    const int z = static_cast<int>(state.range(0));
    SetView(form, z, state.range(1) != 0, state.range(2) != 0);
    const catalog::RecordRange range =
        catalog::ElementRecordRange(form.SpectrumState().ElementIndex, z);
    std::vector<char> bytes;
    bench::Paired(
        state, [&] { ProgramBench::DrawElementSpectrum(form); },
        {{"reads_ms", [&] { RawReads("catalog.dat", range.first, range.Count()); }},
         {"bulk_ms", [&] { BulkRead("catalog.dat", range.first, range.Count(), bytes); }}});
    state.counters["records"] = range.Count();
}

void BM_Paint(benchmark::State& state) { PaintBench(state, bench::FullCatalogue()); }
BENCHMARK(BM_Paint)
    ->ArgNames({"z", "full", "log"})
    ->ArgsProduct({{26, 92, 1}, {0, 1}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_Rainbow(benchmark::State& state) {
    TGlownaForma& form = *TheProgram().main;
    SetRainbow(form);
    form.Options().SetLogAxis(state.range(0) != 0, false);
    QImage image(632, 423, QImage::Format_RGB32);
    bench::Paired(state, [&] { ProgramBench::DrawRainbow(form); },
                  {{"pixels_ms", [&] {
                        const qsizetype stride = image.bytesPerLine() / 4;
                        auto* bits = reinterpret_cast<QRgb*>(image.bits());
                        for (int x = 0; x < 632; ++x)
                            for (int y = 66; y < 166; ++y)
                                bits[y * stride + x] = 0xFF000000u | static_cast<QRgb>(x);
                        benchmark::DoNotOptimize(bits);
                    }}});
}
BENCHMARK(BM_Rainbow)
    ->ArgName("log")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_Scale(benchmark::State& state) {
    TGlownaForma& form = *TheProgram().main;
    SetRainbow(form);
    form.Options().SetLogAxis(state.range(0) != 0, false);
    QImage image(632, 423, QImage::Format_RGB32);
    bench::Paired(state, [&] { ProgramBench::DrawScale(form); },
                  {{"fill_ms", [&] {
                        const qsizetype stride = image.bytesPerLine() / 4;
                        auto* bits = reinterpret_cast<QRgb*>(image.bits());
                        for (int y = 166; y < 198; ++y)
                            std::fill(bits + y * stride, bits + y * stride + 632, 0xFF000000u);
                        benchmark::DoNotOptimize(bits);
                    }}});
}
BENCHMARK(BM_Scale)->ArgName("log")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A bare label of the description box's size, shown.
QLabel& BareLabel() {
    static QLabel* bare = [] {
        auto* label = new QLabel;
        label->setFixedSize(250, 110);
        label->setWordWrap(true);
        label->show();
        QApplication::processEvents();
        return label;
    }();
    return *bare;
}

void BM_InspectorMove(benchmark::State& state) {
    if (!UseCatalogue(state, bench::FullCatalogue())) return;
    TGlownaForma& form = *TheProgram().main;
    SetView(form, 26, false, false);
    ProgramBench::DrawElementSpectrum(form);
    // Two lit columns in turn, so that every move changes both texts.
    std::vector<int> lit;
    for (int x = 1; x < form.ClientWidth(); ++x)
        if (form.SpectrumState().Columns[static_cast<std::size_t>(x)].Count > 0) lit.push_back(x);
    if (lit.size() < 2) {
        state.SkipWithError("no lines to point at");
        return;
    }
    QLabel* bare = &BareLabel();
    std::size_t next = 0;
    int flip = 0;
    bench::Paired(state, [&] { ProgramBench::PointAt(form, lit[next++ % lit.size()]); },
                  {{"label_ms", [&] {
                        bare->setText((flip++ & 1) ? QStringLiteral("Linia 1: 438.35 nm")
                                                   : QStringLiteral("Linia 2: 440.48 nm"));
                        bare->repaint();
                    }}});
}
BENCHMARK(BM_InspectorMove)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same move, with the window's repaint as the event loop gives it: of what changed only (the
// description box, the status line's text), in one pass; the floor likewise.
void BM_InspectorMoveAsShown(benchmark::State& state) {
    if (!UseCatalogue(state, bench::FullCatalogue())) return;
    TGlownaForma& form = *TheProgram().main;
    SetView(form, 26, false, false);
    ProgramBench::DrawElementSpectrum(form);
    std::vector<int> lit;
    for (int x = 1; x < form.ClientWidth(); ++x)
        if (form.SpectrumState().Columns[static_cast<std::size_t>(x)].Count > 0) lit.push_back(x);
    if (lit.size() < 2) {
        state.SkipWithError("no lines to point at");
        return;
    }
    QLabel& bare = BareLabel();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    std::size_t next = 0;
    int flip = 0;
    bench::Paired(state, [&] { ProgramBench::PointAtAsShown(form, lit[next++ % lit.size()]); },
                  {{"label_ms", [&] {
                        bare.setText((flip++ & 1) ? QStringLiteral("Linia 1: 438.35 nm")
                                                  : QStringLiteral("Linia 2: 440.48 nm"));
                        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
                    }}});
}
BENCHMARK(BM_InspectorMoveAsShown)->UseManualTime()->Unit(benchmark::kMillisecond);

// arg 0: over the rainbow; otherwise over iron's visible band.
void StepBench(benchmark::State& state, void (*step)(TGlownaForma&), void (*back)(TGlownaForma&)) {
    const bool element = state.range(0) != 0;
    if (element && !UseCatalogue(state, bench::FullCatalogue())) return;
    TGlownaForma& form = *TheProgram().main;
    if (element) {
        SetView(form, 26, true, false);
        ProgramBench::State(form).ViewLo = 380.0;
        ProgramBench::State(form).ViewHi = 780.0;
    } else {
        SetRainbow(form);
    }
    // Zoomed in once, so that both scroll directions have room.
    ProgramBench::ZoomIn(form);
    const catalog::RecordRange range =
        catalog::ElementRecordRange(form.SpectrumState().ElementIndex, 26);
    BareColumns& bare = Bare();
    std::vector<bench::Floor> floors = {{"bare_ms", [&] { bare.repaint(); }}};
    if (element)
        floors.push_back(
            {"reads_ms", [&] { RawReads("catalog.dat", range.first, range.Count()); }});
    bench::Paired(
        state, [&] { step(form); }, floors, [&] { back(form); });
}

void BM_ZoomStep(benchmark::State& state) {
    StepBench(state, &ProgramBench::ZoomIn, &ProgramBench::ZoomOut);
}
BENCHMARK(BM_ZoomStep)
    ->ArgName("iron")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ScrollStep(benchmark::State& state) {
    StepBench(state, &ProgramBench::ScrollRight, &ProgramBench::ScrollLeft);
}
BENCHMARK(BM_ScrollStep)
    ->ArgName("iron")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

std::string GrowthCatalogue(int copies) {
    return copies == 1 ? bench::FullCatalogue() : bench::IronGrownCatalogue(copies);
}

void BM_GrowthScan(benchmark::State& state) {
    const std::string path = GrowthCatalogue(static_cast<int>(state.range(0)));
    if (!UseCatalogue(state, path)) return;
    catalog::CatalogReader probe(path);
    probe.Open();
    const std::int64_t records = probe.FileSize() / kRecord;
    probe.Close();
    state::ElementIndexArray index{};
    std::uint32_t size = 0;
    bench::Paired(state,
                  [&] {
                      catalog::CatalogReader reader(path);
                      catalog::ScanCatalogue(reader, index, size, [] {});
                  },
                  {{"reads_ms", [&] { RawReads(path.c_str(), 0, records + 1, true); }}});
    state.counters["records"] = static_cast<double>(records);
    state.counters["ns_per_record"] = state.counters["op_ms"] * 1e6 / static_cast<double>(records);
}
BENCHMARK(BM_GrowthScan)
    ->ArgName("iron_x")
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_GrowthPaint(benchmark::State& state) {
    const std::string path = GrowthCatalogue(static_cast<int>(state.range(0)));
    if (!UseCatalogue(state, path)) return;
    TGlownaForma& form = *TheProgram().main;
    SetView(form, 26, true, false);
    const catalog::RecordRange range =
        catalog::ElementRecordRange(form.SpectrumState().ElementIndex, 26);
    std::vector<char> bytes;
    bench::Paired(
        state, [&] { ProgramBench::DrawElementSpectrum(form); },
        {{"reads_ms", [&] { RawReads("catalog.dat", range.first, range.Count()); }},
         {"bulk_ms", [&] { BulkRead("catalog.dat", range.first, range.Count(), bytes); }}});
    state.counters["records"] = range.Count();
    state.counters["ns_per_record"] = state.counters["op_ms"] * 1e6 / range.Count();
}
BENCHMARK(BM_GrowthPaint)
    ->ArgName("iron_x")
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Runs the start-up probe in a process of its own and waits for it to end.
void RunProbe(const char* mode, const std::string& folder) {
    const std::string probe = TARNEVIK_STARTUP_PROBE;
    char* argv[] = {const_cast<char*>(probe.c_str()), const_cast<char*>(mode),
                    const_cast<char*>(folder.c_str()), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, probe.c_str(), nullptr, nullptr, argv, environ) != 0) return;
    int status = 0;
    ::waitpid(pid, &status, 0);
}

void BM_StartUp(benchmark::State& state) {
    const std::string catalogue = bench::FullCatalogue();
    if (catalogue.empty()) {
        state.SkipWithError("no line list: set TARNEVIK_LINES or add data/lines.csv");
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string folder = bench::FolderOf(catalogue);
    bench::Paired(
        state, [&] { RunProbe("program", folder); },
        {{"bare_ms", [&] { RunProbe("bare", folder); }}}, {}, bench::ProcessClock::Wall);
}
BENCHMARK(BM_StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace
