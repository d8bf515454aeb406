#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/namedbo.h"

// The registers: positions and subunits as name hierarchies, pay and work types, analytics
// classes and codes, extra-pay kinds, plan names and template-schedule categories, with the
// bases that other registers share (TBaseRegisterBO, TBaseCategoryBO, TBaseDateRngBO).
// Getters load an identified object first; setters store a different value only (texts
// trimmed) and mark the object changed; references to other registers are counted.
namespace qor {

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
};

// The base of registers that form a tree of names (positions, subunits). The parent is
// kept without a count: a parent holds its children. The Parent property with its class is
// declared by each register.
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

 protected:
  void ClearData() override;
  // Loading setter of the parent (no load, no change mark).
  void LoadParentNode(const std::shared_ptr<TNameHierarchy>& value) { parent_ = value; }
  // The published parent setter's work: load first, store and mark only a different object.
  void SetParentNode(const std::shared_ptr<TNameHierarchy>& value);

  // The parent item of the same class; nullptr for a root.
  std::weak_ptr<TNameHierarchy> parent_;

 private:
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
  vix::opf::IBaseBO Clone() override;

 private:
  static void LoadParent(TBOAmet& o, const IBOAmet& v) { o.LoadParentNode(v); }
};

// A subunit (class 5), in use from Alates to Kuni.
class TBOAllyksus : public TNameHierarchy {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::TIntDate Alates() {
    EnsureLoaded();
    return alates_;
  }
  void SetAlates(vix::TIntDate value) { SetDateField(alates_, value); }
  vix::TIntDate Kuni() {
    EnsureLoaded();
    return kuni_;
  }
  void SetKuni(vix::TIntDate value) { SetDateField(kuni_, value); }
  IBOAllyksus Parent();
  void SetParent(const IBOAllyksus& value) { SetParentNode(value); }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  vix::TIntDate alates_ = vix::NoDate;
  vix::TIntDate kuni_ = vix::NoDate;
  static void LoadParent(TBOAllyksus& o, const IBOAllyksus& v) { o.LoadParentNode(v); }
};

// A pay type (class 6); Yletunnid marks an overtime pay type.
class TBOTasuliik : public vix::opf::TBaseNamedExBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  bool Yletunnid() {
    EnsureLoaded();
    return yletunnid_;
  }
  void SetYletunnid(bool value) { SetField(yletunnid_, value); }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  bool yletunnid_ = false;
};

// A work type (class 7). Liik is its activity class; opfLiik carries it as a number for
// the column map. Systeemne is set only by the data manager's load.
class TBOTooliik : public vix::opf::TBaseNamedExBO, public vix::opf::IOwnerBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  TTegevuseLiik Liik() {
    EnsureLoaded();
    return liik_;
  }
  void SetLiik(TTegevuseLiik value) { SetField(liik_, value); }
  bool Systeemne() {
    EnsureLoaded();
    return systeemne_;
  }
  IBOTasuliik Tasuliik() {
    EnsureLoaded();
    return tasuliik_;
  }
  void SetTasuliik(const IBOTasuliik& value);
  bool AnnabTooH() {
    EnsureLoaded();
    return annabTooH_;
  }
  void SetAnnabTooH(bool value) { SetField(annabTooH_, value); }
  bool VahendabNormH() {
    EnsureLoaded();
    return vahendabNormH_;
  }
  void SetVahendabNormH(bool value) { SetField(vahendabNormH_, value); }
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
  std::int32_t Color() {
    EnsureLoaded();
    return color_;
  }
  void SetColor(std::int32_t value) { SetField(color_, value); }
  // Liik as its ordinal (the stored form). Writing stores without marking the object changed
  // and raises EBOError "Ord(Liik) out of range: <n>" outside 0..8.
  std::int32_t opfLiik() { return static_cast<std::int32_t>(Liik()) & 0x7F; }
  void SetopfLiik(std::int32_t value);
  // Only the data manager's load may set it (boLoading); otherwise raises EBOError
  // "Only OPF may assign TBOTooliik.Systeemne".
  void SetSysteemne(bool value);

  // A child changed: the object counts as changed. The child list itself comes with
  // the behaviour of the class; until then GetChildList answers nullptr.
  void ChildChanged() override { Modified(); }
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override { return nullptr; }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  TTegevuseLiik liik_ = tlToo;
  bool systeemne_ = false;
  std::shared_ptr<TBOTasuliik> tasuliik_;
  bool annabTooH_ = true;
  bool vahendabNormH_ = false;
  std::int32_t algMinut_ = -1;
  std::int32_t kestus_ = 0;
  std::int32_t color_ = 0x1FFFFFFF;
};

// An analytics code (class 21) of an analytics class, usable from Alates to Kuni.
class TBOAnalyytikaKood : public vix::opf::TBaseNamedExBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  IBOAnalyytikaKlass Category() {
    EnsureLoaded();
    return category_;
  }
  void SetCategory(const IBOAnalyytikaKlass& value);
  vix::TIntDate Alates() {
    EnsureLoaded();
    return alates_;
  }
  void SetAlates(vix::TIntDate value) { SetDateField(alates_, value); }
  vix::TIntDate Kuni() {
    EnsureLoaded();
    return kuni_;
  }
  void SetKuni(vix::TIntDate value) { SetDateField(kuni_, value); }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::shared_ptr<TBOAnalyytikaKlass> category_;
  vix::TIntDate alates_ = vix::NoDate;
  vix::TIntDate kuni_ = vix::NoDate;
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

  vix::TIntDate Alates() {
    EnsureLoaded();
    return alates_;
  }
  void SetAlates(vix::TIntDate value) { SetDateField(alates_, value); }
  vix::TIntDate Kuni() {
    EnsureLoaded();
    return kuni_;
  }
  void SetKuni(vix::TIntDate value) { SetDateField(kuni_, value); }
  // Kuni - Alates + 1 as a 16-bit number when both are set, else 0.
  std::int32_t Paevi();
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  vix::TIntDate alates_ = vix::NoDate;
  vix::TIntDate kuni_ = vix::NoDate;
};

}  // namespace qor
