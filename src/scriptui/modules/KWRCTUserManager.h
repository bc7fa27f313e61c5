#pragma once
// "UserManager": the signed-in user's session key for another app of the
// publisher, and the public info of any user.
//
// Safe forms: a user id is an unsigned 64-bit whole number or the call
// rejects "error_params"; the wait for the TCP login of an unknown user's
// look-up ends after kLoginWaitSeconds ("error_user_info"); an answer that
// comes after the session it was asked in has ended rejects "error_session".

#include <functional>

#include "rx/Signal.h"
#include "rx/Unit.h"
#include "scriptui/modules/KWRCTModule.h"

namespace tolvan {

class KWRCTUserManager : public KWRCTModule {
 public:
  static constexpr const char* kModuleName = "UserManager";
  static constexpr int kLoginWaitSeconds = 30;

  struct Hooks {
    std::function<bool()> isUserSession;
    // Changes with every session; answers are checked against it.
    std::function<uint64_t()> sessionGeneration;
    // {"userID", "avatarURL", "nickname", "username"} of a user known locally.
    std::function<std::optional<nlohmann::json>(uint64_t userID)> localUserInfo;
    std::function<rx::Signal<rx::Unit>()> onCurrentUserTCPLogin;
    // The basic info request for one user, in the same form.
    std::function<rx::Signal<nlohmann::json>(uint64_t userID)> requestUserInfo;
    std::function<rx::Signal<std::string>(uint32_t appID)> sessionKeyForAppID;
    std::function<std::string(const std::string& key)> phrase;
    std::function<std::string()> guestAvatarAssetName;
  };

  KWRCTUserManager(std::weak_ptr<platform::script::ScriptBridge> bridge, Hooks hooks)
      : KWRCTModule(std::move(bridge)), hooks_(std::move(hooks)) {}
  std::string moduleName() const override { return kModuleName; }
  std::vector<std::string> methodNames() const override { return {"sessionKeyForAppID", "infoForUserID"}; }
  void invoke(const std::string& method, const nlohmann::json& args,
              const platform::script::ScriptReply& reply) override;

 private:
  void infoForUserID(const nlohmann::json& id, const platform::script::ScriptReply& reply);
  Hooks hooks_;
};

}  // namespace tolvan
