#pragma once
// What a comment list asks of the view that owns it: pushes and pops, the
// reply flow (a tapped row, or a row that opens the reply screen), the
// loading indicators and the scroll to the top.

#include <memory>
#include <string>

#include "comments/KWComment.h"

namespace platform::ui {
class ViewController;
}

namespace tolvan {

class RZElementsDatasource;

class KWCommentDatasourceDelegate {
 public:
  virtual ~KWCommentDatasourceDelegate() = default;
  virtual void pushViewController(const std::shared_ptr<platform::ui::ViewController>& controller) = 0;
  virtual void popViewController() = 0;
  // A comment (type 0) or reply (type 1) the user wants to answer.
  virtual void commentDatasourceCommentDidTriggerReply(RZElementsDatasource& datasource,
                                                       const std::shared_ptr<KWCommentContent>& item) = 0;
  // A comment row of the comment list (null for any other row).
  virtual void commentDatasourceCommentDidNavToReply(RZElementsDatasource& datasource,
                                                     const KWCommentPtr& comment) = 0;
  virtual void commentDatasourceRequireShowLoading(RZElementsDatasource& datasource) = 0;
  virtual void commentDatasourceRequireHideLoading(RZElementsDatasource& datasource) = 0;
  virtual void showLoadingHUD() = 0;
  virtual void hideHUD() = 0;
  virtual void showErrorHud(const std::string& text) = 0;
  virtual void commentDatasourceDidScrollToTop(RZElementsDatasource& datasource) = 0;
};

}  // namespace tolvan
