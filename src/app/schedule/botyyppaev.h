#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/registers.h"
#include "schedule/bolisatasu.h"
#include "schedule/tooajaitem.h"

// Typical days, their categories, items and extra pays.
namespace qor {

// A category of typical days (class 9).
class TBOTyypaevaKategooria : public TBaseCategoryBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TGUID GetItemClassGUID() const override;
};

// A typical day (class 11) of a category; it owns its shifts and extra pays.
class TBOTyyppaev : public vix::opf::TBaseNamedBO, public vix::opf::IOwnerBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TRefField<TBOTyypaevaKategooria> Category{this};

  // A child changed: the object counts as changed. The child list itself comes with
  // the behaviour of the class; until then GetChildList answers nullptr.
  void ChildChanged() override { Modified(); }
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override { return nullptr; }
  vix::opf::IBaseBO Clone() override;
};

// A shift or activity of a typical day (class 10). The typical day is its owner and is
// held without a count.
class TBOTyyppaevaItem : public TBaseTooajaItemBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TWeakRefField<TBOTyyppaev> Tyyppaev{this};
  IBOTyyppaevaItem Parent();
  void SetParent(const IBOTyyppaevaItem& value) { SetParentItem(value); }
  // The owner is the typical day; an owner that is not one clears it.
  vix::opf::IBaseBO GetOwner() override;
  void SetOwner(const vix::opf::IBaseBO& owner) override;
  vix::opf::IBaseBO Clone() override;

 private:
  static void LoadParent(TBOTyyppaevaItem& o, const IBOTyyppaevaItem& v) { o.LoadParentItem(v); }
};

// An extra pay of a typical day (class 38); the typical day is its owner and is held
// without a count.
class TBOTyyppaevaLisatasu : public TBaseLisatasuBO, public vix::opf::IOwnedBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TWeakRefField<TBOTyyppaev> Tyyppaev{this};

  // The owner is Tyyppaev; setting it stores without loading or marking.
  vix::opf::IBaseBO GetOwner() override;
  void SetOwner(const vix::opf::IBaseBO& owner) override;
  vix::opf::IBaseBO Clone() override;
};

}  // namespace qor
