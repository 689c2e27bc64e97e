// The view's image export.
#include "app/CImageExporter.h"
#include "app/COutputTarget.h"
#include "app/CZumeoDoc.h"
#include "app/CZumeoView.h"
#include "controls/CFileDialogSaveImage.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CDeviceCaps.h"
#include "platform/win/CDialogService.h"
#include "platform/win/PathFunctions.h"

#include <algorithm>

// Proposes the document's path without its extension as the file name. The start folder is the
// control file's folder when one is set, or none otherwise.
void CZumeoView::OnImageExport() {
    if (!m_document)
        return;
    const CString pathName = m_document->GetPathName();
    const CString proposed = ReplaceExtension(pathName, "");
    const CString folder =
        m_document->m_controlPath.IsEmpty() ? CString() : GetFileDir(m_document->m_controlPath);
    CFileDialogSaveImage dialog(folder.ToFilePath(), proposed.ToFilePath(), CImageExportOptions{},
                                this);
    if (CDialogService::Current().RunModal(dialog) != QDialog::Accepted)
        return;
    const QString chosen = dialog.ChosenPath();
    if (chosen.isEmpty())
        return;
    // ExportImage reports its own refusals, so nothing more is shown here.
    ExportImage(CString::FromFilePath(chosen), dialog.FilterIndex(), dialog.Options());
}

bool CZumeoView::ExportImage(const CString& chosen, int format,
                             const CImageExportOptions& options) {
    if (!m_document)
        return false;
    const CImageExporter::Format type = CImageExporter::FormatOfFilter(format);
    // The path gets the extension of the format that the chosen filter index maps to.
    const CString path = COutputTarget::WithExtension(chosen, CImageExporter::ExtensionOf(type));
    // The drawing and every file not a picture stay as they are.
    if (COutputTarget(COutputTarget::Kind::kPicture, *m_document).TellRefusal(path))
        return false;
    // MayReplace gets both the typed name and the final path before anything is rendered. A
    // refusal ends the export with false.
    if (!COutputTarget::MayReplace(chosen, path))
        return false;
    // Widget sizes are clamped to at least 1 pixel, so a collapsed view still gives a usable
    // device context.
    CDC dc(CDeviceCaps(std::max(width(), 1), std::max(height(), 1), logicalDpiX(), logicalDpiY()));
    PrepareDC(&dc);
    const bool visible = options.m_range == CImageExportOptions::kVisible;
    // The window's size is used only for the visible range with that option set. Otherwise the
    // option's width and height give the output size.
    const SIZE output =
        visible && options.m_useWindowSize
            ? SIZE{width(), height()}
            : SIZE{static_cast<LONG>(options.m_width), static_cast<LONG>(options.m_height)};
    RECT rect{0, 0, width(), height()};
    HENHMETAFILE metafile = nullptr;
    // For the visible range, the window rectangle is turned into logical units and that area is
    // rendered. Otherwise the renderer fills rect with the shown drawing's extent, which then
    // gives the source size.
    if (visible) {
        dc.DPtoLP(&rect);
        metafile = m_document->RenderToMetafile(&dc, rect, m_settings);
    } else {
        metafile = m_document->RenderShownDrawing(&dc, m_settings, &rect);
    }
    return CImageExporter::Export(metafile, SIZE{rect.right - rect.left, rect.bottom - rect.top},
                                  output, type, path);
}
