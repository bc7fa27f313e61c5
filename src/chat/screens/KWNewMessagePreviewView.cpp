/*
 * Fills and lays out the one-line message bar. create() builds the subviews and the tap
 * recognizer; setMessage() then turns a message into a text and a picture flag and asks for a
 * layout, and layoutSubviews() places the icon from the flag and the measured text. The text
 * context should be set before setMessage(), since the text is computed there and not again when
 * the context changes. A tap goes to the delegate, and the view does not hide itself.
 */
#include "chat/screens/KWNewMessagePreviewView.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>
#include <limits>

#include "chat/KWMessageElementTexts.h"
#include "chat/KWMessageElementVM.h"
#include "chat/KWMessageVM.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWColorAdditions.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::Size;

std::shared_ptr<KWNewMessagePreviewView> KWNewMessagePreviewView::create(const Rect& frame) {
  auto view = std::make_shared<KWNewMessagePreviewView>(frame);
  // Runs after make_shared because setup() takes a weak self, which needs an owning shared_ptr.
  view->setup();
  return view;
}

KWNewMessagePreviewView::KWNewMessagePreviewView(const Rect& frame) : platform::ui::View(frame) {}

void KWNewMessagePreviewView::setup() {
  setBackgroundColor(platform::ui::Color::white(0, 0.35));
  auto& assets = platform::ui::ImageAssets::shared();
  arrowImage_ = std::make_shared<platform::ui::ImageView>(assets.named("icon_arrow_down_incoming_text"));
  addSubview(arrowImage_);
  textLabel_ = std::make_shared<platform::ui::Label>();
  textLabel_->setFont(KWTheme::fontOfSize(14));
  // The fallback is used only if the hex string fails to parse.
  textLabel_->setTextColor(colorFromHexString("#fefefe").value_or(platform::ui::Color::white(1, 1)));
  textLabel_->setNumberOfLines(1);
  textLabel_->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
  addSubview(textLabel_);
  imageView_ = std::make_shared<platform::ui::ImageView>(assets.named("icon_msg_picture_white"));
  addSubview(imageView_);
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  auto weak = platform::weakSelf(this);
  // The recognizer belongs to the view, so a strong capture of the view would form a cycle and
  // neither would be freed.
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->didTapView();
  });
  addGestureRecognizer(tap);
  setUserInteractionEnabled(true);
}

void KWNewMessagePreviewView::setMessage(std::shared_ptr<KWMessageElementVM> message,
                                         const std::string& senderName) {
  message_ = std::move(message);
  std::string text;
  bool picture = false;
  // Without a message or its view model the bar shows just the sender and a colon, with no icon.
  // The same text appears when there is no text context or no preview text, though a picture
  // message still gets its icon.
  if (message_ && message_->messageVM()) {
    const auto& vm = *message_->messageVM();
    if (texts_) text = vm.previewText(*texts_).value_or("");
    picture = vm.isPreviewImage();
  }
  textLabel_->setText(senderName + ": " + text);
  imageView_->setHidden(!picture);
  setNeedsLayout();
}

void KWNewMessagePreviewView::didTapView() {
  if (auto d = delegate_.lock()) d->hideMessagePreview();
}

void KWNewMessagePreviewView::layoutSubviews() {
  platform::ui::View::layoutSubviews();
  // An unlimited width makes each view report its natural one-line size instead of one already cut
  // to the bar.
  const double unbounded = std::numeric_limits<double>::max();
  const double W = bounds().width();
  const double H = bounds().height();
  const Size arrow = arrowImage_->sizeThatFits(Size{unbounded, H});
  arrowImage_->setFrame(Rect{0, 0, arrow.width, arrow.height});
  const double x = arrowImage_->frame().maxX();
  const Size label = textLabel_->sizeThatFits(Size{unbounded, H});
  if (imageView_->isHidden()) {
    // Without an icon the label takes all the room after the arrow, and its tail truncation
    // handles longer text.
    textLabel_->setFrame(Rect{x, 0, W - x, arrow.height});
    return;
  }
  const Size icon = imageView_->sizeThatFits(Size{unbounded, H});
  // Short text keeps its own width so that the icon follows it directly. With W 320, an arrow of
  // 20, an icon of 16 and a label of 100, the smallest of 304, 300 and 100 is 100, and the icon
  // starts at 120.
  const double width = std::min({W - icon.width, W - x, label.width});
  textLabel_->setFrame(Rect{x, 0, width, arrow.height});
  imageView_->setFrame(Rect{textLabel_->frame().maxX(), (H - icon.height) / 2, icon.width, icon.height});
}

}  // namespace tolvan
