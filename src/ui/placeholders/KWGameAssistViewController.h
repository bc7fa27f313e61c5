#pragma once
// Stand-in of the games' assistant page until that subsystem builds it: it
// keeps the address it was asked to load.

#include <string>

#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWGameAssistViewController : public KWPlaceholderViewController {
 public:
  KWGameAssistViewController()
      : KWPlaceholderViewController("KWGameAssistViewController", "Game Assistant") {}
  void setLoadURL(std::string url, bool addedSessionKey) {
    loadURL_ = std::move(url);
    addedSessionKey_ = addedSessionKey;
  }
  const std::string& loadURL() const { return loadURL_; }
  bool addedSessionKey() const { return addedSessionKey_; }

 private:
  std::string loadURL_;
  bool addedSessionKey_ = false;
};

}  // namespace tolvan
