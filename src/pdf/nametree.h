#pragma once
// The document's names dictionary: per kind ("Dests", "AP", "JavaScript", "Pages") a list of
// named objects, written as a name tree sorted by name bytes. Tree nodes exist only while
// the dictionary is written.
#include <array>
#include <memory>
#include <vector>

#include "pdf/base.h"
#include "pdf/dest.h"

namespace vix::pdf {

using IPDFNamedObject = std::shared_ptr<TPDFDestination>;

// Orders named objects by name, byte by byte (ordinal, case-sensitive).
struct TNamedObjectComparer {
  bool operator()(const IPDFNamedObject& a, const IPDFNamedObject& b) const {
    return a->NamedObjectName() < b->NamedObjectName();
  }
};

class TPDFBaseNameTree : public TPDFBaseObject {
 public:
  TPDFBaseNameTree(TPDFBaseDocument* document, const std::vector<IPDFNamedObject>* list, int first, int last)
      : TPDFBaseObject(document), list_(list), first_(first), last_(last) {}
  int Count() const { return last_ - first_ + 1; }
  // Writes this node, then its kids.
  void WriteObject(TPDFOutput& out) override;

 protected:
  void WriteBody(TPDFOutput& out) override;
  // "/Names[...]" (for up to maxNames entries) or "/Kids[...]" (making the kids).
  QByteArray Entries(int maxNames);

 private:
  const std::vector<IPDFNamedObject>* list_;
  int first_, last_;
  std::vector<std::unique_ptr<TPDFBaseNameTree>> kids_;
};

class TPDFNameTreeRoot : public TPDFBaseNameTree {
 public:
  // Sorts the list.
  TPDFNameTreeRoot(TPDFBaseDocument* document, std::vector<IPDFNamedObject>* list);

 protected:
  void WriteBody(TPDFOutput& out) override;
};

class TPDFNameDictionary : public TPDFBaseObject {
 public:
  using TPDFBaseObject::TPDFBaseObject;
  // Kind 0..3: "Dests", "AP", "JavaScript", "Pages".
  void Add(int kind, const IPDFNamedObject& object);
  void WriteObject(TPDFOutput& out) override;

 protected:
  void WriteBody(TPDFOutput& out) override;

 private:
  std::array<std::vector<IPDFNamedObject>, 4> lists_;
  std::vector<std::unique_ptr<TPDFNameTreeRoot>> roots_;
};

}  // namespace vix::pdf
