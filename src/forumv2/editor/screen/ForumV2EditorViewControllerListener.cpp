/*
 * Turns edits, bar taps and keyboard notifications into calls on the screen. Handlers that need
 * the screen lock vc_ first and return if it has gone. Work that finishes later, such as a picker
 * or an alert, captures a weak listener and goes through it to the screen again before touching
 * anything. The mention button and a typed "@" both end in mention(). observeKeyboard() must run
 * once a shared_ptr owns the listener, since a weak pointer to itself doesn't exist inside the
 * constructor.
 */
#include "forumv2/editor/screen/ForumV2EditorViewControllerListener.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "forum/editor/KWForumLinkAlertController.h"
#include "forumv2/editor/screen/ForumV2EditorViewControllerProtocol.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Utf16.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/UiNotifications.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWContentCreateBottomBarConfig.h"
#include "util/ui/ComposedCharacters.h"

namespace tolvan {

size_t forumV2EditorCharacterCount(const std::string& text) {
  return composedCharacterLength(text);
}

// The arithmetic takes the boundaries to include both 0 and the end, so n graphemes give n + 1
// entries. With limit 40, a text of 41 graphemes has 42 entries and is cut at bounds[40], the end
// of the fortieth; one of 40 has 41 entries and comes back unchanged. The early return also keeps
// bounds[limit] in range. The cut is made on the UTF-16 copy because the offsets count its units,
// not UTF-8 bytes.
std::string forumV2EditorPrefix(const std::string& text, size_t limit) {
  const std::u16string u = platform::utf8ToUtf16(text);
  const auto bounds = platform::graphemeBoundaries(u);
  if (bounds.size() <= limit + 1) return text;
  return platform::utf16ToUtf8(u.substr(0, bounds[limit]));
}

ForumV2EditorViewControllerListener::ForumV2EditorViewControllerListener(
    std::weak_ptr<ForumV2EditorViewControllerProtocol> vc)
    : vc_(std::move(vc)) {}

void ForumV2EditorViewControllerListener::observeKeyboard() {
  auto& center = platform::NotificationCenter::defaultCenter();
  std::weak_ptr<ForumV2EditorViewControllerListener> weak = platform::weakSelf(this);
  // The centre keeps the callbacks, so they hold the listener weakly and don't prolong its life.
  // Each call of this method adds another pair of observers.
  lifetime_.add(center.addObserverForName(platform::ui::kKeyboardWillShowNotification, nullptr,
                                          [weak](const platform::Notification& n) {
                                            if (auto self = weak.lock()) self->keyboardWillShow(n);
                                          }));
  lifetime_.add(center.addObserverForName(platform::ui::kKeyboardWillHideNotification, nullptr,
                                          [weak](const platform::Notification& n) {
                                            if (auto self = weak.lock()) self->keyboardWillDisappear(n);
                                          }));
}

void ForumV2EditorViewControllerListener::textFieldDidChange(platform::ui::TextField& field) {
  auto vc = vc_.lock();
  if (!vc) return;
  const std::string title = field.text();
  const size_t count = forumV2EditorCharacterCount(title);
  vc->bottomBar().updateWordCount(count, kTitleLimit);
  vc->updateSendState();
  // Cut between graphemes, so a flag or an emoji with its modifier stays whole.
  if (count > static_cast<size_t>(kTitleLimit)) field.setText(forumV2EditorPrefix(title, kTitleLimit));
}

void ForumV2EditorViewControllerListener::textFieldDidBeginEditing(platform::ui::TextField& field) {
  if (auto vc = vc_.lock())
    vc->bottomBar().updateWordCount(forumV2EditorCharacterCount(field.text()), kTitleLimit);
}

bool ForumV2EditorViewControllerListener::textFieldShouldReturn(platform::ui::TextField&) {
  return true;
}

void ForumV2EditorViewControllerListener::textViewDidChangeText(KWTextView&) {
  auto vc = vc_.lock();
  if (!vc) return;
  // "@" typed in the content asks whom to mention, as the mention button does.
  const bool mentioning = vc->typedMentionTrigger();
  vc->bottomBar().updateWordCount(vc->contentCharacterCount(), kContentLimit);
  vc->updateSendState();
  vc->relayout();
  // Comes last, so the counter, send button and layout already reflect the "@" when the picker is
  // asked for. If three users are mentioned already, mention() returns without a picker.
  if (mentioning) mention();
}

void ForumV2EditorViewControllerListener::textViewDidBeginEditing(KWTextView&) {
  if (auto vc = vc_.lock()) vc->bottomBar().updateWordCount(vc->contentCharacterCount(), kContentLimit);
}

void ForumV2EditorViewControllerListener::contentCreateBottomBarDidTapSend(KWContentCreateBottomBar&) {
  if (auto vc = vc_.lock()) vc->send();
}

void ForumV2EditorViewControllerListener::contentCreateBottomBarDidTapElement(KWContentCreateBottomBar&,
                                                                              int64_t type) {
  auto vc = vc_.lock();
  if (!vc) return;
  const size_t placed = vc->contentAttachmentCount();
  // Besides stopping every element, this keeps the unsigned kMaxImages - placed in pickPhotos() at
  // 1 or more; it would wrap to a huge number if placed were larger than the maximum.
  if (placed >= kMaxImages) return;
  switch (type) {
    case KWContentCreateBottomBarElementTypePicture:
      pickPhotos(placed);
      break;
    case KWContentCreateBottomBarElementTypeCamera:
      takePhoto();
      break;
    case KWContentCreateBottomBarElementTypeTag:
      mention();
      break;
    case KWContentCreateBottomBarElementTypeLink:
      askForLink(std::nullopt);
      break;
    case KWContentCreateBottomBarElementTypeVideoLink:
      // The phrase only changes the alert's title. What the user enters passes the same check as
      // an ordinary link and takes the same attachment slot.
      if (auto vc = vc_.lock()) askForLink(kwPhraseOf(&vc->presenter(), "ky_add_youtube_link"));
      break;
    default:
      break;
  }
}

void ForumV2EditorViewControllerListener::pickPhotos(size_t placed) {
  auto vc = vc_.lock();
  if (!vc) return;
  KWCameraImageSelectOpts opts;
  opts.resourceType = 0;
  // With 4 pictures placed, the picker is asked for at most 5. The caller must have made sure that
  // placed is below kMaxImages.
  opts.limit = static_cast<int64_t>(kMaxImages - placed);
  std::weak_ptr<ForumV2EditorViewControllerListener> weak = platform::weakSelf(this);
  vc->services().presentImageSelect(opts).subscribe(lifetime_,
                                                    [weak](const std::vector<KWImageOrAsset>& picked) {
                                                      auto self = weak.lock();
                                                      auto screen = self ? self->vc_.lock() : nullptr;
                                                      if (screen && !picked.empty())
                                                        screen->insertImages(picked);
                                                    });
}

void ForumV2EditorViewControllerListener::takePhoto() {
  auto vc = vc_.lock();
  if (!vc) return;
  std::weak_ptr<ForumV2EditorViewControllerListener> weak = platform::weakSelf(this);
  vc->services().presentCamera().subscribe(
      lifetime_, [weak](const std::vector<std::shared_ptr<platform::ui::Image>>& photos) {
        auto self = weak.lock();
        auto screen = self ? self->vc_.lock() : nullptr;
        if (!screen) return;
        // Null photos are dropped, and if none remain the screen isn't called, so insertImages()
        // gets neither a null picture nor an empty list from here.
        std::vector<KWImageOrAsset> items;
        for (const auto& photo : photos)
          if (photo) items.push_back(KWImageOrAsset::withImage(photo));
        if (!items.empty()) screen->insertImages(items);
      });
}

void ForumV2EditorViewControllerListener::mention() {
  auto vc = vc_.lock();
  if (!vc) return;
  // Counts users, not mentions: tags for users 7, 7 and 9 give two ids and leave room for one
  // more. The same list tells the picker who is already chosen.
  std::vector<uint64_t> mentioned;
  for (const auto& user : vc->taggedUsers())
    if (std::find(mentioned.begin(), mentioned.end(), user.userID) == mentioned.end())
      mentioned.push_back(user.userID);
  // Also protects the unsigned subtraction below, which therefore yields at least 1.
  if (mentioned.size() >= kMaxTags) return;
  std::weak_ptr<ForumV2EditorViewControllerListener> weak = platform::weakSelf(this);
  vc->services()
      .presentContactSelect(static_cast<int64_t>(kMaxTags - mentioned.size()), mentioned)
      .subscribe(lifetime_, [weak](const std::vector<uint64_t>& ids) {
        auto self = weak.lock();
        auto screen = self ? self->vc_.lock() : nullptr;
        if (!screen) return;
        // The picker may hand back those it started with: a user is mentioned
        // once, and never more than three in all.
        std::set<uint64_t> already;
        // Read from the screen again instead of reusing the list from before the picker, because
        // the content's mentions may differ by the time it answers.
        for (const auto& user : screen->taggedUsers()) already.insert(user.userID);
        std::vector<uint64_t> fresh;
        // Keeps the picker's order. With 7 and 9 already mentioned and 7, 5, 5, 8 returned, 7 is
        // skipped and 5 is taken; that makes three, so the second 5 and 8 are refused.
        for (uint64_t id : ids)
          if (already.size() + fresh.size() < kMaxTags && !already.count(id) &&
              std::find(fresh.begin(), fresh.end(), id) == fresh.end())
            fresh.push_back(id);
        // With nobody new the content is left untouched, so a typed "@" is not replaced.
        if (fresh.empty()) return;
        screen->insertTags(screen->services().usersForUserIDs(fresh));
      });
}

void ForumV2EditorViewControllerListener::askForLink(std::optional<std::string> title) {
  auto vc = vc_.lock();
  if (!vc) return;
  // The alert's callback isn't tied to lifetime_ as the pickers' subscriptions are, so this weak
  // pointer alone covers an answer that comes after the listener has gone.
  std::weak_ptr<ForumV2EditorViewControllerListener> weak = platform::weakSelf(this);
  auto onOK = [weak](std::optional<std::string> text) {
    auto self = weak.lock();
    auto screen = self ? self->vc_.lock() : nullptr;
    if (!screen) return;
    // Text that the check turns down attaches nothing and shows no message here; a link attached
    // earlier stays.
    if (auto link = kwForumAttachableLink(text)) screen->attachLink(*link);
  };
  vc->services().presentLinkAlert(vc->presenter(), std::move(title), onOK);
}

namespace {

// Gives nothing for a missing key or a value that isn't a number, where get<double>() on a string,
// for example, would throw. Callers can thus tell an absent value from a real 0.
std::optional<double> numberAt(const nlohmann::json& info, const char* key) {
  if (!info.is_object()) return std::nullopt;
  auto it = info.find(key);
  if (it == info.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

// The platform's curve option bits with begin-from-current-state; our
// animation takes the curve number itself.
void animateLayout(const std::weak_ptr<ForumV2EditorViewControllerProtocol>& weak, double duration,
                   int curve) {
  // The relayout runs inside the animation block so that the frame changes it makes follow the
  // keyboard's duration and curve.
  platform::ui::View::animate(
      duration,
      [weak] {
        if (auto vc = weak.lock()) vc->relayout();
      },
      {}, 0, curve);
}

}  // namespace

void ForumV2EditorViewControllerListener::keyboardWillShow(const platform::Notification& n) {
  auto vc = vc_.lock();
  if (!vc) return;
  const auto& info = n.userInfo();
  const auto duration = numberAt(info, platform::ui::kKeyboardAnimationDurationUserInfoKey);
  const auto curve = numberAt(info, platform::ui::kKeyboardAnimationCurveUserInfoKey);
  std::optional<platform::ui::Rect> end;
  // The key is tested first because at() throws when it is absent.
  if (info.is_object() && info.contains(platform::ui::kKeyboardFrameEndUserInfoKey))
    end = platform::ui::rectFromJson(info.at(platform::ui::kKeyboardFrameEndUserInfoKey));
  // All or nothing: a notification lacking one of the three values changes neither the height nor
  // the layout. The test is for presence, so a duration of 0 still passes.
  if (!duration || !curve || !end) return;
  // Must precede the animation, whose relayout reads the screen's state and would otherwise work
  // with the old height.
  vc->setKeyboardInfo(KeyboardInfo{end->height()});
  animateLayout(vc_, *duration, static_cast<int>(*curve));
}

void ForumV2EditorViewControllerListener::keyboardWillDisappear(const platform::Notification& n) {
  auto vc = vc_.lock();
  if (!vc) return;
  const auto& info = n.userInfo();
  const auto duration = numberAt(info, platform::ui::kKeyboardAnimationDurationUserInfoKey);
  const auto curve = numberAt(info, platform::ui::kKeyboardAnimationCurveUserInfoKey);
  if (!duration || !curve) return;
  // No keyboard is stored as an absent value, not as height 0. The end frame isn't needed for
  // hiding, so only the timing values are required above.
  vc->setKeyboardInfo(std::nullopt);
  animateLayout(vc_, *duration, static_cast<int>(*curve));
}

}  // namespace tolvan
