/*
 * Rebuilds schedule items and their register objects from the binary records that grbinexport.cpp
 * writes. The manager supplies an importer for each class id, and that importer's ReadBO consumes
 * one record field by field, turning reference ids into objects through the root importer.
 * Register records end in a stored object with equal keys or in a new one, while schedule items
 * are built recursively and are always new. The reader has no field markers, so each ReadBO must
 * consume exactly the fields written, in the same order.
 */
#include "dm/grbinimport.h"

#include "model/enums.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "opf/variant.h"
#include "schedule/bogritem.h"

namespace qor {

using vix::opf::EOPFError;
using vix::opf::TBinRecordReader;

namespace {

// The colour field holds this value when an item has no colour of its own; ReadItem then leaves
// the colour unset.
constexpr std::int32_t kNoColor = 0x1FFFFFFF;

// Only case is forgiven: a trailing space or another accent makes the texts differ. A null and an
// empty string count as equal.
bool SameText(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

template <class R>
bool SameRef(const std::shared_ptr<R>& a, const std::shared_ptr<R>& b) {
  // The first test also covers two empty references. If just one is empty the result is false, and
  // two separate instances are left to IsSameBO.
  return a == b || (a && b && a->IsSameBO(b));
}

// The exporter writes 1 or 0, but any other non-zero byte is read as true too.
bool ReadBool(TBinRecordReader& reader) { return reader.ReadByte() != 0; }

// A reference of the record: nullptr for 0, else the object its section carried.
template <class R>
std::shared_ptr<R> ReadRef(vix::opf::TRootBOImporter& root, TBinRecordReader& reader) {
  const std::int32_t id = reader.ReadInt32();
  return id == 0 ? nullptr : root.GetReferencedBO<R>(id);
}

}  // namespace

// The predicate does the real comparison; the identity and the name only propose candidates.
// Callers resolve the record's references before they call, so the predicate compares objects of
// this database and not ids of the writing one.
template <class T>
std::shared_ptr<T> TBaseImporterBinNamedBO<T>::Match(std::int32_t id, const QString& name,
                                                     const std::function<bool(const std::shared_ptr<T>&)>& keysEqual) {
  vix::opf::IOPF& dm = this->Root().DataManager();
  // The id was given by the writing database and may belong to quite another object here, so a hit
  // counts only when the keys agree as well.
  if (auto stored = vix::opf::FindBOOf<T>(dm, id); stored && keysEqual(stored)) return stored;
  const vix::opf::TGUID cls = T::StaticClass().GUID();
  vix::opf::IFilterPtr filter = dm.CreateFilterFor(cls);
  filter->GetRoot()->AddTermAND(cls, QStringLiteral("Name"), vix::opf::ftoEq, vix::opf::TVariant(name));
  const vix::opf::IAnyBOList found = filter->Execute();
  // Several objects can share a name and differ in code or dates, so each hit is tested in full.
  // When more than one passes, the filter's order decides.
  for (const vix::opf::IBaseBO& bo : found->Items())
    if (auto candidate = std::dynamic_pointer_cast<T>(bo); candidate && keysEqual(candidate)) return candidate;
  return nullptr;
}

// Raises rather than returning nullptr, so callers set properties on the result without a test.
template <class T>
std::shared_ptr<T> TBaseImporterBinNamedBO<T>::NewObject() {
  auto bo = vix::opf::NewBOOf<T>(this->Root().DataManager());
  if (!bo) throw EOPFError(QStringLiteral("Cannot create ") + T::StaticClass().ClassName());
  return bo;
}

// -- Pay types --------------------------------------------------------------------------------

IBOTasuliik TImporterBinTasuliikBO::ReadBO(TBinRecordReader& reader, std::int32_t id) {
  // All fields are read before the matching starts. Returning a match earlier would leave the rest
  // of the record unread, and the next record would begin in the middle of this one.
  const QString name = reader.ReadShortStr();
  const QString kood = reader.ReadShortStr();
  const bool yletunnid = ReadBool(reader);
  if (auto found = Match(id, name, [&](const IBOTasuliik& bo) {
        return SameText(bo->Name(), name) && SameText(bo->Kood(), kood) && bo->Yletunnid() == yletunnid;
      }))
    return found;
  IBOTasuliik bo = NewObject();
  bo->Name.Set(name);
  bo->Kood.Set(kood);
  bo->Yletunnid.Set(yletunnid);
  return bo;
}

// -- Analytics classes ------------------------------------------------------------------------

IBOAnalyytikaKlass TImporterBinAnalyytikaKlassBO::ReadBO(TBinRecordReader& reader, std::int32_t id) {
  // Does not use Match, because the name is the only key and could not tell two classes of the
  // same name apart.
  const QString name = reader.ReadShortStr();
  vix::opf::IOPF& dm = Root().DataManager();
  if (auto stored = vix::opf::FindBOOf<TBOAnalyytikaKlass>(dm, id); stored && SameText(stored->Name(), name))
    return stored;
  const vix::opf::TGUID cls = TBOAnalyytikaKlass::StaticClass().GUID();
  vix::opf::IFilterPtr filter = dm.CreateFilterFor(cls);
  filter->GetRoot()->AddTermAND(cls, QStringLiteral("Name"), vix::opf::ftoEq, vix::opf::TVariant(name));
  const vix::opf::IAnyBOList found = filter->Execute();
  // With two or more hits none is chosen and a new class is made, whereas Match would take the
  // first that fits.
  if (found->GetCount() == 1)
    if (auto only = std::dynamic_pointer_cast<TBOAnalyytikaKlass>(found->GetItem(0))) return only;
  IBOAnalyytikaKlass bo = NewObject();
  bo->Name.Set(name);
  return bo;
}

// -- Work types -------------------------------------------------------------------------------

IBOTooliik TImporterBinTooliikBO::ReadBO(TBinRecordReader& reader, std::int32_t id) {
  const QString name = reader.ReadShortStr();
  const QString kood = reader.ReadShortStr();
  const int liik = reader.ReadByte();
  const bool systeemne = ReadBool(reader);
  const bool annabTooH = ReadBool(reader);
  const bool vahendabNormH = ReadBool(reader);
  const IBOTasuliik tasuliik = ReadRef<TBOTasuliik>(Root(), reader);
  const std::int32_t color = reader.ReadInt32();
  // Refuses a kind above the last one accepted before it is compared or cast to the enumeration,
  // so no object is made from such a record.
  if (liik > tlPuudumine) throw EOPFError(QStringLiteral("Binary stream: work type kind %1 out of range").arg(liik));
  // The colour is not among the keys: a stored work type that differs only in colour is reused and
  // keeps its own colour, and the record's colour is dropped.
  if (auto found = Match(id, name, [&](const IBOTooliik& bo) {
        return SameText(bo->Name(), name) && SameText(bo->Kood(), kood) && bo->opfLiik() == liik &&
               bo->Systeemne() == systeemne && bo->AnnabTooH() == annabTooH && bo->VahendabNormH() == vahendabNormH &&
               SameRef(bo->Tasuliik(), tasuliik);
      }))
    return found;
  IBOTooliik bo = NewObject();
  bo->Name.Set(name);
  bo->Kood.Set(kood);
  // A pasted vacation stays a vacation: the kind comes with the record.
  bo->Liik.Set(static_cast<TTegevuseLiik>(liik));
  bo->Color.Set(color);
  bo->AnnabTooH.Set(annabTooH);
  bo->VahendabNormH.Set(vahendabNormH);
  bo->Tasuliik.Set(tasuliik);
  return bo;
}

// -- Subunits ---------------------------------------------------------------------------------

IBOAllyksus TImporterBinAllyksusBO::ReadBO(TBinRecordReader& reader, std::int32_t id) {
  const QString name = reader.ReadShortStr();
  const QString kood = reader.ReadShortStr();
  const vix::TIntDate alates = reader.ReadInt32();
  const vix::TIntDate kuni = reader.ReadInt32();
  const IBOAllyksus parent = ReadRef<TBOAllyksus>(Root(), reader);
  // The validity dates are keys too. A stored subunit valid for days 40000 to 45000 does not match
  // a record with 40000 to 46000, even with the same name, code and parent, and a new subunit
  // results.
  if (auto found = Match(id, name, [&](const IBOAllyksus& bo) {
        return SameText(bo->Name(), name) && SameText(bo->Kood(), kood) && bo->Alates() == alates &&
               bo->Kuni() == kuni && SameRef(bo->Parent(), parent);
      }))
    return found;
  IBOAllyksus bo = NewObject();
  bo->Name.Set(name);
  bo->Kood.Set(kood);
  bo->Alates.Set(alates);
  bo->Kuni.Set(kuni);
  bo->SetParent(parent);
  return bo;
}

// -- Analytics codes --------------------------------------------------------------------------

IBOAnalyytikaKood TImporterBinAnalyytikaKoodBO::ReadBO(TBinRecordReader& reader, std::int32_t id) {
  const QString name = reader.ReadShortStr();
  const QString kood = reader.ReadShortStr();
  const vix::TIntDate alates = reader.ReadInt32();
  const vix::TIntDate kuni = reader.ReadInt32();
  const IBOAnalyytikaKlass category = ReadRef<TBOAnalyytikaKlass>(Root(), reader);
  // The category takes part as a resolved object, so the same code name under another analytics
  // class is not a match.
  if (auto found = Match(id, name, [&](const IBOAnalyytikaKood& bo) {
        return SameText(bo->Name(), name) && SameText(bo->Kood(), kood) && bo->Alates() == alates &&
               bo->Kuni() == kuni && SameRef(bo->Category(), category);
      }))
    return found;
  IBOAnalyytikaKood bo = NewObject();
  bo->Name.Set(name);
  bo->Kood.Set(kood);
  bo->Alates.Set(alates);
  bo->Kuni.Set(kuni);
  bo->Category.Set(category);
  return bo;
}

// -- Schedule items ---------------------------------------------------------------------------

IBOGraafikuItem TImporterBinGraafikuItemBO::ReadBO(TBinRecordReader& reader, std::int32_t) {
  // The record's identity is ignored because an imported item never stands for a stored one. The
  // top-level item has depth 0.
  return ReadItem(reader, 0);
}

IBOGraafikuItem TImporterBinGraafikuItemBO::ReadItem(TBinRecordReader& reader, int depth) {
  // Depth 32 still passes and 33 is refused, before anything of that level is read or created.
  // This bounds the recursion, whose depth is otherwise set by the stream.
  if (depth > kMaxItemDepth)
    throw EOPFError(QStringLiteral("Binary stream: schedule item nested deeper than %1 levels").arg(kMaxItemDepth));
  vix::opf::TRootBOImporter& root = Root();
  auto item = vix::opf::NewBOOf<TBOGraafikuItem>(root.DataManager());
  if (!item) throw EOPFError(QStringLiteral("Cannot create ") + TBOGraafikuItem::StaticClass().ClassName());
  item->AlgMinut.Set(reader.ReadInt16());
  // Read as unsigned, unlike the start minute above, so durations up to 65535 come through and a
  // start minute may be negative.
  item->Kestus.Set(reader.ReadUInt16());
  item->Tooliik.Set(ReadRef<TBOTooliik>(root, reader));
  item->Tasuliik.Set(ReadRef<TBOTasuliik>(root, reader));
  item->Allyksus.Set(ReadRef<TBOAllyksus>(root, reader));
  const std::int32_t codes = reader.ReadInt32();
  // Without this test a negative count would simply skip the loop and pass for an item without
  // codes.
  if (codes < 0) throw EOPFError(QStringLiteral("Binary stream: schedule item with %1 analytics codes").arg(codes));
  for (std::int32_t i = 0; i < codes; ++i) item->GetItemAnalyytika()->Add(ReadRef<TBOAnalyytikaKood>(root, reader));
  item->SetKuupaev(reader.ReadInt32());
  // The remarks here and the colour below are read inside the condition, so their bytes are
  // consumed even when nothing is set on the item.
  if (const QString remarks = reader.ReadLongStr(); !remarks.isEmpty()) item->SetMarkused(remarks);
  if (const std::int32_t color = reader.ReadInt32(); color != kNoColor) item->SetBkColor(color);
  const std::int32_t children = reader.ReadInt32();
  if (children < 0) throw EOPFError(QStringLiteral("Binary stream: schedule item with %1 activities").arg(children));
  for (std::int32_t i = 0; i < children; ++i) {
    // Each activity starts with an identity, which for a top-level item has already been taken off
    // and passed to ReadBO. It must be skipped here, or it would be read as the start minute and
    // duration.
    reader.ReadInt32();  // the activity's identity in the writing database
    // The activity is complete, with its own activities attached, before it joins its parent; the
    // order of siblings is that of the stream.
    item->AddChild(ReadItem(reader, depth + 1));
  }
  return item;
}

// -- The manager ------------------------------------------------------------------------------

std::shared_ptr<vix::opf::IImporter> TQORBinImportManager::GetImporter(int classID, int format) {
  // The class ids here and in KnowsClass must stay the same set, so a new class has to be added to
  // both.
  switch (classID) {
    case 5:
      return std::make_shared<TImporterBinAllyksusBO>(*this);
    case 6:
      return std::make_shared<TImporterBinTasuliikBO>(*this);
    case 7:
      return std::make_shared<TImporterBinTooliikBO>(*this);
    case 8:
      return std::make_shared<TImporterBinGraafikuItemBO>(*this);
    case 21:
      return std::make_shared<TImporterBinAnalyytikaKoodBO>(*this);
    case 31:
      return std::make_shared<TImporterBinAnalyytikaKlassBO>(*this);
    default:
      throw EOPFError(
          QStringLiteral("Puudub importer klassile $%1 [%2]").arg(QString::number(classID, 16).toUpper()).arg(format));
  }
}

bool TQORBinImportManager::KnowsClass(int classID) const {
  return classID == 5 || classID == 6 || classID == 7 || classID == 8 || classID == 21 || classID == 31;
}

std::vector<IBOGraafikuItem> TQORBinImportManager::ImportedItems() const {
  // The cast gives nullptr both when there is no main importer and when it reads another class, so
  // one test covers both cases.
  auto items = std::dynamic_pointer_cast<TImporterBinGraafikuItemBO>(MainImporter());
  return items ? items->Objects() : std::vector<IBOGraafikuItem>{};
}

// The schedule item class is not listed because its importer derives from TBaseImporterBin
// directly and uses neither Match nor NewObject of this template.
template class TBaseImporterBinNamedBO<TBOTasuliik>;
template class TBaseImporterBinNamedBO<TBOTooliik>;
template class TBaseImporterBinNamedBO<TBOAllyksus>;
template class TBaseImporterBinNamedBO<TBOAnalyytikaKood>;
template class TBaseImporterBinNamedBO<TBOAnalyytikaKlass>;

}  // namespace qor
