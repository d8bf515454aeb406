/*
 * Builds the class descriptors of the test business objects and the two-way link between an owner
 * and its items. Each StaticClass() fills a function-local static on its first call, which
 * evaluates the parent's StaticClass() on the way, so a descriptor is built once and keeps its
 * address. TTestOwner::Items() creates the child list on demand and points the children back at
 * the owner. TTestItem keeps that link weak, so parent and child do not keep each other alive
 * through it.
 */
#include "testbos.h"

#include "opf/boclass_builder.h"
#include "opf/text.h"

namespace vix::opf::test {

const TBOClass& TTestNamed::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TTestNamed>(QStringLiteral("TTestNamed"), &TBaseNamedBO::StaticClass(), BOClassGUID(9))
          .Creatable()
          .Lists()
          .Build();
  return cls;
}

const TBOClass& TTestNamedEx::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TTestNamedEx>(QStringLiteral("TTestNamedEx"), &TBaseNamedExBO::StaticClass(), BOClassGUID(10))
          .Creatable()
          .Lists()
          .Build();
  return cls;
}

const TEnumInfo& TTestLiikInfo() {
  // The names stand in the order of TTestLiik's values: tlTeine, value 1, is the second.
  static const TEnumInfo info{QStringLiteral("TTestLiik"),
                              {QStringLiteral("tlEsimene"), QStringLiteral("tlTeine"), QStringLiteral("tlKolmas")}};
  return info;
}

const TBOClass& TTestItem::StaticClass() {
  // Viide and Omanik give their target classes by number, so 9 and 12 must match TTestNamed and
  // TTestOwner.
  static const TBOClass cls =
      TBOClassBuilder<TTestItem>(QStringLiteral("TTestItem"), &TBasePersistentBO::StaticClass(), BOClassGUID(11))
          .Declares(IID_IOwnedBO)
          .Creatable()
          .Lists()
          .Property(TPropType::Integer, QStringLiteral("Arv"), &TTestItem::Arv)
          .Property(TPropType::Int64, QStringLiteral("Suur"), &TTestItem::Suur)
          .Property(TPropType::Float, QStringLiteral("Murd"), &TTestItem::Murd)
          .Property(TPropType::Currency, QStringLiteral("Summa"), &TTestItem::Summa)
          .Property(TPropType::String, QStringLiteral("Tekst"), &TTestItem::Tekst)
          .Property(TPropType::IntDate, QStringLiteral("Kuupaev"), &TTestItem::Kuupaev)
          .Property(TPropType::DateTime, QStringLiteral("Aeg"), &TTestItem::Aeg)
          .Property(TPropType::Boolean, QStringLiteral("Lipp"), &TTestItem::Lipp)
          .Enum(QStringLiteral("Liik"), TTestLiikInfo(), &TTestItem::Liik)
          .Reference(QStringLiteral("Viide"), BOClassGUID(9), &TTestItem::Viide)
          .Reference(QStringLiteral("Omanik"), BOClassGUID(12), &TTestItem::Omanik)
          .Property(TPropType::Stream, QStringLiteral("Blob"), &TTestItem::Blob)
          .Build();
  return cls;
}

// Answers null when no owner was set or the owner is already destroyed.
IBaseBO TTestItem::GetOwner() { return Omanik.Raw().lock(); }

// A null owner, or an object that is not a TTestOwner, clears the link.
void TTestItem::SetOwner(const IBaseBO& owner) { Omanik.Raw() = std::dynamic_pointer_cast<TTestOwner>(owner); }

const TBOClass& TTestOwner::StaticClass() {
  static const TBOClass cls =
      TBOClassBuilder<TTestOwner>(QStringLiteral("TTestOwner"), &TBaseNamedBO::StaticClass(), BOClassGUID(12))
          .Declares(IID_IOwnerBO)
          .Creatable()
          .Lists()
          .Build();
  return cls;
}

std::shared_ptr<TChildsBOList<TTestItem>> TTestOwner::Items() {
  if (!items_) {
    // The link property is named only for an owner with a nonzero ID; ID 0 passes an empty name.
    items_ = TChildsBOList<TTestItem>::Create(SharedThis(), 0, QStringLiteral("Arv"),
                                              GetID() != 0 ? QStringLiteral("Omanik") : QString());
    for (const IBaseBO& child : items_->Items()) std::static_pointer_cast<TTestItem>(child)->SetOwner(SharedThis());
  }
  return items_;
}

void TTestOwner::ClearData() {
  TBaseNamedBO::ClearData();
  // The next Items() call builds a new list; a caller still holding the old pointer keeps the old
  // one.
  items_.reset();
}

const TBOClass& TTestPlain::StaticClass() {
  static const TBOClass cls(QStringLiteral("TTestPlain"), &TBaseBO::StaticClass(), {}, {}, {}, nullptr, nullptr,
                            nullptr);
  return cls;
}

}  // namespace vix::opf::test
