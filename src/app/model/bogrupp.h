#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/registers.h"
#include "opf/childlist.h"

// Groupings of contract annexes and their subgroups.
namespace qor {

using vix::TBOID;

class TBOAlamgrupp;

// A user's grouping of contract annexes (class 43) into named subgroups. OwnerID reads 0
// and ignores writes: the stored owner is always the connected user (the register
// manager writes it). The grouping owns its subgroups; annexes are compared as objects
// (IsSameBO) and taken as any object of class 3.
class TBOGrupp : public TBaseRegisterBO, public vix::opf::IOwnerBO {
 public:
  using TAlamgrupid = vix::opf::TChildsBOList<TBOAlamgrupp>;

  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  TBOID OwnerID() const { return 0; }
  void SetOwnerID(TBOID) {}

  // The subgroups by Name, made on first use: a stored grouping's subgroups are read at
  // once (database errors pass on and nothing is kept), a new grouping's list starts empty.
  std::shared_ptr<TAlamgrupid> Items();
  // The first subgroup, in list order, that holds `lisa`; nullptr when none.
  std::shared_ptr<TBOAlamgrupp> FindAlamgrupp(const vix::opf::IBaseBO& lisa);
  // The name of FindAlamgrupp's subgroup, `def` when none.
  QString GetAlamgrupiNimi(const vix::opf::IBaseBO& lisa, const QString& def);
  // The subgroup named `name` (ignoring letter case; a new one appended when there is
  // none) takes `name` as written, exactly the annexes of `lisad` (nullptr: none) and this
  // grouping; the grouping counts as changed. A stored grouping reads its stored
  // subgroups first, so that a later save keeps them.
  std::shared_ptr<TBOAlamgrupp> AddAlamgrupp(const QString& name, const vix::opf::IAnyBOList& lisad);
  // Moves `lisa` into the first subgroup named exactly `name` that is not the one holding
  // it now. A stored grouping is saved at once with its subgroups, in one transaction, so
  // both subgroups are written or neither, also when the move empties one (a failed save
  // passes on and leaves the objects changed); a new one (being built) changes only the
  // objects. False, with nothing changed, when no such subgroup exists.
  bool MoveToAlamgrupp(const vix::opf::IBaseBO& lisa, const QString& name);

  // After the named-object rules: ekRequired "Vähemalt üks alamgrupp peab olema
  // defineeritud" (Items) when the grouping has no subgroup (a stored grouping's stored
  // subgroups are read for the answer).
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  void ChildChanged() override { Modified(); }
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override;
  vix::opf::IBaseBO Clone() override;

 protected:
  // The inherited step, then each held subgroup is refreshed and the list dropped.
  void ClearData() override;

 private:
  std::shared_ptr<TAlamgrupid> items_;
};

// A subgroup of a grouping (class 44) with its contract annexes. The grouping keeps its
// subgroups, so it is held without a count (a field, opf/field.h: reading loads the
// object first, Set marks it changed when the grouping differs).
class TBOAlamgrupp : public TBaseRegisterBO, public vix::opf::IOwnedBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TWeakRefField<TBOGrupp> Grupp{this};

  // The annexes (class 3), an editable list made empty on first use; the register manager
  // fills it when it loads the subgroup.
  vix::opf::IAnyBOList Items();
  // Empties the held list and appends every annex of `lisad` (nullptr: none); the list
  // given is not kept. The subgroup counts as changed.
  void SetItems(const vix::opf::IAnyBOList& lisad);
  // Whether `lisa` is one of the annexes (the same object).
  bool ContainsLisa(const vix::opf::IBaseBO& lisa);
  // Appends / removes `lisa` when it is not / is held, and the subgroup counts as changed.
  void AddLisa(const vix::opf::IBaseBO& lisa);
  void RemoveLisa(const vix::opf::IBaseBO& lisa);
  // The loaders' way in: the annex list emptied, not marking the subgroup changed.
  vix::opf::IAnyBOList ClearedItems();

  // After the named-object rules: ekRequired "Grupp peab olema määratud" (Grupp) and
  // "Alamgrupis peab olema vähemalt üks liige" (Items); both can be reported.
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  vix::opf::IBaseBO GetOwner() override { return Grupp.Raw().lock(); }
  void SetOwner(const vix::opf::IBaseBO& owner) override { Grupp.Raw() = std::dynamic_pointer_cast<TBOGrupp>(owner); }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  vix::opf::IAnyBOList items_;
};

}  // namespace qor
