#include "devserver/LivePictures.h"

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>

#include "devserver/CaptchaImages.h"
#include "devserver/DevServer.h"
#include "devserver/GiftPictures.h"
#include "devserver/HttpMessage.h"
#include "devserver/HttpRouter.h"

namespace devserver {
namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

Rgb colourFor(const std::string& name) {
  const auto h = std::hash<std::string>{}(name);
  return {static_cast<std::uint8_t>(60 + h % 160), static_cast<std::uint8_t>(60 + (h >> 8) % 160),
          static_cast<std::uint8_t>(60 + (h >> 16) % 160)};
}

// A diagonal ramp of a deep shade of the name's colour, a little lighter
// towards the lower right. Deep, as the photographs behind a banner's or a
// topic's white title are: white (and the topic's 70 % white comment line)
// stays legible anywhere on it, where a pastel ramp left it unreadable.
std::vector<std::uint8_t> band(const std::string& name, int w, int h) {
  const auto hash = std::hash<std::string>{}(name);
  const Rgb c{static_cast<std::uint8_t>(30 + hash % 100), static_cast<std::uint8_t>(30 + (hash >> 8) % 100),
              static_cast<std::uint8_t>(30 + (hash >> 16) % 100)};
  std::vector<std::uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double t = (static_cast<double>(x) / w + static_cast<double>(y) / h) / 2;
      auto* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = static_cast<std::uint8_t>(c.r + (255 - c.r) * t * 0.2);
      p[1] = static_cast<std::uint8_t>(c.g + (255 - c.g) * t * 0.2);
      p[2] = static_cast<std::uint8_t>(c.b + (255 - c.b) * t * 0.2);
    }
  return rgb;
}

// A disc of the name's colour with a light centre, on white.
std::vector<std::uint8_t> disc(const std::string& name, int side) {
  const auto c = colourFor(name);
  std::vector<std::uint8_t> rgb(static_cast<size_t>(side) * side * 3, 255);
  const double r = side / 2.0;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const double dx = x + 0.5 - r, dy = y + 0.5 - r, d = dx * dx + dy * dy;
      if (d > r * r) continue;
      auto* p = &rgb[(static_cast<size_t>(y) * side + x) * 3];
      const bool centre = d < r * r * 0.12;
      p[0] = centre ? 255 : c.r;
      p[1] = centre ? 255 : c.g;
      p[2] = centre ? 255 : c.b;
    }
  return rgb;
}

// The disc on a clear ground: a gift's icon sits on whatever is behind it
// (the dark overlay of a turned stream too), so nothing shows around it.
std::vector<std::uint8_t> clearDisc(const std::string& name, int side) {
  const auto rgb = disc(name, side);
  std::vector<std::uint8_t> rgba(static_cast<size_t>(side) * side * 4);
  const double r = side / 2.0;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const size_t i = static_cast<size_t>(y) * side + x;
      const double dx = x + 0.5 - r, dy = y + 0.5 - r;
      for (int c = 0; c < 3; ++c) rgba[i * 4 + c] = rgb[i * 3 + c];
      rgba[i * 4 + 3] = dx * dx + dy * dy <= r * r ? 255 : 0;
    }
  return rgba;
}

bool takePrefix(std::string& path, const std::string& prefix) {
  if (path.rfind(prefix, 0) != 0) return false;
  path.erase(0, prefix.size());
  return true;
}

bool takeSuffix(std::string& name, const std::string& suffix) {
  if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return false;
  name.resize(name.size() - suffix.size());
  return true;
}

bool livePicturesPlain(const std::string& name) {
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char ch) {
    return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-';
  });
}

std::optional<std::vector<std::uint8_t>> drawPicture(const std::string& requested) {
  std::string name = requested;
  if (takePrefix(name, "/pic/")) {
    // A clear ground too: a team's logo or a channel's picture sits on the
    // night theme's dark rows without a white square around it.
    if (!takeSuffix(name, ".png") || !livePicturesPlain(name)) return std::nullopt;
    return CaptchaImages::rgbaPNG(clearDisc(name, 96), 96, 96);
  }
  if (takePrefix(name, "/sticker/")) {
    if (!takeSuffix(name, ".png") || !livePicturesPlain(name)) return std::nullopt;
    // The demo's stickers are numbered; a numbered one is the face its number picks.
    const bool numbered =
        std::all_of(name.begin(), name.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    const std::uint64_t id =
        numbered && name.size() < 19 ? std::stoull(name) : std::hash<std::string>{}(name);
    return CaptchaImages::rgbaPNG(GiftPictures::sticker(id, 96), 96, 96);
  }
  if (takePrefix(name, "/gift/")) {
    if (!takeSuffix(name, ".png") || !livePicturesPlain(name)) return std::nullopt;
    return CaptchaImages::rgbaPNG(GiftPictures::gift(name, 96), 96, 96);
  }
  if (takePrefix(name, "/thumb/") || takePrefix(name, "/offline/")) {
    if (!(takeSuffix(name, ".jpg") || takeSuffix(name, ".png")) || !livePicturesPlain(name))
      return std::nullopt;
    return CaptchaImages::rgbPNG(band(name, 320, 192), 320, 192);
  }
  if (takePrefix(name, "/zub/game_images/") || takePrefix(name, "/zub_dev/game_images/")) {
    if (!takeSuffix(name, ".png") || !livePicturesPlain(name)) return std::nullopt;
    return CaptchaImages::rgbaPNG(clearDisc(name, 120), 120, 120);
  }
  if (takePrefix(name, "/panel_img/")) {
    if (!takeSuffix(name, ".png") || !livePicturesPlain(name)) return std::nullopt;
    const auto underscore = name.rfind('_');
    const auto x = name.rfind('x');
    if (underscore == std::string::npos || x == std::string::npos || x < underscore) return std::nullopt;
    const int w = std::atoi(name.substr(underscore + 1, x - underscore - 1).c_str());
    const int h = std::atoi(name.substr(x + 1).c_str());
    if (w < 1 || h < 1 || w > 1200 || h > 1200) return std::nullopt;
    return CaptchaImages::rgbPNG(band(name, w, h), w, h);
  }
  return std::nullopt;
}

// The pictures depend on their path alone and every screen that shows one
// asks again (each test case of a process starts its own devserver): each
// is drawn and encoded once per process. The paths are the client's, so the
// kept set is bounded and starts over when full.
constexpr size_t kKeptPictures = 512;

}  // namespace

std::optional<std::vector<std::uint8_t>> LivePictures::pictureForPath(const std::string& requested) {
  static std::mutex mutex;
  static std::map<std::string, std::optional<std::vector<std::uint8_t>>> kept;
  {
    std::lock_guard lock(mutex);
    if (auto it = kept.find(requested); it != kept.end()) return it->second;
  }
  auto picture = drawPicture(requested);
  std::lock_guard lock(mutex);
  if (kept.size() >= kKeptPictures) kept.clear();
  kept.emplace(requested, picture);
  return picture;
}

void LivePictures::install(DevServer& server) {
  for (const char* prefix : {"/pic/*", "/gift/*", "/sticker/*", "/thumb/*", "/offline/*", "/panel_img/*",
                             "/zub/game_images/net_error.png", "/zub_dev/game_images/net_error.png"})
    server.router().get(prefix, [](const HttpRequest& r) {
      auto png = pictureForPath(r.path);
      if (!png) return HttpResponse::notFound();
      return HttpResponse::text(std::string(png->begin(), png->end()), 200, "image/png");
    });
}

}  // namespace devserver
