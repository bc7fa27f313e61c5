/*
 * Pairs a grid element that carries one emoticon with the cell that draws it. The element makes
 * its cell and gives the size; the cell takes an element through setElement, pulls the emoticon
 * out and loads its picture. The cell holds the element weakly but the emoticon strongly.
 */
#pragma once
// One emoticon of the emoji keyboard's grid: a 38 × 46 item whose cell
// shows the emoticon's picture (30 × 30, centred), loaded through the image
// library and tried again a minute after a failure while the cell still
// shows that emoticon.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Forward.h"
#include "ui/elements/KWCollElement.h"

namespace tolvan {

class KWRichTextElementEmoticon;

class KWKeyboardEmojiElement : public KWCollElement, public KWCollElementDynamicSize {
 public:
  // Both classes report this name, the element for the cell it wants and the cell for itself, so
  // the two have to agree.
  static constexpr const char* kCellClass = "KWKeyboardEmojiElementCell";
  explicit KWKeyboardEmojiElement(std::shared_ptr<KWRichTextElementEmoticon> emoticon)
      : emoticonElem(std::move(emoticon)) {}
  std::string cellClassName() const override { return kCellClass; }
  std::shared_ptr<platform::ui::CollectionViewCell> makeCell() const override;
  platform::ui::Size cellSize() const override { return {38, 46}; }
  // Repeats the size in cellSize, so the two change together; the collection view's size plays no
  // part.
  platform::ui::Size cellSizeWithCollectionViewSize(platform::ui::Size,
                                                    platform::ui::CollectionViewLayout&) override {
    return {38, 46};
  }

  std::shared_ptr<KWRichTextElementEmoticon> emoticonElem;
};

class KWKeyboardEmojiElementCell : public platform::ui::CollectionViewCell, public KWCollElementCell {
 public:
  static constexpr double kRetrySeconds = 60;

  KWKeyboardEmojiElementCell();
  ~KWKeyboardEmojiElementCell() override;
  std::string className() const override { return KWKeyboardEmojiElement::kCellClass; }

  // Null once the element is gone, as the cell does not own it.
  std::shared_ptr<KWCollElement> element() const override { return element_.lock(); }
  void setElement(const std::shared_ptr<KWCollElement>& element) override;
  const std::shared_ptr<KWRichTextElementEmoticon>& emoticonElem() const { return emoticonElem_; }
  void setEmoticonElem(std::shared_ptr<KWRichTextElementEmoticon> emoticon);
  platform::ui::ImageView& imageView() const { return *imageView_; }
  void layoutSubviews() override;

 private:
  void dowloadElementImage();

  std::shared_ptr<platform::ui::ImageView> imageView_;
  std::weak_ptr<KWCollElement> element_;
  std::shared_ptr<KWRichTextElementEmoticon> emoticonElem_;
  // 0 means that no retry is pending; setEmoticonElem and the destructor cancel by this id.
  platform::TimerId retry_ = 0;
};

}  // namespace tolvan
