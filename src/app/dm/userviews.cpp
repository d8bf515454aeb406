// The per-user views of persons, contracts and annexes: what a user who is not the
// administrator sees of them, and, with the right to manage staff, the triggers through
// which he writes them. A write through a view stays inside what the user sees: it keeps a
// row's identity, takes a new row's identity from the generator, hangs a row only on a
// person or contract the user sees, and leaves the row visible to him; any other write is
// refused with EXP_VaateOigus and writes nothing. The personal data his role hides
// (model/personaldata.h) is NULL in the views, and a change through them keeps its stored
// value.
#include <QRegularExpression>
#include <set>

#include "dm/managers.h"
#include "dm/useraccounts.h"
#include "dm/usersql.h"
#include "fb/params.h"
#include "fb/statement.h"
#include "model/bofilter.h"
#include "model/ids.h"
#include "model/personaldata.h"
#include "model/sysbo.h"
#include "opf/errors.h"
#include "opf/filter2sql.h"
#include "opf/firebird/fbdm.h"
#include "opf/firebird/fbquery.h"

namespace qor {

using namespace vix::opf;
using vix::TBOID;

namespace {

bool ManagesStaff(TBOSysUser& user) {
  const auto role = std::dynamic_pointer_cast<TBOSysUserRole>(user.Role.Raw());
  return role && role->TootajateHaldus();
}

// True when `text` names `object` as a whole word (not as part of a longer name).
bool Names(const QString& text, const QString& object) {
  return QRegularExpression(QStringLiteral("(^|[^A-Za-z0-9_$])") + QRegularExpression::escape(object) +
                                QStringLiteral("($|[^A-Za-z0-9_$])"),
                            QRegularExpression::CaseInsensitiveOption)
      .match(text)
      .hasMatch();
}

QString Refuse(const char* text) {
  return QStringLiteral("EXCEPTION EXP_VaateOigus ") + vix::fb::quoteLiteral(QString::fromUtf8(text)) + u';';
}

// The columns of the class `info` that hold the personal data `hidden` names (properties).
QStringList HiddenColumns(const TOPFBOInfoRec& info, const QStringList& hidden) {
  QStringList columns;
  for (const TOPFBOFieldInfoRec& f : info.Fields)
    if (hidden.contains(f.Property)) columns << f.Column;
  return columns;
}

// The columns of `table` in their order, as "t.*" gives them.
QStringList TableColumns(TFBQuery& q, const QString& table) {
  vix::fb::Statement& st = q.Prepare(
      QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T ORDER BY "
                     "RDB$FIELD_POSITION"));
  st.setText(u"T", table.toUpper());
  QStringList columns;
  while (st.fetch()) columns << st.asText(0);
  return columns;
}

// The select list of `columns` of `table` read as `alias`: a hidden column is NULL of the
// column's own type, under its own name.
QString SelectList(const QString& alias, const QStringList& columns, const QString& table, const QStringList& hidden) {
  QStringList list;
  for (const QString& c : columns)
    list << (hidden.contains(c, Qt::CaseInsensitive)
                 ? QStringLiteral("CAST(NULL AS TYPE OF COLUMN %1.%2) AS %2").arg(table, c)
                 : alias + u'.' + c);
  return list.join(u',');
}

// The trigger that makes view `view` of class `classID` writable over its table. A parent
// column (the contract's person, the annex's contract) must name a row of the parent's
// view `parentView` when it is set or changed. A change keeps the stored values of the
// `hidden` columns, which the view shows as NULL.
QString WritableViewTrigger(const QString& view, const TOPFBOInfoRec& info, const QString& parentColumn,
                            const QString& parentView, const QStringList& hidden) {
  const QString& table = info.Table;
  QString columns, values, sets;
  for (const TOPFBOFieldInfoRec& f : info.Fields) {
    columns += u',' + f.Column;
    values += QStringLiteral(",NEW.") + f.Column;
    if (!hidden.contains(f.Column))
      sets += (sets.isEmpty() ? QString() : QStringLiteral(",")) + f.Column + QStringLiteral("=NEW.") + f.Column;
  }
  QString sql = QStringLiteral("CREATE OR ALTER TRIGGER ") + view + QStringLiteral(" FOR ") + view +
                QStringLiteral(" ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10 AS BEGIN\r\n");
  sql += QStringLiteral("IF(DELETING)THEN BEGIN DELETE FROM ") + table +
         QStringLiteral(" WHERE UID = OLD.UID;EXIT;END\r\n");
  sql += QStringLiteral("IF(UPDATING AND NEW.UID IS DISTINCT FROM OLD.UID)THEN ") +
         Refuse("Rea identiteeti ei saa muuta") + QStringLiteral("\r\n");
  sql += QStringLiteral("IF(INSERTING)THEN BEGIN\r\nIF(EXISTS(SELECT 1 FROM ") + table +
         QStringLiteral(" WHERE UID = NEW.UID))THEN ") + Refuse("Uus rida ei saa võtta olemasoleva rea identiteeti") +
         QStringLiteral("\r\nNEW.UID = GEN_ID(GEN_") + table + QStringLiteral(",1);\r\nEND\r\n");
  if (!parentColumn.isEmpty())
    sql += QStringLiteral(
               "IF(NEW.%1 IS NOT NULL AND (INSERTING OR NEW.%1 IS DISTINCT FROM OLD.%1) AND NOT EXISTS(SELECT 1 "
               "FROM %2 WHERE UID = NEW.%1))THEN ")
               .arg(parentColumn, parentView) +
           Refuse(parentColumn == QStringLiteral("Isik") ? "Isik ei ole kasutajale nähtav"
                                                         : "Tööleping ei ole kasutajale nähtav") +
           QStringLiteral("\r\n");
  sql += QStringLiteral("IF(INSERTING)THEN INSERT INTO ") + table + QStringLiteral("(UID") + columns +
         QStringLiteral(")VALUES(NEW.UID") + values + QStringLiteral(");\r\n");
  if (!sets.isEmpty())  // with every column hidden a change writes nothing
    sql += QStringLiteral("ELSE UPDATE ") + table + QStringLiteral(" SET ") + sets +
           QStringLiteral(" WHERE UID = OLD.UID;\r\n");
  sql += QStringLiteral("IF(NOT EXISTS(SELECT 1 FROM ") + view + QStringLiteral(" WHERE UID = NEW.UID))THEN ") +
         Refuse("Muudetud rida ei oleks kasutajale enam nähtav") + QStringLiteral("\r\nEND");
  return sql;
}

// Drops the triggers of the user's views.
void DropViewTriggers(TFBQuery& q, TBOID id) {
  vix::fb::Statement& st = q.Prepare(
      QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME IN(:V1, :V2, :V3)"));
  for (int k = 1; k <= 3; ++k) st.setText(QStringLiteral("V%1").arg(k), UserViewName(id, k).toUpper());
  QStringList triggers;
  while (st.fetch()) triggers << st.asText(0);
  for (const QString& trigger : triggers) q.Prepare(QStringLiteral("DROP TRIGGER ") + Identifier(trigger)).execute();
}

}  // namespace

void TBOMSystemFBUIB::GenerateUserViews(TBOSysUser& user, TFBQuery& q) {
  const TBOID id = user.GetID();
  const bool manageStaff = ManagesStaff(user);
  // The embedded engine reads no security database (the machine's is its server's).
  const QString account =
      IsEmbedded(Database()) ? EmbeddedUserName(q, user.UserName.Raw()) : ServerUserName(q, user.UserName.Raw());
  const QString grantee = UserNameIdentifier(account);
  // The columns of persons and contracts that the user's role hides, by class id.
  const auto hiddenOf = [&](int classID) {
    return HiddenColumns(Service().InfoOf(BOClassGUID(classID)), HiddenPersonalData(classID, user));
  };

  // The base view: what the visibility filter or the fixed list selects (annexes, or the
  // list's class), else every annex.
  QString base = QStringLiteral("SELECT * FROM TAB_ToolepLisa");
  int h = cid::IBOToolepinguLisa;
  const auto compile = [&](IFilterPtr filter, int classID) {
    auto internal = std::dynamic_pointer_cast<IFilterInternal>(filter);
    if (!internal) throw EOPFError(QStringLiteral("Kasutaja vaadete filter ei ole koostatav"));
    internal->SetDistinct(true);
    internal->SetIDsOnly(false);
    const TGUID guid = BOClassGUID(classID);
    const TOPFBOInfoRec& info = Service().InfoOf(guid);
    const QString sql = Service().CreateSQLCompiler(guid)->Compile(*internal, info);
    const TFilterSQLParamsPtr params = internal->GetSQLParams();
    base = params ? SubstituteFilterLiterals(sql, *params) : sql;
    h = classID;
    // A list of persons or contracts: the compiled rows (the identity and the class's
    // columns) with the hidden ones NULL.
    if (const QStringList hidden = hiddenOf(classID); !hidden.isEmpty()) {
      QStringList columns{QStringLiteral("UID")};
      for (const TOPFBOFieldInfoRec& f : info.Fields) columns << f.Column;
      base = QStringLiteral("SELECT ") + SelectList(QStringLiteral("b"), columns, info.Table, hidden) +
             QStringLiteral(" FROM (") + base + QStringLiteral(") b");
    }
  };
  if (IFilterNodePtr tree = user.GetVisibilityFilter()) {
    IFilterPtr filter = Service().CreateFilterFor(BOClassGUID(cid::IBOToolepinguLisa));
    std::dynamic_pointer_cast<IFilterInternal>(filter)->SetRoot(tree);
    compile(filter, cid::IBOToolepinguLisa);
  } else if (const std::int32_t listID = user.StaticFilterID.Raw(); listID != 0) {
    IBaseBO found;
    auto list = Service().GetBO(BOClassGUID(cid::IBOFilter), listID, found)
                    ? std::dynamic_pointer_cast<TBOFilter>(found)
                    : nullptr;
    if (!list) throw EOPFError(QStringLiteral("Kasutaja nimekirja %1 ei ole").arg(listID));
    compile(list->CreateFilter(), list->BOClassID());
  }

  // The other two views follow the base one: contracts through annexes or persons, the
  // rest through contracts.
  struct TView {
    int k;
    QString table;
    QString join;  // the related view and its condition
  };
  const QString self = QStringLiteral(" t JOIN ");
  const auto over = [&](int k, const QString& on) {
    return UserViewName(id, k) + QStringLiteral(" r ON(") + on + u')';
  };
  std::vector<TView> others;
  if (h == cid::IBOIsik)
    others = {{2, QStringLiteral("TAB_Tooleping"), over(1, QStringLiteral("r.UID = t.Isik"))},
              {3, QStringLiteral("TAB_ToolepLisa"), over(2, QStringLiteral("r.UID = t.Tooleping"))}};
  else if (h == cid::IBOTooleping)
    others = {{3, QStringLiteral("TAB_ToolepLisa"), over(2, QStringLiteral("r.UID = t.Tooleping"))},
              {1, QStringLiteral("TAB_Isik"), over(2, QStringLiteral("r.Isik = t.UID"))}};
  else
    others = {{2, QStringLiteral("TAB_Tooleping"), over(3, QStringLiteral("r.Tooleping = t.UID"))},
              {1, QStringLiteral("TAB_Isik"), over(2, QStringLiteral("r.Isik = t.UID"))}};

  QStringList script{QStringLiteral("CREATE OR ALTER VIEW ") + UserViewName(id, h) + QStringLiteral(" AS ") + base};
  for (const TView& v : others) {
    // Every column of the table ("t.*"), the hidden ones NULL.
    const QStringList hidden = hiddenOf(v.k);
    const QStringList columns = hidden.isEmpty() ? QStringList() : TableColumns(q, v.table);
    const auto all = [&](const QString& alias) {
      return hidden.isEmpty() ? alias + QStringLiteral(".*") : SelectList(alias, columns, v.table, hidden);
    };
    QString text = QStringLiteral("CREATE OR ALTER VIEW ") + UserViewName(id, v.k) +
                   QStringLiteral(" AS SELECT DISTINCT ") + all(QStringLiteral("t")) + QStringLiteral(" FROM ") +
                   v.table + self + v.join;
    if (manageStaff && v.k == cid::IBOIsik)
      text += QStringLiteral("\r\nUNION SELECT ") + all(QStringLiteral("n")) +
              QStringLiteral(" FROM TAB_Isik n WHERE NOT EXISTS(SELECT 1 FROM TAB_Tooleping WHERE n.UID = Isik)");
    else if (manageStaff && v.k == cid::IBOTooleping)
      text += QStringLiteral("\r\nUNION SELECT ") + all(QStringLiteral("n")) +
              QStringLiteral(
                  " FROM TAB_Tooleping n WHERE NOT EXISTS(SELECT 1 FROM TAB_ToolepLisa WHERE n.UID = Tooleping)");
    script << text;
  }
  for (const QString& statement : script) q.Prepare(statement).execute();

  // A view reads its tables with the rights granted to it: each gets SELECT on the tables
  // and EXECUTE on the procedures its text names.
  QStringList tables, procedures;
  {
    vix::fb::Statement& st = q.Prepare(QStringLiteral(
        "SELECT TRIM(RDB$RELATION_NAME), 0 FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND "
        "RDB$VIEW_BLR IS NULL\r\nUNION ALL SELECT TRIM(RDB$PROCEDURE_NAME), 1 FROM RDB$PROCEDURES WHERE "
        "COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    while (st.fetch()) (st.asInt(1) == 0 ? tables : procedures) << st.asText(0);
  }
  for (int k = 0; k < 3; ++k) {
    const QString& text = script[k];
    const QString view = Identifier(k == 0 ? UserViewName(id, h) : UserViewName(id, others[k - 1].k));
    for (const QString& t : tables)
      if (Names(text, t))
        q.Prepare(QStringLiteral("GRANT SELECT ON ") + Identifier(t) + QStringLiteral(" TO VIEW ") + view).execute();
    for (const QString& p : procedures)
      if (Names(text, p))
        q.Prepare(QStringLiteral("GRANT EXECUTE ON PROCEDURE ") + Identifier(p) + QStringLiteral(" TO VIEW ") + view)
            .execute();
  }

  for (int k = 1; k <= 3; ++k)
    q.Prepare(QStringLiteral("REVOKE ALL ON ") + UserViewName(id, k) + QStringLiteral(" FROM ") + grantee).execute();
  for (int k = 1; k <= 3; ++k)
    q.Prepare(QStringLiteral("GRANT") +
              (manageStaff ? QStringLiteral(" ALL ") : QStringLiteral(" SELECT,REFERENCES ")) + QStringLiteral("ON ") +
              UserViewName(id, k) + QStringLiteral(" TO ") + grantee)
        .execute();
  if (!manageStaff) {
    // Without the right the views are read-only: triggers left from an earlier save go.
    DropViewTriggers(q, id);
    return;
  }

  // Writable views: a trigger per view writes the base table, with the rights granted to
  // it, inside what the user sees (the parent's view and its own).
  const struct {
    int classID;
    const char* parentColumn;
    int parentClass;
  } writable[] = {{cid::IBOIsik, "", 0},
                  {cid::IBOTooleping, "Isik", cid::IBOIsik},
                  {cid::IBOToolepinguLisa, "Tooleping", cid::IBOTooleping}};
  for (const auto& w : writable) {
    const TOPFBOInfoRec& info = Service().InfoOf(BOClassGUID(w.classID));
    const QString view = UserViewName(id, w.classID);
    const QString parentView = w.parentClass ? UserViewName(id, w.parentClass) : QString();
    q.Prepare(WritableViewTrigger(view, info, QString::fromLatin1(w.parentColumn), parentView, hiddenOf(w.classID)))
        .execute();
    const QString trigger = QStringLiteral(" TO TRIGGER ") + view;
    q.Prepare(QStringLiteral("GRANT SELECT,INSERT,UPDATE,DELETE ON ") + info.Table + trigger).execute();
    q.Prepare(QStringLiteral("GRANT USAGE ON SEQUENCE GEN_") + info.Table + trigger).execute();
    q.Prepare(QStringLiteral("GRANT SELECT ON ") + view + trigger).execute();
    if (!parentView.isEmpty()) q.Prepare(QStringLiteral("GRANT SELECT ON ") + parentView + trigger).execute();
    q.Prepare(QStringLiteral("GRANT USAGE ON EXCEPTION EXP_VaateOigus") + trigger).execute();
  }
}

void TBOMSystemFBUIB::DropUserViews(TFBQuery& q, TBOID id) {
  DropViewTriggers(q, id);  // they read the other views: they go first

  // The views read one another: each goes when no other view of the user reads it.
  std::set<QString> views;
  vix::fb::Statement& existing = q.Prepare(
      QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN(:V1, :V2, :V3)"));
  for (int k = 1; k <= 3; ++k) existing.setText(QStringLiteral("V%1").arg(k), UserViewName(id, k).toUpper());
  while (existing.fetch()) views.insert(existing.asText(0));
  vix::fb::Statement& readers = q.Prepare(
      QStringLiteral("SELECT COUNT(*) FROM RDB$DEPENDENCIES WHERE RDB$DEPENDED_ON_NAME = :V AND RDB$DEPENDENT_TYPE = 1 "
                     "AND RDB$DEPENDENT_NAME <> :V"));
  while (!views.empty()) {
    auto next = views.begin();
    for (auto it = views.begin(); it != views.end(); ++it) {
      readers.setText(u"V", *it);
      readers.fetch();
      const bool unread = readers.asInt(0) == 0;
      readers.close();
      if (unread) {
        next = it;
        break;
      }
    }
    q.Prepare(QStringLiteral("DROP VIEW ") + Identifier(*next)).execute();
    views.erase(next);
  }
}

}  // namespace qor
