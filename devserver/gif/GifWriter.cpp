/*
 * Encodes GIF files into a byte vector through giflib. writeAnimatedGifFromRGB quantizes RGB
 * frames to one palette, turns them into GifFrame records and passes them to writeGif, which
 * writes the screen, the optional loop extension and then the frames in order. giflib hands its
 * output to appendGifBytes, which grows the vector. Failed calls and unfit input become
 * exceptions, and small owner structs release the colour maps and the writer on those paths.
 */
#include "devserver/gif/GifWriter.h"

#include <gif_lib.h>

#include <stdexcept>
#include <string>

namespace devserver {
namespace {

// UserData is the vector given to EGifOpen, so it must outlive the writer. giflib takes a return
// value other than `count` for a write error.
int appendGifBytes(GifFileType* gif, const GifByteType* bytes, int count) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), bytes, bytes + count);
  return count;
}

// giflib copies a map it is given, so this one stays ours and is freed at the end of the scope,
// also when check throws. A null map is fine.
struct MapObject {
  ColorMapObject* map = nullptr;
  ~MapObject() { GifFreeMapObject(map); }
};

ColorMapObject* makeMap(const std::vector<uint32_t>& colours) {
  if (colours.empty() || colours.size() > 256)
    throw std::invalid_argument("a GIF palette holds 1 to 256 colours");
  // GIF colour tables have power-of-two sizes from 2 up, and GifMakeMapObject refuses others: 1
  // colour gives 2 entries, 5 give 8. The added entries are black.
  int count = 2;
  while (count < static_cast<int>(colours.size())) count *= 2;
  std::vector<GifColorType> entries(static_cast<size_t>(count), GifColorType{0, 0, 0});
  // Each cast keeps the low 8 bits: 0x1565C0 becomes 0x15, 0x65, 0xC0.
  for (size_t i = 0; i < colours.size(); ++i)
    entries[i] = {GifByteType(colours[i] >> 16), GifByteType(colours[i] >> 8), GifByteType(colours[i])};
  return GifMakeMapObject(count, entries.data());
}

void check(int result, GifFileType* gif, const char* what) {
  if (result == GIF_ERROR)
    throw std::runtime_error(std::string("GIF: ") + what + ": " + GifErrorString(gif->Error));
}

}  // namespace

std::vector<uint8_t> writeGif(int width, int height, const std::vector<uint32_t>& palette,
                              const std::vector<GifFrame>& frames, std::optional<int> loopCount) {
  std::vector<uint8_t> out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, appendGifBytes, &error);
  if (!gif) throw std::runtime_error("GIF: cannot open a writer");
  // Closes the writer when something below throws; the normal path takes the pointer away first.
  struct Closer {
    GifFileType* gif;
    ~Closer() {
      int ignored = 0;
      if (gif) EGifCloseFile(gif, &ignored);
    }
  } closer{gif};
  // Chosen before the screen descriptor, because that call writes the version into the header.
  EGifSetGifVersion(gif, true);
  MapObject global{makeMap(palette)};
  check(EGifPutScreenDesc(gif, width, height, 8, 0, global.map), gif, "screen");
  if (loopCount) {
    check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), gif, "loop");
    check(EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0"), gif, "loop");
    // Sub-block number 1, then the count in 16 bits, low byte first: 300 (0x012C) becomes {1,
    // 0x2C, 0x01}.
    const GifByteType loop[3] = {1, GifByteType(*loopCount & 0xFF), GifByteType((*loopCount >> 8) & 0xFF)};
    check(EGifPutExtensionBlock(gif, 3, loop), gif, "loop");
    check(EGifPutExtensionTrailer(gif), gif, "loop");
  }
  for (const auto& frame : frames) {
    // The signs are tested before the casts, since a negative size would turn into a huge size_t.
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.indices.size() != size_t(frame.width) * size_t(frame.height))
      throw std::invalid_argument("a GIF frame's indices do not fill its rectangle");
    // The control block applies to the next image, so it is written before each frame's
    // descriptor. A transparentIndex of -1 is giflib's value for no transparent colour.
    GraphicsControlBlock control{frame.disposal, false, frame.delayCentiseconds, frame.transparentIndex};
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension), gif, "control");
    // A null map makes the frame use the file's palette.
    MapObject local{frame.localPalette.empty() ? nullptr : makeMap(frame.localPalette)};
    check(
        EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced, local.map),
        gif, "frame");
    std::vector<int> rows;
    // giflib writes lines in the order it gets them and does not reorder an interlaced frame, so
    // the four passes are made here. Height 10 gives rows 0 8, 4, 2 6, 1 3 5 7 9.
    if (frame.interlaced) {
      static constexpr int kStart[] = {0, 4, 2, 1};
      static constexpr int kStep[] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < frame.height; y += kStep[pass]) rows.push_back(y);
    } else {
      for (int y = 0; y < frame.height; ++y) rows.push_back(y);
    }
    for (int y : rows) {
      auto* line = const_cast<GifPixelType*>(frame.indices.data() + size_t(y) * size_t(frame.width));
      check(EGifPutLine(gif, line, frame.width), gif, "line");
    }
    // giflib keeps its copy of a frame's own palette and drops the pointer,
    // unfreed, at the next frame without one.
    GifFreeMapObject(gif->Image.ColorMap);
    // Cleared after the free, or giflib would free the same map again.
    gif->Image.ColorMap = nullptr;
  }
  // Disarmed before the explicit close, so the writer is not closed twice. This close writes the
  // trailer, and its failure has to reach the caller, which a destructor could not do.
  closer.gif = nullptr;
  if (EGifCloseFile(gif, &error) == GIF_ERROR) throw std::runtime_error("GIF: cannot finish the file");
  return out;
}

std::vector<uint8_t> writeAnimatedGifFromRGB(int width, int height,
                                             const std::vector<std::vector<uint8_t>>& rgbFrames,
                                             int delayCentiseconds, int loopCount) {
  const size_t pixels = size_t(width) * size_t(height);
  if (rgbFrames.empty() || width <= 0 || height <= 0) throw std::invalid_argument("no GIF frames");
  // One palette for every frame: the frames laid one under another.
  std::vector<GifByteType> red, green, blue;
  red.reserve(pixels * rgbFrames.size());
  green.reserve(pixels * rgbFrames.size());
  blue.reserve(pixels * rgbFrames.size());
  for (const auto& rgb : rgbFrames) {
    if (rgb.size() != pixels * 3) throw std::invalid_argument("a GIF frame's pixels do not fill it");
    // GifQuantizeBuffer takes red, green and blue as separate planes.
    for (size_t i = 0; i < pixels; ++i) {
      red.push_back(rgb[3 * i]);
      green.push_back(rgb[3 * i + 1]);
      blue.push_back(rgb[3 * i + 2]);
    }
  }
  // Goes in as the most colours allowed and comes back as the number made, so the palette below
  // takes only the entries in use.
  int colours = 256;
  std::vector<GifColorType> map(256);
  std::vector<GifByteType> indices(red.size());
  if (GifQuantizeBuffer(static_cast<unsigned>(width), static_cast<unsigned>(height * rgbFrames.size()),
                        &colours, red.data(), green.data(), blue.data(), indices.data(),
                        map.data()) == GIF_ERROR)
    throw std::runtime_error("GIF: the frames do not quantize");
  std::vector<uint32_t> palette;
  for (int i = 0; i < colours; ++i)
    palette.push_back((uint32_t(map[i].Red) << 16) | (uint32_t(map[i].Green) << 8) | map[i].Blue);
  std::vector<GifFrame> frames;
  for (size_t f = 0; f < rgbFrames.size(); ++f) {
    GifFrame frame;
    frame.width = width;
    frame.height = height;
    frame.delayCentiseconds = delayCentiseconds;
    frame.disposal = DISPOSE_DO_NOT;
    // Frame f owns the indices from f × pixels up: with 4 × 3 frames, frame 1 takes 12 to 23.
    frame.indices.assign(indices.begin() + ptrdiff_t(f * pixels),
                         indices.begin() + ptrdiff_t((f + 1) * pixels));
    frames.push_back(std::move(frame));
  }
  // The int becomes a set optional, so this path always writes a loop extension.
  return writeGif(width, height, palette, frames, loopCount);
}

}  // namespace devserver
