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

  IBOTyypgraafikuCategory Category() {
    EnsureLoaded();
    return category_;
  }
  void SetCategory(const IBOTyypgraafikuCategory& value);
  std::int32_t Paevi() {
    EnsureLoaded();
    return paevi_;
  }
  void SetPaevi(std::int32_t value) { SetField(paevi_, value); }
  TTyypGrOptions Options() {
    EnsureLoaded();
    return options_;
  }
  void SetOptions(TTyypGrOptions value) { SetField(options_, value); }
  std::int32_t Flags() const { return options_.bits(); }
  void SetFlags(std::int32_t value) { options_ = TTyypGrOptions(static_cast<std::uint16_t>(value)); }

  // A child changed: the object counts as changed. The child list itself comes with
  // the behaviour of the class; until then GetChildList answers nullptr.
  void ChildChanged() override { Modified(); }
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override { return nullptr; }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::shared_ptr<TBOTyypgraafikuCategory> category_;
  std::int32_t paevi_ = 0;
  TTyypGrOptions options_;
};

// A shift or activity of a template schedule (class 27) on cycle day Paev. Options are the
// day kinds on which it applies (Flags: the stored word, raw). The template is its owner
// and is held without a count.
class TBOTyypgraafikuItem : public TBaseTooajaItemBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  IBOTyypgraafik Tyypgraafik() {
    EnsureLoaded();
    return tyypgraafik_.lock();
  }
  void SetTyypgraafik(const IBOTyypgraafik& value);
  std::int32_t Paev() {
    EnsureLoaded();
    return paev_;
  }
  void SetPaev(std::int32_t value) { SetField(paev_, value); }
  IBOTyypgraafikuItem Parent();
  void SetParent(const IBOTyypgraafikuItem& value) { SetParentItem(value); }
  TTyypGrOptions Options() {
    EnsureLoaded();
    return options_;
  }
  void SetOptions(TTyypGrOptions value) { SetField(options_, value); }
  std::int32_t Flags() const { return options_.bits(); }
  void SetFlags(std::int32_t value) { options_ = TTyypGrOptions(static_cast<std::uint16_t>(value)); }
  // The owner is the template; an owner that is not one clears it.
  vix::opf::IBaseBO GetOwner() override;
  void SetOwner(const vix::opf::IBaseBO& owner) override;
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::weak_ptr<TBOTyypgraafik> tyypgraafik_;
  std::int32_t paev_ = 0;
  static void LoadParent(TBOTyypgraafikuItem& o, const IBOTyypgraafikuItem& v) { o.LoadParentItem(v); }
  TTyypGrOptions options_;
};

}  // namespace qor
