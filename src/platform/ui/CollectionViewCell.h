/*
 * Holds what a cell carries between uses: a reuse identifier, one content view kept for life, and
 * selected and highlighted flags that drive its backgrounds. The two flag setters are virtual so a
 * subclass can react to a change, and the background accessors pass through to the helper that
 * holds those views.
 */
#pragma once
// The reusable views of a collection view: cells (with a content view,
// background views and selection) and supplementary views (headers,
// footers), each with the identifier it is reused under.

#include <string>

#include "platform/ui/CellBackgroundViews.h"
#include "platform/ui/View.h"

namespace platform::ui {

class CollectionReusableView : public View {
 public:
  CollectionReusableView() = default;
  std::string className() const override { return "CollectionReusableView"; }
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  void setReuseIdentifier(std::string id) { reuseIdentifier_ = std::move(id); }
  // Does nothing here, so a reused view keeps its earlier state unless an override or the caller
  // resets it.
  virtual void prepareForReuse() {}

 private:
  std::string reuseIdentifier_;
};

class CollectionViewCell : public CollectionReusableView {
 public:
  CollectionViewCell();
  std::string className() const override { return "CollectionViewCell"; }

  View& contentView() const { return *contentView_; }
  const std::shared_ptr<View>& backgroundView() const { return backgrounds_.background(); }
  void setBackgroundView(std::shared_ptr<View> v) { backgrounds_.setBackground(*this, std::move(v)); }
  const std::shared_ptr<View>& selectedBackgroundView() const { return backgrounds_.selectedBackground(); }
  void setSelectedBackgroundView(std::shared_ptr<View> v) {
    backgrounds_.setSelectedBackground(*this, std::move(v));
  }
  bool isSelected() const { return selected_; }
  // An override must call this one, or isSelected and the backgrounds go stale.
  virtual void setSelected(bool s);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool h);

  void layoutSubviews() override;

 private:
  std::shared_ptr<View> contentView_;
  CellBackgroundViews backgrounds_;
  bool selected_ = false;
  bool highlighted_ = false;
};

}  // namespace platform::ui
