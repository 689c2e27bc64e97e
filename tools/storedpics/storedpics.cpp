// Own drawings whose image frames keep their picture files inside, and the
// time their open takes.
//
//   storedpics --generate N <out.zmd>
//       N frames, each storing a BMP of 8 x 8 pixels under a name of its
//       own ("p0.bmp", "p1.bmp", ...).
//   storedpics --generate-long <out.zmd>
//       one frame storing a BMP of 64 x 64 pixels under a name of a hundred
//       Japanese characters, more than the 255 bytes this system takes.
//   storedpics <drawing.zmd>
//       opens the drawing into a document as the program does and prints
//       the wall and CPU time of the open, the disk syncs made during it,
//       and the frames that show their picture.

#include "app/CZumeoDoc.h"
#include "entities/CRukIFrame.h"
#include "platform/win/DiskSync.h"
#include "settings/CDrawDefaults.h"
#include "tests/support/StoredFrame.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

int Open(const char* path) {
    CDrawDefaults settings;
    CZumeoDoc document;
    document.SetSettings(&settings);
    const std::uint64_t syncs = DiskSyncCount();
    const double cpu = CpuSeconds();
    const auto wall = std::chrono::steady_clock::now();
    const BOOL opened = document.OnOpenDocument(path);
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    const double cpuSeconds = CpuSeconds() - cpu;
    const std::uint64_t synced = DiskSyncCount() - syncs;
    int frames = 0;
    int shown = 0;
    for (POSITION position = document.m_objects.GetHeadPosition(); position;)
        if (const auto* frame =
                dynamic_cast<const CRukIFrame*>(document.m_objects.GetNext(position))) {
            ++frames;
            shown += frame->GetImage().IsEmpty() ? 0 : 1;
        }
    std::printf("opened %d  wall %.3f s  cpu %.3f s  syncs %llu  frames %d  shown %d\n",
                opened ? 1 : 0, wallSeconds, cpuSeconds, static_cast<unsigned long long>(synced),
                frames, shown);
    return opened ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--generate") {
        std::vector<StoredFrame> frames;
        const int count = std::atoi(args[1].c_str());
        frames.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            // Formatted, not concatenated: g++ 12 warns falsely of overlapping
            // copies in "p" + std::to_string(i).
            frames.emplace_back(CString(QString::asprintf("p%d.bmp", i).toUtf8().constData()),
                                PatternBmp(8, 8, i));
            // A hundred frames a row.
            frames.back().m_place = POINT{9000 * (i % 100), 9000 * (i / 100)};
        }
        return WriteOwnDrawing(args[2].c_str(), frames) ? 0 : 1;
    }
    if (args.size() == 2 && args[0] == "--generate-long") {
        std::vector<StoredFrame> frames;
        frames.emplace_back(LongStoredName(".bmp"), PatternBmp(64, 64, 1));
        return WriteOwnDrawing(args[1].c_str(), frames) ? 0 : 1;
    }
    if (args.size() == 1)
        return Open(args[0].c_str());
    std::fprintf(stderr, "storedpics --generate N <out.zmd> | --generate-long <out.zmd> | "
                         "<drawing.zmd>\n");
    return 2;
}
