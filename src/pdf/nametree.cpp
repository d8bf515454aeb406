/*
 * Writes the names dictionary and its name trees. Children are created while a parent's body is
 * being composed, since the body needs their references, and are written after the parent.
 * WriteObject therefore depends on WriteBody having filled roots_ or kids_ first.
 */
#include "pdf/nametree.h"

#include <algorithm>

namespace vix::pdf {

QByteArray TPDFBaseNameTree::Entries(int maxNames) {
  const int n = Count();
  QByteArray text;
  if (n <= maxNames) {
    text = "/Names[";
    for (int i = first_; i <= last_; ++i)
      text += '(' + PDFEscape((*list_)[size_t(i)]->NamedObjectName()) + ')' + (*list_)[size_t(i)]->NamedObjectValue();
    return text + ']';
  }
  // A kid covers b + 1 names: 25 names give k = 3 and b = 8, so ranges 0-8, 9-17 and 18-24. As b
  // is at most 9, a kid has no more than 10 names and lists them directly.
  const int k = n / 10 + 1, b = n / k;
  text = "/Kids[";
  for (int i = 0; i < k; ++i) {
    const int from = first_ + (b + 1) * i;
    // Rounding can use up the names early: 100 names give k = 11 but fill ten kids.
    if (from > last_) break;
    const int to = std::min(from + b, last_);
    kids_.push_back(std::make_unique<TPDFBaseNameTree>(Document(), list_, from, to));
    text += kids_.back()->Reference() + ' ';
  }
  return text + ']';
}

// The limits are the first and last name of the range, which holds only while the list stays
// sorted.
void TPDFBaseNameTree::WriteBody(TPDFOutput& out) {
  out << "<</Limits[(" + PDFEscape((*list_)[size_t(first_)]->NamedObjectName()) + ")(" +
             PDFEscape((*list_)[size_t(last_)]->NamedObjectName()) + ")]\r\n" + Entries(10) + ">>";
}

void TPDFBaseNameTree::WriteObject(TPDFOutput& out) {
  TPDFBaseObject::WriteObject(out);
  for (auto& kid : kids_) kid->WriteObject(out);
}

TPDFNameTreeRoot::TPDFNameTreeRoot(TPDFBaseDocument* document, std::vector<IPDFNamedObject>* list)
    : TPDFBaseNameTree(document, list, 0, int(list->size()) - 1) {
  // Objects with equal names keep the order in which they were added.
  std::stable_sort(list->begin(), list->end(), TNamedObjectComparer());
}

void TPDFNameTreeRoot::WriteBody(TPDFOutput& out) { out << "<<" + Entries(9) + ">>"; }

// A kind outside 0..3 throws std::out_of_range.
void TPDFNameDictionary::Add(int kind, const IPDFNamedObject& object) { lists_.at(size_t(kind)).push_back(object); }

void TPDFNameDictionary::WriteBody(TPDFOutput& out) {
  static const char* const kKeys[] = {"Dests", "AP", "JavaScript", "Pages"};
  QByteArray text = "<<";
  // Drops the roots of an earlier write so they are not written again.
  roots_.clear();
  for (size_t kind = 0; kind < lists_.size(); ++kind) {
    if (lists_[kind].empty()) continue;
    roots_.push_back(std::make_unique<TPDFNameTreeRoot>(Document(), &lists_[kind]));
    text += QByteArray("/") + kKeys[kind] + ' ' + roots_.back()->Reference();
  }
  out << text + ">>";
}

void TPDFNameDictionary::WriteObject(TPDFOutput& out) {
  TPDFBaseObject::WriteObject(out);
  for (auto& root : roots_) root->WriteObject(out);
}

}  // namespace vix::pdf
