// Writes the seed files of the fuzz targets of the program's own files, of
// POR blocks, of metafiles and of crafted pictures into a folder:
// "<folder>/control/<n>.zcd", "<folder>/drawing/<n>.zmd",
// "<folder>/por/<n>.por", "<folder>/metafile/<n>.emf" and "<n>.wmf", and
// "<folder>/raster/<n>.bin".
#include "FuzzEnvironment.h"
#include "tests/support/CraftedTiff.h"
#include "tests/support/MetafileSeeds.h"
#include "tests/support/ProgressiveJpeg.h"
#include "tests/support/ReaderSeeds.h"
#include "tests/support/RedRectangleMetafile.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

bool WriteAll(const QString& folder, const char* extension,
              const std::vector<ReaderSeeds::Bytes>& seeds) {
    if (!QDir().mkpath(folder))
        return false;
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        QFile file(folder + QStringLiteral("/%1.").arg(i) + QLatin1String(extension));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char*>(seeds[i].data()),
                       static_cast<qint64>(seeds[i].size())) !=
                static_cast<qint64>(seeds[i].size()))
            return false;
    }
    return true;
}

// TIFF files of strips that share their bytes and progressive JPEG files,
// each behind the byte that has fuzz_raster read it under its kind's name.
std::vector<ReaderSeeds::Bytes> RasterFiles() {
    constexpr unsigned char kJpeg = 1;
    constexpr unsigned char kTiff = 2;
    std::vector<ReaderSeeds::Bytes> seeds;
    const auto add = [&](unsigned char kind, const std::vector<unsigned char>& file) {
        ReaderSeeds::Bytes seed{kind};
        seed.insert(seed.end(), file.begin(), file.end());
        seeds.push_back(std::move(seed));
    };
    for (uint16_t samples : {uint16_t{1}, uint16_t{3}})
        add(kTiff, imagetest::SharedStripTiff(64, 64, samples));
    for (bool grey : {true, false})
        add(kJpeg, imagetest::ProgressiveJpeg(32, 24, grey));
    return seeds;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 2;
    }
    FuzzEnvironment::Start(&argc, &argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const bool written =
        WriteAll(folder + QStringLiteral("/control"), "zcd", ReaderSeeds::ControlFiles()) &&
        WriteAll(folder + QStringLiteral("/drawing"), "zmd", ReaderSeeds::OwnDrawingFiles()) &&
        WriteAll(folder + QStringLiteral("/por"), "por", ReaderSeeds::PorBlocks()) &&
        WriteAll(folder + QStringLiteral("/metafile"), "emf",
                 {RedRectangleMetafile(), metafileseeds::OurMetafile()}) &&
        WriteAll(folder + QStringLiteral("/metafile"), "wmf",
                 {metafileseeds::EveryWindowsRecord(),
                  metafileseeds::Placeable(metafileseeds::EveryWindowsRecord(), 2880, 1440),
                  metafileseeds::BlueWindowsMetafile()}) &&
        WriteAll(folder + QStringLiteral("/raster"), "bin", RasterFiles());
    return written ? 0 : 1;
}
