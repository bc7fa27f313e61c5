#include "media/KWQRCodeManager.h"

#include <cmath>

#include <qrencode.h>

#include "platform/foundation/Configuration.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageContext.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

platform::SerialQueue& qrWorkQueue() {
  static platform::SerialQueue queue("com.tolvan.qrcode.work");
  return queue;
}

}  // namespace

std::shared_ptr<platform::ui::Image> KWQRCodeManager::drawQRCode(
    const std::string& text, double side, const std::shared_ptr<platform::ui::Image>& logo, double logoSide) {
  // High error correction: the logo covers part of the code.
  QRcode* code = QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_H);
  if (!code) return nullptr;
  const int modules = code->width;
  // A quiet zone of four modules on each side, as readers expect.
  const double module = side / double(modules + 8);
  platform::ui::ImageContext context({side, side}, 1, true);
  context.fill(platform::ui::Color::whiteColor(), {{0, 0}, {side, side}});
  // Module edges on whole points: neighbouring modules meet without seams.
  auto edge = [module](int i) { return std::round((i + 4) * module); };
  for (int y = 0; y < modules; ++y)
    for (int x = 0; x < modules; ++x)
      if (code->data[y * modules + x] & 1)
        context.fill(platform::ui::Color::black(),
                     {{edge(x), edge(y)}, {edge(x + 1) - edge(x), edge(y + 1) - edge(y)}});
  QRcode_free(code);
  if (logo) {
    const double at = (side - logoSide) / 2;
    context.fill(platform::ui::Color::whiteColor(), {{at, at}, {logoSide, logoSide}});
    context.drawImage(*logo, {{at + 8, at + 8}, {logoSide - 16, logoSide - 16}});
  }
  return context.image();
}

rx::Signal<std::shared_ptr<platform::ui::Image>> KWQRCodeManager::appQRcode() {
  using ImagePtr = std::shared_ptr<platform::ui::Image>;
  if (appQRCodeImage_) return rx::Signal<ImagePtr>::just(appQRCodeImage_);
  auto weak = weakSelf(this);
  return rx::Signal<ImagePtr>::create([weak](const rx::Subscriber<ImagePtr>& subscriber) {
    const std::string link = platform::Configuration::current()->string("app.storePageURL");
    auto logo = platform::ui::ImageAssets::shared().named(kLogoImageName);
    qrWorkQueue().asyncThenMain<ImagePtr>(
        [link, logo] { return link.empty() ? nullptr : drawQRCode(link, kAppQRSide, logo, kLogoSide); },
        [weak, subscriber](ImagePtr image) {
          if (!image) {
            subscriber.sendError(KWErrorUtility::nilResultError());
            return;
          }
          if (auto self = weak.lock()) self->appQRCodeImage_ = image;
          subscriber.sendNext(image);
          subscriber.sendCompleted();
        });
    return rx::Disposable();
  });
}

}  // namespace tolvan
