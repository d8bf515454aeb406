/*
 * Writes article threads as PDF objects: a list object naming the threads, each thread pointing at
 * its first bead, and each bead linked to its neighbours in a ring. References hand out object
 * numbers before their targets are written, so forward links work.
 */
#include "pdf/article.h"

namespace vix::pdf {

std::shared_ptr<TPDFBead> TPDFThread::AddBead(TPDFBaseObject* page, const TPDFRect& rect) {
  beads_.push_back(std::make_shared<TPDFBead>(Document(), this, page, rect));
  return beads_.back();
}

int TPDFThread::IndexOf(const TPDFBead* bead) const {
  for (size_t i = 0; i < beads_.size(); ++i)
    if (beads_[i].get() == bead) return int(i);
  return -1;
}

void TPDFThread::WriteBody(TPDFOutput& out) {
  QByteArray text = "<</F " + beads_.front()->Reference();
  if (!title_.isEmpty()) text += "/I<</Title(" + PDFTextString(title_) + ")>>";
  out << text + ">>";
}

void TPDFThread::WriteObject(TPDFOutput& out) {
  TPDFBaseObject::WriteObject(out);
  for (auto& b : beads_) b->WriteObject(out);
}

void TPDFBead::WriteBody(TPDFOutput& out) {
  const int i = thread_->IndexOf(this), n = thread_->Count();
  // One reference per statement: numbers are handed out in the order the entries are written.
  QByteArray text = "<<";
  if (i == 0) text += "/T " + thread_->Reference();
  // The ring closes at both ends: with three beads, bead 0 gets bead 2 as previous, and bead 2
  // asks for index 3, which wraps to 0.
  text += "/V " + thread_->Bead(i == 0 ? n - 1 : i - 1)->Reference();
  text += "/N " + thread_->Bead(i + 1)->Reference();
  text += "/P " + page_->Reference();
  out << text + "/R" + PDFRectString(rect_) + ">>";
}

void TPDFDocThreads::WriteBody(TPDFOutput& out) {
  QByteArray text = "[";
  for (auto& t : threads_)
    if (t->Count() > 1) text += t->Reference() + ' ';
  out << text + ']';
}

// The count test must match the one in WriteBody, or a listed thread would go unwritten.
void TPDFDocThreads::WriteObject(TPDFOutput& out) {
  TPDFBaseObject::WriteObject(out);
  for (auto& t : threads_)
    if (t->Count() > 1) t->WriteObject(out);
}

}  // namespace vix::pdf
