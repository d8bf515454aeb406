#include "rep/pdfpageinfo.h"

namespace vix::rep {

void TPageInfo::SetHeaderHeight(int height) {
  Header.Bottom = Header.Top - height;
  Table.Top = height != 0 ? Header.Bottom - 1 : Header.Bottom;
}

void TPageInfo::SetFooterHeight(int height) {
  Footer.Top = Footer.Bottom + height;
  Table.Bottom = height != 0 ? Footer.Top + 1 : Footer.Top;
}

void TPageInfo::SetLeft(int x) { Header.Left = Footer.Left = Table.Left = x; }

void TPageInfo::SetRight(int x) { Header.Right = Footer.Right = Table.Right = x; }

void TPageInfo::SetTopEdge(int margin) {
  const int height = HeaderHeight();
  Header.Top = Page->Height() - margin;
  SetHeaderHeight(height);
}

void TPageInfo::AttachPage(vix::pdf::IPDFPage page) {
  Page = std::move(page);
  Header.Top = Page->Height();
  SetHeaderHeight(0);
  Footer.Bottom = 0;
  SetFooterHeight(0);
}

void TPageInfo::Clear() {
  Page.reset();
  FirstCol = LastCol = FirstRow = LastRow = ColBand = RowBand = NoIndex;
}

}  // namespace vix::rep
