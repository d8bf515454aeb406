#pragma once
#include <QString>
#include <cstdint>
#include <memory>

#include "opf/bolist.h"
#include "opf/persistentbo.h"

// Child lists: the children of an owner object, loaded by a link property and saved with
// the owner (the owner-with-children save deletes the rows of GetDeletedList and writes
// the new and changed children).
namespace vix::opf {

// The owner's view of its child list. (The element accessor is GetChild: the typed
// list's GetItem answers T.)
class IChildsBOList {
 public:
  virtual ~IChildsBOList() = default;
  virtual int GetCount() const = 0;
  virtual IBaseBO GetChild(int index) const = 0;
  virtual TGUID GetElementGUID() const = 0;
  // The removed children that had an identity; an empty list before the first such
  // removal, never nullptr.
  virtual IAnyBOList GetDeletedList() const = 0;
  // Appends `bo` when it implements the element interface and this very object is not
  // in the list yet, and tells the owner (ChildChanged). Otherwise nothing happens.
  virtual void AddChild(const IBaseBO& bo) = 0;
  // Removes this very object: a stored child (ID not 0) goes to GetDeletedList and the
  // owner is told; a never-saved child is dropped silently. Raises EBOListError "Object
  // doesn't support child interface" or "Alamobjekt \"<caption>\" ei kuulu antud nimekirja".
  virtual void RemoveChild(const IBaseBO& bo) = 0;
};

// The data manager's view of a child list (its child-list load).
class IChildsBOListInternal {
 public:
  virtual ~IChildsBOListInternal() = default;
  // Appends a loaded child (when it implements the element interface), not telling the owner.
  virtual void AddLoaded(const IBaseBO& bo) = 0;
  virtual TGUID GetElementGUID() const = 0;
  virtual IPersistentBO GetOwner() const = 0;  // nullptr when the owner is gone
  virtual QString GetLinkProperty() const = 0;
  virtual QString GetOrderProperty() const = 0;
  virtual std::uint8_t GetDescending() const = 0;  // 0 ascending, 1 descending
};

// The untyped work of a child list, kept out of the template.
class TChildListCore {
 public:
  TChildListCore(const IPersistentBO& owner, std::uint8_t descending, QString orderProperty, QString linkProperty)
      : owner_(owner),
        descending_(descending),
        orderProperty_(std::move(orderProperty)),
        linkProperty_(std::move(linkProperty)) {}
  void AddChild(TBOList& list, const IBaseBO& bo);
  void RemoveChild(TBOList& list, const IBaseBO& bo);
  // Has the owner's data manager append the stored children (when a link property is set).
  void Load(IChildsBOListInternal& list) const;

  std::weak_ptr<TBasePersistentBO> owner_;
  std::uint8_t descending_;
  QString orderProperty_;
  QString linkProperty_;
  IAnyBOList deleted_;  // the list's own kind, made with the list
};

template <class T>
class TChildsBOList : public TBaseBOList<T>, public IChildsBOList, public IChildsBOListInternal {
 public:
  // A child list of `owner` ordered by `orderProperty` (empty: unordered). With a
  // `linkProperty` the owner's data manager loads the stored children at once (database
  // errors pass on); without one the list starts empty.
  static std::shared_ptr<TChildsBOList<T>> Create(const IPersistentBO& owner, std::uint8_t descending,
                                                  const QString& orderProperty, const QString& linkProperty) {
    auto list = std::make_shared<TChildsBOList<T>>(owner, descending, orderProperty, linkProperty);
    list->core_.Load(*list);
    return list;
  }
  TChildsBOList(const IPersistentBO& owner, std::uint8_t descending, const QString& orderProperty,
                const QString& linkProperty)
      : core_(owner, descending, orderProperty, linkProperty) {
    core_.deleted_ = TBOList::NewEmpty();
  }

  int GetCount() const override { return TBOList::GetCount(); }
  IBaseBO GetChild(int index) const override { return TBOList::GetItem(index); }
  TGUID GetElementGUID() const override { return TBOList::GetElementGUID(); }
  IAnyBOList GetDeletedList() const override { return core_.deleted_; }
  // The deleted children typed (empty, never nullptr, before the first).
  IBOList<T> GetDeletedItems() const { return BOListCast<T>(core_.deleted_); }
  void AddChild(const IBaseBO& bo) override { core_.AddChild(*this, bo); }
  void RemoveChild(const IBaseBO& bo) override { core_.RemoveChild(*this, bo); }

  void AddLoaded(const IBaseBO& bo) override {
    if (bo && this->Accepts(*bo)) this->AddBO(bo);
  }
  IPersistentBO GetOwner() const override { return core_.owner_.lock(); }
  QString GetLinkProperty() const override { return core_.linkProperty_; }
  QString GetOrderProperty() const override { return core_.orderProperty_; }
  std::uint8_t GetDescending() const override { return core_.descending_; }

 private:
  TChildListCore core_;
};

}  // namespace vix::opf
