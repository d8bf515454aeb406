#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

#include "opf/dm.h"
#include "opf/field.h"
#include "opf/filter.h"
#include "opf/persistentbo.h"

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

// A business object that keeps an employee condition (calculated variables, markings): the
// stream in its field BLR, read into a tree on the first Condition read; from then on the
// tree is the truth and Save writes it into BLR. The compiled matcher the schedule side
// makes from the condition is kept until the condition is set again or the data cleared.
// `Base` is the object's stored base class; the condition's errors name the object as
// "<kind> "<name>" (ID <id>)".
template <class Base>
class TConditionBO : public Base {
 public:
  vix::opf::TField<QByteArray> BLR{this};

  // What Save writes to BLR: the held tree as a filter stream; the stored stream unchanged
  // when the tree was never read.
  QByteArray StreamForSave() {
    return condition_.HasTree() ? condition_.Stream(BLR.Raw(), *this->GetDataManager(), ConditionName()) : BLR.Raw();
  }
  // Writes the held tree into BLR (StreamForSave), then saves as every object.
  void Save() override {
    if (condition_.HasTree()) BLR.Load(StreamForSave());
    Base::Save();
  }

  // The compiled condition kept for the schedule side (nullptr: not compiled yet).
  const std::shared_ptr<ITootajaFilterMatcher>& CompiledFilter() const { return condition_.Compiled(); }
  bool IsCompiled() const { return condition_.IsCompiled(); }
  void SetCompiledFilter(std::shared_ptr<ITootajaFilterMatcher> matcher) { condition_.SetCompiled(std::move(matcher)); }

 protected:
  // `filterClass`: the class of the employee filter that reads and writes the stream.
  TConditionBO(int filterClass, const char* kind) : condition_(filterClass), kind_(kind) {}

  // The condition: the held tree, else the stored stream read into a new tree (held from
  // then on); nullptr without either. A corrupt stream raises the reader's EOPFError and
  // leaves the object as it was.
  vix::opf::IFilterNodePtr Condition() {
    this->EnsureLoaded();
    return condition_.Tree(BLR.Raw(), *this->GetDataManager(), ConditionName());
  }
  // Holds `node` as the condition (nullptr: none), drops the stored stream and the compiled
  // matcher, and marks the object changed.
  void SetCondition(const vix::opf::IFilterNodePtr& node) {
    this->EnsureLoaded();
    this->CheckChangeable();
    this->BeforeChange();
    BLR.Load(QByteArray());
    condition_.SetTree(node);
    this->MarkChanged();
  }
  // `copy`, a clone of this object, takes the condition as it stands as its stream.
  vix::opf::IBaseBO WithCondition(vix::opf::IBaseBO copy) {
    if (auto* other = dynamic_cast<TConditionBO*>(copy.get()); other && condition_.HasTree())
      other->BLR.Load(StreamForSave());
    return copy;
  }
  // The tree and the compiled matcher go with the fields.
  void ClearData() override {
    Base::ClearData();
    condition_.Clear();
  }

 private:
  QString ConditionName() {
    return QStringLiteral("%1 \"%2\" (ID %3)").arg(QLatin1String(kind_)).arg(this->Name()).arg(this->GetID());
  }

  TStoredCondition condition_;
  const char* kind_;
};

}  // namespace qor
