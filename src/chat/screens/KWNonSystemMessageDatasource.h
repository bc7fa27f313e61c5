#pragma once
// The message list of a buddy or discussion chat: the base list plus a
// notice under the last message when the partner is not a buddy or the chat
// is blocked, the rows' taps and menu commands handed to the chat screen,
// and a refresh when the buddy list changes (buddy chats). Link taps reach
// the screen only for http(s) URLs, phone taps only for numbers that make a
// call link.

#include <memory>

#include "chat/screens/KWMessageBaseDatasource.h"
#include "chat/screens/KWMessageDatasourceElementApp.h"
#include "chat/screens/KWMessageDatasourceElementImage.h"
#include "chat/screens/KWMessageDatasourceElementRichText.h"

namespace tolvan {

class KWNonSystemMessageDatasource : public KWMessageBaseDatasource,
                                     public KWMessageRichTextDelegate,
                                     public KWMessageDatasourceElementImageDelegate,
                                     public KWMessageDatasourceElementAppLinkDelegate,
                                     public KWMessageDatasourceElementAppImageDelegate {
 public:
  using KWMessageBaseDatasource::KWMessageBaseDatasource;
  static constexpr const char* kBuddyStatusSectionKey = "kKWMessageBuddyStatusAlertSectionKey";
  static constexpr const char* kBlockedStatusSectionKey = "kKWMessageBlockedStatusAlertSectionKey";

  // The screen takes both roles: message operations and list events.
  template <class Screen>
  static std::shared_ptr<KWNonSystemMessageDatasource> create(
      std::shared_ptr<KWChatVM> chat, const std::shared_ptr<platform::ui::TableView>& tableView,
      const std::shared_ptr<Screen>& delegate, std::shared_ptr<KWMessageListSource> source,
      KWScreenContext context, std::weak_ptr<KWOverrideNextResponderProtocol> responder = {}) {
    return create(std::move(chat), tableView, std::weak_ptr<KWMessageProtocol>(delegate),
                  std::weak_ptr<KWMessageBaseDatasourceDelegate>(delegate), std::move(source),
                  std::move(context), std::move(responder));
  }
  static std::shared_ptr<KWNonSystemMessageDatasource> create(
      std::shared_ptr<KWChatVM> chat, const std::shared_ptr<platform::ui::TableView>& tableView,
      std::weak_ptr<KWMessageProtocol> delegate, std::weak_ptr<KWMessageBaseDatasourceDelegate> listDelegate,
      std::shared_ptr<KWMessageListSource> source, KWScreenContext context,
      std::weak_ptr<KWOverrideNextResponderProtocol> responder = {});

  void buildElements() override;
  SectionPtr buddyStatusAlertSection();
  std::shared_ptr<KWMessageDatasourceElementBase> datasourceElementForMessageElement(
      const KWMessageElementVM& element) override;

  // --- From the rows ---
  void messageDatasourceElementImageDidTapOnImageElement(KWMessageDatasourceElementImage& row) override;
  void datasourceElementAppLinkDidTapOnURL(KWMessageDatasourceElementAppLink&,
                                           const platform::URL& url) override;
  void datasourceElementAppImageTappedOnImage(KWMessageDatasourceElementAppImage& row) override;
  void richTextViewDidTapURL(KWRichTextView&, const platform::URL& url) override;
  void richTextViewDidTapOnPhoneNumber(KWRichTextView&, const std::string& phoneNumber) override;
  void didTapStatusView(const KWMessageElementVM& element) override;
  void forwardMessage(const KWMessageElementVM& element) override;
  void didTapURL(const platform::URL& url) override;
  void didTapImageMessage(const KWMessageElementVM& element) override;

 protected:
  // The screen's two roles, for lists made by a subclass.
  void setDelegates(std::weak_ptr<KWMessageProtocol> delegate,
                    std::weak_ptr<KWMessageBaseDatasourceDelegate> listDelegate);

 private:
  SectionPtr noticeSection(const char* key, const std::string& text);
  std::weak_ptr<KWMessageProtocol> delegate_;
};

}  // namespace tolvan
