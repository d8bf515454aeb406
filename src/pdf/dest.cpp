/*
 * Turns a page position into the text a link or outline item needs, either a name looked up in the
 * document's tree or an explicit array. The array is built anew at each call, so it follows the
 * page's current size.
 */
#include "pdf/dest.h"

#include "pdf/doc.h"

namespace vix::pdf {

void TPDFDestination::SetName(const QByteArray& name) {
  if (name.isEmpty()) return;
  if (!name_.isEmpty())
    throw EPDFError(QStringLiteral("Cant rename destination(") + QString::fromLatin1(name_) + QStringLiteral(" -> ") +
                    QString::fromLatin1(name) + ')');
  if (!page_)
    throw EPDFError(QStringLiteral("Page of the destination \"%1\" is not assigned").arg(QString::fromLatin1(name)));
  name_ = name;
  // shared_from_this throws unless a shared_ptr already owns the destination.
  page_->PDFDocument()->AddNamedObject(0, shared_from_this());
}

TPDFInternalStr TPDFDestination::AsReference() const {
  if (!name_.isEmpty()) return '(' + PDFEscape(name_) + ')';
  return NamedObjectValue();
}

TPDFInternalStr TPDFDestination::NamedObjectValue() const {
  if (!page_)
    throw EPDFError(QStringLiteral("Page of the destination \"%1\" is not assigned").arg(QString::fromLatin1(name_)));
  // On a page 842 high, a top of dpEdge gives 842 and dpMiddle 421; the left edge is 0.
  auto coord = [](int v, int edge, int size) -> QByteArray {
    if (v == dpKeep) return "null";
    if (v == dpEdge) return PDFInteger(edge);
    if (v == dpMiddle) return PDFInteger(size / 2);
    return PDFInteger(v);
  };
  return '[' + page_->Reference() + " /XYZ " + coord(left_, 0, page_->Width()) + ' ' +
         coord(top_, page_->Height(), page_->Height()) + ' ' + PDFInteger(zoom_ == dzKeep ? 0 : zoom_) + ']';
}

}  // namespace vix::pdf
