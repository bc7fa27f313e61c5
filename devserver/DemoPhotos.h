#pragma once
// The demo world's photographs: the JPEG nature photographs of a packaged
// image set (Debian's mate-backgrounds, which scripts/install-deps installs),
// read once and scaled to the sizes the demo serves them at: pictures that
// the demo people send (longer side 640 pixels), avatars (240 square, with a
// 96 square thumbnail). The folder is $TOLVAN_DEMO_PHOTOS_DIR,
// else /usr/share/backgrounds/mate/nature; with no readable photograph there
// the first use throws an error that names the package.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace devserver {

class FileServer;

class DemoPhotos {
 public:
  struct Photo {
    std::string name;  // the source file's stem ("LadyBird")
    std::string jpeg;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
  };
  struct Set {
    Photo picture;    // longer side 640
    Photo avatar;     // 240 x 240, the centre of the photograph
    Photo thumbnail;  // 96 x 96, the same
  };

  static std::filesystem::path folder();
  // The photographs of folder(), loaded on first use, in file name order
  // (kept in the devserver's default cache folder, KeyCache.h).
  static const DemoPhotos& shared();

  // Loads and scales up to `limit` photographs of `folder`; throws
  // std::runtime_error when none can be read. With a `cacheDir`, the
  // finished photographs come from there when they were made from the same
  // files, and are kept there otherwise (DemoPhotoCache.h).
  static std::unique_ptr<DemoPhotos> load(const std::filesystem::path& folder, std::size_t limit,
                                          const std::filesystem::path& cacheDir = {});

  std::size_t size() const { return sets_.size(); }
  // The i-th set, counting round (any i is valid).
  const Set& at(std::size_t i) const { return sets_[i % sets_.size()]; }
  // The set whose source file is `name`, else the first.
  const Set& named(const std::string& name) const;

  // Puts a photograph on the file server under its content name; returns the name.
  static std::string put(FileServer& files, const Photo& photo);
  // Puts an avatar and its "_tn" thumbnail; returns the avatar id the
  // messenger hands out for it (the 32 bytes the file name spells in hex).
  static std::string putAvatar(FileServer& files, const Set& set);

  // The RGB pixels of a photograph made here (width × height × 3); empty
  // when its JPEG does not decode.
  static std::vector<std::uint8_t> rgbOf(const Photo& photo);

  // Scales decoded RGB pixels to w x h by area averaging of the centred crop
  // with that aspect ratio (exposed for tests).
  static std::vector<std::uint8_t> scaled(const std::vector<std::uint8_t>& rgb, std::uint32_t width,
                                          std::uint32_t height, std::uint32_t w, std::uint32_t h);

 private:
  std::vector<Set> sets_;
};

}  // namespace devserver
