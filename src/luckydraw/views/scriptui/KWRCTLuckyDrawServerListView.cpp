/*
 * Lets the user pick one entry from a drop-down list and confirm or cancel. The constructor builds
 * the views, and initWithLuckyDrawServerArr() then connects the buttons and the row builder. A row
 * tap goes through updateSelectedServer(), which stores the index, updates the label and toggles
 * the list; Play later sends the entry at that index. The open state in showList_ drives the
 * card's height, so each toggle also asks the parent for a new layout.
 */
#include "luckydraw/views/scriptui/KWRCTLuckyDrawServerListView.h"

#include <algorithm>
#include <numbers>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

// The connections are made here and not in the constructor because they need a weak pointer to the
// view. The view owns the buttons and the datasource, so strong captures would keep it alive for
// good.
std::shared_ptr<KWRCTLuckyDrawServerListView> KWRCTLuckyDrawServerListView::initWithLuckyDrawServerArr(
    std::vector<KWLuckyDrawServerObject> servers) {
  auto view = std::make_shared<KWRCTLuckyDrawServerListView>(std::move(servers));
  std::weak_ptr<KWRCTLuckyDrawServerListView> weak = view;
  view->taps_.push_back(view->btnCancel_->addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&) {
    if (auto self = weak.lock()) self->didTapCancel_.sendNext(rx::Unit{});
  }));
  view->taps_.push_back(view->btnOK_->addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&) {
    // The entry chosen at the moment of the tap.
    auto self = weak.lock();
    // With no entries, index 0 fails this check and the tap sends nothing.
    if (self && self->selectedIndex_ < self->serverArr_.size())
      self->didSelectServer_.sendNext(self->serverArr_[self->selectedIndex_]);
  }));
  view->taps_.push_back(
      view->btnToggleServerList_->addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&) {
        if (auto self = weak.lock()) self->toggleServerList();
      }));
  // Read once and captured by value, so later rebuilds of the rows use the same colour.
  const auto rowTitleColor = kwAppThemeOf(view.get())->common()->primaryLighterTextColor();
  view->datasource_ =
      RZElementsDatasource::create(view->tableView_, [weak, rowTitleColor](RZRootElement& root) {
        auto self = weak.lock();
        if (!self) return;
        RZElement::Elements rows;
        for (size_t i = 0; i < self->serverArr_.size(); ++i) {
          auto row = KWLabelElement::create(self->serverArr_[i].displayName());
          row->setCellContentPadding({15, 12, 15, 12});
          row->setTitleColor(rowTitleColor);
          row->setBackgroundColor(platform::ui::Color::clear());
          row->setBorderStyle(RZElementBorderStyleBottom);
          row->setTitleFont(KWTheme::fontOfSize(17));
          // The row remembers its index, not its entry. That holds because serverArr_ is not
          // changed after construction, so row i and entry i stay matched.
          row->setOnTap([weak, i](RZElement&) {
            if (auto s = weak.lock()) s->updateSelectedServer(i);
          });
          rows.push_back(row);
        }
        auto section = std::make_shared<RZSectionElement>();
        section->setRows(rows);
        root.setSections({section});
      });
  view->datasource_->setAutoDeselect(true);
  // Has to run before the list is first opened, because listHeight() adds up the rows of the built
  // root.
  view->datasource_->buildElements();
  view->configureConstraints();
  return view;
}

KWRCTLuckyDrawServerListView::KWRCTLuckyDrawServerListView(std::vector<KWLuckyDrawServerObject> servers)
    : serverArr_(std::move(servers)),
      container_(std::make_shared<platform::ui::View>()),
      serverLabel_(std::make_shared<platform::ui::Label>()),
      tableView_(std::make_shared<platform::ui::TableView>(platform::ui::TableViewStyle::Plain)),
      serverContainer_(std::make_shared<platform::ui::View>()),
      currentServerLabel_(std::make_shared<platform::ui::Label>()),
      btnToggleServerList_(platform::ui::Button::make()),
      imgToggleServerList_(std::make_shared<platform::ui::ImageView>()),
      btnContainer_(std::make_shared<platform::ui::View>()),
      btnOK_(platform::ui::Button::make()),
      btnCancel_(platform::ui::Button::make()) {
  const auto& common = *kwAppThemeOf(this)->common();
  const double pixel = KWTheme::pixel();
  container_->setBackgroundColor(common.bgColor());
  container_->layer()->setCornerRadius(3);
  container_->setClipsToBounds(true);
  serverLabel_->setTextColor(common.primaryTextColor());
  serverLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  serverLabel_->setFont(KWTheme::fontOfSize(17));
  serverLabel_->setText(kwPhraseOf(this, "ky_label_choose_server"));
  // The separator colour shows through the one-pixel gaps that layoutCard() leaves beside the
  // buttons and so draws the divider between them.
  btnContainer_->setBackgroundColor(common.separatorColor());
  btnContainer_->layer()->setBorderWidth(pixel);
  btnContainer_->layer()->setBorderColor(common.separatorColor());
  btnContainer_->setClipsToBounds(true);
  for (const auto& [button, key, id] :
       {std::tuple{btnOK_, "ky_label_play", "KWRCTLuckyDrawServerListView.play"},
        std::tuple{btnCancel_, "ky_bt_cancel", "KWRCTLuckyDrawServerListView.cancel"}}) {
    button->setTitle(kwPhraseOf(this, key), platform::ui::ControlStateNormal);
    button->setTitleColor(common.primaryTextColor(), platform::ui::ControlStateNormal);
    button->titleLabel()->setFont(KWTheme::fontOfSize(18));
    button->titleLabel()->setTextAlignment(platform::ui::TextAlignment::Center);
    button->setBackgroundImage(KWTheme::imageForColor(common.bgColor()), platform::ui::ControlStateNormal);
    button->setBackgroundImage(KWTheme::imageForColor(common.colorBtnHighlighted()),
                               platform::ui::ControlStateHighlighted);
    button->setAccessibilityIdentifier(id);
  }
  serverContainer_->setBackgroundColor(platform::ui::Color::clear());
  serverContainer_->layer()->setBorderWidth(pixel);
  serverContainer_->layer()->setBorderColor(common.separatorColor());
  serverContainer_->layer()->setCornerRadius(2);
  serverContainer_->setClipsToBounds(true);
  currentServerLabel_->setTextColor(common.primaryTextColor());
  currentServerLabel_->setTextAlignment(platform::ui::TextAlignment::Left);
  currentServerLabel_->setFont(KWTheme::fontOfSize(17));
  // Shows the first entry, in step with selectedIndex_ starting at 0.
  currentServerLabel_->setText(serverArr_.empty() ? std::string() : serverArr_.front().displayName());
  btnToggleServerList_->setAccessibilityIdentifier("KWRCTLuckyDrawServerListView.toggle");
  auto arrow = platform::ui::ImageAssets::shared().named("btn_login_arrowDown");
  // Template mode makes the arrow take the tint colour set below instead of the picture's own
  // colours. A missing asset leaves the image view empty.
  imgToggleServerList_->setImage(
      arrow ? arrow->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate) : nullptr);
  imgToggleServerList_->setTintColor(common.colorIconTint());
  tableView_->setBackgroundColor(platform::ui::Color::clear());
  tableView_->setTableFooterView(std::make_shared<platform::ui::View>());
  tableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
  tableView_->layer()->setBorderWidth(pixel);
  tableView_->layer()->setBorderColor(common.separatorColor());
  tableView_->layer()->setCornerRadius(2);
  tableView_->setAccessibilityIdentifier("KWRCTLuckyDrawServerListView.list");
  addSubview(container_);
  container_->addSubview(serverLabel_);
  container_->addSubview(serverContainer_);
  serverContainer_->addSubview(currentServerLabel_);
  serverContainer_->addSubview(imgToggleServerList_);
  // Added after the box, so the button lies over the label and arrow and receives the taps meant
  // for them.
  container_->addSubview(btnToggleServerList_);
  container_->addSubview(tableView_);
  container_->addSubview(btnContainer_);
  btnContainer_->addSubview(btnCancel_);
  btnContainer_->addSubview(btnOK_);
}

// Adds no constraints: frames come from layoutCard(). This only marks the intrinsic size and the
// layout as out of date.
void KWRCTLuckyDrawServerListView::configureConstraints() {
  invalidateIntrinsicContentSize();
  setNeedsLayout();
}

// Flips the open state, then lays the card's contents out at once. The card's own bounds belong to
// the parent, so the parent is marked for layout last, to measure the card again and give it its
// new height.
void KWRCTLuckyDrawServerListView::toggleServerList() {
  showList_ = !showList_;
  imgToggleServerList_->setTransform(showList_ ? platform::ui::AffineTransform::rotation(std::numbers::pi)
                                               : platform::ui::AffineTransform::identity());
  configureConstraints();
  setNeedsLayout();
  layoutIfNeeded();
  if (auto* parent = superview()) parent->setNeedsLayout();
}

// Ignores an index out of range, leaving both the choice and the list as they were. Otherwise it
// toggles the list rather than explicitly closing it: after a row tap that means closing, but a
// call made while the list is closed opens it, even if the index is the one already chosen.
void KWRCTLuckyDrawServerListView::updateSelectedServer(uint64_t index) {
  if (index >= serverArr_.size()) return;
  selectedIndex_ = index;
  currentServerLabel_->setText(serverArr_[index].displayName());
  toggleServerList();
}

// Adds up the rows at the width the list has in a card of kWidth, 250 - 44 = 206. Three rows of 50
// give 150, while six would need 300 and are capped at 250. Without a built root the result is 0.
double KWRCTLuckyDrawServerListView::listHeight() const {
  double rows = 0;
  const double width = std::max(0.0, kWidth - 2 * kBoxSide);
  if (auto root = datasource_ ? datasource_->rootElement() : nullptr) {
    for (const auto& section : root->sections())
      for (const auto& row : section->rows()) {
        // A row that can compute its own height is asked for it; any other counts as one default
        // cell.
        auto* dynamic = dynamic_cast<RZElementDynamicHeight*>(row.get());
        rows += dynamic ? dynamic->requiredHeightForWidth(width) : datasource_->defaultCellHeight();
      }
  }
  return std::min(rows, kMaxListHeight);
}

// Stacks title, box, list and button bar, each placed from the bottom of the one before, and
// returns the total height; frames are set only when `apply` is true. At width 250, with a title
// and current label both 20 high, the title ends at 42, the box runs from 72 to 122 and, with the
// list closed, the bar from 142 to 192, so the card is 214 high. An open list of 150 moves the bar
// down and makes it 364.
double KWRCTLuckyDrawServerListView::layoutCard(double width, bool apply) const {
  const double boxWidth = std::max(0.0, width - 2 * kBoxSide);
  const auto title = serverLabel_->sizeThatFits({width, 1000});
  const platform::ui::Rect titleFrame{(width - std::min(title.width, width)) / 2, 22,
                                      std::min(title.width, width), title.height};
  const double arrowSide = 20;
  // Leaves 12 points before the label, 12 between label and arrow, the arrow's 20 and 5 after it.
  // A box 206 wide gives 157: the label ends at 169 and the arrow starts at 181.
  const double currentWidth = std::max(0.0, boxWidth - 12 - 12 - arrowSide - 5);
  const double currentHeight = currentServerLabel_->sizeThatFits({currentWidth, 1000}).height;
  const platform::ui::Rect box{kBoxSide, titleFrame.maxY() + 30, boxWidth, 15 + currentHeight + 15};
  // A closed list keeps its place with height 0, so the bar below needs no separate case.
  const platform::ui::Rect list{box.minX(), box.maxY(), boxWidth, showList_ ? listHeight() : 0};
  const platform::ui::Rect bar{box.minX(), list.maxY() + 20, boxWidth, kBarHeight};
  const double height = bar.maxY() + 22;
  if (apply) {
    container_->setFrame({0, 0, width, height});
    serverLabel_->setFrame(titleFrame);
    serverContainer_->setFrame(box);
    currentServerLabel_->setFrame({12, 15, currentWidth, currentHeight});
    // The arrow is turned by half a circle while the list is open, so it is placed by bounds and
    // centre, which don't depend on the transform.
    imgToggleServerList_->setBounds({0, 0, arrowSide, arrowSide});
    imgToggleServerList_->setCenter({boxWidth - 5 - arrowSide / 2, 15 + currentHeight / 2});
    btnToggleServerList_->setFrame({box.minX(), box.minY(), boxWidth, 15 + currentHeight});
    tableView_->setFrame(list);
    btnContainer_->setFrame(bar);
    // Half the bar's height makes the ends semicircles; the clipping set in the constructor cuts
    // the buttons to that shape.
    btnContainer_->layer()->setCornerRadius(kBarHeight / 2);
    const double pixel = KWTheme::pixel();
    // In a bar 206 wide, Cancel ends at 103 and Play starts one pixel later, which leaves the
    // divider between them.
    btnCancel_->setFrame({pixel, 0, std::max(0.0, boxWidth / 2 - pixel), kBarHeight});
    btnOK_->setFrame({boxWidth / 2 + pixel, 0, std::max(0.0, boxWidth / 2 - pixel), kBarHeight});
  }
  return height;
}

// The proposed height is ignored, so callers may pass 0 for it; a width of 0 or less falls back to
// kWidth.
platform::ui::Size KWRCTLuckyDrawServerListView::sizeThatFits(platform::ui::Size size) const {
  const double width = size.width > 0 ? size.width : kWidth;
  return {width, layoutCard(width, false)};
}

void KWRCTLuckyDrawServerListView::layoutSubviews() {
  View::layoutSubviews();
  layoutCard(bounds().width(), true);
}

}  // namespace tolvan
