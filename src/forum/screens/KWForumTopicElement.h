#pragma once
// The forum's topic card above the latest threads: the topic's picture with
// a ribbon over its top edge (the topic phrase, a comment icon and the
// comment count), the title, and one comment line that rolls to the next
// comment every 2 seconds (with two comments or more). Measured on one
// shared off-screen cell per width; a measuring fill starts no timer.
//
// The roll's timer holds the cell weakly and runs only while the cell is in
// a window: it stops when the cell leaves its window, is reused or goes,
// and starts again when a filled cell comes back to a window. A fill clears
// the previous topic's picture and comment lines, so a reused cell never
// shows an earlier topic's.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "forum/KWForumTopic.h"
#include "platform/ui/Geometry.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace platform {
class Timer;
}
namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace tolvan {

class KWForumTopicElementCell : public RZElementCell {
 public:
  static constexpr double kRollInterval = 2.0;
  static constexpr double kRollDuration = 0.3;
  static constexpr double kInset = 12;

  KWForumTopicElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  ~KWForumTopicElementCell() override;
  std::string className() const override { return "KWForumTopicElementCell"; }
  static KWForumTopicElementCell& sizingCell();

  void setTopic(const KWForumTopic& topic, bool shouldAnimateComment);
  void rotateComment();
  void prepareForReuse() override;
  void didMoveToWindow() override;
  void configureTheme() override;
  void layoutSubviews() override;
  // The card's height for a width (from the fonts and the ribbon's image).
  double fittingHeightForWidth(double width) const;

  const std::optional<KWForumTopic>& topic() const { return topic_; }
  uint64_t foregroundCommentIndex() const { return foregroundCommentIndex_; }
  bool isRolling() const { return static_cast<bool>(commentTimer_); }
  platform::ui::ImageView& bgrImageView() const { return *bgrImageView_; }
  platform::ui::Label& titleLabel() const { return *title_; }
  platform::ui::Label& commentCountLabel() const { return *commentCount_; }
  platform::ui::Label& topicLabel() const { return *topicLb_; }
  platform::ui::Label& commentForeground() const { return *commentForeground_; }
  platform::ui::Label& commentBackground() const { return *commentBackground_; }

 private:
  void startTimer();
  void stopTimer();
  static std::string commentText(const KWForumTopicComment& comment);

  std::optional<KWForumTopic> topic_;
  bool animate_ = false;
  std::shared_ptr<platform::ui::View> bgrView_;
  std::shared_ptr<platform::ui::ImageView> bgrImageView_;
  std::shared_ptr<platform::ui::ImageView> headerView_;
  std::shared_ptr<platform::ui::View> headerContentView_;
  std::shared_ptr<platform::ui::Label> topicLb_;
  std::shared_ptr<platform::ui::View> divider_;
  std::shared_ptr<platform::ui::ImageView> commentIcon_;
  std::shared_ptr<platform::ui::Label> commentCount_;
  std::shared_ptr<platform::ui::Label> title_;
  std::shared_ptr<platform::ui::Label> commentBackground_;
  std::shared_ptr<platform::ui::Label> commentForeground_;
  uint64_t foregroundCommentIndex_ = 0;
  std::shared_ptr<platform::Timer> commentTimer_;
};

class KWForumTopicElement : public RZElement, public RZElementDynamicHeight {
 public:
  explicit KWForumTopicElement(KWForumTopic topic);
  std::string className() const override { return "KWForumTopicElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double width) override;
  const KWForumTopic& topic() const { return topic_; }
  const platform::ui::Size& cachedSize() const { return cachedSize_; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWForumTopicElement>(topic_);
  }

 private:
  KWForumTopic topic_;
  platform::ui::Size cachedSize_{};
};

}  // namespace tolvan
