#pragma once
// Stand-in of the web pages' in-app page until that subsystem builds it: it
// keeps the address it was given and shows it.

#include <string>

#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWWebViewController : public KWPlaceholderViewController {
 public:
  KWWebViewController() : KWPlaceholderViewController("KWWebViewController", "Web Page") {}
  // `addedSessionKey` false: the real page adds the session key where the
  // sites registry asks for one.
  void setLoadURL(std::string url, bool addedSessionKey) {
    loadURL_ = std::move(url);
    addedSessionKey_ = addedSessionKey;
  }
  const std::string& loadURL() const { return loadURL_; }
  bool addedSessionKey() const { return addedSessionKey_; }

 protected:
  KWWebViewController(std::string className, std::string title)
      : KWPlaceholderViewController(std::move(className), std::move(title)) {}

 private:
  std::string loadURL_;
  bool addedSessionKey_ = false;
};

}  // namespace tolvan
