/*
 * Chooses how a drawing file is read from its extension and passes it to the document's matching
 * import. Open runs OpenByRoute inside COpenMemoryGuard::Run. OpenByRoute resolves the true path,
 * asks RouteOf for a route and dispatches on it. DWG is first converted to DXF and PDF is first
 * rendered to an image before the document reads either. The static helpers serve SXF redlines:
 * FindBaseDrawing derives the base drawing's path from a redline name, FindExistingSxfBase also
 * tries the other SXF extension, and EnterWorkingFolder sets the folder the SXF reader works in.
 */
#include "app/CDrawingOpener.h"

#include "app/CDwgConverter.h"
#include "app/COpenMemoryGuard.h"
#include "app/CPdfRenderer.h"
#include "app/CPlugInList.h"
#include "app/CZumeoDoc.h"
#include "platform/win/PathFunctions.h"
#include "settings/CDrawDefaults.h"

#include <QDir>
#include <QFile>

#include <array>
#include <cctype>

namespace {

// The layer a picture and the markups drawn over it start on. Copied in as
// a whole string: GCC 12 warns falsely (-Wrestrict) where a one-character
// literal is assigned into a string in place.
const CString& PictureLayer() {
    // Constructed once, on first use, and then shared by every call.
    static const CString layer("0");
    return layer;
}

// "(red)", the date YYYYMMDD, "-" and one character.
constexpr int kRedSuffixLength = 15;
// These are offsets within the 15-character suffix: "(red)" fills 0 to 4, the date 5 to 12, the
// hyphen 13 and the mark 14.
constexpr int kRedDateOffset = 5;
constexpr int kRedHyphenOffset = 13;
constexpr int kRedMarkOffset = 14;

// This is the Gregorian rule: 2000 and 2024 are leap years, 1900 is not.
bool IsLeapYear(int year) {
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

// The month must be 1 to 12, because kDays is indexed by month - 1; IsRedDate checks that range
// before it calls this.
int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Eight digits of a valid calendar date.
bool IsRedDate(const char* digits) {
    // All eight characters must be digits before any is parsed, so number() only ever sees 0 to 9.
    for (int i = 0; i < 8; ++i)
        if (!std::isdigit(static_cast<unsigned char>(digits[i])))
            return false;
    // number folds count decimal digits starting at from into an int; "20240229" gives year 2024,
    // month 2 and day 29.
    const auto number = [digits](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i)
            value = value * 10 + (digits[i] - '0');
        return value;
    };
    const int year = number(0, 4);
    const int month = number(4, 2);
    const int day = number(6, 2);
    // Day 29 of month 2 passes only in a leap year: 20240229 is accepted and 20230229 is refused.
    return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

// Only ASCII digits and the capitals A to Z are accepted; a lower-case mark is refused.
bool IsRedMark(char mark) {
    return std::isdigit(static_cast<unsigned char>(mark)) || (mark >= 'A' && mark <= 'Z');
}

} // namespace

// The opener holds references only, so the document, plug-in list and settings must outlive it.
CDrawingOpener::CDrawingOpener(CZumeoDoc& document, const CPlugInList& plugIns,
                               const CDrawDefaults& settings)
    : m_document(document), m_plugIns(plugIns), m_settings(settings) {}

// Plug-ins are asked first, so a plug-in that claims an extension takes it over from the built-in
// route. The known extensions are then tried in table order, and the first match wins.
CDrawingOpener::Route CDrawingOpener::RouteOf(const CString& path) const {
    if (m_plugIns.FindByExt(path))
        return Route::PlugIn;
    for (const CDrawingKinds::Extension& known : CDrawingKinds::Extensions())
        if (HasExtension(path, known.name))
            return known.route;
    return Route::OwnFile;
}

// Every route runs inside the guard with the document, so the guard's handling covers each
// importer alike.
int CDrawingOpener::Open(const CString& given) {
    return COpenMemoryGuard::Run(m_document, given, [&] { return OpenByRoute(given); });
}

int CDrawingOpener::OpenByRoute(const CString& given) {
    // Outside programs run in other folders: they get the full path, as the
    // file system's bytes.
    const CString path = GetTruePathName(given);
    // A path that cannot be resolved returns 0 before any route is tried.
    if (path.IsEmpty())
        return 0;
    switch (RouteOf(path)) {
    case Route::PlugIn:
        // FindByExt is asked again here. RouteOf returned PlugIn only because it found a plug-in,
        // so the lookup gives one here too.
        return m_document.ImportByPlugin(m_plugIns.FindByExt(path)->GetPath(), path);
    case Route::Raster:
        m_document.m_curLayerName = PictureLayer();
        return m_document.OpenRaster(path);
    case Route::Metafile:
        // Metafiles start on the same layer as rasters, set before the read.
        m_document.m_curLayerName = PictureLayer();
        return m_document.OpenMetafile(path);
    case Route::Dxf:
        // This is reached only when no listed plug-in claims the extension; the document's own DXF
        // library then reads the file.
        return m_document.ImportByPlugin(CZumeoDoc::kDxfLibrary, path);
    case Route::Dwg:
        return OpenDwg(path);
    case Route::Jwc:
        return m_document.ImportJwcDrawing(path);
    case Route::Sxf:
        return m_document.ImportSxfDrawing(path);
    case Route::Pdf:
        return OpenPdf(path);
    case Route::OwnFile:
        break;
    }
    // Anything matched neither by a plug-in nor by a known extension is read as the program's own
    // file, and the BOOL result becomes 1 or 0.
    return m_document.OnOpenDocument(path.c_str()) ? 1 : 0;
}

int CDrawingOpener::OpenDwg(const CString& path) {
    // The converter writes a DXF from the DWG. An empty result means the conversion failed, and 0
    // is returned with nothing imported.
    CDwgConverter converter(m_settings.m_converterPath);
    const CString dxf = converter.Convert(path);
    if (dxf.IsEmpty())
        return 0;
    // The document is the DWG; the DXF goes with the converter's folder.
    return m_document.ImportByPluginAs(CZumeoDoc::kDxfLibrary, dxf, path);
}

int CDrawingOpener::OpenPdf(const CString& path) {
    // The PDF is rendered to an image through the configured Ghostscript path, and the document
    // opens that image as a raster under the PDF's path.
    CPdfRenderer renderer(m_settings.m_ghostscriptPath);
    const CString image = renderer.Render(path);
    if (image.IsEmpty())
        return 0;
    return m_document.OpenRasterAs(image, path);
}

// This uses the same table as RouteOf but looks only at Sxf rows, so a plug-in that claims the
// extension does not change the answer.
bool CDrawingOpener::IsSxfFile(const CString& path) const {
    for (const CDrawingKinds::Extension& known : CDrawingKinds::Extensions())
        if (known.route == Route::Sxf && HasExtension(path, known.name))
            return true;
    return false;
}

// Example: for ".../plan(red)20240115-A.sfc" the stem "plan(red)20240115-A" has 19 characters, so
// start is 4, the suffix is "(red)20240115-A", and basePath becomes the folder, then "plan", then
// ".sfc".
int CDrawingOpener::FindBaseDrawing(const CString& redPath, CString* basePath) {
    const CString stem = GetFileTitleExt(ReplaceExtension(redPath, ""));
    const int start = stem.GetLength() - kRedSuffixLength;
    // When start is 0 or less, the stem has 15 characters or fewer, which leaves no base stem, so
    // the name is refused.
    if (start <= 0)
        return 0;
    const CString suffix = stem.Mid(start);
    const char* text = suffix.c_str();
    // The checks short-circuit left to right, so the date is parsed only after the "(red)" prefix
    // has matched.
    if (suffix.Left(kRedDateOffset) != "(red)" || !IsRedDate(text + kRedDateOffset) ||
        text[kRedHyphenOffset] != '-' || !IsRedMark(text[kRedMarkOffset]))
        return 0;
    *basePath = GetFileDir(redPath) + stem.Left(start) + GetFileExt(redPath);
    return 1;
}

// The given path wins when it exists. Otherwise only .p21 and .sfc paths get a second try, and any
// other extension returns empty.
CString CDrawingOpener::FindExistingSxfBase(const CString& basePath) {
    if (FileExists(basePath))
        return basePath;
    const bool isP21 = HasExtension(basePath, ".p21");
    if (!isP21 && !HasExtension(basePath, ".sfc"))
        return CString();
    // The other extension is tried in lower case and then in upper case; when "a.p21" is missing,
    // "a.sfc" is tried and then "a.SFC".
    for (const char* other : isP21 ? std::array{".sfc", ".SFC"} : std::array{".p21", ".P21"}) {
        const CString candidate = ReplaceExtension(basePath, other);
        if (FileExists(candidate))
            return candidate;
    }
    return CString();
}

// Writability is tested by creating a scratch file next to the drawing, with the drawing's name
// and the extension ".$$$".
void CDrawingOpener::EnterWorkingFolder(const CString& path) {
    QFile probe(ReplaceExtension(path, ".$$$").ToFilePath());
    // A file that is there already belongs to whoever holds it.
    if (!probe.exists() && probe.open(QIODevice::NewOnly | QIODevice::WriteOnly)) {
        probe.close();
        // The probe is removed at once; it only showed that the folder accepts new files.
        probe.remove();
        QDir::setCurrent(GetFileDir(path).ToFilePath());
        return;
    }
    // A folder where no new file could be made, or an existing probe file, sends the reader to the
    // temporary folder.
    QDir::setCurrent(GetTempDir().ToFilePath());
}
