/*
 * Builds the line identifying a person, limited to what the given rights show.
 */
#include "views/people/personline.h"

#include "model/boisik.h"
#include "schedule/userrights.h"

namespace qor {

const TUserRights& RightsOrAll(const std::shared_ptr<const TUserRights>& rights) {
  // Static, so the returned reference stays valid. The mask sets bits 0 to 20; a field numbered
  // higher would be hidden from the administrator.
  static const TUserRights all(true, ~0U, 0, TToolepinguAndmevaljad((1U << 21) - 1));
  return rights ? *rights : all;
}

QString PersonInfoLine(const TUserRights& rights, const QString& extText, const IBOIsik& isik) {
  QString line;
  if (!extText.isEmpty()) line = QLatin1Char('[') + extText + QStringLiteral("] ");
  if (!isik) return line;
  line += isik->Eesnimi() + QLatin1Char(' ') + isik->Perenimi();
  if (rights.TootajaValjad().contains(coltIsikukood)) line += QStringLiteral(", ") + isik->Isikukood();
  return line;
}

}  // namespace qor
