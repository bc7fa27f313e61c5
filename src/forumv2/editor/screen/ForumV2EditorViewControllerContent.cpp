// The editor's content and its stored form: the text with its inline
// pictures and mentions becomes a content template (placeholders numbered
// in text order) with the attachment list, followed by the link and the
// poll; and stored content fills the editor back, typed braces and
// backslashes shown as typed.
#include <algorithm>
#include <charconv>

#include "forumv2/ForumV2ContentTemplate.h"
#include "forumv2/ForumV2Error.h"
#include "forumv2/ForumV2Manager.h"
#include "forumv2/editor/ForumV2EditorText.h"
#include "forumv2/editor/screen/ForumV2EditorFunctionBar.h"
#include "forumv2/editor/screen/ForumV2EditorPostView.h"
#include "forumv2/editor/screen/ForumV2EditorViewController.h"
#include "forumv2/editor/screen/ForumV2ImageAttachmentView.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextField.h"
#include "ui/KWScreenLooks.h"
#include "ui/views/KWTextView.h"
#include "ui/views/KWViewAttachment.h"
#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"
#include "util/ui/KWTextBinding.h"
#include "util/ui/TextAttributeRuns.h"

namespace tolvan {

using platform::ui::AttributedString;
using platform::ui::TextRange;

namespace {

// A placeholder key as an index: decimal digits only.
std::optional<size_t> placeholderIndex(const std::string& key) {
  // At most nine digits keeps the value below 1,000,000,000, which fits size_t even at 32 bits.
  // from_chars takes no sign for an unsigned type and stops at the first non-digit, so the end
  // check is what turns away a key such as "3a"; leading zeros pass, and "007" gives 7.
  if (key.empty() || key.size() > 9) return std::nullopt;
  size_t n = 0;
  const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
  if (ec != std::errc() || end != key.data() + key.size()) return std::nullopt;
  return n;
}

// A stand-in size for a picture that has not arrived: twice as wide as high.
constexpr platform::ui::Size kPendingImageSize{100, 50};

}  // namespace

// Builds the stored content on a local copy of the text. The attachment order matters: inline
// items first, in text order, then the link, then the poll, so that adding the last two never
// shifts an index a placeholder uses. It fails only when a poll is allowed and there is no title
// field.
rx::Result<ForumV2EditorViewController::ContentAndAttachments, platform::Error>
ForumV2EditorViewController::contentAndAttachments() {
  using R = rx::Result<ContentAndAttachments, platform::Error>;
  AttributedString text = contentTextView_ ? contentTextView_->attributedText() : AttributedString();
  auto manager = forumManager();

  // Each inline item as the attachment it stands for. An item that stands
  // for nothing (a picture without a source, a binding that is no mention)
  // leaves the text, so placeholder n stays paired with attachment n.
  const auto ranges = forumV2InlineItemRanges(text);
  // Runs parallel to ranges, with an empty entry for an item that stands for nothing, so that the
  // deletion pass below can use the same index for both.
  std::vector<std::optional<ForumV2Attachment>> items;
  for (const auto& range : ranges) {
    const auto& attributes = text.attributesAt(range.location);
    std::optional<ForumV2Attachment> item;
    if (attributes.attachment) {
      auto* viewAttachment = dynamic_cast<KWViewAttachment*>(attributes.attachment.get());
      auto* imageView =
          viewAttachment ? dynamic_cast<ForumV2ImageAttachmentView*>(viewAttachment->view().get()) : nullptr;
      if (imageView) {
        const auto& image = imageView->image();
        // The order of the sources decides what is stored: an address wins over a photo-library
        // identifier, and a picture with either of them never gets a key of its own.
        if (image && image->downloadURL()) {
          item = ForumV2Attachment::media(ForumV2Media::remoteImage(*image->downloadURL()));
        } else if (image && image->assetIdentifier()) {
          item = ForumV2Attachment::media(ForumV2Media::albumImage(*image->assetIdentifier()));
        } else if (image && image->image() && manager) {
          // One key per picture for the editor's life: building again stores nothing twice.
          auto it = std::find_if(adhocKeys_.begin(), adhocKeys_.end(),
                                 [&](const auto& pair) { return pair.first == image->image(); });
          // The match is on the image object, not on its pixels, so the same object placed twice
          // shares one key. load() also enters the pictures it restores here, which lets a
          // reopened draft keep its keys.
          if (it == adhocKeys_.end()) {
            adhocKeys_.emplace_back(image->image(), manager->makeAdhocImageKey(image->image()));
            it = std::prev(adhocKeys_.end());
          }
          item = ForumV2Attachment::media(ForumV2Media::adhocImage(it->second));
        } else if (imageView->pendingURL()) {
          // Reached while the download is still running or after it brought no image, so sending
          // early still stores the picture by its address.
          item = ForumV2Attachment::media(ForumV2Media::remoteImage(*imageView->pendingURL()));
        }
      }
    } else {
      const auto found = kwTextBindings(text.substring(range));
      // Being listed in bindings_ is what marks a binding as a mention. The static cast below is
      // unchecked and relies on this, so nothing but mention bindings may be put in that list.
      if (!found.empty() && std::find(bindings_.begin(), bindings_.end(), found.front()) != bindings_.end()) {
        const auto& user = *std::static_pointer_cast<ForumV2EditorMentionUser>(found.front()->binding());
        item = ForumV2Attachment::tag({user.userID, user.displayName});
      }
    }
    items.push_back(std::move(item));
  }
  // Deletes from the back so that the ranges still to be handled stay right. With unwanted items
  // of length 1 at 2 and 5, removing 5 first leaves 2 in place; removing 2 first would move the
  // other to 4.
  for (size_t i = ranges.size(); i-- > 0;)
    if (!items[i]) text.deleteRange(ranges[i]);

  ContentAndAttachments out;
  // Must follow the deletions, since placeholders are numbered over what is left. For a picture, a
  // picture without a source and a mention, the content refers to 0 and 1, and the list below
  // holds the picture and the mention.
  out.content = forumV2PayloadContent(text);
  for (auto& item : items)
    if (item) out.attachments.push_back(std::move(*item));
  if (allows(ForumV2AttachmentType::link))
    for (const auto& a : nonInterleaved_)
      if (a.linkURL()) {
        out.attachments.push_back(a);
        break;
      }
  if (allows(ForumV2AttachmentType::vote)) {
    // The poll rule below reads the title, so a screen that allows polls but has no title field
    // cannot build its content.
    if (!titleTextField_) return R::failure(ForumV2Error::incompleteThread().toError());
    const ForumV2VoteData data = currentVoteData();
    if (!data.options.empty()) {
      out.attachments.push_back(ForumV2Attachment::vote(data));
    } else if (!titleTextField_->text().empty() || !out.content.empty()) {
      // With no options, a poll is still attached once there is a title or content: a copy of the
      // data with one default option. When title and content are both empty, no poll is added.
      ForumV2VoteData empty = data;
      empty.options = {ForumV2VoteOption{}};
      out.attachments.push_back(ForumV2Attachment::vote(empty));
    }
  }
  return R::success(std::move(out));
}

ForumV2VoteData ForumV2EditorViewController::currentVoteData() const {
  // Once the panel exists it alone decides, and a poll held in nonInterleaved_ is not consulted.
  if (voteView_) return voteView_->voteData();
  // Without a poll panel a loaded poll goes back as it came, never emptied.
  for (const auto& a : nonInterleaved_)
    if (const auto* vote = a.voteData()) return *vote;
  return {};
}

rx::Result<ForumV2ThreadPayload, platform::Error> ForumV2EditorViewController::makeThreadPayload() {
  using R = rx::Result<ForumV2ThreadPayload, platform::Error>;
  // The fields read below belong to the view, so it has to be loaded before any of them is tested
  // for null.
  loadViewIfNeeded();
  ForumV2ThreadPayload payload;
  // The category comes from the poll panel when polls are allowed and from the function bar
  // otherwise, with 0 when that control is absent. loadThreadPayload() makes the same choice, and
  // the two must change together.
  if (allows(ForumV2AttachmentType::vote))
    payload.categoryID = voteView_ ? voteView_->categoryID() : 0;
  else
    payload.categoryID = functionBar_ ? functionBar_->categoryID() : 0;
  // Checked before the content is built, so a screen without a title field fails without making
  // keys for new pictures.
  if (!titleTextField_) return R::failure(ForumV2Error::incompleteThread().toError());
  payload.title = forumV2PayloadTitle(titleTextField_->text());
  auto made = contentAndAttachments();
  if (!made.ok()) return R::failure(made.error());
  payload.content = made.value().content;
  payload.attachments = ForumV2AttachmentList(made.value().attachments);
  return R::success(std::move(payload));
}

// Has no title check of its own, but still passes on the failure of contentAndAttachments() when
// polls are allowed on a screen without a title field.
rx::Result<ForumV2PostPayload, platform::Error> ForumV2EditorViewController::makePostPayload(
    uint64_t parentPostID, std::optional<ForumV2ReferredPost> referredPost) {
  using R = rx::Result<ForumV2PostPayload, platform::Error>;
  loadViewIfNeeded();
  auto made = contentAndAttachments();
  if (!made.ok()) return R::failure(made.error());
  ForumV2PostPayload payload;
  payload.content = made.value().content;
  payload.attachments = ForumV2AttachmentList(made.value().attachments);
  payload.parentPostID = parentPostID;
  payload.referredPost = std::move(referredPost);
  return R::success(std::move(payload));
}

// Replaces what the editor holds with stored content. The text is assembled in full first and set
// once, and the picture views are attached after that.
void ForumV2EditorViewController::load(const std::string& title, const std::string& content,
                                       const ForumV2AttachmentList& attachments) {
  loadViewIfNeeded();
  // Layout is settled here because contentWidth(), read further down, sizes the pictures.
  view()->setNeedsLayout();
  view()->layoutIfNeeded();
  relayout();
  if (titleTextField_) titleTextField_->setText(title);

  // Links and polls of an allowed kind are dropped here and taken from the loaded list instead;
  // other entries stay. An editor showing link A that loads a list with links B and C ends with B,
  // and one that loads a list without links ends with none.
  std::vector<ForumV2Attachment> beside;
  for (const auto& a : nonInterleaved_)
    if (!(a.voteData() && allows(ForumV2AttachmentType::vote)) &&
        !(a.linkURL() && allows(ForumV2AttachmentType::link)))
      beside.push_back(a);
  bool linked = false;
  for (const auto& a : attachments) {
    if (a.voteData() && allows(ForumV2AttachmentType::vote)) beside.push_back(a);
    // One link: the first one stored is the one that was sent.
    if (a.linkURL() && allows(ForumV2AttachmentType::link) && !linked) {
      beside.push_back(a);
      linked = true;
    }
  }
  setNonInterleavedAttachments(std::move(beside));

  contentTextView_->clearAttachements();
  const double width = contentWidth();
  const auto defaults = contentTextView_->defaultAttributes();
  auto manager = forumManager();
  AttributedString text;
  std::vector<std::shared_ptr<KWViewAttachment>> placed;
  for (const auto& piece : tokeniseContentTemplate(content)) {
    if (piece.kind == ContentTemplatePiece::Kind::text) {
      text.append(AttributedString(unescapeContentText(piece.value), defaults));
      continue;
    }
    const auto n = placeholderIndex(piece.value);
    // The index counts over the whole list, link and poll included. With three attachments, key
    // "3" is skipped, and so is a key that is not a number; the text around it is kept.
    if (!n || *n >= attachments.size()) continue;
    const auto& a = attachments[*n];
    if (const auto* tag = a.tagValue()) {
      appendTag(text, {tag->uid, tag->displayName});
      continue;
    }
    const auto* media = a.mediaValue();
    // A placeholder that points at a link or a poll ends here, as those are shown beside the text.
    if (!media) continue;
    std::shared_ptr<KWViewAttachment> attachment;
    if (const auto* url = media->url()) {
      attachment = makeImageAttachment(std::nullopt, kPendingImageSize, width);
      auto imageView = std::static_pointer_cast<ForumV2ImageAttachmentView>(attachment->view());
      // Set before the download starts, so contentAndAttachments() can store the picture by
      // address in the meantime.
      imageView->setPendingURL(*url);
      {
        // The download may outlast the screen, the picture or its attachment, so the callback
        // holds them weakly. The address is copied because url points into the caller's attachment
        // list.
        auto weak = platform::weakSelf(this);
        std::weak_ptr<ForumV2ImageAttachmentView> weakView = imageView;
        std::weak_ptr<KWViewAttachment> weakAttachment = attachment;
        const std::string address = *url;
        services_->downloadImage(address).take(1).subscribe(
            lifetime_, [weak, weakView, weakAttachment, address,
                        width](const std::shared_ptr<platform::ui::Image>& image) {
              auto me = weak.lock();
              auto target = weakView.lock();
              if (!me || !target || !image) return;
              target->setImage(KWImageOrAsset::withImage(image, address));
              me->resizeImageView(target, weakAttachment.lock(), width, image->size());
              me->contentTextView_->setNeedsLayout();
              me->relayout();
            });
      }
    } else if (const auto* asset = media->assetIdentifier()) {
      // A draft's photo-library picture comes back as that asset.
      const auto item = KWImageOrAsset::withAsset(*asset);
      attachment = makeImageAttachment(item, item.dimensions(), width);
    } else if (const auto* key = media->adhocKey(); key && manager) {
      // A draft's own picture comes back from the device's store.
      auto image = manager->savedImage(*key);
      // A picture no longer in the store is left out of the text, so its placeholder is gone from
      // the next payload built.
      if (!image) continue;
      attachment = makeImageAttachment(KWImageOrAsset::withImage(image), image->size(), width);
      // Remembers the stored key, so building a payload finds it and does not make a second one
      // for the same picture.
      adhocKeys_.emplace_back(image, *key);
    }
    // Still null when the media has none of the three sources, or has a device key but there is no
    // manager to look it up.
    if (!attachment) continue;
    contentTextView_->padAttributedText(text, attachment, "");
    placed.push_back(attachment);
  }
  contentTextView_->setAttributedText(text, contentTextView_->selectedRange(), true);
  // The views are added only once the text that holds their places has been set.
  for (const auto& attachment : placed) contentTextView_->addViewAttachment(attachment);
  showLeadingFieldCount();
  updateSendState();
  relayout();
}

void ForumV2EditorViewController::loadThreadPayload(const ForumV2ThreadPayload& payload) {
  load(payload.title, payload.content, payload.attachments);
  if (allows(ForumV2AttachmentType::vote)) {
    // Set after load(), which does not carry the category.
    if (voteView_) voteView_->setCategoryID(payload.categoryID);
  } else if (functionBar_) {
    functionBar_->setCategoryID(payload.categoryID);
  }
}

void ForumV2EditorViewController::loadPostPayload(const ForumV2PostPayload& payload) {
  load("", payload.content, payload.attachments);
  // Without a quoted post in the payload, the post view keeps what it showed before.
  if (payload.referredPost && postView_) {
    postView_->setTitle(
        formatPhrase(kwPhraseOf(context_, "ky_posted_by_in_level"),
                     {PhraseArg(payload.referredPost->user.name), PhraseArg(payload.referredPost->floor)}));
    postView_->setContent(payload.referredPost->content);
  }
  // load() laid the screen out before the quoted post was filled in, so the layout is run again.
  relayout();
}

}  // namespace tolvan
