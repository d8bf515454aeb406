#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "views/base/registertables.h"
#include "views/lists/employeefields.h"

// The logged-in user's view of the employee data fields in the lists of persons, contracts
// and annexes: the fields the user's role shows and their texts come from the user's rights
// (TUserRights), so that a field the role hides has neither a column nor a value in any
// employee list, picker or column-setup dialog.
namespace qor {

class TUserRights;

// The employee field texts of `rights`: the role's fields, the texts blank for a field it
// hides and for an object that is not a person, contract or annex.
class TUserEmployeeFieldTexts : public IEmployeeFieldTexts {
 public:
  explicit TUserEmployeeFieldTexts(std::shared_ptr<const TUserRights> rights);

  TToolepinguAndmevaljad TootajaValjad() override;
  QString PersonFieldText(const vix::opf::IBaseBO& person, TToolepinguAndmevali field) override;
  QString ContractFieldText(const vix::opf::IBaseBO& contract, TToolepinguAndmevali field) override;
  QString AnnexFieldText(const vix::opf::IBaseBO& annex, TToolepinguAndmevali field) override;

 private:
  std::shared_ptr<const TUserRights> rights_;
};

// The field texts for the user of `rights`; nullptr (the administrator's rights, every
// field) gives nullptr, which the employee column managers read as every field.
std::shared_ptr<IEmployeeFieldTexts> EmployeeFieldTextsOf(std::shared_ptr<const TUserRights> rights);

// The employee data field a column of the column table of persons (1), contracts (2) or
// annexes (3) shows, by its property path; nullopt for other classes and columns.
std::optional<TToolepinguAndmevali> EmployeeFieldOfColumn(int classId, const QString& propName);

// The columns of the class's table that the user of `rights` may see: those showing an
// employee data field the role hides are left out (nullptr: every column).
std::vector<TRegisterColumn> VisibleRegisterColumns(int classId, std::vector<TRegisterColumn> columns,
                                                    const TUserRights* rights);

}  // namespace qor
