// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Camera.h"
#include "platform/PictureFiles.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace rovanta::testing {

// Pictures as plain files: a line "RGBA width height masks", a line per
// masked area, then the bytes. Records what it wrote.
class FakePictureFiles : public PictureFiles {
public:
    std::optional<RgbaImage> read(const std::string& path) override {
        std::ifstream in(path, std::ios::binary);
        std::string magic;
        RgbaImage image;
        std::size_t masks = 0;
        if (!(in >> magic >> image.width >> image.height >> masks) || magic != "RGBA") {
            return std::nullopt;
        }
        image.masks.resize(masks);
        for (PixelArea& area : image.masks) {
            in >> area.x >> area.y >> area.width >> area.height;
        }
        in.get();
        image.pixels.assign(std::istreambuf_iterator<char>(in), {});
        return image;
    }
    bool write(const std::string& path, const RgbaImage& image) override {
        written.push_back(path);
        std::ofstream out(path, std::ios::binary);
        out << "RGBA " << image.width << ' ' << image.height << ' ' << image.masks.size() << '\n';
        for (const PixelArea& area : image.masks) {
            out << area.x << ' ' << area.y << ' ' << area.width << ' ' << area.height << '\n';
        }
        out.write(reinterpret_cast<const char*>(image.pixels.data()),
                  static_cast<std::streamsize>(image.pixels.size()));
        return static_cast<bool>(out);
    }
    std::vector<std::string> written;
};

// A camera whose pictures are the ones the test shows it, written at once
// (none is written while failWriting is set, as on a full disk).
class ShowingCamera : public Camera {
public:
    explicit ShowingCamera(FakePictureFiles& files) : m_files(files) {}
    std::optional<Point> take(const std::string& path, std::optional<Point> ring) override {
        RgbaImage picture = shown ? shown(taken) : RgbaImage{};
        picture.masks = masks;
        ++taken;
        if (!failWriting) {
            m_files.write(path, picture);
        }
        return ring;
    }
    void setMasks(const std::vector<std::string>& /*selectors*/) override {}
    void holdStill(bool /*on*/) override {}
    void readNames(std::optional<Point> /*at*/, std::function<void(PageNames)> done) override {
        done({});
    }
    void flush() override {}
    std::vector<std::string> secrets() const override { return {}; }

    std::function<RgbaImage(int)> shown; // the picture by the number taken before
    std::vector<PixelArea> masks;        // the masked areas each picture carries
    int taken = 0;
    bool failWriting = false; // no picture reaches the disk

private:
    FakePictureFiles& m_files;
};

} // namespace rovanta::testing
