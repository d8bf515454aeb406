/*
 * Adds a name, and in the second class a code, to stored objects. Validation, cloning and stream
 * writing run the inherited step first and then handle the class's own field; comparison falls
 * back to the inherited rule only when the other object lacks that field. Findings collect in one
 * list, so several can be reported together, and the uniqueness rule queries the data manager for
 * other objects.
 */
#include "opf/namedbo.h"

#include "opf/binstream.h"
#include "opf/boclass_builder.h"
#include "opf/dm.h"
#include "opf/text.h"
#include "opf/validity.h"

namespace vix::opf {

namespace {

QString quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// The first other object of the class whose property `prop` equals `value`, nullptr when none.
IBaseBO findOther(TBasePersistentBO& bo, const QString& prop, const QString& value) {
  const TGUID cls = bo.GetClassGUID();
  IFilterPtr filter = bo.GetDataManager()->CreateFilterFor(cls);
  filter->GetRoot()->AddTermAND(cls, prop, ftoEq, TVariant(value));
  // Without this term a stored object would match itself and be reported as its own duplicate.
  filter->GetRoot()->AddTermAND(cls, QStringLiteral("ID"), ftoNotEq, TVariant(bo.GetID()));
  IAnyBOList found = filter->Execute();
  return (found && found->GetCount() > 0) ? found->GetItem(0) : nullptr;
}

// The kind 1 and kind 2 rules of a text property ("Nimi", "Kood").
void checkText(TBasePersistentBO& bo, TBOValidityInfoList& errors, const IOPFBOMetadataPtr& meta, const QString& prop,
               const QString& label, const QString& value) {
  const int max = meta->GetMaxLength(prop);
  // The limit itself is allowed: with a limit of 50, 50 UTF-16 units pass and 51 are reported.
  if (value.size() > max)
    errors.Add(ekInvalid,
               label + QLatin1Char(' ') + quoted(value) + QStringLiteral(" on pikem kui lubatud ") +
                   QString::number(max) + QStringLiteral(" märki."),
               prop);
  if (meta->IsUnique(prop)) {
    if (IBaseBO other = findOther(bo, prop, value))
      errors.Add(ekInUse,
                 label + QLatin1Char(' ') + quoted(other->GetPropertyText(prop)) + QStringLiteral(" on juba kasutusel"),
                 prop);
  }
}

}  // namespace

const TBOClass& TBaseNamedBO::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBaseNamedBO>(QStringLiteral("TBaseNamedBO"), &TBasePersistentBO::StaticClass(), IID_INamedBO)
          .Property(TPropType::String, QStringLiteral("Name"), &TBaseNamedBO::Name)
          .Build();
  return cls;
}

bool TBaseNamedBO::IsEqual(const IBaseBO& other) {
  auto* named = dynamic_cast<TBaseNamedBO*>(other.get());
  if (!named) return TBasePersistentBO::IsEqual(other);
  // "Mari" equals "MARI", but "Õie" and "õie" differ.
  return sameTextAscii(Name(), named->Name());
}

bool TBaseNamedBO::IsValid(IBOValidityInfoList& errors) {
  // The inherited answer can be ignored because the final count covers its findings; a list that
  // is not empty on entry also gives False.
  TBasePersistentBO::IsValid(errors);
  const QString name = Name();
  if (name.isEmpty()) {
    errors->Add(ekRequired, QStringLiteral("Nimi peab olema määratud"), QStringLiteral("Name"));
  } else {
    checkText(*this, *errors, GetMetadata(), QStringLiteral("Name"), QStringLiteral("Nimi"), name);
  }
  return errors->GetCount() == 0;
}

IBaseBO TBaseNamedBO::Clone() {
  IBaseBO copy = TBasePersistentBO::Clone();
  // The copy stays boNew, since MarkChanged only turns boData into boChanged. With a unique column
  // it fails validation against a stored source until it is renamed.
  if (auto named = std::dynamic_pointer_cast<TBaseNamedBO>(copy)) named->Name.Set(Name());
  return copy;
}

void TBaseNamedBO::SaveToStream(QIODevice& stream) {
  TBasePersistentBO::SaveToStream(stream);
  writeUString(stream, Name());
}

const TBOClass& TBaseNamedExBO::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TBaseNamedExBO>(QStringLiteral("TBaseNamedExBO"), &TBaseNamedBO::StaticClass(), IID_INamedExBO)
          .Property(TPropType::String, QStringLiteral("Kood"), &TBaseNamedExBO::Kood)
          .Build();
  return cls;
}

void TBaseNamedExBO::InitData(const QString& name, const QString& kood) {
  Name.Load(name);
  Kood.Raw() = kood;
  // EnsureLoaded acts only in boID, so from here on reads use the values just stored instead of
  // asking the data manager.
  SetLoaded();
}

bool TBaseNamedExBO::IsEqual(const IBaseBO& other) {
  auto* named = dynamic_cast<TBaseNamedExBO*>(other.get());
  if (!named) return TBaseNamedBO::IsEqual(other);
  return sameTextAscii(Kood(), named->Kood()) && sameTextAscii(Name(), named->Name());
}

bool TBaseNamedExBO::IsValid(IBOValidityInfoList& errors) {
  TBaseNamedBO::IsValid(errors);
  const QString kood = Kood();
  const IOPFBOMetadataPtr meta = GetMetadata();
  if (kood.isEmpty()) {
    // An empty code that is not required skips the uniqueness query, so many objects may go
    // without one.
    if (meta->IsRequired(QStringLiteral("Kood")))
      errors->Add(ekRequired, QStringLiteral("Kood peab olema määratud"), QStringLiteral("Kood"));
  } else {
    checkText(*this, *errors, meta, QStringLiteral("Kood"), QStringLiteral("Kood"), kood);
  }
  return errors->GetCount() == 0;
}

IBaseBO TBaseNamedExBO::Clone() {
  IBaseBO copy = TBaseNamedBO::Clone();
  if (auto named = std::dynamic_pointer_cast<TBaseNamedExBO>(copy)) named->Kood.Set(Kood());
  return copy;
}

void TBaseNamedExBO::SaveToStream(QIODevice& stream) {
  TBaseNamedBO::SaveToStream(stream);
  writeUString(stream, Kood());
}

}  // namespace vix::opf
