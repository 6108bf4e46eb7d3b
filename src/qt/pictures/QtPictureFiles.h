// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/PictureFiles.h"

#include <QImage>

// PNG files, read with libpng and written through QImage. The masked
// areas of a picture travel in the file as a text chunk ("Rovanta-Masken":
// "x,y,w,h;…"), so the picture itself shows the page unchanged.
class QtPictureFiles : public rovanta::PictureFiles {
public:
    std::optional<rovanta::RgbaImage> read(const std::string& path) override;
    std::pair<std::optional<rovanta::RgbaImage>, std::optional<rovanta::RgbaImage>>
    readPair(const std::string& first, const std::string& second) override;
    bool write(const std::string& path, const rovanta::RgbaImage& image) override;

    // The key of the masked areas in a PNG file.
    static const char* const kMaskKey;
    // The masked areas as a PNG text ("x,y,w,h;…").
    static QString maskText(const std::vector<rovanta::PixelArea>& masks);
    // Writes image as a compressed PNG, whole or not at all.
    static bool save(const QImage& image, const QString& path);
};
