#include "testbos.h"

#include "opf/boclass_builder.h"
#include "opf/text.h"

namespace vix::opf::test {

// The loading setters of TTestItem: store as they are, no load, no change mark.
class TTestItemLoad {
 public:
  static void Arv(TTestItem& o, std::int32_t v) { o.arv_ = v; }
  static void Suur(TTestItem& o, std::int64_t v) { o.suur_ = v; }
  static void Murd(TTestItem& o, double v) { o.murd_ = v; }
  static void Summa(TTestItem& o, Currency v) { o.summa_ = v; }
  static void Tekst(TTestItem& o, const QString& v) { o.tekst_ = trimText(v); }
  static void Kuupaev(TTestItem& o, TIntDate v) { o.kuupaev_ = v == 0 ? NoDate : v; }
  static void Aeg(TTestItem& o, TDateTime v) { o.aeg_ = v; }
  static void Lipp(TTestItem& o, bool v) { o.lipp_ = v; }
  static void Liik(TTestItem& o, TTestLiik v) { o.liik_ = v; }
  static void Viide(TTestItem& o, const std::shared_ptr<TTestNamed>& v) { o.viide_ = v; }
  static void Omanik(TTestItem& o, const std::shared_ptr<TTestOwner>& v) { o.omanik_ = v; }
  static void Blob(TTestItem& o, const QByteArray& v) { o.blob_ = v; }
};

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
  static const TEnumInfo info{QStringLiteral("TTestLiik"),
                              {QStringLiteral("tlEsimene"), QStringLiteral("tlTeine"), QStringLiteral("tlKolmas")}};
  return info;
}

const TBOClass& TTestItem::StaticClass() {
  using L = TTestItemLoad;
  static const TBOClass cls =
      TBOClassBuilder<TTestItem>(QStringLiteral("TTestItem"), &TBasePersistentBO::StaticClass(), BOClassGUID(11))
          .Declares(IID_IOwnedBO)
          .Creatable()
          .Lists()
          .Property(TPropType::Integer, QStringLiteral("Arv"), &TTestItem::Arv, &L::Arv, &TTestItem::SetArv)
          .Property(TPropType::Int64, QStringLiteral("Suur"), &TTestItem::Suur, &L::Suur, &TTestItem::SetSuur)
          .Property(TPropType::Float, QStringLiteral("Murd"), &TTestItem::Murd, &L::Murd, &TTestItem::SetMurd)
          .Property(TPropType::Currency, QStringLiteral("Summa"), &TTestItem::Summa, &L::Summa, &TTestItem::SetSumma)
          .Property(TPropType::String, QStringLiteral("Tekst"), &TTestItem::Tekst, &L::Tekst, &TTestItem::SetTekst)
          .Property(TPropType::IntDate, QStringLiteral("Kuupaev"), &TTestItem::Kuupaev, &L::Kuupaev,
                    &TTestItem::SetKuupaev)
          .Property(TPropType::DateTime, QStringLiteral("Aeg"), &TTestItem::Aeg, &L::Aeg, &TTestItem::SetAeg)
          .Property(TPropType::Boolean, QStringLiteral("Lipp"), &TTestItem::Lipp, &L::Lipp, &TTestItem::SetLipp)
          .Enum(QStringLiteral("Liik"), TTestLiikInfo(), &TTestItem::Liik, &L::Liik, &TTestItem::SetLiik)
          .Reference(QStringLiteral("Viide"), BOClassGUID(9), &TTestItem::Viide, &L::Viide, &TTestItem::SetViide)
          .Reference(QStringLiteral("Omanik"), BOClassGUID(12), &TTestItem::Omanik, &L::Omanik,
                     &TTestItem::SetOmanik)
          .Property(TPropType::Stream, QStringLiteral("Blob"), &TTestItem::Blob, &L::Blob, &TTestItem::SetBlob)
          .Build();
  return cls;
}

std::shared_ptr<TTestOwner> TTestItem::Omanik() {
  EnsureLoaded();
  return omanik_.lock();
}

void TTestItem::SetOmanik(const std::shared_ptr<TTestOwner>& v) {
  if (GetState() == boID) EnsureLoaded();
  if (!BOsDiffer(omanik_.lock(), v)) return;
  CheckChangeable();
  omanik_ = v;
  MarkChanged();
}

IBaseBO TTestItem::GetOwner() { return omanik_.lock(); }

void TTestItem::SetOwner(const IBaseBO& owner) { omanik_ = std::dynamic_pointer_cast<TTestOwner>(owner); }

void TTestItem::ClearData() {
  TBasePersistentBO::ClearData();
  arv_ = 0;
  suur_ = 0;
  murd_ = 0;
  summa_ = {};
  tekst_.clear();
  kuupaev_ = NoDate;
  aeg_ = 0;
  lipp_ = false;
  liik_ = tlEsimene;
  viide_.reset();
  omanik_.reset();
  blob_.clear();
}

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
    items_ = TChildsBOList<TTestItem>::Create(SharedThis(), 0, QStringLiteral("Arv"),
                                              GetID() != 0 ? QStringLiteral("Omanik") : QString());
    for (const IBaseBO& child : items_->Items()) std::static_pointer_cast<TTestItem>(child)->SetOwner(SharedThis());
  }
  return items_;
}

void TTestOwner::ClearData() {
  TBaseNamedBO::ClearData();
  items_.reset();
}

const TBOClass& TTestPlain::StaticClass() {
  static const TBOClass cls(QStringLiteral("TTestPlain"), &TBaseBO::StaticClass(), {}, {}, {}, nullptr, nullptr,
                            nullptr);
  return cls;
}

}  // namespace vix::opf::test
