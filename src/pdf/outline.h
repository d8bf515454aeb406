#pragma once
// The document outline (bookmarks): a root created by TPDFDocument::Outlines() and items
// below it, each jumping to a destination. Items own their children; the parent link is a
// plain pointer (children never outlive their parent).
#include <memory>
#include <vector>

#include "pdf/base.h"
#include "pdf/dest.h"

namespace vix::pdf {

class TPDFOutlineItem;
using IPDFOutlineItem = std::shared_ptr<TPDFOutlineItem>;

constexpr uint8_t osBold = 1;
constexpr uint8_t osItalic = 2;

class TPDFBaseOutlineItem : public TPDFBaseObject {
 public:
  TPDFBaseOutlineItem(TPDFBaseDocument* document, TPDFBaseOutlineItem* parent)
      : TPDFBaseObject(document), parent_(parent) {}
  int Count() const { return int(children_.size()); }
  IPDFOutlineItem Items(int index) const { return children_.at(size_t(index)); }
  // Appends a child (title trimmed, no colour, style 0, collapsed); EPDFError "Destination
  // object must be assigned!" without a destination.
  IPDFOutlineItem Add(const QString& title, const IPDFDestination& destination);
  // Add with a new destination to the page at left 0, that top and zoom 0.
  IPDFOutlineItem AddItem(const QString& title, TPDFPageObject* page, int top);
  bool Expanded() const { return expanded_; }
  void SetExpanded(bool expanded) { expanded_ = expanded; }
  IPDFOutlineItem First() const { return children_.empty() ? nullptr : children_.front(); }
  IPDFOutlineItem Last() const { return children_.empty() ? nullptr : children_.back(); }
  IPDFOutlineItem PrevSibling(const TPDFOutlineItem* child) const;
  IPDFOutlineItem NextSibling(const TPDFOutlineItem* child) const;
  // Children plus, for every expanded child, its own visible count.
  int VisibleCount() const;
  TPDFBaseOutlineItem* Parent() const { return parent_; }
  // Writes this item and then its children, depth first.
  void WriteObject(TPDFOutput& out) override;

 protected:
  std::vector<IPDFOutlineItem> children_;

 private:
  TPDFBaseOutlineItem* parent_;
  bool expanded_ = false;
};

class TPDFOutlineItem : public TPDFBaseOutlineItem {
 public:
  TPDFOutlineItem(TPDFBaseDocument* document, TPDFBaseOutlineItem* parent, QString title, IPDFDestination dest)
      : TPDFBaseOutlineItem(document, parent), title_(std::move(title)), dest_(std::move(dest)) {}
  const QString& Title() const { return title_; }
  TPDFPageObject* Page() const { return dest_->Page(); }
  TColor Color() const { return color_; }
  void SetColor(TColor color) { color_ = color; }
  uint8_t Style() const { return style_; }
  void SetStyle(uint8_t style) { style_ = style; }

 protected:
  void WriteBody(TPDFOutput& out) override;

 private:
  QString title_;
  IPDFDestination dest_;
  TColor color_ = clNone;
  uint8_t style_ = 0;
};

class TPDFOutlineRootItem : public TPDFBaseOutlineItem {
 public:
  explicit TPDFOutlineRootItem(TPDFBaseDocument* document) : TPDFBaseOutlineItem(document, nullptr) {}

 protected:
  void WriteBody(TPDFOutput& out) override;
};
using IPDFOutline = std::shared_ptr<TPDFOutlineRootItem>;

}  // namespace vix::pdf
