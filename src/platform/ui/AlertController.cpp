/*
 * Keeps the alert's content as plain data and turns it into views in build, which runs when the
 * view loads and again after a change to the title, message, actions or fields. Layout then stacks
 * labels and fields and puts the buttons below them. A touch on a button and tapButton both end in
 * choose, which lets one action through, dismisses the alert if it is presented, and runs the
 * handler afterwards.
 */
#include "platform/ui/AlertController.h"

#include <algorithm>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {
constexpr double kAlertWidth = 270;
constexpr double kButtonHeight = 44;
constexpr double kPadding = 16;
constexpr double kFieldHeight = 28;
}  // namespace

AlertController::AlertController(std::optional<std::string> title, std::optional<std::string> message,
                                 AlertControllerStyle style)
    : alertTitle_(std::move(title)), message_(std::move(message)), style_(style) {
  setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
}

AlertController::~AlertController() = default;

void AlertController::setAlertTitle(std::optional<std::string> t) {
  alertTitle_ = std::move(t);
  if (isViewLoaded()) build();
}

void AlertController::setMessage(std::optional<std::string> m) {
  message_ = std::move(m);
  if (isViewLoaded()) build();
}

void AlertController::addAction(std::shared_ptr<AlertAction> action) {
  if (!action) return;
  actions_.push_back(std::move(action));
  if (isViewLoaded()) build();
}

void AlertController::addTextField(const std::function<void(TextField&)>& configure) {
  if (style_ != AlertControllerStyle::Alert) return;
  auto field = std::make_shared<TextField>(Rect{0, 0, kAlertWidth - 2 * kPadding, kFieldHeight});
  field->setBorderStyle(TextBorderStyle::Line);
  field->setFont(Font::systemFont(13));
  if (configure) configure(*field);
  textFields_.push_back(field);
  if (isViewLoaded()) build();
}

void AlertController::loadView() {
  auto v = std::make_shared<View>(Screen::main().bounds());
  v->setBackgroundColor(Color::rgba(0, 0, 0, 0.4));
  setView(v);
  build();
}

// Throws the old box away and makes a new one, so the views can't drift from the data. The view
// must already be loaded, which is why the setters check isViewLoaded first and loadView calls
// setView before this.
void AlertController::build() {
  auto v = viewIfLoaded();
  if (box_) box_->removeFromSuperview();
  buttons_.clear();
  box_ = std::make_shared<View>();
  box_->setBackgroundColor(Color::rgba(0.97, 0.97, 0.97));
  box_->layer()->setCornerRadius(style_ == AlertControllerStyle::Alert ? 13 : 10);
  box_->setClipsToBounds(true);
  box_->setAccessibilityIdentifier("AlertBox");
  v->addSubview(box_);
  auto addLabel = [&](const std::string& text, const Font& font) {
    auto l = std::make_shared<Label>();
    l->setText(text);
    l->setFont(font);
    l->setNumberOfLines(0);
    l->setTextAlignment(TextAlignment::Center);
    box_->addSubview(l);
  };
  if (alertTitle_ && !alertTitle_->empty()) addLabel(*alertTitle_, Font::boldSystemFont(17));
  if (message_ && !message_->empty()) addLabel(*message_, Font::systemFont(13));
  // The text fields themselves are reused, not recreated, so pointers from textFields() stay good
  // across a rebuild.
  for (auto& f : textFields_) box_->addSubview(f);
  // Action sheets show cancel last; alerts with two buttons put cancel left.
  auto ordered = actions_;
  // The stable partition moves only cancel and keeps the rest as added: a sheet with Cancel, A, B
  // shows A, B, Cancel, and an alert with OK, Cancel shows Cancel, OK. Alerts with another number
  // of buttons keep the order of addAction.
  if (style_ == AlertControllerStyle::ActionSheet) {
    std::stable_partition(ordered.begin(), ordered.end(),
                          [](const auto& a) { return a->style() != AlertActionStyle::Cancel; });
  } else if (ordered.size() == 2) {
    std::stable_partition(ordered.begin(), ordered.end(),
                          [](const auto& a) { return a->style() == AlertActionStyle::Cancel; });
  }
  for (auto& action : ordered) {
    auto b = Button::make(ButtonType::System);
    b->setTitle(action->title());
    Color c = action->style() == AlertActionStyle::Destructive ? Color::rgba(1, 0.23, 0.19) : b->tintColor();
    b->setTitleColor(c);
    if (action->style() == AlertActionStyle::Cancel || action == preferred_)
      b->titleLabel()->setFont(Font::boldSystemFont(17));
    b->setEnabled(action->isEnabled());
    b->setBackgroundColor(Color::rgba(0.97, 0.97, 0.97));
    // The controller owns the button and the button owns this closure, so a strong pointer here
    // would be a cycle that keeps the alert alive for good.
    auto weak = platform::weakSelf(this);
    b->addTarget(weak, ControlEventTouchUpInside, [weak, action](Control&) {
      if (auto self = weak.lock()) self->choose(action);
    });
    box_->addSubview(b);
    buttons_.push_back(b);
  }
  v->setNeedsLayout();
}

// Places the content from top to bottom with y as the running height, which at the end is the
// height of the box. An alert with one text field and two buttons gives 16 + 28 + 8 + 8 = 60 for
// the top of the buttons and 104 for the box.
void AlertController::viewDidLayoutSubviews() {
  auto v = viewIfLoaded();
  if (!v || !box_) return;
  Rect b = v->bounds();
  double width = style_ == AlertControllerStyle::Alert ? kAlertWidth : b.width() - 16;
  double y = kPadding;
  for (auto& sub : box_->subviews()) {
    // Buttons are subviews of the box too, but they span its full width and are placed after the
    // loop.
    if (std::find(buttons_.begin(), buttons_.end(), sub) != buttons_.end()) continue;
    double h = sub->sizeThatFits({width - 2 * kPadding, 0}).height;
    if (dynamic_cast<TextField*>(sub.get())) h = kFieldHeight;
    sub->setFrame({kPadding, y, width - 2 * kPadding, h});
    y += h + 8;
  }
  bool sideBySide = style_ == AlertControllerStyle::Alert && buttons_.size() == 2;
  y += 8;
  if (sideBySide) {
    // The half points left free on both sides of the middle let the darker box behind show as a
    // dividing line: at width 270 the buttons cover 0 to 134.5 and 135.5 to 270.
    double w = width / 2;
    buttons_[0]->setFrame({0, y, w - 0.5, kButtonHeight});
    buttons_[1]->setFrame({w + 0.5, y, w - 0.5, kButtonHeight});
    y += kButtonHeight;
  } else {
    for (auto& button : buttons_) {
      button->setFrame({0, y + 0.5, width, kButtonHeight - 0.5});
      y += kButtonHeight;
    }
  }
  // An alert is centred; an action sheet sits 8 points above the bottom safe area. Content taller
  // than the screen starts at 0, so its top stays visible.
  double top = style_ == AlertControllerStyle::Alert ? (b.height() - y) / 2
                                                     : b.height() - y - 8 - v->safeAreaInsets().bottom;
  box_->setBackgroundColor(Color::rgba(0.8, 0.8, 0.8));
  box_->setFrame({(b.width() - width) / 2, std::max(0.0, top), width, y});
}

// Searches in the order of addAction, not in the order shown, so the first enabled action wins
// when titles repeat.
bool AlertController::tapButton(const std::string& title) {
  for (auto& a : actions_) {
    if (a->title() == title && a->isEnabled()) {
      choose(a);
      return true;
    }
  }
  return false;
}

void AlertController::choose(const std::shared_ptr<AlertAction>& action) {
  // The flag is never reset, so a second tap during the dismissal can't run another handler.
  if (chosen_ || !action->isEnabled()) return;
  chosen_ = true;
  // Dismissal may drop the last other owner, so the closure holds the controller until the handler
  // has run.
  auto keep = shared_from_this();
  // The handler runs once the alert is gone, as on the phone.
  auto run = [keep, action] { action->run(); };
  if (presentingViewController())
    dismissViewController(true, run);
  else
    run();
}

// Walks the whole chain of presented screens and keeps the last match, so the topmost alert wins.
// The result is a plain pointer that doesn't keep the alert alive.
AlertController* AlertController::presentedAlert() {
  Window* w = Window::keyWindow();
  ViewController* vc = w ? w->rootViewController().get() : nullptr;
  AlertController* found = nullptr;
  while (vc) {
    if (auto* a = dynamic_cast<AlertController*>(vc); a && !a->isBeingDismissed()) found = a;
    auto next = vc->presentedViewController();
    vc = next.get();
  }
  return found;
}

}  // namespace platform::ui
