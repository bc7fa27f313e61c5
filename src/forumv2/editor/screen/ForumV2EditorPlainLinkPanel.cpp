/*
 * Builds a bordered box with a one-line address and a close button, and tells its owner how high
 * the box should be. The constructor wires everything once; after that setLinkText changes the
 * label and requests a layout, which the box carries out from its own bounds. Measuring and layout
 * share kInset, so a box given fittingHeight leaves the label the height it asked for.
 */
#include "forumv2/editor/screen/ForumV2EditorPlainLinkPanel.h"

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/View.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAssetEdit.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWCloseButton.h"

namespace tolvan {

namespace {

constexpr double kInset = 10;
constexpr double kCloseSide = 20;

// Lays the label and the button out whenever the box changes size, and
// colours the address and the border with the theme, now and on a switch.
class LinkBoxView : public platform::ui::View, public KWThemeable {
 public:
  std::string className() const override { return "ForumV2EditorPlainLinkPanel"; }
  // Weak because the panel already owns the label and the button; layout and theming skip one that
  // is gone.
  std::weak_ptr<platform::ui::Label> label;
  std::weak_ptr<platform::ui::View> close;
  void configureTheme() override {
    const auto theme = kwAppThemeOf(this);
    if (!theme) return;
    if (auto l = label.lock()) l->setTextColor(theme->common()->primaryTextColor());
    layer()->setBorderColor(theme->assetEdit()->colorSelect());
  }
  void layoutSubviews() override {
    View::layoutSubviews();
    const auto b = bounds();
    // The clamp keeps a very small box from giving a negative size: a width of 15 would leave 15 -
    // 20 = -5, so 0 is used.
    if (auto l = label.lock())
      l->setFrame(
          {kInset, kInset, std::max(0.0, b.width() - 2 * kInset), std::max(0.0, b.height() - 2 * kInset)});
    if (auto c = close.lock()) c->setFrame({b.width() - kCloseSide, 0, kCloseSide, kCloseSide});
  }
};

}  // namespace

ForumV2EditorPlainLinkPanel::ForumV2EditorPlainLinkPanel() {
  auto box = std::make_shared<LinkBoxView>();
  const auto theme = kwAppThemeOf(box.get());
  label_ = std::make_shared<platform::ui::Label>();
  label_->setFont(KWTheme::fontOfSize(14));
  label_->setNumberOfLines(1);
  label_->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
  close_ = std::make_shared<KWCloseButton>(platform::ui::Rect{0, 0, kCloseSide, kCloseSide},
                                           theme->assetEdit()->colorSelect());
  close_->setAccessibilityIdentifier(kCloseID);
  // The handler holds the shared slot, not a copy of the callback, so a callback given later
  // through setOnClose is the one called. An empty slot makes the tap do nothing.
  close_->addTarget(close_, platform::ui::ControlEventTouchUpInside,
                    [onClose = onClose_](platform::ui::Control&) {
                      if (*onClose) (*onClose)();
                    });
  box->addSubview(label_);
  box->addSubview(close_);
  // Both must be set before configureTheme runs below, or the label would miss its first colour.
  box->label = label_;
  box->close = close_;
  box->layer()->setBorderWidth(1);
  box->layer()->setCornerRadius(4);
  kwRegisterThemeable(box.get(), box);
  box->configureTheme();
  view_ = box;
}

void ForumV2EditorPlainLinkPanel::setLinkText(const std::string& text) {
  label_->setText(text);
  view_->setNeedsLayout();
}

// An empty address measures 20, the two insets alone; a label 17 high gives 37.
double ForumV2EditorPlainLinkPanel::fittingHeight(double width) {
  const double labelHeight =
      label_->text().empty() ? 0 : label_->sizeThatFits({std::max(0.0, width - 2 * kInset), 1e6}).height;
  return labelHeight + 2 * kInset;
}

}  // namespace tolvan
