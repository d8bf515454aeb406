/*
 * Declares the annotation and action objects whose text annotation.cpp builds. Setters only store
 * values; nothing reaches the output until WriteObject runs, so an annotation must be complete by
 * then. Each subclass adds its own dictionary entries through a protected virtual method, while
 * the base class keeps the frame. A link shares ownership of its action and destination.
 */
#pragma once
// Annotations of a page (links and notes) and the actions links carry (URI, remote go-to).
// An annotation is written as one line "n 0 obj <<...>> endobj" right after its page; a
// link's action follows the link.
#include <memory>

#include "pdf/base.h"
#include "pdf/dest.h"

namespace vix::pdf {

// The values index the table of subtype names in WriteObject; a new one needs its name at the same
// position.
enum TPDFAnnotationSubtype : uint8_t { asText = 0, asLink = 1, asLine = 2, asStamp = 3, asWatermark = 4 };
// Border styles "S", "D", "B", "I", "U"; highlight modes "N", "I", "O", "P".
enum : uint8_t { bsSolid = 0, bsDashed = 1, bsBeveled = 2, bsInset = 3, bsUnderline = 4 };
// hmInvert is the mode a reader assumes when the entry is missing, so it is the one that is not
// written.
enum : uint8_t { hmNone = 0, hmInvert = 1, hmOutline = 2, hmPush = 3 };
enum TPDFActionType : uint8_t { atGoTo = 0, atGoToR = 1, atLaunch = 2, atURI = 3 };

// WriteBody writes the type name and the closing brackets; a subclass supplies only what stands
// between them.
class TPDFBaseAction : public TPDFBaseObject {
 public:
  TPDFBaseAction(TPDFBaseDocument* document, TPDFActionType type) : TPDFBaseObject(document), type_(type) {}
  TPDFActionType ActionType() const { return type_; }

 protected:
  void WriteBody(TPDFOutput& out) override;
  // Must return complete dictionary entries, already escaped, since WriteBody puts them in
  // unchanged.
  virtual QByteArray Entries() const = 0;

 private:
  TPDFActionType type_;
};
using IPDFAction = std::shared_ptr<TPDFBaseAction>;

// Leads to a named destination in another PDF file.
class TPDFRemoteGoToAction : public TPDFBaseAction {
 public:
  TPDFRemoteGoToAction(TPDFBaseDocument* document, QByteArray fileName, QByteArray destName)
      : TPDFBaseAction(document, atGoToR), fileName_(std::move(fileName)), destName_(std::move(destName)) {}

 protected:
  QByteArray Entries() const override;

 private:
  // Kept unescaped; Entries escapes them on writing, so a caller must not do it beforehand.
  QByteArray fileName_, destName_;
};

// Opens an address given as bytes.
class TPDFURIAction : public TPDFBaseAction {
 public:
  TPDFURIAction(TPDFBaseDocument* document, QByteArray uri, bool isMap)
      : TPDFBaseAction(document, atURI), uri_(std::move(uri)), isMap_(isMap) {}

 protected:
  QByteArray Entries() const override;

 private:
  QByteArray uri_;
  // When set, the reader adds the position of the click to the address; false is the format's
  // default and is not written.
  bool isMap_;
};

// Holds what all annotations have in common and writes it as one object. Subclasses extend the
// dictionary through ExtraEntries and leave the numbering and the frame to this class.
class TPDFBaseAnnotation : public TPDFBaseObject {
 public:
  TPDFBaseAnnotation(TPDFBaseDocument* document, TPDFAnnotationSubtype subtype, const TPDFRect& rect)
      : TPDFBaseObject(document), subtype_(subtype), rect_(rect) {}
  TPDFAnnotationSubtype Subtype() const { return subtype_; }
  TColor Color() const { return color_; }
  void SetColor(TColor color) { color_ = color; }
  const QString& Contents() const { return contents_; }
  void SetContents(const QString& contents) { contents_ = contents; }
  uint8_t BorderStyle() const { return borderStyle_; }
  // Takes one of the bs values; a larger one is reduced modulo 5 on writing.
  void SetBorderStyle(uint8_t style) { borderStyle_ = style; }
  uint16_t BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(uint16_t width) { borderWidth_ = width; }
  void SetFlags(uint16_t flags) { flags_ = flags; }
  void SetRect(const TPDFRect& rect) { rect_ = rect; }
  void WriteObject(TPDFOutput& out) override;

 protected:
  // Entries of the subclass behind the common ones.
  virtual QByteArray ExtraEntries() { return {}; }

 private:
  TPDFAnnotationSubtype subtype_;
  TPDFRect rect_;
  QString contents_;
  // clNone means no colour entry at all, which differs from black.
  TColor color_ = clNone;
  uint8_t borderStyle_ = 0;
  // Together with style 0 this is the default border, for which no /BS entry is written. A width
  // of 0 is written and asks for no border.
  uint16_t borderWidth_ = 1;
  // Bits of the PDF annotation flags, written as one number; 0 leaves the entry out.
  uint16_t flags_ = 0;
};

class TPDFBaseMarkupAnnotation : public TPDFBaseAnnotation {
 public:
  using TPDFBaseAnnotation::TPDFBaseAnnotation;
  const QString& Title() const { return title_; }
  void SetTitle(const QString& title) { title_ = title; }

 protected:
  // A subclass that overrides this again has to call it, or the title is missing from the file.
  QByteArray ExtraEntries() override;

 private:
  // Written as /T, and only when not empty.
  QString title_;
};

// Icons "Comment", "Help", "Insert", "Key", "Note", "Paragraph", "NewParagraph".
constexpr uint8_t aiNote = 4;

// A note whose text is kept as the contents of the base class; only the icon and the open state
// are its own.
class TPDFTextAnnotation : public TPDFBaseMarkupAnnotation {
 public:
  // The position is the note's left and top corner; the note is 20 points square.
  TPDFTextAnnotation(TPDFBaseDocument* document, const TPDFPoint& position, const QString& text, bool open);
  uint8_t Icon() const { return icon_; }
  // Values above 6 wrap on writing: 9 gives the name at index 2, "Insert".
  void SetIcon(uint8_t icon) { icon_ = icon; }
  bool Open() const { return open_; }
  void SetOpen(bool open) { open_ = open; }

 protected:
  QByteArray ExtraEntries() override;

 private:
  uint8_t icon_ = aiNote;
  bool open_;
};

// A clickable area that leads to a destination or runs an action. Both may be set, but only the
// action is then written.
class TPDFLinkAnnotation : public TPDFBaseAnnotation {
 public:
  TPDFLinkAnnotation(TPDFBaseDocument* document, const TPDFRect& rect, uint8_t borderStyle)
      : TPDFBaseAnnotation(document, asLink, rect) {
    SetBorderStyle(borderStyle);
  }
  uint8_t Highlight() const { return highlight_; }
  void SetHighlight(uint8_t mode) { highlight_ = mode; }
  void SetDestination(IPDFDestination destination) { dest_ = std::move(destination); }
  void SetAction(IPDFAction action) { action_ = std::move(action); }
  // Writes the link and then its action, so the caller need not write the action itself.
  void WriteObject(TPDFOutput& out) override;

 protected:
  QByteArray ExtraEntries() override;

 private:
  // Differs from the format's default, so a link left as created does get an /H/N entry.
  uint8_t highlight_ = hmNone;
  // May be null, as may the action; with neither set the link is written without a target.
  IPDFDestination dest_;
  IPDFAction action_;
};

}  // namespace vix::pdf
