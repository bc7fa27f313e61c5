/*
 * Builds the card in two stages: the constructor creates, styles and nests the subviews, then
 * create() connects the OK button and the row builder, which need a weak pointer to the finished
 * view. New data goes through setHistories(), which stores it and has the datasource run the
 * builder again over histories_. Measuring and placing share layoutCard(), so the height reported
 * to a parent matches the frames set later for the same width.
 */
#include "luckydraw/views/scriptui/KWRCTLuckyDrawHistoryView.h"

#include <algorithm>

#include "luckydraw/KWLuckyDrawHistoryObject.h"
#include "luckydraw/views/KWThemeLuckyDraw.h"
#include "luckydraw/views/scriptui/KWRCTLuckyDrawCardStyle.h"
#include "luckydraw/views/scriptui/KWRCTLuckyDrawHistoryElement.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"
#include "ui/theme/KWThemeRoundActionButton.h"
#include "ui/views/KWScale.h"

namespace tolvan {

// Use this rather than the constructor, which leaves the button unconnected and datasource_ null.
// The callbacks capture a weak pointer because the view itself owns the button and the datasource;
// a strong one would form a cycle and the card would never be freed.
std::shared_ptr<KWRCTLuckyDrawHistoryView> KWRCTLuckyDrawHistoryView::create(
    const platform::ui::Rect& frame) {
  auto view = std::make_shared<KWRCTLuckyDrawHistoryView>(frame);
  std::weak_ptr<KWRCTLuckyDrawHistoryView> weak = view;
  view->okTap_ = view->okButton_->addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&) {
    if (auto self = weak.lock()) self->didTapOk_.sendNext(rx::Unit{});
  });
  // The builder reads histories_ afresh on each run instead of capturing a copy, so a refresh is
  // enough to show new data.
  view->datasource_ = RZElementsDatasource::create(view->tableView_, [weak](RZRootElement& root) {
    auto self = weak.lock();
    if (!self) return;
    RZElement::Elements rows;
    for (const auto& entry : self->histories_) {
      // A null entry gives no row, but an entry without a prize still gives one, with an empty
      // name and no icon. Three entries of which one is null and one has no prize therefore make
      // two rows.
      if (!entry) continue;
      const auto& prize = entry->prize;
      rows.push_back(std::make_shared<KWRCTLuckyDrawHistoryElement>(
          prize ? prize->name : std::string(), prize ? platform::URL::parse(prize->iconURL) : std::nullopt));
    }
    auto section = std::make_shared<RZSectionElement>();
    section->setRows(rows);
    root.setSections({section});
  });
  // histories_ is still empty here, so this first build makes one section without rows.
  view->datasource_->buildElements();
  return view;
}

KWRCTLuckyDrawHistoryView::KWRCTLuckyDrawHistoryView(const platform::ui::Rect& frame)
    : View(frame),
      background_(std::make_shared<platform::ui::ImageView>()),
      container_(std::make_shared<platform::ui::View>()),
      leftHistoryLine_(std::make_shared<platform::ui::View>()),
      historyLabel_(std::make_shared<platform::ui::Label>()),
      rightHistoryLine_(std::make_shared<platform::ui::View>()),
      tableView_(std::make_shared<platform::ui::TableView>(platform::ui::TableViewStyle::Plain)),
      okButton_(platform::ui::Button::make()) {
  const auto& app = *kwAppThemeOf(this);
  const auto& popover = *app.popover();
  background_->setImage(luckyDrawCardImage(app.module<KWThemeLuckyDraw>()->imgRCTHistory()));
  // The table and the OK button are descendants of this image view, so it has to take part in
  // touch handling for them to be reached.
  background_->setUserInteractionEnabled(true);
  container_->setBackgroundColor(platform::ui::Color::clear());
  historyLabel_->setText(kwPhraseOf(this, "ky_luckydraw_history_title"));
  historyLabel_->setFont(KWTheme::boldFontOfSize(17));
  historyLabel_->setTextColor(popover.primaryTextColor());
  historyLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  for (const auto& line : {leftHistoryLine_, rightHistoryLine_})
    line->setBackgroundColor(popover.separatorColor());
  tableView_->setBackgroundColor(platform::ui::Color::clear());
  tableView_->setTableFooterView(std::make_shared<platform::ui::View>());
  tableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
  tableView_->setAccessibilityIdentifier("KWRCTLuckyDrawHistoryView.list");
  KWThemeRoundActionButton::themeActionButton(*okButton_, popover.separatorColor(),
                                              popover.primaryTextColor(), KWTheme::pixel(),
                                              app.common()->colorBtnHighlighted());
  okButton_->setTitle(kwPhraseOf(this, "ky_bt_ok"), platform::ui::ControlStateNormal);
  okButton_->setAccessibilityIdentifier("KWRCTLuckyDrawHistoryView.ok");
  addSubview(background_);
  background_->addSubview(container_);
  container_->addSubview(leftHistoryLine_);
  container_->addSubview(historyLabel_);
  container_->addSubview(rightHistoryLine_);
  container_->addSubview(tableView_);
  container_->addSubview(okButton_);
  // The title stands 6 points above the container's top.
  container_->setClipsToBounds(false);
}

// Ends the signal, so subscribers to didTapOk() learn that no more taps will come from this card.
KWRCTLuckyDrawHistoryView::~KWRCTLuckyDrawHistoryView() {
  didTapOk_.sendCompleted();
}

// Returns 0 when the image is missing; sizeThatFits() then reports a width of 0 unless the caller
// gave a positive one.
double KWRCTLuckyDrawHistoryView::preferredWidth() {
  auto image = platform::ui::ImageAssets::shared().named("popup_history_bg");
  return image ? image->size().width : 0;
}

void KWRCTLuckyDrawHistoryView::setHistories(
    std::vector<std::shared_ptr<KWLuckyDrawHistoryObject>> histories) {
  // Must come before the refresh, because the builder reads this member. The null check covers a
  // view made by the constructor alone.
  histories_ = std::move(histories);
  if (datasource_) datasource_->refresh();
}

// Computes the frames from the top down and sets them only when `apply` is true; either way it
// returns the full card height. For example, a width of 320 gives cw = 320 - 36 = 284. With a
// title 20 high, a list 250 high and a button 44 high, the title ends at 14, the list runs from 34
// to 284 and the button from 301 to 345. The container is then 362 high and the card 98 + 362 + 10
// = 470.
double KWRCTLuckyDrawHistoryView::layoutCard(double width, bool apply) const {
  const double cw = std::max(0.0, width - 2 * kContainerSide);
  const auto title = historyLabel_->sizeThatFits({cw, 1000});
  // A title wider than the container is cut to its width, so the centred frame can't start at a
  // negative x.
  const double titleWidth = std::min(title.width, cw);
  // In the container's coordinates.
  const platform::ui::Rect titleFrame{(cw - titleWidth) / 2, -6, titleWidth, title.height};
  // Half a pixel is taken off so that the hairline's middle, not its top edge, lies on the title's
  // middle.
  const double lineY = titleFrame.midY() - KWTheme::pixel() / 2;
  const platform::ui::Rect list{kInset, titleFrame.maxY() + 20, std::max(0.0, cw - 2 * kInset),
                                KWScale::scaleCGFloatHeight(kListHeight)};
  const double okHeight = KWThemeRoundActionButton::actionButtonHeight();
  const platform::ui::Rect ok{kInset, list.maxY() + 17, std::max(0.0, cw - 2 * kInset), okHeight};
  const double containerHeight = ok.maxY() + kInset;
  if (apply) {
    background_->setFrame(bounds());
    container_->setFrame({kContainerSide, kContainerTop, cw, containerHeight});
    historyLabel_->setFrame(titleFrame);
    // Each line stops 10 points short of the title. With cw = 284 and a title 100 wide, from 92 to
    // 192, both lines are 65 long: 17 to 82 and 202 to 267. A title that leaves no room gives a
    // width of 0, not a negative one.
    leftHistoryLine_->setFrame(
        {kInset, lineY, std::max(0.0, titleFrame.minX() - 10 - kInset), KWTheme::pixel()});
    rightHistoryLine_->setFrame({titleFrame.maxX() + 10, lineY,
                                 std::max(0.0, cw - kInset - titleFrame.maxX() - 10), KWTheme::pixel()});
    tableView_->setFrame(list);
    okButton_->setFrame(ok);
  }
  return kContainerTop + containerHeight + kContainerBottom;
}

// The proposed height is ignored; only a positive width is honoured.
platform::ui::Size KWRCTLuckyDrawHistoryView::sizeThatFits(platform::ui::Size size) const {
  const double width = size.width > 0 ? size.width : preferredWidth();
  return {width, layoutCard(width, false)};
}

void KWRCTLuckyDrawHistoryView::layoutSubviews() {
  View::layoutSubviews();
  layoutCard(bounds().width(), true);
}

}  // namespace tolvan
