/*
 * Converts a condition between its stored stream and its tree, each time through a new employee
 * filter that serves as reader or writer. Once held, the tree outranks the stream: Tree ignores
 * its stream argument until SetTree(nullptr).
 */
#include "model/storedcondition.h"

#include <QBuffer>

#include "model/ids.h"
#include "model/tootajatefilter.h"
#include "opf/dm.h"
#include "opf/errors.h"

namespace qor {

namespace {

std::shared_ptr<TTootajateFilterCore> StreamFilter(int classID, vix::opf::IOPF& dm, const QString& name) {
  auto filter = std::dynamic_pointer_cast<TTootajateFilterCore>(dm.CreateFilterFor(vix::opf::BOClassGUID(classID)));
  if (!filter) throw vix::opf::EOPFError(name + QStringLiteral(": the data manager makes no employee filter"));
  filter->SetFilterName(name);
  return filter;
}

}  // namespace

vix::opf::IFilterNodePtr TStoredCondition::Tree(const QByteArray& stream, vix::opf::IOPF& dm, const QString& name) {
  if (!tree_ && !stream.isEmpty()) {
    auto filter = StreamFilter(classID_, dm, name);
    // QBuffer takes a non-const array, hence the copy.
    QByteArray bytes = stream;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    filter->LoadFromStream(buffer, dm);
    // Reached only after a complete load, so an exception leaves tree_ null.
    tree_ = filter->GetRoot();
  }
  return tree_;
}

void TStoredCondition::SetTree(const vix::opf::IFilterNodePtr& node) {
  tree_ = node;
  compiled_.reset();
  // Reset apart from the pointer, since SetCompiled(nullptr) also counts as compiled.
  isCompiled_ = false;
}

QByteArray TStoredCondition::Stream(const QByteArray& stored, vix::opf::IOPF& dm, const QString& name) const {
  if (!tree_) return stored;
  auto filter = StreamFilter(classID_, dm, name);
  filter->SetRoot(tree_);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  filter->SaveToStream(buffer);
  return bytes;
}

}  // namespace qor
