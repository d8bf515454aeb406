// A delete refused because other data still use the row: the user reads which object and
// what uses it, the log keeps the database's own text.
#include <QtGlobal>

#include "dm/dm.h"
#include "dm/errors.h"
#include "model/classtable.h"
#include "model/ids.h"
#include "opf/rowgone.h"

namespace qor {

namespace {

// Link tables whose rows belong to an object of a class (its analytics codes, a report's
// shared parts, a saved filter's base table) and refer to rows that a delete may meet.
struct TLinkTable {
  QStringView table;
  int classId;
};
constexpr TLinkTable kLinkTables[] = {
    {u"TAB_Filter", cid::IBOFilter},
    {u"TAB_TooliigiAnalyytika", cid::IBOTooliik},
    {u"TAB_GrAnalyytika", cid::IBOGraafikuItem},
    {u"TAB_GrSSGrAnal", cid::IBOPlaneeringuItem},
    {u"TAB_LisatasuAnalyytika", cid::IBOLisatasu},
    {u"TAB_TyyppaevaAnal", cid::IBOTyyppaevaItem},
    {u"TAB_TyyppaevaLisatasuAnal", cid::IBOTyyppaevaLisatasu},
    {u"TAB_TyypGrAnal", cid::IBOTyypgraafikuItem},
    {u"SYS_UserTooDefAnal", cid::IBOTooDefaultSetup},
    {u"TAB_SynteesiReegliTooAnal", cid::IBOSynteesitavToo},
    {u"TAB_SynteesiReegelNMTooAnal", cid::IBOSynteesitavTooNoMatch},
    {u"SYS_REP_ITEMS", cid::IBOReport},
};

}  // namespace

QString RowInUseText(const QString& name, const QString& users) {
  return QStringLiteral("Objekti ") + name +
         QStringLiteral(" ei saa kustutada, sest seda kasutavad veel teised andmed") +
         (users.isEmpty() ? QString() : QStringLiteral(" (") + users + u')') +
         QStringLiteral(". Midagi ei kustutatud.");
}

QString TDataMngrFireBirdUIB::ReferringText(const QString& table) {
  int classId = -1;
  for (const TLinkTable& link : kLinkTables)
    if (link.table.compare(table, Qt::CaseInsensitive) == 0) classId = link.classId;
  for (const BOClassRecord& record : ClassTable())
    if (classId < 0 && record.table.compare(table, Qt::CaseInsensitive) == 0) classId = record.id;
  if (classId < 0) return {};
  try {
    return GetClassCaption(vix::opf::BOClassGUID(classId));
  } catch (const vix::Exception&) {  // a class this data manager does not know
    return {};
  }
}

void TDataMngrFireBirdUIB::DeleteBO(const vix::opf::IPersistentBO& bo) {
  try {
    TOPFDMFireBirdUIB::DeleteBO(bo);
  } catch (const vix::fb::Error& e) {
    if (e.referringTable().isEmpty()) throw;
    qWarning("%s", qUtf8Printable(e.message()));
    throw EQORRowInUseError(RowInUseText(vix::opf::NameForMessage(*bo), ReferringText(e.referringTable())));
  }
}

}  // namespace qor
