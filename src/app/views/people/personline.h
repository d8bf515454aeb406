#pragma once
#include <QString>
#include <memory>

#include "model/bofwd.h"

// What the contract screen and the annex dialog show of the person in their info line.
namespace qor {

class TUserRights;

// The rights behind `rights`: the administrator's (every right and field) for nullptr.
const TUserRights& RightsOrAll(const std::shared_ptr<const TUserRights>& rights);

// "[" + `extText` + "] " when it is not empty, first name, a blank, last name, and ", " + the
// personal code when the rights show it; the bracket part alone without a person.
QString PersonInfoLine(const TUserRights& rights, const QString& extText, const IBOIsik& isik);

}  // namespace qor
