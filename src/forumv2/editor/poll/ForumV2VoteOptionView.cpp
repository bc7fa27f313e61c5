/*
 * Edits one poll option and turns it into data. Text reaches the delegate after being cut to the
 * limit; a picture is kept in image_ as the source to send, while shownImage_ is what is on
 * screen. These are separate because a picture may have to load first, and a theme change must put
 * the shown one back. The image mode decides the layout, the validity rule and whether a picture
 * is sent, but switching it discards neither text nor picture.
 */
#include "forumv2/editor/poll/ForumV2VoteOptionView.h"

#include "forumv2/ForumV2ThreadConstants.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/ui/ComposedCharacters.h"

namespace tolvan {

using platform::ui::Rect;

namespace {

std::shared_ptr<platform::ui::Image> named(const std::string& name) {
  return platform::ui::ImageAssets::shared().named(name);
}

}  // namespace

std::shared_ptr<ForumV2VoteOptionView> ForumV2VoteOptionView::create(Services services) {
  auto row = std::make_shared<ForumV2VoteOptionView>(std::move(services));
  // The delegate and the action need the row's shared owner, so they are wired after construction.
  // The action holds the row weakly because the row owns the field.
  row->textField_->setDelegate(std::static_pointer_cast<platform::ui::TextFieldDelegate>(row));
  auto weak = platform::weakSelf(row.get());
  row->editing_ = row->textField_->addAction(platform::ui::ControlEventEditingChanged, [weak](auto&&...) {
    if (auto self = weak.lock()) self->textFieldDidChange();
  });
  kwRegisterThemeable(row.get(), row);
  row->configureTheme();
  return row;
}

ForumV2VoteOptionView::ForumV2VoteOptionView(Services services) : services_(std::move(services)) {
  btn_ = std::make_shared<platform::ui::Button>();
  textField_ = std::make_shared<platform::ui::TextField>();
  separator_ = std::make_shared<View>();
  imageView_ = std::make_shared<platform::ui::ImageView>();
  addSubview(btn_);
  textField_->setFont(KWTheme::fontOfSize(kFontSize));
  addSubview(textField_);
  addSubview(separator_);
  imageView_->layer()->setBorderWidth(KWTheme::pixel());
  imageView_->layer()->setCornerRadius(2);
  imageView_->setClipsToBounds(true);
  imageView_->setUserInteractionEnabled(true);
  imageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  addSubview(imageView_);
}

void ForumV2VoteOptionView::configureTheme() {
  auto theme = kwThemesOf(this)->app();
  if (!theme) return;
  const auto& common = *theme->common();
  const bool light = kwThemesOf(this)->currentThemeType() == 1;
  // The names are kept, not just used, because applyDeleteImage() and showDefaultImage() look the
  // pictures up again later, outside a theme change.
  btnDefaultImageName_ = light ? "vote_delete_ic_default" : "vote_delete_ic_default_dark";
  imageDefaultImageName_ = light ? "article_voting_pic_default" : "article_voting_pic_default_dark";
  textField_->setTextColor(common.primaryTextColor());
  textField_->setPlaceholder(kwPhraseOf(this, "ky_vote_option_placeholder"));
  textField_->setPlaceholderColor(light ? common.placeholderColor() : common.primaryLighterTextColor());
  separator_->setBackgroundColor(common.cellSeparatorColor());
  imageView_->layer()->setBorderColor(common.cellSeparatorColor());
  // A theme switch keeps what the row holds: its picture and its delete state.
  applyDeleteImage();
  if (shownImage_) {
    imageView_->setImage(shownImage_);
  } else {
    showDefaultImage();
  }
}

void ForumV2VoteOptionView::showDefaultImage() {
  auto picture = named(imageDefaultImageName_);
  imageView_->setImage(picture);
  // With no such asset, a plain fill still marks where the picture goes.
  if (!picture) {
    if (auto theme = kwThemesOf(this)->app()) imageView_->setBackgroundColor(theme->common()->bgColor());
  }
}

void ForumV2VoteOptionView::showImage(const ImagePtr& image) {
  // A load that yields no picture leaves the present one in place.
  if (!image) return;
  shownImage_ = image;
  imageView_->setImage(image);
}

void ForumV2VoteOptionView::applyDeleteImage() {
  // The enabled icon is the same in both themes; only the disabled one follows the theme.
  btn_->setImage(named(deleteEnabled_ ? "vote_delete_ic_normal" : btnDefaultImageName_),
                 platform::ui::ControlStateNormal);
}

void ForumV2VoteOptionView::setImageVisiable(bool visible) {
  imageVisiable_ = visible;
  if (visible) {
    layoutWithImage();
  } else {
    layoutWithoutImage();
  }
}

void ForumV2VoteOptionView::setDeleteEnabled(bool enabled) {
  deleteEnabled_ = enabled;
  applyDeleteImage();
}

std::string ForumV2VoteOptionView::content() const {
  return textField_->text();
}

void ForumV2VoteOptionView::setContent(const std::string& text) {
  textField_->setText(text);
}

void ForumV2VoteOptionView::setImage(std::optional<KWImageOrAsset> image) {
  image_ = std::move(image);
  // The key belongs to the picture just replaced; kept, it would send the old picture under the
  // new option. The earlier load is let go as well, before a new one may start.
  adhocKey_.reset();
  imageLoad_ = {};
  if (!image_) return;
  // Told before any loading, when hasImage() is already true, so a delegate that reads the poll
  // here finds the option valid in image mode.
  if (auto d = delegate_.lock()) d->voteOptionViewDidChangeImage(*this);
  if (image_->image()) {
    showImage(image_->image());
    return;
  }
  auto full = image_->fullResolutionImage();
  if (!full) return;
  auto weak = platform::weakSelf(this);
  imageLoad_ = full->start({.value = [weak](const ImagePtr& picture) {
    if (auto self = weak.lock()) self->showImage(picture);
  }});
}

void ForumV2VoteOptionView::layoutSubviews() {
  View::layoutSubviews();
  if (imageVisiable_) {
    layoutWithImage();
  } else {
    layoutWithoutImage();
  }
}

void ForumV2VoteOptionView::layoutWithImage() {
  const double W = bounds().width(), px = KWTheme::pixel();
  btn_->setFrame({kPadding, 25, 15, 15});
  const double btnRight = btn_->frame().maxX();
  imageView_->setFrame({btnRight + kPadding, 11.5, kImageSize, kImageSize});
  // At a width of 320 the button ends at 27, the picture spans 39 to 79 and the field starts at 91
  // with width 217, ending at 308. The separator runs from 39 to 308, under both picture and
  // field.
  const double fieldW = W - btnRight - kPadding - kImageSize - 2 * kPadding;
  textField_->setFrame({imageView_->frame().maxX() + kPadding, 22.5, fieldW, 20});
  separator_->setFrame({imageView_->frame().minX(), kCellHeight, fieldW + kImageSize + kPadding, px});
}

void ForumV2VoteOptionView::layoutWithoutImage() {
  const double W = bounds().width(), px = KWTheme::pixel();
  btn_->setFrame({kPadding, 25, 15, 15});
  // An empty frame takes the picture off the row without dropping it, so switching back shows it
  // again.
  imageView_->setFrame({});
  const double btnRight = btn_->frame().maxX();
  textField_->setFrame({btnRight + kPadding, 22.5, W - btnRight - 2 * kPadding, 20});
  separator_->setFrame({textField_->frame().minX(), kCellHeight, textField_->frame().width(), px});
}

void ForumV2VoteOptionView::textFieldDidChange() {
  const std::string text = textField_->text();
  if (composedCharacterLength(text) >= threadConstantsVoteOptionMaxLength)
    textField_->setText(substringToComposedCharacterLength(text, threadConstantsVoteOptionMaxLength));
  // Reads the field again, so the delegate gets the text after the cut and not what was typed.
  if (auto d = delegate_.lock()) d->voteOptionViewDidChangeText(textField_->text());
}

void ForumV2VoteOptionView::textFieldDidBeginEditing(platform::ui::TextField& field) {
  if (auto d = delegate_.lock()) d->voteOptionViewDidChangeText(field.text());
}

bool ForumV2VoteOptionView::isTextValid() const {
  const std::string trimmed = stringByTrimmingLeadingAndTailingWhitespaces(textField_->text());
  // Two spaces trim to nothing and fail; 30 letters followed by a space trim to 30 and pass.
  return !trimmed.empty() && composedCharacterLength(trimmed) <= threadConstantsVoteOptionMaxLength;
}

bool ForumV2VoteOptionView::isValid() const {
  return imageVisiable_ ? hasImage() : isTextValid();
}

ForumV2VoteOption ForumV2VoteOptionView::makeVoteOption(uint32_t optionID) {
  ForumV2VoteOption option;
  option.content = textField_->text();
  option.optionID = optionID;
  // A picture chosen earlier stays in image_ after a switch to text options, but it is not sent
  // then.
  if (!imageVisiable_ || !image_) return option;
  // The first source that applies wins. An address or an album identifier already names the
  // picture, so only one held in memory alone is saved, and later calls reuse its key. If saving
  // fails, the option goes out without media and the next call tries again.
  if (image_->downloadURL()) {
    option.media = ForumV2Media::remoteImage(*image_->downloadURL());
  } else if (image_->assetIdentifier()) {
    option.media = ForumV2Media::albumImage(*image_->assetIdentifier());
  } else if (image_->image()) {
    if (!adhocKey_ && services_.saveAdhocImage) adhocKey_ = services_.saveAdhocImage(image_->image());
    if (adhocKey_) option.media = ForumV2Media::adhocImage(*adhocKey_);
  }
  return option;
}

void ForumV2VoteOptionView::applyVoteOption(const ForumV2VoteOption& option) {
  setContent(option.content.value_or(std::string()));
  // Lets go of the load for the option held before, so that its picture does not land in this one.
  optionLoad_ = {};
  const std::string* url = option.media ? option.media->url() : nullptr;
  if (!url || !services_.loadImage) return;
  auto weak = platform::weakSelf(this);
  const std::string address = *url;
  optionLoad_ = services_.loadImage(address).start({.value = [weak, address](const ImagePtr& picture) {
    auto self = weak.lock();
    // The picture is stored together with the address it came from. Going through setImage() also
    // tells the delegate, since the option gains its picture only now, well after
    // applyVoteOption() returned.
    if (self && picture) self->setImage(KWImageOrAsset::withImage(picture, address));
  }});
}

}  // namespace tolvan
