/*
 * Holds a document's parts and writes them out once as a PDF file. Outlines, names, threads and
 * metadata are created when first needed, and the catalog refers only to those that exist. Saving
 * writes the header, the objects, null fillers for unwritten numbers, the cross-reference table
 * and the trailer, in that order, since the table needs every offset. Page contents may be
 * compressed partly ahead by a worker thread, which must be stopped before the pages are written
 * or released.
 */
#include "pdf/doc.h"

#include <QRandomGenerator>

#include "pdf/fontmanager.h"

namespace vix::pdf {

namespace {
constexpr const char* kProducer = "VIX.PDF 0.2";
}

TPDFPagesObject::TPDFPagesObject(TPDFDocument* document) : TPDFBaseObject(document), doc_(document) {}
TPDFCatalogObject::TPDFCatalogObject(TPDFDocument* document) : TPDFBaseObject(document), doc_(document) {}

IPDFPage TPDFPagesObject::AddPage() {
  auto page = std::make_shared<TPDFPageObject>(doc_, this);
  page->SetOrientation(doc_->PageOrientation());
  page->SetPaperSize(doc_->PaperSize());
  // Paper size 0 means explicit measures, so the document's height and width are copied only then.
  if (page->PaperSize() == 0) {
    page->SetHeight(doc_->PageHeight());
    page->SetWidth(doc_->PageWidth());
  }
  pages_.push_back(page);
  return page;
}

void TPDFPagesObject::ReleasePages() {
  for (auto& p : pages_) p->ReleaseOwner();
}

// Contents finished from a ready head drop out here; the others are compressed together, or while
// being written when there are too few bytes or cores for threads.
void TPDFPagesObject::CompressContents() {
  std::vector<TPDFStreamObject*> contents;
  contents.reserve(pages_.size());
  for (const IPDFPage& page : pages_)
    if (TPDFStreamObject* content = page->ContentStream();
        content && !content->Data().isEmpty() && !content->CompressFromHead())
      contents.push_back(content);
  CompressTogether(contents);
}

void TPDFPagesObject::WriteObject(TPDFOutput& out) {
  MarkWritten(out);
  QByteArray text =
      PDFInteger(ObjectNumber()) + " 0 obj <<\r\n/Type/Pages\r\n/Count " + PDFInteger(Count()) + "\r\n/Kids [";
  // Asking for the references numbers the pages before their bodies follow.
  for (auto& p : pages_) text += p->Reference() + ' ';
  out << text + "]\r\n>>\r\nendobj\r\n";
  for (auto& p : pages_) p->WriteObject(out);
}

void TPDFDocInfoObject::WriteBody(TPDFOutput& out) {
  QByteArray text = "<</CreationDate " + PDFDateString(created_, bias_) + "\r\n/Producer(" +
                    (producer_.isEmpty() ? QByteArray(kProducer) : PDFTextString(producer_)) + ")\r\n";
  if (!author_.isEmpty()) text += "/Author(" + PDFTextString(author_) + ")\r\n";
  if (!title_.isEmpty()) text += "/Title(" + PDFTextString(title_) + ")\r\n";
  if (!creator_.isEmpty()) text += "/Creator(" + PDFTextString(creator_) + ")\r\n";
  if (!subject_.isEmpty()) text += "/Subject(" + PDFTextString(subject_) + ")\r\n";
  if (!keywords_.isEmpty()) {
    // One UTF-16 text: the separators are UTF-16 as well.
    QString all = keywords_.front();
    for (qsizetype i = 1; i < keywords_.size(); ++i) all += QStringLiteral("; ") + keywords_[i];
    text += "/Keywords(" + PDFUnicodeString(all, true) + ')';
  }
  out << text + ">>\r\n";
}

void TPDFCatalogObject::WriteBody(TPDFOutput& out) {
  static const char* const kModes[] = {"UseNone", "UseOutlines", "UseThumbs", "FullScreen", "UseOC", "UseAttachments"};
  static const char* const kLayouts[] = {"SinglePage",     "OneColumn",   "TwoColumnLeft",
                                         "TwoColumnRight", "TwoPageLeft", "TwoPageRight"};
  QByteArray text = "<</Type/Catalog /Pages " + doc_->pages_->Reference();
  // Mode 0 is PDF's default and is left out; the upper bound keeps the table index in range, as
  // for the layout.
  if (pageMode != 0 && pageMode < 6) text += QByteArray(" /PageMode/") + kModes[pageMode];
  if (pageLayout != 0 && pageLayout < 6) text += QByteArray(" /PageLayout/") + kLayouts[pageLayout];
  if (doc_->outlines_ && doc_->outlines_->Count() > 0) text += " /Outlines " + doc_->outlines_->Reference();
  if (doc_->names_) text += " /Names " + doc_->names_->Reference();
  if (doc_->threads_) text += " /Threads " + doc_->threads_->Reference();
  if (doc_->metadata_) text += " /Metadata " + doc_->metadata_->Reference();
  out << text + ">>\r\n";
}

TPDFDocument::TPDFDocument(const QString& fileName)
    : catalog_(std::make_unique<TPDFCatalogObject>(this)),
      pages_(std::make_shared<TPDFPagesObject>(this)),
      info_(std::make_shared<TPDFDocInfoObject>(this)),
      fonts_(std::make_unique<TPDFFontManager>(this)) {
  // Opening now makes an unwritable path fail before pages are drawn; SaveToFile then uses this
  // file and does not look at its own name argument.
  if (!fileName.isEmpty()) {
    file_ = std::make_unique<TPDFOutput>();
    file_->Open(fileName);
  }
}

TPDFDocument::~TPDFDocument() {
  // Joins the worker first, as it holds streams of these pages.
  heads_.Finish();
  pages_->ReleasePages();
}

const IPDFOutline& TPDFDocument::Outlines() {
  if (!outlines_) outlines_ = std::make_shared<TPDFOutlineRootItem>(this);
  return outlines_;
}

IPDFFontHandle TPDFDocument::StandardFont(uint8_t family, TFontStyles style) {
  return fonts_->StandardFont(family, style);
}

IPDFFontHandle TPDFDocument::TrueTypeFont(const QString& faceName, TFontStyles style) {
  return fonts_->TrueTypeFont(faceName, style);
}

IPDFImage TPDFDocument::AddImage(const QString& fileName, uint8_t colorSpace, uint8_t bitsIndex) {
  if (!imageLoader_) throw EPDFError(QStringLiteral("No image loader is installed to read \"%1\"").arg(fileName));
  return AddImage(imageLoader_->Load(fileName), colorSpace, bitsIndex);
}

IPDFImage TPDFDocument::AddImage(const TPDFBitmap& bitmap, uint8_t colorSpace, uint8_t bitsIndex) {
  auto image = std::make_shared<TPDFImageObject>(this, bitmap, colorSpace, bitsIndex);
  images_.push_back(image);
  return image;
}

IPDFThread TPDFDocument::AddThread(TPDFBaseObject* page, const TPDFRect& rect, const QString& title) {
  if (!threads_) threads_ = std::make_unique<TPDFDocThreads>(this);
  auto thread = std::make_shared<TPDFThread>(this, title);
  thread->AddBead(page, rect);
  threads_->Add(thread);
  return thread;
}

void TPDFDocument::AddNamedObject(int kind, const IPDFNamedObject& object) {
  if (!names_) names_ = std::make_unique<TPDFNameDictionary>(this);
  names_->Add(kind, object);
}

void TPDFDocument::SetMetadata(const QByteArray& xml) {
  // A null array removes the metadata, while an empty but non-null one still makes a stream.
  if (xml.isNull()) {
    metadata_.reset();
    return;
  }
  metadata_ = std::make_unique<TPDFMetadataStream>(this);
  metadata_->Data() = xml;
}

void TPDFDocument::write(TPDFOutput& out) {
  if (saved_) throw EPDFError(QStringLiteral("The document is already saved"));
  // Set before writing, so a save that fails partway cannot be repeated either.
  saved_ = true;
  const QDateTime now = clock_ ? clock_() : QDateTime::currentDateTime();
  // The bias is the minutes to add to local time to reach UTC: two hours east is 7200 seconds and
  // gives -120.
  info_->SetCreationDate(now, -now.offsetFromUtc() / 60);
  // The header also keeps objects off offset 0, which stands for not written; the bytes above 127
  // tell transfer tools the file is binary.
  out << "%PDF-" + PDFInteger(major_) + '.' + PDFInteger(minor_) + "\r%\x80\xA9\xF7\r\n%Created with " + kProducer +
             ", the PDF writer of Plenno\r\n";
  info_->WriteObject(out);
  // Finish must come first: the worker stores heads in the streams without a lock, and
  // CompressContents reads them.
  heads_.Finish();
  pages_->CompressContents();
  pages_->WriteObject(out);
  if (outlines_ && outlines_->Count() > 0) outlines_->WriteObject(out);
  if (metadata_) metadata_->WriteObject(out);
  if (names_) names_->WriteObject(out);
  if (threads_) threads_->WriteObject(out);
  catalog_->WriteObject(out);
  // Numbers handed out to objects that were never written (an image drawn on no page) stand
  // as null objects, so the cross-reference table has an offset for each.
  TPDFxrefTable& xref = Xref();
  // Runs after the catalog, the last object to hand out numbers, so none is missed.
  for (uint32_t n = 1; n <= xref.Count(); ++n) {
    if (xref.Offset(n) != 0) continue;
    xref.SetOffset(n, out.Position());
    out << PDFInteger(n) + " 0 obj\r\nnull\r\nendobj\r\n";
  }
  xref.Write(out);
  QByteArray id;
  // Each 32-bit value is padded to 8 digits, so 1F becomes 0000001F and the id always has 32
  // digits, 16 bytes.
  for (int i = 0; i < 4; ++i)
    id += QByteArray::number(QRandomGenerator::system()->generate(), 16).toUpper().rightJustified(8, '0');
  out << "trailer\r\n<<\r\n/Size " + PDFInteger(xref.Count() + 1) + "\r\n/Root " + catalog_->Reference() +
             "\r\n/Info " + info_->Reference() + "\r\n/ID [<" + id + "> <" + id + ">]\r\n>>\r\nstartxref\r\n" +
             PDFInteger(xref.XrefOffset()) + "\r\n%%EOF";
}

void TPDFDocument::SaveToFile(const QString& fileName) {
  std::unique_ptr<TPDFOutput> out = std::move(file_);
  if (!out) {
    out = std::make_unique<TPDFOutput>();
    out->Open(fileName);
  }
  try {
    write(*out);
  } catch (...) {
    // An error from closing is swallowed so the caller sees the one that stopped the write.
    try {
      out->Close();
    } catch (...) {
    }
    throw;
  }
  // Outside the try, so a failed final flush reaches the caller.
  out->Close();
}

QByteArray TPDFDocument::SaveToBytes() {
  TPDFOutput out;
  out.OpenInMemory();
  write(out);
  return out.Bytes();
}

}  // namespace vix::pdf
