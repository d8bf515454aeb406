#pragma once
#include <QString>
#include <cstdint>
#include <memory>

#include "model/bofwd.h"
#include "opf/bolist.h"
#include "opf/persistentbo.h"

// The working-time item base.
namespace qor {

class TTooHItemAnalyytika;

// Bits of GetDiffMask: what differs between two items.
enum : std::uint8_t {
  difTooliik = 1,
  difTasuliik = 2,
  difAllyksus = 4,
  difAlgMinut = 8,
  difKestus = 16,
  difKuupaev = 32,    // schedule items only
  difTooleping = 64,  // schedule items only
  difAnalyytika = 128,
};

// The base of working-time items (schedule items, typical-day and template items, entry
// defaults): work type, pay type, subunit, start (AlgMinut: from midnight of the day for a
// root, from the parent's start for a child; -1 = not set), duration (Kestus, minutes,
// 0 = not set), analytics codes and the child items (the activities inside the item).
//
// The item owns its child list and its codes list; both are made on first request and
// dropped by ClearData. A child holds its parent without a count. The Parent property with
// its class is declared by each item class, which also supplies the child list
// (CreateChildList; the base has none, so an item of a class without one has no children).
class TBaseTooajaItemBO : public vix::opf::TBasePersistentBO, public vix::opf::IOwnerBO, public vix::opf::IOwnedBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  // Reading a field loads an identified object first; Set stores and marks changed only
  // another object (IsSameBO) or a different number. Every change of a field (ParentItem
  // too) and AssignFrom run BeforeChange first (after loading): schedule items remember
  // their stored date, contract and end there.
  vix::opf::TRefField<TBOTooliik> Tooliik{this};
  vix::opf::TRefField<TBOTasuliik> Tasuliik{this};
  vix::opf::TRefField<TBOAllyksus> Allyksus{this};
  vix::opf::TField<std::int32_t> AlgMinut{this, -1};
  vix::opf::TField<std::int32_t> Kestus{this, 0};
  // The parent item; nullptr for a root. Each item class publishes it as its own Parent.
  vix::opf::TWeakRefField<TBaseTooajaItemBO> ParentItem{this};

  // Start counted from midnight of the shift's day: AlgMinut plus the parent's
  // AlgMinutVahetusest, summed in 16 bits.
  std::int32_t AlgMinutVahetusest();
  // AlgMinutVahetusest + Kestus, in 16 bits.
  std::int32_t LopMinutVahetusest();
  // True when the item ends after midnight of the shift's day (ending at 24:00 does not).
  bool LoppebJargminePaev();

  // The analytics codes, created empty on first request (after loading).
  std::shared_ptr<TTooHItemAnalyytika> GetItemAnalyytika();
  // The child list, created on first request (for a stored item the data manager fills it
  // from the rows whose Parent is the item); nullptr when the class supplies none.
  vix::opf::IAnyBOList ChildList();
  int ChildCount();
  // Raises EBOListError "List index out of bounds (<index>)" outside 0..ChildCount()-1.
  ITooajaItem GetChildItem(int index);
  // The loaders' way in: `list` becomes the child list as it is (no query runs).
  void AssignChildItems(const vix::opf::IAnyBOList& list);
  // Appends `child` to the child list (made on demand), makes this item its parent and
  // marks this item changed. Raises EBOError when the class has no child list.
  virtual void AddChild(const ITooajaItem& child);
  // Adds this item, then each descendant, pre-order.
  virtual void CollectItems(vix::opf::TBOList& list);
  // True when `x` is the parent, the parent's parent, ... (IsSameBO).
  bool HasAncestor(const vix::opf::IBaseBO& x);
  // The ancestors' captions (GetCaption), nearest first, each followed by " <- "; empty
  // for a root ("Päev 8:00..16:00 <- " for an activity inside that shift).
  QString Path() { return PathText(QStringLiteral(" <- "), false); }
  // The ancestors' captions with `separator`: nearest first, each followed by it; or with
  // `rootFirst` the root first, each preceded by it. An ancestor met again (a cycle) ends
  // the path.
  QString PathText(const QString& separator, bool rootFirst);
  // A new list (of the item's class) holding the item and all its descendants in
  // CollectItems' order.
  vix::opf::IAnyBOList GetSubtree();

  // Copies Tooliik, Tasuliik, Allyksus, AlgMinut (the source's own) and Kestus into the
  // fields without marking the item changed, then replaces the codes with the source's
  // (the codes list tells the item of its changes).
  virtual void AssignFrom(const ITooajaItem& source);
  // Removes `item` from the child list of this item or of the first descendant that holds
  // it (the child list remembers a stored child for deletion). False when none holds it.
  bool RemoveDescendant(const ITooajaItem& item);
  // The innermost item of this tree (this item included) whose span holds start..start +
  // length (minutes from midnight of the shift's day) and that is not `exclude`; nullptr.
  ITooajaItem FindCoveringItem(std::int32_t start, std::int32_t length, const vix::opf::IBaseBO& exclude);
  // Compares raw AlgMinut values (items of one level). False when either item lacks a
  // start or a duration, or `other` is nullptr. Spans are half open.
  virtual bool ContainsItem(const ITooajaItem& other);
  virtual bool OverlapsItem(const ITooajaItem& other);
  // Minutes of the tree that give worked hours: Kestus for an item whose work type gives
  // hours, -Kestus for a child whose work type does not, 0 for a child that counts as its
  // parent and for a root that gives none; plus the children's.
  std::int32_t WorkedMinutes();
  // `mode` is a TGrGenerParamFlag: ggpfIgnore does nothing, ggpfDefault sets the subunit
  // (pay type) only where it is not set, ggpfReplace always, other modes leave the own
  // value; every mode but ggpfIgnore goes on to the children. The pay type is changed only
  // on items whose work type gives hours.
  void ApplyAllyksus(const IBOAllyksus& value, std::uint8_t mode);
  void ApplyTasuliik(const IBOTasuliik& value, std::uint8_t mode);
  // On items whose work type gives hours: ggpfDefault adds the codes when the item has
  // none, ggpfReplace replaces them, ggpfAdd adds them; every mode but ggpfIgnore goes on
  // to the children.
  void ApplyAnalyytika(const vix::opf::IAnyBOList& codes, std::uint8_t mode);
  // The dif* bits of what differs (difAnalyytika not compared when `ignoreMask` has it);
  // the bits of `ignoreMask` cleared.
  virtual std::uint8_t GetDiffMask(const ITooajaItem& other, std::uint8_t ignoreMask);

  // Empty without a work type; else its Name and, for work classes, " 22:00..6:00".
  QString GetCaption() override;
  // Equal start, duration, work type, subunit, pay type and codes. Another kind of object
  // gets the inherited answer (EBOError).
  bool IsEqual(const vix::opf::IBaseBO& other) override;
  // The checks of a time item and of its children (the children's entries appended).
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  // A new item of the same class with the work type, pay type, subunit, duration, codes,
  // and as AlgMinut this item's AlgMinutVahetusest (the copy has no parent). No children.
  vix::opf::IBaseBO Clone() override;

  // The owner is the parent; setting an owner of another class is ignored.
  vix::opf::IBaseBO GetOwner() override { return ParentItem.Raw().lock(); }
  void SetOwner(const vix::opf::IBaseBO& owner) override;
  // A child or a code changed: the item counts as changed.
  void ChildChanged() override { Modified(); }
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override;
  // The child list when it was ever made (no query).
  const vix::opf::IAnyBOList& OwnChildren() const { return children_; }

 protected:
  void ClearData() override;
  // A new child list owned by this item; the base answers nullptr.
  virtual vix::opf::IAnyBOList CreateChildList() { return nullptr; }
  // The item classes' Parent: the loading setter (no load, no change mark) and the
  // published one (ParentItem.Set).
  void LoadParentItem(const ITooajaItem& value) { ParentItem.Load(value); }
  void SetParentItem(const ITooajaItem& value) { ParentItem.Set(value); }
  // Direct field writes of AssignFrom and the loaders.
  void AssignFields(const IBOTooliik& tooliik, const IBOTasuliik& tasuliik, const IBOAllyksus& allyksus,
                    std::int32_t algMinut, std::int32_t kestus);
  // The codes list when it was ever made (no load, no creation).
  const std::shared_ptr<TTooHItemAnalyytika>& OwnCodes() const { return analyytika_; }

 private:
  std::shared_ptr<TTooHItemAnalyytika> analyytika_;
  vix::opf::IAnyBOList children_;
};

// True when the work type gives worked hours (nullptr: no).
bool AnnabTooH(const IBOTooliik& tooliik);

}  // namespace qor
