/*
 * Turns annotations and their actions into PDF dictionary text. The base classes write the common
 * frame and call a virtual method (Entries for actions, ExtraEntries for annotations) for what the
 * subclass adds. Entries that equal the format's default are mostly left out to keep the output
 * short.
 */
#include "pdf/annotation.h"

namespace vix::pdf {

void TPDFBaseAction::WriteBody(TPDFOutput& out) {
  // Indexed by TPDFActionType, so the order must follow that enum.
  static const char* const kTypes[] = {"GoTo", "GoToR", "Launch", "URI"};
  out << QByteArray("<</S/") + kTypes[type_] + Entries() + ">>";
}

QByteArray TPDFRemoteGoToAction::Entries() const {
  // Both values stand between parentheses as PDF strings, hence the escaping.
  return "/F(" + PDFEscape(fileName_) + ")/D(" + PDFEscape(destName_) + ')';
}

QByteArray TPDFURIAction::Entries() const { return "/URI(" + PDFEscape(uri_) + ')' + (isMap_ ? "/IsMap true" : ""); }

void TPDFBaseAnnotation::WriteObject(TPDFOutput& out) {
  static const char* const kSubtypes[] = {"Text", "Link", "Line", "Stamp", "Watermark"};
  static const char* const kBorders[] = {"S", "D", "B", "I", "U"};
  // Must come before any output, so that an object MarkWritten refuses leaves no text behind.
  if (!MarkWritten(out)) return;
  QByteArray text =
      PDFInteger(ObjectNumber()) + " 0 obj <</Subtype/" + kSubtypes[subtype_] + "/Rect " + PDFRectString(rect_);
  if (!contents_.isEmpty()) text += " /Contents(" + PDFTextString(contents_) + ')';
  if (color_ != clNone) text += "/C[" + PDFColorString(color_) + ']';
  // Solid and 1 wide is what a reader assumes without /BS. Either value differing writes both, and
  // the remainder keeps the index inside the table: style 6 gives "D".
  if (borderStyle_ != 0 || borderWidth_ != 1)
    text += QByteArray("/BS<</S/") + kBorders[borderStyle_ % 5] + "/W " + PDFInteger(borderWidth_) + ">>";
  if (flags_ != 0) text += "/F " + PDFInteger(flags_);
  text += ExtraEntries() + ">> endobj\r\n";
  out << text;
}

QByteArray TPDFBaseMarkupAnnotation::ExtraEntries() {
  return title_.isEmpty() ? QByteArray() : " /T(" + PDFTextString(title_) + ')';
}

TPDFTextAnnotation::TPDFTextAnnotation(TPDFBaseDocument* document, const TPDFPoint& p, const QString& text, bool open)
    : TPDFBaseMarkupAnnotation(document, asText, TPDFRect{p.X, p.Y, p.X + 20, p.Y - 20}), open_(open) {
  SetContents(text);
}

QByteArray TPDFTextAnnotation::ExtraEntries() {
  static const char* const kIcons[] = {"Comment", "Help", "Insert", "Key", "Note", "Paragraph", "NewParagraph"};
  // The inherited entries come first; without this call the title would be lost.
  QByteArray text = TPDFBaseMarkupAnnotation::ExtraEntries();
  if (icon_ != aiNote) text += QByteArray(" /Name/") + kIcons[icon_ % 7];
  if (open_) text += " /Open true";
  return text;
}

QByteArray TPDFLinkAnnotation::ExtraEntries() {
  static const char* const kModes[] = {"N", "I", "O", "P"};
  QByteArray text;
  // Inverting is the format's default, so only the other modes are written.
  if (highlight_ != hmInvert) text += QByteArray("/H/") + kModes[highlight_ % 4];
  // An action wins over a destination; PDF does not allow a link to have both.
  if (action_)
    text += "/A " + action_->Reference();
  else if (dest_)
    text += "/Dest" + dest_->AsReference();
  return text;
}

void TPDFLinkAnnotation::WriteObject(TPDFOutput& out) {
  TPDFBaseAnnotation::WriteObject(out);
  // The link's dictionary only refers to the action, so the action's own object has to be written
  // as well.
  if (action_) action_->WriteObject(out);
}

}  // namespace vix::pdf
