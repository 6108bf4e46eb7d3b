// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/pictures/QtPictureFiles.h"

#include "qt/pictures/png/PngReader.h"

#include <QSaveFile>
#include <QStringList>
#include <future>

const char* const QtPictureFiles::kMaskKey = "Rovanta-Masken";

namespace {

// zlib's usual level: a page's picture shrinks to a few dozen kilobytes
// in some tens of milliseconds, on the writer thread.
constexpr int kCompression = 50;

std::vector<rovanta::PixelArea> masksOf(const QString& text) {
    std::vector<rovanta::PixelArea> masks;
    for (const QString& area : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList numbers = area.split(QLatin1Char(','));
        if (numbers.size() == 4) {
            masks.push_back(
                {numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt()});
        }
    }
    return masks;
}

} // namespace

QString QtPictureFiles::maskText(const std::vector<rovanta::PixelArea>& masks) {
    QStringList areas;
    for (const rovanta::PixelArea& a : masks) {
        areas << QStringLiteral("%1,%2,%3,%4").arg(a.x).arg(a.y).arg(a.width).arg(a.height);
    }
    return areas.join(QLatin1Char(';'));
}

bool QtPictureFiles::save(const QImage& image, const QString& path) {
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && image.save(&out, "PNG", kCompression) && out.commit();
}

std::optional<rovanta::RgbaImage> QtPictureFiles::read(const std::string& path) {
    // Decoded by libpng straight into the pixels the comparison takes, with
    // no QImage and conversion to RGBA between.
    std::optional<rovanta::PngContent> file = rovanta::PngReader::read(path);
    if (!file) {
        return std::nullopt;
    }
    const auto masks = file->texts.find(kMaskKey);
    if (masks != file->texts.end()) {
        file->image.masks = masksOf(QString::fromLatin1(masks->second));
    }
    return std::move(file->image);
}

std::pair<std::optional<rovanta::RgbaImage>, std::optional<rovanta::RgbaImage>>
QtPictureFiles::readPair(const std::string& first, const std::string& second) {
    // Decoding is most of a comparison's time; the second picture is
    // decoded on a thread of its own meanwhile.
    auto other = std::async(std::launch::async, [this, second] { return read(second); });
    std::optional<rovanta::RgbaImage> one = read(first);
    return {std::move(one), other.get()};
}

bool QtPictureFiles::write(const std::string& path, const rovanta::RgbaImage& image) {
    if (image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        return false;
    }
    QImage picture(image.pixels.data(), image.width, image.height, image.width * 4,
                   QImage::Format_RGBA8888);
    if (!image.masks.empty()) {
        picture.setText(QLatin1String(kMaskKey), maskText(image.masks));
    }
    return save(picture, QString::fromStdString(path));
}
