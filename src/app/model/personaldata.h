#pragma once
#include <QStringList>

#include "model/enums.h"

namespace vix::opf {
class IOPF;
}

// Personal data of persons and contracts that a role may hide and that nothing the program
// computes reads: the names, the personal code, the employee code and the door code. A user
// whose role hides one gets it as NULL from his views of persons and contracts, and a write
// through those views keeps the stored value (src/app/dm/userviews.cpp); dates, methods,
// load, subunit and position, which the norm and worked hours need, are never hidden.
namespace qor {

class TSysBOSysUser;

// The properties of class `classID` (1 persons, 2 contracts; any other class has none)
// that the employee fields `shown` hide: Eesnimi and Perenimi when neither coltNimi nor
// the name's own field (coltEesnimi, coltPerenimi) is shown; Isikukood without
// coltIsikukood; the person's Kood without coltIsikExtID; the contract's Uksekood without
// coltUksekood.
QStringList HiddenPersonalData(int classID, TToolepinguAndmevaljad shown);

// The same for `user`'s role: nothing for the administrator and for a user without a role
// (who sees every field).
QStringList HiddenPersonalData(int classID, TSysBOSysUser& user);

// The same for the user connected through `dm` (nothing when it answers no program user).
QStringList HiddenFromConnectedUser(int classID, vix::opf::IOPF& dm);

}  // namespace qor
