// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/pictures/QtPictureFiles.h"
#include "qt/pictures/png/PngReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

using rovanta::PixelArea;
using rovanta::RgbaImage;

namespace {

// Every channel at work: red and green ramps, a blue pattern, alpha from
// clear to opaque.
QImage sample(QImage::Format format) {
    // Built in ARGB32 and then converted, so every format starts from the same pixels; all values
    // stay within a byte, e.g. at the far corner (36, 22) red is 252, green 242 and alpha (36 +
    // 22) * 4 = 232.
    QImage image(37, 23, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgba(x * 7, y * 11, (x * y) % 256, (x + y) * 4));
        }
    }
    // Formats such as Mono or Indexed8 lose detail here, which is why the test compares with what
    // QImage reads back from the file.
    return image.convertToFormat(format);
}

// The pixels QImage reads from the file, as RGBA bytes.
std::vector<std::uint8_t> qtPixels(const QString& path) {
    // RGBA8888 keeps bytes in R, G, B, A order on any platform, and only width * 4 bytes per row
    // are copied, so any scan-line padding stays out.
    const QImage rgba = QImage(path).convertToFormat(QImage::Format_RGBA8888);
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < rgba.height(); ++y) {
        pixels.insert(pixels.end(), rgba.constScanLine(y),
                      rgba.constScanLine(y) + rgba.width() * 4);
    }
    return pixels;
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<rovanta::PngContent> decode(const QByteArray& bytes) {
    return rovanta::PngReader::decode(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                      static_cast<std::size_t>(bytes.size()));
}

// Writes, with libpng, a PNG of a kind QImage does not write: the rows
// stored as given (a pattern), interlaced or not, grey value 1 transparent
// when asked.
void writeWithLibpng(const QString& path, int type, int depth, bool interlaced,
                     bool transparentGrey) {
    // An odd width makes rows of the low bit depths end part way through a byte.
    const int width = 29, height = 19;
    // Only grey, RGB and grey with alpha are passed, so anything else counts as two channels.
    const int channels = type == PNG_COLOR_TYPE_GRAY ? 1 : type == PNG_COLOR_TYPE_RGB ? 3 : 2;
    // Rounded up to whole bytes: grey at 2 bits is 58 bits, (58 + 7) / 8 = 8 bytes; RGB at 8 bits
    // is 87 bytes.
    const std::size_t rowBytes = (std::size_t{width} * channels * depth + 7) / 8;
    std::vector<std::uint8_t> bytes(rowBytes * height);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Adds the row index times 11, so the pattern shifts from row to row.
        bytes[i] = static_cast<std::uint8_t>(i * 37 + i / rowBytes * 11);
    }
    std::vector<png_bytep> rows;
    for (int y = 0; y < height; ++y) {
        rows.push_back(bytes.data() + rowBytes * y);
    }
    std::FILE* file = std::fopen(path.toLocal8Bit().constData(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, depth, type,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A tRNS chunk with a grey value marks every sample equal to 1 as fully transparent; it is set
    // only for grey images here.
    png_color_16 grey{};
    grey.gray = 1;
    if (transparentGrey) {
        png_set_tRNS(png, info, nullptr, 0, &grey);
    }
    // Header first, then all rows, then the end chunk, the order libpng requires.
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

} // namespace

namespace rovanta {
// Declared in rovanta, the namespace of PixelArea, so argument-dependent lookup finds it from
// gtest and from the standard containers.
static bool operator==(const PixelArea& a, const PixelArea& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
} // namespace rovanta

TEST(PictureFiles, ReadsEveryKindOfPngQtWritesPixelForPixelAsQImageDoes) {
    QTemporaryDir dir;
    QtPictureFiles files;
    // RGBA and RGB, grey of 8 and 16 bits, one bit, a palette with alpha,
    // 16 bits per channel.
    for (const QImage::Format format :
         {QImage::Format_ARGB32, QImage::Format_RGB32, QImage::Format_Grayscale8,
          QImage::Format_Grayscale16, QImage::Format_Mono, QImage::Format_Indexed8,
          QImage::Format_RGBA64}) {
        SCOPED_TRACE(format);
        const QString path = dir.filePath(QStringLiteral("bild-%1.png").arg(int(format)));
        ASSERT_TRUE(QtPictureFiles::save(sample(format), path));
        const std::optional<RgbaImage> read = files.read(path.toStdString());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->width, 37);
        EXPECT_EQ(read->height, 23);
        EXPECT_EQ(read->pixels, qtPixels(path));
    }
    // Interlaced, grey with alpha, grey of fewer bits, a transparent grey.
    const struct {
        int type, depth;
        bool interlaced, transparentGrey;
    } kinds[] = {{PNG_COLOR_TYPE_RGB, 8, true, false},
                 {PNG_COLOR_TYPE_GRAY_ALPHA, 8, true, false},
                 {PNG_COLOR_TYPE_GRAY, 4, false, false},
                 {PNG_COLOR_TYPE_GRAY, 2, false, true},
                 {PNG_COLOR_TYPE_GRAY, 8, true, true}};
    for (const auto& kind : kinds) {
        // One number per kind from libpng's colour type codes: GRAY_ALPHA is 4, so its 8-bit case
        // traces as 408, and RGB at 8 bits as 208.
        SCOPED_TRACE(kind.type * 100 + kind.depth);
        const QString path = dir.filePath(QStringLiteral("libpng.png"));
        writeWithLibpng(path, kind.type, kind.depth, kind.interlaced, kind.transparentGrey);
        const std::optional<RgbaImage> read = files.read(path.toStdString());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->pixels, qtPixels(path));
    }
}

TEST(PictureFiles, MasksTravelInTheFileAndPairsReadAsSingles) {
    QTemporaryDir dir;
    QtPictureFiles files;
    RgbaImage image;
    image.width = 64;
    image.height = 48;
    image.pixels.assign(64 * 48 * 4, 200);
    // Byte 4 * 100 + 3 is the alpha of pixel 100, which in a 64-wide image is row 1, column 36.
    image.pixels[4 * 100 + 3] = 17; // one translucent pixel
    for (int i = 0; i < 12; ++i) {  // a long list, as a compressed text
        // Mask i holds i, 2i, 30 + i and 1000 + i, so mask 11 is {11, 22, 41, 1011}.
        image.masks.push_back({i, 2 * i, 30 + i, 1000 + i});
    }
    const std::string path = dir.filePath(QStringLiteral("maskiert.png")).toStdString();
    const std::string plain = dir.filePath(QStringLiteral("ohne.png")).toStdString();
    ASSERT_TRUE(files.write(path, image));
    // The same pixels with an empty mask list, as the unmasked half of the pair.
    ASSERT_TRUE(files.write(plain, RgbaImage{image.width, image.height, image.pixels, {}}));

    const auto [masked, unmasked] = files.readPair(path, plain);
    ASSERT_TRUE(masked && unmasked);
    EXPECT_EQ(masked->pixels, image.pixels);
    EXPECT_EQ(masked->masks, image.masks);
    EXPECT_EQ(unmasked->pixels, image.pixels);
    EXPECT_TRUE(unmasked->masks.empty());
    // A missing first file fails only its own half; the second is still read.
    const auto [missing, present] = files.readPair(path + ".fehlt", plain);
    EXPECT_FALSE(missing);
    EXPECT_TRUE(present);
}

TEST(PictureFiles, BrokenFilesAreRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gut.png"));
    ASSERT_TRUE(QtPictureFiles::save(sample(QImage::Format_ARGB32), path));
    const QByteArray good = bytesOf(path);
    ASSERT_TRUE(decode(good));
    // The chunk type; a PNG chunk is a 4-byte big-endian length, the type, the data and a 4-byte
    // CRC, so the length sits just before it.
    const qsizetype idat = good.indexOf("IDAT");
    ASSERT_GT(idat, 0);
    const qsizetype dataSize = qFromBigEndian<quint32>(good.constData() + idat - 4);

    QByteArray flipped = good; // a byte of the image data changed: its checksum fails
    flipped[idat + 4 + dataSize / 2] = char(flipped[idat + 4 + dataSize / 2] ^ 0x55);
    QByteArray broken = flipped; // the same with its checksum mended: inflating fails
    // The CRC covers the type and the data, hence dataSize + 4 bytes from idat; stored right after
    // the data, it leaves the chunk consistent and only its zlib stream damaged.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(broken.constData() + idat),
                            static_cast<uInt>(dataSize + 4));
    qToBigEndian<quint32>(static_cast<quint32>(crc), broken.data() + idat + 4 + dataSize);
    // Cut inside the image data, missing the 12-byte IEND chunk at the end, a bad CRC, a bad
    // stream, plain text and no bytes at all.
    for (const QByteArray& bad : {good.left(idat + dataSize / 2), good.left(good.size() - 12),
                                  flipped, broken, QByteArray("not a picture"), QByteArray()}) {
        EXPECT_FALSE(decode(bad));
    }
    QFile cut(path);
    // Halves the saved file on disk, so reading through the file path fails too.
    ASSERT_TRUE(cut.resize(good.size() / 2));
    QtPictureFiles files;
    EXPECT_FALSE(files.read(path.toStdString()));
    EXPECT_FALSE(files.read(dir.path().toStdString())); // a folder
}
