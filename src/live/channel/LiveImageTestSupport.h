#pragma once
// Test-only: a shared image manager of the test's own (a memory cache, no
// disk), put in place for the test and taken away after it.

#include <memory>

#include "platform/webimage/ImageCache.h"
#include "platform/webimage/WebImageManager.h"

namespace tolvan::testing {

class ScopedImageManager {
 public:
  ScopedImageManager()
      : manager_(
            platform::webimage::WebImageManager::create(std::make_shared<platform::webimage::ImageCache>())) {
    platform::webimage::WebImageManager::setShared(manager_);
  }
  ~ScopedImageManager() { platform::webimage::WebImageManager::setShared(nullptr); }
  ScopedImageManager(const ScopedImageManager&) = delete;
  ScopedImageManager& operator=(const ScopedImageManager&) = delete;
  platform::webimage::WebImageManager& operator*() const { return *manager_; }
  platform::webimage::WebImageManager* operator->() const { return manager_.get(); }

 private:
  std::shared_ptr<platform::webimage::WebImageManager> manager_;
};

}  // namespace tolvan::testing
