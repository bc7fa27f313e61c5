/*
 * Turns the current user's view model into table rows and sends each tap on to an editor, a
 * service or another screen. viewDidLoad registers buildElements as the build block and subscribes
 * to the hub's user updates; an update swaps user_ before it refreshes, so the rows are built from
 * the new values. Taps that change something do not touch the rows: the nickname and signature go
 * out through the user manager and the picture through the screen services, and the rows wait for
 * the next user update. Callbacks that can run late hold the hub, the screen and the editor weakly
 * and lock them again before use.
 */
#include "profiles/screens/KWMyProfileViewController.h"

#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "profiles/screens/KWProfilePhotoElement.h"
#include "profiles/screens/KWProfileScreenServices.h"
#include "profiles/screens/KWProfileTaps.h"
#include "rx/Signal.h"
#include "store/KWCurrentUser.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWProfileLabelElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWEditableTextViewController.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/ViewHud.h"
#include "util/KWInternalSettings.h"
#include "util/KWLog.h"
#include "web/screens/KWWebNavigation.h"

namespace tolvan {

KWMyProfileViewController::KWMyProfileViewController(KWScreenContext context) : context_(std::move(context)) {
  // With the hub already gone user_ stays null, which the rows and the editor accept: they fall
  // back to ID 0 and empty texts.
  if (auto h = context_.lockHub()) user_ = kw_currentUserVM(*h);
}

KWMyProfileViewController::~KWMyProfileViewController() = default;

void KWMyProfileViewController::viewDidLoad() {
  KWElementsViewController::viewDidLoad();
  setTitlePhrase("ky_title_my_profile");
  auto weak = platform::weakSelf(this);
  instantiateBuildBlock([weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->buildElements(root);
  });
  datasource()->setDefaultSectionHeaderHeight(10);
  if (auto hub = context_.lockHub()) {
    // Bound to lifetime_, a member, so the subscription ends with the screen. If the hub has gone
    // when an update arrives, the old user is kept and the rows are still refreshed.
    hub->didUpdateCurrentUser().subscribe(lifetime_, [weak](const rx::Unit&) {
      auto self = weak.lock();
      if (!self) return;
      if (auto h = self->context_.lockHub()) self->user_ = kw_currentUserVM(*h);
      self->refresh();
    });
  }
  configureTheme();
}

void KWMyProfileViewController::configureTheme() {
  KWElementsViewController::configureTheme();
  if (tableView()) tableView()->setBackgroundColor(kwAppThemeOf(context_)->common()->tableGapColor());
}

// Makes two sections, the photo alone and then all label rows. The optional rows depend on the
// tester switch, the QR code service and the region at the time of the build, so a change in one
// of them shows only after a rebuild.
void KWMyProfileViewController::buildElements(RZRootElement& root) {
  auto self = platform::sharedSelf(this);
  std::weak_ptr<KWClientStream> hub = context_.hub();
  // Unlike the label rows, which copy texts out of user_ here, the photo row gets a function that
  // asks the hub for the user. The function holds the hub weakly and returns null once it has
  // gone.
  auto photo = std::make_shared<KWProfilePhotoElement>([hub]() -> std::shared_ptr<KWUserVM> {
    auto h = hub.lock();
    return h ? kw_currentUserVM(*h) : nullptr;
  });
  photo->setKey(kPhotoElementKey);
  photo->setBorderStyle(RZElementBorderStyleBoth);
  photo->flushTopSeperator();
  photo->flushBottomSeperator();
  photo->addTarget(self, &KWMyProfileViewController::didTapProfilePhotoElement);

  RZElement::Elements rows;
  if (KWInternalSettings::sharedInstance().showUserID()) {
    rows.push_back(KWProfileLabelElement::create(kwPhraseOf(context_, "ky_label_user_id"),
                                                 std::to_string(user_ ? user_->userId : 0)));
  }
  auto nickname = KWProfileLabelElement::create(kwPhraseOf(context_, "ky_label_nickname"),
                                                user_ ? user_->nickname : std::nullopt);
  nickname->setHasNextPage(true);
  nickname->addTarget(self, &KWMyProfileViewController::didTapNickname);
  rows.push_back(nickname);
  auto signature = KWProfileLabelElement::create(kwPhraseOf(context_, "ky_label_signature"),
                                                 user_ ? user_->signature : std::nullopt);
  signature->setHasNextPage(true);
  signature->addTarget(self, &KWMyProfileViewController::didTapSignature);
  rows.push_back(signature);
  const auto services = kwHubProvider<KWProfileScreenServices>(context_.lockHub());
  if (services && services->isQRCodeEnabled()) {
    auto qr = KWProfileLabelElement::create(kwPhraseOf(context_, "ky_qrcode_title_my"));
    qr->setHasNextPage(true);
    qr->addTarget(self, &KWMyProfileViewController::didTapQRCode);
    rows.push_back(qr);
  }
  auto game = KWProfileLabelElement::create(kwPhraseOf(context_, "ky_game_profile"));
  game->setHasNextPage(true);
  // The ID is copied into the tap block, so the tap opens the profile of the user these rows were
  // built for; a user update rebuilds the row with the new ID.
  const uint64_t userID = user_ ? user_->userId : 0;
  std::weak_ptr<KWClientStream> weakHub = context_.hub();
  game->setOnTap([weakHub, userID](RZElement&) {
    if (const auto services = kwHubProvider<KWProfileScreenServices>(weakHub.lock()))
      services->navigateToForumV2UserProfile(userID);
  });
  rows.push_back(game);
  auto h = context_.lockHub();
  if (h && h->region() == "VN") {
    auto vip = KWProfileLabelElement::create(kwPhraseOf(context_, "ky_label_vip_member"));
    vip->setHasNextPage(true);
    vip->setOnTap([weakHub](RZElement&) {
      if (const auto web = kwHubProvider<KWWebNavigation>(weakHub.lock())) web->navigateToVipMemberVC();
    });
    rows.push_back(vip);
  }
  // The order matters: the loop gives each row a bottom line, then the first row is raised to both
  // lines, which a later loop would undo. With no optional rows the list is nickname, signature,
  // game profile, so the nickname gets the top line and the game profile the flush bottom. The
  // nickname is pushed unconditionally, so front() and back() have a row to work on.
  for (const auto& row : rows) row->setBorderStyle(RZElementBorderStyleBottom);
  rows.front()->setBorderStyle(RZElementBorderStyleBoth);
  rows.front()->flushTopSeperator();
  rows.back()->flushBottomSeperator();
  root.setSections({RZSectionElement::create({photo}), RZSectionElement::create(rows)});
}

// Runs pick, upload and report as one chain kept in avatarChange_. Only the first picture picked
// is used, and an error from either the picker or the upload ends in the same failure message.
void KWMyProfileViewController::didTapProfilePhotoElement(RZElement&) {
  kw_logProfileTap(context_.hub(), "me_change_avatar");
  if (tableView()) {
    if (auto selected = tableView()->indexPathForSelectedRow()) tableView()->deselectRow(*selected, true);
  }
  std::shared_ptr<const KWProfileScreenServices> services =
      kwHubProvider<KWProfileScreenServices>(context_.lockHub());
  if (!services) return;
  auto weak = platform::weakSelf(this);
  // Holds the services strongly, so the upload step does not depend on the screen still being
  // there.
  auto upload = [services](std::shared_ptr<platform::ui::Image> image) {
    return services->uploadAvatar(std::move(image));
  };
  // The new picture shows once the server's answer has updated the user.
  avatarChange_ =
      services->chooseAvatar(*this)
          .take(1)
          .flattenMap([weak, upload](const std::shared_ptr<platform::ui::Image>& image) {
            // The loading sign starts only once a picture has been picked. A picker that ends
            // without one therefore leaves no loading sign behind.
            if (auto self = weak.lock()) hudShowLoadingInView(*self->view());
            return upload(image);
          })
          .subscribe(
              [weak](const rx::Unit&) {
                auto self = weak.lock();
                if (!self) return;
                hudHideInView(*self->view());
                hudShowSuccessInView(*self->view(), kwPhraseOf(self->context_, "hud_avatar_change_success"));
              },
              [weak](const platform::Error& e) {
                auto self = weak.lock();
                if (!self) return;
                KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWMyProfileViewController"),
                                     "didTapProfilePhotoElement", KWLogLevelError, "avatar change failed: %@",
                                     e);
                hudHideInView(*self->view());
                hudShowErrorInView(*self->view(), kwPhraseOf(self->context_, "hud_fail_to_change_avatar"));
              });
}

void KWMyProfileViewController::didTapNickname(RZElement&) {
  openEditor(true);
}

void KWMyProfileViewController::didTapSignature(RZElement&) {
  openEditor(false);
}

// One editor setup serves both texts; the flag selects the start text, limit, title, input rules,
// request and messages, so a change here has to hold for both.
void KWMyProfileViewController::openEditor(bool nickname) {
  auto editor = KWEditableTextViewController::create();
  // The conditional yields a temporary optional, not a reference into user_; binding it to a const
  // reference keeps it alive to the end of the function. A missing user and an unset text both
  // start the editor empty.
  const auto& current =
      nickname ? (user_ ? user_->nickname : std::nullopt) : (user_ ? user_->signature : std::nullopt);
  editor->setText(current.value_or(""));
  editor->setAllowEdit(true);
  editor->setCharLimit(nickname ? kNicknameLimit : kSignatureLimit);
  editor->setStartInEditMode(true);
  editor->setMultilineEnabled(false);
  editor->setTitle(kwPhraseOf(context_, nickname ? "ky_label_nickname" : "ky_label_signature"));
  // A nickname is trimmed and may not be empty, so one made only of spaces is refused too. The
  // signature keeps the editor's own defaults for both rules.
  if (nickname) {
    editor->setShouldTrimWhitespace(true);
    editor->setAllowEmptyInput(false);
  }
  // The editor keeps this callback, so a strong pointer to the editor inside it would form a cycle
  // and neither would be freed.
  std::weak_ptr<KWEditableTextViewController> weakEditor = editor;
  std::weak_ptr<KWClientStream> hub = context_.hub();
  editor->setEditedCallback([weakEditor, hub, nickname](const std::string& text) {
    auto ed = weakEditor.lock();
    auto h = hub.lock();
    // Checked before the loading sign is shown, as without a request nothing would take it down
    // again.
    if (!ed || !h || !h->manager<KWUserManager>()) return;
    hudShowLoadingInView(*ed);
    // The subscription is detached below, so closing the editor or this screen does not cancel a
    // save that has started.
    auto request = nickname ? h->manager<KWUserManager>()->updateNickname(text)
                            : h->manager<KWUserManager>()->updateSignature(text);
    // The editor is held weakly: a result after it has gone shows nothing.
    request
        .subscribe([](const rx::Unit&) {},
                   [weakEditor, nickname](const platform::Error& error) {
                     KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWMyProfileViewController"), "editedText",
                                          KWLogLevelError, "change failed: %@", error);
                     if (auto e = weakEditor.lock())
                       hudShowErrorInView(*e, kwPhraseOf(e.get(), nickname ? "hud_fail_to_change_nickname"
                                                                           : "hud_fail_to_change_signature"));
                   },
                   [weakEditor, hub, nickname]() {
                     // Success is taken from completion, not from a value, so the value handler is
                     // empty. The tap is logged before the editor is looked up and so is recorded
                     // even when the editor has been closed.
                     kw_logProfileTap(hub, nickname ? "me_change_nickname_ok" : "me_change_signature_ok");
                     if (auto e = weakEditor.lock())
                       hudShowSuccessInView(*e,
                                            kwPhraseOf(e.get(), nickname ? "hud_nickname_change_success"
                                                                         : "hud_signature_change_success"));
                   })
        .detach();
  });
  // Kept weakly: the navigation stack owns the editor, and lastEditor() returns null once nothing
  // else holds it.
  lastEditor_ = editor;
  if (auto* nav = navigationController()) nav->pushViewController(editor, true);
}

void KWMyProfileViewController::didTapQRCode(RZElement&) {
  if (const auto services = kwHubProvider<KWProfileScreenServices>(context_.lockHub()))
    services->navigateToMyQRCode();
}

}  // namespace tolvan
