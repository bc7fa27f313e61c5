#pragma once
// One option of a poll being written: a delete button, a square picture
// (image options only) and a one-line text of at most 30 user-perceived
// characters (a longer edit is cut between characters, never inside one).
// It knows whether it may be sent and turns itself into a poll option; its
// picture is sent by its address, its photo-library identifier or, for a
// picture held only in memory, under an ad-hoc key saved once per picture:
// the editor reads the poll on every edit, and a key per read would fill the
// picture store.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "forumv2/ForumV2Attachment.h"
#include "media/model/KWImageOrAsset.h"
#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "rx/SignalProducer.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class ForumV2VoteOptionView;

class ForumV2VoteOptionViewDelegate {
 public:
  virtual ~ForumV2VoteOptionViewDelegate() = default;
  virtual void voteOptionViewDidChangeImage(ForumV2VoteOptionView& /*row*/) {}
  // The row's current text (empty when it has none).
  virtual void voteOptionViewDidChangeText(const std::string& /*text*/) {}
};

class ForumV2VoteOptionView : public platform::ui::View,
                              public KWThemeable,
                              public platform::ui::TextFieldDelegate {
 public:
  using ImagePtr = std::shared_ptr<platform::ui::Image>;
  static constexpr double kFontSize = 14;
  static constexpr double kPadding = 12;
  static constexpr double kCellHeight = 63;
  static constexpr double kImageSize = 40;

  // Where a row stores and loads pictures: `saveAdhocImage` keeps a picture
  // under a new ad-hoc key (none: the picture cannot be sent); `loadImage`
  // reads a stored option's picture by its address.
  struct Services {
    std::function<std::optional<ForumV2AdhocImageKey>(const ImagePtr&)> saveAdhocImage;
    std::function<rx::SignalProducer<ImagePtr>(const std::string& url)> loadImage;
  };

  // Registered with the theme manager, themed, the field's delegate and action wired.
  static std::shared_ptr<ForumV2VoteOptionView> create(Services services);
  explicit ForumV2VoteOptionView(Services services);
  std::string className() const override { return "ForumV2VoteOptionView"; }

  void setDelegate(std::weak_ptr<ForumV2VoteOptionViewDelegate> d) { delegate_ = std::move(d); }
  bool isImageVisiable() const { return imageVisiable_; }
  void setImageVisiable(bool visible);
  bool isDeleteEnabled() const { return deleteEnabled_; }
  void setDeleteEnabled(bool enabled);
  const std::string& btnDefaultImageName() const { return btnDefaultImageName_; }
  const std::string& imageDefaultImageName() const { return imageDefaultImageName_; }
  std::string content() const;
  void setContent(const std::string& text);
  const std::optional<KWImageOrAsset>& image() const { return image_; }
  // A new picture (tells the delegate and shows it); none keeps what is shown.
  void setImage(std::optional<KWImageOrAsset> image);

  void applyVoteOption(const ForumV2VoteOption& option);
  ForumV2VoteOption makeVoteOption(uint32_t optionID);
  static double preferredHeight() { return kCellHeight; }
  // An image option by its picture, a text option by its text.
  bool isValid() const;
  // Some text besides spaces and tabs, at most 30 characters once they are trimmed.
  bool isTextValid() const;
  bool hasImage() const { return image_.has_value(); }

  void textFieldDidChange();
  void textFieldDidBeginEditing(platform::ui::TextField& field) override;
  void configureTheme() override;
  void layoutSubviews() override;
  void layoutWithImage();
  void layoutWithoutImage();

  platform::ui::Button& btn() const { return *btn_; }
  platform::ui::TextField& textField() const { return *textField_; }
  platform::ui::View& separator() const { return *separator_; }
  platform::ui::ImageView& imageView() const { return *imageView_; }

 private:
  void showImage(const ImagePtr& image);
  void showDefaultImage();
  void applyDeleteImage();

  Services services_;
  std::weak_ptr<ForumV2VoteOptionViewDelegate> delegate_;
  bool imageVisiable_ = false;
  bool deleteEnabled_ = false;
  std::string btnDefaultImageName_ = "vote_delete_ic_default";
  std::string imageDefaultImageName_ = "article_voting_pic_default";
  std::optional<KWImageOrAsset> image_;
  // The key `image_` was saved under, once it was needed.
  std::optional<ForumV2AdhocImageKey> adhocKey_;
  ImagePtr shownImage_;
  std::shared_ptr<platform::ui::Button> btn_;
  std::shared_ptr<platform::ui::TextField> textField_;
  std::shared_ptr<platform::ui::View> separator_;
  std::shared_ptr<platform::ui::ImageView> imageView_;
  rx::Subscription imageLoad_;
  rx::Subscription optionLoad_;
  platform::Subscription editing_;
};

}  // namespace tolvan
