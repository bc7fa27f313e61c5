/*
 * Reads a GIF into frames of palette indices and composes full ARGB pictures only when they are
 * asked for. Composition is incremental: one canvas remembers the frame it has reached, moves
 * forward by applying each frame's disposal and pixels, and starts over to go back. Finished
 * pictures are kept while the memory cap allows it; past that they are composed again on demand.
 * The frames don't change after reading, while the canvas and the kept pictures do, so frameAt
 * guards them with a mutex.
 */
#include "platform/ui/AnimatedImage.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"

namespace platform::ui {

// A frame as stored: one byte per pixel with rows already in display order, a quarter of what ARGB
// pixels would take. The rectangle may reach past the canvas; composeThrough clips it.
struct AnimatedImage::Frame {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<uint8_t> indices;
  std::array<uint32_t, 256> palette{};
  int transparent = NO_TRANSPARENT_COLOR;
  int disposal = DISPOSAL_UNSPECIFIED;
  double delay = kShortDelayPlayedAs;
};

namespace {

void animatedImageFail(Error* error, ImageErrorCode code, std::string_view description) {
  if (error) *error = Error::described(kImageErrorDomain, code, std::string(description));
}

struct GIFSource {
  std::span<const uint8_t> data;
  size_t at = 0;
};

// Feeds giflib from memory. Near the end it returns fewer bytes than wanted, and then 0, which
// giflib takes as a read failure.
int readGIFBytes(GifFileType* gif, GifByteType* out, int wanted) {
  auto* source = static_cast<GIFSource*>(gif->UserData);
  const size_t n = std::min(static_cast<size_t>(std::max(wanted, 0)), source->data.size() - source->at);
  std::memcpy(out, source->data.data() + source->at, n);
  source->at += n;
  return static_cast<int>(n);
}

// Opaque palette colours in the pixel form of Image (premultiplied ARGB).
std::array<uint32_t, 256> paletteOf(const ColorMapObject& map) {
  // Entries past the map's colour count stay 0, so an index outside the map gives a clear pixel
  // rather than a read out of bounds.
  std::array<uint32_t, 256> out{};
  const int count = std::min(map.ColorCount, 256);
  for (int i = 0; i < count; ++i) {
    const GifColorType& c = map.Colors[i];
    out[i] = 0xFF000000u | (uint32_t(c.Red) << 16) | (uint32_t(c.Green) << 8) | uint32_t(c.Blue);
  }
  return out;
}

// The rows of an interlaced frame come in four passes.
std::vector<int> rowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  rows.reserve(static_cast<size_t>(height));
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  // For a height of 10 the passes give rows 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
  static constexpr int kStart[] = {0, 4, 2, 1};
  static constexpr int kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = kStart[pass]; y < height; y += kStep[pass]) rows.push_back(y);
  return rows;
}

// What the loop extension ("NETSCAPE2.0", sub-block 1) says, if this is it.
void readLoopExtension(GifFileType* gif, GifByteType* block, int& loopCount) {
  const bool netscape =
      block && block[0] == 11 &&
      (std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0 || std::memcmp(block + 1, "ANIMEXTS1.0", 11) == 0);
  // The sub-blocks are read to the end even for other applications, since the next record starts
  // only after them. The count is little-endian: bytes 44 and 1 make 300.
  while (block) {
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return;
    if (netscape && block && block[0] >= 3 && block[1] == 1) loopCount = block[2] | (block[3] << 8);
  }
}

}  // namespace

AnimatedImage::~AnimatedImage() = default;

std::shared_ptr<AnimatedImage> AnimatedImage::read(std::span<const uint8_t> data, Error* error,
                                                   size_t memoryCap, bool firstFrameOnly) {
  if (data.size() < 6 ||
      (std::memcmp(data.data(), "GIF87a", 6) != 0 && std::memcmp(data.data(), "GIF89a", 6) != 0)) {
    animatedImageFail(error, kImageErrorUnknownFormat, "not a GIF image");
    return nullptr;
  }
  GIFSource source{data};
  int code = 0;
  GifFileType* gif = DGifOpen(&source, readGIFBytes, &code);
  if (!gif) {
    animatedImageFail(error, kImageErrorCorrupt, "the GIF header does not read");
    return nullptr;
  }
  // Closes the decoder on every return path below.
  struct Closer {
    GifFileType* gif;
    ~Closer() {
      int ignored = 0;
      DGifCloseFile(gif, &ignored);
    }
  } closer{gif};

  std::shared_ptr<AnimatedImage> image(new AnimatedImage());
  image->width_ = gif->SWidth;
  image->height_ = gif->SHeight;
  image->memoryCap_ = memoryCap;
  if (image->width_ <= 0 || image->height_ <= 0 ||
      uint64_t(image->width_) * uint64_t(image->height_) > uint64_t(Image::kMaxPixels) ||
      image->width_ > Image::kMaxSide || image->height_ > Image::kMaxSide) {
    animatedImageFail(error, kImageErrorTooLarge, "the GIF's canvas is empty or too large");
    return nullptr;
  }
  const size_t canvasBytes = size_t(image->width_) * size_t(image->height_) * 4;
  // The canvas, the copy kept for "back to what was before" and the frame
  // composed last count against the cap too.
  if (!firstFrameOnly && 3 * canvasBytes > memoryCap) {
    animatedImageFail(error, kImageErrorTooLarge, "the GIF's canvas passes the memory cap");
    return nullptr;
  }
  image->storedBytes_ = 3 * canvasBytes;

  // A graphics control block describes the next image only, so it is put back to these defaults
  // after each stored frame.
  GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
  bool damaged = false;
  GifRecordType type = UNDEFINED_RECORD_TYPE;
  do {
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
      damaged = true;
      break;
    }
    if (type == EXTENSION_RECORD_TYPE) {
      int extension = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &extension, &block) == GIF_ERROR) {
        damaged = true;
        break;
      }
      if (extension == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
        DGifExtensionToGCB(block[0], block + 1, &control);
      if (extension == APPLICATION_EXT_FUNC_CODE) {
        readLoopExtension(gif, block, image->loopCount_);
        continue;
      }
      while (block)
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
          damaged = true;
          break;
        }
      if (damaged) break;
    } else if (type == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(gif) == GIF_ERROR) {
        damaged = true;
        break;
      }
      const GifImageDesc& desc = gif->Image;
      // A frame's own colour map takes precedence over the one shared by the file.
      const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
      if (desc.Width <= 0 || desc.Height <= 0 || !map ||
          uint64_t(desc.Width) * uint64_t(desc.Height) > uint64_t(Image::kMaxPixels)) {
        damaged = true;
        break;
      }
      const size_t bytes = size_t(desc.Width) * size_t(desc.Height) + sizeof(Frame);
      // Checked before the index buffer is allocated, so a frame that would pass the cap costs
      // nothing. Passing it fails the whole read, unlike damage, which keeps the earlier frames.
      if (image->frames_.size() >= kMaxFrames ||
          (!firstFrameOnly && image->storedBytes_ + bytes > memoryCap)) {
        animatedImageFail(error, kImageErrorTooLarge, "the GIF's frames pass the memory cap");
        return nullptr;
      }
      Frame frame;
      frame.left = desc.Left;
      frame.top = desc.Top;
      frame.width = desc.Width;
      frame.height = desc.Height;
      frame.palette = paletteOf(*map);
      frame.transparent = control.TransparentColor;
      frame.disposal = control.DisposalMode;
      // Delays are in hundredths of a second: 10 becomes 0.1 s, while 0 and 1 are replaced.
      frame.delay = control.DelayTime <= 1 ? kShortDelayPlayedAs : control.DelayTime / 100.0;
      frame.indices.resize(size_t(desc.Width) * size_t(desc.Height));
      bool whole = true;
      // Lines arrive in file order and are written straight to their display row, so later code
      // needn't know about interlacing.
      for (int row : rowOrder(desc.Height, desc.Interlace)) {
        if (DGifGetLine(gif, frame.indices.data() + size_t(row) * size_t(desc.Width), desc.Width) ==
            GIF_ERROR) {
          whole = false;
          break;
        }
      }
      if (!whole) {
        damaged = true;
        break;
      }
      image->storedBytes_ += bytes;
      image->frames_.push_back(std::move(frame));
      control = GraphicsControlBlock{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
      if (firstFrameOnly) break;
    }
  } while (type != TERMINATE_RECORD_TYPE);
  (void)damaged;  // what was read whole before the damage plays
  if (image->frames_.empty()) {
    animatedImageFail(error, kImageErrorCorrupt, "the GIF holds no whole frame");
    return nullptr;
  }
  // The poster is read with a cap of 0. Raising it to just the stored bytes leaves no room for
  // kept pictures, so frameAt holds the poster in last_ instead.
  if (firstFrameOnly) image->memoryCap_ = image->storedBytes_;
  image->kept_.resize(image->frames_.size());
  return image;
}

std::shared_ptr<const AnimatedImage> AnimatedImage::decodeGIF(std::span<const uint8_t> data, Error* error,
                                                              size_t memoryCap) {
  return read(data, error, memoryCap, false);
}

std::shared_ptr<Image> AnimatedImage::decodeGIFPoster(std::span<const uint8_t> data, Error* error) {
  auto image = read(data, error, 0, true);
  return image ? image->frameAt(0) : nullptr;
}

size_t AnimatedImage::maximumMemoryCost() const {
  // The upper bound is every frame kept as ARGB on top of the stored data, but never more than the
  // cap that frameAt respects.
  const size_t composedAll = frames_.size() * size_t(width_) * size_t(height_) * 4;
  return std::min(memoryCap_, storedBytes_ + composedAll);
}

size_t AnimatedImage::frameCount() const {
  return frames_.size();
}

double AnimatedImage::frameDelay(size_t index) const {
  return index < frames_.size() ? frames_[index].delay : 0;
}

// Brings the canvas to the state after frame index, which must be in range; the caller holds the
// mutex. The value -1 means that nothing is drawn yet, and adding 1 wraps it to frame 0. Going
// from frame 2 to 5 draws 3, 4 and 5; going from 5 back to 2 clears the canvas and replays 0, 1
// and 2.
void AnimatedImage::composeThrough(size_t index) const {
  const size_t w = size_t(width_), h = size_t(height_);
  if (index == composedThrough_) return;
  if (composedThrough_ == static_cast<size_t>(-1) || index < composedThrough_) {
    canvas_.assign(w * h, 0);
    composedThrough_ = static_cast<size_t>(-1);
  }
  while (composedThrough_ + 1 <= index) {
    // What the frame shown last leaves behind.
    if (composedThrough_ != static_cast<size_t>(-1)) {
      const Frame& shown = frames_[composedThrough_];
      // Disposal belongs to the frame already shown and must happen before the next one is drawn.
      // Background here means clear pixels, within the frame's clipped rectangle.
      if (shown.disposal == DISPOSE_BACKGROUND) {
        for (int y = std::max(shown.top, 0); y < std::min(shown.top + shown.height, height_); ++y)
          std::fill_n(canvas_.begin() + ptrdiff_t(size_t(y) * w + size_t(std::max(shown.left, 0))),
                      std::max(0, std::min(shown.left + shown.width, width_) - std::max(shown.left, 0)), 0u);
      } else if (shown.disposal == DISPOSE_PREVIOUS && beforeFrame_.size() == canvas_.size()) {
        canvas_ = beforeFrame_;
      }
    }
    const Frame& frame = frames_[composedThrough_ + 1];
    // Saved before this frame draws, so the next step can take it off again.
    if (frame.disposal == DISPOSE_PREVIOUS) beforeFrame_ = canvas_;
    // The frame's rectangle, clipped to the canvas.
    for (int y = 0; y < frame.height; ++y) {
      const int cy = frame.top + y;
      if (cy < 0 || cy >= height_) continue;
      const uint8_t* in = frame.indices.data() + size_t(y) * size_t(frame.width);
      uint32_t* out = canvas_.data() + size_t(cy) * w;
      for (int x = 0; x < frame.width; ++x) {
        const int cx = frame.left + x;
        // A transparent pixel leaves what earlier frames drew, which is how a small frame can
        // update part of the picture.
        if (cx < 0 || cx >= width_ || in[x] == frame.transparent) continue;
        out[cx] = frame.palette[in[x]];
      }
    }
    ++composedThrough_;
  }
}

std::shared_ptr<Image> AnimatedImage::frameAt(size_t index) const {
  if (index >= frames_.size()) return nullptr;
  std::lock_guard lock(mutex_);
  if (kept_[index]) return kept_[index];
  composeThrough(index);
  auto image = std::make_shared<Image>(width_, height_, 1);
  // The picture gets its own copy, because the canvas is drawn over by later frames.
  std::copy(canvas_.begin(), canvas_.end(), image->mutableData());
  const size_t bytes = canvas_.size() * 4;
  if (storedBytes_ + keptBytes_ + bytes <= memoryCap_) {
    kept_[index] = image;
    keptBytes_ += bytes;
  } else {
    // Without room under the cap only the latest such picture is held, and it replaces the one
    // before. Asking for the same frame again copies the canvas once more without recomposing.
    last_ = image;
  }
  return image;
}

}  // namespace platform::ui
