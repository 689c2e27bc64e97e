// Measures a drawing as a user meets it: the plug-in's conversion, then the
// program's own open into a document shown in a view (the import, the
// measuring of its texts' boxes that the import has the view do, the refit
// of the extent to them with the rest of the load, and the fit with the
// first painting), a wheel step in about the centre, a pan by a quarter of
// the width and the closing of the drawing, each through the program's own
// code, and the peak memory of the process. An own drawing (.zmd) is read
// as the program opens one (its read is the import stage).
//
// A picture (.tif, .tiff, .bmp, .jpg) or a metafile (.emf) is opened as the
// program opens one, as the base drawing in its frame (its decode is the
// import stage); after the pan the view prints it to a PDF as the program
// does where no printer exists.
//
// The view draws in the order the program starts with (the drawing's own
// order, then the redlines); --order takes another of the settings' orders
// (0 layer by layer, 1 drawing first, 2 redlines first).
//
//   viewbench [--size WxH] [--order N] [--zooms N] <drawing>
//   viewbench --generate N [--layers M] <out.dxf>
//   viewbench --generate N --polyline <out.dxf>
//   viewbench --generate-scan A0|A1|A3|16K [--orientation N] <out.tif>
//   viewbench --generate-picture WxH 555|565|24 <out.bmp>
//   viewbench --convert <drawing.dxf> <out.zmd>
//   viewbench --generate-turned-frames N DEGREES [--rows R] <out.dxf>
//   viewbench --generate-turned-emf SIDE DEGREES <out.emf>
//   viewbench --generate-placements N [--plain] <out.dxf>
//   viewbench --generate-nested LEVELS FANOUT [--plain] <out.dxf>
//   viewbench --generate-clip-triangles <out.emf>
//
// --zooms takes that many wheel steps in (one without it).
// --orientation sets the scan's orientation tag (1 to 8) over its rows as
// written, so the picture shows turned or mirrored as the tag says; 16K is
// a square sheet of 16384 pixels a side. --generate-picture writes a colour
// BMP (ColourPicture.h).
//
// --convert imports the drawing and writes it as an own drawing, as
// ファイル > オリジナルデータに変換 does.
// --polyline writes one POLYLINE of N bulged vertices instead: the import of
// 200000 of them should take about ten times that of 20000.
// --generate-turned-frames writes N image frames of one scan line of 23000
// pixels (out.bmp beside the drawing) turned by DEGREES, or of a picture of
// R such lines, where the frames should hold the picture once; and
// --generate-turned-emf a metafile that draws a one-bit picture of SIDE
// pixels a side turned by DEGREES; the program opens both (scripts/
// openbench.sh), where a turned picture should cost about what an upright
// one does.
// --generate-placements writes one block of a line placed N times, and
// --generate-nested blocks LEVELS deep, each placing the next FANOUT times
// (BlockDrawing.h); with --plain the same lines, placed plainly: placements
// should paint and zoom at about the cost of the lines they show.
// --generate-clip-triangles writes a metafile clipped to many small
// triangles (ClipTriangles.h).

#include "app/CPlugInReader.h"
#include "app/CZumeoDoc.h"
#include "app/CZumeoView.h"
#include "platform/gdi/FontSubstitutions.h"
#include "platform/win/CDialogService.h"
#include "settings/CDrawDefaults.h"
#include "tools/viewbench/BlockDrawing.h"
#include "tools/viewbench/BulgedPolyline.h"
#include "tools/viewbench/ClipTriangles.h"
#include "tools/viewbench/ColourPicture.h"
#include "tools/viewbench/MixedDrawing.h"
#include "tools/viewbench/ScanPicture.h"
#include "tools/viewbench/TurnedPictures.h"

#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <sys/resource.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>

namespace {

// Messages go to the error stream with their default answer: nothing waits
// for a click.
class PrintingDialogs : public CDialogService {
public:
    int MessageBox(const CString& text, const CString&, UINT) override {
        std::fprintf(stderr, "message: %s\n", text.ToQString().toLocal8Bit().constData());
        return IDOK;
    }
};

// The process's CPU time over all its threads: on a busy machine the wall
// clock also counts the time others had the cores.
std::chrono::nanoseconds CpuTime() {
    timespec spent{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
    return std::chrono::seconds(spent.tv_sec) + std::chrono::nanoseconds(spent.tv_nsec);
}

class StageClock {
public:
    void Report(const char* stage) {
        const auto now = std::chrono::steady_clock::now();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_start);
        const auto cpu = std::chrono::duration_cast<std::chrono::milliseconds>(CpuTime() - m_cpu);
        std::printf("stage %s %lld cpu %lld\n", stage, static_cast<long long>(ms.count()),
                    static_cast<long long>(cpu.count()));
        std::fflush(stdout);
        Restart();
    }
    void Restart() {
        m_start = std::chrono::steady_clock::now();
        m_cpu = CpuTime();
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    std::chrono::nanoseconds m_cpu = CpuTime();
};

// The resident memory of the process now.
long ResidentMegabytes() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

// The view the load runs through, telling the clock where the load's steps
// that reach the view begin and end.
class BenchView : public CZumeoView {
public:
    BenchView(CDrawDefaults& settings, StageClock& clock) : CZumeoView(settings), m_clock(clock) {}

    void RecalcTextBoxes() override {
        m_clock.Report("import");
        m_beforeView = ResidentMegabytes();
        CZumeoView::RecalcTextBoxes();
        m_clock.Report("textboxes");
    }
    void ShowLoadedDrawing() override {
        m_clock.Report("refit");
        CZumeoView::ShowLoadedDrawing();
    }
    // What the view's steps of the load added to the resident memory.
    long ViewMegabytes() const { return ResidentMegabytes() - m_beforeView; }

private:
    StageClock& m_clock;
    long m_beforeView = 0;
};

int Usage() {
    std::fprintf(stderr, "usage: viewbench [--size WxH] [--order N] [--zooms N] <drawing>\n"
                         "       viewbench --generate N [--layers M] <out.dxf>\n"
                         "       viewbench --generate N --polyline <out.dxf>\n"
                         "       viewbench --generate-scan A0|A1|A3|16K [--orientation N] "
                         "<out.tif>\n"
                         "       viewbench --generate-picture WxH 555|565|24 <out.bmp>\n"
                         "       viewbench --convert <drawing.dxf> <out.zmd>\n"
                         "       viewbench --generate-turned-frames N DEGREES [--rows R] "
                         "<out.dxf>\n"
                         "       viewbench --generate-turned-emf SIDE DEGREES <out.emf>\n"
                         "       viewbench --generate-placements N [--plain] <out.dxf>\n"
                         "       viewbench --generate-nested LEVELS FANOUT [--plain] <out.dxf>\n"
                         "       viewbench --generate-clip-triangles <out.emf>\n");
    return 2;
}

bool ParseNumber(std::string_view text, long long* value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), *value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && *value > 0;
}

bool ParseSize(std::string_view text, int* width, int* height) {
    const auto cross = text.find('x');
    long long w = 0;
    long long h = 0;
    if (cross == std::string_view::npos || !ParseNumber(text.substr(0, cross), &w) ||
        !ParseNumber(text.substr(cross + 1), &h) || w > 16384 || h > 16384)
        return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

// The mixed drawing, or lines only when a layer count is given.
int Generate(std::string_view count, std::string_view layerCount, const char* path) {
    long long entities = 0;
    long long layers = 0;
    if (!ParseNumber(count, &entities) ||
        (!layerCount.empty() && !ParseNumber(layerCount, &layers)))
        return Usage();
    const auto written = layers > 0
                             ? MixedDrawing::WriteLines(path, static_cast<std::size_t>(entities),
                                                        static_cast<std::size_t>(layers))
                             : MixedDrawing::Write(path, static_cast<std::size_t>(entities));
    if (!written) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    return 0;
}

int GeneratePolyline(std::string_view count, const char* path) {
    long long vertices = 0;
    if (!ParseNumber(count, &vertices))
        return Usage();
    if (!BulgedPolyline::Write(path, static_cast<std::size_t>(vertices))) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    return 0;
}

int GenerateScan(const char* sheet, const char* option, const char* value, const char* path) {
    long long orientation = 1;
    if (option && (std::strcmp(option, "--orientation") != 0 || !ParseNumber(value, &orientation) ||
                   orientation > 8))
        return Usage();
    if (ScanPicture::Write(sheet, path, static_cast<int>(orientation)))
        return 0;
    std::fprintf(stderr, "cannot write a %s scan to %s\n", sheet, path);
    return 1;
}

int GeneratePicture(std::string_view size, std::string_view form, const char* path) {
    int width = 0;
    int height = 0;
    if (!ParseSize(size, &width, &height))
        return Usage();
    if (ColourPicture::Write(width, height, form, path))
        return 0;
    std::fprintf(stderr, "cannot write a %.*s picture to %s\n", static_cast<int>(form.size()),
                 form.data(), path);
    return 1;
}

bool ParseDegrees(std::string_view text, double* degrees) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), *degrees);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() &&
           std::abs(*degrees) <= 360;
}

// The turned frames of a picture of that many rows, or the metafile of a
// turned picture.
int GenerateTurned(bool frames, std::string_view count, std::string_view angle, const char* path,
                   std::string_view rowCount = "1") {
    long long number = 0;
    long long rows = 0;
    double degrees = 0;
    if (!ParseNumber(count, &number) || !ParseDegrees(angle, &degrees) || number > 32768 ||
        !ParseNumber(rowCount, &rows) || rows > 2048)
        return Usage();
    const bool written =
        frames ? TurnedPictures::WriteFrames(path, static_cast<std::size_t>(number), degrees,
                                             static_cast<int>(rows))
               : TurnedPictures::WriteMetafile(path, static_cast<int>(number), degrees);
    if (!written) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    return 0;
}

// The form the option names: placed without one, plain with --plain.
bool ParseForm(const char* option, BlockDrawing::Form* form) {
    *form = option ? BlockDrawing::Form::Plain : BlockDrawing::Form::Placed;
    return !option || std::strcmp(option, "--plain") == 0;
}

int GeneratePlacements(std::string_view count, const char* option, const char* path) {
    long long placements = 0;
    BlockDrawing::Form form{};
    if (!ParseNumber(count, &placements) || !ParseForm(option, &form))
        return Usage();
    if (!BlockDrawing::WritePlacements(path, static_cast<std::size_t>(placements), form)) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    return 0;
}

// Nesting of at most 16.8 million lines, within the depth a reader builds.
int GenerateNested(std::string_view levelCount, std::string_view fanOutCount, const char* option,
                   const char* path) {
    constexpr double kMaxLines = 16777216.0;
    long long levels = 0;
    long long fanOut = 0;
    BlockDrawing::Form form{};
    if (!ParseNumber(levelCount, &levels) || !ParseNumber(fanOutCount, &fanOut) || levels > 32 ||
        std::pow(static_cast<double>(fanOut), static_cast<double>(levels)) > kMaxLines ||
        !ParseForm(option, &form))
        return Usage();
    if (!BlockDrawing::WriteNested(path, static_cast<int>(levels), static_cast<int>(fanOut),
                                   form)) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    return 0;
}

QString SuffixOf(const char* path) {
    return QFileInfo(QString::fromLocal8Bit(path)).suffix().toLower();
}

// Whether the file is a picture the program opens in a frame.
bool IsPicture(const char* path) {
    const QString suffix = SuffixOf(path);
    return suffix == "tif" || suffix == "tiff" || suffix == "bmp" || suffix == "jpg";
}

bool IsMetafile(const char* path) {
    return SuffixOf(path) == "emf";
}

void SendMouse(CZumeoView& view, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, view.mapToGlobal(at), Qt::MiddleButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&view, &event);
}

// The view's order when the profile names none.
constexpr int kProgramViewOrder = 1;

int Measure(const char* path, int width, int height, int viewOrder, int zooms) {
    PrintingDialogs dialogs;
    CDialogService::Install(&dialogs);
    CDrawDefaults settings;
    settings.m_bkColor = 0xFFFFFF;
    settings.m_viewOrder = viewOrder;
    CZumeoDoc document;
    document.SetSettings(&settings);
    const CString drawing = CString::FromFilePath(QByteArray(path));

    // The view shows the document as the program's does while it opens a
    // drawing. It meets the empty document while it has no drawing area, so
    // only the fit paints.
    StageClock clock;
    BenchView view(settings, clock);
    view.resize(1, 1);
    view.SetDocument(&document);
    view.resize(width, height);

    clock.Restart();
    const bool picture = IsPicture(path);
    const bool metafile = IsMetafile(path);
    if (CCommonDoc::GetFileKind(drawing) == 1) {
        if (!document.OnOpenDocument(drawing.c_str())) {
            std::fprintf(stderr, "the program could not open %s\n", path);
            return 1;
        }
    } else if (picture || metafile) {
        if ((picture ? document.OpenRaster(drawing) : document.OpenMetafile(drawing)) != 1) {
            std::fprintf(stderr, "the program could not open %s\n", path);
            return 1;
        }
    } else {
        HGLOBAL block = CPlugInReader(nullptr).GetPORData(CZumeoDoc::kDxfLibrary, drawing);
        if (!block) {
            std::fprintf(stderr, "the plug-in read nothing from %s\n", path);
            return 1;
        }
        clock.Report("convert");

        const int imported = document.ImportBlock(block, CZumeoDoc::kDxfLibrary, drawing, drawing);
        if (imported != 1) {
            std::fprintf(stderr, "the document refused the drawing\n");
            return 1;
        }
    }
    clock.Report("paint");
    std::printf("view_rss_mb %ld\n", view.ViewMegabytes());
    clock.Restart();

    const QPointF centre(width / 2.0, height / 2.0);
    QWheelEvent wheel(centre, view.mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    for (int step = 0; step < zooms; ++step)
        QApplication::sendEvent(&view, &wheel);
    clock.Report("zoom");

    const QPointF panned(centre.x() - width / 4.0, centre.y());
    SendMouse(view, QEvent::MouseButtonPress, centre, Qt::MiddleButton);
    SendMouse(view, QEvent::MouseMove, panned, Qt::MiddleButton);
    SendMouse(view, QEvent::MouseButtonRelease, panned, Qt::NoButton);
    clock.Report("pan");

    if (picture || metafile) {
        QTemporaryDir folder;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath("print.pdf"));
        if (!view.PrintPage(printer)) {
            std::fprintf(stderr, "the view printed nothing\n");
            return 1;
        }
        clock.Report("print");
    }

    view.SetDocument(nullptr);
    clock.Restart();
    document.ClearContents();
    clock.Report("close");

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak_rss_mb %ld\n", usage.ru_maxrss / 1024);
    CDialogService::Install(nullptr);
    return 0;
}

int Convert(const char* source, const char* target) {
    PrintingDialogs dialogs;
    CDialogService::Install(&dialogs);
    CZumeoDoc document;
    const bool converted =
        document.ImportByPlugin(CZumeoDoc::kDxfLibrary,
                                CString::FromFilePath(QByteArray(source))) == 1 &&
        document.OnSaveDocument(CString::FromFilePath(QByteArray(target)).c_str());
    document.ClearContents();
    CDialogService::Install(nullptr);
    if (!converted) {
        std::fprintf(stderr, "cannot convert %s to %s\n", source, target);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if ((argc == 4 || argc == 6) && std::strcmp(argv[1], "--generate-scan") == 0)
        return GenerateScan(argv[2], argc == 6 ? argv[3] : nullptr, argc == 6 ? argv[4] : nullptr,
                            argv[argc - 1]);
    if (argc == 5 && std::strcmp(argv[1], "--generate-picture") == 0)
        return GeneratePicture(argv[2], argv[3], argv[4]);
    if (argc == 5 && std::strcmp(argv[1], "--generate-turned-frames") == 0)
        return GenerateTurned(true, argv[2], argv[3], argv[4]);
    if (argc == 7 && std::strcmp(argv[1], "--generate-turned-frames") == 0 &&
        std::strcmp(argv[4], "--rows") == 0)
        return GenerateTurned(true, argv[2], argv[3], argv[6], argv[5]);
    if (argc == 5 && std::strcmp(argv[1], "--generate-turned-emf") == 0)
        return GenerateTurned(false, argv[2], argv[3], argv[4]);
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "--generate-placements") == 0)
        return GeneratePlacements(argv[2], argc == 5 ? argv[3] : nullptr, argv[argc - 1]);
    if ((argc == 5 || argc == 6) && std::strcmp(argv[1], "--generate-nested") == 0)
        return GenerateNested(argv[2], argv[3], argc == 6 ? argv[4] : nullptr, argv[argc - 1]);
    if (argc == 3 && std::strcmp(argv[1], "--generate-clip-triangles") == 0) {
        if (ClipTriangles::WriteMetafile(argv[2]))
            return 0;
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    if (argc == 4 && std::strcmp(argv[1], "--generate") == 0)
        return Generate(argv[2], {}, argv[3]);
    if (argc == 6 && std::strcmp(argv[1], "--generate") == 0 &&
        std::strcmp(argv[3], "--layers") == 0)
        return Generate(argv[2], argv[4], argv[5]);
    if (argc == 5 && std::strcmp(argv[1], "--generate") == 0 &&
        std::strcmp(argv[3], "--polyline") == 0)
        return GeneratePolyline(argv[2], argv[4]);
    if (argc == 4 && std::strcmp(argv[1], "--convert") == 0) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication application(argc, argv);
        return Convert(argv[2], argv[3]);
    }
    int width = 1600;
    int height = 1000;
    long long viewOrder = kProgramViewOrder;
    long long zooms = 1;
    int next = 1;
    for (; next + 1 < argc; next += 2) {
        const std::string_view option = argv[next];
        if (option == "--size") {
            if (!ParseSize(argv[next + 1], &width, &height))
                return Usage();
        } else if (option == "--zooms") {
            if (!ParseNumber(argv[next + 1], &zooms) || zooms > 100)
                return Usage();
        } else if (option == "--order") {
            const std::string_view text = argv[next + 1];
            const auto parsed = std::from_chars(text.data(), text.data() + text.size(), viewOrder);
            if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() ||
                viewOrder < 0 || viewOrder > 2)
                return Usage();
        } else {
            break;
        }
    }
    if (argc != next + 1)
        return Usage();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    InstallFontSubstitutions();
    return Measure(argv[next], width, height, static_cast<int>(viewOrder), static_cast<int>(zooms));
}
