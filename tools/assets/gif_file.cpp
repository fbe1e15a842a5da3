/*
 * Turns a QImage into a single-frame GIF89 file through giflib. WriteGif calls Reduce, which lays
 * each pixel over the matte colour and marks pixels under half opacity as clear. Reduce then gives
 * the opaque pixels palette indices, either exactly (ExactColours, IndexExactly) or through
 * giflib's quantizer (IndexReduced), and adds one palette entry for the clear pixels when any
 * exist. WriteGif pads that palette to a power of two and writes the screen descriptor, an
 * optional graphics control extension naming the transparent index, one image descriptor and the
 * rows. Every vector is row-major, so index i always means the same image position.
 */
#include "gif_file.h"

#include <gif_lib.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace quillmark::assets {

namespace {

constexpr int kMaxOpaqueColours = 255; // one palette entry is kept for "transparent"

// Builds the message from giflib's text for the error code, and falls back to a fixed text when
// GifErrorString gives null for a code it does not know.
[[noreturn]] void Fail(const QString &path, int error)
{
    throw std::runtime_error(path.toStdString() + ": " +
                             (GifErrorString(error) ? GifErrorString(error) : "GIF error"));
}

// Deleter for the open file handle. It only runs when an exception leaves WriteGif early, so the
// close error is dropped in favour of the one already being thrown.
struct GifCloser {
    void operator()(GifFileType *gif) const
    {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};
struct MapFreer {
    void operator()(ColorMapObject *map) const { GifFreeMapObject(map); }
};

// The picture as palette indices with its palette: the opaque pixels'
// colours exactly when there are few enough of them, otherwise giflib's
// median-cut reduction of them.
struct IndexedPicture {
    // One palette index per image pixel, row-major.
    std::vector<GifPixelType> pixels;
    std::vector<GifColorType> palette;
    // Palette index of the transparent colour, or -1 when no pixel is clear; Reduce appends that
    // entry after all the opaque ones.
    int transparent = -1;
};

// The picture over the matte colour, as one list per channel, and which
// pixels are clear (to be the transparent colour).
struct Channels {
    std::vector<GifByteType> red, green, blue;
    // True for alpha 0 to 127.
    std::vector<bool> clear;

    // Packs pixel i back into one QRgb with full alpha, so colours can be compared and used as map
    // keys.
    QRgb rgb(size_t i) const { return qRgb(red[i], green[i], blue[i]); }
};

// Converting to ARGB32 first gives non-premultiplied channels in a known layout, so each scan line
// can be read as QRgb values.
Channels OverMatte(const QImage &image, const QColor &matte)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    Channels channels;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = line[x];
            const int alpha = qAlpha(pixel);
            channels.clear.push_back(alpha < 128);
            const auto over = [alpha](int colour, int behind) {
                // Blends with rounding. Colour 200 at alpha 128 over a matte value of 255 gives
                // (25600 + 32385 + 127) / 255 = 227, and at alpha 255 the colour comes out
                // unchanged.
                return GifByteType((colour * alpha + behind * (255 - alpha) + 127) / 255);
            };
            channels.red.push_back(over(qRed(pixel), matte.red()));
            channels.green.push_back(over(qGreen(pixel), matte.green()));
            channels.blue.push_back(over(qBlue(pixel), matte.blue()));
        }
    }
    return channels;
}

// Every opaque colour, when there are few enough of them.
std::optional<std::map<QRgb, int>> ExactColours(const Channels &channels)
{
    std::map<QRgb, int> exact; // ordered, so the same picture gives the same file
    // Stops as soon as a 256th distinct colour is found, so a picture with many colours is not
    // scanned to its end.
    for (size_t i = 0; i < channels.clear.size() && exact.size() <= kMaxOpaqueColours; ++i) {
        if (!channels.clear[i])
            exact.emplace(channels.rgb(i), 0);
    }
    if (exact.size() > kMaxOpaqueColours)
        return std::nullopt;
    return exact;
}

// Indices follow the map's ascending QRgb order. Clear pixels keep index 0 here; Reduce overwrites
// them with the transparent index.
void IndexExactly(const Channels &channels, std::map<QRgb, int> exact, IndexedPicture &picture)
{
    for (auto &[rgb, index] : exact) {
        index = int(picture.palette.size());
        picture.palette.push_back(
            {GifByteType(qRed(rgb)), GifByteType(qGreen(rgb)), GifByteType(qBlue(rgb))});
    }
    for (size_t i = 0; i < channels.clear.size(); ++i) {
        if (!channels.clear[i])
            picture.pixels[i] = GifPixelType(exact.at(channels.rgb(i)));
    }
}

// Runs only when there are more than 255 distinct opaque colours, so counts is never empty and
// max_element always finds an entry. The opaque pixels are handed to GifQuantizeBuffer as a single
// row, in image order.
void IndexReduced(const Channels &channels, IndexedPicture &picture)
{
    std::vector<GifByteType> r, g, b;
    std::map<QRgb, size_t> counts;
    for (size_t i = 0; i < channels.clear.size(); ++i) {
        if (!channels.clear[i]) {
            r.push_back(channels.red[i]);
            g.push_back(channels.green[i]);
            b.push_back(channels.blue[i]);
            ++counts[channels.rgb(i)];
        }
    }
    // The commonest colour, the picture's background, keeps its exact
    // value: a reduced one would show as a box on the window behind.
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](const auto &a, const auto &b) {
            return a.second < b.second;
        })->first;
    // Asks for at most 254 colours so the exact background entry still fits within 255 opaque
    // entries; GifQuantizeBuffer writes back the count it actually used.
    int colours = kMaxOpaqueColours - 1;
    std::vector<GifByteType> reduced(r.size());
    // Gives the quantizer room for the most entries it can write; the palette is cut to the real
    // count right after.
    picture.palette.resize(256);
    if (GifQuantizeBuffer(unsigned(r.size()), 1, &colours, r.data(), g.data(), b.data(),
                          reduced.data(), picture.palette.data()) == GIF_ERROR)
        throw std::runtime_error("giflib could not reduce the picture's colours");
    picture.palette.resize(colours);
    const auto exactBackground = GifPixelType(picture.palette.size());
    picture.palette.push_back({GifByteType(qRed(background)), GifByteType(qGreen(background)),
                               GifByteType(qBlue(background))});
    // k walks the quantized buffer, which holds only opaque pixels in collection order, so it
    // advances only on opaque pixels.
    for (size_t i = 0, k = 0; i < channels.clear.size(); ++i) {
        if (channels.clear[i])
            continue;
        picture.pixels[i] = channels.rgb(i) == background ? exactBackground : reduced[k];
        ++k;
    }
}

IndexedPicture Reduce(const QImage &image, const QColor &matte)
{
    const Channels channels = OverMatte(image, matte);
    IndexedPicture picture;
    picture.pixels.resize(channels.clear.size());
    if (std::optional<std::map<QRgb, int>> exact = ExactColours(channels))
        IndexExactly(channels, std::move(*exact), picture);
    else
        IndexReduced(channels, picture);
    const std::vector<bool> &clear = channels.clear;
    // The transparent entry is added only when some pixel is clear. It holds the matte colour and
    // takes the index after the opaque ones, so the palette never exceeds 256 entries.
    if (std::find(clear.begin(), clear.end(), true) != clear.end()) {
        picture.transparent = int(picture.palette.size());
        picture.palette.push_back(
            {GifByteType(matte.red()), GifByteType(matte.green()), GifByteType(matte.blue())});
        for (size_t i = 0; i < clear.size(); ++i) {
            if (clear[i])
                picture.pixels[i] = GifPixelType(picture.transparent);
        }
    }
    return picture;
}

} // namespace

void WriteGif(const QImage &image, const QString &path, const QColor &matte)
{
    IndexedPicture picture = Reduce(image, matte);
    // giflib wants a palette whose size is a power of two.
    int bits = 1;
    // Finds the smallest bit count, at least 1, whose power of two covers the palette. Five
    // entries give 3 bits and 8 entries, with the 3 extra filled with black; a single entry still
    // gives 2.
    while ((1 << bits) < int(picture.palette.size()))
        ++bits;
    picture.palette.resize(size_t(1) << bits, GifColorType{0, 0, 0});
    std::unique_ptr<ColorMapObject, MapFreer> palette(
        GifMakeMapObject(1 << bits, picture.palette.data()));
    if (!palette)
        throw std::runtime_error("giflib could not make a palette");

    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(
        EGifOpenFileName(path.toLocal8Bit().constData(), false, &error));
    if (!gif)
        Fail(path, error);
    // Marks the file as GIF89, the version that carries the graphics control extension used for
    // transparency.
    EGifSetGifVersion(gif.get(), true);
    const int width = image.width(), height = image.height();
    // Passes the padded bit count as the colour resolution, the palette as the global colour map,
    // and background index 0.
    if (EGifPutScreenDesc(gif.get(), width, height, bits, 0, palette.get()) == GIF_ERROR)
        Fail(path, gif->Error);
    if (picture.transparent >= 0) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.UserInputFlag = false;
        control.DelayTime = 0;
        control.TransparentColor = picture.transparent;
        // EGifGCBToExtension fills this 4-byte block and returns its length.
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, int(length), extension) ==
            GIF_ERROR)
            Fail(path, gif->Error);
    }
    // With no local colour map and no interlacing, the rows below are written top to bottom
    // against the global palette.
    if (EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr) == GIF_ERROR)
        Fail(path, gif->Error);
    for (int y = 0; y < height; ++y) {
        // The row offset is computed in size_t so that y * width cannot overflow int.
        if (EGifPutLine(gif.get(), picture.pixels.data() + size_t(y) * size_t(width), width) ==
            GIF_ERROR)
            Fail(path, gif->Error);
    }
    // Released first so that the GifCloser deleter does not close the same handle again if the
    // final close reports an error.
    GifFileType *open = gif.release();
    if (EGifCloseFile(open, &error) == GIF_ERROR)
        Fail(path, error);
}

} // namespace quillmark::assets
