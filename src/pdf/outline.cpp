/*
 * Builds the bookmark tree and writes it as linked PDF objects. Add hangs items below a parent,
 * and writing goes from a parent to its children in order. Sibling links are not stored but looked
 * up in the parent's list when an item is written.
 */
#include "pdf/outline.h"

#include "pdf/page.h"

namespace vix::pdf {

IPDFOutlineItem TPDFBaseOutlineItem::Add(const QString& title, const IPDFDestination& destination) {
  // Checked before the child is made, so a failed call leaves the tree unchanged.
  if (!destination) throw EPDFError(QStringLiteral("Destination object must be assigned!"));
  auto item = std::make_shared<TPDFOutlineItem>(Document(), this, title.trimmed(), destination);
  children_.push_back(item);
  return item;
}

IPDFOutlineItem TPDFBaseOutlineItem::AddItem(const QString& title, TPDFPageObject* page, int top) {
  return Add(title, std::make_shared<TPDFDestination>(page, 0, top, 0));
}

IPDFOutlineItem TPDFBaseOutlineItem::PrevSibling(const TPDFOutlineItem* child) const {
  // Starts at 1 because the first child has no predecessor; it and an unknown child give null.
  for (size_t i = 1; i < children_.size(); ++i)
    if (children_[i].get() == child) return children_[i - 1];
  return nullptr;
}

IPDFOutlineItem TPDFBaseOutlineItem::NextSibling(const TPDFOutlineItem* child) const {
  for (size_t i = 0; i + 1 < children_.size(); ++i)
    if (children_[i].get() == child) return children_[i + 1];
  return nullptr;
}

// With three children, one of them expanded and holding two collapsed items, the result is 5.
// Items below a collapsed child are not counted.
int TPDFBaseOutlineItem::VisibleCount() const {
  int n = int(children_.size());
  for (const auto& c : children_)
    if (c->Expanded()) n += c->VisibleCount();
  return n;
}

void TPDFBaseOutlineItem::WriteObject(TPDFOutput& out) {
  TPDFBaseObject::WriteObject(out);
  for (const auto& c : children_) c->WriteObject(out);
}

void TPDFOutlineRootItem::WriteBody(TPDFOutput& out) {
  QByteArray text = "<<";
  if (!children_.empty()) {
    text += "/First " + First()->Reference();
    text += " /Last " + Last()->Reference();
  }
  out << text + ">>\r\n";
}

void TPDFOutlineItem::WriteBody(TPDFOutput& out) {
  // One reference per statement: numbers are handed out in the order the entries are written.
  QByteArray text = "<</Title(" + PDFTextString(title_) + ")/Parent " + Parent()->Reference();
  if (!children_.empty()) {
    // The sign tells a viewer whether the item is open. A collapsed item with four children writes
    // -4, counting direct children alone.
    text += Expanded() ? "/Count " + PDFInteger(VisibleCount()) : "/Count -" + PDFInteger(Count());
    text += "/First " + First()->Reference();
    text += "/Last " + Last()->Reference();
  }
  if (auto prev = Parent()->PrevSibling(this)) text += "/Prev " + prev->Reference();
  if (auto next = Parent()->NextSibling(this)) text += "/Next " + next->Reference();
  text += "/Dest " + dest_->AsReference();
  // Without a colour the entry is left out and the viewer uses its default.
  if (color_ != clNone) text += "/C[" + PDFColorString(color_) + ']';
  // The PDF flags are the reverse of the constants here: italic is 1 and bold is 2, so osBold
  // alone (1) is written as 2.
  if (style_ != 0) text += "/F " + PDFInteger((style_ & osItalic ? 1 : 0) + (style_ & osBold ? 2 : 0));
  out << text + ">>\r\n";
}

}  // namespace vix::pdf
