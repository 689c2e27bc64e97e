/*
 * The code gathers the stored names of pictures that frames cannot show and tells the user about
 * them in one message box.
 */
#include "app/CUnshownPictures.h"

#include "app/CCommonDoc.h"
#include "entities/CRukIFrame.h"
#include "platform/mfc/SeededHash.h"
#include "platform/win/CDialogService.h"

#include <string>

std::vector<CString> CUnshownPictures::Of(const CCommonDoc& document) {
    std::vector<CString> names;
    SeededTextSet seen;
    // Both object lists are scanned; a frame on both, or several frames naming one picture, adds
    // the name once.
    for (const CObList* list : {&document.m_objects, &document.m_drawOrder})
        for (POSITION position = list->GetHeadPosition(); position;) {
            const auto* frame = dynamic_cast<const CRukIFrame*>(list->GetNext(position));
            if (!frame)
                continue;
            const CString name = frame->UnshownPictureName();
            if (!name.IsEmpty() && seen.insert(name.str()).second)
                names.push_back(name);
        }
    return names;
}

void CUnshownPictures::Tell(const std::vector<CString>& names) {
    if (names.empty())
        return;
    CString text = CString::FromUtf8("図面に保存されている次の画像は表示できません。");
    // The first kNamesListed names get a line each; with 13 names, 10 are listed and a final line
    // counts the other 3.
    for (std::size_t i = 0; i < names.size() && i < kNamesListed; ++i)
        text += CString::FromUtf8("\n「") + names[i] + CString::FromUtf8("」");
    if (names.size() > kNamesListed) {
        const std::string rest = "\nほか " + std::to_string(names.size() - kNamesListed) + " 件";
        text += CString::FromUtf8(rest.c_str());
    }
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}
