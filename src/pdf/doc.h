#pragma once
// The document: catalog, page tree, document information, fonts, images, outline, names and
// article threads, written to a file in one pass by SaveToFile. Nothing is read back.
//
//   TPDFDocument doc;
//   auto page = doc.Pages()->AddPage();
//   page->SetFont("Arial", 0, 10);
//   page->BeginText(); page->SetTextPosition(50, 800, -1); page->ShowText("Tere"); page->EndText();
//   doc.SaveToFile("out.pdf");
//
// The document owns every object it hands out (callers may keep the shared handles, but they
// are valid for drawing only while the document lives). A document is saved once; a failed
// save leaves the partial file on disk and raises the error.
#include <QDateTime>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "pdf/article.h"
#include "pdf/base.h"
#include "pdf/font.h"
#include "pdf/image.h"
#include "pdf/nametree.h"
#include "pdf/outline.h"
#include "pdf/page.h"

namespace vix::pdf {

class TPDFDocument;
class TPDFFontManager;

class TPDFPagesObject : public TPDFBaseObject {
 public:
  explicit TPDFPagesObject(TPDFDocument* document);
  int Count() const { return int(pages_.size()); }
  IPDFPage Page(int index) const { return pages_.at(size_t(index)); }
  // A new page with the document's orientation and paper size (or its page size for paper 0).
  IPDFPage AddPage();
  void ReleasePages();
  // The pages' contents compressed ahead of writing, on several threads (CompressTogether).
  void CompressContents();
  // Writes the tree and then every page.
  void WriteObject(TPDFOutput& out) override;

 private:
  TPDFDocument* doc_;
  std::vector<IPDFPage> pages_;
};
using IPDFPages = std::shared_ptr<TPDFPagesObject>;

class TPDFDocInfoObject : public TPDFBaseObject {
 public:
  using TPDFBaseObject::TPDFBaseObject;
  // Each writer stores the text trimmed.
  const QString& Producer() const { return producer_; }
  void SetProducer(const QString& v) { producer_ = v.trimmed(); }
  const QString& Creator() const { return creator_; }
  void SetCreator(const QString& v) { creator_ = v.trimmed(); }
  const QString& Author() const { return author_; }
  void SetAuthor(const QString& v) { author_ = v.trimmed(); }
  const QString& Title() const { return title_; }
  void SetTitle(const QString& v) { title_ = v.trimmed(); }
  const QString& Subject() const { return subject_; }
  void SetSubject(const QString& v) { subject_ = v.trimmed(); }
  QStringList& Keywords() { return keywords_; }
  // The saving time and its zone bias (UTC minus local, minutes), set by SaveToFile.
  void SetCreationDate(const QDateTime& local, int biasMinutes) {
    created_ = local;
    bias_ = biasMinutes;
  }

 protected:
  void WriteBody(TPDFOutput& out) override;

 private:
  QString producer_, creator_, author_, title_, subject_;
  QStringList keywords_;
  QDateTime created_;
  int bias_ = 0;
};
using IPDFDocumentInfo = std::shared_ptr<TPDFDocInfoObject>;

class TPDFCatalogObject : public TPDFBaseObject {
 public:
  explicit TPDFCatalogObject(TPDFDocument* document);
  uint8_t pageMode = 0, pageLayout = 0;

 protected:
  void WriteBody(TPDFOutput& out) override;

 private:
  TPDFDocument* doc_;
};

// Page modes "UseNone", "UseOutlines", "UseThumbs", "FullScreen", "UseOC", "UseAttachments"
// and layouts "SinglePage", "OneColumn", "TwoColumnLeft", "TwoColumnRight", "TwoPageLeft",
// "TwoPageRight", by index; 0 is not written.
class TPDFDocument : public TPDFBaseDocument {
 public:
  // A file name creates the output file at once; otherwise SaveToFile names it.
  explicit TPDFDocument(const QString& fileName = QString());
  ~TPDFDocument() override;
  TPDFDocument(const TPDFDocument&) = delete;
  TPDFDocument& operator=(const TPDFDocument&) = delete;

  const IPDFDocumentInfo& DocumentInfo() const { return info_; }
  // The outline root, created on first call.
  const IPDFOutline& Outlines();
  const IPDFPages& Pages() const { return pages_; }
  TPageOrientation PageOrientation() const { return orientation_; }
  int PaperSize() const { return paperSize_; }
  // Orientation and paper size apply to pages added afterwards.
  void SetPageOrientation(TPageOrientation v) { orientation_ = v; }
  void SetPaperSize(int v) { paperSize_ = v; }
  int PageHeight() const { return pageHeight_; }
  int PageWidth() const { return pageWidth_; }
  // Used for pages only while the paper size is 0.
  void SetPageHeight(int v) { pageHeight_ = v; }
  void SetPageWidth(int v) { pageWidth_ = v; }
  uint8_t PageMode() const { return catalog_->pageMode; }
  void SetPageMode(uint8_t v) { catalog_->pageMode = v; }
  uint8_t PageLayout() const { return catalog_->pageLayout; }
  void SetPageLayout(uint8_t v) { catalog_->pageLayout = v; }

  // The first registered standard font of the family (0 Courier, 1 Helvetica, 2 Times,
  // 3 Symbol, 4 ZapfDingbats) and style, or a new one.
  IPDFFontHandle StandardFont(uint8_t family, TFontStyles style);
  // The first registered TrueType font of the face name and style, or a new one found through
  // fontconfig; EPDFError when the face is no TrueType font.
  IPDFFontHandle TrueTypeFont(const QString& faceName, TFontStyles style);
  // Decodes the picture through the image loader (SetImageLoader) and makes the samples;
  // colour space 0 grey or 1 RGB, bits index 0..3 (1, 2, 4, 8 bits).
  IPDFImage AddImage(const QString& fileName, uint8_t colorSpace, uint8_t bitsIndex);
  // The same from a decoded bitmap.
  IPDFImage AddImage(const TPDFBitmap& bitmap, uint8_t colorSpace, uint8_t bitsIndex);
  void SetImageLoader(std::shared_ptr<IPDFImageLoader> loader) { imageLoader_ = std::move(loader); }
  // A thread with its first bead.
  IPDFThread AddThread(TPDFBaseObject* page, const TPDFRect& rect, const QString& title);
  // Kind 0..3 of the names dictionary ("Dests", "AP", "JavaScript", "Pages").
  void AddNamedObject(int kind, const IPDFNamedObject& object);
  // XML metadata (copied); an empty array removes it.
  void SetMetadata(const QByteArray& xml);
  // The clock of the creation date (local time); the current time when not set.
  void SetClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

  // Writes the file once and closes it (also after an error).
  void SaveToFile(const QString& fileName);
  // Writes the document into memory (tests and callers that send the bytes elsewhere).
  QByteArray SaveToBytes();

 private:
  friend class TPDFCatalogObject;
  void write(TPDFOutput& out);
  uint16_t major_ = 1, minor_ = 5;
  std::unique_ptr<TPDFCatalogObject> catalog_;
  IPDFPages pages_;
  IPDFDocumentInfo info_;
  std::unique_ptr<TPDFFontManager> fonts_;
  std::unique_ptr<TPDFMetadataStream> metadata_;
  IPDFOutline outlines_;
  std::unique_ptr<TPDFDocThreads> threads_;
  std::unique_ptr<TPDFNameDictionary> names_;
  std::vector<IPDFImage> images_;
  std::shared_ptr<IPDFImageLoader> imageLoader_;
  std::function<QDateTime()> clock_;
  TPageOrientation orientation_ = poPortrait;
  int paperSize_ = 4;
  int pageHeight_ = 842, pageWidth_ = 595;
  std::unique_ptr<TPDFOutput> file_;
  bool saved_ = false;
  // The page drawn on last, and the compressor of the heads of pages left for another.
  TPDFPageObject* drawing_ = nullptr;
  TPDFHeadCompressor heads_;
  friend class TPDFPageObject;
};

}  // namespace vix::pdf
