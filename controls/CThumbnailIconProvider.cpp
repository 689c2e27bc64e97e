/*
 * Files with a known picture suffix get an icon whose engine makes its thumbnail through
 * CImageThumbnail on first use and then keeps it. Every other entry gets the base provider's icon.
 * Creating an icon only stores the path and background, so the file model's icon requests read no
 * image.
 */
#include "controls/CThumbnailIconProvider.h"

#include "controls/CImageThumbnail.h"
#include "platform/mfc/CString.h"

#include <QFileInfo>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr std::array<const char*, 7> kPictureSuffixes = {"bmp",  "jpg", "jpeg", "tif",
                                                         "tiff", "wmf", "emf"};

// The thumbnail of one file, made at the first paint and kept.
class ThumbnailEngine final : public QIconEngine {
public:
    ThumbnailEngine(QString path, QColor background)
        : m_path(std::move(path)), m_background(background) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        painter->drawPixmap(rect, Thumbnail());
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        return Thumbnail().scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        // A square no larger than the request or kSide: a 200 by 64 request gives at most 64 by
        // 64.
        const int side = std::min({size.width(), size.height(), CImageThumbnail::kSide});
        return QSize(side, side);
    }
    // A copy starts without the kept thumbnail and makes its own when first painted.
    QIconEngine* clone() const override { return new ThumbnailEngine(m_path, m_background); }

private:
    const QPixmap& Thumbnail() {
        if (!m_thumbnail)
            m_thumbnail = QPixmap::fromImage(
                CImageThumbnail::Make(CString::FromFilePath(m_path), m_background));
        return *m_thumbnail;
    }

    QString m_path;
    QColor m_background;
    std::optional<QPixmap> m_thumbnail;
};

// Whether the file is one the image markup places (by its extension).
bool IsPicture(const QFileInfo& info) {
    const QString suffix = info.suffix().toLower();
    // The suffix is lowered, so "JPG" matches; isFile keeps out a directory named like a picture.
    return info.isFile() &&
           std::any_of(kPictureSuffixes.begin(), kPictureSuffixes.end(),
                       [&suffix](const char* known) { return suffix == QLatin1String(known); });
}

} // namespace

QIcon CThumbnailIconProvider::icon(const QFileInfo& info) const {
    if (!IsPicture(info))
        return QFileIconProvider::icon(info);
    // The absolute path keeps the engine's file fixed, whatever the current directory.
    return QIcon(new ThumbnailEngine(info.absoluteFilePath(), m_background));
}
