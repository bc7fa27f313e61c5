#pragma once
// Captcha pictures: for a key the app makes up (a random UUID), the captcha
// service's "/image" answers a picture; the item carries the picture and
// its key. Only a 200 with a body reaches the callback; anything else is
// dropped without a word (the screen keeps its loading picture and the user
// may ask again). One per process, with its own request queue (three in
// flight); main loop only.

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Image;
}

namespace tolvan {

class KWURLConnection;

struct KWCaptchaItem {
  std::shared_ptr<platform::ui::Image> captcha;  // null when the body was no picture
  std::string key;
};

class KWCaptchaService {
 public:
  static KWCaptchaService& sharedInstance();
  KWCaptchaService();
  ~KWCaptchaService();

  void captcha(std::function<void(const KWCaptchaItem&)> callback);

 private:
  std::shared_ptr<KWURLConnection> urlConnection_;
};

}  // namespace tolvan
