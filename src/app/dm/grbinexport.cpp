/*
 * Writes schedule items, their nested activities and the register objects they refer to as binary
 * records. WriteItem drives the work: it hands each referenced object to the sub-exporter of its
 * class and writes the id that AddBO returns, so collecting references and writing the item happen
 * in one pass. The sub-exporters in turn bring in what their own objects refer to. The fields,
 * their widths and their order must stay the same as those the matching importers in
 * grbinimport.cpp read.
 */
#include "dm/grbinexport.h"

#include <QtEndian>
#include <unordered_set>
#include <vector>

#include "model/registers.h"
#include "model/tooajaanal.h"
#include "schedule/bogritem.h"

namespace qor {

using vix::opf::IExporter;
using vix::opf::TBaseExportBO;
using vix::opf::TGUID;

namespace {

// The low byte comes first whatever the host's byte order: -60 gives the bytes C4 FF.
QByteArray Int16Bytes(std::int16_t value) {
  QByteArray bytes(2, Qt::Uninitialized);
  qToLittleEndian(value, bytes.data());
  return bytes;
}
// Keeps the low eight bits only, so a value must lie in 0 to 255 to be read back unchanged; 256
// would become 0.
QByteArray ByteOf(int value) { return QByteArray(1, static_cast<char>(static_cast<std::uint8_t>(value))); }
// The four-byte prefix counts UTF-8 bytes, not characters: the single letter õ gets the prefix 2.
QByteArray LongStrBytes(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return vix::opf::Int32Bytes(static_cast<std::int32_t>(utf8.size())) + utf8;
}

}  // namespace

// The new exporter gets the asking one as its parent. The mapping sits in the shared template, so
// it is the same for the root and for a sub-exporter that needs another class. A further class
// needs a branch here and an instantiation below.
template <class T>
std::shared_ptr<IExporter> TBaseQORBinExporter<T>::CreateExporterFor(const TGUID& classGUID) {
  if (classGUID == TBOTasuliik::StaticClass().GUID()) return std::make_shared<TExporterBinTasuliikBO>(this);
  if (classGUID == TBOTooliik::StaticClass().GUID()) return std::make_shared<TExporterBinTooliikBO>(this);
  if (classGUID == TBOAllyksus::StaticClass().GUID()) return std::make_shared<TExporterBinAllyksusBO>(this);
  if (classGUID == TBOAnalyytikaKood::StaticClass().GUID()) return std::make_shared<TExporterBinAnalyytikaKoodBO>(this);
  if (classGUID == TBOAnalyytikaKlass::StaticClass().GUID())
    return std::make_shared<TExporterBinAnalyytikaKlassBO>(this);
  if (classGUID == TBOGraafikuItem::StaticClass().GUID()) return std::make_shared<TExporterBinGraafikBO>(this);
  return nullptr;
}

// The template's member is defined in this source file, so other translation units depend on these
// instantiations to link.
template class TBaseQORBinExporter<TBOTasuliik>;
template class TBaseQORBinExporter<TBOTooliik>;
template class TBaseQORBinExporter<TBOAllyksus>;
template class TBaseQORBinExporter<TBOAnalyytikaKood>;
template class TBaseQORBinExporter<TBOAnalyytikaKlass>;
template class TBaseQORBinExporter<TBOGraafikuItem>;

// -- Pay types and analytics classes ---------------------------------------------------------

void TExporterBinTasuliikBO::WriteBO(QIODevice& stream, const IBOTasuliik& bo) {
  // The base writes the identity, which the importer receives as the id of ReadBO; the class's own
  // fields follow it.
  TBaseQORBinExporter::WriteBO(stream, bo);
  WriteShortStr(bo->Name());
  WriteShortStr(bo->Kood());
  WriteBytes(ByteOf(bo->Yletunnid() ? 1 : 0));
}

void TExporterBinAnalyytikaKlassBO::WriteBO(QIODevice& stream, const IBOAnalyytikaKlass& bo) {
  TBaseQORBinExporter::WriteBO(stream, bo);
  WriteShortStr(bo->Name());
}

// -- Work types --------------------------------------------------------------------------------

TExporterBinTooliikBO::TExporterBinTooliikBO(TBaseExportBO* parent) : TBaseQORBinExporter(parent) {
  GetExporter<TBOTasuliik>();
}

std::int32_t TExporterBinTooliikBO::AddBO(const IBOTooliik& bo) {
  const std::int32_t id = TBaseQORBinExporter::AddBO(bo);
  // The pay type must be in its own section for the reference in WriteBO to lead anywhere.
  if (bo) GetExporter<TBOTasuliik>()->AddBO(bo->Tasuliik());
  return id;
}

void TExporterBinTooliikBO::WriteBO(QIODevice& stream, const IBOTooliik& bo) {
  TBaseQORBinExporter::WriteBO(stream, bo);
  WriteShortStr(bo->Name());
  WriteShortStr(bo->Kood());
  WriteBytes(ByteOf(bo->opfLiik()));
  WriteBytes(ByteOf(bo->Systeemne() ? 1 : 0));
  WriteBytes(ByteOf(bo->AnnabTooH() ? 1 : 0));
  WriteBytes(ByteOf(bo->VahendabNormH() ? 1 : 0));
  WriteBORef(bo->Tasuliik());
  WriteInt32(bo->Color());
}

// -- Subunits ---------------------------------------------------------------------------------

std::int32_t TExporterBinAllyksusBO::AddBO(const IBOAllyksus& bo) {
  if (!bo) return 0;
  // The ancestors, nearest first; a cycle stored in the database ends the walk.
  std::vector<IBOAllyksus> chain;
  // The object itself is seen from the start, so a subunit that is its own parent gets an empty
  // chain, and A under B under A gives just B.
  std::unordered_set<const TBOAllyksus*> seen{bo.get()};
  for (IBOAllyksus parent = bo->Parent(); parent && seen.insert(parent.get()).second; parent = parent->Parent())
    chain.push_back(parent);
  // For C under B under A the chain is B, A; walked backwards it adds A, then B, and C last. The
  // base's AddBO is called directly, because this class's own would walk the ancestors again for
  // each of them.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) TBaseQORBinExporter::AddBO(*it);
  return TBaseQORBinExporter::AddBO(bo);
}

void TExporterBinAllyksusBO::WriteBO(QIODevice& stream, const IBOAllyksus& bo) {
  TBaseQORBinExporter::WriteBO(stream, bo);
  WriteShortStr(bo->Name());
  WriteShortStr(bo->Kood());
  WriteInt32(bo->Alates());
  WriteInt32(bo->Kuni());
  WriteBORef(bo->Parent());
}

// -- Analytics codes --------------------------------------------------------------------------

TExporterBinAnalyytikaKoodBO::TExporterBinAnalyytikaKoodBO(TBaseExportBO* parent) : TBaseQORBinExporter(parent) {
  GetExporter<TBOAnalyytikaKlass>();
}

std::int32_t TExporterBinAnalyytikaKoodBO::AddBO(const IBOAnalyytikaKood& bo) {
  const std::int32_t id = TBaseQORBinExporter::AddBO(bo);
  if (bo) GetExporter<TBOAnalyytikaKlass>()->AddBO(bo->Category());
  return id;
}

void TExporterBinAnalyytikaKoodBO::WriteBO(QIODevice& stream, const IBOAnalyytikaKood& bo) {
  TBaseQORBinExporter::WriteBO(stream, bo);
  WriteShortStr(bo->Name());
  WriteShortStr(bo->Kood());
  WriteInt32(bo->Alates());
  WriteInt32(bo->Kuni());
  WriteBORef(bo->Category());
}

// -- Schedule items ---------------------------------------------------------------------------

TExporterBinGraafikBO::TExporterBinGraafikBO(TBaseExportBO* parent) : TBaseQORBinExporter(parent) {
  // Four calls cover five classes: the analytics code exporter registers the analytics classes in
  // its constructor.
  GetExporter<TBOTooliik>();
  GetExporter<TBOTasuliik>();
  GetExporter<TBOAllyksus>();
  GetExporter<TBOAnalyytikaKood>();
}

void TExporterBinGraafikBO::WriteBO(QIODevice& stream, const IBOGraafikuItem& bo) {
  TBaseQORBinExporter::WriteBO(stream, bo);
  WriteItem(stream, bo);
}

void TExporterBinGraafikBO::WriteItem(QIODevice& stream, const IBOGraafikuItem& item) {
  // The references join their sections before the record names them.
  WriteBytes(Int16Bytes(static_cast<std::int16_t>(item->AlgMinut())));
  // The double cast keeps the bit pattern of durations above 32767: 40000 is stored as the bytes
  // 40 9C, which the importer reads as unsigned and gets 40000 again.
  WriteBytes(Int16Bytes(static_cast<std::int16_t>(static_cast<std::uint16_t>(item->Kestus()))));
  WriteInt32(GetExporter<TBOTooliik>()->AddBO(item->Tooliik()));
  WriteInt32(GetExporter<TBOTasuliik>()->AddBO(item->Tasuliik()));
  WriteInt32(GetExporter<TBOAllyksus>()->AddBO(item->Allyksus()));
  const auto codes = item->GetItemAnalyytika();
  // An item without a code list writes the count 0, since the reader expects a count in every
  // record.
  const int n = codes ? codes->GetCount() : 0;
  WriteInt32(n);
  const auto codeExporter = GetExporter<TBOAnalyytikaKood>();
  for (int i = 0; i < n; ++i) WriteInt32(codeExporter->AddBO(codes->GetItem(i)));
  WriteInt32(item->Kuupaev());
  WriteBytes(LongStrBytes(item->Markused()));
  WriteInt32(item->GetOwnBkColor());
  const int children = item->ChildCount();
  WriteInt32(children);
  for (int i = 0; i < children; ++i) {
    const IBOGraafikuItem child = item->GetChild(i);
    // An activity is written inline with its identity in front and is not passed to AddBO, so it
    // does not become a top-level record. The recursion puts its whole subtree before the next
    // sibling.
    TBaseQORBinExporter::WriteBO(stream, child);
    WriteItem(stream, child);
  }
}

}  // namespace qor
