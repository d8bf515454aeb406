#pragma once
#include <memory>
#include <vector>

#include "shell/lists/vtcolumnmanager.h"
#include "views/lists/employeefields.h"

// Column managers of persons, contracts and annexes: one column per employee data field that
// the list's class allows and the user may see (tag = field number, caption the field's
// caption), the default ones shown in the default order, the others hidden until the user
// shows them; the stored layout overrides the default. Cells are the user's field texts.
namespace qor {

class TBaseTootajaVTColMngr : public TVTColumnManager {
  Q_OBJECT
 public:
  // `user`: the user's view of the fields; nullptr: every field (TAllEmployeeFieldTexts).
  TBaseTootajaVTColMngr(QTreeView* tree, int classId, std::shared_ptr<IEmployeeFieldTexts> user,
                        std::shared_ptr<vix::lib::ISetupStore> store);

  // The fields the user sees among those the class allows.
  virtual TToolepinguAndmevaljad GetFieldMask();
  virtual std::vector<TToolepinguAndmevali> GetDefaultOrder();

 protected:
  void CreateColumns() override;
  QString GetCellText(const vix::opf::IBaseBO& bo, int column) override;
  // The field's text for the list's kind of object.
  virtual QString FieldText(const vix::opf::IBaseBO& bo, TToolepinguAndmevali field) = 0;

  std::shared_ptr<IEmployeeFieldTexts> user_;
};

class TIsikVTColMngr : public TBaseTootajaVTColMngr {
  Q_OBJECT
 public:
  TIsikVTColMngr(QTreeView* tree, std::shared_ptr<IEmployeeFieldTexts> user,
                 std::shared_ptr<vix::lib::ISetupStore> store);

 protected:
  QString FieldText(const vix::opf::IBaseBO& bo, TToolepinguAndmevali field) override;
};

class TLepingVTColMngr : public TBaseTootajaVTColMngr {
  Q_OBJECT
 public:
  TLepingVTColMngr(QTreeView* tree, std::shared_ptr<IEmployeeFieldTexts> user,
                   std::shared_ptr<vix::lib::ISetupStore> store);

 protected:
  QString FieldText(const vix::opf::IBaseBO& bo, TToolepinguAndmevali field) override;
};

class TLepLisaVTColMngr : public TBaseTootajaVTColMngr {
  Q_OBJECT
 public:
  TLepLisaVTColMngr(QTreeView* tree, std::shared_ptr<IEmployeeFieldTexts> user,
                    std::shared_ptr<vix::lib::ISetupStore> store);

 protected:
  QString FieldText(const vix::opf::IBaseBO& bo, TToolepinguAndmevali field) override;
};

}  // namespace qor
