/*
 * Builds synthetic measured spectra for the tests: emission lists from a catalogue or from fixed
 * lamp tables, a model of Gaussian lines on a ground of 20 sampled along a cubic pixel axis, and
 * the files and photos a test loads. Render scales the lines so the highest peak is about 1000 and
 * adds seeded noise. The writers then turn its samples into CSV text, FITS files through cfitsio,
 * or a tilted photo degraded by JPEG. Features picks the isolated single peaks a test can expect
 * to be found. A nonzero cfitsio status becomes a runtime_error naming the step.
 */
#include "support/MeasuredSpectra.h"

#include <fitsio.h>

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

#include "catalog/ElementRecords.h"
#include "catalog/Index.h"
#include "render/SpectrumColor.h"

namespace testing_support {
namespace {

// cfitsio calls do nothing once the status they share is nonzero, so one check after several calls
// reports the first failure.
void Check(int status, const char* what) {
    if (status != 0)
        throw std::runtime_error(std::string(what) + ": cfitsio " + std::to_string(status));
}

// std::to_string gives six decimals, so 12.5 becomes "12,500000", the form the semicolon-separated
// CSV rows use.
std::string DecimalComma(double value) {
    std::string text = std::to_string(value);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// The leading "!" makes cfitsio overwrite an existing file of that name instead of failing.
fitsfile* Create(const std::string& path) {
    fitsfile* file = nullptr;
    int status = 0;
    fits_create_file(&file, ("!" + path).c_str(), &status);
    Check(status, "create");
    return file;
}

void Close(fitsfile* file) {
    int status = 0;
    fits_close_file(file, &status);
    Check(status, "close");
}

}  // namespace

// Scans the catalogue to build its element index, then reads each listed element's records and
// keeps the stage '1' lines strictly inside (lowNm, highNm) with positive intensity. Each
// element's lines are scaled so its strongest equals its weight, or 1 when weights is shorter; for
// example, weight 0.5 turns lines of 200 and 800 into 0.125 and 0.5. An element with no kept lines
// adds nothing.
std::vector<Emission> CatalogueEmissions(const std::string& catalogue,
                                         const std::vector<int>& elements, double lowNm,
                                         double highNm, const std::vector<double>& weights) {
    catalog::CatalogReader reader(catalogue);
    state::ElementIndexArray index{};
    std::uint32_t size = 0;
    if (catalog::ScanCatalogue(reader, index, size, [] {}) != catalog::ReadStatus::Ok)
        throw std::runtime_error("cannot scan " + catalogue);
    // The reader is done once the index exists; ReadElementRecords is given the catalogue path,
    // not this reader.
    reader.Close();
    std::vector<Emission> all;
    for (std::size_t k = 0; k < elements.size(); ++k) {
        std::vector<Emission> lines;
        catalog::ReadElementRecords(
            index, elements[k],
            [&](const catalog::TCatalogRecord& record) {
                // Record wavelengths are divided by 10 into the nm scale the range limits use.
                const double nm = record.Wavelength() / 10.0;
                if (record.Stage() == '1' && nm > lowNm && nm < highNm && record.Intensity() > 0)
                    lines.push_back({nm, record.Intensity()});
            },
            catalogue);
        double strongest = 0.0;
        for (const Emission& line : lines) strongest = std::max(strongest, line.intensity);
        const double weight = k < weights.size() ? weights[k] : 1.0;
        for (Emission& line : lines) {
            line.intensity *= weight / strongest;
            all.push_back(line);
        }
    }
    return all;
}

// Na 5000.0 and K 5000.3 lie 0.3 apart in the fixture unit, which LampLines fills with nm × 10;
// the other lines stand well clear of them.
std::vector<FixtureLine> SodiumBesidePotassiumLines() {
    return {
        {"Na", 1, 5000.0, 1000, "P"}, {"Na", 1, 5200.0, 800}, {"Na", 1, 5400.0, 600},
        {"Na", 1, 5600.0, 500},       {"K", 1, 5000.3, 1000}, {"K", 1, 5800.0, 900},
    };
}

// Each (nm, intensity) pair becomes a stage-1 fixture line with the wavelength times 10; for
// example, 435.833 nm is stored as 4358.33.
std::vector<FixtureLine> LampLines() {
    std::vector<FixtureLine> lines;
    const auto add = [&](const char* element,
                         std::initializer_list<std::pair<double, double>> list) {
        for (const auto& [nm, intensity] : list)
            lines.push_back({element, 1, nm * 10.0, intensity});
    };
    add("Hg", {{404.656, 1800},
               {407.783, 150},
               {435.833, 4000},
               {491.604, 80},
               {546.074, 1100},
               {576.960, 240},
               {579.066, 280},
               {690.746, 250}});
    add("Ar", {{415.859, 400},
               {420.067, 400},
               {451.073, 100},
               {603.213, 70},
               {696.543, 10000},
               {706.722, 10000},
               {714.704, 1000}});
    add("Ne",
        {{540.056, 6000},   {585.249, 20000}, {588.190, 10000}, {594.483, 5000},  {603.000, 10000},
         {607.434, 10000},  {609.616, 3000},  {614.306, 10000}, {616.359, 5000},  {621.728, 5000},
         {626.650, 10000},  {630.479, 1000},  {633.443, 10000}, {638.299, 10000}, {640.225, 20000},
         {650.653, 15000},  {653.288, 6000},  {659.895, 10000}, {667.828, 5000},  {671.704, 7000},
         {692.947, 100000}, {703.241, 85000}});
    add("Na", {{497.854, 200},
               {498.281, 400},
               {514.880, 200},
               {515.365, 400},
               {568.263, 300},
               {568.821, 600},
               {588.995, 80000},
               {589.592, 40000},
               {615.423, 300},
               {616.075, 600}});
    add("H", {{397.007, 30}, {410.174, 50}, {434.047, 90}, {486.135, 180}, {656.279, 500}});
    return lines;
}

// Pixel 0 is 380 nm, and pixel 1000 gives 380 + 200 + 20 − 8 = 592 nm. The slope 0.2 + 4e-5 p −
// 2.4e-8 p² stays positive below about pixel 3800, which the bisection in Pixel needs.
double PixelAxis::Wavelength(double p) const {
    return 380.0 + 0.2 * p + 2e-5 * p * p - 8e-9 * p * p * p;
}

// Inverts Wavelength by bisection over [-50, pixels + 50]. A hundred halvings shrink the interval
// far below a pixel, and a wavelength outside that span returns its nearer end.
double PixelAxis::Pixel(double nm) const {
    double a = -50.0;
    double b = pixels + 50.0;
    for (int i = 0; i < 100; ++i) {
        const double m = (a + b) / 2.0;
        (Wavelength(m) < nm ? a : b) = m;
    }
    return (a + b) / 2.0;
}

// sigma = fwhm / 2.3548, since a Gaussian's FWHM is 2√(2 ln 2) σ. Lines more than 12 sigma away
// are skipped, because their weight there is below e^-72.
double RenderedSpectrum::Model(double nm) const {
    const double sigma = fwhm / 2.354820045;
    double value = 0.0;
    for (const Emission& line : lines) {
        const double d = (nm - line.nm) / sigma;
        if (std::fabs(d) < 12.0) value += line.intensity * std::exp(-0.5 * d * d);
    }
    return 20.0 + value;
}

// Returns the wavelengths of peaks a click can reliably find. Lines are sorted and merged into
// groups. A group is kept only if the model has one maximum over it, it lies between pixels 10 and
// pixels − 11, no close neighbour is comparably strong, and its peak stands near it and high
// enough.
std::vector<double> RenderedSpectrum::Features(double share) const {
    std::vector<Emission> sorted = lines;
    std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.nm < b.nm; });
    // Groups of lines closer than two resolutions.
    struct Group {
        double low, high, total;
    };
    std::vector<Group> groups;
    for (const Emission& line : sorted) {
        // A line joins the group when it is under 2 fwhm above the group's highest line, so a
        // chain of lines spaced 1.5 fwhm apart forms one group however wide it grows.
        if (!groups.empty() && line.nm - groups.back().high < 2.0 * fwhm) {
            groups.back().high = line.nm;
            groups.back().total += line.intensity;
        } else {
            groups.push_back({line.nm, line.nm, line.intensity});
        }
    }
    double strongest = 0.0;
    // The reference strength is the model at each group's midpoint, not at its searched peak.
    for (const Group& g : groups) strongest = std::max(strongest, Model((g.low + g.high) / 2.0));
    std::vector<double> features;
    const double lowest = axis.Wavelength(10.0);
    const double highest = axis.Wavelength(axis.pixels - 11.0);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const Group& g = groups[i];
        // One peak: the model has a single maximum over the group.
        int maxima = 0;
        double previous = Model(g.low - fwhm);
        double current = Model(g.low - fwhm + 0.001);
        // Samples in steps of 0.001 nm from fwhm below the group to fwhm above it. A sample higher
        // than the one before and no lower than the next counts as a maximum, so a flat top counts
        // once.
        for (double nm = g.low - fwhm + 0.002; nm <= g.high + fwhm; nm += 0.001) {
            const double next = Model(nm);
            if (current > previous && current >= next) ++maxima;
            previous = current;
            current = next;
        }
        if (maxima != 1) continue;
        if (g.low < lowest || g.high > highest) continue;
        // A neighbour that a click beside this peak could snap to instead.
        bool apart = true;
        for (std::size_t j = 0; j < groups.size(); ++j) {
            if (j == i) continue;
            // The gap is the space between the nearer ends of the two groups, negative when they
            // overlap. With fwhm 1, a group 1.2 nm away holding 40% of this total disqualifies
            // this one.
            const double gap = std::max(groups[j].low - g.high, g.low - groups[j].high);
            if (gap < 1.5 * fwhm && groups[j].total > 0.3 * g.total) apart = false;
        }
        if (!apart) continue;
        // The peak of the model, searched finely around the group.
        double best = g.low;
        // Model(best) is evaluated afresh at every 0.0005 nm step.
        for (double nm = g.low - fwhm; nm <= g.high + fwhm; nm += 0.0005)
            if (Model(nm) > Model(best)) best = nm;
        // With strongest 1020 and share 0.1, the peak must reach 20 + 0.1 × 1000 = 120.
        if (Model(best) - 20.0 < (strongest - 20.0) * share) continue;
        if (best < g.low - 0.9 * fwhm || best > g.high + 0.9 * fwhm) continue;  // pulled away
        features.push_back(best);
    }
    return features;
}

// Scales the copied lines so the model's highest pixel sample is 1000 above the ground, then adds
// normal noise of variance 4 + 0.05 × value to each pixel. A peak of 1020 thus gets a deviation of
// √55 ≈ 7.4, and the same seed gives the same samples.
RenderedSpectrum Render(const std::vector<Emission>& lines, double fwhm, std::uint32_t seed) {
    RenderedSpectrum spectrum;
    spectrum.fwhm = fwhm;
    spectrum.lines = lines;
    // The strongest peak at about 1000 over a ground of 20.
    double top = 0.0;
    for (int p = 0; p < spectrum.axis.pixels; ++p)
        top = std::max(top, spectrum.Model(spectrum.axis.Wavelength(p)) - 20.0);
    for (Emission& line : spectrum.lines) line.intensity *= 1000.0 / top;
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, 1.0);
    for (int p = 0; p < spectrum.axis.pixels; ++p) {
        const double value = spectrum.Model(spectrum.axis.Wavelength(p));
        // Read noise and shot noise.
        spectrum.samples.push_back(value + noise(random) * std::sqrt(4.0 + 0.05 * value));
    }
    return spectrum;
}

// Each row is pixel;value with a decimal comma, for example "0;20,123456".
std::string PixelCsv(const RenderedSpectrum& spectrum) {
    std::string text = "# widmo z testu\npiksel;natężenie\n";
    for (int p = 0; p < spectrum.axis.pixels; ++p)
        text += std::to_string(p) + ";" +
                DecimalComma(spectrum.samples[static_cast<std::size_t>(p)]) + "\n";
    return text;
}

// No wavelength keywords are written, so the file gives only pixel positions.
void WriteFits1D(const std::string& path, const RenderedSpectrum& spectrum) {
    fitsfile* file = Create(path);
    int status = 0;
    long axes[1] = {spectrum.axis.pixels};
    fits_create_img(file, FLOAT_IMG, 1, axes, &status);
    std::vector<float> data(spectrum.samples.begin(), spectrum.samples.end());
    fits_write_img(file, TFLOAT, 1, static_cast<LONGLONG>(data.size()), data.data(), &status);
    Check(status, "write 1-D");
    Close(file);
}

// Sample k is the rendered spectrum at start + k × step − error, while the keywords claim start +
// k × step. Every feature therefore appears error nm higher in the file. With angstrom, CRVAL1 and
// CDELT1 are multiplied by 10 and CUNIT1 names Angstrom; CRPIX1 = 1 puts start on the first
// sample.
void WriteFitsLinear(const std::string& path, const RenderedSpectrum& spectrum, double start,
                     double step, int count, double error, bool angstrom) {
    std::vector<float> data;
    for (int k = 0; k < count; ++k) {
        // The measured samples interpolated at the wavelength the axis would give, so that the
        // file's axis is wrong by `error`.
        const double nm = start + k * step - error;
        const double p = spectrum.axis.Pixel(nm);
        // Linear interpolation between pixels i and i + 1. Out-of-range indices are clamped by at,
        // so beyond either end the edge sample repeats.
        const auto i = static_cast<int>(std::floor(p));
        const double f = p - i;
        const auto at = [&](int q) {
            return spectrum
                .samples[static_cast<std::size_t>(std::clamp(q, 0, spectrum.axis.pixels - 1))];
        };
        data.push_back(static_cast<float>(at(i) * (1.0 - f) + at(i + 1) * f));
    }
    fitsfile* file = Create(path);
    int status = 0;
    long axes[1] = {count};
    fits_create_img(file, FLOAT_IMG, 1, axes, &status);
    double crval = angstrom ? start * 10.0 : start;
    double cdelt = angstrom ? step * 10.0 : step;
    double crpix = 1.0;
    fits_update_key(file, TSTRING, "CTYPE1", const_cast<char*>("WAVE"), nullptr, &status);
    fits_update_key(file, TDOUBLE, "CRVAL1", &crval, nullptr, &status);
    fits_update_key(file, TDOUBLE, "CDELT1", &cdelt, nullptr, &status);
    fits_update_key(file, TDOUBLE, "CRPIX1", &crpix, nullptr, &status);
    fits_update_key(file, TSTRING, "CUNIT1", const_cast<char*>(angstrom ? "Angstrom" : "nm"),
                    nullptr, &status);
    fits_write_img(file, TFLOAT, 1, count, data.data(), &status);
    Check(status, "write linear");
    Close(file);
}

// Rows 20 to 39 carry the samples times 20 over a ground of 100; the other rows hold only the
// ground. All rows get fixed-seed noise of deviation 3 and are clamped into 0..32767.
void WriteFits2D(const std::string& path, const RenderedSpectrum& spectrum, bool compressed) {
    const int width = spectrum.axis.pixels;
    const int height = 60;
    std::vector<short> data(static_cast<std::size_t>(width * height));
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 3.0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double lit = (y >= 20 && y < 40) ? 1.0 : 0.0;
            const double value =
                100.0 + lit * spectrum.samples[static_cast<std::size_t>(x)] * 20.0 + noise(random);
            data[static_cast<std::size_t>(y * width + x)] =
                static_cast<short>(std::clamp(value, 0.0, 32767.0));
        }
    fitsfile* file = Create(path);
    int status = 0;
    long axes[2] = {width, height};
    // Rice compression is chosen before the image is created, so it applies to that image.
    if (compressed) fits_set_compression_type(file, RICE_1, &status);
    fits_create_img(file, SHORT_IMG, 2, axes, &status);
    fits_write_img(file, TSHORT, 1, static_cast<LONGLONG>(data.size()), data.data(), &status);
    Check(status, "write 2-D");
    Close(file);
}

// Writes a test's own header cards verbatim: each text is parsed by fits_parse_template into a
// card and then written. Text beyond FLEN_CARD − 1 characters is cut by snprintf. Data is written
// only when given, so a header-only file can be made.
void WriteFitsRaw(const std::string& path, const std::vector<long>& axes,
                  const std::vector<std::string>& cards, const std::vector<float>& data) {
    fitsfile* file = Create(path);
    int status = 0;
    // Copied because fits_create_img takes a non-const pointer.
    std::vector<long> copy = axes;
    fits_create_img(file, FLOAT_IMG, static_cast<int>(copy.size()), copy.data(), &status);
    for (const std::string& card : cards) {
        char text[FLEN_CARD] = {};
        char parsed[FLEN_CARD] = {};
        int type = 0;
        std::snprintf(text, sizeof text, "%s", card.c_str());
        fits_parse_template(text, parsed, &type, &status);
        fits_write_record(file, parsed, &status);
    }
    if (!data.empty())
        fits_write_img(file, TFLOAT, 1, static_cast<LONGLONG>(data.size()),
                       const_cast<float*>(data.data()), &status);
    Check(status, "write raw");
    Close(file);
}

// Draws a band from (x0, y0) tilted by angleDegrees on a dark ground, one image pixel per axis
// pixel. The distance along the band picks the wavelength and the interpolated sample, and the
// colour comes from WavelengthToColor over 380–780 nm. The returned ends tell a test where the
// band lies.
Photo DrawPhoto(const RenderedSpectrum& spectrum, double angleDegrees) {
    const double angle = angleDegrees * M_PI / 180.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double length = spectrum.axis.pixels - 1;
    Photo photo;
    photo.x0 = 60.0;
    photo.y0 = 80.0;
    photo.x1 = photo.x0 + length * c;
    photo.y1 = photo.y0 + length * s;
    const int width = static_cast<int>(photo.x1) + 60;
    const int height = static_cast<int>(std::max(photo.y0, photo.y1)) + 80;
    QImage image(width, height, QImage::Format_RGB32);
    const render::TSpectrumColor band;
    double top = 0.0;
    for (const double v : spectrum.samples) top = std::max(top, v);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double along = (x - photo.x0) * c + (y - photo.y0) * s;
            const double across = -(x - photo.x0) * s + (y - photo.y0) * c;
            double r = 8.0, g = 8.0, b = 10.0;  // the dark ground
            // The slit profile exp(−(|across|/12)⁶) is about 0.92 at 8 pixels and 1/e at 12. It
            // drops below the 0.001 cut-off beyond about 16.6 pixels, where points stay dark.
            const double slit = std::exp(-std::pow(std::fabs(across) / 12.0, 6.0));
            if (along >= -3.0 && along <= length + 3.0 && slit > 1e-3) {
                const double nm = spectrum.axis.Wavelength(along);
                // The measured brightness there, interpolated between the pixels.
                const double p = std::clamp(along, 0.0, length);
                // i stops at length − 1 so that i + 1 stays a valid sample. At the far end f
                // becomes 1 and the last sample is used.
                const auto i = static_cast<std::size_t>(std::min(p, length - 1.0));
                const double f = p - static_cast<double>(i);
                const double level =
                    (spectrum.samples[i] * (1.0 - f) + spectrum.samples[i + 1] * f) / top;
                int R = 0, G = 0, B = 0;
                render::WavelengthToColor(band, R, G, B, 100.0, nm, 380.0, 780.0, true, false);
                const double gain = 0.95 * slit * std::max(level, 0.0);
                r += R * gain;
                g += G * gain;
                b += B * gain;
            }
            line[x] = qRgb(std::clamp(static_cast<int>(r), 0, 254),
                           std::clamp(static_cast<int>(g), 0, 254),
                           std::clamp(static_cast<int>(b), 0, 254));
        }
    }
    // Through JPEG, for its noise.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoding at quality 85 and decoding back gives the photo JPEG's artefacts; it is then
    // converted to 32-bit RGB again.
    image.save(&buffer, "JPEG", 85);
    photo.image = QImage::fromData(bytes, "JPEG").convertToFormat(QImage::Format_RGB32);
    return photo;
}

}  // namespace testing_support
