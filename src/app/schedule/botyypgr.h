#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/enums.h"
#include "model/registers.h"
#include "schedule/tooajaitem.h"

// Template schedules and their items.
namespace qor {

// A template schedule (class 26; its Name is in column Nimi): a cycle of Paevi days of a
// category. Options are the weekdays of the cycle and the holiday handling; Flags is the
// same stored word, read and written raw (no load, no change mark) for the column map.
class TBOTyypgraafik : public vix::opf::TBaseNamedBO, public vix::opf::IOwnerBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TRefField<TBOTyypgraafikuCategory> Category{this};
  vix::opf::TField<std::int32_t> Paevi{this, 0};
  vix::opf::TField<TTyypGrOptions> Options{this};
  std::int32_t Flags() const { return Options.Raw().bits(); }
  void SetFlags(std::int32_t value) { Options.Raw() = TTyypGrOptions(static_cast<std::uint16_t>(value)); }

  // A child changed: the object counts as changed. The child list itself comes with
  // the behaviour of the class; until then GetChildList answers nullptr.
  void ChildChanged() override { Modified(); }
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override { return nullptr; }
  vix::opf::IBaseBO Clone() override;

 protected:
  // Options is published only through Flags: reset here.
  void ClearData() override;
};

// A shift or activity of a template schedule (class 27) on cycle day Paev. Options are the
// day kinds on which it applies (Flags: the stored word, raw). The template is its owner
// and is held without a count.
class TBOTyypgraafikuItem : public TBaseTooajaItemBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TWeakRefField<TBOTyypgraafik> Tyypgraafik{this};
  vix::opf::TField<std::int32_t> Paev{this, 0};
  IBOTyypgraafikuItem Parent();
  void SetParent(const IBOTyypgraafikuItem& value) { SetParentItem(value); }
  vix::opf::TField<TTyypGrOptions> Options{this};
  std::int32_t Flags() const { return Options.Raw().bits(); }
  void SetFlags(std::int32_t value) { Options.Raw() = TTyypGrOptions(static_cast<std::uint16_t>(value)); }
  // The owner is the template; an owner that is not one clears it.
  vix::opf::IBaseBO GetOwner() override;
  void SetOwner(const vix::opf::IBaseBO& owner) override;
  vix::opf::IBaseBO Clone() override;

 protected:
  // Options is published only through Flags: reset here.
  void ClearData() override;

 private:
  static void LoadParent(TBOTyypgraafikuItem& o, const IBOTyypgraafikuItem& v) { o.LoadParentItem(v); }
};

}  // namespace qor
