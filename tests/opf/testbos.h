#pragma once
#include "opf/childlist.h"
#include "opf/namedbo.h"

#include <QByteArray>

// Business-object classes of the framework tests.
namespace vix::opf::test {

// Class 9: a named object and nothing else.
class TTestNamed : public TBaseNamedBO {
 public:
  static const TBOClass& StaticClass();
  const TBOClass& GetBOClass() const override { return StaticClass(); }
  void ForceState(TBOState state) { SetState(state); }  // boLoading and boSaving are otherwise transient
};

// Class 10: Name and Kood.
class TTestNamedEx : public TBaseNamedExBO {
 public:
  static const TBOClass& StaticClass();
  const TBOClass& GetBOClass() const override { return StaticClass(); }
};

enum TTestLiik { tlEsimene, tlTeine, tlKolmas };
const TEnumInfo& TTestLiikInfo();

class TTestOwner;

// Class 11: one property of every type; a child of TTestOwner (its Omanik).
class TTestItem : public TBasePersistentBO, public IOwnedBO {
 public:
  static const TBOClass& StaticClass();
  const TBOClass& GetBOClass() const override { return StaticClass(); }

  std::int32_t Arv() { EnsureLoaded(); return arv_; }
  void SetArv(std::int32_t v) { SetField(arv_, v); }
  std::int64_t Suur() { EnsureLoaded(); return suur_; }
  void SetSuur(std::int64_t v) { SetField(suur_, v); }
  double Murd() { EnsureLoaded(); return murd_; }
  void SetMurd(double v) { SetField(murd_, v); }
  Currency Summa() { EnsureLoaded(); return summa_; }
  void SetSumma(Currency v) { SetField(summa_, v); }
  QString Tekst() { EnsureLoaded(); return tekst_; }
  void SetTekst(const QString& v) { SetStrField(tekst_, v); }
  TIntDate Kuupaev() { EnsureLoaded(); return kuupaev_; }
  void SetKuupaev(TIntDate v) { SetDateField(kuupaev_, v); }
  TDateTime Aeg() { EnsureLoaded(); return aeg_; }
  void SetAeg(TDateTime v) { SetField(aeg_, v); }
  bool Lipp() { EnsureLoaded(); return lipp_; }
  void SetLipp(bool v) { SetField(lipp_, v); }
  TTestLiik Liik() { EnsureLoaded(); return liik_; }
  void SetLiik(TTestLiik v) { SetField(liik_, v); }
  std::shared_ptr<TTestNamed> Viide() { EnsureLoaded(); return viide_; }
  void SetViide(const std::shared_ptr<TTestNamed>& v) { SetBOField(viide_, v); }
  std::shared_ptr<TTestOwner> Omanik();
  void SetOmanik(const std::shared_ptr<TTestOwner>& v);
  QByteArray Blob() { EnsureLoaded(); return blob_; }
  void SetBlob(const QByteArray& v) { SetField(blob_, v); }

  IBaseBO GetOwner() override;
  void SetOwner(const IBaseBO& owner) override;

 protected:
  void ClearData() override;

 private:
  friend class TTestItemLoad;
  std::int32_t arv_ = 0;
  std::int64_t suur_ = 0;
  double murd_ = 0;
  Currency summa_;
  QString tekst_;
  TIntDate kuupaev_ = NoDate;
  TDateTime aeg_ = 0;
  bool lipp_ = false;
  TTestLiik liik_ = tlEsimene;
  std::shared_ptr<TTestNamed> viide_;
  std::weak_ptr<TTestOwner> omanik_;  // the owner holds its children, not the other way round
  QByteArray blob_;
};

// Class 12: owns TTestItem children linked by Omanik and ordered by Arv.
class TTestOwner : public TBaseNamedBO, public IOwnerBO {
 public:
  static const TBOClass& StaticClass();
  const TBOClass& GetBOClass() const override { return StaticClass(); }
  void ChildChanged() override { Modified(); }
  std::shared_ptr<IChildsBOList> GetChildList() override { return Items(); }
  std::shared_ptr<TChildsBOList<TTestItem>> Items();

 protected:
  void ClearData() override;

 private:
  std::shared_ptr<TChildsBOList<TTestItem>> items_;
};

// Not persistent: for the rules that refuse such objects.
class TTestPlain : public TBaseBO {
 public:
  static const TBOClass& StaticClass();
  const TBOClass& GetBOClass() const override { return StaticClass(); }
  IOPFBOMetadataPtr GetMetadata() override { return nullptr; }
  IBaseBO Clone() override { return std::make_shared<TTestPlain>(); }
};

}  // namespace vix::opf::test
