#pragma once
// The captcha service: "/image?key=K" answers a PNG of four random digits
// drawn for that key (with jitter and noise), and keeps the answer here,
// never in the reply. A captcha answered right is used up; a key asked for
// again gets a new picture and a new answer. The messenger's login (after
// repeated wrong passwords) and the sign-up service check their captchas
// here once installed.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

class DevServer;

class CaptchaImages {
 public:
  static constexpr int kWidth = 120;
  static constexpr int kHeight = 45;

  static std::shared_ptr<CaptchaImages> install(DevServer& server);
  static std::shared_ptr<CaptchaImages> of(const DevServer& server);

  // An 8-bit grey PNG of the pixels, row by row (other services draw with it too).
  static std::vector<std::uint8_t> greyPNG(const std::vector<std::uint8_t>& pixels, int width, int height);
  // An 8-bit RGB PNG of the pixels (three bytes each, row by row).
  static std::vector<std::uint8_t> rgbPNG(const std::vector<std::uint8_t>& pixels, int width, int height);
  // Four bytes a pixel, straight (not premultiplied) alpha.
  static std::vector<std::uint8_t> rgbaPNG(const std::vector<std::uint8_t>& pixels, int width, int height);

  // A new picture for the key (PNG bytes); empty for an unusable key.
  std::vector<std::uint8_t> imageForKey(const std::string& key);
  // Whether the text answers the key's captcha; a right answer uses it up.
  bool check(const std::string& key, const std::string& text);
  // Tests read what the picture shows.
  std::optional<std::string> answerFor(const std::string& key) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> answers_;
};

}  // namespace devserver
