/*
 * Builds the banner JSON bodies of three regions, hands them to ContentFiles, and draws the grey
 * PNG that each banner address points at. install publishes everything once with the default
 * picture base and adds the picture route; publish can run again with another base, which rebuilds
 * the addresses but leaves the route alone. Pictures are computed from the name in the request
 * path, so none are stored and a name that no banner uses is drawn as well.
 */
#include "devserver/BannerFiles.h"

#include <chrono>

#include "devserver/CaptchaImages.h"
#include "devserver/ContentFiles.h"
#include "devserver/DevServer.h"
#include "devserver/HttpMessage.h"
#include "devserver/HttpRouter.h"

namespace devserver {
namespace {

constexpr int kWidth = 351;
constexpr int kHeight = 400;

// A diagonal grey ramp: recognisable in snapshots, different per name.
std::string picture(const std::string& name) {
  // One byte per pixel, row by row, as greyPNG expects. The seed (0 to 96) shifts the ramp; the
  // sum wraps at 200 and starts at 40, so values stay within 40 to 239 and fit a byte. With seed
  // 96 the last pixel is (350 + 399 + 96) % 200 + 40 = 85.
  std::vector<std::uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight);
  const unsigned seed = static_cast<unsigned>(std::hash<std::string>{}(name) % 97);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x)
      pixels[static_cast<size_t>(y) * kWidth + x] = static_cast<std::uint8_t>((x + y + seed) % 200 + 40);
  }
  auto png = CaptchaImages::greyPNG(pixels, kWidth, kHeight);
  return std::string(png.begin(), png.end());
}

}  // namespace

std::string BannerFiles::imageURL(const std::string& name, const std::string& base) {
  return base + std::string(kImagePrefix) + name + ".png";
}

nlohmann::json BannerFiles::item(const std::string& name, const std::string& link, double now,
                                 const std::string& base) {
  // The game_ids list mixes a number and a string, so whoever reads the file meets both forms.
  return {{"banner", imageURL(name, base)},
          {"cool_down", 600},
          {"duration", 5},
          {"start_time", now - 3600},
          {"end_time", now + 365.0 * 86400},
          {"platform", {"ios", "android"}},
          {"link", link},
          {"game_ids", {0, "7"}}};
}

void BannerFiles::install(DevServer& server, ContentFiles& files) {
  publish(files, kDefaultImageBase);
  server.router().get(std::string(kImagePrefix) + "*", [](const HttpRequest& r) {
    std::string name = r.path.substr(std::string(kImagePrefix).size());
    // The length test must come first: size() - 4 would wrap for a shorter name. "a.png" passes, a
    // bare ".png" does not.
    if (name.size() < 5 || name.substr(name.size() - 4) != ".png") return HttpResponse::notFound();
    return HttpResponse::text(picture(name), 200, "image/png");
  });
}

void BannerFiles::publish(ContentFiles& files, const std::string& base, std::optional<double> at) {
  const double now =
      at.value_or(std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
  // The demo region: one pop-up over the portal (the portal stands at game 0
  // until a game catalogue exists), no splash banner.
  files.setFile("/zub/ad_banner/splash_banner_sg.json",
                {{"enabled", true}, {"banners", nlohmann::json::array()}});
  files.setFile(
      "/zub/ad_banner/popup_banner_sg.json",
      {{"popup", nlohmann::json::array({item("demo_popup", "https://www.tolvan.test/promo", now, base)})}});

  // Hostile links and a plain-http picture.
  auto hostileSplash = item("hostile_splash", "file:///etc/passwd", now, base);
  hostileSplash["native_url"] = "javascript:alert(1)";
  auto plainPicture = item("plain", "https://www.tolvan.test/promo", now, base);
  plainPicture["banner"] = "http" + base.substr(base.find(':')) + kImagePrefix + "plain.png";
  files.setFile("/zub/ad_banner/splash_banner_my.json",
                {{"enabled", true}, {"banners", nlohmann::json::array({hostileSplash, plainPicture})}});
  files.setFile("/zub/ad_banner/popup_banner_my.json",
                {{"popup", nlohmann::json::array({item("hostile_popup", "otherapp://pay", now, base)})}});

  // A stale splash file (the earlier body is served) and a malformed pop-up file.
  files.setFile(
      "/zub/ad_banner/splash_banner_tw.json",
      {{"enabled", true},
       {"banners", nlohmann::json::array({item("tw_old", "https://www.tolvan.test/old", now, base)})}});
  // The second write to the same path is what gives the Stale variant an earlier body to serve, so
  // these two calls must stay in this order.
  files.setFile(
      "/zub/ad_banner/splash_banner_tw.json",
      {{"enabled", true},
       {"banners", nlohmann::json::array({item("tw_new", "https://www.tolvan.test/new", now, base)})}});
  files.setVariant("/zub/ad_banner/splash_banner_tw.json", ContentFiles::Variant::Stale);
  files.setFile(
      "/zub/ad_banner/popup_banner_tw.json",
      {{"popup", nlohmann::json::array({item("tw_popup", "https://www.tolvan.test/promo", now, base)})}});
  files.setVariant("/zub/ad_banner/popup_banner_tw.json", ContentFiles::Variant::Malformed);
}

}  // namespace devserver
