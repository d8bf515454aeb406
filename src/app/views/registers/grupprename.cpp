/*
 * Asks for a subgroup's new name and stores it before telling the group; cancelling returns early
 * and leaves both objects untouched.
 */
#include "views/registers/grupprename.h"

#include "model/bogrupp.h"

namespace qor {

bool RenameAlamgrupp(TBOGrupp& grupp, TBOAlamgrupp& alamgrupp, vix::opf::IUserQuestions& questions) {
  const std::optional<QString> name =
      questions.AskText(QStringLiteral("Alamgrupp"), QStringLiteral("Alamgrupi nimi"), alamgrupp.Name());
  if (!name) return false;
  alamgrupp.Name.Set(*name);
  grupp.ChildChanged();
  return true;
}

}  // namespace qor
