#include "dm/qorfilter2sql.h"

#include "model/administrator.h"
#include "model/bofilter.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "opf/info.h"

namespace qor {

using namespace vix::opf;

namespace {

QString tableOf(const TBaseSQLJOIN& join, int classID) { return join.DataManager().InfoOf(BOClassGUID(classID)).Table; }

struct TJoinStep {
  const char* ownerColumn;
  TSQLJoinKind kind;
  int classID;
  const char* joinColumn;
};

// The join paths from a filtered class to a related class; an empty path: none known.
// The extra pay's annex (dated) is made by LisatasuToLisa.
struct TJoinPath {
  int from;
  int to;
  std::vector<TJoinStep> steps;
  bool datedAnnex = false;  // then the extra-pay-to-annex join below the last step
};

const std::vector<TJoinPath>& joinPaths() {
  static const std::vector<TJoinPath> paths = {
      {cid::IBOIsik, cid::IBOTooleping, {{"UID", joinLEFT, cid::IBOTooleping, "Isik"}}},
      {cid::IBOIsik,
       cid::IBOToolepinguLisa,
       {{"UID", joinINNER, cid::IBOTooleping, "Isik"}, {"UID", joinINNER, cid::IBOToolepinguLisa, "Tooleping"}}},
      {cid::IBOTooleping, cid::IBOIsik, {{"Isik", joinINNER, cid::IBOIsik, "UID"}}},
      {cid::IBOTooleping, cid::IBOToolepinguLisa, {{"UID", joinINNER, cid::IBOToolepinguLisa, "Tooleping"}}},
      {cid::IBOTooleping,
       cid::IBOAmet,
       {{"UID", joinINNER, cid::IBOToolepinguLisa, "Tooleping"}, {"Amet", joinLEFT, cid::IBOAmet, "UID"}}},
      {cid::IBOTooleping,
       cid::IBOAllyksus,
       {{"UID", joinINNER, cid::IBOToolepinguLisa, "Tooleping"}, {"Allyksus", joinLEFT, cid::IBOAllyksus, "UID"}}},
      {cid::IBOTooleping, cid::IBOGraafikuItem, {{"UID", joinINNER, cid::IBOGraafikuItem, "Tooleping"}}},
      {cid::IBOTooleping, cid::IBOLisatasu, {{"UID", joinINNER, cid::IBOLisatasu, "Tooleping"}}},
      {cid::IBOToolepinguLisa,
       cid::IBOIsik,
       {{"Tooleping", joinINNER, cid::IBOTooleping, "UID"}, {"Isik", joinINNER, cid::IBOIsik, "UID"}}},
      {cid::IBOToolepinguLisa, cid::IBOTooleping, {{"Tooleping", joinINNER, cid::IBOTooleping, "UID"}}},
      {cid::IBOToolepinguLisa, cid::IBOAmet, {{"Amet", joinLEFT, cid::IBOAmet, "UID"}}},
      {cid::IBOToolepinguLisa, cid::IBOAllyksus, {{"Allyksus", joinLEFT, cid::IBOAllyksus, "UID"}}},
      {cid::IBOToolepinguLisa,
       cid::IBOGraafikuItem,
       {{"Tooleping", joinINNER, cid::IBOTooleping, "UID"}, {"UID", joinLEFT, cid::IBOGraafikuItem, "Tooleping"}}},
      {cid::IBOToolepinguLisa, cid::IBOLisatasu, {{"Tooleping", joinINNER, cid::IBOLisatasu, "Tooleping"}}},
      {cid::IBOTasuliik, cid::IBOGraafikuItem, {{"UID", joinINNER, cid::IBOGraafikuItem, "Tasuliik"}}},
      {cid::IBOTooliik, cid::IBOGraafikuItem, {{"UID", joinINNER, cid::IBOGraafikuItem, "Tooliik"}}},
      {cid::IBOAnalyytikaKood, cid::IBOAnalyytikaKlass, {{"Category", joinINNER, cid::IBOAnalyytikaKlass, "UID"}}},
      {cid::IBOLisatasuLiik, cid::IBOToolepinguLisa, {{"UID", joinLEFT, cid::IBOLisatasu, "Lisatasu"}}, true},
      {cid::IBOLisatasuLiik, cid::IBOLisatasu, {{"UID", joinINNER, cid::IBOLisatasu, "Lisatasu"}}},
      {cid::IBOLisatasu,
       cid::IBOIsik,
       {{"Tooleping", joinINNER, cid::IBOTooleping, "UID"}, {"Isik", joinINNER, cid::IBOIsik, "UID"}}},
      {cid::IBOLisatasu, cid::IBOTooleping, {{"Tooleping", joinINNER, cid::IBOTooleping, "UID"}}},
      {cid::IBOLisatasu, cid::IBOToolepinguLisa, {}, true},
      {cid::IBOLisatasu, cid::IBOAllyksus, {{"Allyksus", joinLEFT, cid::IBOAllyksus, "UID"}}},
      {cid::IBOLisatasu, cid::IBOLisatasuLiik, {{"Lisatasu", joinINNER, cid::IBOLisatasuLiik, "UID"}}},
  };
  return paths;
}

bool hasPaths(int from) {
  for (const TJoinPath& p : joinPaths())
    if (p.from == from) return true;
  return false;
}

}  // namespace

// --- dated joins ---

TqorLisatasu2ToolepingulisaSQLJOIN::TqorLisatasu2ToolepingulisaSQLJOIN(TBaseSQLJOIN& owner)
    : TSQLJOIN(owner, QStringLiteral("Tooleping"), joinINNER, BOClassGUID(cid::IBOToolepinguLisa),
               QStringLiteral("Tooleping"), QString()),
      owner_(owner) {}

QString TqorLisatasu2ToolepingulisaSQLJOIN::GetSQL() const {
  if (contractAlias_.isEmpty()) contractAlias_ = owner_.NewAlias();
  const QString& x = contractAlias_;
  const QString a = GetAlias();
  const QString p = owner_.GetAlias();
  return QStringLiteral("JOIN ") + tableOf(*this, cid::IBOTooleping) + QLatin1Char(' ') + x + QStringLiteral(" ON(") +
         x + QStringLiteral(".UID = ") + p + QStringLiteral(".Tooleping)JOIN ") +
         tableOf(*this, cid::IBOToolepinguLisa) + QLatin1Char(' ') + a + QStringLiteral(" ON(") + a +
         QStringLiteral(".Tooleping = ") + x + QStringLiteral(".UID)AND(") + p + QStringLiteral(".Kuupaev >= ") + a +
         QStringLiteral(".Alates)AND((") + a + QStringLiteral(".Kuni IS NULL)OR(") + p +
         QStringLiteral(".Kuupaev <= ") + a + QStringLiteral(".Kuni))") + TBaseSQLJOIN::GetSQL();
}

TqorLepingulisa2GrItemSQLJOIN::TqorLepingulisa2GrItemSQLJOIN(TBaseSQLJOIN& owner, std::uint8_t mode)
    : TSQLJOIN(owner, QStringLiteral("Tooleping"), joinINNER, BOClassGUID(cid::IBOGraafikuItem),
               QStringLiteral("Tooleping"), QString()),
      owner_(owner),
      mode_(mode) {}

QString TqorLepingulisa2GrItemSQLJOIN::GetSQL() const {
  if (contractAlias_.isEmpty()) contractAlias_ = owner_.NewAlias();
  const QString& x = contractAlias_;
  const QString g = GetAlias();
  const QString a = owner_.GetAlias();
  QString text =
      QStringLiteral("JOIN ") + tableOf(*this, cid::IBOTooleping) + QLatin1Char(' ') + x + QStringLiteral(" ON(") + x +
      QStringLiteral(".UID = ") + a + QStringLiteral(".Tooleping)JOIN ") + tableOf(*this, cid::IBOGraafikuItem) +
      QLatin1Char(' ') + g + QStringLiteral(" ON(") + g + QStringLiteral(".Tooleping = ") + x +
      QStringLiteral(".UID)AND(") + g + QStringLiteral(".Kuupaev >= ") + a + QStringLiteral(".Alates)AND((") + a +
      QStringLiteral(".Kuni IS NULL)OR(") + g + QStringLiteral(".Kuupaev <= ") + a + QStringLiteral(".Kuni))");
  if (mode_ == 5) text += QStringLiteral("AND(") + g + QStringLiteral(".Parent IS NULL)");
  if (mode_ == 6) text += QStringLiteral("AND(") + g + QStringLiteral(".Parent IS NOT NULL)");
  return text + TBaseSQLJOIN::GetSQL();
}

// --- the compiler ---

ISQLJOINPtr TOPFQORFilterToSQLCompiler::Step(const ISQLJOINPtr& owner, const QString& ownerColumn, TSQLJoinKind kind,
                                             int classID, const QString& joinColumn) {
  return owner->GetOrAddJoin(ownerColumn, kind, BOClassGUID(classID), joinColumn, QString());
}

ISQLJOINPtr TOPFQORFilterToSQLCompiler::LisatasuToLisa(const ISQLJOINPtr& owner) {
  const QString tooleping = QStringLiteral("Tooleping");
  if (ISQLJOINPtr found =
          owner->Find(owner->GetClassGUID(), tooleping, joinINNER, BOClassGUID(cid::IBOToolepinguLisa), tooleping))
    return found;
  auto base = std::dynamic_pointer_cast<TBaseSQLJOIN>(owner);
  auto join = std::make_shared<TqorLisatasu2ToolepingulisaSQLJOIN>(*base);
  base->AddJoin(join);
  return join;
}

QString TOPFQORFilterToSQLCompiler::ResolveColumn(const TGUID& classGUID, const QString& propName) {
  const TGUID filtered = ClassInfo().ClassGUID;
  if (classGUID == filtered) return ColumnOf(ClassInfo(), propName, QStringLiteral("m"));
  const int from = BOClassIDOfGUID(filtered);
  const int to = BOClassIDOfGUID(classGUID);
  ISQLJOINPtr join;
  if (hasPaths(from)) {
    for (const TJoinPath& p : joinPaths()) {
      if (p.from != from || p.to != to) continue;
      join = RootJoin();
      for (const TJoinStep& s : p.steps)
        join = Step(join, QString::fromLatin1(s.ownerColumn), s.kind, s.classID, QString::fromLatin1(s.joinColumn));
      if (p.datedAnnex) join = LisatasuToLisa(join);
      break;
    }
  } else {
    join = FindJoin(RootJoin(), classGUID);
  }
  if (!join)
    throw vix::Exception(QStringLiteral("JOINimine ebaõnnestus ") + GUIDToString(classGUID) + QLatin1Char('.') +
                         propName + QStringLiteral(" TO ") + GUIDToString(filtered));
  return ColumnOf(DataManager().InfoOf(classGUID), propName, join->GetAlias());
}

QString TOPFStaticFilterItemToSQLCompiler::CompileFilterTerm(const IFilterNodePtr& node) {
  auto term = std::dynamic_pointer_cast<ISimpleFilterTerm>(node);
  auto valued = std::dynamic_pointer_cast<IFilterTerm>(node);
  if (term && valued && term->GetOperator() == ftoEq &&
      term->GetPropName().compare(QStringLiteral("Filter"), Qt::CaseInsensitive) == 0 &&
      term->GetClassGUID() == ClassInfo().ClassGUID) {
    auto user = std::dynamic_pointer_cast<TSysBOSysUser>(DataManager().GetCurrentUser());
    auto saved = std::dynamic_pointer_cast<TBOFilter>(valued->GetValue().ToBO());
    if (user && saved && !IsAdministrator(*user)) {
      const QString uid = QStringLiteral("UID");
      switch (saved->BOClassID()) {
        case cid::IBOIsik:
          Step(RootJoin(), QStringLiteral("Isik"), joinINNER, cid::IBOIsik, uid);
          break;
        case cid::IBOTooleping:
          Step(RootJoin(), QStringLiteral("Tooleping"), joinINNER, cid::IBOTooleping, uid);
          break;
        case cid::IBOToolepinguLisa:
          Step(RootJoin(), QStringLiteral("LepLisa"), joinINNER, cid::IBOToolepinguLisa, uid);
          break;
        default:
          break;
      }
    }
  }
  return TOPFQORFilterToSQLCompiler::CompileFilterTerm(node);
}

}  // namespace qor
