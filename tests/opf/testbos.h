#pragma once
#include <QByteArray>

#include "opf/childlist.h"
#include "opf/namedbo.h"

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

  TField<std::int32_t> Arv{this};
  TField<std::int64_t> Suur{this};
  TField<double> Murd{this};
  TField<Currency> Summa{this};
  TTextField Tekst{this};
  TDayField Kuupaev{this};
  TField<TDateTime> Aeg{this};
  TField<bool> Lipp{this};
  TField<TTestLiik> Liik{this, tlEsimene};
  TRefField<TTestNamed> Viide{this};
  TWeakRefField<TTestOwner> Omanik{this};  // the owner holds its children, not the other way round
  TField<QByteArray> Blob{this};

  IBaseBO GetOwner() override;
  void SetOwner(const IBaseBO& owner) override;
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
