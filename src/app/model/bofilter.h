#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "lib/types.h"
#include "model/registers.h"
#include "opf/childlist.h"
#include "opf/filter.h"

// Saved employee filters, their categories and the members of static lists.
namespace qor {

class TTootajateFilterCore;
class TStaticFilterCore;
class TSysBOSysUser;

// A saved employee filter or static list (class 0; registered on VIEW_User_Filters).
//
// BOClassID is the class of the selected objects (1 persons, 2 contracts, 3 annexes;
// 65535 when not set). A dynamic filter keeps an employee filter tree: the stored stream
// (BLR) is read into a tree on the first GetFilterExpression, and from then on the tree is
// the truth and the save writes its stream (StreamForSave). A static list keeps members
// (TBOStaticFilterItem, GetItems), each a person, contract or annex with an optional period.
//
// The owner (OwnerID) is set by the database when the row is inserted; the database also
// refuses to change or delete another user's filter unless the connection has the
// administrator's role (CanEdit is what the program shows).
class TBOFilter : public TBaseRegisterBO, public vix::opf::IOwnerBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TRefField<TBOFilterCategory> Category{this};
  vix::opf::TField<std::int32_t> BOClassID{this, 65535};
  vix::opf::TField<bool> IsStaticList{this, false};
  // The stored stream as loaded (read-only for the class table; see StreamForSave).
  vix::opf::TField<QByteArray> BLR{this};
  vix::opf::TField<std::int32_t> OwnerID{this, 0};

  // The tree of a dynamic filter: the held one, else the stored stream read into a new
  // filter of BOClassID, whose root is then held. nullptr without either (and for a static
  // list). A stream that is cut short, corrupt or names an unknown main object, property
  // or operator raises EOPFError "Corrupt filter stream (Filter "<name>" (ID <id>)) at
  // byte <n>: ..." and leaves the object as it was (the stream kept, no tree held).
  vix::opf::IFilterNodePtr GetFilterExpression();
  // Holds `node` as the tree (the stored stream is dropped; the save writes the tree) and
  // marks the object changed. A static list refuses a tree with vix::Exception "Cant set
  // filter expression for static filter".
  void SetFilterExpression(const vix::opf::IFilterNodePtr& node);
  // What the save writes to BLR: empty for a static list; the held tree written as a
  // filter stream (which becomes the cached query's tree); the stored stream unchanged
  // when the tree was never read.
  QByteArray StreamForSave();
  // The class caption of BOClassID ("" when not 1..3).
  QString BOClassName();

  // A runnable filter. Static list: the cached TStaticFilter of BOClassID (made again
  // whenever this object is loaded and unchanged); vix::Exception "Cant create static
  // filter for boClass $<2 hex digits>" for another class. Dynamic: a new filter of the
  // class with an independent copy of the tree (or the stored stream); nullptr without
  // either.
  vix::opf::IFilterPtr CreateFilter();
  // Static list: its fixed-list filter's result. Dynamic: the cached query object's
  // result; nullptr without a tree.
  vix::opf::IAnyBOList Execute();
  // "{filter puudub}" for a static list or without a tree; else the readable text.
  QString GetConditionText(const vix::opf::TFilterParameterList* parameters);
  // The parameters of the cached query object; empty without a tree.
  vix::opf::TFilterParameterList GetParameters();
  // True for a filter not saved yet, for its owner and for the administrator.
  bool CanEdit(TSysBOSysUser& user);

  // Static list: appends a member for each object of `list` (its class must be BOClassID)
  // unless a member of the same object already overlaps the period, and marks the filter
  // changed. A dynamic filter raises vix::Exception "Can't add items into dynamic filter";
  // a list of another class EBOError "Vale BO class (expected <BOClassID>)"; nothing is
  // added then.
  void AddItems(const vix::opf::IAnyBOList& list, vix::TIntDate alates, vix::TIntDate kuni);
  // The members, loaded on first use (a filter not saved yet starts empty; a stored one
  // reads its members' identities, then their rows together through the data manager's
  // LoadBOData) and kept until the object's data are cleared.
  std::shared_ptr<vix::opf::TChildsBOList<TBOStaticFilterItem>> GetItems();
  // The member list when it was read or made; nullptr otherwise (the save writes only a
  // list it holds).
  std::shared_ptr<vix::opf::TChildsBOList<TBOStaticFilterItem>> HeldItems() const { return members_; }

  // Findings: "BOClassID peab olema määratud", "Objektide nimekiri ei tohi olla tühi",
  // "Filtri tingimus peab olema määratud", "Filtri kategooria peab olema määratud" (all
  // required-kind), after the named-register checks. Looks only at what the object holds
  // and does not load: a stored tree not read yet, and the members of a stored list not
  // read yet, count as present (they are saved unchanged).
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  // The name; without one the tree's sentence ("" when there is none or it cannot be read).
  QString GetCaption() override;
  // After a successful save the member lists of the category held before the save and of
  // the category it was loaded with are dropped (they reload); after a delete, the
  // category's.
  void Save() override;
  void Delete() override;

  void ChildChanged() override { Modified(); }
  // The member list (a static list's children).
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override { return members_; }
  // The published properties and an independent copy of a dynamic filter's tree (members
  // are not copied).
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;
  void BeforeChange() override;

 private:
  // The filter of BOClassID from the data manager, named after this object for errors.
  std::shared_ptr<TTootajateFilterCore> NewQueryFilter();
  // The query object over the held tree (made when missing or when the class changed).
  std::shared_ptr<TTootajateFilterCore> QueryObject();
  QString NameForErrors();

  vix::opf::IFilterNodePtr tree_;
  std::shared_ptr<TTootajateFilterCore> query_;
  std::shared_ptr<TStaticFilterCore> static_;
  std::shared_ptr<vix::opf::TChildsBOList<TBOStaticFilterItem>> members_;
  std::shared_ptr<TBOFilterCategory> loadedCategory_;
  bool loadedCategoryKept_ = false;
};

// A category of saved filters (class 20).
class TBOFilterCategory : public TBaseCategoryBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TGUID GetItemClassGUID() const override;
  // The category's filters (GetItems).
  vix::opf::IAnyBOList GetFilters() { return GetItems(); }
};

// A member of a static list (class 53) from Alates to Kuni (NoDate: open). The list keeps
// its members, so it is held without a count. Item, the person, contract or annex, is
// written by the registers manager into the column of the list's class and is not a
// published property.
class TBOStaticFilterItem : public vix::opf::TBasePersistentBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TWeakRefField<TBOFilter> Filter{this};
  vix::opf::TDayField Alates{this};
  vix::opf::TDayField Kuni{this};
  // Not in the class table, so ClearData resets it itself. Set it with SetItem.
  vix::opf::TRefField<vix::opf::TBasePersistentBO> Item{this};

  // With a filter set: EBOError "Itemeid saab lisada ainult staatilsse filtrisse" for a
  // dynamic filter, "Filtri itemi tyyp ei klapi" for an object of another class than the
  // filter's BOClassID (nothing stored). nullptr is stored without the class check.
  void SetItem(const vix::opf::IPersistentBO& item);
  // Whether the member's period overlaps alates..kuni (NoDate: open end; a member or a
  // range without dates overlaps everything).
  bool Overlaps(vix::TIntDate alates, vix::TIntDate kuni);

  // "Filter peab olema määratud", "Subjekt peab olema määratud", "Alguskuupäev ei saa
  // olla hilisem kui lõppkuupäev", "\"<item>\" on juba nimekirjas" (another member of the
  // filter's held list with the same item overlaps this one).
  bool IsValid(vix::opf::IBOValidityInfoList& errors) override;
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;
  // A member's change is a change of its filter too.
  void BeforeChange() override;
};

// The stored filters made for class `classId` (1 persons, 2 contracts, 3 annexes; -1 every
// stored filter), ordered by name: what a filter picker offers.
vix::opf::IAnyBOList StoredFiltersFor(vix::opf::IOPF& dm, int classId);

}  // namespace qor
