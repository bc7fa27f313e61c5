#pragma once
// The advertising banner files of the content CDN, per region, and their
// pictures. "/zub/ad_banner/splash_banner_<region>.json" and
// "/zub/ad_banner/popup_banner_<region>.json" are ContentFiles entries (tests
// script them: stale, malformed, missing); "/ad_banner_img/<name>.png" draws
// a banner picture. The demo region ("sg") offers one valid pop-up over the
// portal and no splash banner; "my" carries links to refused schemes and a
// plain-http picture; "tw" serves a malformed pop-up file and a stale splash file.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace devserver {

class ContentFiles;
class DevServer;

struct BannerFiles {
  static constexpr const char* kImagePrefix = "/ad_banner_img/";
  static constexpr const char* kDefaultImageBase = "https://cdn.tolvan.test";
  // The https address of a picture below `base` ("https://host[:port]").
  static std::string imageURL(const std::string& name, const std::string& base = kDefaultImageBase);
  // A banner item as the files carry it, showing from an hour ago for a year.
  static nlohmann::json item(const std::string& name, const std::string& link, double now,
                             const std::string& base = kDefaultImageBase);

  // The picture route and the files, with pictures below the default base.
  static void install(DevServer& server, ContentFiles& files);
  // The files again with pictures below `imageBase` (once the server listens),
  // their showing windows around `now` (seconds since 1970; the system clock's by default).
  static void publish(ContentFiles& files, const std::string& imageBase,
                      std::optional<double> now = std::nullopt);
};

}  // namespace devserver
