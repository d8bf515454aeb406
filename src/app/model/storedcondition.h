#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

#include "opf/filter.h"

namespace vix::opf {
class IOPF;
}

// An employee condition that a business object keeps as a filter stream (calculated
// variables, markings): the tree read from the stream on first need, written back for a
// save, and the matcher the schedule side compiled from it.
namespace qor {

class ITootajaFilterMatcher;

class TStoredCondition {
 public:
  // `classID` is the class of the employee filter that reads and writes the stream.
  explicit TStoredCondition(int classID) : classID_(classID) {}

  // The held tree, else `stream` read into a new tree through the data manager's employee
  // filter of the class (held from then on; `name` names the filter in errors); nullptr
  // without either. A corrupt stream raises the reader's EOPFError and holds nothing.
  vix::opf::IFilterNodePtr Tree(const QByteArray& stream, vix::opf::IOPF& dm, const QString& name);
  bool HasTree() const { return tree_ != nullptr; }
  // Holds `node` (nullptr: none) and drops the compiled matcher.
  void SetTree(const vix::opf::IFilterNodePtr& node);
  // The held tree as a filter stream; `stored` unchanged when no tree is held.
  QByteArray Stream(const QByteArray& stored, vix::opf::IOPF& dm, const QString& name) const;
  // Drops the tree and the matcher.
  void Clear() { SetTree(nullptr); }

  const std::shared_ptr<ITootajaFilterMatcher>& Compiled() const { return compiled_; }
  bool IsCompiled() const { return isCompiled_; }
  void SetCompiled(std::shared_ptr<ITootajaFilterMatcher> matcher) {
    compiled_ = std::move(matcher);
    isCompiled_ = true;
  }

 private:
  int classID_;
  vix::opf::IFilterNodePtr tree_;
  std::shared_ptr<ITootajaFilterMatcher> compiled_;
  bool isCompiled_ = false;
};

}  // namespace qor
