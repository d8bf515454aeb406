#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/bolist.h"
#include "opf/namedbo.h"

// The registers: positions and subunits as name hierarchies, pay and work types, analytics
// classes and codes, extra-pay kinds, plan names and template-schedule categories, with the
// bases that other registers share (TBaseRegisterBO, TBaseCategoryBO, TBaseDateRngBO).
// Properties are fields (opf/field.h) unless their accessors are written out: reading loads
// an identified object first; Set stores a different value only (texts trimmed) and marks
// the object changed; references to other registers are counted.
namespace qor {

class TTooHItemAnalyytika;
using ITooajaItemAnalyytika = std::shared_ptr<TTooHItemAnalyytika>;

// The base of the named registers; adds nothing to a named object.
class TBaseRegisterBO : public vix::opf::TBaseNamedBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
};

// A register that groups the objects of another class (its members).
class TBaseCategoryBO : public TBaseRegisterBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  // The interface GUID of the member class.
  virtual vix::opf::TGUID GetItemClassGUID() const = 0;
  // The members: the objects of the member class whose Category is this object, by Name
  // ascending. Built with one filter on first use and kept until ClearData (a Refresh or a
  // member's save). Database errors pass on and leave nothing cached.
  vix::opf::IAnyBOList GetItems();
  // Forgets the cached members, so that the next GetItems asks the database again.
  void DropItems() { items_.reset(); }

 protected:
  void ClearData() override;

 private:
  vix::opf::IAnyBOList items_;
};

// The base of registers that form a tree of names (positions, subunits): a named item
// with a parent of its own class, the children (the items whose parent it is, by Name),
// the path of ancestor names and nested-set bounds. The parent is kept without a count: a
// parent holds its children. The Parent property with its class is declared by each
// register.
//
// Every walk over parents and children (paths, HasAncestor, subtrees) visits an item at
// most once, so a cycle already stored in the database ends the walk instead of
// recursing without end; validation refuses a parent that would close a cycle.
class TNameHierarchy : public vix::opf::TBaseNamedExBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  // Nested-set bounds of the item in its tree (columns Lft and Rgt); -1 when unknown.
  // Their setters store without marking the object changed.
  std::int32_t ID_Left() {
    EnsureLoaded();
    return idLeft_;
  }
  std::int32_t ID_Right() {
    EnsureLoaded();
    return idRight_;
  }
  void SetID_Left(std::int32_t value) { idLeft_ = value; }
  void SetID_Right(std::int32_t value) { idRight_ = value; }

  // The parent (loads the object first); nullptr for a top-level item.
  IHierarchicalBO ParentNode();
  // The parent seen as an owner, and setting it: an owner of the item's own class becomes
  // the parent, anything else (nullptr included) removes the parent.
  vix::opf::IBaseBO GetOwner() { return ParentNode(); }
  void SetOwner(const vix::opf::IBaseBO& owner) { SetParentNode(AsSameClass(owner)); }

  // The children, built on first use: for a stored item its data manager's rows whose
  // Parent is this item, ordered by Name; empty for a new item. Dropped by ClearData.
  vix::opf::IAnyBOList ChildNodes();
  int NodeCount();
  // Raises EBOListError "List index out of bounds (<index>)".
  IHierarchicalBO GetChildNode(int index);

  // True when `x` is the parent, the parent's parent and so on (by IsSameBO). An item is not
  // its own ancestor unless a cycle runs through it.
  bool HasAncestor(const vix::opf::IBaseBO& x);
  // The ancestors' names, nearest first, each followed by " <- "; empty for a top-level
  // item ("B <- A <- " for an item under B under A).
  QString Path() { return PathText(QStringLiteral(" <- "), false); }
  // The ancestors' names with `separator`: nearest first, each followed by the separator;
  // or with `rootFirst` the top first, each preceded by it (" <- A <- B").
  QString PathText(const QString& separator, bool rootFirst);
  // A new list of the item and all its descendants, each parent before its children and
  // children in the order of their lists.
  vix::opf::IAnyBOList GetSubtree();
  // Adds the item and its descendants (in GetSubtree's order) to the end of `list`.
  void CollectItems(const vix::opf::IAnyBOList& list);

  // Saves through the data manager; then drops the children and has the parent before
  // the save (as loaded) and the parent now read their children and bounds again (an
  // unchanged parent is refreshed; a changed one only drops its children). A failed save
  // changes neither parent.
  void Save() override;
  // Named-ex rules, then: the parent is this item, or has this item among its ancestors:
  // kind 1 "Element ei saa olla iseenda parentiks" (property "Parent").
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;

 protected:
  void ClearData() override;
  // A new child list of the class, ordered by Name (loaded for a stored item).
  virtual vix::opf::IAnyBOList CreateChildList() = 0;
  // `bo` when it is an item of this item's class, else nullptr.
  virtual IHierarchicalBO AsSameClass(const vix::opf::IBaseBO& bo) const = 0;
  // Loading setter of the parent (no load, no change mark); also remembers it as loaded.
  void LoadParentNode(const IHierarchicalBO& value) {
    parent_ = value;
    loadedParent_ = value;
  }
  // The published parent setter's work: load first, store and mark only a different object.
  void SetParentNode(const IHierarchicalBO& value);

  // The parent item of the same class; nullptr for a root.
  std::weak_ptr<TNameHierarchy> parent_;

 private:
  std::weak_ptr<TNameHierarchy> loadedParent_;  // survives ClearData: Save needs it after the refresh
  vix::opf::IAnyBOList children_;
  std::int32_t idLeft_ = -1;
  std::int32_t idRight_ = -1;
};

// A position (class 4).
class TBOAmet : public TNameHierarchy {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  IBOAmet Parent();
  void SetParent(const IBOAmet& value) { SetParentNode(value); }
  vix::opf::IBOList<TBOAmet> GetChildren();
  IBOAmet GetChild(int index);
  // Named-ex equality (Kood and Name without regard to case) and the same parent: both
  // without one, or parents that are the same object.
  bool IsEqual(const vix::opf::IBaseBO& other) override;
  vix::opf::IBaseBO Clone() override;

 protected:
  vix::opf::IAnyBOList CreateChildList() override;
  IHierarchicalBO AsSameClass(const vix::opf::IBaseBO& bo) const override;

 private:
  static void LoadParent(TBOAmet& o, const IBOAmet& v) { o.LoadParentNode(v); }
};

// A subunit (class 5), in use from Alates to Kuni.
class TBOAllyksus : public TNameHierarchy {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TDayField Alates{this};
  vix::opf::TDayField Kuni{this};
  IBOAllyksus Parent();
  void SetParent(const IBOAllyksus& value) { SetParentNode(value); }
  vix::opf::IBOList<TBOAllyksus> GetChildren();
  IBOAllyksus GetChild(int index);

  // Period tests, bounds inclusive, an unset bound on either side open.
  bool IsValidOn(vix::TIntDate kuupaev);
  bool ContainsRange(vix::TIntDate alates, vix::TIntDate kuni);  // alates..kuni lies inside the period
  bool OverlapsRange(vix::TIntDate alates, vix::TIntDate kuni);  // they share a day

  // Hierarchy rules, then:
  //  - both bounds set and Alates > Kuni: kind 1 "Alguskuupäev peab olema varasem kui
  //    lõppkuupäev" ("Alates");
  //  - with a bound set, per child whose period does not lie inside this one: kind 1
  //    "Alam-allüksuse \"<child>\" kasutuseloleku kuupäevad peavad olema samas vahemikus
  //    kui allüksusel <name>" ("Alates");
  //  - a parent whose period does not contain this one: kind 1 "Allüksuse kasutuseloleku
  //    kuupäevad peavad olema samas vahemikus kui struktuuril mille koosseisu see kuulub"
  //    ("Alates").
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  vix::opf::IBaseBO Clone() override;

 protected:
  vix::opf::IAnyBOList CreateChildList() override;
  IHierarchicalBO AsSameClass(const vix::opf::IBaseBO& bo) const override;

 private:
  static void LoadParent(TBOAllyksus& o, const IBOAllyksus& v) { o.LoadParentNode(v); }
};

// A pay type (class 6); Yletunnid marks an overtime pay type.
class TBOTasuliik : public vix::opf::TBaseNamedExBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TField<bool> Yletunnid{this, false};
  // Fills every field from one row of a bulk load and marks the object loaded.
  void AssignRow(const QString& name, const QString& kood, bool yletunnid);
  vix::opf::IBaseBO Clone() override;
  // The named-ex record, then one byte: Yletunnid.
  void SaveToStream(QIODevice& stream) override;
};

// A work type (class 7). Liik is its activity class; opfLiik carries it as a number for
// the column map. Systeemne is set only by the data manager's load.
class TBOTooliik : public vix::opf::TBaseNamedExBO, public vix::opf::IOwnerBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TField<TTegevuseLiik> Liik{this, tlToo};
  bool Systeemne() {
    EnsureLoaded();
    return systeemne_;
  }
  vix::opf::TRefField<TBOTasuliik> Tasuliik{this};
  vix::opf::TField<bool> AnnabTooH{this, true};
  vix::opf::TField<bool> VahendabNormH{this, false};
  vix::opf::TField<std::int32_t> AlgMinut{this, -1};
  vix::opf::TField<std::int32_t> Kestus{this, 0};
  vix::opf::TField<std::int32_t> Color{this, 0x1FFFFFFF};
  // Liik as its ordinal (the stored form). Writing stores without marking the object changed
  // and raises EBOError "Ord(Liik) out of range: <n>" outside 0..8.
  std::int32_t opfLiik() { return static_cast<std::int32_t>(Liik()) & 0x7F; }
  void SetopfLiik(std::int32_t value);
  // Only the data manager's load may set it (boLoading); otherwise raises EBOError
  // "Only OPF may assign TBOTooliik.Systeemne".
  void SetSysteemne(bool value);
  // The caption of Liik: "Tegevus", "Puhkus", "Haigus", "Lähetus", "Tööluus", "Peatatud",
  // "Kellakeeramine", "Vahetus", and the identifier "tlPuudumine" for the last class.
  QString LiikDescription();
  // The work type's default analytics codes, created on first read (after the load) with
  // this work type as owner: a change of the list marks the work type changed. The data
  // manager's load fills it; a save writes it with the work type. Dropped by ClearData.
  ITooajaItemAnalyytika Analyytika();
  // Fills every field from one row of a bulk load and marks the object loaded (Systeemne
  // included). The analytics codes are not touched.
  void AssignRow(const QString& name, const QString& kood, TTegevuseLiik liik, const IBOTasuliik& tasuliik,
                 bool systeemne, bool annabTooH, std::int32_t algMinut, std::int32_t kestus, std::int32_t color,
                 bool vahendabNormH);

  // Named-ex rules, then by Liik:
  //  - tlVahetus: AlgMinut -1: kind 0 "Alguse kellaaeg peab olema määratud" ("AlgMinut");
  //    Kestus 0: kind 0 "Vahetuse kestus peab olema määratud" ("Kestus");
  //  - tlPuhkus, tlHaigus, tlPeatatud, tlPuudumine: not AlgMinut 0 with Kestus 1440: kind 1
  //    "Puhkus/Haigus/Puudumine peab kestma kogu päeva" ("AlgMinut");
  //  - the other classes: nothing more.
  // A class outside the enumeration raises vix::Exception "Tundmatu tooliigi klass <n>".
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;

  // A child (an analytics code of the list) changed: the object counts as changed. The
  // analytics are no child list of their own (their rows are links), so GetChildList
  // answers nullptr; the manager's save writes them.
  void ChildChanged() override { Modified(); }
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override { return nullptr; }
  // Copies the published fields and the analytics codes.
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  ITooajaItemAnalyytika analyytika_;
  bool systeemne_ = false;
};

// An analytics code (class 21) of an analytics class, usable from Alates to Kuni.
class TBOAnalyytikaKood : public vix::opf::TBaseNamedExBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TRefField<TBOAnalyytikaKlass> Category{this};
  vix::opf::TDayField Alates{this};
  vix::opf::TDayField Kuni{this};
  // The category seen as a category register (ICategoryMember).
  ICategory GetCategory();
  // Named-ex rules, then:
  //  - no Category: kind 0 "Klass peab olema määratud" ("Category"); otherwise one filter
  //    over the other codes of the class with the same Name, and per code whose period
  //    overlaps this one (inclusive bounds, unset bounds open): kind 2 "Kattuvate
  //    kuupäevade vahemikus on juba selle nimega kood" ("Name");
  //  - both bounds set and Alates > Kuni: kind 1 "Alguskuupäev peab olema varasem kui
  //    lõppkuupäev" ("Alates").
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  // After the data manager's save the category forgets its members (an unchanged
  // category is refreshed).
  void Save() override;
  vix::opf::IBaseBO Clone() override;
};

// An extra-pay kind (class 28).
class TBOLisatasuLiik : public vix::opf::TBaseNamedExBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
};

// An analytics class (class 31); its members are analytics codes.
class TBOAnalyytikaKlass : public TBaseCategoryBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TGUID GetItemClassGUID() const override;
};

// A category of template schedules (class 32).
class TBOTyypgraafikuCategory : public TBaseCategoryBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TGUID GetItemClassGUID() const override;
  // The members (GetItems) typed. The template schedule class is the schedule side's, so
  // the typed view is a template, compiled where schedule/botyypgr.h is included.
  template <class Tyypgraafik = TBOTyypgraafik>
  vix::opf::IBOList<Tyypgraafik> GetTyypgraafikud() {
    return vix::opf::BOListCast<Tyypgraafik>(GetItems());
  }
};

// A plan name (class 50); identities 1 and 2 are reserved (ids.h).
class TBOSnapshotName : public TBaseRegisterBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
};

// The base of objects valid from Alates to Kuni (TIntDate; NoDate = not set, an open end).
class TBaseDateRngBO : public vix::opf::TBasePersistentBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TDayField Alates{this};
  vix::opf::TDayField Kuni{this};
  // Kuni - Alates + 1 as a 16-bit number when both are set, else 0.
  std::int32_t Paevi();
  // (Alates unset or alates >= Alates) and (Kuni unset or kuni <= Kuni).
  bool CoversRange(vix::TIntDate alates, vix::TIntDate kuni);
  // kuupaev >= Alates and (Kuni unset or kuupaev <= Kuni).
  bool ContainsDate(vix::TIntDate kuupaev);
  // Alates unset: kind 0 "Alguskuupäev peab olema määratud" ("Alates"); Kuni set and before
  // Alates: kind 1 "Alguskuupäev peab olema lõppkuupäevast varasem" ("Alates").
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  vix::opf::IBaseBO Clone() override;

 protected:
 private:
};

}  // namespace qor
