#include "dm/filtertl2sql.h"

#include <iterator>

#include "dm/dm.h"
#include "lib/months.h"
#include "model/administrator.h"
#include "model/bofilter.h"
#include "model/filtertlepnode.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/tootajatefilter.h"
#include "opf/bolist.h"
#include "opf/dm.h"
#include "opf/errors.h"
#include "opf/info.h"

namespace qor {

using namespace vix::opf;
using vix::NoDate;
using vix::TIntDate;

namespace {

QString num(qint64 v) { return QString::number(v); }

QString tableOf(IOPFBOManagerService& dm, int classID) { return dm.InfoOf(BOClassGUID(classID)).Table; }

bool isItemObject(TFilterMainObject mo) { return mo == fmoGrItem || mo == fmoGrVahetus || mo == fmoGrToo; }

}  // namespace

// --- the fixed-list join ---

TqorTootajaFixedListSQLJOIN::TqorTootajaFixedListSQLJOIN(TBaseSQLJOIN& root, int listID, TIntDate alates, TIntDate kuni)
    : TSQLJOIN(root, QStringLiteral("UID"), joinINNER, TGUID{}, QString(), QString()),
      root_(root),
      listID_(listID),
      alates_(alates),
      kuni_(kuni) {}

QString TqorTootajaFixedListSQLJOIN::GetSQL() const {
  QString column;
  switch (BOClassIDOfGUID(root_.GetClassGUID())) {
    case cid::IBOIsik:
      column = QStringLiteral("Isik");
      break;
    case cid::IBOTooleping:
      column = QStringLiteral("Tooleping");
      break;
    case cid::IBOToolepinguLisa:
      column = QStringLiteral("LepLisa");
      break;
    default:
      throw vix::Exception(QStringLiteral("Cant join ") + GUIDToString(root_.GetClassGUID()));
  }
  const QString l = GetAlias();
  QString text = QStringLiteral("JOIN TAB_FilterItems ") + l + QStringLiteral(" ON(") + l + QLatin1Char('.') + column +
                 QStringLiteral(" = m.UID)AND(") + l + QStringLiteral(".FilterID = ") + num(listID_) + QLatin1Char(')');
  if (alates_ != NoDate && kuni_ != NoDate)
    text += QStringLiteral("AND( ((") + num(alates_) + QStringLiteral(" <= ") + l + QStringLiteral(".Kuni)or(") + l +
            QStringLiteral(".Kuni is NULL)) and ((") + l + QStringLiteral(".Alates <= ") + num(kuni_) +
            QStringLiteral(")or(") + l + QStringLiteral(".Alates is NULL)) )");
  return text + TBaseSQLJOIN::GetSQL();
}

// --- the compiler ---

int TOPFTootajaFilterToSQLCompiler::QueryClass() const { return BOClassIDOfGUID(ClassInfo().ClassGUID); }

QString TOPFTootajaFilterToSQLCompiler::Compile(IFilterInternal& filter, const TOPFBOInfoRec& classInfo) {
  filter.SetDistinct(true);
  return TOPFQORFilterToSQLCompiler::Compile(filter, classInfo);
}

QString TOPFTootajaFilterToSQLCompiler::CompileWhere(IFilterInternal& filter) {
  Alates = Kuni = NoDate;
  if (auto employees = dynamic_cast<TTootajateFilterCore*>(&filter)) {
    Alates = employees->Alates() == 0 ? NoDate : employees->Alates();
    Kuni = employees->Kuni() == 0 ? NoDate : employees->Kuni();
  }
  if (filter.IsStatic()) {
    const int listID = filter.GetStaticListID();
    if (listID == 0) throw EOPFError(QStringLiteral("The static list is not saved"));
    RootJoin()->AddJoin(std::make_shared<TqorTootajaFixedListSQLJOIN>(*RootJoin(), listID, Alates, Kuni));
  }
  IFilterNodePtr root = filter.GetRoot();
  if (root && root->GetKind() == fnkRoot && root->GetCount() == 0) root = nullptr;
  QString text = root ? CompileNode(root) : QString();
  // The logged-in user's visibility filter joins every employee query (a new tree each time,
  // so the filter's own tree never takes it).
  IFilterNodePtr visibility = VisibilityFilter();
  if (visibility && visibility->GetKind() == fnkRoot && visibility->GetCount() == 0) visibility = nullptr;
  if (!visibility) return text;
  const QString visible = CompileNode(visibility);
  return text.isEmpty() ? visible : QLatin1Char('(') + text + QStringLiteral(")AND(") + visible + QLatin1Char(')');
}

IFilterNodePtr TOPFTootajaFilterToSQLCompiler::VisibilityFilter() {
  auto* dm = dynamic_cast<TDataMngrFireBirdUIB*>(&DataManager());
  if (!dm) return nullptr;
  auto user = dm->CurrentUser();
  // A user other than the administrator reads persons, contracts and annexes through his
  // views (the data manager names them as the class tables), which the system manager made
  // from this same filter and which also keep, for a staff manager, the persons and
  // contracts he created before they have a contract or an annex. Adding the filter again
  // would hide those, so it is added where the base tables are read.
  if (!user || !IsAdministrator(*user)) return nullptr;
  return user->GetVisibilityFilter();
}

ISQLJOINPtr TOPFTootajaFilterToSQLCompiler::RowOf(TFilterMainObject mo) {
  const int q = QueryClass();
  ISQLJOINPtr m = RootJoin();
  const QString uid = QStringLiteral("UID"), isik = QStringLiteral("Isik"), tooleping = QStringLiteral("Tooleping");
  switch (mo) {
    case fmoIsik:
      if (q == cid::IBOIsik) return m;
      if (q == cid::IBOTooleping) return Step(m, isik, joinINNER, cid::IBOIsik, uid);
      return Step(Step(m, tooleping, joinINNER, cid::IBOTooleping, uid), isik, joinINNER, cid::IBOIsik, uid);
    case fmoTooleping:
      if (q == cid::IBOIsik) return Step(m, uid, joinLEFT, cid::IBOTooleping, isik);
      if (q == cid::IBOTooleping) return m;
      return Step(m, tooleping, joinINNER, cid::IBOTooleping, uid);
    case fmoLepLisa:
      if (q == cid::IBOIsik)
        return Step(Step(m, uid, joinLEFT, cid::IBOTooleping, isik), uid, joinLEFT, cid::IBOToolepinguLisa, tooleping);
      if (q == cid::IBOTooleping) return Step(m, uid, joinLEFT, cid::IBOToolepinguLisa, tooleping);
      return m;
    case fmoGrItem:
    case fmoGrVahetus:
    case fmoGrToo: {
      if (q == cid::IBOIsik)
        return Step(Step(m, uid, joinLEFT, cid::IBOTooleping, isik), uid, joinINNER, cid::IBOGraafikuItem, tooleping);
      if (q == cid::IBOTooleping) return Step(m, uid, joinINNER, cid::IBOGraafikuItem, tooleping);
      if (ISQLJOINPtr found = m->Find(BOClassGUID(cid::IBOToolepinguLisa), tooleping, joinINNER,
                                      BOClassGUID(cid::IBOGraafikuItem), tooleping))
        return found;
      auto join = std::make_shared<TqorLepingulisa2GrItemSQLJOIN>(*RootJoin(), 4);
      RootJoin()->AddJoin(join);
      return join;
    }
    default:
      return nullptr;
  }
}

QString TOPFTootajaFilterToSQLCompiler::ColumnOfTerm(TFilterMainObject mo, TFilterObjProperty prop) {
  // The columns of each main object's properties (fmoGrItem stands for every item object).
  struct TColumn {
    TFilterMainObject mo;
    TFilterObjProperty prop;
    const char* column;
  };
  static const TColumn columns[] = {
      {fmoIsik, fopIsik, "UID"},
      {fmoIsik, fopNimi_1, "Eesnimi"},
      {fmoIsik, fopNimi_2, "Perenimi"},
      {fmoIsik, fopIsikukood, "Isikukood"},
      {fmoIsik, fopKood, "ExtID"},
      {fmoTooleping, fopIsik, "Isik"},
      {fmoTooleping, fopKood, "ExtID"},
      {fmoTooleping, fopAlates, "Alates"},
      {fmoTooleping, fopKuni, "Kuni"},
      {fmoTooleping, fopPlaan, "UID"},
      {fmoTooleping, fopUksekood, "Uksekood"},
      {fmoLepLisa, fopTooleping, "Tooleping"},
      {fmoLepLisa, fopKood, "ExtID"},
      {fmoLepLisa, fopAlates, "Alates"},
      {fmoLepLisa, fopKuni, "Kuni"},
      {fmoLepLisa, fopAmet, "Amet"},
      {fmoLepLisa, fopAllyksus, "Allyksus"},
      {fmoLepLisa, fopTooHMeetod, "THMeetod"},
      {fmoLepLisa, fopNormHMeetod, "NHMeetod"},
      {fmoLepLisa, fopKoormus, "Koormus"},
      {fmoLepLisa, fopNormPH, "NormPH"},
      {fmoLepLisa, fopYleHPerLen, "YHPeriood"},
      {fmoLepLisa, fopYleHPAlgKuu, "YHPAlgKuu"},
      {fmoLepLisa, fopPiirang, "Piirang"},
      {fmoGrItem, fopAllyksus, "Allyksus"},
      {fmoGrItem, fopTooliik, "Tooliik"},
      {fmoGrItem, fopTasuliik, "Tasuliik"},
  };
  const TFilterMainObject key = isItemObject(mo) ? fmoGrItem : mo;
  const char* column = nullptr;
  for (const TColumn& c : columns)
    if (c.mo == key && c.prop == prop) column = c.column;
  // No column: nothing is joined, the caller refuses the term.
  if (!column) return {};
  ISQLJOINPtr row = RowOf(mo);
  return row->GetAlias() + QLatin1Char('.') + QLatin1String(column);
}

QString TOPFTootajaFilterToSQLCompiler::OperatorPart(const QString& column, const IFilterNodePtr& node,
                                                     TFilterTermOperator op) {
  auto valued = std::dynamic_pointer_cast<IFilterTerm>(node);
  if (op == ftoConst) return QStringLiteral(" :") + NewParamName(valued);
  if (op == ftoIN || op == ftoNotIN) {
    const TVariant value = valued->GetValue();
    bool integers = value.IsBOList();
    if (!integers && value.IsArray() && value.VarType() != (varArray | varByte)) {
      integers = true;
      for (const TVariant& item : value.Items()) integers = integers && item.IsOrdinal();
    }
    if (!integers)
      throw vix::Exception(QStringLiteral("Unknown argument for fto(Not)IN, type $") +
                           QStringLiteral("%1").arg(value.VarType(), 4, 16, QLatin1Char('0')).toUpper() +
                           QStringLiteral(" term: ") + node->GetDebugText());
    return InListText(column, op == ftoNotIN, value, TOneObjectForm::Spaced);
  }
  // The SQL of each operator by its ordinal; none for those without an SQL form here.
  static const char* const symbols[] = {
      nullptr,
      "=",
      "<",
      ">",
      "<=",
      ">=",
      "<>",
      nullptr,
      nullptr,
      "IS NULL",
      "IS NOT NULL",
      "COLLATE UNICODE_CI STARTING",
      "COLLATE UNICODE_CI NOT STARTING",
      "CONTAINING",
      "NOT CONTAINING",
      "LIKE",
  };
  const char* symbol = op < std::size(symbols) ? symbols[op] : nullptr;
  if (!symbol) throw EOPFError(QStringLiteral("Unknown operator ") + FilterTermOperatorName(op));
  const QString text = column + QLatin1Char(' ') + QLatin1String(symbol);
  if (op == ftoIsNULL || op == ftoNotNULL) return text;
  return text + QStringLiteral(" :") + NewParamName(valued);
}

QString TOPFTootajaFilterToSQLCompiler::CompileFilterTerm(const IFilterNodePtr& node) {
  auto term = std::dynamic_pointer_cast<ITootajaFilterTerm>(node);
  if (!term) return TOPFQORFilterToSQLCompiler::CompileFilterTerm(node);
  const TFilterMainObject mo = term->GetMainObject();
  const TFilterObjProperty prop = term->GetProp();
  const TFilterTermOperator op = term->GetOperator();
  if (prop == fopPlaan) return PlanState(node, op);
  if (prop == fopNimekiri) {
    auto valued = std::dynamic_pointer_cast<IFilterTerm>(node);
    auto saved = std::dynamic_pointer_cast<TBOFilter>(valued->GetValue().ToBO());
    if (saved && saved->IsStaticList()) return StaticList(node, op);
  }
  if (mo == fmoIsik && prop == fopTooleping) {
    const QString person = RowOf(fmoIsik)->GetAlias();
    return (op == ftoNotExists ? QStringLiteral("NOT ") : QString()) + QStringLiteral("EXISTS(SELECT 1 FROM ") +
           tableOf(DataManager(), cid::IBOTooleping) + QStringLiteral(" WHERE Isik = ") + person +
           QStringLiteral(".UID)");
  }
  if (mo == fmoLepLisa && prop == fopAllyksus && (op == ftoContaining || op == ftoNotContaining)) {
    ISQLJOINPtr annex = RowOf(fmoLepLisa);
    return SubunitSubtree(annex, node, op, QString());
  }
  if (isItemObject(mo)) return ScheduleItem(node);
  const QString column = ColumnOfTerm(mo, prop);
  if (column.isEmpty())
    throw EOPFError(QStringLiteral("The term has no SQL form (%1.%2): %3")
                        .arg(FilterMainObjectName(mo), FilterObjPropertyName(prop), node->GetDebugText()));
  return OperatorPart(column, node, op);
}

QString TOPFTootajaFilterToSQLCompiler::PlanState(const IFilterNodePtr& node, TFilterTermOperator op) {
  QString test;
  switch (op) {
    case ftoEq:
      test = QStringLiteral("Salvestatud = 'F'");
      break;
    case ftoNotEq:
      test = QStringLiteral("Salvestatud = 'T'");
      break;
    case ftoIsNULL:
      test = QStringLiteral("Kinnitatud = 'F'");
      break;
    case ftoNotNULL:
      test = QStringLiteral("Kinnitatud = 'T'");
      break;
    default:
      throw EOPFError(QStringLiteral("Unknown fopPlaan operator ") + FilterTermOperatorName(op));
  }
  if (Alates == NoDate || Kuni == NoDate)
    throw EOPFError(QStringLiteral("The plan state of a term needs the query's period: ") + node->GetDebugText());
  const QString contract = ColumnOfTerm(fmoTooleping, fopPlaan);
  QStringList months;
  vix::lib::ForEachMonth(Alates, Kuni, [&](TIntDate, TIntDate, int year, int month) {
    months << QStringLiteral("EXISTS(SELECT 1 FROM GetGrSnapshotOlek(1,") + contract + QStringLiteral(", ") +
                  num(year) + QStringLiteral(", ") + num(month) + QStringLiteral(")WHERE ") + test + QLatin1Char(')');
  });
  if (months.size() == 1) return months.front();
  return QLatin1Char('(') + months.join(QStringLiteral(")AND(")) + QLatin1Char(')');
}

QString TOPFTootajaFilterToSQLCompiler::StaticList(const IFilterNodePtr& node, TFilterTermOperator op) {
  auto valued = std::dynamic_pointer_cast<IFilterTerm>(node);
  auto saved = std::dynamic_pointer_cast<TBOFilter>(valued->GetValue().ToBO());
  if (saved->GetID() == 0) throw EOPFError(QStringLiteral("The static list is not saved: ") + node->GetDebugText());
  const QString t = tableOf(DataManager(), cid::IBOTooleping);
  const QString a = tableOf(DataManager(), cid::IBOToolepinguLisa);
  const int q = QueryClass();
  const int l = saved->BOClassID();
  QString join, key;
  if (q == 1 && l == 1) {
    key = QStringLiteral("TAB_FilterItems.Isik");
  } else if (q == 1 && l == 2) {
    join =
        QStringLiteral("JOIN ") + t + QStringLiteral(" ON ") + t + QStringLiteral(".UID = TAB_FilterItems.Tooleping");
    key = t + QStringLiteral(".Isik");
  } else if (q == 1 && l == 3) {
    join = QStringLiteral("JOIN ") + a + QStringLiteral(" ON ") + a +
           QStringLiteral(".UID = TAB_FilterItems.LepLisa JOIN ") + t + QStringLiteral(" ON ") + t +
           QStringLiteral(".UID = ") + a + QStringLiteral(".Tooleping");
    key = t + QStringLiteral(".Isik");
  } else if (q == 2 && l == 1) {
    join = QStringLiteral("JOIN ") + t + QStringLiteral(" ON ") + t + QStringLiteral(".Isik = TAB_FilterItems.Isik");
    key = t + QStringLiteral(".UID");
  } else if (q == 2 && l == 2) {
    key = QStringLiteral("TAB_FilterItems.Tooleping");
  } else if (q == 2 && l == 3) {
    join = QStringLiteral("JOIN ") + a + QStringLiteral(" ON ") + a + QStringLiteral(".UID = TAB_FilterItems.LepLisa");
    key = a + QStringLiteral(".Tooleping");
  } else if (q == 3 && l == 1) {
    join = QStringLiteral("JOIN ") + t + QStringLiteral(" ON ") + t +
           QStringLiteral(".Isik = TAB_FilterItems.Isik JOIN ") + a + QStringLiteral(" ON ") + a +
           QStringLiteral(".Tooleping = ") + t + QStringLiteral(".UID");
    key = a + QStringLiteral(".UID");
  } else if (q == 3 && l == 2) {
    join = QStringLiteral("JOIN ") + a + QStringLiteral(" ON ") + a +
           QStringLiteral(".Tooleping = TAB_FilterItems.Tooleping");
    key = a + QStringLiteral(".UID");
  } else if (q == 3 && l == 3) {
    key = QStringLiteral("TAB_FilterItems.LepLisa");
  } else {
    throw EOPFError(QStringLiteral("No SQL form for a static list of class %1 in a query of class %2: %3")
                        .arg(l)
                        .arg(q)
                        .arg(node->GetDebugText()));
  }
  QString period;
  if (Alates != NoDate && Kuni != NoDate)
    period = QStringLiteral(" AND( ((TAB_FilterItems.Alates IS NULL)OR(TAB_FilterItems.Alates <= ") + num(Kuni) +
             QStringLiteral(")) and ((TAB_FilterItems.Kuni IS NULL)OR(TAB_FilterItems.Kuni >= ") + num(Alates) +
             QStringLiteral(")) )");
  QString text =
      (op == ftoNotIN ? QStringLiteral("NOT ") : QString()) + QStringLiteral("EXISTS(SELECT 1 FROM TAB_FilterItems");
  if (!join.isEmpty()) text += QLatin1Char(' ') + join + period;
  text += QStringLiteral(" WHERE(FilterID = ") + num(saved->GetID()) + QStringLiteral(")AND(m.UID = ") + key +
          QLatin1Char(')');
  if (join.isEmpty()) text += period;
  return text + QLatin1Char(')');
}

QString TOPFTootajaFilterToSQLCompiler::SubunitSubtree(const ISQLJOINPtr& owner, const IFilterNodePtr& node,
                                                       TFilterTermOperator op, const QString& nullTest) {
  auto valued = std::dynamic_pointer_cast<IFilterTerm>(node);
  auto subunit = std::dynamic_pointer_cast<TNameHierarchy>(valued->GetValue().ToBO());
  const int l = subunit ? subunit->ID_Left() : -1;
  const int r = subunit ? subunit->ID_Right() : -1;
  if (l < 0 || r < 0)
    throw EOPFError(QStringLiteral("The subunit of the term has no place in its tree: ") + node->GetDebugText());
  const QString s =
      Step(owner, QStringLiteral("Allyksus"), joinLEFT, cid::IBOAllyksus, QStringLiteral("UID"))->GetAlias();
  const QString bounds = QStringLiteral("BETWEEN ") + num(l) + QStringLiteral(" AND ") + num(r);
  if (op == ftoContaining) return s + QStringLiteral(".Lft ") + bounds;
  const QString isNull = nullTest.isEmpty() ? s + QStringLiteral(".Lft ") : nullTest;
  return QLatin1Char('(') + isNull + QStringLiteral("IS NULL OR ") + s + QStringLiteral(".Lft NOT ") + bounds +
         QLatin1Char(')');
}

QString TOPFTootajaFilterToSQLCompiler::ScheduleItem(const IFilterNodePtr& node) {
  auto term = std::dynamic_pointer_cast<ITootajaFilterTerm>(node);
  auto valued = std::dynamic_pointer_cast<IFilterTerm>(node);
  const TFilterMainObject mo = term->GetMainObject();
  const TFilterObjProperty prop = term->GetProp();
  const TFilterTermOperator op = term->GetOperator();
  const int q = QueryClass();
  ISQLJOINPtr owner = RootJoin();
  QString column = QStringLiteral("UID");
  if (q == cid::IBOIsik)
    owner = Step(owner, QStringLiteral("UID"), joinLEFT, cid::IBOTooleping, QStringLiteral("Isik"));
  else if (q == cid::IBOToolepinguLisa)
    column = QStringLiteral("Tooleping");
  const QString g = NewAlias();
  QString ownerText = column;
  if (Alates != NoDate) ownerText += QStringLiteral(")AND(") + g + QStringLiteral(".Kuupaev >= ") + num(Alates);
  if (Kuni != NoDate) ownerText += QStringLiteral(")AND(") + g + QStringLiteral(".Kuupaev <= ") + num(Kuni);
  if (mo == fmoGrVahetus) ownerText += QStringLiteral(")AND(") + g + QStringLiteral(".Parent IS NULL");
  if (mo == fmoGrToo) ownerText += QStringLiteral(")AND(") + g + QStringLiteral(".Parent IS NOT NULL");
  // Every item term has a window of its own.
  auto ownerBase = std::dynamic_pointer_cast<TBaseSQLJOIN>(owner);
  ISQLJOINPtr item =
      ownerBase->AddLeftJoin(ownerText, BOClassGUID(cid::IBOGraafikuItem), QStringLiteral("Tooleping"), g);
  const QString x = g + QStringLiteral(".Allyksus ");
  auto annexRow = [&]() -> QString {
    if (q == cid::IBOToolepinguLisa) return QStringLiteral("m");
    return Step(owner, QStringLiteral("UID"), joinINNER, cid::IBOToolepinguLisa, QStringLiteral("Tooleping"))
        ->GetAlias();
  };
  const QString analytics = QStringLiteral("EXISTS(SELECT 1 FROM TAB_GrAnalyytika ");
  const QString neg =
      (op == ftoIsNULL || op == ftoNotContaining || op == ftoNotLike) ? QStringLiteral("NOT ") : QString();
  switch (prop) {
    case fopAllyksus:
      switch (op) {
        case ftoNotEq:
          return x + QStringLiteral("IS DISTINCT FROM :") + NewParamName(valued);
        case ftoContaining:
        case ftoNotContaining:
          return SubunitSubtree(item, node, op, x);
        case ftoLike:
          return QLatin1Char('(') + x + QStringLiteral("IS NOT DISTINCT FROM ") + annexRow() +
                 QStringLiteral(".Allyksus)");
        case ftoNotLike:
          return QLatin1Char('(') + x + QStringLiteral("IS DISTINCT FROM ") + annexRow() +
                 QStringLiteral(".Allyksus)AND(") + x + QStringLiteral(" IS NOT NULL)");
        default:
          return OperatorPart(g + QStringLiteral(".Allyksus"), node, op);
      }
    case fopTooliik:
      return OperatorPart(g + QStringLiteral(".Tooliik"), node, op);
    case fopTasuliik:
      if (op == ftoNotEq) return g + QStringLiteral(".Tasuliik IS DISTINCT FROM :") + NewParamName(valued);
      return OperatorPart(g + QStringLiteral(".Tasuliik"), node, op);
    case fopAnalyytika:
      switch (op) {
        case ftoIsNULL:
        case ftoNotNULL:
          return neg + analytics + QStringLiteral("WHERE GrItem = ") + g + QStringLiteral(".UID)");
        case ftoContaining:
        case ftoNotContaining:
          return neg + analytics + QStringLiteral("WHERE(GrItem = ") + g + QStringLiteral(".UID)AND(AnalKood = :") +
                 NewParamName(valued) + QStringLiteral("))");
        case ftoLike:
        case ftoNotLike:
          return neg + analytics + QStringLiteral("JOIN TAB_AnalKood ON(UID = AnalKood)AND(Category = :") +
                 NewParamName(valued) + QStringLiteral(") WHERE GrItem = ") + g + QStringLiteral(".UID)");
        default:
          break;
      }
      break;
    case fopVotabNormH: {
      const QString w =
          Step(item, QStringLiteral("Tooliik"), joinINNER, cid::IBOTooliik, QStringLiteral("UID"))->GetAlias();
      return w + QStringLiteral(".NegNH = '") + (op == ftoEq ? QStringLiteral("T") : QStringLiteral("F")) +
             QLatin1Char('\'');
    }
    case fopYleH: {
      const QString exists = QStringLiteral("EXISTS(SELECT 1 FROM TAB_Tasuliik WHERE(UID = ") + g +
                             QStringLiteral(".Tasuliik)AND(Yletunnid = '");
      if (op == ftoEq) return exists + QStringLiteral("T'))");
      return QLatin1Char('(') + exists + QStringLiteral("F'))OR(") + g + QStringLiteral(".Tasuliik IS NULL))");
    }
    default:
      break;
  }
  throw EOPFError(QStringLiteral("The term has no SQL form (%1.%2): %3")
                      .arg(FilterMainObjectName(mo), FilterObjPropertyName(prop), node->GetDebugText()));
}

QString TOPFTootajaFilterToSQLCompiler::CompileOrderBy(IFilterInternal& filter) {
  for (int i = 0; i < filter.GetOrderByCount(); ++i) {
    switch (BOClassIDOfGUID(filter.GetOrderBy(i).ClassGUID)) {
      case cid::IBOIsik:
        ColumnOfTerm(fmoIsik, fopIsik);
        break;
      case cid::IBOTooleping:
        ColumnOfTerm(fmoTooleping, fopIsik);
        break;
      case cid::IBOToolepinguLisa:
        ColumnOfTerm(fmoLepLisa, fopKood);
        break;
      case cid::IBOGraafikuItem:
        ColumnOfTerm(fmoGrItem, fopTooliik);
        break;
      default:
        break;
    }
  }
  return TOPFQORFilterToSQLCompiler::CompileOrderBy(filter);
}

}  // namespace qor
