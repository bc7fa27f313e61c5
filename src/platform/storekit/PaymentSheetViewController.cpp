/*
 * Builds and runs the payment sheet: viewDidLoad makes the panel with its text rows and two
 * buttons, viewDidLayoutSubviews places them from the view's current bounds, and a tap goes to
 * answer(), which dismisses the sheet and hands the choice to the callback given at construction.
 * The callback is given up at the first answer, so it also serves as the mark that the sheet is
 * still open for one.
 */
#include "platform/storekit/PaymentSheetViewController.h"

#include "platform/foundation/PhraseLookup.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/storekit/ProductPrice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

#include <utility>

namespace platform::storekit {

namespace {

constexpr double kPanelHeight = 236;
constexpr double kMargin = 20;

std::shared_ptr<ui::Label> label(const std::string& text, ui::Font font, Color color) {
  auto l = std::make_shared<ui::Label>();
  l->setText(text);
  l->setFont(font);
  l->setTextColor(color);
  return l;
}

// The price in its locale's form; the decimal text itself should no currency be known.
std::string shownPrice(const Product& product) {
  const std::string price = localizedPrice(product.price, product.priceLocale);
  return price.empty() ? product.price : price;
}

}  // namespace

PaymentSheetViewController::PaymentSheetViewController(Product product,
                                                       std::function<void(PaymentSheetAnswer)> answer)
    : product_(std::move(product)), answer_(std::move(answer)) {}

void PaymentSheetViewController::viewDidLoad() {
  view()->setBackgroundColor(Color{0, 0, 0, 0.4});
  panel_ = std::make_shared<ui::View>();
  panel_->setBackgroundColor(Color{0.97, 0.97, 0.98, 1});
  panel_->layer()->setCornerRadius(12);
  view()->addSubview(panel_);
  const Color ink{0.1, 0.1, 0.12, 1}, grey{0.45, 0.45, 0.5, 1};
  // Layout places the rows in this order, top to bottom. A product without a title shows its
  // identifier, so the row is not left blank.
  rows_ = {label("App Store", ui::Font::boldSystemFont(17), ink),
           label(product_.localizedTitle.empty() ? product_.productIdentifier : product_.localizedTitle,
                 ui::Font::systemFont(15), ink),
           label(phraseOr("ky_store_price", "Price") + " " + shownPrice(product_), ui::Font::systemFont(15),
                 grey)};
  for (auto& row : rows_) panel_->addSubview(row);

  // The controller holds the buttons and they hold their handlers, so a strong pointer in a
  // handler would form a cycle and keep the sheet alive.
  std::weak_ptr<ui::ViewController> weak = platform::weakSelf(this);
  auto button = [&](const std::string& title, const char* id, PaymentSheetAnswer::Kind kind, bool filled) {
    auto b = ui::Button::make(ui::ButtonType::Custom);
    b->setTitle(title);
    b->setAccessibilityIdentifier(id);
    b->layer()->setCornerRadius(10);
    b->setTitleColor(filled ? Color{1, 1, 1, 1} : Color{0.0, 0.48, 1.0, 1});
    b->setBackgroundColor(filled ? Color{0.0, 0.48, 1.0, 1} : Color{0.9, 0.9, 0.93, 1});
    b->addTarget(weak, ui::ControlEventTouchUpInside, [weak, kind](ui::Control&) {
      if (auto self = weak.lock()) static_cast<PaymentSheetViewController&>(*self).answer(kind);
    });
    panel_->addSubview(b);
    return b;
  };
  buy_ = button(phraseOr("ky_store_buy", "Buy"), kBuyID, PaymentSheetAnswer::Kind::buy, true);
  cancel_ = button(phraseOr("ky_label_cancel", "Cancel"), kCancelID, PaymentSheetAnswer::Kind::cancel, false);
}

void PaymentSheetViewController::viewDidLayoutSubviews() {
  const auto bounds = view()->bounds();
  const double w = bounds.size.width;
  // Reaches 12 points below the bottom edge, as far as the corner radius, so only the top corners
  // look rounded.
  panel_->setFrame({0, bounds.size.height - kPanelHeight, w, kPanelHeight + 12});
  double y = 18;
  for (auto& row : rows_) {
    row->setFrame({kMargin, y, w - 2 * kMargin, 22});
    y += 30;
  }
  // Three margins share the width with two buttons: at w = 320 each is 130 wide, Cancel from 20 to
  // 150 and Buy from 170 to 300. The three rows leave y at 108, so the buttons start at 132.
  const double half = (w - 3 * kMargin) / 2;
  cancel_->setFrame({kMargin, y + 24, half, 48});
  buy_->setFrame({2 * kMargin + half, y + 24, half, 48});
}

void PaymentSheetViewController::answer(PaymentSheetAnswer::Kind kind) {
  // Taken out before dismissing, so a second tap during the animation finds it empty and returns.
  // The completion carries its own copy and does not need the controller.
  auto answer = std::exchange(answer_, {});
  if (!answer) return;
  dismissViewController(true, [answer, kind] { answer({kind, std::nullopt}); });
}

}  // namespace platform::storekit
