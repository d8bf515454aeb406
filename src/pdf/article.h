#pragma once
// Article threads: chains of rectangles (beads) on pages that a viewer follows in reading
// order. Threads with fewer than two beads are neither written nor listed.
#include <memory>
#include <vector>

#include "pdf/base.h"

namespace vix::pdf {

class TPDFThread;

class TPDFBead : public TPDFBaseObject {
 public:
  TPDFBead(TPDFBaseDocument* document, TPDFThread* thread, TPDFBaseObject* page, const TPDFRect& rect)
      : TPDFBaseObject(document), thread_(thread), page_(page), rect_(rect) {}

 protected:
  void WriteBody(TPDFOutput& out) override;

 private:
  TPDFThread* thread_;
  TPDFBaseObject* page_;
  TPDFRect rect_;
};

class TPDFThread : public TPDFBaseObject {
 public:
  TPDFThread(TPDFBaseDocument* document, QString title) : TPDFBaseObject(document), title_(std::move(title)) {}
  int Count() const { return int(beads_.size()); }
  const QString& Title() const { return title_; }
  void SetTitle(const QString& title) { title_ = title; }
  // Appends a bead on the page (any page object of the document) and answers it.
  std::shared_ptr<TPDFBead> AddBead(TPDFBaseObject* page, const TPDFRect& rect);
  // Writes the thread, then its beads.
  void WriteObject(TPDFOutput& out) override;
  // Neighbours of a bead in the circular chain.
  TPDFBead* Bead(int index) const { return beads_[size_t((index + Count()) % Count())].get(); }
  int IndexOf(const TPDFBead* bead) const;

 protected:
  void WriteBody(TPDFOutput& out) override;

 private:
  QString title_;
  std::vector<std::shared_ptr<TPDFBead>> beads_;
};
using IPDFThread = std::shared_ptr<TPDFThread>;

class TPDFDocThreads : public TPDFBaseObject {
 public:
  using TPDFBaseObject::TPDFBaseObject;
  void Add(const IPDFThread& thread) { threads_.push_back(thread); }
  void WriteObject(TPDFOutput& out) override;

 protected:
  void WriteBody(TPDFOutput& out) override;

 private:
  std::vector<IPDFThread> threads_;
};

}  // namespace vix::pdf
