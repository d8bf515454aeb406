#pragma once
// A destination: a place on a page that outline items and links jump to. An unnamed
// destination is written as its explicit array "[n 0 R /XYZ left top zoom]"; a named one as
// "(name)", its array standing in the document's name tree "Dests".
#include <memory>

#include "pdf/pdf.h"

namespace vix::pdf {

class TPDFPageObject;

// Special values of left and top: keep the viewer's (written null), the page's edge, the
// page's middle. A zoom of dzKeep is written 0.
constexpr int dpKeep = -1;
constexpr int dpEdge = -2;
constexpr int dpMiddle = -3;
constexpr int dzKeep = -1;

class TPDFDestination : public std::enable_shared_from_this<TPDFDestination> {
 public:
  TPDFDestination(TPDFPageObject* page, int left, int top, int zoom)
      : page_(page), left_(left), top_(top), zoom_(zoom) {}
  // Names the destination and adds it to the document's "Dests" tree. An empty name does
  // nothing; renaming raises EPDFError "Cant rename destination(old -> new)".
  void SetName(const QByteArray& name);
  const QByteArray& Name() const { return name_; }
  TPDFPageObject* Page() const { return page_; }
  void SetPage(TPDFPageObject* page) { page_ = page; }
  // "(name)" when named, else the explicit array.
  TPDFInternalStr AsReference() const;
  const QByteArray& NamedObjectName() const { return name_; }
  // "[n 0 R /XYZ left top zoom]"; EPDFError when the destination has no page.
  TPDFInternalStr NamedObjectValue() const;

 private:
  QByteArray name_;
  TPDFPageObject* page_;
  int left_, top_, zoom_;
};
using IPDFDestination = std::shared_ptr<TPDFDestination>;

}  // namespace vix::pdf
