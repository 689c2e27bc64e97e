#pragma once
// The icons of the image file dialog's list: an image or metafile file shows
// its thumbnail, any other entry the usual icon. The file model asks for
// icons on a thread of its own; the thumbnail is drawn only when the list
// paints it.

#include <QColor>
#include <QFileIconProvider>

class CThumbnailIconProvider : public QFileIconProvider {
public:
    explicit CThumbnailIconProvider(QColor background) : m_background(background) {}

    QIcon icon(const QFileInfo& info) const override;
    using QFileIconProvider::icon;

private:
    QColor m_background;
};
