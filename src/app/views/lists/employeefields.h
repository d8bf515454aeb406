#pragma once
#include <QString>
#include <memory>
#include <vector>

#include "model/enums.h"
#include "opf/bo.h"

// The employee data fields (TToolepinguAndmevali) that lists of persons, contracts and
// annexes show: which a list of each class may show, in which order by default, and the
// user's view of them (the fields the user's role lets the user see, and their texts).
namespace qor {

// The user's view of the employee data fields. The logged-in user answers it; where no
// user is given, TAllEmployeeFieldTexts stands in.
class IEmployeeFieldTexts {
 public:
  virtual ~IEmployeeFieldTexts() = default;
  // The fields the user may see.
  virtual TToolepinguAndmevaljad TootajaValjad() = 0;
  // The text of `field` for a person, a contract or an annex; empty for a field the object
  // has no value for or the user may not see. Loads the objects it reads.
  virtual QString PersonFieldText(const vix::opf::IBaseBO& person, TToolepinguAndmevali field) = 0;
  virtual QString ContractFieldText(const vix::opf::IBaseBO& contract, TToolepinguAndmevali field) = 0;
  virtual QString AnnexFieldText(const vix::opf::IBaseBO& annex, TToolepinguAndmevali field) = 0;
};

// Every field visible; texts from the objects' published properties (a contract's person
// fields through "Isik", an annex's through "Tooleping"): "Töötaja" is the first name, a
// blank and the last name; days as "dd.mm.yyyy", references by their captions.
class TAllEmployeeFieldTexts : public IEmployeeFieldTexts {
 public:
  TToolepinguAndmevaljad TootajaValjad() override;
  QString PersonFieldText(const vix::opf::IBaseBO& person, TToolepinguAndmevali field) override;
  QString ContractFieldText(const vix::opf::IBaseBO& contract, TToolepinguAndmevali field) override;
  QString AnnexFieldText(const vix::opf::IBaseBO& annex, TToolepinguAndmevali field) override;
};

// The fields a list of persons (class id 1: 0..4), contracts (2: 0..7 and 19) or annexes
// (3: 0..18 and 20) may show; empty for other classes.
TToolepinguAndmevaljad AllowedEmployeeFields(int classId);
// The fields shown by default, in position order: persons 1, 2, 3, 4; contracts 1, 2, 3,
// 5, 6, 7; annexes 1, 2, 3, 8, 9, 10, 11, 12, 16.
std::vector<TToolepinguAndmevali> DefaultEmployeeFieldOrder(int classId);
// Dates and numbers are right-aligned (fields 6, 7, 9, 10, 15, 16, 17).
bool IsRightAlignedField(TToolepinguAndmevali field);
// The width sample (views/base/guitypes.h) of a fixed-length field: the 11-digit personal
// code (3) and the days of contracts and annexes (6, 7, 9, 10); empty for a field of free
// length.
QString EmployeeFieldWidthSample(TToolepinguAndmevali field);

}  // namespace qor
