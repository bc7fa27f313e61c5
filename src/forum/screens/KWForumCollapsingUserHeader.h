#pragma once
// The top of both forums' user-threads pages: a title bar of the page's own
// (back button, the user's name fading in), the user header under it, and
// the list below. Scrolling the list first collapses the header up under the
// title bar; only a fully collapsed header lets the list itself scroll, and a
// pull first brings the header back before the rest reaches the list's
// pull-to-refresh. The pages own their list, follow and loading logic; this
// owns the views of the top, their frames, colours and the collapse.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class Label;
class TableView;
class View;
}  // namespace platform::ui

namespace tolvan {

class KWForumUserHeaderView;
class KWLayoutableButton;
class KWThemeCommon;
class KWWebLoadingView;

// One scroll report of the collapsing header: the new progression, the
// table offset to set (none: leave it) and whether the list handles the
// scroll itself.
struct KWForumHeaderCollapseStep {
  double progression = 0;
  std::optional<double> offset;
  bool listScrolls = true;

  static KWForumHeaderCollapseStep forScroll(double progression, double offsetY, double headerHeight);
};

class KWForumCollapsingUserHeader {
 public:
  // The back button's side: 36 points, 5 in from the left and below the status bar.
  static constexpr double kBackButtonSize = 36;

  // Where the two pages lay their top out differently: the older forum's
  // title starts 41 points in and its table keeps the height of the space
  // below the title bar (its lower part below the screen's edge while the
  // header shows); the newer forum's title starts at the back button's
  // right edge and its table ends at the view's bottom.
  struct Metrics {
    double titleInset = 41;
    bool tableEndsAtBottom = false;
  };

  // Makes the views with zero frames; the back button shows the return arrow.
  explicit KWForumCollapsingUserHeader(Metrics metrics);

  // Adds the views to `root` in their order (the back button in front of
  // all); the header is the page's, made with the page as its delegate.
  void install(platform::ui::View& root, std::shared_ptr<KWForumUserHeaderView> header,
               const std::string& title);
  void layout(const platform::ui::Rect& bounds) const;
  void applyTheme(const KWThemeCommon& common) const;

  // The page's answer to a scroll of its table: `listScrolls` true lets the
  // list handle it (paging, pull-to-refresh), false means the header took
  // all of it; `moved` says the progression or the offset changed, and the
  // page lays out again.
  struct Scroll {
    bool listScrolls = true;
    bool moved = false;
  };
  Scroll absorbScroll();
  // A status-bar tap: the whole header shows again.
  void reset() { progression_ = 0; }

  double progression() const { return progression_; }
  const std::shared_ptr<KWLayoutableButton>& backBtn() const { return backBtn_; }
  const std::shared_ptr<platform::ui::Label>& titleView() const { return titleView_; }
  const std::shared_ptr<platform::ui::View>& navDivider() const { return navDivider_; }
  const std::shared_ptr<KWForumUserHeaderView>& header() const { return header_; }
  const std::shared_ptr<platform::ui::View>& headerDivider() const { return headerDivider_; }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<KWWebLoadingView>& loadingView() const { return loadingView_; }

 private:
  void setTableOffset(double y, double reported) const;

  Metrics metrics_;
  double progression_ = 0;
  std::shared_ptr<KWLayoutableButton> backBtn_;
  std::shared_ptr<platform::ui::Label> titleView_;
  std::shared_ptr<platform::ui::View> navDivider_;
  std::shared_ptr<KWForumUserHeaderView> header_;
  std::shared_ptr<platform::ui::View> headerDivider_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<KWWebLoadingView> loadingView_;
};

}  // namespace tolvan
