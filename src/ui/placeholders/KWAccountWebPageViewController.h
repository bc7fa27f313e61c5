#pragma once
// The base of the e-mail sign-up's stand-in: it keeps the address it was
// given and shows it. Every other page is the real web screen (web/screens).

#include <string>

#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWAccountWebPageViewController : public KWPlaceholderViewController {
 public:
  KWAccountWebPageViewController()
      : KWPlaceholderViewController("KWAccountWebPageViewController", "Web Page") {}
  // `addedSessionKey` false: the real page adds the session key where the
  // sites registry asks for one.
  void setLoadURL(std::string url, bool addedSessionKey) {
    loadURL_ = std::move(url);
    addedSessionKey_ = addedSessionKey;
  }
  const std::string& loadURL() const { return loadURL_; }
  bool addedSessionKey() const { return addedSessionKey_; }

 protected:
  KWAccountWebPageViewController(std::string className, std::string title)
      : KWPlaceholderViewController(std::move(className), std::move(title)) {}

 private:
  std::string loadURL_;
  bool addedSessionKey_ = false;
};

}  // namespace tolvan
