#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/bofwd.h"
#include "opf/persistentbo.h"

// The working-time item base.
namespace qor {

// The base of working-time items (schedule items, typical-day and template items, entry
// defaults): work type, pay type, subunit, start (AlgMinut: from midnight of the day for a
// root, from the parent's start for a child; -1 = not set) and duration (Kestus, 0 = not
// set). The parent holds its children, so it is kept without a count; the Parent property
// with its class is declared by each item class.
class TBaseTooajaItemBO : public vix::opf::TBasePersistentBO, public vix::opf::IOwnerBO, public vix::opf::IOwnedBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  IBOTooliik Tooliik() {
    EnsureLoaded();
    return tooliik_;
  }
  void SetTooliik(const IBOTooliik& value);
  IBOTasuliik Tasuliik() {
    EnsureLoaded();
    return tasuliik_;
  }
  void SetTasuliik(const IBOTasuliik& value);
  IBOAllyksus Allyksus() {
    EnsureLoaded();
    return allyksus_;
  }
  void SetAllyksus(const IBOAllyksus& value);
  std::int32_t AlgMinut() {
    EnsureLoaded();
    return algMinut_;
  }
  void SetAlgMinut(std::int32_t value) { SetField(algMinut_, value); }
  std::int32_t Kestus() {
    EnsureLoaded();
    return kestus_;
  }
  void SetKestus(std::int32_t value) { SetField(kestus_, value); }
  // The owner of an item for the child lists: its parent (typical-day and template items
  // answer their day or template).
  vix::opf::IBaseBO GetOwner() override { return parent_.lock(); }
  void SetOwner(const vix::opf::IBaseBO& owner) override;

  // A child changed: the object counts as changed. The child list itself comes with
  // the behaviour of the class; until then GetChildList answers nullptr.
  void ChildChanged() override { Modified(); }
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override { return nullptr; }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;
  // Loading setter of the parent (no load, no change mark).
  void LoadParentItem(const std::shared_ptr<TBaseTooajaItemBO>& value) { parent_ = value; }
  // The published parent setter's work: load first, store and mark only a different object.
  void SetParentItem(const std::shared_ptr<TBaseTooajaItemBO>& value);
  std::shared_ptr<TBaseTooajaItemBO> ParentItem() {
    EnsureLoaded();
    return parent_.lock();
  }

  // The enclosing item; nullptr for a root.
  std::weak_ptr<TBaseTooajaItemBO> parent_;

 private:
  std::shared_ptr<TBOTooliik> tooliik_;
  std::shared_ptr<TBOTasuliik> tasuliik_;
  std::shared_ptr<TBOAllyksus> allyksus_;
  std::int32_t algMinut_ = -1;
  std::int32_t kestus_ = 0;
};

}  // namespace qor
